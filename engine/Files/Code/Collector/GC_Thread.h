#pragma once
// The collector thread, "GC Thread": frees the objects a sweep hands over
// while the next frames run.
//
// The main thread takes unreachable objects out of the object table and the
// generation maps, clears their weak references and appends them to the
// hand-over list; then it publishes the batch by raising the issued counter
// (release order). The thread sees it (acquire), destroys the array holders
// left by the previous batch, runs each object's collector-thread free
// (slot 7) with the release lists, keeps plain objects on its own per-kind
// freed lists, and raises the done counter (release order). The main thread
// reads the release lists and the freed lists only after it has seen the
// done counter reach the issued counter (acquire), and hands out a new batch
// only after it has processed them: the two counters are the only
// synchronisation, and at most one batch is ever in flight.
//
// Stopping: GC_StopThread asks the thread to stop, wakes it and joins it;
// whatever it left undone is finished on the main thread, so tests and
// shutdown end with nothing pending.

#include <cstdint>

class ZQObjectBase;

// Creates and starts the thread unless it runs already.
void GC_StartThread();
// Stops and joins the thread (nothing when it is not running), then finishes
// any batch still pending and destroys the array holders still waiting.
void GC_StopThread();
// True while the thread runs.
bool GC_ThreadRunning();
// True on the collector thread itself, which frees only objects the sweep
// found unreachable and so must not read the main thread's marking state.
bool GC_OnCollectorThread();

// ---- the main thread's side --------------------------------------------------

// Appends an object, already out of the object table and the maps, to the
// hand-over list of the next batch.
void GC_HandOver_Add(ZQObjectBase* object);
// Objects on the hand-over list.
int32_t GC_HandOver_Count();
// Publishes the hand-over list as a batch; with nothing handed over and no
// array holders waiting, only the thread's work time is set to 0.
void GC_HandOver_Issue();
// True while a batch is issued and the thread has not finished it.
bool GC_BatchPending();
// Waits (spinning) until the thread has finished the issued batch, running it
// here when the thread does not run; then processes the release lists.
void GC_WaitForThread();
// The main-thread half of the freeing: splices the thread's freed lists in
// front of the per-kind free lists, releases the listed values, gives the
// cells back and empties the hand-over, value and cell lists.
void GC_ProcessReleaseLists();
// The same for a batch already done, a slice at a time: stops once the
// step that began at stepStart has used its budget, and is called again in a
// later step. True when everything is processed. The freed objects join the
// free lists only at the end, since values still to be released may lie in
// their storage.
bool GC_ProcessReleaseListsWithin(int64_t budget, int64_t stepStart);
// True when a finished batch still awaits GC_ProcessReleaseLists.
bool GC_ReleaseListsPending();

// Microseconds the thread spent on its last round's work.
int64_t GC_ThreadWorkTime();
