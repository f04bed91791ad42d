/*
 * Keeps the built-in functions in one growing array, where a record's position is its id, beside a
 * hash map from name to position. Registration appends to the array and then updates the map;
 * lookup by name asks the script table and the extension table before that map, while calls by
 * index go straight to the array. Changes to the names also move a generation count, which tells
 * holders of earlier lookup answers to ask again.
 */
#include "engine/Files/Code/Registry/Code_Function.h"

#include <cstring>

#include "engine/Files/Code/Compiled/Compiler_Functions.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/RobinHoodMap.h"

RFunction* CurrentBuiltin = nullptr;

namespace {

// The extension table's entries before the extension subsystem fills them.
bool NoExtensionCall(CInstance*, CInstance*, int32_t, int, RValue*, RValue*) { return false; }
const char* NoExtensionName(int32_t) { return nullptr; }
int32_t NoExtensionId(const char*) { return -1; }

} // namespace

// Constant-initialised, so the extension subsystem's start-up fill finds it
// ready whatever order the program's initialisers run in.
constinit ExtensionCallTable g_ExtensionCalls{NoExtensionCall, NoExtensionName, NoExtensionId};

namespace {

constexpr const char* kTableTag = "Files/Code/Code_Function";
// About 2,800 registrations take six steps of this size.
constexpr int32_t kGrowthStep = 500;

// Hash keeps the low 32 bits of the 64-bit name hash. Different names can share those bits, so
// Equal compares the text itself, case included.
struct NamePolicy {
    static uint32_t Hash(const char* key) { return static_cast<uint32_t>(Function_HashName(key)); }
    static bool Equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
    static constexpr bool TrackLongestProbe = false;
};

// Keys are owned copies of the names.
using NameMap = RobinHoodMap<const char*, int32_t, NamePolicy>;

RFunction* Table = nullptr;
int32_t Count = 0;
int32_t Capacity = 0;
NameMap* Names = nullptr;
// Not reset by Function_FreeAll, so a count remembered from before a restart cannot match by
// starting over from 0.
uint64_t NamesGeneration = 0;

NameMap& GetNames()
{
    if (Names == nullptr) Names = new NameMap();
    return *Names;
}

char* CopyName(const char* name)
{
    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(MemoryManager_Alloc(length + 1, kTableTag, __LINE__, false));
    std::memcpy(copy, name, length + 1);
    return copy;
}

// The map holds bare pointers, so the name copies are freed one by one before the map goes. Unused
// cells own no copy and are skipped.
void FreeNames()
{
    if (Names == nullptr) return;
    for (int32_t i = 0; i < Names->Capacity(); ++i) {
        const NameMap::Cell* cell = Names->CellAt(i);
        if (NameMap::IsUsed(*cell)) MemoryManager_Free(const_cast<char*>(cell->key));
    }
    delete Names;
    Names = nullptr;
}

} // namespace

uint64_t Function_HashName(const char* text)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    if (text == nullptr) return hash;
    // Bytes are read unsigned: a signed char above 127 would be sign-extended and change the upper
    // hash bits. The product wraps modulo 2 to the 64th.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        hash ^= *p;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

void Function_Add(const char* name, TRoutine function, int32_t argCount, bool /*flag*/)
{
    if (name == nullptr) name = "";
    if (Count >= Capacity) {
        // With 500 records in a table of 500, the next registration makes room for 1000. Growing
        // may move the records.
        const int32_t newCapacity = Capacity + kGrowthStep;
        Table = static_cast<RFunction*>(MemoryManager_Realloc(
            Table, sizeof(RFunction) * static_cast<uint64_t>(newCapacity), kTableTag, __LINE__, true));
        Capacity = newCapacity;
    }
    Table[Count] = RFunction{name, function, argCount};
    const int32_t index = Count++;
    // Done before the duplicate report below, since a throw there would skip it and leave
    // remembered lookups looking current.
    Function_NamesChanged();

    // The map takes the new index before a duplicate is reported, so the newer
    // registration holds even when the report throws.
    NameMap& names = GetNames();
    NameMap::Cell* existing = names.Find(name);
    if (existing != nullptr) {
        // The key stays the copy made at the first registration, so none is made here. A name
        // first at index 12 and added again at 40 now resolves to 40; record 12 is still reached
        // by its index.
        existing->value = index;
        ReportRuntimeError("Function_Add being called twice for the same function name %s", name);
        return;
    }
    names.Insert(CopyName(name), index);
}

bool Function_Find(const char* name, int32_t* id)
{
    int32_t found = -1;
    if (name != nullptr && name[0] != '\0') {
        const int32_t script = g_ScriptLookup.findIndexByName(name);
        if (script >= 0) {
            // Script 7 becomes 100007, and extension id 3 becomes 500003 below. Built-in indexes
            // need no offset.
            found = script + FunctionId_FirstScript;
        } else {
            const int32_t extension = g_ExtensionCalls.findFunctionId(name);
            if (extension >= 0) {
                found = extension + FunctionId_FirstExtension;
            } else if (Names != nullptr) {
                const NameMap::Cell* cell = Names->Find(name);
                if (cell != nullptr) found = cell->value;
            }
        }
    }
    if (id != nullptr) *id = found;
    return found >= 0;
}

void Function_GetInfo(int32_t index, const char** name, TRoutine* function, int32_t* argCount)
{
    const RFunction* record = Function_Get(index);
    if (record == nullptr) return;
    if (name != nullptr) *name = record->name;
    if (function != nullptr) *function = record->function;
    if (argCount != nullptr) *argCount = record->argCount;
}

// Index and argument count stay as registered, so ids already held reach the new routine. For a
// name registered twice, the newer record changes.
void Function_Replace(const char* name, TRoutine function)
{
    if (name == nullptr || Names == nullptr) return;
    const NameMap::Cell* cell = Names->Find(name);
    if (cell == nullptr) return;
    RFunction* record = Function_Get(cell->value);
    if (record != nullptr) record->function = function;
    Function_NamesChanged();
}

uint64_t Function_NamesGeneration()
{
    return NamesGeneration;
}

void Function_NamesChanged()
{
    ++NamesGeneration;
}

const char* Function_NameOrUnknown(const RFunction* record)
{
    return record != nullptr ? record->name : "Unknown Function";
}

int32_t Function_Count()
{
    return Count;
}

RFunction* Function_Get(int32_t index)
{
    if (index < 0 || index >= Count) return nullptr;
    return &Table[index];
}

void Function_FreeAll()
{
    MemoryManager_Free(Table);
    Table = nullptr;
    Count = 0;
    Capacity = 0;
    // It may point into the table just freed.
    CurrentBuiltin = nullptr;
    FreeNames();
    Function_NamesChanged();
}
