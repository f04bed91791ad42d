// The six handle tables, slot reservation, "DsMutex", the handle rule and
// the freeing of every container at shutdown.

#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"

#include <algorithm>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Grid.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Sequences.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Mutex.h"

namespace {

// Keeps one table of container pointers per kind and turns script handles into indexes of those
// tables. A container enters through a slot reservation followed by a store, and leaves through
// DsTable_Destroy, which runs its cleanup before emptying the slot. The tables are shared state:
// the map and list paths that add, destroy or forget take "DsMutex", which has to be re-entrant
// because a destruction can lead to others. Each table's lowestFree hint ties reservation and
// emptying together and must be kept right by both.
constexpr const char* kTablesTag = "Files/Function/DsHandleTables";
constexpr int32_t kTableGrowth = 16;
// TableOf maps DS_KIND_MAP to DS_KIND_PRIORITY onto the array, so a new kind needs this count and
// that range changed together.
constexpr int32_t kKindCount = 6;

// Indexed by kind number - 1.
DsHandleTable g_Tables[kKindCount];

DsHandleTable* TableOf(int32_t kind)
{
    // Null for a number outside the range; callers that dereference the result at once must pass a
    // real kind.
    return kind >= DS_KIND_MAP && kind <= DS_KIND_PRIORITY ? &g_Tables[kind - 1] : nullptr;
}

// The other threads that fill maps reach only the map and list tables.
bool Locked(int32_t kind)
{
    return kind == DS_KIND_MAP || kind == DS_KIND_LIST;
}

// Locks "DsMutex" for the kinds that need it.
class TableLock {
public:
    // The decision is stored once, so the destructor unlocks exactly when the constructor locked.
    explicit TableLock(int32_t kind) : held_(Locked(kind))
    {
        if (held_) Mutex_Lock(DsMutex_Get());
    }
    ~TableLock()
    {
        if (held_) Mutex_Unlock(DsMutex_Get());
    }
    // A copy would unlock a second time for a single lock.
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

private:
    bool held_;
};

int32_t ReserveIn(DsHandleTable& table)
{
    // The lowest empty slot, found from the hint: a game that makes
    // thousands of containers does not rescan the full part each time.
    for (int32_t i = table.lowestFree; i < table.length; ++i) {
        if (table.slots[i] == nullptr) {
            // The hint stays on this slot, which is still null. Until the caller stores a
            // container there, another reservation returns the same index.
            table.lowestFree = i;
            return i;
        }
    }
    // This is the index about to be handed out at the end, so the next scan starts there and
    // passes it once it has been filled.
    table.lowestFree = table.length;
    if (table.length >= table.capacity) {
        const int32_t capacity = table.length + kTableGrowth;
        if (capacity > table.allocated) {
            // With lengths 16, 32 and 48 the block grows to 32, 48 and 72 slots. At 64 the
            // capacity of 80 exceeds 72, so 108 are allocated, and the step to 96 at length 80
            // then needs no reallocation.
            const int32_t allocated = std::max(capacity, table.allocated + table.allocated / 2);
            if (MemoryManager_ReallocPtr(&table.slots, static_cast<uint64_t>(allocated) * sizeof(void*), kTablesTag,
                                         __LINE__) == nullptr)
                return -1;
            table.allocated = allocated;
        }
        table.capacity = capacity;
    }
    return table.length++;
}

void EmptySlot(DsHandleTable& table, int32_t index)
{
    table.slots[index] = nullptr;
    // Keeps the rule that no slot below the hint is empty. With the hint at 7, emptying slot 3
    // moves it to 3, and the next reservation reuses that slot; otherwise the gap would be passed
    // over.
    if (index < table.lowestFree) table.lowestFree = index;
}

// Destroys a container of the kind; a list or map clears first (its
// cascade destroys what it marks), so this may raise that clear's errors.
void DestroyContainer(int32_t kind, void* container)
{
    // The table stores void pointers, so the kind alone selects the type whose destructor runs; a
    // wrong kind would delete the object as something else.
    switch (kind) {
    case DS_KIND_MAP: {
        auto* map = static_cast<CDS_Map*>(container);
        // If the clear throws, the delete is not reached and the container still sits in its slot,
        // which DsFreeAll relies on to finish the job.
        map->Clear();
        delete map;
        break;
    }
    case DS_KIND_LIST: {
        auto* list = static_cast<CDS_List*>(container);
        list->Clear();
        delete list;
        break;
    }
    case DS_KIND_STACK:
        delete static_cast<CDS_Stack*>(container);
        break;
    case DS_KIND_QUEUE:
        delete static_cast<CDS_Queue*>(container);
        break;
    case DS_KIND_GRID:
        delete static_cast<CDS_Grid*>(container);
        break;
    case DS_KIND_PRIORITY:
        delete static_cast<CDS_Priority*>(container);
        break;
    default:
        break;
    }
}

// Destruction without the clear (and so without its cascade): what is left
// after a clear that raised an error.
void DestroyContainerQuietly(int32_t kind, void* container)
{
    switch (kind) {
    case DS_KIND_MAP:
        delete static_cast<CDS_Map*>(container);
        break;
    case DS_KIND_LIST:
        delete static_cast<CDS_List*>(container);
        break;
    default:
        // The remaining kinds are deleted without a clear anyway, so the ordinary path serves
        // them.
        DestroyContainer(kind, container);
        break;
    }
}

int32_t ResourceCount(int32_t kind, int32_t* highest, int32_t* length)
{
    const DsHandleTable& table = *TableOf(kind);
    int32_t live = 0;
    int32_t last = -1;
    // Walks the whole length, as empty slots may lie between live ones: with slots 0 and 2 filled
    // out of 4, the count is 2, highest is 2 and length is 4.
    for (int32_t i = 0; i < table.length; ++i) {
        if (table.slots[i] == nullptr) continue;
        ++live;
        last = i;
    }
    if (highest != nullptr) *highest = last;
    if (length != nullptr) *length = table.length;
    return live;
}

template <class T>
T** SlotsOf(int32_t kind, int32_t* length)
{
    const DsHandleTable& table = *TableOf(kind);
    if (length != nullptr) *length = table.length;
    // This is the table's own array, not a copy: a later reservation that grows the block can move
    // it and leave the pointer stale.
    return reinterpret_cast<T**>(table.slots);
}

} // namespace

