#pragma once
// Registrar of the gamepad built-ins ("Gamepad.." group).
// It registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

void Gamepad_RegisterFunctions();
