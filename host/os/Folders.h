#pragma once
// Well-known folders and folder queries.
//
// "Local application data" is $XDG_DATA_HOME (default ~/.local/share) and
// "roaming application data" is $XDG_CONFIG_HOME (default ~/.config). As the
// XDG rules ask, a variable that is empty or holds a relative path is ignored.
// Paths use '/' and come back without a trailing separator.

#include <string>

// Full path of the running executable (/proc/self/exe), "" when unknown.
std::string HostFolders_ExecutablePath();

// The folder that holds the executable, "" when unknown.
std::string HostFolders_ExecutableFolder();

// The user's home folder: $HOME, else the password database, else "".
std::string HostFolders_Home();

// $XDG_DATA_HOME, default <home>/.local/share ("" when no home is known).
std::string HostFolders_LocalAppData();

// $XDG_CONFIG_HOME, default <home>/.config ("" when no home is known).
std::string HostFolders_RoamingAppData();

// True when the path names an existing folder (symbolic links followed).
bool HostFolders_Exists(const char* path);

// True when the path names an existing file that is not a folder.
bool HostFolders_FileExists(const char* path);

// Creates one folder (its parent must exist). True when the folder exists
// afterwards, whether made now or already there. On failure *error, when
// given, receives the errno value.
bool HostFolders_Create(const char* path, int* error = nullptr);

// $XDG_CACHE_HOME, default <home>/.cache ("" when no home is known).
std::string HostFolders_CacheHome();

// The folder for per-run scratch files: $TMPDIR when it holds an absolute
// path, else /tmp. No trailing separator.
std::string HostFolders_TempPath();

// Creates one folder that only this user may enter (mode 0700). Unlike
// HostFolders_Create an existing path is a failure (*error = EEXIST), so a
// caller learns whether the folder is its own.
bool HostFolders_CreatePrivate(const char* path, int* error = nullptr);

// True when path is a real folder (not a symbolic link to one) owned by
// this user: what a per-user folder left from an earlier run must be.
bool HostFolders_IsOwnFolder(const char* path);

// Deletes the folder and everything in it. Entries are examined without
// following symbolic links: a link is removed, never what it leads to. The
// first entry that cannot be removed ends the walk with false.
bool HostFolders_DeleteTree(const char* path);

// Moves a file or folder to a name that must not exist yet. 0 on success,
// else the errno value (EEXIST when the target is there).
int HostFolders_RenameNoReplace(const char* from, const char* to);
