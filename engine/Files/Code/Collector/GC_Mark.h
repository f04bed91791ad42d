#pragma once
// Marking: the mark stamp, the mark list and the mark bitmap.
//
// A collection marks an object by stamping it with the collection counter
// (its last mark) and setting its bit in the mark bitmap, one bit per object
// table slot. Objects to visit wait on the mark list, which grows while the
// loop runs; marking is incremental, so the list and the loop's position
// survive from one frame's step to the next. An object is queued at most once
// per collection (flag 0x10 while it waits). Main thread only.

#include <cstdint>


class GCArrayThing;
class ZQObjectBase;
struct RValue;

// Collection counter: the mark stamp, + 1 for every collection started.
extern uint32_t GC_CollectionCounter;
// Generation of the running collection (objects above it are only marked
// through forced entries); 5 once the collection sweeps.
extern int32_t GC_CollectedGeneration;
// Objects marked by the running collection.
extern int32_t GC_MarkedCount;
// Set by the mark loop for a forced entry; read and cleared by the next Mark.
extern bool GC_MarkEntryForced;

constexpr uint8_t GCMARK_ENTRY_OBJECT = 0;
constexpr uint8_t GCMARK_ENTRY_VALUE = 1;

struct GCMarkEntry {
    void* target; // ZQObjectBase* or RValue*; null once forgotten
    uint8_t kind;
    uint8_t forced;
};

void GC_MarkList_Append(void* target, uint8_t kind, bool forced);
int32_t GC_MarkList_Count();
GCMarkEntry* GC_MarkList_At(int32_t index);
// Empties the list; queued objects still on it lose their queued flag.
void GC_MarkList_Clear();

// Queues the object a value refers to: a struct's or accessor's object, an
// array's holder; other kinds nothing.
void RValue_QueueMark(const RValue* value);

// Queues the values of an object's members. A large member map is walked a
// slice at a time by the mark loop instead, beside the mark list.
void GC_QueueMembers(ZQObjectBase* object);

// Queues the objects of an array's elements. A long array is walked a slice
// at a time by the mark loop instead, beside the mark list.
void GC_QueueElements(GCArrayThing* holder);

// Finishes at once a walk of the array's elements that waits for the mark
// loop. Built-ins that move elements within an array call it first: a move
// runs no write barrier, so an element moved from the part not walked yet
// into the part walked already would never be marked.
void GC_FinishElementScan(const GCArrayThing* holder);

// True while a walk of members or elements waits for the mark loop.
bool GC_MemberWalksPending();

// Drops an object's entries from the mark list (an object destroyed while it
// waits there) and clears its queued flag.
void GC_MarkList_Forget(ZQObjectBase* object);

// ---- the mark bitmap ---------------------------------------------------------

// Sizes the bitmap to the object table's capacity. A new collection clears
// it whole; a resumed one clears only the words added since.
void GC_MarkBitmap_Prepare(bool newCollection);
uint32_t* GC_MarkBitmap_Words();
int32_t GC_MarkBitmap_WordCount();
// Bits the bitmap holds (the table capacity it was sized for).
int32_t GC_MarkBitmap_BitCount();
bool GC_MarkBitmap_Test(int32_t index);
// Frees the bitmap (reset, tests).
void GC_MarkBitmap_Free();

// ---- the mark loop -----------------------------------------------------------

// Where the loop resumes: the first entry not processed yet.
int32_t GC_MarkList_ResumePosition();
void GC_MarkList_SetResumePosition(int32_t position);

// Processes entries from the resume position until the list is used up
// (true) or, unless complete, until the budget (microseconds since
// stepStart) is spent, looked at only after minMarks marks and from then on
// after every few microseconds of work (false, the position is kept for the
// next step). An object entry runs the object's Mark with the entry's forced
// indication and clears its queued flag; a value entry queues what the value
// refers to. Slices of member-map and element walks count as marks, one per
// cell or element looked at.
bool GC_MarkLoop(bool complete, int64_t budget, int64_t stepStart, int32_t minMarks);

// True while entries or member-map walks wait for the loop.
bool GC_MarkWorkPending();
