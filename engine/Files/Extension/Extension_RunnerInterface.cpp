/*
 * Fills the function table that extension libraries receive, and adapts runtime functions to the
 * C-callable shape of its entries. Some entries point straight at runtime functions. Others go
 * through small adapters here that check for null, change argument forms, turn script exceptions
 * into failure values or take the frame lock. Extension_FillRunnerInterface joins both sets into a
 * table, and Extension_GetRunnerInterface keeps one filled copy for the process. State kept here
 * is that table, the shared word for libraries and the flags that limit notes about unavailable
 * entries to one each.
 */
#include "engine/Files/Extension/Extension_RunnerInterface.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Memory.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Function/Function_Http.h"
#include "engine/Files/Function/Extension_Functions.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Extension/Extension_Main.h"
#include "engine/Files/Function/Function_Data_Structures/DsList_Engine.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Sprite/Sprite_FromUrl.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/Window_Dialogs.h"
#include "engine/Platform/Mutex.h"
#include "host/os/Folders.h"

namespace {

// ---- entries whose owners are not built yet -------------------------------------

// Each such entry logs once that it was asked for, then answers with the
// failure result of its entry.
std::atomic<bool> g_NotedUnavailable[100];

void NoteUnavailable(int entry, const char* name)
{
    // The range test comes first, so an entry outside 0 to 99 never indexes the flags. exchange
    // sets the flag and returns its old value in one atomic step, so when several threads ask for
    // the same entry at once, exactly one of them logs.
    if (entry < 0 || entry >= 100 || g_NotedUnavailable[entry].exchange(true)) return;
    DebugConsole.Output("Extension runner interface: %s (entry %d) is not available in this runtime\n", name, entry);
}

int32_t ScriptFindEntry(const char* name)
{
    return Script_FindByName(name);
}
// The table's order puts result before args, while Extension_CallById takes args before result.
// Both are RValue pointers, so the compiler would not notice a swap.
bool CallFunctionEntry(int32_t id, CInstance* self, CInstance* other, int argc, RValue* result, RValue* args)
{
    return CallFunctionIndex(id, self, other, argc, result, args);
}
int SpriteFromUrlProcessUnavailable(ZQHttpRequest*, void*, int* outMap)
{
    NoteUnavailable(36, "SpriteFromUrlProcess");
    // The map index is set as well as the return value, so a caller that reads outMap finds -1
    // rather than whatever its variable held.
    if (outMap != nullptr) *outMap = -1;
    return 0;
}
void SpriteFromUrlFreeUnavailable(ZQHttpRequest*)
{
    NoteUnavailable(37, "SpriteFromUrlFree");
}
// Entry 97: the header's flag word bit, as 0 or 1.
int HeaderFlagBit16()
{
    return GEN8_RunnerInterfaceFlag();
}

// Entry 2: the host's message box (logged when headless); a library may pass
// a null text.
void ShowMessageEntry(const char* text)
{
    ShowMessage(text != nullptr ? text : "");
}

// ---- data structures ------------------------------------------------------------------

// Libraries call these from C code, where a script error must not unwind:
// a refused call is noted on the debug output and gives the failure value.
template <typename Call, typename Result>
Result Guarded(const char* name, Result failure, Call&& call)
{
    // Only ZQQVLException is caught; any other exception type passes through. The failure value
    // also fixes the return type, so the call's result must convert to it: with -1 the whole
    // expression is an int.
    try {
        return call();
    } catch (const ZQQVLException& error) {
        DebugConsole.Output("%s: %s\n", name, error.Message());
        return failure;
    }
}

void AsyncEventPostAdapter(int map, int kind)
{
    AsyncEvent_Post(map, kind);
}

// A C variadic call cannot be passed on as it stands, so the arguments travel as a va_list to
// CreateDsMapV. The library must pass arguments that agree with count, because nothing here can
// check them.
int DsMapCreateAdapter(int count, ...)
{
    va_list args;
    va_start(args, count);
    const int index = CreateDsMapV(count, args);
    va_end(args);
    return index;
}
bool DsMapAddRealAdapter(int map, const char* key, double value)
{
    return Guarded("DsMapAddReal", false, [&] { return DsMap_AddReal(map, key, value); });
}
bool DsMapAddStringAdapter(int map, const char* key, const char* text)
{
    return Guarded("DsMapAddString", false, [&] { return DsMap_AddString(map, key, text); });
}
bool DsMapAddInt64Adapter(int map, const char* key, int64_t value)
{
    return Guarded("DsMapAddInt64", false, [&] { return DsMap_AddInt64(map, key, value); });
}
int DsListCreateAdapter()
{
    // A refused creation gives -1 rather than 0, so that it cannot be mistaken for a list with
    // index 0.
    return Guarded("DsListCreate", -1, [] { return static_cast<int>(DsList_Create()); });
}
void DsMapAddListAdapter(int map, const char* key, int list)
{
    // Guarded needs a value to return, so adapters for entries without a result return a dummy
    // true from the lambda and drop the outcome. The library learns of a refusal only through the
    // debug output.
    Guarded("DsMapAddList", false, [&] {
        DsMap_AddList(map, key, list);
        return true;
    });
}
void DsListAddMapAdapter(int list, int map)
{
    Guarded("DsListAddMap", false, [&] {
        DsList_AddMap(list, map);
        return true;
    });
}
void DsMapClearAdapter(int map)
{
    Guarded("DsMapClear", false, [&] {
        DsMap_Clear(map);
        return true;
    });
}
void DsListClearAdapter(int list)
{
    Guarded("DsListClear", false, [&] {
        DsList_Clear(list);
        return true;
    });
}
void DsListAddInt64Adapter(int list, int64_t value)
{
    Guarded("DsListAddInt64", false, [&] {
        DsList_AddInt64(list, value);
        return true;
    });
}
void DsMapAddBoolAdapter(int map, const char* key, bool value)
{
    DsMap_AddBool(map, key, value);
}
void DsMapAddValueAdapter(int map, const char* key, RValue* value)
{
    // A null key or value is dropped without a note, before Guarded is entered.
    if (key == nullptr || value == nullptr) return;
    Guarded("DsMapAddValue", false, [&] {
        DsMap_AddRValue(map, key, value);
        return true;
    });
}
void DsMapDestroyAdapter(int map)
{
    DestroyDsMap(map, false);
}

// ---- process-wide words -----------------------------------------------------------

// Entry 54: a word kept for libraries; the runtime never touches it.
int32_t g_SharedWord = 0;

// ---- adapters -----------------------------------------------------------------------

void OutputConsoleOutput(const char* format, ...)
{
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    va_list sizing;
    // vsnprintf consumes the list it is given, and the text is formatted twice: once to measure
    // and once to write. The measuring pass works on a copy so that args is still at its start for
    // the second pass.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    // A negative length means the format could not be processed. This exit and the one after a
    // failed allocation must both end args, since va_start has already run.
    if (length < 0) {
        va_end(args);
        return;
    }
    // vsnprintf returns the length without the terminating NUL, hence the extra byte: a text of 5
    // characters needs a block of 6.
    auto* text = static_cast<char*>(Code_Alloc(static_cast<size_t>(length) + 1));
    if (text == nullptr) {
        va_end(args);
        return;
    }
    std::vsnprintf(text, static_cast<size_t>(length) + 1, format, args);
    va_end(args);
    // The finished text is passed as an argument to "%s", so a percent sign in it is printed and
    // not read as another conversion.
    OutputConsole.Output("%s", text);
    Mem_Free(text);
}

void ReportError(const char* format, ...)
{
    // The message lives on the stack because reporting the error unwinds out of this function; a
    // heap block would not be freed on that path. Text beyond RuntimeErrorMessageBytes - 1
    // characters is cut off by vsnprintf.
    char message[RuntimeErrorMessageBytes];
    // Starting with an empty text lets a null format still raise an error, with an empty message.
    message[0] = '\0';
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(message, sizeof message, format, args);
        va_end(args);
    }
    // The library's text is formatted once, here; it never becomes a format.
    ReportRuntimeError("%s", message);
}

