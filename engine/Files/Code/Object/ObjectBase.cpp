/*
 * Implements the base object of script values: its member table, its typed member setters, its
 * part in garbage collection and its reuse after death. Members are pool cells found by variable
 * slot number, and the by-name functions translate a name to a slot and then share the slot-based
 * paths. A dying object releases its cells, and plain objects then wait on a free list per kind
 * until ZQObjectBase_Alloc hands them out again. Work done for the collector thread goes through
 * release lists, because some values and the spare tables belong to the main thread. Native class
 * prototypes are recorded with their slots so they can follow a renumbering of variables.
 */
#include "engine/Files/Code/Object/ObjectBase.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Value/Nursery.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_ReleaseLists.h"
#include "engine/Files/Code/Collector/GC_Thread.h"
#include "engine/Files/Code/Object/ObjectPrototypes.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Files/Code/Registry/BuiltinVariables.h"
#include "engine/Platform/MemoryManager.h"

// Constant-initialised: objects made by other start-up code (whatever the
// order in which translation units initialise) already find the hooks.
constinit ObjectStandardHooks g_ObjectStandardHooks = {&Object_GetOwnMember, &JS_DeleteProperty,
                                                       &JS_DefineOwnProperty};

namespace {

// Per-kind free lists of recycled plain objects, doubly linked.
ZQObjectBase* g_FreeLists[ZQObjectKind_FreeListCount] = {};

// Doubles as the bounds check for indexing g_FreeLists, so a kind from outside must pass it first.
bool HasFreeList(int32_t kind)
{
    return kind >= 0 && kind < ZQObjectKind_FreeListCount;
}

// Recycle indexes g_FreeLists with these kinds without a further check, so each of them must stay
// below ZQObjectKind_FreeListCount.
bool IsPlainKind(int32_t kind)
{
    return kind == ZQOBJECT_KIND_STRUCT || kind == ZQOBJECT_KIND_PROPERTY_PAIR || kind == ZQOBJECT_KIND_ACCESSOR;
}

// A base object rather than an instance of a class derived from it: only
// those can be kept on a free list, and only those need Recycle to destroy
// them (classes destroy themselves in Free).
bool IsBaseObject(const ZQObjectBase* object)
{
    return typeid(*object) == typeid(ZQObjectBase);
}

// One bit per object table index: index 70 sets bit 6 of word 2. An object outside the table has a
// negative index and is ignored.
void SetMarkBit(uint32_t* markBits, int32_t bitCount, int32_t index)
{
    if (markBits == nullptr || index < 0 || index >= bitCount) return;
    markBits[index >> 5] |= 1u << (index & 31);
}

// The object whose generation a dropped value held (array holder, struct or
// accessor object), or null.
ZQObjectBase* CollectedObjectOf(const RValue& value)
{
    switch (value.Kind()) {
    case KIND_ARRAY:
        return value.pArray != nullptr ? value.pArray->holder : nullptr;
    case KIND_STRUCT:
    case KIND_ACCESSOR:
        return value.pObj;
    default:
        return nullptr;
    }
}

int32_t DisposeSlot()
{
    // Remembered once found; an absent name is asked again, since scripts
    // may declare it after the first question.
    static int32_t slot = -1;
    if (slot < 0) slot = Code_Variable_FindAny("@@Dispose@@");
    return slot;
}

// Member tables of freed objects, kept by size for the structs constructors
// make next (ReserveMembers): a constructor's structs come and go with tables
// of one size, which the heap would otherwise hand out and take back each
// time, freed on the collector's thread. Sizes 16 to 256 cells, a bounded
// number of each; main thread only.
constexpr int32_t SpareTableSmallest = 16;
constexpr int32_t SpareTableSizes = ZQObjectBase_SpareTableClasses;
constexpr int32_t SpareTablesPerSize = ZQObjectBase_SpareTablesPerClass;
// Plain arrays: nothing to destroy at exit, so the tables stay reachable.
constinit SlotMap* SpareTables[SpareTableSizes][SpareTablesPerSize] = {};
constinit int32_t SpareTableCounts[SpareTableSizes] = {};

// Capacity 16 gives 0, 32 gives 1 and 64 gives 2. A size that is no class, such as 24, gives -1,
// and such tables are neither kept nor looked for.
int32_t SpareTableIndex(int32_t capacity)
{
    int32_t index = 0;
    for (int32_t size = SpareTableSmallest; index < SpareTableSizes; size *= 2, ++index) {
        if (size == capacity) return index;
    }
    return -1;
}

SlotMap* TakeSpareMemberTable(int32_t capacity)
{
    const int32_t index = SpareTableIndex(capacity);
    if (index < 0 || SpareTableCounts[index] == 0) return nullptr;
    // The table parked last goes out first: with a count of 3, entry 2 is taken and the count
    // becomes 2.
    SlotMap* table = SpareTables[index][--SpareTableCounts[index]];
    // A parked table still lists the slots of its former object, with null cell pointers, so it
    // must be emptied before an object uses it.
    table->Clear();
    return table;
}

// A prototype holder SetupNativeClass filled, with the names of the
// prototype's members and the slots they stand at.
struct NativePrototypeRecord {
    // The two vectors run in step: names[i] stands at slots[i] of the prototype that holder points
    // to.
    ZQObjectBase** holder;
    std::vector<std::string> names;
    std::vector<int32_t> slots;
};
std::vector<NativePrototypeRecord> NativePrototypes;
// While set, a new variable numbering leaves the prototypes standing for
// RebindNativePrototypes to move their members.
bool KeepNativePrototypes = false;

// The slot of a native class member: a built-in variable's slot when the
// name is one, else a script variable slot.
int32_t NativeMemberSlot(const char* name)
{
    const int32_t builtIn = Variable_BuiltIn_Find(name);
    return builtIn >= 0 ? builtIn : Code_Variable_FindOrAdd(name);
}

// A function id of a registered built-in, an existing script or an
// extension function. Extension function 0 is id 500000 itself.
bool IsFunctionId(int64_t id)
{
    // The range is checked before the id is narrowed to 32 bits; otherwise a large 64-bit value
    // could wrap round to a valid id.
    if (id < 0 || id > INT32_MAX) return false;
    // The ranges are tested from the highest down, so each test needs only its lower bound. Id
    // 500003 is extension function 3.
    if (id >= FunctionId_FirstExtension) {
        return g_ExtensionCalls.functionName(static_cast<int32_t>(id - FunctionId_FirstExtension)) != nullptr;
    }
    if (id >= FunctionId_FirstScript) return g_ScriptLookup.exists(static_cast<int32_t>(id));
    return id < Function_Count();
}

} // namespace

