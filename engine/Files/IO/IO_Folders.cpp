// Folders, file names, and the temporary and cache folders scripts may use.

#include "engine/Files/IO/IO_Folders.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/GameHeader.h"
#include "host/os/Folders.h"
#include "host/os/Paths.h"

namespace {

// Used when the game data names no game.
constexpr const char* kDefaultGameName = "Corvane";

// Takes a path already in '/' form and climbs until it meets a folder that exists. For "/a/b/c"
// with only "/a" present the calls go "/a/b/c", "/a/b", "/a"; then "/a/b" and "/a/b/c" are made as
// the calls return.
bool CreateWithParents(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Stripping stops at one character, so "/" stays whole. An empty path fails here without a log
    // line.
    if (path.empty() || HostFolders_Exists(path.c_str())) return !path.empty();
    const size_t slash = path.rfind('/');
    // A slash at position 0 is the root and a name without a slash is relative, so neither has a
    // parent to make. When a parent fails, its own call has already logged the error.
    if (slash != std::string::npos && slash > 0 && !CreateWithParents(path.substr(0, slash))) return false;
    int error = 0;
    if (HostFolders_Create(path.c_str(), &error)) return true;
    DebugConsole.Output("Error creating directory %s (error code %u)\n", path.c_str(), static_cast<unsigned>(error));
    return false;
}

std::string Slashes(const char* path)
{
    // Null becomes the empty text, so callers may pass a script's path unchecked.
    std::string text(path != nullptr ? path : "");
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

// The game's name as one folder name: it comes from the game data, so a
// separator or a dot name could place the folder anywhere.
bool IsFolderName(const char* name)
{
    if (name == nullptr || name[0] == '\0') return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
    return std::strpbrk(name, "/\\") == nullptr;
}

// The folder goes on both the bundle and the save list. Callers do this only once the folder has
// been made.
void AllowEverywhere(const char* folder)
{
    StringList_Push(LoadSave_BundleAllowList(), folder, true);
    StringList_Push(LoadSave_SaveAllowList(), folder, true);
}

// The getters hand out path only while made is true. What they return points into this string and
// goes stale when path is changed or cleared.
struct MadeFolder {
    std::string path; // ends with '/'
    bool made = false;
};

MadeFolder TempFolder;
MadeFolder CacheFolder;

} // namespace

bool Directory_Create(const char* path)
{
    if (path == nullptr || *path == '\0') return false;
    return CreateWithParents(Slashes(path));
}

bool Directory_CreateOne(const char* path)
{
    if (path == nullptr || *path == '\0') return false;
    return HostFolders_Create(Slashes(path).c_str());
}

bool Directory_Exists(const char* path)
{
    return HostFolders_Exists(path);
}

bool Directory_DeleteTree(const char* path)
{
    if (path == nullptr || *path == '\0') return false;
    return HostFolders_DeleteTree(Slashes(path).c_str());
}

int File_Rename(const char* oldPath, const char* newPath)
{
    return HostFolders_RenameNoReplace(Slashes(oldPath).c_str(), Slashes(newPath).c_str());
}

char* Filename_GetDrive(const char* path)
{
    // The order of the tests matters: path[1] is read only after path[0] proved to be a letter, so
    // an empty text is not read past its end.
    const bool drive = path != nullptr && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':';
    return String_Duplicate(drive ? std::string(path, 2).c_str() : "");
}

char* Filename_GetExt(const char* path)
{
    const char* dot = path != nullptr ? std::strrchr(path, '.') : nullptr;
    return String_Duplicate(dot != nullptr ? dot : "");
}

char* Filename_GetName(const char* path)
{
    if (path == nullptr) return String_Duplicate("");
    // Separators are single bytes that never occur inside a UTF-8 sequence,
    // so a byte search backwards finds the same place a code-point walk would.
    const char* name = path;
    // Each separator moves name just past itself, so the last one wins: "a/b\c" gives "c", and
    // "dir/" gives "".
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return String_Duplicate(name);
}

void TempDirectory_Create()
{
    if (TempFolder.made) return;
    const std::string temp = HostFolders_TempPath();
    const char* game = GameHeader_GetGameName();
    const std::string name = IsFolderName(game) ? game : kDefaultGameName;
    long long number = static_cast<long long>(std::time(nullptr));
    for (;;) {
        const std::string path = temp + "/" + name + "." + std::to_string(number);
        int error = 0;
        // Making the folder is itself the test for a taken name, with no separate look beforehand.
        // Two runs started in second 1000 thus end up with numbers 1000 and 1001.
        if (HostFolders_CreatePrivate(path.c_str(), &error)) {
            TempFolder.path = path + "/";
            break;
        }
        // Only a taken name is worth another number; retrying on other errors, such as a missing
        // right to write, could loop without end.
        if (error != EEXIST) {
            DebugConsole.Output("Unable to create temporary directory %s (%u)\n", path.c_str(),
                                static_cast<unsigned>(error));
            return;
        }
        ++number;
    }
    TempFolder.made = true;
    AllowEverywhere(TempFolder.path.c_str());
}

const char* TempDirectory_Get()
{
    return TempFolder.made ? TempFolder.path.c_str() : nullptr;
}

void TempDirectory_Delete()
{
    if (!TempFolder.made) return;
    Directory_DeleteTree(TempFolder.path.c_str());
    TempFolder.made = false;
    TempFolder.path.clear();
}

const char* CacheDirectory_Get()
{
    // Only success is remembered. After a failure the next call goes through all the steps again.
    if (CacheFolder.made) return CacheFolder.path.c_str();
    const char* game = GameHeader_GetGameName();
    if (game == nullptr || game[0] == '\0') return nullptr;
    // There is no default name here, unlike for the temporary folder: this folder outlives the
    // run, and nameless games would share it.
    if (!IsFolderName(game)) {
        DebugConsole.Output("Unable to create cache directory - the game name %s is not a folder name\n", game);
        return nullptr;
    }
    const std::string home = HostFolders_CacheHome();
    if (home.empty()) {
        DebugConsole.Output("Unable to create cache directory - no cache folder is known\n");
        return nullptr;
    }
    const std::string path = home + "/" + game;
    if (!Directory_Create(home.c_str())) return nullptr;
    int error = 0;
    // From the second run on the folder normally exists already, so EEXIST goes on to the
    // ownership check below.
    if (!HostFolders_CreatePrivate(path.c_str(), &error) && error != EEXIST) {
        DebugConsole.Output("Unable to create cache directory %s (%u)\n", path.c_str(), static_cast<unsigned>(error));
        return nullptr;
    }
    // A folder left there must be this user's own, and not a link that
    // would take the game's files elsewhere.
    if (!HostFolders_IsOwnFolder(path.c_str())) {
        DebugConsole.Output("Unable to create cache directory %s (%u)\n", path.c_str(), static_cast<unsigned>(EEXIST));
        return nullptr;
    }
    CacheFolder.path = path + "/";
    CacheFolder.made = true;
    AllowEverywhere(CacheFolder.path.c_str());
    return CacheFolder.path.c_str();
}

char* GetCurrentDirectoryUtf8()
{
    return String_Duplicate(HostPath_CurrentDirectory().c_str());
}
