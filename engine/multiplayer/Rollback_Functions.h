#pragma once
// Registrar of the rollback multiplayer built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the rollback built-ins (first part of the "Multiplayer.." group).
void Function_Rollback_Register();
