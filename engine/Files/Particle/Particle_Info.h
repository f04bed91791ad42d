#pragma once
// Particle-system structs: particle_add builds a particle-system asset from
// a struct that describes a system, its emitters and their types;
// particle_get_info and part_system_get_info describe a live system or an
// asset as a struct of the same shape. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;

void F_ParticleAdd(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_ParticleDelete(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_ParticleExists(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_ParticleGetInfo(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_SystemGetInfo(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);

// The struct of a system (asSystem) or of an asset, into result; undefined
// when the id names neither.
void ParticleSystem_BuildInfo(RValue& result, int32_t id, bool asSystem);
