#pragma once
// The table of runner functions handed to every extension library that
// exports
//     extern "C" void ZQExtensionInitialise(const ZQRunnerInterface* runner, uint64_t size);
// (a bool or double result is allowed and ignored). The library receives the
// table once, while the libraries are loaded, with size 800, and may keep the
// pointers for the life of the process.
//
// This is a binary contract with libraries built elsewhere: the entries,
// their order and their argument lists never change. Entries 54 and 55 are
// addresses of process-wide words; every other entry is a C-callable
// function. Texts are NUL-terminated UTF-8. Functions whose owning part of
// the runtime is not built yet return the failure result of their entry
// (false, -1, null, 0) and log once on the DebugConsole.
//
// Entry 3 (ReportError) raises a script error, which unwinds as a C++
// exception through the library's frames back into the runtime: a library
// calling it must be built with unwind tables (the default for C++).

#include <cstddef>
#include <cstdint>

struct RValue;
class CInstance;
class ZQObjectBase;
class IBuffer;
struct Mutex;
struct SpriteFromUrlRecord;
struct ZQHttpRequest;

// Completion and release callbacks of the HTTP entries: process gets the
// request, the caller's record and the ds_map index to fill, and returns the
// asynchronous event kind to post.
using ZQHttpProcessFn = int (*)(ZQHttpRequest* request, void* record, int* outMap);
using ZQHttpFreeFn = void (*)(ZQHttpRequest* request);

