#pragma once
// Script objects: every script-visible object that the collector owns is a
// ZQObjectBase (structs, instances, method values, weak references, array
// holders, the root container, accessors, prototypes of native classes).
//
// An object keeps its members in a SlotMap from variable slot id to a 16-byte
// value cell taken from the value-cell pool, so a member cell never moves
// while the object lives. Lookups walk the prototype chain; new members are
// always created on the object itself.
//
// Objects are created with ZQObjectBase_Alloc (plain objects, reused from the
// per-kind free lists) or by a class constructor, and are registered in the
// object table (ObjectTable.h). Users never delete collected objects: the
// collector recycles or destroys them once nothing reaches them. Main thread
// only, except ThreadFree, which the collector thread runs on objects the
// main thread has already unlinked.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class CWeakRef;
struct GCReleaseLists;

// Object kinds (the kind word of an object). Other subsystems add their own
// kinds for their classes.
enum ZQObjectKind : int32_t {
    ZQOBJECT_KIND_STRUCT = 0,       // plain struct, local scope, argument list, the global object
    ZQOBJECT_KIND_INSTANCE = 1,     // CInstance
    ZQOBJECT_KIND_PROPERTY_PAIR = 2,
    ZQOBJECT_KIND_METHOD = 3,       // CScriptRef: method or function value
    ZQOBJECT_KIND_ACCESSOR = 4,     // "Property"
    ZQOBJECT_KIND_ARRAY_HOLDER = 5, // GCArrayThing
    ZQOBJECT_KIND_WEAK_REF = 6,     // CWeakRef
    ZQOBJECT_KIND_ROOT_CONTAINER = 7,
    ZQOBJECT_KIND_PROTOTYPE = 29,
};

// Kinds 0 .. 29 have a free list of recycled plain objects; other kinds are
// always made new.
constexpr int32_t ZQObjectKind_FreeListCount = 30;

// Object flags.
constexpr int32_t ZQOBJECT_FLAG_EXTENSIBLE = 0x1;     // members may be created and set
constexpr int32_t ZQOBJECT_FLAG_DISPOSED = 0x2;       // the collector has called the dispose member
constexpr int32_t ZQOBJECT_FLAG_QUEUED = 0x10;        // on the collector's mark list
constexpr int32_t ZQOBJECT_FLAG_IN_OWN_MAP = 0x20;    // in its own generation's map
constexpr int32_t ZQOBJECT_FLAG_IN_OTHER_MAPS = 0x40; // in the maps of other generations too
constexpr int32_t ZQOBJECT_FLAG_PROMOTED_AHEAD = 0x100; // promoted before the compaction walk reached it
constexpr int32_t ZQOBJECT_FLAG_ROUTINE_FIELDS = 0x200; // an accessor holding its store and routines in fields

// Member hooks of the script-language member model (any may be null; a lookup
// that needs one takes the nearest hook along the prototype chain).
class ZQObjectBase;
using ObjectGetHook = void (*)(ZQObjectBase* object, RValue* result, const char* name);
using ObjectDeleteHook = void (*)(ZQObjectBase* object, RValue* result, const char* name, bool strict);
using ObjectDefineHook = int32_t (*)(ZQObjectBase* object, const char* name, RValue* value, bool throwOnRefusal);

// The ordinary hooks that structs, native-class objects and accessors are
// given: the member model's Object_GetOwnMember, JS_DeleteProperty and
// JS_DefineOwnProperty (JS_Object.h), in place from the start.
struct ObjectStandardHooks {
    ObjectGetHook get;
    ObjectDeleteHook del;
    ObjectDefineHook define;
};
extern ObjectStandardHooks g_ObjectStandardHooks;

// One computed member of a native engine class.
struct NativeClassMember {
    const char* name;
    TRoutine getter;
    TRoutine setter;
};

// The abstract root of script objects: the two member operations.
class CInstanceBase {
public:
    virtual ~CInstanceBase() = default;
    virtual RValue* FindSlotInChain(int32_t slot) = 0;
    virtual RValue* GetOrCreateSlot(int32_t slot) = 0;
};

