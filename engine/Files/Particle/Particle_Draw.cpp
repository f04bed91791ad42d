#include "engine/Files/Particle/Particle_Draw.h"

void ParticleSystem_DrawElement(int32_t, uint32_t, float) {}