double ValueAsReal(const RValue* value)
{
    // Adapts the table's pointer argument to a function that takes the value itself; the pointer
    // is dereferenced, so it must not be null.
    return RValue_AsReal(*value);
}

uint32_t ValueKind(const RValue* value)
{
    // The mask removes any bits stored beside the kind, so a library can compare the result
    // directly with a kind number.
    return value->kind & RVALUE_KIND_MASK;
}

int ValueFree(RValue* value)
{
    // The release must come before the resets, because it works from the value's own kind and
    // payload. Afterwards the value is a plain undefined that no longer refers to what was
    // released, so it can be reused.
    value->FreeCounted();
    value->kind = KIND_UNDEFINED;
    value->v64 = 0;
    value->flags = 0;
    return 0;
}

void ValueMakeRealArray(RValue* value, int count, const double* reals)
{
    // With null reals the count is forced to 0, so a positive count cannot lead to reads through
    // the null pointer.
    CreateArrayOfReals(value, reals != nullptr ? count : 0, reals);
}

Mutex* MutexCreate(const char* name)
{
    // The non-throwing new turns lack of memory into a null result instead of an exception passing
    // through the library's C code. The library owns the mutex and gives it back through
    // MutexDestroy.
    auto* mutex = new (std::nothrow) Mutex();
    if (mutex == nullptr) return nullptr;
    Mutex_Create(mutex, name);
    return mutex;
}

