// Files and folders, file searches, file names, parameters and the
// environment, and the registration of the whole "File.." group.

#include "engine/Files/Function/Function_File.h"

#include <algorithm>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_AsyncEvent.h"
#include "engine/Files/Function/Function_FileHandles.h"
#include "engine/Files/Function/Function_Http.h"
#include "engine/Files/Function/Function_Ini.h"
#include "engine/Files/Function/Function_Json.h"
#include "engine/Files/Function/Function_Zip.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/IO_Folders.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/CommandLine.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Platform/MemoryManager.h"
#include "host/os/Paths.h"

namespace {

constexpr size_t kPathBytes = 1024;
// A rename resolves both of its paths with this larger buffer; the other built-ins here use
// kPathBytes.
constexpr size_t kRenamePathBytes = 2048;

// Bit values that scripts see: they are combined by OR, returned by file_attributes and passed to
// file_find_first. A read-only folder, for example, is 16 + 1 = 17.
constexpr int32_t kAttrReadOnly = 1;
constexpr int32_t kAttrHidden = 2;
constexpr int32_t kAttrDirectory = 16;
// The bits a search filter may test: 0x37 is 1, 2, 4, 16 and 32. AttributesOf sets only 1, 2 and
// 16 of them.
constexpr int32_t kAttrMask = 0x37;

// The buffer starts zeroed, so if the resolver writes nothing the function returns "". Callers
// take an empty path to mean that the name has no place in the save area, and test for it before
// touching the disk.
std::string SavePath(const char* name, size_t size = kPathBytes)
{
    std::vector<char> out(size);
    LoadSave_ResolveSavePath(out.data(), size, name);
    return out.data();
}

std::string BundlePath(const char* name)
{
    char out[kPathBytes];
    LoadSave_ResolveBundlePath(out, sizeof out, name);
    return out;
}

// The usual order: the save area's path when it has the file, else the
// bundle area's when that has it, else "".
std::string ExistingPath(const char* name)
{
    if (LoadSave_SaveFileExists(name)) return SavePath(name);
    if (LoadSave_BundleFileExists(name)) return BundlePath(name);
    return std::string();
}

void ReturnString(RValue& result, const std::string& text)
{
    RValue_MakeString(&result, text.c_str());
}

// Returns -1 when the path is empty or cannot be examined, which keeps "not there" apart from 0, a
// plain writable file.
int32_t AttributesOf(const std::string& path)
{
    struct stat st{};
    if (path.empty() || stat(path.c_str(), &st) != 0) return -1;
    int32_t attributes = 0;
    if (S_ISDIR(st.st_mode)) attributes |= kAttrDirectory;
    // Asks whether this process may write the file, not what its permission bits say.
    if (access(path.c_str(), W_OK) != 0) attributes |= kAttrReadOnly;
    const size_t slash = path.find_last_of('/');
    // Only the last path component decides the hidden bit: "a/.cfg" is hidden and ".cfg/a" is not.
    // A path ending in a slash has an empty last component, and the bounds test then skips the
    // check.
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    if (nameAt < path.size() && path[nameAt] == '.') attributes |= kAttrHidden;
    return attributes;
}

// ---- files and folders -------------------------------------------------------------------

void F_FileExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = Arg_GetString(args, 0);
    // Either area will do, and the answer is a real 1 or 0.
    result.InitReal(LoadSave_BundleFileExists(name) || LoadSave_SaveFileExists(name) ? 1.0 : 0.0);
}

void F_FileDelete(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = Arg_GetString(args, 0);
    // Only the save area can lose a file. When the bundle holds the same name, file_exists still
    // answers 1 after a successful delete, because the bundle's file is no longer hidden by the
    // saved one.
    result.InitBool(LoadSave_SaveFileExists(name) && LoadSave_DeleteSaveFile(name));
}

void F_FileRename(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // The answer starts as false so that each early return below already has a valid result.
    result.InitBool(false);
    const char* from = Arg_GetString(args, 0);
    // Source and target both lie in the save area, so a file that exists only in the bundle cannot
    // be renamed.
    if (!LoadSave_SaveFileExists(from)) return;
    const std::string oldPath = SavePath(from, kRenamePathBytes);
    const std::string newPath = SavePath(Arg_GetString(args, 1), kRenamePathBytes);
    if (oldPath.empty() || newPath.empty()) return;
    result.InitBool(File_Rename(oldPath.c_str(), newPath.c_str()) == 0);
}

