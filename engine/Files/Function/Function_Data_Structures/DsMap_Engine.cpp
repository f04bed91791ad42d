// Engine entry points to maps by index.

#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"

#include <cstdarg>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"

namespace {

// A string key and the given value through the map's add.
bool AddUnderLock(int32_t index, const char* key, const RValue& value)
{
    DsMutexGuard lock;
    if (key == nullptr) return false;
    CDS_Map* map = DsMap_Get(index);
    if (map == nullptr) return false;
    // The key is an RValue made here, so it is freed here after the add, while the value stays the
    // caller's to release.
    RValue k{};
    RValue_MakeString(&k, key);
    map->Add(k, value);
    k.Free();
    return true;
}

} // namespace

int CreateDsMapV(int n, va_list args)
{
    // The map is filled before it enters the table, so no other thread can reach it by index while
    // it is half built.
    auto* map = new CDS_Map();
    for (int i = 0; i < n; ++i) {
        const char* key = va_arg(args, const char*);
        // Each triple is read in this fixed order and with these exact types, so a caller must
        // write 5.0, not 5. With n = 2, ("id", 5.0, null, "name", 0.0, "x") gives id = 5 and name
        // = "x".
        const double number = va_arg(args, double);
        const char* text = va_arg(args, const char*);
        map->AddKeyValue(key, number, text);
    }
    const int32_t index = DsTable_Add(DS_KIND_MAP, map);
    // A negative index means the table did not take the map, so it is still owned here.
    if (index < 0) delete map;
    return index;
}

int CreateDsMap(int n, ...)
{
    va_list args;
    va_start(args, n);
    const int index = CreateDsMapV(n, args);
    va_end(args);
    return index;
}

void DsMap_Destroy(int32_t index)
{
    DsMutexGuard lock;
    if (!DsTable_Destroy(DS_KIND_MAP, index))
        ReportWarning("ds_map_destroy::Attempting to destroy a dsmap that is already null at index %d\n", index);
}

void DestroyDsMap(int index, bool quiet)
{
    // Held across both the look-up and the destroy, so the slot cannot be emptied in between.
    // DsMap_Destroy takes the same lock again, which relies on the mutex being re-entrant.
    DsMutexGuard lock;
    if (DsTable_At(DS_KIND_MAP, index) != nullptr) {
        DsMap_Destroy(index);
        return;
    }
    if (!quiet) DebugConsole.Output("DestroyDsMap Attempting to destroy map that has already been destroyed %d\n", index);
}

bool DsMap_AddBool(int32_t index, const char* key, bool value)
{
    RValue v{};
    v.InitBool(value);
    return AddUnderLock(index, key, v);
}

bool DsMap_TryAddReal(int32_t index, const char* key, double value)
{
    RValue v{};
    v.InitReal(value);
    return AddUnderLock(index, key, v);
}