// ---- construction and destruction ------------------------------------------------

ZQObjectBase::ZQObjectBase(int32_t objectKind)
{
    m_Kind = objectKind;
    Register();
}

ZQObjectBase::~ZQObjectBase()
{
    // Weak references outliving their target must read it as gone.
    if (m_WeakRefs != nullptr) ZQObjectBase::ClearWeakRefs();
    // Without release lists everything is released at once, and the member table is spared or
    // deleted, never kept.
    ReleaseMembers(false, nullptr);
    if (m_TableIndex >= 0) ObjectTable_Remove(this);
    // Nothing of the collector may point here any more: its maps, its mark
    // list and the walks of members or elements waiting beside it (an
    // object whose walk waits is marked, so no longer flagged as queued;
    // the collector thread frees only unmarked ones, so it has none).
    if ((m_Flags & (ZQOBJECT_FLAG_IN_OWN_MAP | ZQOBJECT_FLAG_IN_OTHER_MAPS | ZQOBJECT_FLAG_QUEUED)) != 0) {
        GC_UntrackObject(this);
    } else if (!GC_OnCollectorThread() && GC_MemberWalksPending()) {
        GC_MarkList_Forget(this);
    }
}

void ZQObjectBase::Register()
{
    // The table entry comes first because it gives the object its index, and the range of its
    // generation must then be widened to include that index.
    ObjectTable_Add(this);
    m_Generation = GC_GetNewObjectGeneration();
    m_CreationStamp = GC_CollectionCounter;
    IndexRange* range = GC_GenerationRange(m_Generation);
    if (range != nullptr && m_TableIndex >= 0) range->Include(m_TableIndex);
}

ZQObjectBase* ZQObjectBase_Alloc(uint32_t declaredCount, uint32_t defaultCellKind, int32_t objectKind)
{
    ZQObjectBase* object = nullptr;
    if (HasFreeList(objectKind) && g_FreeLists[objectKind] != nullptr) {
        object = g_FreeLists[objectKind];
        // Takes the head off the list. The next object becomes the head and must lose its back
        // link, or it would still point at an object in use.
        g_FreeLists[objectKind] = object->m_Next;
        if (object->m_Next != nullptr) object->m_Next->m_Prev = nullptr;
        object->m_Next = nullptr;
        object->m_Prev = nullptr;
        object->m_Prototype = nullptr;
        // A reused object starts as a new one would: whatever hooks and name
        // its last user gave it do not carry over.
        object->m_ClassName = nullptr;
        object->m_GetHook = nullptr;
        object->m_DeleteHook = nullptr;
        object->m_DefineHook = nullptr;
        object->m_Kind = objectKind;
        // Recycle took the object out of the object table, so it needs a new index, generation and
        // creation stamp like a new one.
        object->Register();
    } else {
        object = new ZQObjectBase(objectKind);
    }
    object->m_DeclaredCount = declaredCount;
    // This only ever grows here, and a reused object keeps the largest count of its earlier uses.
    if (declaredCount > object->m_LargestDeclaredCount) object->m_LargestDeclaredCount = declaredCount;
    object->m_DefaultCellKind = defaultCellKind;
    // A plain assignment, so no flag of an earlier use survives; callers add further flags after
    // the allocation.
    object->m_Flags = ZQOBJECT_FLAG_EXTENSIBLE;
    return object;
}

