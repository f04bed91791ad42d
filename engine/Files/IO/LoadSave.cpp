// The save and bundle areas: folders, the sandbox's resolution of names,
// whole-file reads and atomic writes, the asynchronous bundle read and the
// allow-lists.

#include "engine/Files/IO/LoadSave.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/IO_Folders.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"
#include "host/os/AtomicFile.h"
#include "host/os/Folders.h"
#include "host/os/Paths.h"
#include "host/os/RegularFile.h"

namespace {

constexpr const char* kLoadSaveTag = "Files/IO/LoadSave";
// Resolution buffers of the callers; also the longest path resolved.
constexpr size_t kPathBytes = 2048;

// ---- folders ---------------------------------------------------------------------

struct AreaFolders {
    // Guards the fields below. Resolution holds it just long enough to copy them.
    std::mutex lock;
    std::string bundle;   // folded, with a trailing '/'
    std::string save;     // folded, with a trailing '/'
    std::string working;  // folded, with a trailing '/', or "" when unset
    bool set = false;
};

AreaFolders& Areas()
{
    static AreaFolders areas;
    return areas;
}

// The trailing slash lets Join append a relative rest directly.
std::string AsFolder(const std::string& folder)
{
    std::string folded = HostPath_Fold(folder);
    if (folded.empty() || folded.back() != '/') folded.push_back('/');
    return folded;
}

// The caller holds the lock. Working has no default and stays empty until it is set.
void EnsureDefaults(AreaFolders& areas)
{
    if (areas.set) return;
    areas.bundle = AsFolder(HostFolders_ExecutableFolder());
    areas.save = AsFolder(HostFolders_LocalAppData());
    areas.set = true;
}

struct FolderSnapshot {
    std::string bundle;
    std::string save;
    std::string working;
};

// Returns copies, so a resolution works on one consistent set of folders and does its file-system
// calls without the lock.
FolderSnapshot Folders()
{
    AreaFolders& areas = Areas();
    std::lock_guard<std::mutex> guard(areas.lock);
    EnsureDefaults(areas);
    return FolderSnapshot{areas.bundle, areas.save, areas.working};
}

// ---- resolution helpers -------------------------------------------------------------

std::string Join(const std::string& folder, const std::string& rest)
{
    if (rest.empty()) return HostPath_Fold(folder);
    return folder + rest;
}

// A path inside an area must still be inside it once symbolic links are
// followed; the area folder itself may lie behind links.
bool StaysInside(const std::string& path, const std::string& area)
{
    const std::string real = HostPath_RealDeepest(path);
    const std::string realArea = HostPath_RealDeepest(HostPath_Fold(area));
    // A path that cannot be resolved counts as outside.
    return !real.empty() && !realArea.empty() && HostPath_IsInside(real, realArea);
}

// On failure the buffer is left untouched, so the resolvers clear it beforehand. The terminator
// counts: a 2048-byte buffer takes at most 2047 characters.
bool CopyOut(char* out, size_t size, const std::string& path)
{
    if (out == nullptr || size == 0 || path.size() + 1 > size || path.size() + 1 > kPathBytes) return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

void Clear(char* out, size_t size)
{
    if (out != nullptr && size > 0) out[0] = '\0';
}

// Backslashes become slashes first, so "\a.txt" counts as absolute while "data\a.txt" with base
// "/game" is folded as "/game/data/a.txt". A name with a drive letter does not start with a slash
// and is therefore joined to the base too.
std::string AbsoluteName(const char* name, const std::string& base)
{
    std::string text(name);
    for (char& c : text)
        if (c == '\\') c = '/';
    if (!text.empty() && text[0] == '/') return HostPath_Fold(text);
    return HostPath_Fold(base + "/" + text);
}

void LogRefused(const std::string& path)
{
    DebugConsole.Output("Error! not allowing file operation with filename '%s'.\n", path.c_str());
}

// ---- allow-lists --------------------------------------------------------------------

bool EntryMatches(const StringList* entry, const std::string& path)
{
    // A prefix entry covers whatever lies inside its folder; any other entry must equal the whole
    // path, ignoring case.
    if (entry->prefix != 0) return HostPath_IsInside(path, entry->text);
    return HostText_EqualIgnoringCase(entry->text, path);
}

bool ListMatches(const StringListHead* list, const std::string& path, bool prefixOnly)
{
    if (list == nullptr) return false;
    // The acquire pairs with the release in StringList_Push, so an entry found here has its text,
    // prefix and next already filled in.
    for (const StringList* entry = list->first.load(std::memory_order_acquire); entry != nullptr;
         entry = entry->next) {
        if (prefixOnly && entry->prefix == 0) continue;
        if (EntryMatches(entry, path)) return true;
    }
    return false;
}

// ---- the asynchronous bundle read ------------------------------------------------------

struct BundleReadTask {
    // Holds the already resolved path. The task owns this copy; user is passed through untouched.
    char* path;
    LoadSaveReadCallback callback;
    void* user;
};

// Runs as a job, so the callback is called from there and not from the requester. It gets null and
// 0 when the read fails; otherwise the buffer is its to deal with, since only the path and the
// task are freed here.
void RunBundleRead(void* argument)
{
    auto* task = static_cast<BundleReadTask*>(argument);
    int32_t size = 0;
    char* data = LoadSave_ReadWholeFile(task->path, &size);
    task->callback(data, data != nullptr ? size : 0, task->user);
    MemoryManager_Free(task->path);
    MemoryManager_Free(task);
}

} // namespace

// ---- folders -----------------------------------------------------------------------------

void LoadSave_SetAreaFolders(const char* bundleFolder, const char* saveFolder)
{
    AreaFolders& areas = Areas();
    std::lock_guard<std::mutex> guard(areas.lock);
    // Defaults go in before the overrides. Otherwise the first resolution would still find set
    // false and overwrite the folders given here.
    EnsureDefaults(areas);
    if (bundleFolder != nullptr) areas.bundle = AsFolder(bundleFolder);
    if (saveFolder != nullptr) areas.save = AsFolder(saveFolder);
}

void LoadSave_SetWorkingDirectory(const char* folder)
{
    AreaFolders& areas = Areas();
    std::lock_guard<std::mutex> guard(areas.lock);
    areas.working = folder != nullptr && *folder != '\0' ? AsFolder(folder) : std::string();
}

bool LoadSave_SandboxOff()
{
    // Live wallpaper mode keeps the sandbox on whatever the option bit says.
    return ((GameOptions_Get() >> Optn_BitSandboxOff) & 1u) != 0 && !LiveWallpaperMode;
}

// ---- resolution -------------------------------------------------------------------------

int LoadSave_ResolveBundlePath(char* out, size_t size, const char* name)
{
    // Clearing first makes an empty buffer the sign of refusal. The return value does not tell: it
    // is -1 for a null name alone, and 0 both for a resolved and for a refused one.
    Clear(out, size);
    if (name == nullptr) return -1;
    if (*name == '\0') return 0;

    const FolderSnapshot folders = Folders();
    const std::string cwd = HostPath_Fold(HostPath_CurrentDirectory());
    const std::string full = AbsoluteName(name, cwd);
    const bool sandboxOff = LoadSave_SandboxOff();

    std::string result;
    if (!cwd.empty() && HostPath_IsInside(full, cwd)) {
        // With current directory "/home/u" and bundle "/opt/game/", the name "a.txt" is first
        // "/home/u/a.txt" and then becomes "/opt/game/a.txt". A path already in the bundle is
        // kept, since the bundle may itself lie below the current directory and would otherwise be
        // moved twice.
        result = HostPath_IsInside(full, folders.bundle) ? full : Join(folders.bundle, HostPath_After(full, cwd));
    } else if (!folders.working.empty() && HostPath_IsInside(full, folders.working)) {
        result = Join(folders.bundle, HostPath_After(full, folders.working));
    } else if (sandboxOff || ListMatches(LoadSave_BundleAllowList(), full, false)) {
        // Outside both folders the path is used where it is, without redirection or the link
        // check.
        CopyOut(out, size, HostPath_MatchCase(full));
        return 0;
    } else {
        return 0;
    }
    result = HostPath_MatchCase(result);
    // Checked after the case matching, on the spelling that will be opened. A link leading out of
    // the bundle passes if the path itself, not the link's target, is on the allow-list.
    if (!sandboxOff && !StaysInside(result, folders.bundle) &&
        !ListMatches(LoadSave_BundleAllowList(), result, false)) {
        return 0;
    }
    CopyOut(out, size, result);
    return 0;
}

int LoadSave_ResolveSavePath(char* out, size_t size, const char* name)
{
    Clear(out, size);
    // Unlike the bundle side, an empty name is an error here, and so is each refusal below.
    if (name == nullptr || *name == '\0') return -1;

    const FolderSnapshot folders = Folders();
    // Relative names start from the save folder, not the current directory, so they land there
    // even with the sandbox off.
    const std::string combined = AbsoluteName(name, folders.save);
    if (combined.size() + 1 > kPathBytes) {
        LogRefused(combined);
        return -1;
    }
    // Tested on the name before any redirection; the redirected result is matched separately
    // below.
    const bool allowed = ListMatches(LoadSave_SaveAllowList(), combined, false);
    const bool sandboxOff = LoadSave_SandboxOff();

    if (!sandboxOff) {
        const std::string cwd = HostPath_Fold(HostPath_CurrentDirectory());
        std::string result;
        // The save folder is tested first: it often lies under the current
        // directory (a game started from the home folder), and a name already
        // in the save area must not be moved again.
        if (HostPath_IsInside(combined, folders.save)) {
            result = combined;
        } else if (!cwd.empty() && HostPath_IsInside(combined, cwd)) {
            // With save folder "/s/" and current directory "/g", the name "/g/x.txt" becomes
            // "/s/x.txt".
            result = Join(folders.save, HostPath_After(combined, cwd));
        } else if (!folders.working.empty() && HostPath_IsInside(combined, folders.working)) {
            result = Join(folders.save, HostPath_After(combined, folders.working));
        }
        // An empty result means the name lay in none of the three folders and is left to the
        // allow-list test at the end.
        if (!result.empty()) {
            result = HostPath_MatchCase(result);
            // Being allow-listed does not spare a name from redirection; inside these folders it
            // merely adds this message.
            if (allowed) DebugConsole.Output("Warning! Save location - redirected to: '%s'\n", result.c_str());
            if (!StaysInside(result, folders.save) && !ListMatches(LoadSave_SaveAllowList(), result, false)) {
                LogRefused(result);
                return -1;
            }
            return CopyOut(out, size, result) ? 0 : -1;
        }
    }
    if (sandboxOff || allowed) return CopyOut(out, size, HostPath_MatchCase(combined)) ? 0 : -1;
    LogRefused(combined);
    return -1;
}

bool LoadSave_IsFile(const char* path) { return HostFolders_FileExists(path); }

bool LoadSave_BundleFileExists(const char* name)
{
    char path[kPathBytes];
    // The result can be ignored because the resolver has put at least a terminator into the
    // buffer.
    LoadSave_ResolveBundlePath(path, sizeof path, name);
    return LoadSave_IsFile(path);
}

bool LoadSave_SaveFileExists(const char* name)
{
    char path[kPathBytes];
    LoadSave_ResolveSavePath(path, sizeof path, name);
    return LoadSave_IsFile(path);
}

// ---- whole files -------------------------------------------------------------------------

char* LoadSave_ReadWholeFile(const char* path, int32_t* size)
{
    // Set before any check, so each failure gives null together with size 0.
    if (size != nullptr) *size = 0;
    if (path == nullptr || *path == '\0' || !LoadSave_IsFile(path)) return nullptr;
    // Only a regular file: a FIFO or a device under a file's name would hold
    // the read forever.
    off_t length = 0;
    const int fd = HostFile_OpenRegularForReading(path, &length);
    if (fd < 0) return nullptr;
    // Closes the descriptor on every return from here on.
    const struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    // Keeps the byte count within int32_t. An empty file passes and yields a one-byte buffer
    // holding the terminator, which tells it apart from a failure.
    if (length < 0 || length >= INT32_MAX) return nullptr;
    auto* data = static_cast<char*>(MemoryManager_AllocAligned(static_cast<uint64_t>(length) + 1, 1, kLoadSaveTag, __LINE__));
    if (data == nullptr) return nullptr;
    size_t got = 0;
    // One read may deliver less than asked for, so the loop goes on from got; a call interrupted
    // by a signal is repeated.
    while (got < static_cast<size_t>(length)) {
        const ssize_t n = read(fd, data + got, static_cast<size_t>(length) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            MemoryManager_Free(data);
            return nullptr;
        }
        // A file that shrank meanwhile gives what was there.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    // Uses the extra byte allocated above, so text can be read as a C string; the reported size
    // leaves it out.
    data[got] = '\0';
    if (size != nullptr) *size = static_cast<int32_t>(got);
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

// The order matters: the name is resolved first, so that folders are created only for a permitted
// path, and they must exist before the file is written.
bool LoadSave_WriteSaveFile(const char* name, const void* data, size_t size)
{
    char path[kPathBytes];
    if (LoadSave_ResolveSavePath(path, sizeof path, name) != 0 || path[0] == '\0') return false;
    if (!File_CreatePathDirectories(path)) return false;
    return HostFile_WriteAtomic(path, data, size);
}

bool LoadSave_DeleteSaveFile(const char* name)
{
    char path[kPathBytes];
    LoadSave_ResolveSavePath(path, sizeof path, name);
    // A refused name leaves the path empty and ends here with false.
    return path[0] != '\0' && LoadSave_IsFile(path) && unlink(path) == 0;
}

// The name is resolved now, on the calling thread, so a later change of folders does not affect
// the queued read. True means that the job was accepted, not that the file exists; a missing file
// shows up as null data in the callback.
bool LoadSave_ReadBundleFileAsync(const char* name, LoadSaveReadCallback callback, void* user)
{
    if (name == nullptr || callback == nullptr || g_pJobManager == nullptr) return false;
    char path[kPathBytes];
    LoadSave_ResolveBundlePath(path, sizeof path, name);
    auto* task = static_cast<BundleReadTask*>(MemoryManager_Alloc(sizeof(BundleReadTask), kLoadSaveTag, __LINE__, true));
    task->path = String_Duplicate(path);
    task->callback = callback;
    task->user = user;
    // A rejected job never reaches RunBundleRead, so its memory is released here and the callback
    // is not called.
    if (g_pJobManager->SubmitTask(RunBundleRead, task) < 0) {
        MemoryManager_Free(task->path);
        MemoryManager_Free(task);
        return false;
    }
    return true;
}

std::FILE* LoadSave_FOpenUtf8(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || *path == '\0') return nullptr;
    return std::fopen(path, mode);
}

bool File_CreatePathDirectories(const char* path)
{
    if (path == nullptr) return false;
    const char* slash = std::strrchr(path, '/');
    const char* back = std::strrchr(path, '\\');
    // The later of the two separators ends the folder part, so in "a/b\c.txt" it is "a/b".
    if (back != nullptr && (slash == nullptr || back > slash)) slash = back;
    // "c.txt" and "/c.txt" have no folder to create, which counts as success.
    if (slash == nullptr || slash == path) return true;
    return Directory_Create(std::string(path, static_cast<size_t>(slash - path)).c_str());
}

// ---- allow-lists ---------------------------------------------------------------------------

StringListHead* LoadSave_BundleAllowList()
{
    static StringListHead list;
    return &list;
}

StringListHead* LoadSave_SaveAllowList()
{
    static StringListHead list;
    return &list;
}

const char* StringList_Push(StringListHead* list, const char* text, bool prefix)
{
    if (list == nullptr || text == nullptr) return nullptr;
    // Only text starting with a separator is folded, to compare with the folded paths of the
    // queries; other text is stored as given.
    const std::string folded = text[0] == '/' || text[0] == '\\' ? HostPath_Fold(text) : std::string(text);
    auto* entry = static_cast<StringList*>(MemoryManager_Alloc(sizeof(StringList), kLoadSaveTag, __LINE__, true));
    entry->text = static_cast<char*>(MemoryManager_Alloc(folded.size() + 1, kLoadSaveTag, __LINE__, false));
    std::memcpy(entry->text, folded.c_str(), folded.size() + 1);
    entry->prefix = prefix ? 1 : 0;
    // The entry is complete before it becomes reachable; readers walk
    // without a lock.
    StringList* head = list->first.load(std::memory_order_relaxed);
    // A failed exchange loads the current head into head, so next must be set again on each pass.
    // New entries go to the front, and duplicates are not looked for.
    do {
        entry->next = head;
    } while (!list->first.compare_exchange_weak(head, entry, std::memory_order_release, std::memory_order_relaxed));
    // Points to the list's own copy, so the caller must not free it.
    return entry->text;
}

// Asks whether the text lies inside a folder entry; entries for a single path are skipped even
// when they are equal to it.
bool StringList_ContainsPrefixOf(const StringListHead* list, const char* text)
{
    return text != nullptr && ListMatches(list, HostPath_Fold(text), true);
}

bool StringList_Matches(const StringListHead* list, const char* text)
{
    return text != nullptr && ListMatches(list, HostPath_Fold(text), false);
}
