// Asynchronous buffer saves and loads, their groups and group options.

#include "engine/Files/Buffer/Buffer_Async.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kAsyncTag = "Files/Buffer/Buffer_Async";
constexpr const char* kMixing = "mixing async save and loads in the same group";

// Gives an owned copy that FreeEntry or the owner frees through the memory manager. Null becomes
// an owned empty string, so entry and group names can be read later without a null test.
char* CopyText(const char* text)
{
    const char* source = text != nullptr ? text : "";
    const size_t length = std::strlen(source);
    auto* copy = static_cast<char*>(MemoryManager_Alloc(length + 1, kAsyncTag, __LINE__, false));
    std::memcpy(copy, source, length + 1);
    return copy;
}

// ---- pending state (main thread) ----------------------------------------------------------

char* g_OpenGroup = nullptr;
// Entries queued by the built-ins, newest first, linked through next. At most one of the two lists
// is filled: QueueSave refuses while loads wait and QueueLoad refuses while saves wait.
AsyncFileEntry* g_PendingLoads = nullptr;
AsyncFileEntry* g_PendingSaves = nullptr;

// Values set by F_BufferAsyncGroupOption. They carry over from one group to the next, except
// accountIndex, which CloseGroup puts back to -1.
struct AsyncGroupOptions {
    std::string subtitle, slotTitle, ps4TitleId, ps4Fingerprint, ps5TitleId, ps5Fingerprint;
    bool showDialog = false;
    int32_t padIndex = 0, slotSize = 0, outOfSpaceMessage = 0, accountIndex = -1, createBackup = 0;
    bool noSpaceDialog = false, retryWhenNoSpace = false;
} g_Options;

// Leaves the buffer's reference count alone. For a load entry the reference has to go back
// separately, by ReleaseLoadReference, while the index can still be read from the entry.
void FreeEntry(AsyncFileEntry* entry)
{
    MemoryManager_Free(entry->name);
    MemoryManager_Free(entry->data);
    MemoryManager_Free(entry);
}

AsyncFileEntry* NewEntry(int32_t buffer, const char* name, int32_t size, int32_t offset, void* user)
{
    auto* entry = static_cast<AsyncFileEntry*>(MemoryManager_Alloc(sizeof(AsyncFileEntry), kAsyncTag, __LINE__, true));
    entry->buffer = buffer;
    entry->name = CopyText(name);
    entry->size = size;
    entry->offset = offset;
    entry->user = user;
    return entry;
}

// Gives back the reference a load took on its buffer, saying what went wrong.
void ReleaseLoadReference(int32_t index)
{
    // The range is tested before the lookup. Both failures are only logged, so a caller walking a
    // list goes on to its next entry.
    if (index < 0 || index >= Buffer_GetCapacity()) {
        DebugConsole.Output("Attempting to dec buffer ref count on buffer with invalid index %d\n", index);
        return;
    }
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) {
        DebugConsole.Output("Attempting to dec buffer ref count on buffer that doesn't exist index: %d\n", index);
        return;
    }
    Buffer_ReleaseRef(buffer);
}

// Entries of a refused load: their buffers' references go back.
void DiscardLoads(AsyncFileEntry* entries)
{
    while (entries != nullptr) {
        // Read before FreeEntry, which frees the memory that holds the link.
        AsyncFileEntry* next = entries->next;
        ReleaseLoadReference(entries->buffer);
        FreeEntry(entries);
        entries = next;
    }
}

// Leaves the pending lists as they are: the caller takes the entries over after closing. It also
// frees the name, so a caller that still needs it copies it first.
void CloseGroup()
{
    MemoryManager_Free(g_OpenGroup);
    g_OpenGroup = nullptr;
    g_Options.accountIndex = -1;
}

// The request takes over the entries and copies the group name, so the caller may pass the text of
// a local string. A null process selects AsyncSaveLoad_OnComplete.
int32_t StartRequest(bool isSave, AsyncFileEntry* entries, const char* group, bool grouped, HttpProcessFn process,
                     void* user)
{
    auto* request = new ASYNC_SAVE_LOAD_REQ_CONTEXT(isSave, entries, group, grouped, process, user);
    return request->id;
}