void MutexDestroy(Mutex* mutex)
{
    // Null is accepted, so the result of a failed MutexCreate can be passed here, and to lock and
    // unlock. The block is freed with delete, so only a mutex made by MutexCreate belongs here.
    if (mutex == nullptr) return;
    Mutex_Destroy(mutex);
    delete mutex;
}

void MutexLock(Mutex* mutex)
{
    if (mutex != nullptr) Mutex_Lock(mutex);
}

void MutexUnlock(Mutex* mutex)
{
    if (mutex != nullptr) Mutex_Unlock(mutex);
}

bool BundleFilePath(char* out, int capacity, const char* name)
{
    // The capacity is tested while still signed: cast to size_t, a negative number would become a
    // huge size and defeat the bound on out.
    if (out == nullptr || capacity <= 0) return false;
    // Success needs both a zero result and a non-empty path, so a name that resolves to nothing
    // counts as a failure.
    return LoadSave_ResolveBundlePath(out, static_cast<size_t>(capacity), name) == 0 && out[0] != '\0';
}

bool SaveFilePath(char* out, int capacity, const char* name)
{
    if (out == nullptr || capacity <= 0) return false;
    return LoadSave_ResolveSavePath(out, static_cast<size_t>(capacity), name) == 0 && out[0] != '\0';
}

bool Base64Encode(const void* data, size_t length, char* out, size_t capacity)
{
    // 4 characters per started group of 3 bytes, and room for one group more.
    const size_t groups = length / 3 + (length % 3 != 0 ? 1 : 0);
    // Checking capacity < 4 first keeps the unsigned capacity / 4 - 1 from wrapping around. For 4
    // bytes of data groups is 2, so 12 characters are enough (12 / 4 - 1 = 2), while 11 are
    // refused (11 / 4 - 1 = 1).
    if (out == nullptr || capacity < 4 || capacity / 4 - 1 < groups) return false;
    // The encoder takes the length as int32_t, so a longer input is refused rather than cut by the
    // cast.
    if (length > static_cast<size_t>(INT32_MAX)) return false;
    Base64_Encode(data, static_cast<int32_t>(length), out, static_cast<int64_t>(capacity));
    return true;
}

bool DirectoryExists(const char* path)
{
    return path != nullptr && HostFolders_Exists(path);
}

