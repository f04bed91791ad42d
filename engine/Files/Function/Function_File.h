#pragma once
// Registrar of the "File.." group: files, folders, INI documents and the
// other file-format built-ins; Function_RegisterAll runs it once at start-up.

void File_RegisterBuiltins();
