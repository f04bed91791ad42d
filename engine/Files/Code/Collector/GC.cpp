#include "engine/Files/Code/Collector/GC.h"

#include <algorithm>

#include "engine/Files/Code/Collector/GC_Collection.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_Thread.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ObjectPrototypes.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Object/GlobalObject.h"

namespace {

// Generation of new objects: the game-data load raises it to 4 while it
// creates the objects that live for the whole game.
int32_t g_NewObjectGeneration = 0;

constexpr const char* BarrierThreadWarning =
    "You are copying a struct/array to another struct/array or a data structure on a thread";

bool ValidGeneration(int32_t generation)
{
    return generation >= 0 && generation < GC_GenerationCount;
}

// Whether the running collection must still visit the stored object: it
// was made before the collection started, is not marked yet and lies in the
// collected generations.
bool NeedsShading(const ZQObjectBase* stored)
{
    return g_Collector.state == GCState_Marking && stored->m_CreationStamp != GC_CollectionCounter &&
           stored->m_LastMark != GC_CollectionCounter && stored->m_Generation <= GC_CollectedGeneration;
}

} // namespace

int32_t GC_HighestDroppedGeneration = -1;

int32_t GC_GetNewObjectGeneration()
{
    return g_NewObjectGeneration;
}

void GC_SetNewObjectGeneration(int32_t generation)
{
    g_NewObjectGeneration = ValidGeneration(generation) ? generation : 0;
}

void GC_WriteBarrier(ZQObjectBase* holder, ZQObjectBase* stored)
{
    if (!IsMainThread()) ThreadSafety_Check(BarrierThreadWarning);
    if (holder == nullptr || stored == nullptr) return;
    // A compaction under way will promote one or both: compared as they will
    // be, the pair is remembered now if it is to be old-to-young then.
    if (g_Collector.state == GCState_Compacting) {
        GC_PromoteAhead(holder);
        GC_PromoteAhead(stored);
    }

    // Incremental marking: a reference stored into an object the collection
    // has already visited (or made) would otherwise go unseen.
    bool queued = false;
    if (NeedsShading(stored) &&
        (holder->m_LastMark == GC_CollectionCounter || holder->m_CreationStamp == GC_CollectionCounter)) {
        stored->QueueMark(false);
        queued = true;
    }

    // Old-to-young reference: the holder is remembered as a root of every
    // generation from the young object's up to its own. Remembering the young
    // object itself would keep it alive after the holder lets it go, and with
    // it everything it holds.
    const int32_t storedGeneration = stored->m_Generation;
    const int32_t holderGeneration = holder->m_Generation;
    if (storedGeneration >= holderGeneration || !ValidGeneration(storedGeneration)) return;
    // The holder may never be visited by the running collection.
    if (!queued && NeedsShading(stored)) stored->QueueMark(false);
    const int32_t below = std::min(holderGeneration, GC_GenerationCount);
    for (int32_t g = storedGeneration; g < below; ++g) {
        holder->m_Flags |= ZQOBJECT_FLAG_IN_OWN_MAP | ZQOBJECT_FLAG_IN_OTHER_MAPS;
        GC_GetGeneration(g)->map->Insert(holder, holder);
    }
}

void GC_NoteDroppedReference(ZQObjectBase* object)
{
    if (object == nullptr) return;
    if (object->m_Generation > GC_HighestDroppedGeneration) GC_HighestDroppedGeneration = object->m_Generation;
}

// ---- whole-collector operations ---------------------------------------------------

void GC_CollectAll()
{
    if (Runner_IsHeadless()) return;
    GCCollector& c = g_Collector;
    if (c.inStep) return;

    class EnabledForScope {
    public:
        EnabledForScope() : saved_(g_Collector.enabled) { g_Collector.enabled = true; }
        ~EnabledForScope() { g_Collector.enabled = saved_; }
        EnabledForScope(const EnabledForScope&) = delete;
        EnabledForScope& operator=(const EnabledForScope&) = delete;

    private:
        bool saved_;
    } enabled;

    GC_Collect(GC_GenerationCount - 1);
    GC_WaitForThread();
}

void GC_Reset()
{
    GC_WaitForThread();
    GC_AbandonCollection();
    // Ending a sweep under way may have handed its last objects over.
    GC_WaitForThread();
    GCCollector& c = g_Collector;
    c.target = 0;
    c.stepCounter = 0;
    c.madeAtLastStep = -1;
    c.madeSinceLastStep = 0;
    GC_HighestDroppedGeneration = -1;
    for (int32_t g = 0; g < GC_GenerationCount; ++g) GC_GetGeneration(g)->Clear();
}

void GC_ReleaseGlobalRoots()
{
    GC_WaitForThread();
    if (GlobalObject != nullptr) {
        GC_RemoveFromGenerationMaps(GlobalObject);
        GlobalObject = nullptr;
    }
    // The game's error handler lives in the container let go here.
    Exception_ForgetUnhandledHandler();
    ObjectContainer_ReleaseRoot();
    Object_ReleaseSharedPrototypes();
    // The root prototype lived in the container just let go: the next use
    // must make a new one rather than reach a freed object.
    Prototypes_ReleaseRoot();
}

void GC_Stop()
{
    if (g_Collector.inStep) return;
    GC_AbandonCollection();
    GC_StopThread();
}

// ---- settings -------------------------------------------------------------------------

void GC_SetEnabled(bool enabled)
{
    g_Collector.enabled = enabled;
}

bool GC_IsEnabled()
{
    return g_Collector.enabled;
}

void GC_RequestFullCollection()
{
    g_Collector.fullRequest = true;
}

void GC_SetTargetFrameTime(int64_t micros)
{
    g_Collector.budget = micros;
}

int64_t GC_GetTargetFrameTime()
{
    return g_Collector.budget;
}

void GC_SetThreadSwitch(bool on)
{
    g_Collector.threadSwitch = on;
}

bool GC_GetThreadSwitch()
{
    return g_Collector.threadSwitch;
}

// ---- state and statistics ----------------------------------------------------------

int32_t GC_GetState()
{
    return g_Collector.state;
}

void GC_GetStats(GCStats* stats)
{
    if (stats == nullptr) return;
    const GCCollector& c = g_Collector;
    *stats = GCStats{};
    if (c.finishedThisStep && ValidGeneration(c.lastCollected)) {
        const GCGeneration& record = *GC_GetGeneration(c.lastCollected);
        stats->objectsTouched = record.marked;
        stats->objectsCollected = record.freed;
        stats->traversalTime = record.time;
    }
    stats->collectionTime = c.lastCollectionTime;
    stats->gcFrame = c.stepCounter;
    stats->generationCollected = c.lastCollected;
    stats->numGenerations = GC_GenerationCount;
    GC_CountObjectsPerGeneration(stats->objectsInGeneration);
}
