#pragma once
// Registrar of the network built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Networking.." group.
void Function_Network_Register();
