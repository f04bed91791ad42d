#pragma once
// The particle systems' part in the frame, in room switches and at shutdown:
//   ParticleSystem_UpdateAll          the last stage of the step
//   ParticleSystem_ApplyQueuedDepths  every flush: queued depth changes, in order
//   ParticleSystem_RoomEnd            room end, while the ending room is current
//   ParticleEffect_Clear              room start, before the room is built
//   ParticleSystem_RoomStart          room start, once its layers exist
//   Particle_Shutdown                 game end

#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Effects.h"
#include "engine/Files/Particle/Particle_Update.h"
