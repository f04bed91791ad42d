#pragma once
// The save area (the per-user folder the game writes in) and the bundle area
// (the read-only game files beside the game data), and the file-system
// sandbox that keeps script file names inside them.
//
// Every file name a script gives, and most names the engine opens after
// start-up, resolve here. Names are UTF-8 and use '/' ('\' is read as '/');
// paths are folded lexically ("." and ".." never reach the file system).
// Folder prefixes only ever match at a '/' boundary, so "/a/game" does not
// hold "/a/game2".
//
// Bundle names: a path under the current directory is taken as meant for
// the bundle folder (kept when it is in the bundle already, else moved into
// it); one under the working directory (the game data's folder) likewise;
// anything else is refused unless allow-listed. Save names: relative names
// join the save folder; paths under the save folder stay; paths under the
// current or working directory are redirected into the save folder;
// anything else is refused with a log line unless allow-listed.
//
// While the sandbox is on (the game options can turn it off; a live
// wallpaper never can) a name inside an area whose deepest existing part
// leads out of the area through a symbolic link is refused too. A name that
// does not exist as written is looked up again ignoring case, as game data
// made on a case-insensitive system expects.
//
// Resolution and whole-file reads run on any thread; the allow-lists are
// read without a lock (entries are complete before they are published and
// never removed).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---- folders ---------------------------------------------------------------

// Sets the two area folders (each ends up with one trailing '/'); null keeps
// the current one. Start-up sets them from the game data's folder and the
// game's save folder. Until then the bundle folder is the executable's folder
// and the save folder the local application data folder.
void LoadSave_SetAreaFolders(const char* bundleFolder, const char* saveFolder);
// The working directory names reach the bundle through (the game data's
// folder); null or "" unsets it. Start-up sets it with working_directory.
void LoadSave_SetWorkingDirectory(const char* folder);

// True while the game options turn the sandbox off (never in live-wallpaper mode).
bool LoadSave_SandboxOff();

// ---- resolution -----------------------------------------------------------

// Writes the full path of name in the bundle area into out (size bytes).
// Returns 0; -1 with an empty out when name is null. A refused name, or a
// path that does not fit, gives an empty out, which names no file.
int LoadSave_ResolveBundlePath(char* out, size_t size, const char* name);

// The same in the save area. Returns -1 with an empty out when name is null
// or empty, the name is refused ("Error! not allowing file operation with
// filename '...'" on the debug output) or the path does not fit.
int LoadSave_ResolveSavePath(char* out, size_t size, const char* name);

// True when path names an existing file that is not a folder.
bool LoadSave_IsFile(const char* path);

bool LoadSave_BundleFileExists(const char* name);
bool LoadSave_SaveFileExists(const char* name);

// ---- whole files -------------------------------------------------------------

// The whole file in a new memory-manager block of size + 1 bytes (the data
// then one 0 byte), or null when it cannot be read; *size receives the file
// size. Files of 2 GiB or more are not read. The caller frees the block with
// MemoryManager_Free.
char* LoadSave_ReadWholeFile(const char* path, int32_t* size);
char* LoadSave_ReadBundleFile(const char* name, int32_t* size);
char* LoadSave_ReadSaveFile(const char* name, int32_t* size);

// Writes size bytes as the whole file name in the save area, making its
// folders. The file is replaced only once every byte is on the disk: a
// failure leaves the old file as it was. True when written.
bool LoadSave_WriteSaveFile(const char* name, const void* data, size_t size);
// True when the file name of the save area was deleted.
bool LoadSave_DeleteSaveFile(const char* name);

// Reads the bundle file name on a job worker and calls callback there with
// the block (null when it could not be read; the callback owns it), its size
// and user. False when name or callback is null or no worker takes the job.
using LoadSaveReadCallback = void (*)(char* data, int32_t size, void* user);
bool LoadSave_ReadBundleFileAsync(const char* name, LoadSaveReadCallback callback, void* user);

// fopen of a UTF-8 path, taken as it is, outside the areas' sandbox: callers
// pass names the user gave on the command line or paths already resolved,
// never script texts. Null for an empty path.
std::FILE* LoadSave_FOpenUtf8(const char* path, const char* mode);

// Makes every folder of a file path (the text before its last '/'); true
// when they exist afterwards (also for a path without a folder).
bool File_CreatePathDirectories(const char* path);

// ---- allow-lists --------------------------------------------------------------

// An allow-list entry: a path, matched exactly (ignoring case) or, with the
// prefix flag, as a folder holding the path.
struct StringList {
    StringList* next;
    char* text;
    uint8_t prefix;
};

// A list: entries are pushed at the front and never removed.
struct StringListHead {
    std::atomic<StringList*> first{nullptr};
};

// The bundle allow-list (read access) and the save allow-list (write access).
StringListHead* LoadSave_BundleAllowList();
StringListHead* LoadSave_SaveAllowList();

// Pushes a copy of text (folded as a path); returns the copy, null for null.
const char* StringList_Push(StringListHead* list, const char* text, bool prefix);
// True when a prefix entry holds text.
bool StringList_ContainsPrefixOf(const StringListHead* list, const char* text);
// True when any entry matches text by its own flag.
bool StringList_Matches(const StringListHead* list, const char* text);
