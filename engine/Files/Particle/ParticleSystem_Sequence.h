#pragma once
// What sequence particle tracks ask of particle systems beyond the table
// (ParticleSystem_Table.h): a restart of the bursts when the sequence
// wrapped, and one step. Main thread only.

#include <cstdint>

// A track's own system, made from an asset: persistent (a sequence may
// outlive its room), drawn and stepped by the sequence alone. -1 when the
// asset does not exist.
int32_t ParticleSystem_CreateForSequence(int32_t asset);
// Every emitter's delay rolled again; enabled burst emitters whose delay is
// not pending emit their burst again (a wrapped sequence plays its systems
// from the start).
void ParticleSystem_RestartBursts(int32_t id);
// One step of the system (ParticleSystem_Update).
void ParticleSystem_Step(int32_t id);