class ZQObjectBase : public CInstanceBase {
public:
    // The class-constructor path: base initialisation, the given kind,
    // registration in the object table, the new-object generation.
    explicit ZQObjectBase(int32_t objectKind);
    // Releases every member, frees the map and the weak-reference array;
    // weak references still pointing here read as dead; the object leaves
    // the object table and the collector's maps when it is still in them.
    ~ZQObjectBase() override;

    ZQObjectBase(const ZQObjectBase&) = delete;
    ZQObjectBase& operator=(const ZQObjectBase&) = delete;

    // ---- virtual operations (slot order) ------------------------------------

    // Member cell for the slot along the prototype chain. When no object of
    // the chain has it, an own cell of the default cell kind is made. A
    // member holding an accessor reads as its getter's result, in 16 bytes
    // of nursery scratch (valid until the next nursery reset).
    RValue* FindSlotInChain(int32_t slot) final;
    // Own member cell, created (default cell kind, payload 0) when missing.
    RValue* GetOrCreateSlot(int32_t slot) final;
    // Marks the object for the running collection and queues what it reaches;
    // false when it was out of range or already marked.
    virtual bool Mark(uint32_t* markBits, int32_t bitCount);
    // Stamps the object and sets its bit only; true when it was not marked yet.
    virtual bool MarkSelf(uint32_t* markBits, int32_t bitCount) final;
    // MarkSelf on the prototype and on every object a member holds.
    virtual bool MarkChildren(uint32_t* markBits, int32_t bitCount) final;
    // Frees the contents of an unreachable object (weak references first);
    // with keepSmallMap a map of 8 buckets or fewer stays, empty, for reuse.
    // Classes other than plain objects destroy themselves here.
    virtual void Free(bool keepSmallMap);
    // Free on the collector thread: FreeDeferred, then classes destroy
    // themselves.
    virtual void ThreadFree(bool keepSmallMap, GCReleaseLists* lists);
    // Every weak reference to this object loses its target; the array is freed.
    virtual void ClearWeakRefs();
    // The dispose member's cell while dispose calls are active and it holds
    // a struct; else null.
    virtual RValue* GetSpecialMember() final;

    // ---- members ----------------------------------------------------------

    // Own member cell or null (no creation). Inline: the interpreter reads
    // locals and members through it on every access.
    RValue* FindSlot(int32_t slot) const
    {
        if (varMap == nullptr) return nullptr;
        const SlotMap::Cell* cell = varMap->Find(slot);
        return cell != nullptr ? cell->value : nullptr;
    }
    bool IsExtensible() const { return (m_Flags & ZQOBJECT_FLAG_EXTENSIBLE) != 0; }
    // Makes the member table big enough for count members, so a creator that
    // knows how many it will add spares the table its doublings. A bigger
    // table is left as it is; members and lookups are unchanged.
    void ReserveMembers(int32_t count);
    // Records a weak reference to this object.
    void AddWeakRef(CWeakRef* weakRef);

    // Member setters: nothing (null) when the object is not extensible;
    // otherwise the own cell, its old counted payload released, holds the
    // new value with the given value flags word. The By-name forms take the
    // slot from Code_Variable_FindOrAdd.
    RValue* SetSlotValue(int32_t slot, const RValue* value, uint32_t valueFlags);
    RValue* SetSlotInt(int32_t slot, int32_t value, uint32_t valueFlags);
    RValue* SetSlotReal(int32_t slot, double value, uint32_t valueFlags);
    RValue* SetSlotObject(int32_t slot, ZQObjectBase* object, uint32_t valueFlags);
    RValue* SetSlotString(int32_t slot, const char* text, uint32_t valueFlags);
    RValue* SetSlotInt64(int32_t slot, int64_t value, uint32_t valueFlags);
    RValue* SetSlotBool(int32_t slot, int32_t value, uint32_t valueFlags);
    RValue* SetSlotRef(int32_t slot, int64_t value, uint32_t valueFlags);
    RValue* AddValue(const char* name, const RValue* value, uint32_t valueFlags);
    RValue* AddInt(const char* name, int32_t value, uint32_t valueFlags);
    RValue* AddReal(const char* name, double value, uint32_t valueFlags);
    RValue* AddObject(const char* name, ZQObjectBase* object, uint32_t valueFlags);
    RValue* AddString(const char* name, const char* text, uint32_t valueFlags);
    RValue* AddInt64(const char* name, int64_t value, uint32_t valueFlags);
    RValue* AddBool(const char* name, int32_t value, uint32_t valueFlags);
    RValue* AddRef(const char* name, int64_t value, uint32_t valueFlags);
    RValue* AddPtr(const char* name, void* value, uint32_t valueFlags);

