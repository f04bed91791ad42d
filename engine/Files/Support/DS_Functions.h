#pragma once
// Registrar of the data-structure built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "DS.." group.
void Function_DS_Register();
