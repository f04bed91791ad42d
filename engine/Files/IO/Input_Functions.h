#pragma once
// Registrars of the input-device built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Interaction.." group: keyboard and mouse, then the
// gesture built-ins.
void Function_Interaction_Register();
// Registers the "Gamepad.." group.
void Gamepad_RegisterFunctions();
