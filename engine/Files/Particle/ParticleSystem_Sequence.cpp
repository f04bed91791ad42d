#include "engine/Files/Particle/ParticleSystem_Sequence.h"

#include <cstring>

#include "engine/Files/Particle/ParticleSystem_Table.h"

int32_t ParticleSystem_CreateFromAsset(int32_t assetIndex)
{
    return ParticleSystem_Create(assetIndex);
}

void ParticleSystem_SetAutomatic(int32_t id, bool draw, bool update)
{
    if (ParticleSystemRecord* system = ParticleSystem_Get(id)) {
        system->automaticDraw = draw;
        system->automaticUpdate = update;
    }
}

void ParticleSystem_SetTransform(int32_t id, const float matrix[4][4])
{
    if (ParticleSystemRecord* system = ParticleSystem_Get(id)) std::memcpy(system->transform, matrix, sizeof system->transform);
}

void ParticleSystem_RestartBursts(int32_t id)
{
    if (ParticleSystemRecord* system = ParticleSystem_Get(id)) ++system->restarts;
}

void ParticleSystem_Step(int32_t id)
{
    if (ParticleSystemRecord* system = ParticleSystem_Get(id)) ++system->steps;
}
