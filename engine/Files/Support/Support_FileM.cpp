/*
 * Makes folders from the top down by recursion, working on a copy of the path whose separators
 * have all been turned into '/'.
 */
#include "engine/Files/Support/Support_FileM.h"

#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "host/os/Folders.h"

namespace {

bool CreateWithParents(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty() || HostFolders_Exists(path.c_str())) return !path.empty();
    const size_t slash = path.rfind('/');
    // With none of "a/b/c" existing, the recursion makes "a", then "a/b", then the full path. The
    // slash > 0 test ends it at the root, so "/a" never asks for an empty parent.
    if (slash != std::string::npos && slash > 0 && !CreateWithParents(path.substr(0, slash))) return false;
    int error = 0;
    if (HostFolders_Create(path.c_str(), &error)) return true;
    DebugConsole.Output("Error creating directory %s (error code %u)\n", path.c_str(), static_cast<unsigned>(error));
    return false;
}

} // namespace

bool Directory_Create(const char* path)
{
    if (path == nullptr || *path == '\0') return false;
    std::string text(path);
    for (char& c : text)
        if (c == '\\') c = '/';
    return CreateWithParents(text);
}

bool Directory_Exists(const char* path)
{
    return HostFolders_Exists(path);
}