struct ZQRunnerInterface {
    // 0 - 7: output, errors and memory
    void (*DebugConsoleOutput)(const char* format, ...);
    void (*OutputConsoleOutput)(const char* format, ...);
    void (*ShowMessage)(const char* text);
    void (*ReportError)(const char* format, ...);
    void* (*Alloc)(size_t size);
    void* (*Realloc)(void* block, size_t size);
    void (*Free)(void* block);
    char* (*DuplicateString)(const char* text);
    // 8 - 16: arguments
    bool (*ArgAsBool)(const RValue* args, int i);
    float (*ArgAsFloat)(const RValue* args, int i);
    double (*ArgAsReal)(const RValue* args, int i);
    int32_t (*ArgAsInt32)(const RValue* args, int i);
    uint32_t (*ArgAsUInt32)(const RValue* args, int i);
    int64_t (*ArgAsInt64)(const RValue* args, int i);
    void* (*ArgAsPtrOnly)(const RValue* args, int i);
    intptr_t (*ArgAsPtr)(const RValue* args, int i);
    const char* (*ArgAsString)(const RValue* args, int i);
    // 17 - 29: values
    bool (*ValueAsBool)(const RValue* value);
    double (*ValueAsReal)(const RValue* value);
    intptr_t (*ValueAsPtr)(const RValue* value);
    int64_t (*ValueAsInt64)(const RValue* value);
    int32_t (*ValueAsInt32)(const RValue* value);
    uint32_t (*ValueHash32)(const RValue* value);
    int (*ValueSetElement)(RValue* target, const RValue* value, ZQObjectBase* self, int32_t index);
    bool (*ValueGetElement)(RValue* destination, RValue* array, ZQObjectBase* self, int32_t index, bool writeMode,
                            bool grow);
    void (*ValueCopy)(RValue* destination, const RValue* source);
    uint32_t (*ValueKind)(const RValue* value);
    int (*ValueFree)(RValue* value);
    void (*ValueSetString)(RValue* value, const char* text);
    void (*ValueMakeRealArray)(RValue* value, int count, const double* reals);
    // 30 - 32: scripts and functions
    int32_t (*ScriptFind)(const char* name);
    bool (*CallFunction)(int32_t id, CInstance* self, CInstance* other, int argc, RValue* result, RValue* args);
    bool (*FunctionFind)(const char* name, int32_t* id);
    // 33 - 38: HTTP and sprites from URLs
    void (*HttpGet)(const char* url, ZQHttpProcessFn process, ZQHttpFreeFn free, void* record);
    void (*HttpPost)(const char* url, const char* body, ZQHttpProcessFn process, ZQHttpFreeFn free, void* record);
    void (*HttpRequest)(const char* url, const char* method, const char* headers, const char* body,
                        ZQHttpProcessFn process, ZQHttpFreeFn free, void* record, int passThrough);
    int (*SpriteFromUrlProcess)(ZQHttpRequest* request, void* record, int* outMap);
    void (*SpriteFromUrlFree)(ZQHttpRequest* request);
    SpriteFromUrlRecord* (*SpriteFromUrlCreate)(int* outSprite, int xOrigin, int yOrigin, int imageCount, int flags);
    // 39 - 44: time and locks
    int64_t (*TimeMicroseconds)();
    void (*SleepMicroseconds)(int64_t micros, bool precise);
    Mutex* (*MutexCreate)(const char* name);
    void (*MutexDestroy)(Mutex* mutex);
    void (*MutexLock)(Mutex* mutex);
    void (*MutexUnlock)(Mutex* mutex);
    // 45 - 53: asynchronous events, ds_maps and buffers
    void (*AsyncEventPost)(int map, int eventKind);
    void (*AsyncEventPostWithBuffer)(int map, int buffer, int eventKind);
    int (*DsMapCreate)(int count, ...);
    bool (*DsMapAddReal)(int map, const char* key, double value);
    bool (*DsMapAddString)(int map, const char* key, const char* text);
    bool (*DsMapAddInt64)(int map, const char* key, int64_t value);
    bool (*BufferGetContent)(int buffer, void** data, int* size);
    int (*BufferWriteContent)(int buffer, int offset, const void* data, int size, bool grow, bool wrap);
    int (*BufferCreate)(int size, int type, int alignment);
    // 54 - 55: process-wide words
    int32_t* SharedWord;
    int32_t* NextAsyncRequestId;
    // 56 - 60: ds_lists
    int (*DsListCreate)();
    void (*DsMapAddList)(int map, const char* key, int list);
    void (*DsListAddMap)(int list, int map);
    void (*DsMapClear)(int map);
    void (*DsListClear)(int list);
    // 61 - 70: files
    bool (*BundleFileExists)(const char* name);
    bool (*BundleFilePath)(char* out, int capacity, const char* name);
    bool (*SaveFileExists)(const char* name);
    bool (*SaveFilePath)(char* out, int capacity, const char* name);
    bool (*Base64Encode)(const void* data, size_t length, char* out, size_t capacity);
    void (*DsListAddInt64)(int list, int64_t value);
    bool (*AddReadDirectory)(const char* path);
    bool (*AddReadFile)(const char* path);
    bool (*AddWriteDirectory)(const char* path);
    bool (*AddWriteFile)(const char* path);
    // 71 - 74
    const char* (*ValueKindName)(const RValue* value);
    void (*DsMapAddBool)(int map, const char* key, bool value);
    void (*DsMapAddValue)(int map, const char* key, RValue* value);
    void (*DsMapDestroy)(int map);
    // 75 - 80: structs
    void (*StructCreate)(RValue* value);
    void (*StructAddBool)(RValue* structValue, const char* name, bool value);
    void (*StructAddReal)(RValue* structValue, const char* name, double value);
    void (*StructAddInt)(RValue* structValue, const char* name, int value);
    void (*StructAddValue)(RValue* structValue, const char* name, RValue* value);
    void (*StructAddString)(RValue* structValue, const char* name, const char* text);
    // 81 - 88: allowed paths, folders, buffers
    bool (*ReadDirectoryCovered)(const char* path);
    bool (*WritePathAllowed)(const char* path);
    void* (*AddReadPath)(const char* path, bool isDirectory);
    bool (*DirectoryExists)(const char* path);
    IBuffer* (*BufferFromIndex)(int buffer);
    int (*BufferTell)(IBuffer* buffer);
    void* (*BufferAddress)(IBuffer* buffer);
    const char* (*SaveFolder)();
    // 89 - 93: more struct access
    void (*StructAddInt32)(RValue* structValue, const char* name, int32_t value);
    void (*StructAddInt64)(RValue* structValue, const char* name, int64_t value);
    RValue* (*StructGetMember)(RValue* structValue, const char* name);
    int (*StructGetKeys)(RValue* structValue, const char** names, int* count);
    RValue* (*ArgAsStruct)(RValue* args, int i);
    // 94 - 99: extension options and the rest
    void (*ExtensionOptionValue)(RValue* out, const char* extension, const char* option);
    const char* (*ExtensionOptionText)(const char* extension, const char* option);
    double (*ExtensionOptionReal)(const char* extension, const char* option);
    int (*HeaderFlagBit16)();
    int (*ValueArrayLength)(const RValue* value);
    const char* (*ExtensionVersion)(const char* extension);
};

