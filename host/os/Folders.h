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
