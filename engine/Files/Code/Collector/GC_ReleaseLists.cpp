/*
 * Gathers what freed objects leave behind in growable arrays and works it off later in limited
 * portions. The Add methods append; the release functions take entries from the end, values before
 * member tables. Only when both lists are empty do the per-class counts restart and the collected
 * cells go back to the pool. Array holders are listed here but not touched by the release.
 */
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValue.h"

namespace {

template <class T>
bool Grow(T** array, int32_t* capacity)
{
    // Capacities run 1, 2, 4, 8; on failure the old array and its capacity stay valid, so entries
    // already listed survive.
    const int32_t grown = *capacity == 0 ? 1 : *capacity * 2;
    auto* resized = static_cast<T*>(
        MemoryManager_Realloc(*array, static_cast<uint64_t>(grown) * sizeof(T), __FILE__, __LINE__, false));
    if (resized == nullptr) return false;
    *array = resized;
    *capacity = grown;
    return true;
}

} // namespace

GCReleaseLists::~GCReleaseLists()
{
    MemoryManager_Free(values);
    MemoryManager_Free(valueReturnsCell);
    MemoryManager_Free(arrays);
    // Tables still listed belong to this object and are deleted with it; values and holders are
    // only pointed to, so just their arrays go.
    for (int32_t i = 0; i < memberTableCount; ++i) delete memberTables[i];
    MemoryManager_Free(memberTables);
}

void GCReleaseLists::AddValue(RValue* value, bool returnCell)
{
    if (valueCount == valueCapacity) {
        // Both arrays share valueCapacity, so each grows from a copy and the field changes only
        // once both have room. If the second fails, the next call resizes the first to the same
        // size again.
        int32_t capacity = valueCapacity;
        if (!Grow(&values, &capacity)) return;
        int32_t flagCapacity = valueCapacity;
        if (!Grow(&valueReturnsCell, &flagCapacity)) return;
        valueCapacity = capacity;
    }
    values[valueCount] = value;
    valueReturnsCell[valueCount] = returnCell ? 1 : 0;
    ++valueCount;
}

void GCReleaseLists::AddArray(GCArrayThing* holder)
{
    if (arrayCount == arrayCapacity && !Grow(&arrays, &arrayCapacity)) return;
    arrays[arrayCount++] = holder;
}

void GCReleaseLists::AddMemberTable(SlotMap* table)
{
    const int32_t sizeClass = ZQObjectBase_SpareTableClass(table);
    // The class limit is tested before growing, so a table that would not be kept never enlarges
    // the list.
    if (sizeClass < 0 || memberTablesOfClass[sizeClass] >= ZQObjectBase_SpareTablesPerClass ||
        (memberTableCount == memberTableCapacity && !Grow(&memberTables, &memberTableCapacity))) {
        delete table;
        return;
    }
    ++memberTablesOfClass[sizeClass];
    memberTables[memberTableCount++] = table;
}

void GCReleaseLists_ProcessValues(GCReleaseLists* lists)
{
    GC_ReleaseLists_ReleaseValues(lists);
}

void GC_ReleaseLists_ReleaseValues(GCReleaseLists* lists)
{
    GC_ReleaseLists_ReleaseSome(lists, INT32_MAX);
}

// The limit is shared: with 3 values, 4 tables and limit 5, one call handles 3 values and 2 tables
// and returns false; the next takes the last 2 and returns true.
bool GC_ReleaseLists_ReleaseSome(GCReleaseLists* lists, int32_t limit)
{
    if (lists == nullptr) return true;
    // The count shrinks as values are released, so a later call resumes
    // where this one stopped.
    for (; lists->valueCount > 0 && limit > 0; --limit) {
        const int32_t i = --lists->valueCount;
        RValue* value = lists->values[i];
        if (value == nullptr) {
            DebugConsole.Puts("Invalid rval found in decref list\n");
            continue;
        }
        switch (value->Kind()) {
        case KIND_ARRAY:
            // Only the count drops here, even to zero; the array itself is not freed at this
            // point.
            if (g_ArrayCopyOnWrite != 0 && value->pArray != nullptr) --value->pArray->refCount;
            break;
        case KIND_STRING:
            value->Release();
            break;
        case KIND_PTR:
            if ((value->flags & RVALUE_FLAG_OWNS_OBJECT) != 0) {
                value->Release();
                break;
            }
            DebugConsole.Puts("Invalid rval found in decref list\n");
            break;
        default:
            DebugConsole.Puts("Invalid rval found in decref list\n");
            break;
        }
        value->SetUnset();
        // The cell is handed over last, after its content has been released and unset.
        if (lists->valueReturnsCell[i] != 0) RValuePool_Return(value, &lists->cells);
    }
    if (lists->valueCount > 0) return false;
    for (; lists->memberTableCount > 0 && limit > 0; --limit) {
        ZQObjectBase_SpareMemberTable(lists->memberTables[--lists->memberTableCount]);
    }
    if (lists->memberTableCount > 0) return false;
    for (int32_t& count : lists->memberTablesOfClass) count = 0;
    RValuePool_ReturnList(&lists->cells);
    return true;
}
