#pragma once
// Script arrays: bodies, copy-on-write, growth and element access.
//
// An array value (kind 2) points to an RValueArray, a growable vector of
// values. The body belongs to its collector object, GCArrayThing (one holder
// per body): the body lives as long as the holder, and the collector frees
// it, never a reference count.
//
// Copy-on-write. While g_ArrayCopyOnWrite is on, each body counts the values
// that refer to it and remembers the array owner id of the script scope that
// owns it. A write through a value from another scope (g_CurrentArrayOwner
// differs) to an array that others still refer to first gives that value a
// private copy, so the other holders keep what they had. With the switch off
// arrays are plain shared references: no counts, no owner ids, no copies.
//
// Every routine here runs on the main thread. Errors are script runtime
// errors (ReportRuntimeError), which unwind the running script code; while
// errors are suppressed the routines return without storing anything.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Value/RValue.h"

// Array flags.
constexpr uint32_t ARRAY_FLAG_IMMUTABLE = 1;    // every write is refused
constexpr uint32_t ARRAY_FLAG_GROW_BY_HALF = 2; // capacity x 3 / 2 on growth

// The index that stands for the whole value rather than one element.
constexpr int32_t ARRAY_INDEX_WHOLE_VALUE = INT32_MIN; // 0x80000000

// The largest length an array may reach (2 GB of elements). Writing beyond it
// is refused with a runtime error instead of asking for tens of gigabytes.
constexpr int32_t ARRAY_MAX_LENGTH = 1 << 27;

// Count argument of Array_CreateCopy that means "up to the source's end".
constexpr int32_t ARRAY_COPY_ALL = 0x7FFFFFFF;

struct RValueArray {
    GCArrayThing* holder; // the collector object that owns this body
    RValue* elements;     // capacity elements; null while capacity is 0
    uint64_t ownerId;     // array owner id of the owning scope (0 = none yet)
    int32_t refCount;     // values referring to the array (copy-on-write only)
    uint32_t flags;
    int32_t length;       // elements in use
    int32_t capacity;     // elements allocated

    RValue* At(int32_t index) { return &elements[index]; }
    int32_t Length() const { return length; }
};

// ---- the current array owner -------------------------------------------------

// Sets g_CurrentArrayOwner for a scope and restores the previous id when the
// scope ends, also when it is left by a script error.
class ArrayOwnerScope {
public:
    explicit ArrayOwnerScope(uint64_t ownerId) : saved_(g_CurrentArrayOwner) { g_CurrentArrayOwner = ownerId; }
    ~ArrayOwnerScope() { g_CurrentArrayOwner = saved_; }
    ArrayOwnerScope(const ArrayOwnerScope&) = delete;
    ArrayOwnerScope& operator=(const ArrayOwnerScope&) = delete;

private:
    uint64_t saved_;
};

// Sets the copy-on-write switch from the game-options word (bit 29); the
// reader of the options chunk calls it.
void Array_ReadCopyOnWriteOption();

// ---- bodies ----------------------------------------------------------------

// A new empty array with its holder; while copy-on-write is on, reference
// count 1 and owner id 0. Null only when memory ran out (already reported).
RValueArray* Array_Create();

// Array_Create with n elements, each the number 0, at a capacity of exactly
// n: what growing the new array to hold index n - 1 gives, in one step (an
// array literal's storage, made for every literal run). n outside 1 ..
// ARRAY_MAX_LENGTH takes that growth itself, its report included. Null only
// when memory ran out for the body (already reported); when it runs out for
// the elements the array stays empty.
RValueArray* Array_CreateSized(int32_t n);

// A copy of count elements of source starting at first (ARRAY_COPY_ALL: up to
// the source's end; the range is clipped to the source), owned by ownerId.
// The elements are copied by the value copy rules (counted payloads take a
// reference). While copy-on-write is on the copy's count is 1 and the
// source's count drops by one: the caller's value moves from source to copy.
RValueArray* Array_CreateCopy(RValueArray* source, uint64_t ownerId, int32_t first, int32_t count);

// ---- compiled code -----------------------------------------------------------

// The element to write at index of v: v becomes an array when it is none,
// gets a private copy when copy-on-write asks for one, and grows to hold the
// index. Null for a negative index (or when an error was suppressed).
RValue* Array_GetWritableElement(RValue* v, int32_t index);

// The element of an array argument for reading: null for anything but an
// in-range element of an array; "ARRAY argument is unset" for an unset value.
RValue* Array_ReadArgElement(RValue* v, int32_t index);

// ---- interpreter, variable access, built-ins ---------------------------------

// The interpreter's and the variable layer's element access. index may be
// ARRAY_INDEX_WHOLE_VALUE. Read mode copies element index of v into dest
// (through the getter for an accessor). Write mode makes dest a reference to
// the element (a ptr value stamped with VM_ReferenceCounter; the array's
// holder becomes VM_ArrayWriteContainer), turning a non-array element into a
// new empty array; with grow the array is copied when another scope owns it
// and grows to hold the index. False, with dest the number 0 and the
// array-index error state set, for an index outside the array.
bool Array_AccessElement(RValue* dest, RValue* v, ZQObjectBase* self, int32_t index, bool writeMode, bool grow);

// Stores value into element index of the array held by target (copy on
// write, growth; a target that holds no array becomes one).
// ARRAY_INDEX_WHOLE_VALUE replaces the whole target. A negative index stores
// nothing and sets the array-index error state. Returns the array's length.
int RValue_SetIndexed(RValue* target, const RValue* value, ZQObjectBase* self, int32_t index);

// RValue_SetIndexed on a value that already holds an array, without the
// copy-on-write test (array literals being filled).
int Array_SetElement(RValue* arrayValue, const RValue* value, ZQObjectBase* self, int32_t index);

// Stores value into one element slot: through the setter when the slot
// holds an accessor object, else a full value assignment.
void Array_StoreElement(RValue* element, const RValue* value, ZQObjectBase* self, int32_t index);

// Loads one element into dest: through the getter when the element holds an
// accessor object, else a full value assignment.
void Array_LoadElement(RValue* dest, const RValue* element, ZQObjectBase* self, int32_t index);

// True for a struct value (whole kind word, marks included) whose object is
// an accessor object.
bool RValue_IsAccessorObject(const RValue& v);

// ---- accessor objects ---------------------------------------------------------

// Member slots of an accessor object.
constexpr int32_t PROPERTY_SLOT_STORE = 0;
constexpr int32_t PROPERTY_SLOT_GETTER = 1;
constexpr int32_t PROPERTY_SLOT_SETTER = 2;

// An accessor object ("Property", object kind 4): reading an element of it
// calls getter, writing calls setter, both with store as self (or, when store
// is null, the self of the access).
ZQObjectBase* Property_Create(ZQObjectBase* store, TRoutine getter, TRoutine setter);
