#pragma once
// The collector's side of value stores: the collected object record, the write
// barrier, dropped-reference notes and the root stack.
//
// This is the part of the collector that value code calls. Marking, sweeping,
// generations and the collector thread are not here yet; until they are, the
// barrier only checks the thread, every object is born in the generation
// GC_GetNewObjectGeneration gives (0), and nothing is ever collected: whoever
// creates a collected object is responsible for deleting it.

#include <cstdint>

// The collected object record, its kinds and flags.
#include "engine/Files/Code/ObjectBase.h"

// Generation given to a newly created object.
int32_t GC_GetNewObjectGeneration();

// Run after an object pointer (stored) is written into another object or data
// structure (holder). Off the main thread it logs the thread-safety warning.
void GC_WriteBarrier(ZQObjectBase* holder, ZQObjectBase* stored);

// The highest generation of an object whose reference was dropped by
// overwriting a value with undefined since the last collection started
// (-1: none). The next automatic collection starts from there.
extern int32_t GC_HighestDroppedGeneration;

// Raises GC_HighestDroppedGeneration to the object's generation (null: nothing).
void GC_NoteDroppedReference(ZQObjectBase* object);

// The root stack: compiled code and the runtime push the object they are
// writing into and pop it afterwards; value copies run the write barrier with
// the top entry as holder.
void GCRoots_Push(ZQObjectBase* object);
// Pops n entries; the depth never goes below 0.
void GCRoots_Pop(int n);
// The top entry, or null when the stack is empty.
ZQObjectBase* GCRoots_Top();
int GCRoots_Depth();

// Keeps an object on the root stack for a scope, so that an error thrown
// while it is being written cannot leave the stack unbalanced.
class GCRootsGuard {
public:
    explicit GCRootsGuard(ZQObjectBase* object) { GCRoots_Push(object); }
    ~GCRootsGuard() { GCRoots_Pop(1); }
    GCRootsGuard(const GCRootsGuard&) = delete;
    GCRootsGuard& operator=(const GCRootsGuard&) = delete;
};