void F_FileCopy(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // This built-in answers -1 for failure and 0 for success, so a script must not treat the
    // result as a truth value.
    result.InitReal(-1.0);
    const char* source = Arg_GetString(args, 0);
    const std::string from = ExistingPath(source);
    const std::string to = SavePath(Arg_GetString(args, 1));
    int32_t size = 0;
    char* data = from.empty() ? nullptr : LoadSave_ReadWholeFile(from.c_str(), &size);
    // Second chance for the source: when no path was found, or the file at that path could not be
    // read, the bundle is asked by the script's own name.
    if (data == nullptr) data = LoadSave_ReadBundleFile(source, &size);
    if (data == nullptr) {
        DebugConsole.Output("Unable to open source file %s\n", source);
        return;
    }
    // The copy lands whole or not at all: written beside its place and
    // renamed over it.
    const bool written = !to.empty() && File_CreatePathDirectories(to.c_str()) &&
                         LoadSave_WriteSaveFile(to.c_str(), data, static_cast<size_t>(size));
    // Freed before the outcome is tested, so the failure path below does not leak the data.
    MemoryManager_Free(data);
    if (!written) {
        DebugConsole.Output("Unable to open destination file %s\n", to.c_str());
        return;
    }
    result.InitReal(0.0);
}

void F_DirectoryExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* name = Arg_GetString(args, 0);
    // The save area is tried first and the bundle only when that finds nothing. A path that
    // resolved to "" is not tested at all.
    const std::string save = SavePath(name);
    bool found = !save.empty() && Directory_Exists(save.c_str());
    if (!found) {
        const std::string bundle = BundlePath(name);
        found = !bundle.empty() && Directory_Exists(bundle.c_str());
    }
    result.InitReal(found ? 1.0 : 0.0);
}

void F_DirectoryCreate(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string path = SavePath(Arg_GetString(args, 0));
    result.InitBool(!path.empty() && Directory_Create(path.c_str()));
}

void F_DirectoryDestroy(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const std::string path = SavePath(Arg_GetString(args, 0));
    if (path.empty()) return;
    // "." or any name that folds to the save folder (or, with the sandbox
    // off, to a folder holding it) would take every save with it.
    const std::string folded = HostPath_Fold(path);
    // The save folder is folded in the same way as the target, since the two can only be compared
    // in the same form.
    const std::string saveFolder = HostPath_Fold(SavePath("."));
    // The argument order matters: the question is whether the save folder lies within the target,
    // not the reverse. With saves in "/s/game", the targets "/s/game" and "/s" are refused while
    // "/s/game/levels" may go. If the save folder cannot be resolved there is nothing to compare
    // with, so the call refuses too.
    if (saveFolder.empty() || HostPath_IsInside(saveFolder, folded)) {
        DebugConsole.Output("directory_destroy: refusing to delete the save folder %s\n", folded.c_str());
        return;
    }
    // Deletes the folded path, the very one that was checked, and not the unfolded one.
    Directory_DeleteTree(folded.c_str());
}

void F_FileAttributes(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Keeps only the bits the script asks about: a read-only folder (17) tested with 16 gives 16,
    // and tested with 2 gives 0. A name found in neither area gives 0 for any mask.
    result.InitReal(File_GetAttributes(Arg_GetString(args, 0)) & Arg_GetInt32(args, 1));
}

// ---- searches -------------------------------------------------------------------------------

struct FileSearch {
    std::vector<std::string> names;
    size_t index = 0;
    bool active = false;
} Search;

// Folders pass only when the folder bit is wanted. Files pass when nothing is wanted or only
// folders are, so 0 lists files and 16 lists files and folders. With other bits a file must share
// one: for 1, a read-only file passes and a plain one (attributes 0) does not.
bool PassesFilter(int32_t entryAttributes, int32_t wanted)
{
    if ((entryAttributes & kAttrDirectory) != 0) return (wanted & kAttrDirectory) != 0;
    return wanted == 0 || wanted == kAttrDirectory || (entryAttributes & kAttrMask & wanted) != 0;
}

