#pragma once
// Folders of the file system. Paths are UTF-8 with '/' ('\' is read as '/').

// Creates the folder and any missing parents. True when the folder exists
// afterwards; a folder that cannot be made logs "Error creating directory
// %s (error code %u)" with the system's error number.
bool Directory_Create(const char* path);
// True when the path names an existing folder.
bool Directory_Exists(const char* path);
