#pragma once
// Folders of the file system, file names, the per-run temporary folder and
// the per-user cache folder. Paths are UTF-8 with '/' ('\' is read as '/').
// Main thread only.

// Creates the folder and any missing parents. True when the folder exists
// afterwards; a folder that cannot be made logs "Error creating directory
// %s (error code %u)" with the system's error number.
bool Directory_Create(const char* path);
// Creates one folder whose parent exists; true when it exists afterwards.
bool Directory_CreateOne(const char* path);
// True when the path names an existing folder.
bool Directory_Exists(const char* path);
// Deletes the folder with everything in it; symbolic links inside are
// removed without touching what they lead to. False at the first entry that
// cannot be removed (what was removed before it stays removed).
bool Directory_DeleteTree(const char* path);

// Moves a file to a new name that must not exist yet, as the file system of
// the game's home platform does: 0 on success.
int File_Rename(const char* oldPath, const char* newPath);

// New memory-manager texts: the drive ("C:" of "C:\x", else ""), the
// extension from the last '.' ("" when none) and the name after the last
// separator (the whole text when none).
char* Filename_GetDrive(const char* path);
char* Filename_GetExt(const char* path);
char* Filename_GetName(const char* path);

// The run's own folder under the system's temporary folder, made once at
// start-up: "<temp>/<game name>.<number>/", mode 0700, the number starting at
// the current time in seconds and counting up past folders that exist. Its
// files pass the file sandbox. Null until made (or when it could not be).
void TempDirectory_Create();
const char* TempDirectory_Get();
// Deletes the run's folder with its contents (shutdown).
void TempDirectory_Delete();

// The per-user cache folder of the game, "<cache home>/<game name>/", made
// on first use and kept across runs; its files pass the file sandbox. Null
// when the game has no name, the name cannot be a folder name, or the folder
// cannot be made.
const char* CacheDirectory_Get();

// A new memory-manager copy of the current directory ("" when unknown).
char* GetCurrentDirectoryUtf8();
