#pragma once
// The particle systems' part in the frame, in room switches and at shutdown.
// No particle system exists yet. Main thread only.

// The last stage of the step: every system advances.
void ParticleSystem_UpdateAll();
// In every flush: the depth changes queued by part_system_depth, in order.
void ParticleSystem_ApplyQueuedDepths();
// Room end (while the ending room is still current) and room start (once its
// layers exist).
void ParticleSystem_RoomEnd();
void ParticleSystem_RoomStart();
// Room start, before the room is built: the effect particles go.
void ParticleEffect_Clear();
void Particle_Shutdown();