int BufferTell(IBuffer* buffer)
{
    return buffer != nullptr ? static_cast<int>(buffer->m_Position) : -1;
}

void* BufferAddress(IBuffer* buffer)
{
    // This is the buffer's own storage, not a copy, and no lock is taken here. BufferGetContent is
    // the entry that copies under the frame lock.
    return buffer != nullptr ? buffer->m_pData : nullptr;
}

// ---- buffers, under the frame lock ------------------------------------------------------

// A library thread never touches a buffer while script code runs: these take
// the frame lock, which the main loop holds for a whole frame.
bool BufferGetContent(int index, void** data, int* size)
{
    // The guard is held until return, so the lookup, the size and the copied bytes all belong to
    // the same state of the buffer.
    MutexGuard frame(g_pBufferMutex);
    // Both outputs are cleared before anything can fail, so a caller that ignores the result sees
    // null and 0 and not stale values.
    if (data != nullptr) *data = nullptr;
    if (size != nullptr) *size = 0;
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) return false;
    // An empty buffer is a success with null data and size 0; false is kept for a missing buffer
    // or a failed allocation.
    if (buffer->m_UsedSize == 0) return true;
    void* copy = Code_Alloc(buffer->m_UsedSize);
    if (copy == nullptr) return false;
    std::memcpy(copy, buffer->m_pData, buffer->m_UsedSize);
    // The caller owns the copy from here on and releases it through the table's Free entry.
    if (data != nullptr) {
        *data = copy;
    } else {
        // A caller that wants only the size passes null for data; nobody would receive the copy,
        // so it is released at once.
        Mem_Free(copy);
    }
    if (size != nullptr) *size = static_cast<int>(buffer->m_UsedSize);
    return true;
}

int BufferWriteContent(int index, int offset, const void* data, int size, bool grow, bool wrap)
{
    MutexGuard frame(g_pBufferMutex);
    IBuffer* buffer = Buffer_GetByIndex(index);
    // An index without a buffer gives -1; otherwise the result of IBuffer_CopyMemory is passed on
    // unchanged.
    if (buffer == nullptr) return -1;
    return IBuffer_CopyMemory(buffer, static_cast<const uint8_t*>(data), size, 0, size, offset, grow, wrap, false);
}

// ---- allow-lists ------------------------------------------------------------------------

bool AllowFolder(StringListHead* list, const char* path)
{
    if (path == nullptr) return false;
    // A folder the list already covers succeeds without a new entry, so repeated requests do not
    // make the list grow.
    if (StringList_ContainsPrefixOf(list, path)) return true;
    return StringList_Push(list, path, true) != nullptr;
}

bool AllowFile(StringListHead* list, const char* path)
{
    if (path == nullptr) return false;
    // Works like AllowFolder, but looks for a match of the path and pushes it as a file (false)
    // and not as a directory.
    if (StringList_Matches(list, path)) return true;
    return StringList_Push(list, path, false) != nullptr;
}

// The read entries extend the bundle list and the write entries the save list, so permission to
// read a path gives no permission to write it.
bool AddReadDirectory(const char* path) { return AllowFolder(LoadSave_BundleAllowList(), path); }
bool AddReadFile(const char* path) { return AllowFile(LoadSave_BundleAllowList(), path); }
bool AddWriteDirectory(const char* path) { return AllowFolder(LoadSave_SaveAllowList(), path); }
bool AddWriteFile(const char* path) { return AllowFile(LoadSave_SaveAllowList(), path); }

bool ReadDirectoryCovered(const char* path)
{
    // The same test that AllowFolder makes, but without adding anything to the list.
    return StringList_ContainsPrefixOf(LoadSave_BundleAllowList(), path);
}

bool WritePathAllowed(const char* path)
{
    return StringList_Matches(LoadSave_SaveAllowList(), path);
}