// ---- handles -------------------------------------------------------------------------------

int32_t DsKind_Tag(int32_t kind)
{
    switch (kind) {
    case DS_KIND_MAP:
        return DS_TAG_MAP;
    case DS_KIND_LIST:
        return DS_TAG_LIST;
    case DS_KIND_STACK:
        return DS_TAG_STACK;
    case DS_KIND_QUEUE:
        return DS_TAG_QUEUE;
    case DS_KIND_GRID:
        return DS_TAG_GRID;
    case DS_KIND_PRIORITY:
        return DS_TAG_PRIORITY;
    default:
        return 0;
    }
}

RValue DsHandle_Make(DsKind kind, int32_t index)
{
    RValue handle{};
    handle.kind = KIND_REF;
    // The index passes through uint32_t so that -1 cannot sign-extend over the tag. A map handle
    // with index 3 is 0x0200000200000003, and with index -1 it is 0x02000002FFFFFFFF.
    handle.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(DsKind_Tag(kind))) << 32) |
                                      static_cast<uint32_t>(index));
    return handle;
}

int32_t DsHandle_Resolve(const RValue* args, int i, DsKind kind, bool testSlot)
{
    const DsHandleTable& table = *TableOf(kind);
    const int32_t index =
        Arg_GetRefIndex(args, i, DsKind_Tag(kind), table.length, testSlot ? table.slots : nullptr, false, false);
    // The errors above return when errors are suppressed: never hand on an
    // index the table does not have.
    if (index < 0 || index >= table.length) return -1;
    if (testSlot && table.slots[index] == nullptr) return -1;
    return index;
}

