#pragma once
// The instance, object and path built-ins of the "Game.." group and the
// instance record's motion, image-transform, bounding-box and path
// variables. Main thread only.

#include <cstdint>

class CInstance;

// Registers the built-ins (Function_Game_Register calls it).
void Instance_RegisterFunctions();
// Binds the built-in variables to the instance record.
void Instance_BindBuiltinVariables();
// instance_activate_object (active) or instance_deactivate_object of a
// target: an object (its children too), an instance id, self, other or all.
void Instance_SetActiveTarget(int32_t target, CInstance* self, CInstance* other, bool active);