// ---- members -------------------------------------------------------------------

RValue* ZQObjectBase::GetOrCreateSlot(int32_t slot)
{
    // The table stores pointers to pool cells rather than the values, so a cell handed out keeps
    // its address when the table later grows.
    if (varMap == nullptr) {
        varMap = new SlotMap(SlotMap::DefaultCapacity);
        m_MapWord = 0;
    } else if (SlotMap::Cell* found = varMap->Find(slot)) {
        return found->value;
    }
    auto* cell = static_cast<RValue*>(RValuePool_Alloc());
    if (cell == nullptr) return nullptr; // the allocator has reported it
    cell->v64 = 0;
    cell->flags = 0;
    // A new cell starts with the object's default kind: elements made with undefined read as
    // undefined, while a prototype made with unset reads as having no such member until something
    // is written.
    cell->kind = m_DefaultCellKind;
    varMap->Insert(slot, cell);
    return cell;
}

void ZQObjectBase::ReserveMembers(int32_t count)
{
    const int32_t cells = SlotMap::CapacityFor(count);
    // Only ever enlarges: a table that already has room is left alone, whatever its size.
    if (varMap != nullptr && varMap->Capacity() >= cells) return;
    // Only a missing or empty table may be swapped for a spare one, since the swap carries no
    // members over. A table with members is resized instead.
    if (varMap == nullptr || varMap->Count() == 0) {
        if (SlotMap* spare = TakeSpareMemberTable(cells)) {
            delete varMap;
            varMap = spare;
            m_MapWord = 0;
            return;
        }
    }
    if (varMap == nullptr) {
        varMap = new SlotMap(cells);
        m_MapWord = 0;
    } else {
        varMap->Resize(cells);
    }
}

// The result can be the object's own cell, a prototype's cell, or a temporary value filled in for
// an accessor property. It is null only when no cell could be allocated.
RValue* ZQObjectBase::FindSlotInChain(int32_t slot)
{
    if (varMap == nullptr) {
        varMap = new SlotMap(SlotMap::DefaultCapacity);
        m_MapWord = 0;
    }
    // The object's own cell wins over a prototype's, and the nearest prototype over those further
    // up. Even an own cell of kind unset ends the search, as only a missing cell moves it on.
    RValue* cell = FindSlot(slot);
    for (ZQObjectBase* proto = m_Prototype; cell == nullptr && proto != nullptr; proto = proto->m_Prototype) {
        cell = proto->FindSlot(slot);
    }
    // New members always go to the object itself, never to a prototype.
    if (cell == nullptr) cell = GetOrCreateSlot(slot);
    if (cell != nullptr && cell->Kind() == KIND_STRUCT && cell->pObj != nullptr &&
        cell->pObj->m_Kind == ZQOBJECT_KIND_ACCESSOR) {
        // The accessor's answer needs a place of its own, because the cell holds the property
        // object and must keep it. A failed allocation falls back to that cell.
        auto* scratch = static_cast<RValue*>(Nursery_Alloc(sizeof(RValue)));
        if (scratch == nullptr) return cell;
        scratch->v64 = 0;
        scratch->flags = 0;
        scratch->kind = KIND_UNDEFINED;
        Array_AccessElement(scratch, cell, this, ARRAY_INDEX_WHOLE_VALUE, false, false);
        return scratch;
    }
    return cell;
}

RValue* ZQObjectBase_GetOrCreateSlot(ZQObjectBase* object, int32_t slot)
{
    // The qualified call runs this class's version even for an object whose class has its own.
    return object != nullptr ? object->ZQObjectBase::GetOrCreateSlot(slot) : nullptr;
}

RValue* ZQObjectBase_GetOrCreateSlotByName(ZQObjectBase* object, const char* name)
{
    if (object == nullptr) return nullptr;
    return ZQObjectBase_GetOrCreateSlot(object, Code_Variable_FindOrAdd(name));
}

RValue* ZQObjectBase_FindSlotByName(ZQObjectBase* object, const char* name)
{
    if (object == nullptr || name == nullptr) return nullptr;
    // Asks without adding: a name no variable has yet gives null, where the creating variant would
    // give it a slot.
    const int32_t slot = Code_Variable_FindAny(name);
    if (slot == -1 || object->varMap == nullptr) return nullptr;
    return object->FindSlot(slot);
}

bool ZQObjectBase_HasMember(ZQObjectBase* object, const char* name)
{
    const RValue* cell = ZQObjectBase_FindSlotByName(object, name);
    // A cell can exist and still count as absent, as a deleted member does, so its kind decides
    // and not its presence.
    return cell != nullptr && cell->Kind() != KIND_UNSET;
}

