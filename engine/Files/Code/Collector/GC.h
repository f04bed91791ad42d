#pragma once
// The garbage collector: what the rest of the engine calls.
//
// The collector frees the script-visible objects (structs, instances, method
// values, arrays through their holders, weak references) once nothing
// reaches them. It is generational (five generations, GC_Generation.h),
// incremental (marking runs in time slices at the start of frames and resumes
// where it stopped, GC_Mark.h) and partly concurrent (freeing runs on the
// collector thread while the next frames run, GC_Thread.h). Old-to-young
// references are tracked by the write barrier, which every store of an
// object into another object runs. Objects with a dispose member
// ("@@Dispose@@" holding a method) get it called once before they are freed.
//
// The main loop runs one step per frame (GC_Collect(-1)) before input and
// Update. Everything here belongs to the main thread.

#include <cstdint>
#include <vector>

// The collected object record, its kinds and flags.
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Collector/GC_Roots.h"

// ---- new objects -----------------------------------------------------------------

// Generation given to a newly created object: 0, or 4 while the game data
// loads (from the creation of the global object to the end of the load).
int32_t GC_GetNewObjectGeneration();
// Set by the game-data load only.
void GC_SetNewObjectGeneration(int32_t generation);

// ---- stores ----------------------------------------------------------------------

// Run after an object pointer (stored) is written into another object or data
// structure (holder). Off the main thread it logs the thread-safety warning
// and still runs. While marking is in progress it keeps the stored object
// alive for the running collection; when the stored object is younger than
// the holder it remembers the pair in the generation maps.
void GC_WriteBarrier(ZQObjectBase* holder, ZQObjectBase* stored);

// The highest generation of an object whose reference was dropped by
// overwriting a value with undefined since the last collection started
// (-1: none). The next automatic collection collects at least one generation
// above it (at most 3).
extern int32_t GC_HighestDroppedGeneration;

// Raises GC_HighestDroppedGeneration to the object's generation (null: nothing).
void GC_NoteDroppedReference(ZQObjectBase* object);

// ---- collections -------------------------------------------------------------------

// One collection step. generation -1: automatic (time-sliced, freeing handed
// to the collector thread); 0 .. 4: a complete collection of generations 0
// up to that one in this step, freeing on the main thread. A pending full
// collection request also makes the step complete, with generations 0 .. 3.
// Nothing happens while automatic collection is off and no full collection
// is requested, or when called from inside a step (a dispose method).
void GC_Collect(int32_t generation);

// A complete collection of all generations with the automatic switch on for
// its duration, then waits for the collector thread. Nothing when headless.
void GC_CollectAll();

// Waits for the collector thread, then forgets every generation record (maps,
// ranges, counts): the target generation and step counter go back to 0.
void GC_Reset();

// Waits for the collector thread, takes the global object out of the
// generation maps and drops the runtime's pointers to the global object, the
// root container and the shared prototypes, so that the next GC_CollectAll
// frees what they held (shutdown, game switch).
void GC_ReleaseGlobalRoots();

// Ends any collection in progress (its marks are dropped; nothing is freed)
// and stops and joins the collector thread, finishing its pending work here.
// Shutdown and tests call it last.
void GC_Stop();

// ---- settings ----------------------------------------------------------------------

// Automatic collection (gc_enable); on at start.
void GC_SetEnabled(bool enabled);
bool GC_IsEnabled();

// Asks the next step for a complete collection of generations 0 .. 3 (gc_collect).
void GC_RequestFullCollection();

// Time budget per step in microseconds (gc_target_frame_time); 100 at start.
// A negative value -t asks for an adaptive budget of at least t.
void GC_SetTargetFrameTime(int64_t micros);
int64_t GC_GetTargetFrameTime();

// Whether sweeps hand their freeing to the collector thread (debug_event
// "MultithreadGCOn" / "MultithreadGCOff"); on at start. Takes effect at the
// next sweep.
void GC_SetThreadSwitch(bool on);
bool GC_GetThreadSwitch();

// ---- state and statistics ----------------------------------------------------------

constexpr int32_t GCState_Idle = 0;
constexpr int32_t GCState_Marking = 1;
// Marking is over; the unreachable objects are being freed (or handed to the
// collector thread) a slice of the object table at a time.
constexpr int32_t GCState_Sweeping = 2;
// The sweep is done; the survivors are being promoted and moved down the
// object table a slice at a time. No collection starts until that ends.
constexpr int32_t GCState_Compacting = 3;

// Idle, marking, sweeping or compacting.
int32_t GC_GetState();

// True while the object is unreachable and waits for a later slice of the
// running sweep: whatever still finds it (a weak reference) must treat it as
// gone already.
bool GC_AwaitsSweep(const ZQObjectBase* object);

struct GCStats {
    // Of the last generation collected, when a collection finished in the
    // last step; else 0.
    int32_t objectsTouched;
    int32_t objectsCollected;
    int64_t traversalTime;
    int64_t collectionTime;     // last collection time (microseconds)
    int32_t gcFrame;            // collection-step counter
    int32_t generationCollected;
    int32_t numGenerations;     // 5
    int32_t objectsInGeneration[5];
};

void GC_GetStats(GCStats* stats);

// Whether marking queues its root sets in the order of their table places
// (a recorded or played-back run, each of whose playbacks must free alike).
bool GC_MarksInTableOrder();
// Puts objects in the order of their table places.
void GC_SortByTablePlace(std::vector<ZQObjectBase*>& objects);
