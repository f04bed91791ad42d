#include "engine/Files/IO/LoadSave.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/Platform/MemoryManager.h"
#include "host/os/Folders.h"

namespace {

constexpr size_t kPathBytes = 2048;

struct AreaFolders {
    std::mutex lock;
    std::string bundle;
    std::string save;
    bool set = false;
};

AreaFolders& Areas()
{
    static AreaFolders areas;
    return areas;
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

void EnsureDefaults(AreaFolders& areas)
{
    if (areas.set)
        return;
    areas.bundle = WithSlash(HostFolders_ExecutableFolder());
    areas.save = WithSlash(HostFolders_LocalAppData());
    areas.set = true;
}

std::string Folder(bool bundle)
{
    AreaFolders& areas = Areas();
    std::lock_guard<std::mutex> guard(areas.lock);
    EnsureDefaults(areas);
    return bundle ? areas.bundle : areas.save;
}

// The name with '\' read as '/', or false when the sandbox keeps it out:
// an absolute name or one with a ".." part could leave the area.
bool SandboxedName(const char* name, std::string& out)
{
    out.assign(name);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    if (!out.empty() && out[0] == '/')
        return false;
    size_t start = 0;
    while (start <= out.size()) {
        size_t end = out.find('/', start);
        if (end == std::string::npos)
            end = out.size();
        if (out.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// folder + name into out; false (out empty) when refused or too long.
bool Resolve(char* out, size_t size, const char* name, bool bundle)
{
    if (out != nullptr && size > 0)
        out[0] = '\0';
    std::string relative;
    if (out == nullptr || size == 0 || !SandboxedName(name, relative))
        return false;
    std::string full = Folder(bundle) + relative;
    if (full.size() + 1 > size)
        return false;
    std::memcpy(out, full.c_str(), full.size() + 1);
    return true;
}

struct FileCloser {
    FILE* file;
    ~FileCloser()
    {
        if (file != nullptr)
            std::fclose(file);
    }
};

} // namespace

void LoadSave_SetAreaFolders(const char* bundleFolder, const char* saveFolder)
{
    AreaFolders& areas = Areas();
    std::lock_guard<std::mutex> guard(areas.lock);
    EnsureDefaults(areas);
    if (bundleFolder != nullptr)
        areas.bundle = WithSlash(bundleFolder);
    if (saveFolder != nullptr)
        areas.save = WithSlash(saveFolder);
}

int LoadSave_ResolveBundlePath(char* out, size_t size, const char* name)
{
    if (name == nullptr) {
        if (out != nullptr && size > 0)
            out[0] = '\0';
        return -1;
    }
    Resolve(out, size, name, true);
    return 0;
}

int LoadSave_ResolveSavePath(char* out, size_t size, const char* name)
{
    if (name == nullptr || *name == '\0') {
        if (out != nullptr && size > 0)
            out[0] = '\0';
        return -1;
    }
    return Resolve(out, size, name, false) ? 0 : -1;
}

bool LoadSave_IsFile(const char* path) { return HostFolders_FileExists(path); }

bool LoadSave_BundleFileExists(const char* name)
{
    char path[kPathBytes];
    LoadSave_ResolveBundlePath(path, sizeof path, name);
    return LoadSave_IsFile(path);
}

bool LoadSave_SaveFileExists(const char* name)
{
    char path[kPathBytes];
    LoadSave_ResolveSavePath(path, sizeof path, name);
    return LoadSave_IsFile(path);
}

char* LoadSave_ReadWholeFile(const char* path, int32_t* size)
{
    if (size != nullptr)
        *size = 0;
    if (path == nullptr || *path == '\0' || !LoadSave_IsFile(path))
        return nullptr;
    FileCloser file{std::fopen(path, "rb")};
    if (file.file == nullptr)
        return nullptr;
    if (std::fseek(file.file, 0, SEEK_END) != 0)
        return nullptr;
    long length = std::ftell(file.file);
    if (length < 0 || length >= INT32_MAX || std::fseek(file.file, 0, SEEK_SET) != 0)
        return nullptr;
    auto* data = static_cast<char*>(
        MemoryManager_Alloc(static_cast<uint64_t>(length) + 1, "Files/IO/LoadSave", __LINE__, false));
    if (data == nullptr)
        return nullptr;
    size_t got = std::fread(data, 1, static_cast<size_t>(length), file.file);
    // A file that shrank meanwhile gives what was there.
    data[got] = '\0';
    if (size != nullptr)
        *size = static_cast<int32_t>(got);
    return data;
}

char* LoadSave_ReadBundleFile(const char* name, int32_t* size)
{
    char path[kPathBytes];
    LoadSave_ResolveBundlePath(path, sizeof path, name);
    return LoadSave_ReadWholeFile(path, size);
}

char* LoadSave_ReadSaveFile(const char* name, int32_t* size)
{
    char path[kPathBytes];
    LoadSave_ResolveSavePath(path, sizeof path, name);
    return LoadSave_ReadWholeFile(path, size);
}

FILE* LoadSave_FOpenUtf8(const char* name, const char* mode)
{
    // Linux file names are bytes, and the engine's are UTF-8 already.
    if (name == nullptr || mode == nullptr || name[0] == '\0')
        return nullptr;
    return std::fopen(name, mode);
}

bool LoadSave_WriteSaveFile(const char* name, const void* data, size_t size)
{
    char path[kPathBytes];
    if (LoadSave_ResolveSavePath(path, sizeof path, name) != 0 || path[0] == '\0')
        return false;
    const std::string target = path;
    for (size_t slash = target.find('/', 1); slash != std::string::npos; slash = target.find('/', slash + 1)) {
        if (!HostFolders_Create(target.substr(0, slash).c_str()))
            return false;
    }
    const std::string temporary = target + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = size == 0 || (data != nullptr && std::fwrite(data, 1, size, file) == size);
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
