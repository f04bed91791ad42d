#pragma once
// Registrar of the instance, motion, collision and path-finding built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Game.." group.
void Function_Game_Register();