// ---- "DsMutex" -----------------------------------------------------------------------------

Mutex* DsMutex_Get()
{
    // A function-local static is made once, even when threads race to it.
    static Mutex* const holder = [] {
        // Held by pointer and never deleted: a static object would be destroyed at exit, while
        // threads or late destructors might still lock it.
        auto* made = new Mutex();
        Mutex_Init(made, "DsMutex");
        return made;
    }();
    return holder;
}

void* DsMutex_Lock(void* token)
{
    Mutex_Lock(DsMutex_Get());
    return token;
}

void DsMutex_Unlock(void*)
{
    Mutex_Unlock(DsMutex_Get());
}

DsMutexGuard::DsMutexGuard()
{
    Mutex_Lock(DsMutex_Get());
}

DsMutexGuard::~DsMutexGuard()
{
    Mutex_Unlock(DsMutex_Get());
}

// ---- the tables ----------------------------------------------------------------------------

const DsHandleTable* DsTable_Of(int32_t kind)
{
    return TableOf(kind);
}

int32_t DsList_ReserveSlot()
{
    // Takes no lock, unlike the map version, so the caller has to hold "DsMutex" from here until
    // its container is stored.
    return ReserveIn(g_Tables[DS_KIND_LIST - 1]);
}

int32_t DsMap_ReserveSlot()
{
    // Released on return, before the caller stores anything; a caller that must keep others out
    // locks around both steps, which re-entrance allows.
    DsMutexGuard lock;
    return ReserveIn(g_Tables[DS_KIND_MAP - 1]);
}

int32_t DsTable_Add(DsKind kind, void* container)
{
    // Covers the reservation and the store together, so no other thread can be given the same
    // empty slot in between.
    TableLock lock(kind);
    DsHandleTable* table = TableOf(kind);
    if (table == nullptr || container == nullptr) return -1;
    const int32_t index = ReserveIn(*table);
    if (index >= 0) table->slots[index] = container;
    return index;
}

void* DsTable_At(int32_t kind, int32_t index)
{
    const DsHandleTable* table = TableOf(kind);
    // The bound is length, not capacity, so slots never handed out are not read. No lock is taken
    // here; DsTable_Destroy calls this with its own already held.
    if (table == nullptr || index < 0 || index >= table->length) return nullptr;
    return table->slots[index];
}

bool DsTable_Destroy(DsKind kind, int32_t index)
{
    // Held through the whole clear, so destructions nested in it lock again on the same thread.
    TableLock lock(kind);
    void* container = DsTable_At(kind, index);
    if (container == nullptr) return false;
    DestroyContainer(kind, container);
    // Emptied only now: while the container's clear ran, the slot still
    // named it, so a mark that reached it again was recognised.
    EmptySlot(*TableOf(kind), index);
    return true;
}

void DsTable_Forget(DsKind kind, int32_t index)
{
    TableLock lock(kind);
    DsHandleTable* table = TableOf(kind);
    // The container itself lives on, and whoever calls this is left to deal with it.
    if (table != nullptr && index >= 0 && index < table->length) EmptySlot(*table, index);
}

CDS_Grid** DsGrid_GetTable(int32_t* length)
{
    return SlotsOf<CDS_Grid>(DS_KIND_GRID, length);
}

CDS_Priority** DsPriority_GetTable(int32_t* length)
{
    return SlotsOf<CDS_Priority>(DS_KIND_PRIORITY, length);
}

CDS_Queue** DsQueue_GetTable(int32_t* length)
{
    return SlotsOf<CDS_Queue>(DS_KIND_QUEUE, length);
}

CDS_Stack** DsStack_GetTable(int32_t* length)
{
    return SlotsOf<CDS_Stack>(DS_KIND_STACK, length);
}

int32_t DsList_ResourceCount(int32_t* highest, int32_t* length)
{
    return ResourceCount(DS_KIND_LIST, highest, length);
}

