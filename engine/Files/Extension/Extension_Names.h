#pragma once
// How the runtime names extension libraries and their exported functions.
// The data-file builder reads the same rules to check a game's libraries
// against the game data before the runtime ever loads them, so they live
// here on their own, free of the rest of the runtime.

#include <cstring>
#include <string>

// The folder text of the engine maker's own packages, which load no libraries.
constexpr const char* ExtensionEngineOwnFolder = "Zoquin";

// The prefix of the exported name of a function with the built-in signature.
constexpr const char* ExtensionBuiltinPrefix = "ZQBuiltin_";

// A library file of a package: its name has an extension, and the extension
// is not one of the script files ("qvl...").
inline bool Extension_IsLibraryFile(const char* fileName)
{
    if (fileName == nullptr) return false;
    const char* dot = std::strrchr(fileName, '.');
    return dot != nullptr && std::strncmp(dot + 1, "qvl", 3) != 0;
}

// The library file name of a data-file name: ".dll" (any case) becomes ".so";
// any other name is kept. '\' is read as '/'.
inline std::string Extension_LibraryFileName(const char* name)
{
    if (name == nullptr) return "";
    std::string file(name);
    for (char& c : file)
        if (c == '\\') c = '/';
    if (file.size() >= 4) {
        const char* tail = file.c_str() + file.size() - 4;
        if (tail[0] == '.' && (tail[1] | 0x20) == 'd' && (tail[2] | 0x20) == 'l' && (tail[3] | 0x20) == 'l')
            file.replace(file.size() - 3, 3, "so");
    }
    return file;
}
