#pragma once
// The "Networking.." group: the seventeen network_* built-ins.

// Empties the socket table and registers the group's built-ins with
// Function_Add; Function_RegisterAll runs it once at start-up.
void Function_Network_Register();