void Collect(const std::string& maskPath, int32_t wanted)
{
    if (maskPath.empty()) return;
    // Only the last component is a pattern. Wildcards in the folder part are not expanded; that
    // part goes to opendir as it stands.
    const size_t slash = maskPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : maskPath.substr(0, slash + 1);
    const std::string mask = slash == std::string::npos ? maskPath : maskPath.substr(slash + 1);
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    std::vector<std::string> found;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The entries for the folder itself and its parent are dropped before matching, or a mask
        // of "*" would list them.
        if (name == "." || name == ".." || !File_MatchesMask(mask.c_str(), name.c_str())) continue;
        found.push_back(name);
    }
    closedir(dir);
    // Directory order is the file system's; a sorted list keeps searches
    // repeatable.
    std::sort(found.begin(), found.end());
    for (const std::string& name : found) {
        const int32_t attributes = AttributesOf(folder + name);
        // A negative value means the entry could not be examined, for instance because it vanished
        // after the listing was read.
        if (attributes < 0 || !PassesFilter(attributes, wanted)) continue;
        // Drops a name already collected from the other area. This runs after the filter, so a
        // saved file that was filtered out does not stop the bundle's file of the same name from
        // being listed.
        if (std::find(Search.names.begin(), Search.names.end(), name) != Search.names.end()) continue;
        Search.names.push_back(name);
    }
}

void F_FileFindFirst(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Starting a search discards the previous one, whether or not the script closed it.
    Search = FileSearch{};
    const char* mask = Arg_GetString(args, 0);
    const int32_t wanted = Arg_GetInt32(args, 1);
    // Saved names come first, then those found only in the bundle. Each call sorts its own names,
    // so the whole list is two sorted runs: saves "b", "d" and bundle "a", "b" give "b", "d", "a".
    Collect(SavePath(mask), wanted);
    Collect(BundlePath(mask), wanted);
    Search.active = !Search.names.empty();
    ReturnString(result, Search.active ? Search.names[0] : std::string());
}

void F_FileFindNext(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    if (!Search.active) {
        ReturnString(result, std::string());
        return;
    }
    // Advances before reading, since F_FileFindFirst has already returned entry 0. Past the last
    // name the answer is "" on each further call.
    ++Search.index;
    ReturnString(result, Search.index < Search.names.size() ? Search.names[Search.index] : std::string());
}

void F_FileFindClose(RValue&, CInstance*, CInstance*, int, RValue*)
{
    Search = FileSearch{};
}

// ---- names ------------------------------------------------------------------------------------

size_t LastSeparator(const std::string& path)
{
    // Accepts both slash styles, so a path written with backslashes splits as well. Gives npos
    // when there is none.
    return path.find_last_of("/\\");
}

void F_FilenameName(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    char* name = Filename_GetName(Arg_GetString(args, 0));
    // RValue_MakeString takes its own copy, so the helper's buffer is released right after. The
    // extension and drive built-ins follow the same pattern.
    RValue_MakeString(&result, name);
    MemoryManager_Free(name);
}

void F_FilenameExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    char* ext = Filename_GetExt(Arg_GetString(args, 0));
    RValue_MakeString(&result, ext);
    MemoryManager_Free(ext);
}

void F_FilenameDrive(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    char* drive = Filename_GetDrive(Arg_GetString(args, 0));
    RValue_MakeString(&result, drive);
    MemoryManager_Free(drive);
}

bool IsMissing(const RValue& value)
{
    return value.Kind() == KIND_UNDEFINED || value.Kind() == KIND_NULL || value.Kind() == KIND_UNSET;
}

// The folder part of a bare name is where the file really is: the save
// area's copy, else the bundle area's.
std::string ResolvedFolder(const char* name, bool keepSeparator)
{
    const std::string path = ExistingPath(name);
    if (path.empty()) return std::string();
    char* folder = Path_GetDirectory(path.c_str(), keepSeparator);
    std::string text = folder;
    MemoryManager_Free(folder);
    return text;
}

