#pragma once
// Registrar of the file, directory and text-file built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "File.." group.
void Function_File_Register();
