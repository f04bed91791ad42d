#pragma once
// What sequences ask of particle systems, in the least form until the
// particle subsystem builds them: a system made from an asset, its drawing
// and updating left to its owner, a transform, a restart of its bursts and
// one step. The systems hold no particles yet, so the calls record what
// was asked. Main thread only.

#include <cstdint>

// A new system from a particle-system asset; its id.
int32_t ParticleSystem_CreateFromAsset(int32_t assetIndex);
// Whether the room draws and steps the system itself.
void ParticleSystem_SetAutomatic(int32_t id, bool draw, bool update);
// The 4x4 transform (row vectors) the system's particles are placed with.
void ParticleSystem_SetTransform(int32_t id, const float matrix[4][4]);
// Every emitter's delay rolled again and burst emitters fired again (a
// sequence that wrapped plays the system from its start).
void ParticleSystem_RestartBursts(int32_t id);
// One step of the system.
void ParticleSystem_Step(int32_t id);