void* AddReadPath(const char* path, bool isDirectory)
{
    // Unlike AddReadDirectory and AddReadFile, this pushes without looking for an existing entry,
    // so a repeated path is pushed again. The cast is needed because the table entry returns a
    // plain void pointer.
    return const_cast<char*>(StringList_Push(LoadSave_BundleAllowList(), path, isDirectory));
}

int BufferCreate(int size, int type, int alignment)
{
    return Buffer_Create(size, type, alignment);
}

// The object of a struct value, or null.
ZQObjectBase* StructOf(RValue* value)
{
    // The struct entries share this test, so a value of another kind is treated just like a null
    // pointer and its payload is never read as an object.
    if (value == nullptr || value->Kind() != KIND_STRUCT) return nullptr;
    return value->pObj;
}

void StructCreate(RValue* value)
{
    if (value == nullptr) return;
    // The object is allocated before the value is changed, and a failed allocation leaves
    // undefined. That path overwrites the kind and payload without releasing them, so the value
    // should arrive holding nothing that needs a release.
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    value->flags = 0;
    if (object == nullptr) {
        value->kind = KIND_UNDEFINED;
        value->v64 = 0;
        return;
    }
    value->InitObject(object);
    ZQObjectBase_InitAsStruct(value);
}

void StructAddBool(RValue* structValue, const char* name, bool value)
{
    // As in the other StructAdd entries, a value that is not a struct or a null name makes the
    // call do nothing, and the library gets no sign of it.
    if (ZQObjectBase* object = StructOf(structValue); object != nullptr && name != nullptr)
        object->AddBool(name, value ? 1 : 0, 0);
}
void StructAddReal(RValue* structValue, const char* name, double value)
{
    if (ZQObjectBase* object = StructOf(structValue); object != nullptr && name != nullptr)
        object->AddReal(name, value, 0);
}
void StructAddInt(RValue* structValue, const char* name, int value)
{
    if (ZQObjectBase* object = StructOf(structValue); object != nullptr && name != nullptr)
        object->AddInt(name, value, 0);
}
void StructAddValue(RValue* structValue, const char* name, RValue* value)
{
    // The member value is a pointer here, so it is checked for null too.
    if (ZQObjectBase* object = StructOf(structValue); object != nullptr && name != nullptr && value != nullptr)
        object->AddValue(name, value, 0);
}
void StructAddString(RValue* structValue, const char* name, const char* text)
{
    if (ZQObjectBase* object = StructOf(structValue); object != nullptr && name != nullptr)
        object->AddString(name, text, 0);
}
void StructAddInt64(RValue* structValue, const char* name, int64_t value)
{
    if (ZQObjectBase* object = StructOf(structValue); object != nullptr && name != nullptr)
        object->AddInt64(name, value, 0);
}

RValue* StructGetMember(RValue* structValue, const char* name)
{
    ZQObjectBase* object = StructOf(structValue);
    if (object == nullptr || name == nullptr) return nullptr;
    // The slot found by the lookup is handed out directly and nothing is copied here; the library
    // must not treat it as a value of its own to free.
    return ZQObjectBase_FindSlotByName(object, name);
}

int StructGetKeys(RValue* structValue, const char** names, int* count)
{
    // count works both ways: on entry it is the room in names, on return the number of names
    // written. With 5 members and *count 3, three names are written, *count stays 3 and the result
    // is 5. A first call with *count 0 therefore just asks for the total.
    const int wanted = count != nullptr ? *count : 0;
    int written = 0;
    ZQObjectBase* object = StructOf(structValue);
    const SlotMap* map = object != nullptr ? object->varMap : nullptr;
    if (map != nullptr) {
        // The loop walks the map's cells, including unused ones, so names come in cell order,
        // which need not be the order in which members were added. It stops as soon as the
        // caller's room is used up.
        for (int32_t i = 0; i < map->Capacity() && written < wanted; ++i) {
            const SlotMap::Cell* cell = map->CellAt(i);
            if (!SlotMap::IsUsed(*cell)) continue;
            // The name pointers are stored as the variable registry returns them, so the library
            // must not free them. With null names the entries are still counted.
            if (names != nullptr) names[written] = Code_Variable_GetName(cell->key);
            ++written;
        }
    }
    if (count != nullptr) *count = written;
    // The result is the map's full count even when fewer names fitted, so a result above *count
    // tells the caller to retry with more room.
    return map != nullptr ? map->Count() : 0;
}

