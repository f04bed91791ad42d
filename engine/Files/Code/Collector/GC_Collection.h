#pragma once
// The collector's process-wide state, shared by its own files (GC.cpp,
// GC_Collect.cpp). Not for other code: use GC.h.

#include <cstdint>

#include "engine/Files/Code/Collector/GC_Generation.h"

struct GCCollector {
    bool enabled = true;            // automatic collection
    bool fullRequest = false;       // gc_collect
    bool threadSwitch = true;       // sweeps may use the collector thread
    bool threadInUse = false;       // copied from the switch at each sweep
    bool droppedSwitch = true;      // dropped references may raise the target
    bool inStep = false;            // a step is running (dispose calls re-enter)
    bool finishedThisStep = false;  // a collection finished in the last step
    int32_t state = 0;              // 0 idle, 1 marking, 3 compacting
    int32_t target = 0;             // generation of the next automatic collection
    int32_t lastCollected = 0;
    int32_t stepCounter = 0;
    int64_t budget = 100;           // microseconds per step; negative: adaptive minimum
    float estimate = 0.0f;          // marks per slice before the clock is read
    int32_t previousLive = -1;      // live objects seen by the previous step
    IndexRange range;               // object-table range of the running collection
    int32_t rootAge = 0;            // root age found when the collection started
    int32_t disposeSlot = -1;       // slot id of "@@Dispose@@" once it exists
    int64_t stepStart = 0;
    int64_t lastStepTime = 0;
    int64_t lastCollectionTime = 0;
    int64_t lastStepEnd = 0;        // clock when the previous step ended
    int64_t lastStepFrameStart = 0; // frame start seen by the previous step
    int64_t handOverTime = 0;       // microseconds the last hand-over to the thread took
    int64_t madeAtLastStep = -1;    // objects ever made, as the previous step counted them
    int64_t madeSinceLastStep = 0;  // objects made between the previous step and this one
};

extern GCCollector g_Collector;

// The clock the collector's steps measure their budget, their records'
// times and their hand-overs by: the microsecond clock, except while the
// game clock is stepped (an input recording is made or played back). Then
// it counts the collector's own work: every read moves it on by
// GC_WorkMicrosPerRead, and the loops read it once per fixed batch of work.
// What a step gets done, and so what is freed in which frame and where the
// next objects land, is then the same on every run however busy the machine
// is; names the game makes from struct addresses stay the same too.
int64_t GC_Now();
constexpr int64_t GC_WorkMicrosPerRead = 4;

// The collector thread is left out while the game clock is stepped: when its
// batch is done depends on how the system schedules it, so the main thread
// frees what a sweep finds itself.
bool GC_ThreadAllowed();

// The collection proper: starts or resumes the collection of generations
// 0 .. n; step is the collection-step counter; complete runs it to its end
// in this call, freeing on the main thread.
void GC_RunCollection(int32_t n, int32_t step, bool complete);

// Drops a collection in progress: state idle, mark list and range emptied.
// A compaction under way is finished first, since a half-promoted table
// would hold old-to-young references the maps do not know.
void GC_AbandonCollection();

// While the compaction walk is under way, an object it has yet to reach and
// will promote is promoted now (the walk then leaves it), so that the write
// barrier compares the generations the objects will have once the walk ends.
void GC_PromoteAhead(ZQObjectBase* object);
