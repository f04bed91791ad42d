#pragma once
// The save area (the per-user folder the game writes in) and the bundle area
// (the read-only game files), the least of them that the runtime core reads
// whole files through today. Names use '/' ('\' is read as '/'). The file
// subsystem grows this into the full resolution rules (current and working
// directories, allow-lists, redirection, case-insensitive lookup).

#include <cstddef>
#include <cstdio>
#include <cstdint>

// Sets the two area folders (each ends up with one trailing '/'); null keeps
// the current one. Start-up sets them from the game data's folder and the
// game's save folder. Until then the bundle folder is the executable's folder
// and the save folder the local application data folder.
void LoadSave_SetAreaFolders(const char* bundleFolder, const char* saveFolder);

// Writes the full path of name inside the bundle area into out (size bytes).
// Returns 0; -1 with an empty out when name is null. A name the sandbox
// refuses (absolute, or with a ".." part) or a path that does not fit gives
// an empty out, which names no file.
int LoadSave_ResolveBundlePath(char* out, size_t size, const char* name);

// The same in the save area. Returns -1 with an empty out when name is null
// or empty, the sandbox refuses it, or the path does not fit.
int LoadSave_ResolveSavePath(char* out, size_t size, const char* name);

// True when path names an existing file that is not a folder.
bool LoadSave_IsFile(const char* path);

bool LoadSave_BundleFileExists(const char* name);
bool LoadSave_SaveFileExists(const char* name);

// The whole file in a new memory-manager block of size + 1 bytes (the data
// then one 0 byte), or null when it cannot be read; *size receives the file
// size. Files of 2 GiB or more are not read. The caller frees the block with
// MemoryManager_Free.
char* LoadSave_ReadWholeFile(const char* path, int32_t* size);
char* LoadSave_ReadBundleFile(const char* name, int32_t* size);
char* LoadSave_ReadSaveFile(const char* name, int32_t* size);

// Opens a file by its UTF-8 name with fopen's mode; null when it cannot be
// opened. The name is taken as it is, outside the areas' sandbox: callers
// pass names the user gave on the command line, never script texts.
FILE* LoadSave_FOpenUtf8(const char* name, const char* mode);

// Writes a whole file into the save area (making its folders when missing):
// the bytes go to a temporary file beside it, which then replaces the old
// file, so a crash mid-write leaves the old file whole. False when the name
// is refused or the file cannot be written (the old file is kept).
bool LoadSave_WriteSaveFile(const char* name, const void* data, size_t size);