void F_FilenameDir(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // A missing value is reported here, before the argument is read as a string.
    if (IsMissing(args[0])) {
        ReportRuntimeError("null string passed to filename_dir");
        return;
    }
    const char* path = Arg_GetString(args, 0);
    char* folder = Path_GetDirectory(path, false);
    std::string text = folder;
    MemoryManager_Free(folder);
    // An empty folder part makes the call look on disk: the answer is the folder where the file
    // exists, or still "" when neither area has it.
    if (text.empty()) text = ResolvedFolder(path, false);
    // Removes one closing separator but leaves a path of a single character alone, so the root "/"
    // does not turn into "".
    if (text.size() >= 2 && (text.back() == '/' || text.back() == '\\')) text.pop_back();
    ReturnString(result, text);
}

void F_FilenamePath(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (IsMissing(args[0])) {
        ReportRuntimeError("null string passed to filename_path");
        return;
    }
    const std::string path = Arg_GetString(args, 0);
    if (path.empty()) {
        ReturnString(result, path);
        return;
    }
    const size_t separator = LastSeparator(path);
    if (separator != std::string::npos) {
        // Works on the text alone and keeps the separator: "levels/one.txt" gives "levels/",
        // whether or not the file exists.
        ReturnString(result, path.substr(0, separator + 1));
        return;
    }
    std::string text = ResolvedFolder(path.c_str(), true);
    // Closes the folder with a separator so that a script can append a name directly. An empty
    // answer stays empty, as "/" would mean the root.
    if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '/';
    ReturnString(result, text);
}

void F_FilenameChangeExt(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string path = Arg_GetString(args, 0);
    const std::string ext = Arg_GetString(args, 1);
    const size_t dot = path.rfind('.');
    if (dot != std::string::npos) {
        ReturnString(result, path.substr(0, dot) + ext);
        return;
    }
    // A name without a dot gets one unless the extension brings its own: "save" with "bak" or with
    // ".bak" gives "save.bak", and an empty extension leaves "save".
    ReturnString(result, path + (!ext.empty() && ext[0] != '.' ? "." : "") + ext);
}

// ---- parameters and environment ---------------------------------------------------------

void F_ParameterCount(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(File_GetParameterCount());
}

void F_ParameterString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const double n = Arg_GetReal(args, 0);
    // The range is tested on the double, before the conversion: NaN fails the comparisons and a
    // huge value never reaches the cast. Fractions are cut off, so 1.9 reads token 1. Anything out
    // of range gives "".
    const char* text = n >= 0.0 && n < File_GetParameterCount() ? CommandLine_GetToken(static_cast<int32_t>(n)) : "";
    RValue_MakeString(&result, text != nullptr ? text : "");
}

void F_EnvironmentGetVariable(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    char* value = Env_GetUTF8(Arg_GetString(args, 0));
    // An unset variable reads as "", so a script cannot tell it from one that is set but empty.
    RValue_MakeString(&result, value != nullptr ? value : "");
    MemoryManager_Free(value);
}

void RegisterFilesAndNames()
{
    Function_Add("file_exists", Arg_Exactly<F_FileExists, 1>, 1, true);
    Function_Add("file_delete", Arg_Exactly<F_FileDelete, 1>, 1, true);
    Function_Add("file_rename", Arg_Exactly<F_FileRename, 2>, 2, true);
    Function_Add("file_copy", Arg_Exactly<F_FileCopy, 2>, 2, true);
    Function_Add("directory_exists", Arg_Exactly<F_DirectoryExists, 1>, 1, true);
    Function_Add("directory_create", Arg_Exactly<F_DirectoryCreate, 1>, 1, true);
    Function_Add("directory_destroy", Arg_Exactly<F_DirectoryDestroy, 1>, 1, true);
    Function_Add("file_find_first", Arg_Exactly<F_FileFindFirst, 2>, 2, true);
    Function_Add("file_find_next", Arg_Exactly<F_FileFindNext, 0>, 0, true);
    Function_Add("file_find_close", Arg_Exactly<F_FileFindClose, 0>, 0, true);
    Function_Add("file_attributes", Arg_Exactly<F_FileAttributes, 2>, 2, true);

    Function_Add("filename_name", Arg_Exactly<F_FilenameName, 1>, 1, true);
    Function_Add("filename_path", Arg_Exactly<F_FilenamePath, 1>, 1, true);
    Function_Add("filename_dir", Arg_Exactly<F_FilenameDir, 1>, 1, true);
    Function_Add("filename_drive", Arg_Exactly<F_FilenameDrive, 1>, 1, true);
    Function_Add("filename_ext", Arg_Exactly<F_FilenameExt, 1>, 1, true);
    Function_Add("filename_change_ext", Arg_Exactly<F_FilenameChangeExt, 2>, 2, true);
    Function_Add("parameter_count", Arg_Exactly<F_ParameterCount, 0>, 0, true);
    Function_Add("parameter_string", Arg_Exactly<F_ParameterString, 1>, 1, true);
    Function_Add("environment_get_variable", Arg_Exactly<F_EnvironmentGetVariable, 1>, 1, true);
}