RValue* ArgAsStruct(RValue* args, int i)
{
    if (args == nullptr) return nullptr;
    // The index is not checked here, as the argument count is not known; the caller must make sure
    // that argument i exists.
    RValue* arg = &args[i];
    if (arg->Kind() == KIND_STRUCT) return arg;
    // Messages count arguments from 1, so i = 0 is reported as argument 1. The function named is
    // the built-in currently running, so the entry is meant for use during such a call.
    ReportRuntimeError("%s argument %d incorrect type (%s) expecting a struct (object)",
                       Function_NameOrUnknown(CurrentBuiltin), i + 1, RValue_KindName(arg));
    return nullptr;
}

int ValueArrayLength(const RValue* value)
{
    // -1 marks a value without an array, which keeps it apart from an empty array with length 0.
    if (value == nullptr || value->Kind() != KIND_ARRAY || value->pArray == nullptr) return -1;
    return value->pArray->length;
}

} // namespace

// The header's static_asserts fix where each entry lies but not that it is assigned here, so an
// entry added there without a line here would be left as the caller initialised it. Each
// assignment also makes the compiler check that the function's signature agrees with the entry.
void Extension_FillRunnerInterface(ZQRunnerInterface* table)
{
    ZQRunnerInterface& t = *table;
    t.DebugConsoleOutput = Console_Printf;
    t.OutputConsoleOutput = OutputConsoleOutput;
    t.ShowMessage = ShowMessageEntry;
    t.ReportError = ReportError;
    t.Alloc = Code_Alloc;
    t.Realloc = Code_Realloc;
    t.Free = Mem_Free;
    t.DuplicateString = String_Duplicate;
    t.ArgAsBool = Arg_GetBool;
    t.ArgAsFloat = Arg_GetFloat;
    t.ArgAsReal = Arg_GetReal;
    t.ArgAsInt32 = Arg_GetInt32;
    t.ArgAsUInt32 = Arg_GetUInt32;
    t.ArgAsInt64 = Arg_GetInt64;
    t.ArgAsPtrOnly = Arg_GetPtrOnly;
    t.ArgAsPtr = Arg_GetPtr;
    t.ArgAsString = Arg_GetString;
    t.ValueAsBool = RValue_ToBool;
    t.ValueAsReal = ValueAsReal;
    t.ValueAsPtr = RValue_ToPtr;
    t.ValueAsInt64 = RValue_ToInt64;
    t.ValueAsInt32 = RValue_ToInt32;
    t.ValueHash32 = RValue_ToHash32;
    t.ValueSetElement = RValue_SetIndexed;
    t.ValueGetElement = Array_AccessElement;
    t.ValueCopy = RValue_AssignFrom;
    t.ValueKind = ValueKind;
    t.ValueFree = ValueFree;
    t.ValueSetString = RValue_AssignString;
    t.ValueMakeRealArray = ValueMakeRealArray;
    t.ScriptFind = ScriptFindEntry;
    t.CallFunction = CallFunctionEntry;
    t.FunctionFind = Function_Find;
    t.HttpGet = Http_ExtensionGet;
    t.HttpPost = Http_ExtensionPost;
    t.HttpRequest = Http_ExtensionRequest;
    t.SpriteFromUrlProcess = SpriteFromUrlProcessUnavailable;
    t.SpriteFromUrlFree = SpriteFromUrlFreeUnavailable;
    t.SpriteFromUrlCreate = SpriteFromUrlCreate;
    t.TimeMicroseconds = Timing_GetMicroseconds;
    t.SleepMicroseconds = Timing_Sleep;
    t.MutexCreate = MutexCreate;
    t.MutexDestroy = MutexDestroy;
    t.MutexLock = MutexLock;
    t.MutexUnlock = MutexUnlock;
    t.AsyncEventPost = AsyncEventPostAdapter;
    t.AsyncEventPostWithBuffer = AsyncEvent_PostWithBuffer;
    t.DsMapCreate = DsMapCreateAdapter;
    t.DsMapAddReal = DsMapAddRealAdapter;
    t.DsMapAddString = DsMapAddStringAdapter;
    t.DsMapAddInt64 = DsMapAddInt64Adapter;
    t.BufferGetContent = BufferGetContent;
    t.BufferWriteContent = BufferWriteContent;
    t.BufferCreate = BufferCreate;
    // This entry and the next hold addresses of data, not functions; libraries read and write the
    // words through them.
    t.SharedWord = &g_SharedWord;
    t.NextAsyncRequestId = AsyncRequest_NextIdWord();
    t.DsListCreate = DsListCreateAdapter;
    t.DsMapAddList = DsMapAddListAdapter;
    t.DsListAddMap = DsListAddMapAdapter;
    t.DsMapClear = DsMapClearAdapter;
    t.DsListClear = DsListClearAdapter;
    t.BundleFileExists = LoadSave_BundleFileExists;
    t.BundleFilePath = BundleFilePath;
    t.SaveFileExists = LoadSave_SaveFileExists;
    t.SaveFilePath = SaveFilePath;
    t.Base64Encode = Base64Encode;
    t.DsListAddInt64 = DsListAddInt64Adapter;
    t.AddReadDirectory = AddReadDirectory;
    t.AddReadFile = AddReadFile;
    t.AddWriteDirectory = AddWriteDirectory;
    t.AddWriteFile = AddWriteFile;
    t.ValueKindName = RValue_KindName;
    t.DsMapAddBool = DsMapAddBoolAdapter;
    t.DsMapAddValue = DsMapAddValueAdapter;
    t.DsMapDestroy = DsMapDestroyAdapter;
    t.StructCreate = StructCreate;
    t.StructAddBool = StructAddBool;
    t.StructAddReal = StructAddReal;
    t.StructAddInt = StructAddInt;
    t.StructAddValue = StructAddValue;
    t.StructAddString = StructAddString;
    t.ReadDirectoryCovered = ReadDirectoryCovered;
    t.WritePathAllowed = WritePathAllowed;
    t.AddReadPath = AddReadPath;
    t.DirectoryExists = DirectoryExists;
    t.BufferFromIndex = Buffer_GetByIndex;
    t.BufferTell = BufferTell;
    t.BufferAddress = BufferAddress;
    t.SaveFolder = GetSavePrePend;
    // One function serves both this entry and StructAddInt, since int and int32_t are the same
    // type on this platform.
    t.StructAddInt32 = StructAddInt;
    t.StructAddInt64 = StructAddInt64;
    t.StructGetMember = StructGetMember;
    t.StructGetKeys = StructGetKeys;
    t.ArgAsStruct = ArgAsStruct;
    t.ExtensionOptionValue = Extension_GetOptionValue;
    t.ExtensionOptionText = Extension_GetOptionText;
    t.ExtensionOptionReal = Extension_GetOptionReal;
    t.HeaderFlagBit16 = HeaderFlagBit16;
    t.ValueArrayLength = ValueArrayLength;
    t.ExtensionVersion = Extension_GetVersionText;
}

const ZQRunnerInterface& Extension_GetRunnerInterface()
{
    // A local static is initialised once, at the first call, even when threads race for it. Later
    // calls return the same constant table, so pointers to it stay valid.
    static const ZQRunnerInterface table = [] {
        // The braces set every entry to null first, so an entry that is not filled would be null
        // and not a random address.
        ZQRunnerInterface filled{};
        Extension_FillRunnerInterface(&filled);
        return filled;
    }();
    return table;
}
