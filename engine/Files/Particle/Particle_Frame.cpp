/*
 * Defines the frame, room and shutdown hooks with empty bodies; calling them changes nothing.
 */
#include "engine/Files/Particle/Particle_Frame.h"

void ParticleSystem_UpdateAll() {}
void ParticleSystem_ApplyQueuedDepths() {}
void ParticleSystem_RoomEnd() {}
void ParticleSystem_RoomStart() {}
void ParticleEffect_Clear() {}
void Particle_Shutdown() {}