void ZQObjectBase::AddWeakRef(CWeakRef* weakRef)
{
    if (weakRef == nullptr) return;
    // The grown array is held in a separate pointer until it is known to exist; on failure the old
    // list and its count stay valid.
    auto* grown = static_cast<CWeakRef**>(MemoryManager_Realloc(
        m_WeakRefs, (static_cast<uint64_t>(m_WeakRefCount) + 1) * sizeof(CWeakRef*), __FILE__, __LINE__, false));
    if (grown == nullptr) return; // the allocator has reported it
    m_WeakRefs = grown;
    m_WeakRefs[m_WeakRefCount++] = weakRef;
    GC_WriteBarrier(this, weakRef);
}

// ---- member setters ------------------------------------------------------------

RValue* ZQObjectBase::WritableCell(int32_t slot)
{
    // Tested before the lookup, so an object that is not extensible refuses writes to members it
    // already has as well as new ones. The setters pass this refusal on as null.
    if (!IsExtensible()) return nullptr;
    return GetOrCreateSlot(slot);
}

RValue* ZQObjectBase::SetSlotValue(int32_t slot, const RValue* value, uint32_t valueFlags)
{
    RValue* cell = WritableCell(slot);
    if (cell == nullptr) return nullptr;
    // The copy writes into this object, so its barrier runs with this object
    // as holder.
    GCRootsGuard root(this);
    RValue taken;
    if (value == nullptr) {
        taken.kind = KIND_UNDEFINED;
        taken.v64 = 0;
    } else {
        // Take the new reference before the old one is dropped: the value may
        // be this very cell, or live inside what the cell holds.
        taken.kind = value->kind;
        taken.flags = value->flags;
        if (RValueKind_HasRefPayload(value->kind)) {
            taken.CopyRefPayload(*value);
        } else {
            taken.v64 = value->v64;
        }
    }
    // A plain copy of the old bits, taken because the cell is overwritten before the collector is
    // told what was dropped.
    const RValue old = *cell;
    cell->FreeCounted();
    cell->kind = taken.kind;
    cell->v64 = taken.v64;
    cell->flags = valueFlags;
    if (taken.Kind() == KIND_UNDEFINED) GC_NoteDroppedReference(CollectedObjectOf(old));
    return cell;
}

RValue* ZQObjectBase::SetSlotInt(int32_t slot, int32_t value, uint32_t valueFlags)
{
    // Integers are stored as real numbers: 5 becomes 5.0. A double holds every 32-bit integer
    // exactly, which is not so for 64-bit ones; those have their own setter and keep their integer
    // kind.
    return SetSlotReal(slot, static_cast<double>(value), valueFlags);
}

RValue* ZQObjectBase::SetSlotReal(int32_t slot, double value, uint32_t valueFlags)
{
    RValue* cell = WritableCell(slot);
    if (cell == nullptr) return nullptr;
    cell->AssignReal(value);
    cell->flags = valueFlags;
    return cell;
}

RValue* ZQObjectBase::SetSlotObject(int32_t slot, ZQObjectBase* object, uint32_t valueFlags)
{
    RValue* cell = WritableCell(slot);
    if (cell == nullptr) return nullptr;
    // InitObject writes over the cell, so what it held must be released before, or its count would
    // never drop.
    cell->FreeCounted();
    cell->InitObject(object);
    cell->flags = valueFlags;
    // Tells the collector that this object now refers to the other one, which matters when the two
    // are of different generations.
    GC_WriteBarrier(this, object);
    return cell;
}

RValue* ZQObjectBase::SetSlotString(int32_t slot, const char* text, uint32_t valueFlags)
{
    RValue* cell = WritableCell(slot);
    if (cell == nullptr) return nullptr;
    RValue_AssignString(cell, text);
    cell->flags = valueFlags;
    return cell;
}

RValue* ZQObjectBase::SetSlotInt64(int32_t slot, int64_t value, uint32_t valueFlags)
{
    RValue* cell = WritableCell(slot);
    if (cell == nullptr) return nullptr;
    cell->AssignInt64(value);
    cell->flags = valueFlags;
    return cell;
}

RValue* ZQObjectBase::SetSlotBool(int32_t slot, int32_t value, uint32_t valueFlags)
{
    RValue* cell = WritableCell(slot);
    if (cell == nullptr) return nullptr;
    // Only the low byte decides: 1 and -1 store true, 0 and 256 store false.
    cell->AssignBool((value & 0xFF) != 0);
    cell->flags = valueFlags;
    return cell;
}

RValue* ZQObjectBase::SetSlotRef(int32_t slot, int64_t value, uint32_t valueFlags)
{
    RValue* cell = WritableCell(slot);
    if (cell == nullptr) return nullptr;
    cell->FreeCounted();
    cell->kind = KIND_REF;
    cell->v64 = value;
    cell->flags = valueFlags;
    return cell;
}

RValue* ZQObjectBase::AddValue(const char* name, const RValue* value, uint32_t valueFlags)
{
    // WritableCell would refuse as well, but testing here first keeps a refused add from giving
    // the name a variable slot. The other by-name adders do the same.
    if (!IsExtensible()) return nullptr;
    return SetSlotValue(Code_Variable_FindOrAdd(name), value, valueFlags);
}