    // ---- collector --------------------------------------------------------

    // Appends the object to the collector's mark list unless it is already
    // queued or marked, or (unless forced) older than the collected generation.
    void QueueMark(bool forced);
    // The collector-thread form of Free: the strings, arrays and owned
    // objects of member cells go to the release lists for the main thread;
    // without lists (main thread only) every cell is released in place.
    void FreeDeferred(bool keepSmallMap, GCReleaseLists* lists);
    // Frees an unreachable object on the main thread: method values are
    // destroyed; plain objects (kinds 0, 2, 4) go on their kind's free list;
    // everything else is destroyed.
    static void Recycle(ZQObjectBase* object, bool keepSmallMap);

    // Makes object an instance of a native engine class. The class's
    // prototype is built on the first call (one accessor member per table
    // entry) and kept in *prototypeHolder and the root container. The holder
    // is remembered for ForgetNativePrototypes, so it must live as long as
    // the process (a static).
    static void SetupNativeClass(ZQObjectBase* object, ZQObjectBase** prototypeHolder, const char* className,
                                 const char* prototypeClassName, const NativeClassMember* members,
                                 int32_t memberCount);
    // Empties every holder SetupNativeClass filled, so each class makes its
    // prototype again on next use: a prototype holds its members at the slots
    // of the variable numbering it was made under, and lives in the root
    // container. Called when that container is released.
    static void ForgetNativePrototypes();
    // The variable numbering starts afresh (Code_Variable_Init): the
    // prototypes are forgotten, unless they are kept across it.
    static void NativeSlotsRenumbered();
    // Set while the game data loads: its curves and sequences are made before
    // its variable table starts the numbering afresh, so their prototypes
    // stay (they are the ones those objects hold) and RebindNativePrototypes
    // moves their members once the numbering is final.
    static void KeepNativePrototypesAcrossRenumbering(bool keep);
    // Moves every native prototype's members to the slots their names have
    // now.
    static void RebindNativePrototypes();

    // ---- fields -------------------------------------------------------------

    SlotMap* varMap = nullptr;             // null until the first member is made
    ZQObjectBase* m_Next = nullptr;        // free-list and freed-list link
    ZQObjectBase* m_Prev = nullptr;        // free-list back link; a local scope's outer scope
    ZQObjectBase* m_Prototype = nullptr;   // next object of the lookup chain
    const char* m_ClassName = nullptr;
    ObjectGetHook m_GetHook = nullptr;
    ObjectDeleteHook m_DeleteHook = nullptr;
    ObjectDefineHook m_DefineHook = nullptr;
    CWeakRef** m_WeakRefs = nullptr;       // weak references that point here
    uint32_t m_WeakRefCount = 0;
    uint32_t m_DeclaredCount = 0;          // members the creator announced
    int32_t m_Flags = ZQOBJECT_FLAG_EXTENSIBLE;
    uint32_t m_LargestDeclaredCount = 0;   // kept across reuse
    uint32_t m_LastMark = 0;               // collection counter of the last mark
    int32_t m_Generation = 0;
    uint32_t m_CreationStamp = 0;          // collection counter at creation
    int32_t m_TableIndex = -1;             // -1 while not registered
    int32_t m_Kind = ZQOBJECT_KIND_STRUCT;
    uint32_t m_DefaultCellKind = KIND_UNSET;
    int32_t m_MapWord = 0;                 // 0 whenever the map is made; saved with instance states

protected:
    // Releases every member cell and frees the map (with keepSmallMap a map
    // of 8 buckets or fewer is emptied and kept); clears the prototype.
    // Without lists (main thread) cells go back to the pool at once; with
    // them strings, arrays and owned objects wait on the value list for the
    // main thread and the other cells go on the cell list.
    void ReleaseMembers(bool keepSmallMap, GCReleaseLists* lists);

private:
    // Registration half shared by the constructor and ZQObjectBase_Alloc.
    void Register();
    RValue* WritableCell(int32_t slot);

