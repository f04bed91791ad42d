#pragma once
// Registrar of the "File.." group: text and binary files, files and folders,
// searches, file names, parameters and the environment, then the INI, HTTP,
// JSON, zip and CSV built-ins; Function_RegisterAll runs it once at start-up.
// Main thread only.

#include <cstdint>

void File_RegisterBuiltins();

// Shutdown: closes the binary files (writing those open for writing) and
// forgets the request list, whose requests the HTTP shutdown has already
// finished.
void File_CloseAllBinary();

// The command-line parameters for other engine code: the count, and a new
// memory-manager copy of parameter n (null outside 0 .. count - 1).
int32_t File_GetParameterCount();
char* File_GetParameter(int32_t n);

// The attributes of a save-area or else bundle-area name: read-only 1,
// hidden 2 (a name starting with '.'), folder 16; 0 when neither has it.
int32_t File_GetAttributes(const char* name);

// True when text matches the mask ('*' any run, '?' any one character),
// ignoring ASCII case as the game's home file system does.
bool File_MatchesMask(const char* mask, const char* text);