// The two folders read undefined while they do not exist.
bool GetFolder(const char* folder, RValue* out)
{
    if (folder != nullptr) {
        RValue_MakeString(out, folder);
    } else {
        out->kind = KIND_UNDEFINED;
    }
    // Reports success even for a missing folder: undefined is a valid reading of these variables,
    // not a failed one.
    return true;
}

bool GetTempDirectory(CInstance*, int32_t, RValue* out)
{
    return GetFolder(TempDirectory_Get(), out);
}

bool GetCacheDirectory(CInstance*, int32_t, RValue* out)
{
    return GetFolder(CacheDirectory_Get(), out);
}

} // namespace

void File_RegisterBuiltins()
{
    Variable_BuiltIn_Bind("temp_directory", GetTempDirectory, nullptr);
    Variable_BuiltIn_Bind("cache_directory", GetCacheDirectory, nullptr);
    // Drops any search left from an earlier registration, so the new run starts with none active.
    Search = FileSearch{};
    FileHandles_RegisterBuiltins();
    RegisterFilesAndNames();
    Ini_RegisterBuiltins();
    Http_RegisterBuiltins();
    Json_RegisterBuiltins();
    Zip_RegisterBuiltins();
    Csv_RegisterBuiltins();
    AsyncEvent_RegisterBuiltins();
}

void File_CloseAllBinary()
{
    FileHandles_CloseAllBinary();
    AsyncRequest_DropAll();
}

int32_t File_GetParameterCount()
{
    return CommandLine_GetTokenCount();
}

char* File_GetParameter(int32_t n)
{
    const char* token = CommandLine_GetToken(n);
    // The copy belongs to the caller, while the token itself stays with the command line.
    return token != nullptr ? String_Duplicate(token) : nullptr;
}

int32_t File_GetAttributes(const char* name)
{
    int32_t attributes = AttributesOf(SavePath(name));
    if (attributes < 0) attributes = AttributesOf(BundlePath(name));
    // The -1 for "not found" becomes 0, so 0 can mean either a missing name or a plain writable
    // file. Use an existence test to tell them apart.
    return attributes < 0 ? 0 : attributes;
}

// Each '*' first matches nothing and grows by one character at each mismatch. For "*.sav" against
// "a.b.sav" the star first takes "a", the '.' matches, 's' fails on 'b', and the match resumes one
// character further until ".sav" fits the end. Only the newest star needs remembering, because a
// later star can absorb whatever an earlier one might have taken.
bool File_MatchesMask(const char* mask, const char* text)
{
    // Iterative with one back-track point: the last '*' seen.
    const char* star = nullptr;
    const char* resume = nullptr;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    while (*text != '\0') {
        if (*mask == '*') {
            star = mask++;
            resume = text;
        } else if (*mask == '?' || (*mask != '\0' && lower(*mask) == lower(*text))) {
            ++mask;
            ++text;
        } else if (star != nullptr) {
            // Back to just after the star, with the star covering one more character of the text.
            mask = star + 1;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*mask == '*') ++mask;
    // The text is used up, so what is left of the mask may only be stars: "a*" matches "a", and
    // "a?" does not.
    return *mask == '\0';
}