    friend ZQObjectBase* ZQObjectBase_Alloc(uint32_t, uint32_t, int32_t);
};

// A plain object: reused from the kind's free list or made new; registered,
// extensible, in the new-object generation.
ZQObjectBase* ZQObjectBase_Alloc(uint32_t declaredCount, uint32_t defaultCellKind, int32_t objectKind);

// Non-virtual twin of GetOrCreateSlot.
// A member table its object let go of: on the main thread, kept for a later
// struct's table of the same size when there is room; else deleted.
void ZQObjectBase_SpareMemberTable(SlotMap* table);
// The size class a member table is kept in as a spare (0 ..
// ZQObjectBase_SpareTableClasses - 1), or -1 when no table of its size is
// kept; at most ZQObjectBase_SpareTablesPerClass of each class are. Any thread.
constexpr int32_t ZQObjectBase_SpareTableClasses = 5;
constexpr int32_t ZQObjectBase_SpareTablesPerClass = 128;
int32_t ZQObjectBase_SpareTableClass(const SlotMap* table);

RValue* ZQObjectBase_GetOrCreateSlot(ZQObjectBase* object, int32_t slot);
RValue* ZQObjectBase_GetOrCreateSlotByName(ZQObjectBase* object, const char* name);
// Own cell of a name, or null (unknown name, no map, no such member).
RValue* ZQObjectBase_FindSlotByName(ZQObjectBase* object, const char* name);
// True when the own cell exists and is not unset.
bool ZQObjectBase_HasMember(ZQObjectBase* object, const char* name);
// Makes the object held by a struct value a script struct ("Object", the
// struct prototype, the standard hooks). Values without an object are ignored.
void ZQObjectBase_InitAsStruct(RValue* value);

// Deletes every object left on the per-kind free lists (end of the program).
void ObjectKinds_FreeAll();
// First object of a kind's free list (null when empty or no list).
ZQObjectBase* ObjectKinds_FreeListHead(int32_t objectKind);
// Puts a chain linked both ways through m_Next and m_Prev (head .. tail) in
// front of a kind's free list, in constant time. Kinds without a list are
// ignored.
void ObjectKinds_SpliceFront(int32_t objectKind, ZQObjectBase* head, ZQObjectBase* tail);

// True for a callable value: a method object, or a number, integer, bool or
// function ref naming a registered built-in, an existing script or an
// extension function.
bool RValue_IsMethodOrFunction(const RValue* value);

// Releases a member cell or element of an object being freed or destroyed:
// a string loses its reference and a ptr value that owns its object destroys
// it; an array value is dropped without touching its body, which may belong
// to a holder freed earlier in the same sweep (array counts only steer
// copy-on-write, so a surviving array merely keeps one count too many). The
// cell keeps its kind word.
void ObjectCell_Release(RValue* cell);
// True for the cells the collector thread leaves to the main thread: strings
// (their counts), arrays (their bodies) and ptr values owning an object
// (whose destructor may touch main-thread state).
bool ObjectCell_ReleasesOnMainThread(const RValue& cell);

// The kind code of a value.
inline uint32_t RValue_Kind(const RValue* value)
{
    return value->kind & RVALUE_KIND_MASK;
}
