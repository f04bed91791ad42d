#pragma once
// Registrar of the audio built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Sound.." group.
void Function_Sound_Register();