#define ZQ_RUNNER_ENTRY_AT(entry, index)                                                                            \
    static_assert(offsetof(ZQRunnerInterface, entry) == (index) * 8, "runner interface entry " #entry " moved")
ZQ_RUNNER_ENTRY_AT(DebugConsoleOutput, 0);
ZQ_RUNNER_ENTRY_AT(OutputConsoleOutput, 1);
ZQ_RUNNER_ENTRY_AT(ShowMessage, 2);
ZQ_RUNNER_ENTRY_AT(ReportError, 3);
ZQ_RUNNER_ENTRY_AT(Alloc, 4);
ZQ_RUNNER_ENTRY_AT(Realloc, 5);
ZQ_RUNNER_ENTRY_AT(Free, 6);
ZQ_RUNNER_ENTRY_AT(DuplicateString, 7);
ZQ_RUNNER_ENTRY_AT(ArgAsBool, 8);
ZQ_RUNNER_ENTRY_AT(ArgAsFloat, 9);
ZQ_RUNNER_ENTRY_AT(ArgAsReal, 10);
ZQ_RUNNER_ENTRY_AT(ArgAsInt32, 11);
ZQ_RUNNER_ENTRY_AT(ArgAsUInt32, 12);
ZQ_RUNNER_ENTRY_AT(ArgAsInt64, 13);
ZQ_RUNNER_ENTRY_AT(ArgAsPtrOnly, 14);
ZQ_RUNNER_ENTRY_AT(ArgAsPtr, 15);
ZQ_RUNNER_ENTRY_AT(ArgAsString, 16);
ZQ_RUNNER_ENTRY_AT(ValueAsBool, 17);
ZQ_RUNNER_ENTRY_AT(ValueAsReal, 18);
ZQ_RUNNER_ENTRY_AT(ValueAsPtr, 19);
ZQ_RUNNER_ENTRY_AT(ValueAsInt64, 20);
ZQ_RUNNER_ENTRY_AT(ValueAsInt32, 21);
ZQ_RUNNER_ENTRY_AT(ValueHash32, 22);
ZQ_RUNNER_ENTRY_AT(ValueSetElement, 23);
ZQ_RUNNER_ENTRY_AT(ValueGetElement, 24);
ZQ_RUNNER_ENTRY_AT(ValueCopy, 25);
ZQ_RUNNER_ENTRY_AT(ValueKind, 26);
ZQ_RUNNER_ENTRY_AT(ValueFree, 27);
ZQ_RUNNER_ENTRY_AT(ValueSetString, 28);
ZQ_RUNNER_ENTRY_AT(ValueMakeRealArray, 29);
ZQ_RUNNER_ENTRY_AT(ScriptFind, 30);
ZQ_RUNNER_ENTRY_AT(CallFunction, 31);
ZQ_RUNNER_ENTRY_AT(FunctionFind, 32);
ZQ_RUNNER_ENTRY_AT(HttpGet, 33);
ZQ_RUNNER_ENTRY_AT(HttpPost, 34);
ZQ_RUNNER_ENTRY_AT(HttpRequest, 35);
ZQ_RUNNER_ENTRY_AT(SpriteFromUrlProcess, 36);
ZQ_RUNNER_ENTRY_AT(SpriteFromUrlFree, 37);
ZQ_RUNNER_ENTRY_AT(SpriteFromUrlCreate, 38);
ZQ_RUNNER_ENTRY_AT(TimeMicroseconds, 39);
ZQ_RUNNER_ENTRY_AT(SleepMicroseconds, 40);
ZQ_RUNNER_ENTRY_AT(MutexCreate, 41);
ZQ_RUNNER_ENTRY_AT(MutexDestroy, 42);
ZQ_RUNNER_ENTRY_AT(MutexLock, 43);
ZQ_RUNNER_ENTRY_AT(MutexUnlock, 44);
ZQ_RUNNER_ENTRY_AT(AsyncEventPost, 45);
ZQ_RUNNER_ENTRY_AT(AsyncEventPostWithBuffer, 46);
ZQ_RUNNER_ENTRY_AT(DsMapCreate, 47);
ZQ_RUNNER_ENTRY_AT(DsMapAddReal, 48);
ZQ_RUNNER_ENTRY_AT(DsMapAddString, 49);
ZQ_RUNNER_ENTRY_AT(DsMapAddInt64, 50);
ZQ_RUNNER_ENTRY_AT(BufferGetContent, 51);
ZQ_RUNNER_ENTRY_AT(BufferWriteContent, 52);
ZQ_RUNNER_ENTRY_AT(BufferCreate, 53);
ZQ_RUNNER_ENTRY_AT(SharedWord, 54);
ZQ_RUNNER_ENTRY_AT(NextAsyncRequestId, 55);
ZQ_RUNNER_ENTRY_AT(DsListCreate, 56);
ZQ_RUNNER_ENTRY_AT(DsMapAddList, 57);
ZQ_RUNNER_ENTRY_AT(DsListAddMap, 58);
ZQ_RUNNER_ENTRY_AT(DsMapClear, 59);
ZQ_RUNNER_ENTRY_AT(DsListClear, 60);
ZQ_RUNNER_ENTRY_AT(BundleFileExists, 61);
ZQ_RUNNER_ENTRY_AT(BundleFilePath, 62);
ZQ_RUNNER_ENTRY_AT(SaveFileExists, 63);
ZQ_RUNNER_ENTRY_AT(SaveFilePath, 64);
ZQ_RUNNER_ENTRY_AT(Base64Encode, 65);
ZQ_RUNNER_ENTRY_AT(DsListAddInt64, 66);
ZQ_RUNNER_ENTRY_AT(AddReadDirectory, 67);
ZQ_RUNNER_ENTRY_AT(AddReadFile, 68);
ZQ_RUNNER_ENTRY_AT(AddWriteDirectory, 69);
ZQ_RUNNER_ENTRY_AT(AddWriteFile, 70);
ZQ_RUNNER_ENTRY_AT(ValueKindName, 71);
ZQ_RUNNER_ENTRY_AT(DsMapAddBool, 72);
ZQ_RUNNER_ENTRY_AT(DsMapAddValue, 73);
ZQ_RUNNER_ENTRY_AT(DsMapDestroy, 74);
ZQ_RUNNER_ENTRY_AT(StructCreate, 75);
ZQ_RUNNER_ENTRY_AT(StructAddBool, 76);
ZQ_RUNNER_ENTRY_AT(StructAddReal, 77);
ZQ_RUNNER_ENTRY_AT(StructAddInt, 78);
ZQ_RUNNER_ENTRY_AT(StructAddValue, 79);
ZQ_RUNNER_ENTRY_AT(StructAddString, 80);
ZQ_RUNNER_ENTRY_AT(ReadDirectoryCovered, 81);
ZQ_RUNNER_ENTRY_AT(WritePathAllowed, 82);
ZQ_RUNNER_ENTRY_AT(AddReadPath, 83);
ZQ_RUNNER_ENTRY_AT(DirectoryExists, 84);
ZQ_RUNNER_ENTRY_AT(BufferFromIndex, 85);
ZQ_RUNNER_ENTRY_AT(BufferTell, 86);
ZQ_RUNNER_ENTRY_AT(BufferAddress, 87);
ZQ_RUNNER_ENTRY_AT(SaveFolder, 88);
ZQ_RUNNER_ENTRY_AT(StructAddInt32, 89);
ZQ_RUNNER_ENTRY_AT(StructAddInt64, 90);
ZQ_RUNNER_ENTRY_AT(StructGetMember, 91);
ZQ_RUNNER_ENTRY_AT(StructGetKeys, 92);
ZQ_RUNNER_ENTRY_AT(ArgAsStruct, 93);
ZQ_RUNNER_ENTRY_AT(ExtensionOptionValue, 94);
ZQ_RUNNER_ENTRY_AT(ExtensionOptionText, 95);
ZQ_RUNNER_ENTRY_AT(ExtensionOptionReal, 96);
ZQ_RUNNER_ENTRY_AT(HeaderFlagBit16, 97);
ZQ_RUNNER_ENTRY_AT(ValueArrayLength, 98);
ZQ_RUNNER_ENTRY_AT(ExtensionVersion, 99);
#undef ZQ_RUNNER_ENTRY_AT
static_assert(sizeof(ZQRunnerInterface) == 800, "the runner interface is 100 pointer-sized entries");

// The size handed to ZQExtensionInitialise with the table.
constexpr uint64_t ZQRunnerInterfaceSize = sizeof(ZQRunnerInterface);

// Fills all 100 entries.
void Extension_FillRunnerInterface(ZQRunnerInterface* table);
// A filled table that lives for the process (the loader copies it for each
// library; RegisterCallbacks reads its data-structure entries).
const ZQRunnerInterface& Extension_GetRunnerInterface();
