#pragma once
// Registrar of the physics built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Physics.." group.
void Function_Physics_Register();