int32_t DsMap_ResourceCount(int32_t* highest, int32_t* length)
{
    return ResourceCount(DS_KIND_MAP, highest, length);
}

int32_t DsGrid_ResourceCount(int32_t* highest, int32_t* length)
{
    return ResourceCount(DS_KIND_GRID, highest, length);
}

int32_t DsQueue_ResourceCount(int32_t* highest, int32_t* length)
{
    return ResourceCount(DS_KIND_QUEUE, highest, length);
}

int32_t DsStack_ResourceCount(int32_t* highest, int32_t* length)
{
    return ResourceCount(DS_KIND_STACK, highest, length);
}

int32_t DsPriority_ResourceCount(int32_t* highest, int32_t* length)
{
    return ResourceCount(DS_KIND_PRIORITY, highest, length);
}

CDS_List* DsList_Get(int32_t index)
{
    auto* list = static_cast<CDS_List*>(DsTable_At(DS_KIND_LIST, index));
    // The report may return when errors are suppressed, so callers still have to expect null.
    if (list == nullptr) ReportRuntimeError("Data structure with index does not exist.");
    return list;
}

CDS_Map* DsMap_Get(int32_t index)
{
    DsMutexGuard lock;
    const DsHandleTable& table = g_Tables[DS_KIND_MAP - 1];
    // Checked against capacity, so an index between length and capacity reads an unused slot,
    // which is null. With length 3 and capacity 16, index 10 passes this test and gives null.
    if (index < 0 || index >= table.capacity) return nullptr;
    return static_cast<CDS_Map*>(table.slots[index]);
}

int DsGrid_Create(int32_t width, int32_t height)
{
    // Zero is accepted for either side; only negative sizes are turned away.
    if (width < 0 || height < 0) {
        ReportRuntimeError("ds_grid_create :: invalid ds_grid size (%d, %d)", width, height);
        return -1;
    }
    auto* grid = new CDS_Grid(width, height);
    const int32_t index = DsTable_Add(DS_KIND_GRID, grid);
    // A failed add stored nothing, so the grid still belongs to this function and would leak.
    if (index < 0) delete grid;
    return index;
}

void DsFreeAll()
{
    {
        // Held over all the tables, so other threads cannot add maps or lists between two
        // destructions; DsTable_Destroy locks again inside it.
        DsMutexGuard lock;
        for (int32_t kind : {DS_KIND_MAP, DS_KIND_LIST, DS_KIND_STACK, DS_KIND_QUEUE, DS_KIND_GRID, DS_KIND_PRIORITY}) {
            // A cascade may empty later slots of the same or another table as it goes.
            DsHandleTable& table = g_Tables[kind - 1];
            for (int32_t i = 0; i < table.length; ++i) {
                try {
                    // For a slot that a cascade has already emptied this returns false and the
                    // loop moves on.
                    DsTable_Destroy(static_cast<DsKind>(kind), i);
                } catch (const ZQQVLException& error) {
                    // A marked value that names no number: the game is
                    // ending, so the container goes without its cascade.
                    DebugConsole.Output("DsFreeAll: %s\n", error.Message());
                    // The exception left DsTable_Destroy before it emptied the slot, so the
                    // container is normally still here; the test guards against deleting null or a
                    // slot emptied meanwhile.
                    if (table.slots[i] != nullptr) {
                        DestroyContainerQuietly(kind, table.slots[i]);
                        EmptySlot(table, i);
                    }
                }
            }
        }
    }
    // No slot has index -1, so the value cannot name a container created later in a reused slot.
    EventContext.async_load = -1;
}

void DsTables_Reset()
{
    // Containers must go first, since the slot arrays hold the only pointers this code has to
    // them.
    DsFreeAll();
    DsMutexGuard lock;
    for (DsHandleTable& table : g_Tables) {
        MemoryManager_Free(table.slots);
        // Clears the pointer along with the counts and the hint; a leftover capacity would let the
        // next reservation use the freed block.
        table = DsHandleTable{};
    }
}
