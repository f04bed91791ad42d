#include "engine/Files/Run/RunnerPaths.h"

#include <filesystem>
#include <system_error>

#include "engine/Files/Run/RunnerOptions.h"
#include "host/os/Folders.h"

namespace {

std::string DataPath;
std::string BundlePath;

// An absolute form of a path without touching the file system beyond the
// current folder; the path as given when even that fails.
std::string Absolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return path;
    return absolute.lexically_normal().generic_string();
}

} // namespace

std::string Runner_LocateGameData()
{
    const std::string option = Runner_GetGameOption();
    if (!option.empty()) return Absolute(option);
    const std::string folder = HostFolders_ExecutableFolder();
    if (folder.empty()) return std::string();
    return folder + "/" + GameData_DefaultFileName;
}

void Runner_SetGameDataPath(const char* path)
{
    DataPath = path != nullptr && path[0] != '\0' ? Absolute(path) : std::string();
    const size_t slash = DataPath.rfind('/');
    BundlePath = slash != std::string::npos ? DataPath.substr(0, slash + 1) : std::string();
}

const char* GameDataPath()
{
    return DataPath.c_str();
}

const char* Runner_GetBundlePath()
{
    return BundlePath.c_str();
}
