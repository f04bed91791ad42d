#pragma once
// Finding and loading extension libraries.
//
// The game data names libraries as they were built for Windows ("x.dll").
// Here a name ending in ".dll" (any case) stands for the shared library of
// the same base name, "x.so". Libraries are loaded from the game's bundle
// folder only: a file in the user-writable save folder is never loaded, and
// the system search is never used (a library there would run as the game's
// own code).

#include <cstddef>
#include <string>

#include "engine/Files/Extension/Extension_Names.h"

// The full bundle path of a library name (after Extension_LibraryFileName);
// "" when the name is null or leaves the bundle (absolute, or a ".." part).
std::string Extension_ResolveLibraryPath(const char* name);

// Loads a library: the name itself, then, when that fails and the name has an
// extension, the variants lib<base>.so, <base>_x64.so, lib<base>_x64.so,
// <base>_arm.so, lib<base>_arm.so, <base>_arm64.so, lib<base>_arm64.so (base:
// the file name without its extension, in the same folder). A library already
// bound by a native function is reused. The resolved path of the library
// loaded (of the name itself when none loads) is written into outPath, cut to
// capacity - 1 bytes. When nothing loads the reason is logged on the
// OutputConsole and null is returned. Refused in live-wallpaper mode.
void* Extension_LoadLibrary(const char* name, char* outPath, size_t capacity);

// One load attempt of a name (no variants): resolve it, reuse a library
// already bound under that path, else open it.
void* Extension_LoadLibraryOnce(const char* name, char* outPath, size_t capacity);

// Why the file at path does not load as a library for this program: "" when
// nothing is found wrong, else one sentence (missing file, folder, unreadable,
// too small, not ELF, not a 64-bit x86-64 shared object, ...).
std::string Extension_DiagnoseDLL(const char* path);

// The name of this program's own machine type as the diagnosis prints it
// ("x64/AMD64" for x86-64).
const char* Extension_ProgramMachineName();
