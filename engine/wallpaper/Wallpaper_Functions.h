#pragma once
// Registrar of the live-wallpaper built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the live-wallpaper built-ins (second part of the "Multiplayer.." group).
void Function_Wallpaper_Register();
