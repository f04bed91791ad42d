#pragma once
// Registrars of the layer and flexible-panel built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the layer, tilemap and tile built-ins (last part of the
// "Zoquin.." group).
void Function_Layer_Register();
constexpr int Layer_BuiltinCount = 253;
// Registers the flexible-panel built-ins (run from Function_Misc_Register).
void Function_FlexPanel_Register();
