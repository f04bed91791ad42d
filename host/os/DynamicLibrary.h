#pragma once
// Shared libraries loaded at run time (dlopen).
//
// A library is always named by a path that contains a '/': a bare name would
// make the loader search the system folders and LD_LIBRARY_PATH, and an empty
// name would hand back the program itself. Both are refused here, so the
// caller decides exactly which file is loaded.

#include <string>

// What a failed open left behind: an errno-style code (ENOENT when the file
// is missing; whatever the loader left in errno otherwise, 0 when none) and
// the loader's own text (dlerror), "" when it gave none.
struct HostLibraryError {
    int code = 0;
    std::string text;
};

// Opens the library at path with every symbol bound at once and none made
// global (RTLD_NOW | RTLD_LOCAL). Null on failure, with the reason in error
// when given. Opening the same file again gives the same handle and one more
// reference.
void* HostLibrary_Open(const char* path, HostLibraryError* error = nullptr);

// The address of an exported symbol, or null (null library or name, or no
// such symbol).
void* HostLibrary_Symbol(void* library, const char* name);

// Drops one reference taken by HostLibrary_Open; the library is unmapped when
// none is left. False for a null handle or when the loader refused.
bool HostLibrary_Close(void* library);
