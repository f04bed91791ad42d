#include "engine/Files/Particle/Particle_Draw.h"

#include "engine/Files/Particle/ParticleSystem_Table.h"

void ParticleSystem_DrawElement(int32_t, uint32_t, float) {}

void ParticleSystem_Draw(int32_t id, uint32_t colour, float alpha)
{
    if (ParticleSystemRecord* system = ParticleSystem_Get(id)) {
        ++system->draws;
        system->drawColour = colour;
        system->drawAlpha = alpha;
    }
}
