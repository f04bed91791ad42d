#pragma once
// Particle systems as layers see them, in the least form until the particle
// subsystem builds them: a table of systems by id, each recording the
// particle-system asset it was made from. Nothing in the engine makes one
// yet. Main thread only.

#include <cstdint>

struct ParticleSystemRecord {
    int32_t id = -1;
    int32_t assetIndex = -1; // -1 when made without an asset
    // What a sequence asked of it (ParticleSystem_Sequence.h).
    bool automaticDraw = true;
    bool automaticUpdate = true;
    float transform[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    int32_t restarts = 0;
    int32_t steps = 0;
    // What the last draw was asked for (Particle_Draw.h).
    int32_t draws = 0;
    uint32_t drawColour = 0;
    float drawAlpha = 0.0f;
};

// The system of the id, or null.
ParticleSystemRecord* ParticleSystem_Get(int32_t id);
// A new system made from the asset index, in the first free slot; its id.
int32_t ParticleSystem_Create(int32_t assetIndex);
void ParticleSystem_Destroy(int32_t id);
void ParticleSystem_DestroyAll();