RValue* ZQObjectBase::AddInt(const char* name, int32_t value, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    return SetSlotInt(Code_Variable_FindOrAdd(name), value, valueFlags);
}

RValue* ZQObjectBase::AddReal(const char* name, double value, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    return SetSlotReal(Code_Variable_FindOrAdd(name), value, valueFlags);
}

RValue* ZQObjectBase::AddObject(const char* name, ZQObjectBase* object, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    return SetSlotObject(Code_Variable_FindOrAdd(name), object, valueFlags);
}

RValue* ZQObjectBase::AddString(const char* name, const char* text, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    return SetSlotString(Code_Variable_FindOrAdd(name), text, valueFlags);
}

RValue* ZQObjectBase::AddInt64(const char* name, int64_t value, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    return SetSlotInt64(Code_Variable_FindOrAdd(name), value, valueFlags);
}

RValue* ZQObjectBase::AddBool(const char* name, int32_t value, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    return SetSlotBool(Code_Variable_FindOrAdd(name), value, valueFlags);
}

RValue* ZQObjectBase::AddRef(const char* name, int64_t value, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    return SetSlotRef(Code_Variable_FindOrAdd(name), value, valueFlags);
}

RValue* ZQObjectBase::AddPtr(const char* name, void* value, uint32_t valueFlags)
{
    if (!IsExtensible()) return nullptr;
    RValue* cell = WritableCell(Code_Variable_FindOrAdd(name));
    if (cell == nullptr) return nullptr;
    cell->FreeCounted();
    cell->kind = KIND_PTR;
    cell->ptr = value;
    // The flags decide ownership: with RVALUE_FLAG_OWNS_OBJECT set, the pointer is released
    // together with the member, otherwise it is only forgotten.
    cell->flags = valueFlags;
    return cell;
}

// ---- collector operations --------------------------------------------------------

void ZQObjectBase::QueueMark(bool forced)
{
    // An object is queued at most once at a time, and not again once it has been marked in this
    // collection.
    if ((m_Flags & ZQOBJECT_FLAG_QUEUED) != 0) return;
    if (m_LastMark == GC_CollectionCounter) return;
    // While generation 0 is collected, an object of generation 1 is left out unless forced.
    if (!forced && m_Generation > GC_CollectedGeneration) return;
    m_Flags |= ZQOBJECT_FLAG_QUEUED;
    GC_MarkList_Append(this, GCMARK_ENTRY_OBJECT, forced);
}

bool ZQObjectBase::Mark(uint32_t* markBits, int32_t bitCount)
{
    // The flag belongs to this one list entry. It is read and cleared at once, before the early
    // returns, so that it cannot carry over to the next object.
    const bool forced = GC_MarkEntryForced;
    GC_MarkEntryForced = false;
    if (m_Generation > GC_CollectedGeneration && !forced) return false;
    if (m_LastMark == GC_CollectionCounter) return false;
    // Stamped before the references are queued, so a cycle such as a to b and back to a ends when
    // a is met again.
    m_LastMark = GC_CollectionCounter;
    ++GC_MarkedCount;
    m_Flags &= ~ZQOBJECT_FLAG_DISPOSED;

    if (m_Kind == ZQOBJECT_KIND_METHOD) {
        // These references are fields of the method and not members, so the member walk would miss
        // them and their objects would be left unmarked.
        if (auto* method = dynamic_cast<CScriptRef*>(this)) {
            RValue_QueueMark(&method->m_StaticStruct);
            RValue_QueueMark(&method->m_BoundSelf);
            if (method->m_NewObjectPrototype != nullptr) method->m_NewObjectPrototype->QueueMark(false);
        }
    }
    SetMarkBit(markBits, bitCount, m_TableIndex);
    if (m_Prototype != nullptr) m_Prototype->QueueMark(false);
    GC_QueueMembers(this);
    // A marked target keeps its weak reference objects marked too, so the entries of this list
    // stay valid while the target lives.
    for (uint32_t i = 0; i < m_WeakRefCount; ++i) {
        if (m_WeakRefs[i] != nullptr) m_WeakRefs[i]->QueueMark(false);
    }
    return true;
}

// Marks this object alone: it neither looks at the generation nor queues anything the object
// refers to.
bool ZQObjectBase::MarkSelf(uint32_t* markBits, int32_t bitCount)
{
    if (m_LastMark == GC_CollectionCounter) return false;
    m_LastMark = GC_CollectionCounter;
    SetMarkBit(markBits, bitCount, m_TableIndex);
    return true;
}

