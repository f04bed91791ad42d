#pragma once
// Registrar of the gamepad built-ins ("Gamepad.." group).
// It registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

#include "engine/Files/Code/Registry/Code_Function.h"

void Gamepad_RegisterFunctions();
// The routine the registrar gives a built-in of the group (null for another
// name): native code that answers one of them itself checks that the
// registry still runs this one, and not a replacement.
TRoutine Gamepad_FindBuiltin(const char* name);
