/*
 * Resolves per-user folders from the environment, with the password database behind HOME, and
 * wraps the system calls that test, create, move and delete folders. The three XDG lookups share
 * one helper that falls back to a subfolder of the home folder. Nothing here creates a folder as a
 * side effect of naming it, so callers must do that themselves. Failures come back as an empty
 * string, false or an errno value, never as a message.
 */
#include "host/os/Folders.h"

#include "host/os/Env.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string XdgFolder(const char* variable, const char* fallback)
{
    std::optional<std::string> value = HostEnv_Get(variable);
    if (value && !value->empty() && (*value)[0] == '/') {
        while (value->size() > 1 && value->back() == '/')
            value->pop_back();
        return *value;
    }
    std::string home = HostFolders_Home();
    if (home.empty())
        return std::string();
    // A home of "/" is emptied so that the fallback gives "/.config" and not "//.config".
    if (home == "/")
        home.clear();
    return home + fallback;
}

} // namespace

std::string HostFolders_ExecutablePath()
{
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return std::string();
        // readlink adds no terminator and cuts a long path silently, so a result that fills the
        // buffer may be incomplete. Only a shorter one is accepted; otherwise the buffer doubles
        // from 256 bytes up to 1 MiB.
        if (static_cast<size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(n));
        if (buffer.size() >= (1u << 20))
            return std::string(); // a path this long is not one we can use
        buffer.resize(buffer.size() * 2);
    }
}

std::string HostFolders_ExecutableFolder()
{
    std::string path = HostFolders_ExecutablePath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // "/opt/game/run" gives "/opt/game", while "/run" gives "/" because cutting at index 0 would
    // leave nothing.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string HostFolders_Home()
{
    std::optional<std::string> home = HostEnv_Get("HOME");
    if (home && !home->empty()) {
        while (home->size() > 1 && home->back() == '/')
            home->pop_back();
        return *home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, hence the fixed fallback.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry still returns 0 but leaves found null. pw_dir points into buffer, so
    // it is copied before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return std::string(found->pw_dir);
    return std::string();
}

std::string HostFolders_LocalAppData() { return XdgFolder("XDG_DATA_HOME", "/.local/share"); }

std::string HostFolders_RoamingAppData() { return XdgFolder("XDG_CONFIG_HOME", "/.config"); }

bool HostFolders_Exists(const char* path)
{
    struct stat st{};
    return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool HostFolders_FileExists(const char* path)
{
    struct stat st{};
    return path && *path && stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

bool HostFolders_Create(const char* path, int* error)
{
    if (!path || !*path) {
        if (error)
            *error = ENOENT;
        return false;
    }
    if (mkdir(path, 0777) == 0)
        return true;
    // Saved at once, because the stat inside HostFolders_Exists can overwrite errno. A plain file
    // at this path fails with EEXIST.
    int code = errno;
    if (code == EEXIST && HostFolders_Exists(path))
        return true;
    if (error)
        *error = code;
    return false;
}

std::string HostFolders_CacheHome() { return XdgFolder("XDG_CACHE_HOME", "/.cache"); }

std::string HostFolders_TempPath()
{
    std::optional<std::string> value = HostEnv_Get("TMPDIR");
    if (value && !value->empty() && (*value)[0] == '/') {
        while (value->size() > 1 && value->back() == '/')
            value->pop_back();
        return *value;
    }
    return "/tmp";
}

bool HostFolders_CreatePrivate(const char* path, int* error)
{
    if (!path || !*path) {
        if (error)
            *error = ENOENT;
        return false;
    }
    if (mkdir(path, 0700) == 0)
        return true;
    if (error)
        *error = errno;
    return false;
}

bool HostFolders_IsOwnFolder(const char* path)
{
    struct stat st{};
    // lstat rejects a symbolic link even when it leads to a folder. The effective user is compared
    // because that is the owner new folders get.
    return path && *path && lstat(path, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid();
}

bool HostFolders_DeleteTree(const char* path)
{
    if (!path || !*path)
        return false;
    DIR* folder = opendir(path);
    if (folder == nullptr)
        return false;
    bool ok = true;
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // must be zero before each call.
    errno = 0;
    while (dirent* entry = readdir(folder)) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        std::string child(path);
        if (child.back() != '/')
            child += '/';
        child += name;
        struct stat st{};
        // lstat: a link to a folder is an entry of this folder, not a folder to empty.
        if (lstat(child.c_str(), &st) != 0) {
            ok = false;
            break;
        }
        // Subfolders are emptied by recursion, which keeps one open directory handle per level.
        const bool removed = S_ISDIR(st.st_mode) ? HostFolders_DeleteTree(child.c_str()) : unlink(child.c_str()) == 0;
        if (!removed) {
            ok = false;
            break;
        }
        // The lstat, unlink and recursive calls above may have left a value in errno that would
        // look like a readdir failure.
        errno = 0;
    }
    if (ok && errno != 0)
        ok = false;
    closedir(folder);
    // rmdir needs an empty folder, so it is tried only when the whole walk succeeded; entries
    // removed before a failure stay removed.
    return ok && rmdir(path) == 0;
}

int HostFolders_RenameNoReplace(const char* from, const char* to)
{
    if (!from || !*from || !to || !*to)
        return ENOENT;
    // The kernel checks for the target and renames in one step, so no other process can create the
    // name in between.
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return 0;
    const int code = errno;
    // Only these two codes lead to the hard link attempt; others, such as EEXIST, are final.
    // Folders cannot be hard linked, so for them the attempt returns an error.
    if (code != EINVAL && code != ENOSYS)
        return code;
    // A file system without the flag: a hard link cannot replace either, and
    // the old name goes once the new one holds the file.
    if (link(from, to) != 0)
        return errno;
    unlink(from);
    return 0;
}