// Goes one level deep only: the prototype and the objects held directly by members are marked, but
// not what those refer to in turn. Arrays are passed over.
bool ZQObjectBase::MarkChildren(uint32_t* markBits, int32_t bitCount)
{
    if (m_Prototype != nullptr) m_Prototype->MarkSelf(markBits, bitCount);
    if (varMap != nullptr) {
        for (int32_t i = 0; i < varMap->Capacity(); ++i) {
            const SlotMap::Cell* cell = varMap->CellAt(i);
            if (!SlotMap::IsUsed(*cell)) continue;
            const RValue* value = cell->value;
            const uint32_t kind = value->Kind();
            if ((kind == KIND_STRUCT || kind == KIND_ACCESSOR) && value->pObj != nullptr) {
                value->pObj->MarkSelf(markBits, bitCount);
            }
        }
    }
    return true;
}

// With lists, values and tables that need the main thread are handed over and the rest is released
// here; without lists everything is released on the spot.
void ZQObjectBase::ReleaseMembers(bool keepSmallMap, GCReleaseLists* lists)
{
    if (varMap != nullptr) {
        for (int32_t i = 0; i < varMap->Capacity(); ++i) {
            SlotMap::Cell* entry = varMap->CellAt(i);
            if (!SlotMap::IsUsed(*entry)) continue;
            RValue* cell = entry->value;
            // Unhooked first, so nothing that runs during the release can reach the cell through
            // the table.
            entry->value = nullptr;
            if (cell == nullptr) continue;
            if (lists != nullptr && ObjectCell_ReleasesOnMainThread(*cell)) {
                // The cell goes along with its value, so it must not be reset or returned to the
                // pool here.
                lists->AddValue(cell, true);
                continue;
            }
            ObjectCell_Release(cell);
            // The cell goes back to the pool as undefined, so no stale pointer stays in it.
            cell->kind = KIND_UNDEFINED;
            cell->v64 = 0;
            RValuePool_Return(cell, lists != nullptr ? &lists->cells : nullptr);
        }
        // A table of the default size or smaller stays with the object, so that a recycled object
        // can fill it again without an allocation. Larger ones are given up.
        if (keepSmallMap && varMap->Capacity() <= SlotMap::DefaultCapacity) {
            varMap->Clear();
        } else if (lists != nullptr) {
            lists->AddMemberTable(varMap);
            varMap = nullptr;
        } else {
            ZQObjectBase_SpareMemberTable(varMap);
            varMap = nullptr;
        }
    }
    // The prototype is a plain pointer without a count, so clearing it is all there is to do.
    m_Prototype = nullptr;
}

void ZQObjectBase::Free(bool keepSmallMap)
{
    ClearWeakRefs();
    ReleaseMembers(keepSmallMap, nullptr);
}

void ZQObjectBase::FreeDeferred(bool keepSmallMap, GCReleaseLists* lists)
{
    ReleaseMembers(keepSmallMap, lists);
}

void ZQObjectBase::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
}

void ZQObjectBase::ClearWeakRefs()
{
    // Each reference loses its target before the list goes. Afterwards the list is null, which the
    // destructor tests, so an object already cleared is not walked twice.
    for (uint32_t i = 0; i < m_WeakRefCount; ++i) {
        if (m_WeakRefs[i] != nullptr) m_WeakRefs[i]->m_Target = nullptr;
    }
    MemoryManager_Free(m_WeakRefs);
    m_WeakRefs = nullptr;
    m_WeakRefCount = 0;
}

RValue* ZQObjectBase::GetSpecialMember()
{
    // Answers null until the main loop runs, and the slot is not even looked up before then.
    if (!MainLoop_IsRunning()) return nullptr;
    const int32_t slot = DisposeSlot();
    if (slot < 0) return nullptr;
    RValue* cell = FindSlot(slot);
    // Looks only at the object's own cell, not along the prototype chain, and accepts nothing but
    // a struct value.
    return cell != nullptr && cell->Kind() == KIND_STRUCT ? cell : nullptr;
}

void ZQObjectBase::Recycle(ZQObjectBase* object, bool keepSmallMap)
{
    if (object == nullptr) return;
    // Done while the generation is still the real one, as it is set to 0 further down.
    if ((object->m_Flags & (ZQOBJECT_FLAG_IN_OWN_MAP | ZQOBJECT_FLAG_IN_OTHER_MAPS)) != 0) GC_UntrackObject(object);
    // Method objects are deleted outright and never reach a free list.
    if (object->m_Kind == ZQOBJECT_KIND_METHOD) {
        ObjectTable_Remove(object);
        object->ClearWeakRefs();
        delete object;
        return;
    }
    ObjectTable_Remove(object);
    // These fields are reset before Free, since an object of a derived class may have destroyed
    // itself by the time Free returns.
    object->m_Generation = 0;
    object->m_ClassName = nullptr;
    object->m_Prototype = nullptr;
    object->m_Flags = ZQOBJECT_FLAG_EXTENSIBLE;
    if (!IsBaseObject(object)) {
        object->Free(keepSmallMap); // classes destroy themselves here
        // The object may be gone here, so nothing may touch it after the call.
        return;
    }
    object->Free(keepSmallMap);
    if (IsPlainKind(object->m_Kind)) {
        // Pushed to the front by reference to the list head, so the object freed last is the first
        // to be reused.
        ZQObjectBase*& head = g_FreeLists[object->m_Kind];
        object->m_Prev = nullptr;
        object->m_Next = head;
        if (head != nullptr) head->m_Prev = object;
        head = object;
    } else {
        // A base object of another kind (a prototype, say) has no free list
        // and no class of its own to destroy it.
        delete object;
    }
}