// Takes over the entries in either outcome: they move into a request, or DiscardLoads frees them.
// The caller must not touch them afterwards.
int32_t StartLoadRequest(AsyncFileEntry* entries, const char* group, bool grouped, HttpProcessFn process, void* user,
                         bool clearPending)
{
    // Done before the bundle check, so that a refusal does not leave g_PendingLoads pointing at
    // entries DiscardLoads has freed.
    if (clearPending) {
        g_PendingLoads = nullptr;
        g_PendingSaves = nullptr;
    }
    int32_t count = 0;
    for (AsyncFileEntry* e = entries; e != nullptr; e = e->next) ++count;
    // A single file skips the bundle check, as it has nothing to be mixed with.
    if (count > 1) {
        bool fromBundle = false;
        for (AsyncFileEntry* e = entries; e != nullptr; e = e->next) {
            DebugConsole.Output("LOAD: checking file %s\n", e->name);
            if (LoadSave_BundleFileExists(e->name)) fromBundle = true;
        }
        if (fromBundle) {
            DebugConsole.Output("LOAD: numFiles %d, numBundleFiles %d\n", count, 1);
            // No request exists yet whose completion callback could give the buffer references
            // back, so they are returned here.
            DiscardLoads(entries);
            ReportRuntimeError("Do not mix buffer loads from bundle and savedata in one group.");
            return -1;
        }
    }
    DebugConsole.Output("LOAD: numFiles %d, numBundleFiles %d\n", count, 0);
    return StartRequest(false, entries, group, grouped, process, user);
}

// ---- the file work ---------------------------------------------------------------------------

// Names that are not absolute: a drive, a leading slash or the long-path
// prefix make a name absolute.
bool IsRelative(const char* name)
{
    const size_t length = std::strlen(name);
    if (length < 3) return true;
    // The length test above makes name[2] readable. "C:/a.sav" is absolute by this line, while
    // "C:a.sav" has no slash after the colon and counts as relative.
    if (name[1] == ':' && (name[2] == '\\' || name[2] == '/')) return false;
    if (name[0] == '\\' || name[0] == '/') return false;
    return std::strncmp(name, "\\\\?\\", 4) != 0;
}

std::string InFolder(const ASYNC_SAVE_LOAD_REQ_CONTEXT& request, const char* name)
{
    // With the group "default", "a.sav" becomes "default/a.sav" and "C:/a.sav" stays as it is.
    // noFolder is set when the request was made with a null or empty group name.
    if (IsRelative(name) && request.groupName[0] != '\0' && !request.noFolder)
        return std::string(request.groupName) + "/" + name;
    return name;
}

// The whole file from the save area, else the bundle area; null when neither has it.
char* ReadEither(const char* name, int32_t* size)
{
    // A file in the save area hides one of the same name in the bundle. The caller frees the
    // returned block.
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name, size);
    return LoadSave_ReadBundleFile(name, size);
}

void DoSaves(ASYNC_SAVE_LOAD_REQ_CONTEXT& request)
{
    for (AsyncFileEntry* e = request.entries; e != nullptr; e = e->next) {
        const std::string path = InFolder(request, e->name);
        // A failed file clears the status for the whole request, but the loop goes on, so the
        // remaining files are still written. The clamp keeps a negative size from turning into a
        // huge size_t.
        if (!LoadSave_WriteSaveFile(path.c_str(), e->data, static_cast<size_t>(std::max(e->size, 0))))
            request.status = 0;
    }
}

void DoLoads(ASYNC_SAVE_LOAD_REQ_CONTEXT& request)
{
    for (AsyncFileEntry* e = request.entries; e != nullptr; e = e->next) {
        const std::string path = InFolder(request, e->name);
        int32_t size = 0;
        char* data = ReadEither(path.c_str(), &size);
        // Second try without the folder: when "default/a.sav" is found in neither area, "a.sav" is
        // looked up. If InFolder added nothing the two names are equal and the same search is not
        // repeated.
        if (data == nullptr && path != e->name) data = ReadEither(e->name, &size);
        if (data == nullptr) {
            request.status = 0;
            continue;
        }
        // The entry keeps an index, not a pointer, so the buffer is looked up again here. If there
        // is none, the data is just freed and the status is left alone.
        if (IBuffer* buffer = Buffer_GetByIndex(e->buffer)) {
            IBuffer_CopyMemory(buffer, reinterpret_cast<const uint8_t*>(data), size, 0, e->size, e->offset, true,
                               false, false);
        }
        MemoryManager_Free(data);
    }
}

