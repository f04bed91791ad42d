#pragma once
// The instance, object and path built-ins of the "Game.." group and the
// instance record's motion, image-transform, bounding-box and path
// variables. Main thread only.

// Registers the built-ins (Function_Game_Register calls it).
void Instance_RegisterFunctions();
// Binds the built-in variables to the instance record.
void Instance_BindBuiltinVariables();