void ObjectCell_Release(RValue* cell)
{
    if (cell == nullptr) return;
    switch (cell->Kind()) {
    case KIND_ARRAY:
        cell->pArray = nullptr;
        break;
    case KIND_PTR:
        // A pointer without the flag belongs to someone else and is left untouched.
        if ((cell->flags & RVALUE_FLAG_OWNS_OBJECT) != 0) cell->Release();
        break;
    default:
        cell->FreeCounted();
        break;
    }
}

// Answers true for values that must not be released on the collector thread: strings, arrays and
// owned pointers that are not null. ReleaseMembers puts those on its lists.
bool ObjectCell_ReleasesOnMainThread(const RValue& cell)
{
    switch (cell.Kind()) {
    case KIND_STRING:
    case KIND_ARRAY:
        return true;
    case KIND_PTR:
        return (cell.flags & RVALUE_FLAG_OWNS_OBJECT) != 0 && cell.ptr != nullptr;
    default:
        return false;
    }
}

// ---- free lists --------------------------------------------------------------

void ObjectKinds_FreeAll()
{
    for (ZQObjectBase*& head : g_FreeLists) {
        ZQObjectBase* object = head;
        // The list is emptied before its objects are deleted, so it never leads to a destroyed
        // one.
        head = nullptr;
        while (object != nullptr) {
            // Read before the delete, as the link is gone with the object.
            ZQObjectBase* next = object->m_Next;
            object->m_Next = nullptr;
            object->m_Prev = nullptr;
            delete object;
            object = next;
        }
    }
}

ZQObjectBase* ObjectKinds_FreeListHead(int32_t objectKind)
{
    return HasFreeList(objectKind) ? g_FreeLists[objectKind] : nullptr;
}

void ObjectKinds_SpliceFront(int32_t objectKind, ZQObjectBase* head, ZQObjectBase* tail)
{
    if (!HasFreeList(objectKind) || head == nullptr || tail == nullptr) return;
    // The chain comes linked both ways: walking it here would cost the main
    // thread a pass over every object the collector thread freed.
    head->m_Prev = nullptr;
    ZQObjectBase*& listHead = g_FreeLists[objectKind];
    // Only the two ends are linked here: putting A, B in front of a list starting with C gives A,
    // B, C. On an empty list the tail's next link becomes null.
    tail->m_Next = listHead;
    if (listHead != nullptr) listHead->m_Prev = tail;
    listHead = head;
}

// ---- structs and native classes ------------------------------------------------

void ZQObjectBase_InitAsStruct(RValue* value)
{
    if (value == nullptr || value->Kind() != KIND_STRUCT || value->pObj == nullptr) return;
    ZQObjectBase* object = value->pObj;
    object->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    object->m_ClassName = "Object";
    // The hooks are copied as they stand now; replacing the standard ones later does not change
    // structs that already exist.
    object->m_GetHook = g_ObjectStandardHooks.get;
    object->m_DeleteHook = g_ObjectStandardHooks.del;
    object->m_DefineHook = g_ObjectStandardHooks.define;
    ZQObjectBase* prototype = Object_GetStructPrototype();
    object->m_Prototype = prototype;
    GC_WriteBarrier(object, prototype);
}

void ZQObjectBase::SetupNativeClass(ZQObjectBase* object, ZQObjectBase** prototypeHolder, const char* className,
                                    const char* prototypeClassName, const NativeClassMember* members,
                                    int32_t memberCount)
{
    if (object == nullptr || prototypeHolder == nullptr) return;
    object->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
    object->m_DeleteHook = g_ObjectStandardHooks.del;
    object->m_DefineHook = g_ObjectStandardHooks.define;
    object->m_GetHook = g_ObjectStandardHooks.get;
    object->m_ClassName = className;

    // The prototype is made once per holder, by the first object of the class, and later objects
    // share it. The member list is therefore read only on that first call.
    if (*prototypeHolder == nullptr) {
        ZQObjectBase* prototype = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        prototype->m_Flags |= ZQOBJECT_FLAG_EXTENSIBLE;
        // Held while the root prototype and the accessors are made.
        GCRootsGuard hold(prototype);
        ZQObjectBase* root = Prototypes_InitRoot();
        prototype->m_Prototype = root;
        GC_WriteBarrier(prototype, root);
        prototype->m_ClassName = prototypeClassName;
        // Allocated as a struct, which lets it come from that free list, and turned into a
        // prototype only now. From here on Recycle goes by the new kind and deletes it instead of
        // listing it.
        prototype->m_Kind = ZQOBJECT_KIND_PROTOTYPE;
        prototype->m_GetHook = g_ObjectStandardHooks.get;
        NativePrototypeRecord record{prototypeHolder, {}, {}};
        for (int32_t i = 0; members != nullptr && i < memberCount; ++i) {
            // Entries without a name are skipped in both vectors, so names and slots stay in step.
            if (members[i].name == nullptr) continue;
            ZQObjectBase* accessor = Property_Create(nullptr, members[i].getter, members[i].setter);
            const int32_t slot = NativeMemberSlot(members[i].name);
            prototype->SetSlotObject(slot, accessor, 0);
            record.names.emplace_back(members[i].name);
            record.slots.push_back(slot);
        }
        ObjectContainer_Add(prototype);
        *prototypeHolder = prototype;
        // A holder emptied by hand and filled again keeps one record.
        std::erase_if(NativePrototypes, [&](const NativePrototypeRecord& r) { return r.holder == prototypeHolder; });
        NativePrototypes.push_back(std::move(record));
    }
    // Runs whether the prototype was just made or already stood, so each object set up here points
    // at the holder's current one.
    object->m_Prototype = *prototypeHolder;
    GC_WriteBarrier(object, *prototypeHolder);
}