// A save entry holding a copy of the buffer's bytes from offset (clamped to
// the used size) for size bytes (negative or past the end: to the end), taken
// now so later writes to the buffer do not reach the file. Null, with the
// error reported, when the buffer does not exist.
AsyncFileEntry* NewSaveEntry(int32_t index, const char* name, int32_t offset, int32_t size, void* user)
{
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) {
        ReportRuntimeError("Illegal Buffer Index %d", index);
        return nullptr;
    }
    const auto used = static_cast<int32_t>(buffer->m_UsedSize);
    offset = std::clamp(offset, 0, used);
    // Comparing with used - offset avoids the overflow that offset + size could give. With 100
    // bytes used, offset 40 and size 80 give 60 bytes; offset 150 is clamped to 100 and gives 0
    // bytes.
    if (size < 0 || size > used - offset) size = used - offset;
    AsyncFileEntry* entry = NewEntry(index, name, size, offset, user);
    // An empty range gets no data block, but its entry is still queued and DoSaves asks for a file
    // of length 0.
    if (size > 0) {
        entry->data = static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<uint64_t>(size), kAsyncTag, __LINE__, false));
        std::memcpy(entry->data, buffer->m_pData + offset, static_cast<size_t>(size));
    }
    return entry;
}

// A request whose entries the built-ins made: the open group is consulted.
int32_t QueueSave(int32_t index, const char* name, int32_t offset, int32_t size)
{
    // Tested before anything is allocated, so a refusal leaves nothing to free and the open group
    // keeps what it has collected.
    if (g_PendingLoads != nullptr) {
        ReportRuntimeError(kMixing);
        return -1;
    }
    AsyncFileEntry* entry = NewSaveEntry(index, name, offset, size, nullptr);
    if (entry == nullptr) return -1;
    entry->next = g_PendingSaves;
    g_PendingSaves = entry;
    // Inside a group -1 is the normal result: the entry stays on the list, and the request id
    // comes from the group's end.
    if (g_OpenGroup != nullptr) return -1;
    // The request owns the entry from here on. If the list kept it, the next save would link to
    // memory that the request frees.
    g_PendingSaves = nullptr;
    g_PendingLoads = nullptr;
    return StartRequest(true, entry, "default", false, nullptr, nullptr);
}

int32_t QueueLoad(int32_t index, const char* name, int32_t offset, int32_t size)
{
    if (g_PendingSaves != nullptr) {
        ReportRuntimeError(kMixing);
        return -1;
    }
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) {
        ReportRuntimeError("Illegal Buffer Index %d", index);
        return -1;
    }
    // One reference per entry, taken at once so that the buffer outlives the wait. Two loads into
    // the same buffer take two, and completion releases one for each entry.
    Buffer_AddRef(buffer);
    AsyncFileEntry* entry = NewEntry(index, name, size, offset, nullptr);
    entry->next = g_PendingLoads;
    g_PendingLoads = entry;
    if (g_OpenGroup != nullptr) return -1;
    // The final true empties the pending lists, which QueueSave does by hand for its own entry.
    return StartLoadRequest(g_PendingLoads, "default", false, nullptr, nullptr, true);
}

} // namespace

// ---- the request -----------------------------------------------------------------------------

ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(bool isSave, AsyncFileEntry* entries, const char* groupName,
                                                         bool grouped, HttpProcessFn process, void* userValue)
    : HTTP_REQ_CONTEXT(nullptr, 0, process != nullptr ? process : AsyncSaveLoad_OnComplete, nullptr, nullptr, false),
      entries(entries), groupName(CopyText(groupName)), isSave(isSave), grouped(grouped),
      noFolder(groupName == nullptr || groupName[0] == '\0'), userValue(userValue)
{
    // Besides running the file work, this pointer marks the request's type: IsUnwrittenSave
    // compares it before casting down from the base.
    frameHook = AsyncSaveLoad_Process;
}

// Frees the entries and the name only. The buffer references of loads are given back in
// AsyncSaveLoad_OnComplete, not here.
ASYNC_SAVE_LOAD_REQ_CONTEXT::~ASYNC_SAVE_LOAD_REQ_CONTEXT()
{
    while (entries != nullptr) {
        AsyncFileEntry* next = entries->next;
        FreeEntry(entries);
        entries = next;
    }
    MemoryManager_Free(groupName);
}

void AsyncSaveLoad_Process(HTTP_REQ_CONTEXT* base)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    // A request already done is left alone, so a save that AsyncSaveLoad_CompleteSaves has written
    // is not written again by a later call.
    if (request->state.load(std::memory_order_acquire) == HTTP_STATE_DONE) return;
    if (request->isSave) {
        DoSaves(*request);
    } else {
        DoLoads(*request);
    }
    // Set even when files failed; the failure is told by status alone. The release store pairs
    // with the acquire loads of state, so whoever sees DONE also sees the status and the loaded
    // bytes.
    request->state.store(HTTP_STATE_DONE, std::memory_order_release);
}

