#pragma once
// The per-step life of particles: every system with automatic update, at
// the end of each step; per emitter the age pass (death and step spawns),
// the motion pass and the look pass, then the emission. Main thread only.

#include <cstdint>

struct Particle;
struct ParticleSystem;

// The last stage of the step, inside the profiler stage of its name.
void ParticleSystem_UpdateAll();
// One update of one system (also part_system_update and sequence tracks).
void ParticleSystem_Update(int32_t id);

// The three passes over one emitter of a system.
void Particle_Age(ParticleSystem* system, int32_t emitter);
void Particle_Move(ParticleSystem* system, int32_t emitter);
void Particle_Animate(ParticleSystem* system, int32_t emitter);
// The particle's colour for its age, from its own copy of the colour mode.
void Particle_UpdateColour(Particle& particle);

// The triangle wave of the wiggles: from -1 up to 1 and back over period steps.
float Particle_Wave(int64_t k, int32_t period);

// Rebuilds the system's matrix from its element in the current room (or
// without one) and its own position, origin and angle.
void ParticleSystem_BuildMatrix(ParticleSystem* system);

// Same-type death spawns one age pass makes at most (a type that dies at
// birth and spawns itself would never end the pass).
constexpr int32_t Particle_MaxSelfSpawnsPerPass = 10000;