// Takes over the table in either case: it is parked for reuse or deleted, and the caller must drop
// its pointer.
void ZQObjectBase_SpareMemberTable(SlotMap* table)
{
    if (table == nullptr) return;
    const int32_t index = SpareTableIndex(table->Capacity());
    // An object destroyed on another thread (a class's own destructor run by
    // the collector) deletes its table there.
    if (index >= 0 && SpareTableCounts[index] < SpareTablesPerSize && IsMainThread()) {
        // Emptied when taken, on the thread that then fills it.
        SpareTables[index][SpareTableCounts[index]++] = table;
        return;
    }
    delete table;
}

int32_t ZQObjectBase_SpareTableClass(const SlotMap* table)
{
    return table != nullptr ? SpareTableIndex(table->Capacity()) : -1;
}

void ZQObjectBase::ForgetNativePrototypes()
{
    // Empties the holders only. Objects already set up keep their old prototype, and the next one
    // set up makes a new prototype with current slot numbers.
    for (const NativePrototypeRecord& record : NativePrototypes) *record.holder = nullptr;
    NativePrototypes.clear();
}

void ZQObjectBase::KeepNativePrototypesAcrossRenumbering(bool keep)
{
    KeepNativePrototypes = keep;
}

void ZQObjectBase::NativeSlotsRenumbered()
{
    // To keep the prototypes, the keep flag must be set before the renumbering and
    // RebindNativePrototypes called after it. Otherwise they would hold members at outdated slots,
    // so they are forgotten.
    if (!KeepNativePrototypes) ForgetNativePrototypes();
}

void ZQObjectBase::RebindNativePrototypes()
{
    // The moves of one prototype are collected and applied together, because slots can trade
    // places: with one member going from 5 to 7 and another from 7 to 5, moving them singly would
    // overwrite one.
    std::vector<SlotMove> moves;
    for (NativePrototypeRecord& record : NativePrototypes) {
        moves.clear();
        for (size_t i = 0; i < record.names.size(); ++i) {
            const int32_t slot = NativeMemberSlot(record.names[i].c_str());
            // Slots that kept their number need no move, and a prototype without any moves is not
            // touched.
            if (slot == record.slots[i]) continue;
            moves.push_back({record.slots[i], slot});
            record.slots[i] = slot;
        }
        if (!moves.empty()) Prototypes_MoveMembers(*record.holder, moves.data(), static_cast<int32_t>(moves.size()));
    }
}

// ---- callables ---------------------------------------------------------------------

bool RValue_IsMethodOrFunction(const RValue* value)
{
    if (value == nullptr) return false;
    switch (value->Kind()) {
    case KIND_STRUCT:
        return value->pObj != nullptr && value->pObj->m_Kind == ZQOBJECT_KIND_METHOD;
    case KIND_NUMBER:
    case KIND_BOOL: {
        const double d = value->val;
        // Rejects NaN, infinities and values outside the 32-bit range before the cast, which would
        // be undefined for them. A fraction is cut off, so 2.7 asks for function 2.
        if (!std::isfinite(d) || d < 0.0 || d >= 2147483648.0) return false;
        return IsFunctionId(static_cast<int64_t>(d));
    }
    case KIND_INT32:
        return IsFunctionId(value->v32);
    case KIND_INT64:
        return IsFunctionId(value->v64);
    case KIND_REF:
        // The high 32 bits must match this constant and the low 32 bits are the function id:
        // 0x0100000500000064 asks for function 100.
        if ((static_cast<uint64_t>(value->v64) >> 32) != 0x1000005u) return false;
        return IsFunctionId(static_cast<int64_t>(static_cast<uint32_t>(value->v64)));
    default:
        return false;
    }
}