int AsyncSaveLoad_OnComplete(HTTP_REQ_CONTEXT* base, void*, int* asyncMap)
{
    auto* request = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    if (!request->isSave) {
        // Runs for failed files too, since each reference was taken when the load was queued and
        // not when its file was read.
        for (AsyncFileEntry* e = request->entries; e != nullptr; e = e->next) ReleaseLoadReference(e->buffer);
    }
    *asyncMap = CreateDsMap(3, "id", static_cast<double>(request->id), nullptr, "status",
                            static_cast<double>(request->status), nullptr, "error",
                            static_cast<double>(request->error), nullptr);
    return ASYNC_EVENT_SAVE_LOAD;
}

namespace {

bool IsUnwrittenSave(const HTTP_REQ_CONTEXT* base)
{
    // The request list holds other kinds of request as well. The cast below is valid only after
    // this test.
    if (base->frameHook != AsyncSaveLoad_Process) return false;
    const auto* request = static_cast<const ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    return request->isSave && request->state.load(std::memory_order_acquire) != HTTP_STATE_DONE;
}

} // namespace

void AsyncSaveLoad_CompleteSaves()
{
    if (g_OpenGroup != nullptr) {
        // Copied because CloseGroup frees g_OpenGroup.
        const std::string group = g_OpenGroup;
        CloseGroup();
        if (g_PendingSaves != nullptr) {
            AsyncFileEntry* saves = g_PendingSaves;
            g_PendingSaves = nullptr;
            // Queued before the loop below, so the open group's files are written by the same
            // loop, after the older requests.
            StartRequest(true, saves, group.c_str(), true, nullptr, nullptr);
        }
    }
    // The list holds the newest first: its last unwritten save is the
    // oldest, so a file saved twice ends with the later bytes.
    while (HTTP_REQ_CONTEXT* request = AsyncRequest_FindLast(IsUnwrittenSave)) AsyncSaveLoad_Process(request);
}

int32_t Buffer_SaveAsync(int32_t buffer, const char* name, int32_t offset, int32_t size, HttpProcessFn process,
                         void* entryUser, void* requestUser, bool grouped, const char* groupName)
{
    // On this path the callback, both user values and groupName are ignored; QueueSave uses the
    // open group or "default". The path below does not look at the open group or the pending
    // lists.
    if (grouped) return QueueSave(buffer, name, offset, size);
    AsyncFileEntry* entry = NewSaveEntry(buffer, name, offset, size, entryUser);
    if (entry == nullptr) return -1;
    return StartRequest(true, entry, groupName, false, process, requestUser);
}

int32_t Buffer_LoadAsync(int32_t buffer, const char* name, int32_t offset, int32_t size, HttpProcessFn process,
                         void* entryUser, void* requestUser, bool grouped, const char* groupName)
{
    if (grouped) return QueueLoad(buffer, name, offset, size);
    IBuffer* target = Buffer_GetByIndex(buffer);
    if (target == nullptr) {
        ReportRuntimeError("Illegal Buffer Index %d", buffer);
        return -1;
    }
    Buffer_AddRef(target);
    AsyncFileEntry* entry = NewEntry(buffer, name, size, offset, entryUser);
    // The final false leaves the pending lists alone: this load may be queued while a script's
    // group is still collecting entries, and those must survive.
    return StartLoadRequest(entry, groupName, false, process, requestUser, false);
}

bool Buffer_InAsyncGroup()
{
    return g_OpenGroup != nullptr;
}

// ---- built-ins --------------------------------------------------------------------------------

namespace {

int32_t BufferIndexArg(const RValue* args)
{
    return Arg_GetRefIndex(args, 0, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, true, false);
}

} // namespace

void F_BufferSaveAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const int32_t index = BufferIndexArg(args);
    const char* name = Arg_GetString(args, 1);
    const int32_t offset = Arg_GetInt32(args, 2);
    const int32_t size = Arg_GetInt32(args, 3);
    // The script gets the request id to compare with "id" in the event's map, or -1 when the entry
    // joined an open group or was refused.
    result.InitReal(QueueSave(index, name, offset, size));
}

void F_BufferLoadAsync(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const int32_t index = BufferIndexArg(args);
    const char* name = Arg_GetString(args, 1);
    const int32_t offset = Arg_GetInt32(args, 2);
    const int32_t size = Arg_GetInt32(args, 3);
    result.InitReal(QueueLoad(index, name, offset, size));
}

