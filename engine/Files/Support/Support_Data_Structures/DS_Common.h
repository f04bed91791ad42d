#pragma once
// What the six data-structure containers (lists, maps, grids, stacks, queues,
// priority queues) share: their kind numbers, the data-structure precision
// every comparison inside a container uses, how a value is stored so that
// the collector sees it, the size limit, and the cascade that destroys the
// nested lists and maps a list or map owns through marked values.
//
// Containers belong to the main thread. Maps are also filled from other
// threads under "DsMutex" (DS_HandleTables.h), which every list and map clear
// holds for its whole run.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class DS_GCProxy;

// Kind numbers (also the second argument of ds_exists and the proxy's kind).
enum DsKind : int32_t {
    DS_KIND_MAP = 1,
    DS_KIND_LIST = 2,
    DS_KIND_STACK = 3,
    DS_KIND_QUEUE = 4,
    DS_KIND_GRID = 5,
    DS_KIND_PRIORITY = 6,
};

// ---- the data-structure precision ------------------------------------------------

constexpr double DS_DEFAULT_PRECISION = 0.00000001;
// Process-wide; only DS_SetPrecision changes it.
extern double g_DsPrecision;
// The store behind ds_set_precision: the absolute value of the argument.
void DS_SetPrecision(double precision);
// The comparison of a stored value with a given one: 0 equal, -1 or 1
// ordered, -2 incomparable (a value's own comparison in mode 0, within the
// precision). May raise "Cannot compare unset variables".
int DS_Compare(const RValue& stored, const RValue& given);

// ---- limits and switches -----------------------------------------------------------

// The most values one list, grid or text-read container holds (as many as a
// script array may). Indexes come from scripts, and a list set far past its
// end would otherwise ask for all the slots in between at once.
constexpr int32_t DS_MAX_VALUES = 1 << 27;

// The engine's debug-warnings switch, on at start; release mode turns it off.
// The grid maximum and minimum consult it before warning about mixed values.
extern bool g_DsDebugWarnings;

// ---- slots ---------------------------------------------------------------------------

// An empty slot of any container holds the number 0, never undefined.
inline void DS_SetZero(RValue& slot)
{
    slot.flags = 0;
    slot.kind = KIND_NUMBER;
    slot.v64 = 0;
}
// Drops the container's reference and leaves the number 0.
inline void DS_ReleaseSlot(RValue& slot)
{
    slot.Free();
    DS_SetZero(slot);
}
// Resizes a container's slot storage to capacity slots; slots added hold
// the number 0 and slots cut off must have been released. False (nothing
// changed) when memory ran out.
bool DS_ResizeSlots(RValue** items, int32_t* capacity, int32_t newCapacity);

// Values whose store the collector must learn of: arrays, structs and
// methods, accessors.
inline bool DS_IsCollectable(const RValue& value)
{
    return RValueKind_IsCollected(value.kind);
}

// Brackets the stores of one operation into a container. When collectable is
// set, the container's proxy is made if it has none, and it stays on the
// collector's root stack until the scope ends, so the copies' write barrier
// names it as the holder. Values that are not collectable run no barrier and
// need neither.
class DsStoreScope {
public:
    DsStoreScope(DS_GCProxy** proxy, DsKind kind, void* container, bool collectable);
    ~DsStoreScope();
    DsStoreScope(const DsStoreScope&) = delete;
    DsStoreScope& operator=(const DsStoreScope&) = delete;

private:
    bool pushed_ = false;
};

// ---- nested containers -------------------------------------------------------------

// Held by every clear of a list or map (so by their destruction too). It
// takes "DsMutex" for the clear's whole run. The outermost clear starts a
// cascade; clears that run inside it join it. Each marked value handed to
// DestroyMarked names a list or map that is queued for destruction, unless
// it is missing, already queued, or the container being cleared by a clear
// of this cascade (so a container that marks itself, two containers that
// mark each other, or one handle marked twice are each destroyed once).
// Finish, called by the outermost clear after its own values are gone,
// destroys the queued containers one by one from a work list (their clears
// queue what they mark), so a long chain of nested lists never deepens the
// native stack. A clear left by an error drops its queue: those containers
// stay alive in their table slots.
class DsCascade {
public:
    // ownStamp: the destroy stamp of the container being cleared.
    explicit DsCascade(uint32_t* ownStamp);
    ~DsCascade();
    DsCascade(const DsCascade&) = delete;
    DsCascade& operator=(const DsCascade&) = delete;

    // Looks at one stored value: with the map mark (which wins) or the list
    // mark set, the value converted to an integer names the container.
    // A value that does not convert raises the conversion's runtime error.
    void DestroyMarked(const RValue& value);
    // Outermost clear: destroys every queued container and empties its slot.
    void Finish();

private:
    bool outermost_ = false;
};

// True when a value carries either nested-container mark.
inline bool DS_IsMarked(const RValue& value)
{
    return (value.kind & (RVALUE_MARK_NESTED_LIST | RVALUE_MARK_NESTED_MAP)) != 0;
}
