#include "engine/Files/Code/Registry/BuiltinVariables.h"

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Registry/VariableNameMap.h"
#include "engine/Platform/MemoryManager.h"

namespace builtin_registry {

BuiltinVariable Table[BuiltinVariable_Capacity];
int32_t Count = 0;

} // namespace builtin_registry

namespace {

constexpr const char* kUnknownBuiltin = "<unknown built-in variable>";
constexpr const char* kFlagsTag = "Files/Platform/cARRAY_STRUCTURE";

int32_t FirstGlobal = 0;

// Keys are the table's own name copies, so the map never points at a text
// the registering code may drop.
VariableNameMap* BuiltinNames = nullptr;

uint8_t* GlobalFlags = nullptr;
int32_t GlobalFlagCount = 0;

void ClearTable()
{
    for (BuiltinVariable& entry : builtin_registry::Table) {
        if (entry.name != nullptr) MemoryManager_Free(entry.name);
        entry = BuiltinVariable{};
    }
    builtin_registry::Count = 0;
    FirstGlobal = 0;
}

void FreeGlobalFlags()
{
    if (GlobalFlags != nullptr) MemoryManager_Free(GlobalFlags);
    GlobalFlags = nullptr;
    GlobalFlagCount = 0;
}

} // namespace

// ---- registry ----------------------------------------------------------------

void Variable_BuiltIn_Reset()
{
    delete BuiltinNames;
    BuiltinNames = new VariableNameMap();
    ClearTable();
}

void Variable_BuiltIn_Add(const char* name, BuiltinGetter getter, BuiltinSetter setter)
{
    if (builtin_registry::Count >= BuiltinVariable_Capacity) {
        DebugConsole.Output("INTERNAL ERROR: Adding too many variables\n");
        return;
    }
    if (name == nullptr || name[0] == '\0' || getter == nullptr) {
        // An entry without a getter would be called through a null pointer.
        DebugConsole.Output("INTERNAL ERROR: built-in variable registered without a name or a getter\n");
        return;
    }
    if (BuiltinNames == nullptr) BuiltinNames = new VariableNameMap();

    BuiltinVariable& entry = builtin_registry::Table[builtin_registry::Count];
    if (entry.name != nullptr) MemoryManager_Free(entry.name);
    entry.name = String_Duplicate(name);
    entry.getter = getter;
    entry.setter = setter;
    entry.canSet = setter != nullptr;
    if (entry.name != nullptr) BuiltinNames->Insert(entry.name, builtin_registry::Count);
    ++builtin_registry::Count;
}

int32_t Variable_BuiltIn_Find(const char* name)
{
    if (name == nullptr || BuiltinNames == nullptr) return -1;
    // The map compares the texts of cells whose hash matches: two names that
    // share a 31-bit hash stay apart.
    const VariableNameMap::Cell* cell = BuiltinNames->Find(name);
    return cell != nullptr ? cell->value : -1;
}

const char* Variable_BuiltIn_GetName(int32_t slot)
{
    if (slot < 0 || slot >= builtin_registry::Count || builtin_registry::Table[slot].name == nullptr) {
        return kUnknownBuiltin;
    }
    return builtin_registry::Table[slot].name;
}

void Variable_BuiltIn_Free()
{
    // The map's keys are the names freed below: empty it first, so that a
    // lookup after shutdown finds nothing instead of reading freed texts.
    if (BuiltinNames != nullptr) BuiltinNames->Clear();
    ClearTable();
    FreeGlobalFlags();
}

int32_t Variable_BuiltIn_Count()
{
    return builtin_registry::Count;
}

int32_t Variable_BuiltIn_FirstGlobalSlot()
{
    return FirstGlobal;
}

void Variable_BuiltIn_StartGlobals()
{
    FirstGlobal = builtin_registry::Count;
}

void Variable_BuiltIn_Replace(int32_t slot, BuiltinGetter getter, BuiltinSetter setter)
{
    if (slot < 0 || slot >= builtin_registry::Count || getter == nullptr) return;
    builtin_registry::Table[slot].getter = getter;
    builtin_registry::Table[slot].setter = setter;
    builtin_registry::Table[slot].canSet = setter != nullptr;
}

// ---- access by slot ----------------------------------------------------------------

bool GetBuiltinVariable(CInstance* self, int32_t slot, int32_t index, RValue* out)
{
    out->Free();
    out->SetUnset();
    if (slot < 0 || slot > BuiltinVariable_MaxSlot || slot >= builtin_registry::Count) return false;
    const BuiltinGetter getter = builtin_registry::Table[slot].getter;
    if (getter == nullptr) return false;
    return getter(self, index, out);
}

bool SetBuiltinVariable(CInstance* self, int32_t slot, int32_t index, const RValue* value)
{
    if (slot < 0 || slot > BuiltinVariable_MaxSlot || slot >= builtin_registry::Count) return false;
    const BuiltinSetter setter = builtin_registry::Table[slot].setter;
    if (setter == nullptr) return false;
    return setter(self, index, value);
}

// ---- global-declaration flags -------------------------------------------------------

void Variable_Global_Init()
{
    Variable_GlobalFlags_Resize(GlobalFlags_InitialCount);
}

uint8_t Variable_GetGlobalFlag(int32_t slot)
{
    const int64_t i = static_cast<int64_t>(slot) - 100000;
    if (i < 0 || i >= GlobalFlagCount || GlobalFlags == nullptr) return 0;
    return GlobalFlags[i];
}

int32_t Variable_GlobalFlags_Count()
{
    return GlobalFlagCount;
}

const uint8_t* Variable_GlobalFlags_Data()
{
    return GlobalFlags;
}

bool Variable_GlobalFlags_Resize(int32_t count)
{
    FreeGlobalFlags();
    if (count <= 0) return true;
    GlobalFlags = static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<uint64_t>(count), kFlagsTag, __LINE__, true));
    if (GlobalFlags == nullptr) return false;
    GlobalFlagCount = count;
    return true;
}

void Variable_GlobalFlags_Set(int32_t index, uint8_t value)
{
    if (index < 0 || index >= GlobalFlagCount || GlobalFlags == nullptr) return;
    GlobalFlags[index] = value;
}