void F_BufferAsyncGroupBegin(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // A second begin is refused and the first group stays open with its entries.
    if (g_OpenGroup != nullptr) {
        ReportRuntimeError("only one buffer group at a time");
        return;
    }
    const char* name = Arg_GetString(args, 0);
    // The name becomes a folder in InFolder, so a slash would lead into another one. "slot1"
    // passes and "slot 1" is refused. An empty name passes too: the group counts as open because
    // the pointer is set, and its files get no folder.
    if (std::strpbrk(name, " \t\r\n\\/") != nullptr) {
        ReportRuntimeError("Group name should not contain whitespace or slash characters.");
        return;
    }
    g_OpenGroup = CopyText(name);
}

void F_BufferAsyncGroupEnd(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.InitReal(-1.0);
    if (g_OpenGroup == nullptr) {
        ReportRuntimeError("no matching buffer_group_begin");
        return;
    }
    // The group closes however this ends, also when an error is reported.
    std::string group = g_OpenGroup;
    // Frees the name, which is why the copy above comes first.
    CloseGroup();
    // The order of the two tests decides nothing, since the mixing checks let only one list fill
    // up.
    if (g_PendingLoads != nullptr) {
        result.InitReal(StartLoadRequest(g_PendingLoads, group.c_str(), true, nullptr, nullptr, true));
    } else if (g_PendingSaves != nullptr) {
        AsyncFileEntry* saves = g_PendingSaves;
        // The list lets go of the entries before the request takes them over.
        g_PendingSaves = nullptr;
        g_PendingLoads = nullptr;
        result.InitReal(StartRequest(true, saves, group.c_str(), true, nullptr, nullptr));
    } else {
        ReportRuntimeError("no content in group to save");
    }
}

void F_BufferAsyncGroupOption(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Branches that return early leave this 0, and those that run to the end of the chain give 1.
    // So "showdialog" gives 1, while "accountindex" and an unknown option give 0.
    result.InitReal(0.0);
    const std::string option = Arg_GetString(args, 0);
    // The second argument is read as text only in the branches that call this, because other
    // options pass a number or a bool there.
    auto text = [&] { return std::string(Arg_GetString(args, 1)); };
    if (option == "subtitle") {
        g_Options.subtitle = text();
    } else if (option == "slottitle") {
        g_Options.slotTitle = text();
    } else if (option == "ps4_titleid") {
        g_Options.ps4TitleId = text();
    } else if (option == "ps4_fingerprint") {
        g_Options.ps4Fingerprint = text();
    } else if (option == "ps5_titleid") {
        g_Options.ps5TitleId = text();
    } else if (option == "ps5_fingerprint") {
        g_Options.ps5Fingerprint = text();
    } else if (option == "showdialog") {
        g_Options.showDialog = Arg_GetBool(args, 1);
    } else if (option == "temprloc") {
        // Only a folder inside the save area joins the allow-list: a script
        // text such as "/" would otherwise open the whole disk to writes.
        char resolved[1024];
        // A result of 0 together with a non-empty path is required. Otherwise the option changes
        // nothing, and the script gets 0 in both cases.
        if (LoadSave_ResolveSavePath(resolved, sizeof resolved, Arg_GetString(args, 1)) == 0 && resolved[0] != '\0')
            StringList_Push(LoadSave_SaveAllowList(), resolved, true);
        return;
    } else if (option == "savepadindex") {
        g_Options.padIndex = Arg_GetInt32(args, 1);
        return;
    } else if (option == "saveslotsize") {
        g_Options.slotSize = Arg_GetInt32(args, 1);
        return;
    } else if (option == "vita_outofspace_msg") {
        g_Options.outOfSpaceMessage = Arg_GetInt32(args, 1);
        return;
    } else if (option == "accountindex") {
        g_Options.accountIndex = Arg_GetInt32(args, 1);
        return;
    } else if (option == "ps_create_backup") {
        g_Options.createBackup = Arg_GetInt32(args, 1);
        return;
    } else if (option == "ps5_nospace_dialog") {
        // Compared with zero rather than cut to an integer, so 0.5 counts as on.
        g_Options.noSpaceDialog = Arg_GetReal(args, 1) != 0.0;
        return;
    } else if (option == "ps5_retrysavewhennospace") {
        g_Options.retryWhenNoSpace = Arg_GetReal(args, 1) != 0.0;
        return;
    } else {
        DebugConsole.Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", option.c_str());
        return;
    }
    result.InitReal(1.0);
}
