// Collection steps: choosing what to collect, marking in time slices,
// dispose calls, sweeping, promotion and compaction of the object table.

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Collector/GC_Collection.h"
#include "engine/Files/Code/Collector/GC_Context.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_Thread.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

GCCollector g_Collector;

namespace {
int64_t WorkClock = 0; // main thread

// The context's entries before their owners fill them.
bool ClockInRealTime() { return false; }
int64_t NoSteppedFrame() { return 0; }
bool FramesPaced() { return true; }
bool NoRoomLoaded() { return false; }
ZQObjectBase* NoHelper() { return nullptr; }
} // namespace

// Constant-initialised, so the owners' start-up fills find it ready whatever
// order the program's initialisers run in.
constinit CollectorContextTable g_CollectorContext{ClockInRealTime, NoSteppedFrame, FramesPaced, NoRoomLoaded,
                                                   NoHelper, NoHelper, NoHelper};

int64_t GC_Now()
{
    if (!g_CollectorContext.clockStepped()) return Timing_GetMicroseconds();
    WorkClock += GC_WorkMicrosPerRead;
    return WorkClock;
}

bool GC_ThreadAllowed() { return !g_CollectorContext.clockStepped(); }
bool GC_MarksInTableOrder() { return g_CollectorContext.clockStepped(); }
void GC_SortByTablePlace(std::vector<ZQObjectBase*>& objects)
{
    std::sort(objects.begin(), objects.end(),
              [](const ZQObjectBase* a, const ZQObjectBase* b) { return a->m_TableIndex < b->m_TableIndex; });
}

namespace {

// ---- tunables ----------------------------------------------------------------------

constexpr int64_t AdaptiveMarginMicros = 2000;
constexpr double EstimateFactor = 3.0;
constexpr double EstimateSmoothing = 0.02;
constexpr int32_t CheapMarked = 200;
constexpr int64_t CheapMicros = 500;
constexpr double SurvivorGrowthLimit = 2.0;
constexpr double FreedPerMarkedLimit = 4.0;
constexpr double DropRatio = 0.5;
constexpr float BaselineRatioFactor = 1.1f;
constexpr double YoungerTimeRatio = 2.0;
constexpr double SparseSlotsPerMarked = 2.0;
constexpr float InitialBaselineRatio = 4096.0f;
constexpr int32_t SweepGeneration = 5;

constexpr int32_t TrackedFlags = ZQOBJECT_FLAG_IN_OWN_MAP | ZQOBJECT_FLAG_IN_OTHER_MAPS;

// ---- the unreachable list ---------------------------------------------------------

struct Unreachable {
    ZQObjectBase** objects = nullptr;
    uint8_t* notes = nullptr; // per object, while dispose calls are sorted out
    int32_t count = 0;
    int32_t capacity = 0;
};
Unreachable g_Unreachable;

constexpr uint8_t NoteDisposedBefore = 1; // the dispose-called flag was set before re-marking
constexpr uint8_t NoteDisposedNow = 2;    // its dispose method ran in this collection

void Unreachable_Add(ZQObjectBase* object)
{
    Unreachable& u = g_Unreachable;
    if (u.count == u.capacity) {
        const int32_t grown = u.capacity == 0 ? 1 : u.capacity * 2;
        auto* objects = static_cast<ZQObjectBase**>(MemoryManager_Realloc(
            u.objects, static_cast<uint64_t>(grown) * sizeof(ZQObjectBase*), __FILE__, __LINE__, false));
        if (objects == nullptr) return; // reported; the object stays for a later collection
        u.objects = objects;
        auto* notes = static_cast<uint8_t*>(
            MemoryManager_Realloc(u.notes, static_cast<uint64_t>(grown), __FILE__, __LINE__, false));
        if (notes == nullptr) return;
        u.notes = notes;
        u.capacity = grown;
    }
    u.objects[u.count] = object;
    u.notes[u.count] = 0;
    ++u.count;
}

// ---- helpers -------------------------------------------------------------------------

bool CreatedInThisCollection(const ZQObjectBase* object)
{
    return object->m_CreationStamp == GC_CollectionCounter;
}

bool MarkedInThisCollection(const ZQObjectBase* object)
{
    return object->m_LastMark == GC_CollectionCounter;
}

// The slot of the dispose member; remembered once the name exists, asked
// again until then (scripts may declare it after the first collection).
int32_t DisposeSlot()
{
    if (g_Collector.disposeSlot < 0) g_Collector.disposeSlot = Code_Variable_FindAny("@@Dispose@@");
    return g_Collector.disposeSlot;
}

// While the collector frees on the main thread by its work clock (a run
// recorded or played back), a step's budget grows with the objects the game
// made since the previous step. A collection marks, sweeps and compacts in
// slices over many steps, and what the game makes meanwhile waits for the
// next one; at the plain budget a game that makes a few hundred objects a
// frame (an instance with its methods and holders) outgrows the collector
// without end. Marking, freeing or moving an object costs the work clock
// well under this, so the collections stay ahead of the game. The pace is
// counted in the game's own work, never in wall time, so two playbacks that
// make the same objects free them in the same frames. With its own thread
// freeing, a step keeps its plain budget, so that a burst of objects never
// stalls a frame.
constexpr int64_t PacedMicrosPerObjectMade = 24;

int64_t PacedBudget(int64_t budget)
{
    if (GC_ThreadAllowed()) return budget;
    return std::max(budget, g_Collector.madeSinceLastStep * PacedMicrosPerObjectMade);
}

int64_t PlainBudget()
{
    const GCCollector& c = g_Collector;
    if (c.budget >= 0) return c.budget;
    const int64_t minimum = c.budget == INT64_MIN ? INT64_MAX : -c.budget;
    // The frame's own time left is wall time; a stepped run gives each step a
    // quarter of a frame of work.
    if (g_CollectorContext.clockStepped()) return std::max(minimum, g_CollectorContext.stepMicros() / 4);
    if (!g_CollectorContext.framesPacedByTimer()) return minimum;
    double fps = GameSpeed_GetFPS();
    if (!(fps > 0.0)) fps = 30.0;
    const int64_t frameStart = MainLoop_GetFrameStartTime();
    const int64_t spent = GC_Now() - frameStart;
    // What the previous frame still ran after its collector step.
    int64_t afterPreviousStep = c.lastStepFrameStart + MainLoop_GetLastFrameDuration() - c.lastStepEnd;
    if (c.lastStepFrameStart == frameStart || afterPreviousStep < 0) afterPreviousStep = 0;
    const int64_t remaining =
        static_cast<int64_t>(1000000.0 / fps) - spent - afterPreviousStep - AdaptiveMarginMicros;
    return std::max(minimum, remaining);
}

int64_t StepBudget()
{
    return PacedBudget(PlainBudget());
}

// Adds the extra roots of this step: the helper instances that other parts
// of the engine hold while a room is loaded.
void GatherExtraRoots(GCGeneration& record)
{
    record.rootCount = 0;
    if (!g_CollectorContext.roomLoaded()) return;
    ZQObjectBase* helpers[] = {g_CollectorContext.layerScriptInstance(), g_CollectorContext.cameraScriptInstance(),
                               g_CollectorContext.debuggerInstance()};
    for (ZQObjectBase* helper : helpers) {
        if (helper == nullptr) continue;
        record.AddExtraRoot(helper);
        helper->QueueMark(true);
    }
}

// Takes out of the map the count entries whose objects belong to
// generation n or a younger one. They are gathered first: removing from the
// map moves the entries behind the one removed.
void DropEntriesNotOlderThan(PointerSet* map, int32_t n, int32_t count)
{
    auto* dropped = static_cast<ZQObjectBase**>(MemoryManager_Alloc(
        static_cast<uint64_t>(count) * sizeof(ZQObjectBase*), __FILE__, __LINE__, false));
    if (dropped == nullptr) return; // reported; the entries stay until a later collection
    int32_t found = 0;
    for (int32_t i = 0; i < map->Capacity() && found < count; ++i) {
        const PointerSet::Cell* cell = map->CellAt(i);
        if (PointerSet::IsUsed(*cell) && cell->key != nullptr && cell->key->m_Generation <= n) {
            dropped[found++] = cell->key;
        }
    }
    for (int32_t i = 0; i < found; ++i) map->Remove(dropped[i]);
    MemoryManager_Free(dropped);
}

// The roots of the collection being started, kept for their capacity.
std::vector<ZQObjectBase*> g_StartingRoots;

void StartCollection(int32_t n)
{
    GCCollector& c = g_Collector;
    ++GC_CollectionCounter;
    GC_CollectedGeneration = n;
    GCGeneration& record = *GC_GetGeneration(n);
    record.previousTime = record.time;
    record.time = 0;
    record.freed = 0;

    c.range.Clear();
    for (int32_t g = 0; g <= n; ++g) {
        const IndexRange& range = *GC_GenerationRange(g);
        if (range.IsEmpty()) continue;
        c.range.Include(range.lowest);
        c.range.Include(range.highest);
    }

    GC_MarkList_Clear();
    GC_MarkList_SetResumePosition(0);
    c.state = GCState_Marking;
    GC_MarkedCount = 0;

    // The remembered set of the generation is its root set: the older
    // holders in it. An entry that promotion has brought into the collected
    // generations holds nothing older objects need and is marked, if at all,
    // through what reaches it; it is dropped. Generation 4, which nothing is
    // older than, keeps its entries as they are (the global object).
    int32_t rootAge = 0;
    PointerSet* map = record.map;
    const bool everyEntryRoots = n == GC_GenerationCount - 1;
    int32_t stale = 0;
    std::vector<ZQObjectBase*>& roots = g_StartingRoots;
    roots.clear();
    for (int32_t i = 0; i < map->Capacity(); ++i) {
        const PointerSet::Cell* cell = map->CellAt(i);
        if (!PointerSet::IsUsed(*cell) || cell->key == nullptr) continue;
        ZQObjectBase* root = cell->key;
        if (root->m_Generation == n) {
            const int32_t age = static_cast<int32_t>(GC_CollectionCounter - root->m_LastMark);
            if (age > rootAge) rootAge = age;
        }
        if (root->m_Generation <= n && !everyEntryRoots) {
            ++stale;
            continue;
        }
        roots.push_back(root);
    }
    // The map's order follows the holders' addresses. While a run is
    // recorded or played back they are marked in the order of their table
    // places instead: walked alike in every run that made the same objects,
    // a collection spread over several steps gets as far in each step and
    // frees the same objects in the same frames wherever the allocator put
    // them.
    if (GC_MarksInTableOrder()) GC_SortByTablePlace(roots);
    for (ZQObjectBase* root : roots) root->QueueMark(true);
    c.rootAge = rootAge;
    if (stale > 0) DropEntriesNotOlderThan(map, n, stale);
}

// Every table slot of the collection's range whose entry is set and whose
// mark bit is clear goes on the unreachable list, in index order.
void ScanForUnreachable(int32_t* markedSlots, int32_t* firstUnreachable)
{
    g_Unreachable.count = 0;
    *markedSlots = 0;
    *firstUnreachable = INT32_MAX;
    const IndexRange& range = g_Collector.range;
    if (range.IsEmpty()) return;
    const ObjectTable& table = g_ObjectTable;
    const uint32_t* marks = GC_MarkBitmap_Words();
    const int32_t lo = std::max(range.lowest, 0);
    const int32_t hi = std::min({range.highest, table.capacity - 1, GC_MarkBitmap_BitCount() - 1});
    if (lo > hi || marks == nullptr) return;
    for (int32_t w = lo >> 5; w <= hi >> 5; ++w) {
        uint32_t mask = ~0u;
        if (w == lo >> 5) mask &= ~0u << (lo & 31);
        if (w == hi >> 5) mask &= ~0u >> (31 - (hi & 31));
        const uint32_t marked = marks[w] & mask;
        *markedSlots += std::popcount(marked);
        uint32_t candidates = table.bitmap[w] & mask & ~marked;
        while (candidates != 0) {
            const int32_t index = (w << 5) + std::countr_zero(candidates);
            candidates &= candidates - 1;
            ZQObjectBase* object = table.entries[index];
            if (object == nullptr) continue;
            if (*firstUnreachable == INT32_MAX) *firstUnreachable = index;
            Unreachable_Add(object);
        }
    }
}

bool Collectable(const ZQObjectBase* object, int32_t n)
{
    return object->m_Generation <= n && !CreatedInThisCollection(object) && !MarkedInThisCollection(object);
}

// A dispose method that throws leaves the collection abandoned, so the next
// step starts afresh; the objects whose methods ran keep their flag.
class AbandonOnUnwind {
public:
    ~AbandonOnUnwind()
    {
        if (armed_) GC_AbandonCollection();
    }
    void Disarm() { armed_ = false; }

private:
    bool armed_ = true;
};

// Calls the dispose members of the unreachable objects that have one and
// have not had it called; true when any ran. What a dispose method can reach
// is then marked, so that this collection sweeps only what no dispose method
// could have brought back; the objects whose methods ran are swept by a later
// collection if still unreachable. (Ending the collection without a sweep
// whenever a dispose method ran would let a dispose method that keeps making
// disposable objects stop all freeing.)
void RunDisposeCalls(int32_t n)
{
    if (DisposeSlot() < 0) return;
    AbandonOnUnwind abandon;
    bool anyCalled = false;
    for (int32_t i = 0; i < g_Unreachable.count; ++i) {
        ZQObjectBase* object = g_Unreachable.objects[i];
        if (object->m_Generation > n || CreatedInThisCollection(object)) continue;
        if ((object->m_Flags & ZQOBJECT_FLAG_DISPOSED) != 0) continue;
        RValue* member = object->GetSpecialMember();
        if (member == nullptr) continue;
        // Flagged first: a method that throws is not called again.
        object->m_Flags |= ZQOBJECT_FLAG_DISPOSED;
        // Unreachable in a collection above its generation, the object is no
        // longer held by anything older: its entry in its own generation's
        // map is stale, and would make the next collection of that
        // generation mark it, clear the flag and dispose of it again. (A
        // dispose method that stores it into an older object enters it anew.)
        if (object->m_Generation < n && (object->m_Flags & ZQOBJECT_FLAG_IN_OWN_MAP) != 0) {
            GC_GetGeneration(object->m_Generation)->Remove(object);
            if ((object->m_Flags & ZQOBJECT_FLAG_IN_OTHER_MAPS) == 0) object->m_Flags &= ~ZQOBJECT_FLAG_IN_OWN_MAP;
        }
        g_Unreachable.notes[i] |= NoteDisposedNow;
        anyCalled = true;
        RValue method = *member;
        RValue result;
        result.v64 = 0;
        result.flags = 0;
        result.kind = KIND_UNDEFINED;
        Method_Invoke(Object_AsInstance(object), &result, &method, 0, nullptr);
        result.Free();
    }
    if (anyCalled) {
        for (int32_t i = 0; i < g_Unreachable.count; ++i) {
            ZQObjectBase* object = g_Unreachable.objects[i];
            if ((object->m_Flags & ZQOBJECT_FLAG_DISPOSED) != 0) g_Unreachable.notes[i] |= NoteDisposedBefore;
            if ((g_Unreachable.notes[i] & NoteDisposedNow) != 0) object->QueueMark(true);
        }
        GC_MarkLoop(true, 0, GC_Now(), 0);
        // Marking clears the flag; a dispose method runs once.
        for (int32_t i = 0; i < g_Unreachable.count; ++i) {
            if ((g_Unreachable.notes[i] & NoteDisposedBefore) != 0) {
                g_Unreachable.objects[i]->m_Flags |= ZQOBJECT_FLAG_DISPOSED;
            }
        }
    }
    abandon.Disarm();
}

// ---- the sweep, a slice at a time ---------------------------------------------------

// Work between clock reads: a bitmap word looked at counts one, an object
// handed over as many as it costs beside a word. An object freed on this
// thread also releases its members or elements here, each a value to
// release (and a cell to give back).
constexpr int32_t SweepWorkBetweenClockReads = 64;
constexpr int32_t SweepWorkPerObject = 8;
constexpr int32_t SweepWorkPerValueReleased = 2;

// The walk down the collection's index range that frees what marking left
// unmarked. Between its slices script code runs: what it makes is stamped
// with this collection and kept, what it destroys leaves the table and is
// not met, and weak references read the objects still waiting as gone
// (GC_AwaitsSweep), so nothing unreachable can be reached again.
struct SweepWalk {
    int32_t n = 0;
    int32_t lowestWord = 0;
    int32_t word = -1;      // next bitmap word to look at, walking down
    int32_t bitsLeft = 32;  // of that word, the bits below this one are still to look at
    int32_t lowest = 0;     // the collection's range
    int32_t highest = -1;
    int32_t markedSlots = 0;
    int32_t firstUnreachable = INT32_MAX;
    IndexRange collected;
};
SweepWalk g_Sweep;

void BeginSweep(int32_t n, const IndexRange& collected)
{
    SweepWalk& w = g_Sweep;
    w = SweepWalk{};
    w.n = n;
    w.collected = collected;
    const int32_t lo = std::max(collected.lowest, 0);
    const int32_t hi =
        std::min({collected.highest, g_ObjectTable.capacity - 1, GC_MarkBitmap_BitCount() - 1});
    if (!collected.IsEmpty() && lo <= hi && GC_MarkBitmap_Words() != nullptr) {
        w.lowest = lo;
        w.highest = hi;
        w.lowestWord = lo >> 5;
        w.word = hi >> 5;
    }
    g_Collector.state = GCState_Sweeping;
}

// The values freeing an object releases beside the object itself.
int32_t ValuesHeld(const ZQObjectBase* object)
{
    int32_t values = object->varMap != nullptr ? object->varMap->Count() : 0;
    if (object->m_Kind == ZQOBJECT_KIND_ARRAY_HOLDER) {
        const RValueArray* array = static_cast<const GCArrayThing*>(object)->m_pArray;
        if (array != nullptr) values += array->length;
    }
    return values;
}

// Frees (or hands over) one unreachable object; returns the work it took.
int32_t SweepObject(ZQObjectBase* object, bool onThisThread)
{
    if ((object->m_Flags & TrackedFlags) != 0) GC_RemoveFromGenerationMaps(object);
    if (onThisThread) {
        const int32_t values = ValuesHeld(object);
        ZQObjectBase::Recycle(object, false);
        return SweepWorkPerObject + values * SweepWorkPerValueReleased;
    }
    // Weak references read undefined from here on, before the thread frees
    // the object.
    object->ClearWeakRefs();
    ObjectTable_Remove(object);
    GC_HandOver_Add(object);
    return SweepWorkPerObject;
}

// Walks on, word by word from the top of the range down, freeing every
// object of a generation up to n that was neither marked nor made in this
// collection; true when the walk is over. Unless complete, it stops once the
// budget is used up.
bool ContinueSweep(bool complete, int64_t budget, int64_t stepStart)
{
    SweepWalk& w = g_Sweep;
    const bool onThisThread = !g_Collector.threadInUse || complete;
    // Finished here, the walk frees array holders with their bodies at once,
    // while the objects handed over by its earlier slices may hold values
    // that point into those bodies, values the thread lists for this thread
    // to release. That batch is freed and released first.
    if (complete && g_Collector.threadInUse && w.word >= w.lowestWord && GC_HandOver_Count() > 0) {
        GC_HandOver_Issue();
        GC_WaitForThread();
    }
    GCGeneration& record = *GC_GetGeneration(w.n);
    int32_t work = 0;
    const auto outOfTime = [&] {
        if (complete || work < SweepWorkBetweenClockReads) return false;
        work = 0;
        return GC_Now() - stepStart >= budget;
    };
    while (w.word >= w.lowestWord) {
        if (outOfTime()) return false;
        const int32_t wordIndex = w.word;
        // Read afresh for every word: freeing may let the table be made anew.
        const ObjectTable& table = g_ObjectTable;
        const uint32_t* marks = GC_MarkBitmap_Words();
        const int32_t top = std::min({w.highest, table.capacity - 1, GC_MarkBitmap_BitCount() - 1});
        if (marks == nullptr || wordIndex > top >> 5) {
            --w.word;
            w.bitsLeft = 32;
            ++work;
            continue;
        }
        uint32_t mask = ~0u;
        if (wordIndex == w.lowest >> 5) mask &= ~0u << (w.lowest & 31);
        if (wordIndex == top >> 5) mask &= ~0u >> (31 - (top & 31));
        if (w.bitsLeft == 32) {
            w.markedSlots += std::popcount(marks[wordIndex] & mask);
            ++work;
        } else {
            // Resumed inside the word: the slots above were dealt with.
            mask &= (1u << w.bitsLeft) - 1;
        }
        uint32_t candidates = table.bitmap[wordIndex] & mask & ~marks[wordIndex];
        // From the highest slot of the word down, as the whole walk goes. A
        // word may hold 32 objects of any size, so the clock is looked at
        // between them too.
        while (candidates != 0) {
            const int32_t bit = 31 - std::countl_zero(candidates);
            candidates &= ~(1u << bit);
            const int32_t index = (wordIndex << 5) + bit;
            ZQObjectBase* object = table.entries[index];
            if (object == nullptr) continue;
            w.firstUnreachable = std::min(w.firstUnreachable, index);
            if (!Collectable(object, w.n)) continue;
            work += SweepObject(object, onThisThread);
            ++record.freed;
            if (candidates != 0 && outOfTime()) {
                w.bitsLeft = bit;
                return false;
            }
        }
        --w.word;
        w.bitsLeft = 32;
    }
    return true;
}

// ---- compaction, a slice at a time -------------------------------------------------

// Work between clock reads: a free slot or a whole free word of the bitmap
// counts one, an object promoted or moved as many as its cache misses cost
// beside that.
constexpr int32_t CompactionWorkBetweenClockReads = 128;
constexpr int32_t CompactionWorkPerObject = 8;

// The walk that moves the survivors of the young generations down into free
// slots and promotes them, so that young generations keep short index
// ranges. It runs over several steps when the budget asks: the slots it has
// still to pass are reserved in the object table, so it meets only the
// objects it started with, and the write barrier promotes ahead of it any
// object a store touches (GC_PromoteAhead).
struct CompactionWalk {
    bool active = false;
    int32_t n = 0;      // the collected generation
    int32_t cursor = 0; // next slot to look at
    int32_t end = 0;    // last slot of the walk
    int32_t fill = 0;   // no free slot below this one is left to fill
};
CompactionWalk g_Walk;

bool PromotedByWalk(const ZQObjectBase* object, int32_t n)
{
    return object->m_Generation < n - 1;
}

// Sets up the walk over the generations that take part; false when there is
// nothing to walk.
bool BeginCompaction(int32_t n, const IndexRange& collected, int32_t markedSlots, int32_t firstUnreachable)
{
    const int64_t length = collected.IsEmpty() ? 0 : static_cast<int64_t>(collected.highest) + 1 - collected.lowest;
    const bool sparse =
        markedSlots > 0 && length > 0 && static_cast<double>(length) / markedSlots > SparseSlotsPerMarked;
    int32_t lastTakingPart = -1;
    if (n >= 2) {
        lastTakingPart = n - 2;
    } else if (sparse) {
        lastTakingPart = n;
    }
    if (lastTakingPart < 0) return false;

    IndexRange walk;
    for (int32_t g = 0; g <= lastTakingPart; ++g) {
        IndexRange& range = *GC_GenerationRange(g);
        if (!range.IsEmpty()) {
            walk.Include(range.lowest);
            walk.Include(range.highest);
        }
        range.Clear();
    }
    const int32_t start = std::max(0, std::min(walk.lowest, firstUnreachable));
    const int32_t end = std::min(walk.highest, g_ObjectTable.capacity - 1);
    if (walk.IsEmpty() || start > end) return false;
    g_Walk = CompactionWalk{true, n, start, end, start};
    ObjectTable_Reserve(start, end);
    return true;
}

// Walks on from the cursor; true when the walk is over. Unless complete, it
// looks at the clock after every batch of work once minBatches batches are
// done (before the first one when that is 0).
bool ContinueCompaction(bool complete, int64_t budget, int64_t stepStart, int32_t minBatches)
{
    CompactionWalk& w = g_Walk;
    ObjectTable& table = g_ObjectTable;
    int32_t batches = 0;
    // The table may have been freed and made anew under a walk left waiting.
    const int32_t end = std::min(w.end, table.capacity - 1);
    while (w.cursor <= end) {
        if (!complete && batches >= minBatches && GC_Now() - stepStart >= budget) {
            ObjectTable_Reserve(w.cursor, w.end);
            return false;
        }
        int32_t i = w.cursor;
        for (int32_t work = 0; i <= end && work < CompactionWorkBetweenClockReads; ++i) {
            ++work;
            if ((i & 31) == 0 && i + 31 <= end && table.bitmap[i >> 5] == 0) {
                i += 31; // a whole word of free slots
                continue;
            }
            ZQObjectBase* object = table.entries[i];
            if (object == nullptr) continue;
            work += CompactionWorkPerObject;
            if ((object->m_Flags & ZQOBJECT_FLAG_PROMOTED_AHEAD) != 0) {
                object->m_Flags &= ~ZQOBJECT_FLAG_PROMOTED_AHEAD;
            } else if (PromotedByWalk(object, w.n)) {
                ++object->m_Generation;
            }
            while (w.fill < i && table.entries[w.fill] != nullptr) ++w.fill;
            if (w.fill < i && ObjectTable_Move(object, w.fill)) {
                ++w.fill;
            } else {
                w.fill = i + 1;
            }
            IndexRange* range = GC_GenerationRange(object->m_Generation);
            if (range != nullptr) range->Include(object->m_TableIndex);
        }
        w.cursor = i;
        ++batches;
    }
    w.active = false;
    ObjectTable_Reserve(0, -1);
    ObjectTable_ResetFreeRuns(w.fill);
    return true;
}

void UpdateBaselines(int32_t n, int32_t step, int32_t marked)
{
    GCGeneration& record = *GC_GetGeneration(n);
    if (record.lastCollectionStep < 0) {
        record.baselineFreed = record.freed;
        record.baselineMarked = marked;
        record.baselineSource = n;
        return;
    }
    if (step - record.lastCollectionStep <= 1) return;
    // An older collection since this generation's last one has swept its
    // objects too; this collection's figures become the comparison base.
    for (int32_t k = n + 1; k < GC_GenerationCount; ++k) {
        if (GC_GetGeneration(k)->lastCollectionStep <= record.lastCollectionStep) continue;
        record.baselineMarked = marked;
        record.baselineRatio = marked > 0 ? static_cast<float>(record.freed) / static_cast<float>(marked)
                                          : InitialBaselineRatio;
        record.previousRootAge = record.rootAge;
        record.baselineSource = k;
    }
}

int32_t RaiseTarget(int32_t target)
{
    if (target + 1 > GC_HighestPromotedGeneration) {
        GCGeneration& oldest = *GC_GetGeneration(GC_HighestPromotedGeneration);
        oldest.baselineMarked = oldest.marked;
        return GC_HighestPromotedGeneration;
    }
    return target + 1;
}

// The target of the next automatic collection, from the figures of the
// collection of `target` that just finished.
int32_t ChooseNextTarget(int32_t target)
{
    GCGeneration& record = *GC_GetGeneration(target);
    const int32_t m = record.marked;
    const int32_t f = record.freed;
    const int64_t t = record.time;
    if (m <= CheapMarked && t <= CheapMicros) return 0;

    const int64_t base = static_cast<int64_t>(record.baselineMarked) - record.baselineFreed;
    const double growth = base > 0 ? static_cast<double>(m - f) / static_cast<double>(base) : 0.0;
    if (growth > SurvivorGrowthLimit) return RaiseTarget(target);

    if (target < GC_HighestPromotedGeneration && m > 0) {
        const float b = record.baselineRatio;
        if (b == 0.0f) return RaiseTarget(target);
        if (b > 0.0f) {
            const double h = static_cast<double>(f) / m;
            record.baselineRatio = b * BaselineRatioFactor;
            if (h < FreedPerMarkedLimit && h / b < DropRatio) return RaiseTarget(target);
        }
    }
    if (target == 1 || target == 2) {
        const int64_t younger = GC_GetGeneration(target - 1)->time;
        if (younger >= 1 && static_cast<double>(t) / static_cast<double>(younger) > YoungerTimeRatio) {
            return RaiseTarget(target);
        }
    }
    return 0;
}

// Marks the running step and clears it however the step ends.
class StepScope {
public:
    StepScope() { g_Collector.inStep = true; }
    ~StepScope()
    {
        GCCollector& c = g_Collector;
        c.inStep = false;
        c.lastStepEnd = GC_Now();
        c.lastStepTime = c.lastStepEnd - c.stepStart;
        c.lastStepFrameStart = MainLoop_GetFrameStartTime();
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;
};

// The end of a collection: its figures recorded, the collector idle.
void FinishCollection(int32_t n, int32_t step, int64_t stepStart)
{
    GCCollector& c = g_Collector;
    GCGeneration& record = *GC_GetGeneration(n);
    UpdateBaselines(n, step, GC_MarkedCount);
    record.rootAge = c.rootAge;
    record.lastCollectionStep = step;
    record.marked = GC_MarkedCount;
    c.state = GCState_Idle;
    record.time += GC_Now() - stepStart;
    c.lastCollectionTime = record.time;
    c.finishedThisStep = true;
}

} // namespace

void GC_PromoteAhead(ZQObjectBase* object)
{
    const CompactionWalk& w = g_Walk;
    if (!w.active || object == nullptr) return;
    const int32_t index = object->m_TableIndex;
    if (index < w.cursor || index > w.end) return;
    if ((object->m_Flags & ZQOBJECT_FLAG_PROMOTED_AHEAD) != 0 || !PromotedByWalk(object, w.n)) return;
    ++object->m_Generation;
    object->m_Flags |= ZQOBJECT_FLAG_PROMOTED_AHEAD;
}

bool GC_AwaitsSweep(const ZQObjectBase* object)
{
    return g_Collector.state == GCState_Sweeping && object != nullptr && Collectable(object, g_Sweep.n);
}

namespace {

// After the last slice of the sweep: the batch goes to the thread, the maps
// rotate, and the compaction starts (and goes on in later steps when the
// budget asks).
void EndSweep(int32_t step, bool complete, int64_t budget, int64_t stepStart)
{
    GCCollector& c = g_Collector;
    const SweepWalk& w = g_Sweep;
    const int32_t n = w.n;
    GCGeneration& record = *GC_GetGeneration(n);
    // A sweep finished in one go after slices handed objects over still
    // issues them.
    if (c.threadInUse && (!complete || GC_HandOver_Count() > 0)) {
        const int64_t before = GC_Now();
        GC_HandOver_Issue();
        c.handOverTime = GC_Now() - before;
    }

    if (n >= 2) GC_RotateGenerationMaps(n);
    GC_MarkList_Clear();
    GC_MarkList_SetResumePosition(0);
    c.range.Clear();
    if (BeginCompaction(n, w.collected, w.markedSlots, w.firstUnreachable) &&
        !ContinueCompaction(complete, budget, stepStart, 0)) {
        c.state = GCState_Compacting;
        record.time += GC_Now() - stepStart;
        return;
    }
    FinishCollection(n, step, stepStart);
}

// Whether the end of a sweep whose walk is over waits for the next step:
// handing the batch over wakes the collector thread, which on a virtual
// machine takes tens of microseconds, about what the last hand-over took, and
// that must fit in what is left of the step. A step that found the walk over
// already ends the sweep whatever its budget, so the collection moves on.
bool HandOverWaits(bool complete, bool walkedInThisStep, int64_t budget, int64_t stepStart)
{
    const GCCollector& c = g_Collector;
    return !complete && walkedInThisStep && c.threadInUse && GC_Now() - stepStart + c.handOverTime > budget;
}

} // namespace

void GC_AbandonCollection()
{
    GCCollector& c = g_Collector;
    // A sweep under way has decided which objects die: it is finished, and
    // so is what follows it, rather than let them live again.
    if (c.state == GCState_Sweeping) {
        ContinueSweep(true, 0, 0);
        EndSweep(c.stepCounter, true, 0, GC_Now());
    }
    if (c.state == GCState_Compacting) {
        ContinueCompaction(true, 0, 0, 0);
        FinishCollection(g_Walk.n, c.stepCounter, GC_Now());
    }
    GC_MarkList_Clear();
    GC_MarkList_SetResumePosition(0);
    g_Unreachable.count = 0;
    c.range.Clear();
    c.state = GCState_Idle;
}

void GC_RunCollection(int32_t n, int32_t step, bool complete)
{
    GCCollector& c = g_Collector;
    const int64_t stepStart = c.stepStart;
    if (c.state == GCState_Sweeping) {
        const int64_t budget = StepBudget();
        const bool walking = g_Sweep.word >= g_Sweep.lowestWord;
        if (ContinueSweep(complete, budget, stepStart) && !HandOverWaits(complete, walking, budget, stepStart)) {
            EndSweep(step, complete, budget, stepStart);
        } else {
            GC_GetGeneration(g_Sweep.n)->time += GC_Now() - stepStart;
        }
        return;
    }
    if (c.state == GCState_Compacting) {
        const int32_t walked = g_Walk.n;
        if (ContinueCompaction(complete, StepBudget(), stepStart, 1)) {
            FinishCollection(walked, step, stepStart);
        } else {
            GC_GetGeneration(walked)->time += GC_Now() - stepStart;
        }
        return;
    }
    const bool starting = c.state == GCState_Idle;
    GC_MarkBitmap_Prepare(starting);
    if (starting) {
        if (n < 0 || n >= GC_GenerationCount) {
            c.lastCollectionTime = GC_Now() - stepStart;
            return;
        }
        StartCollection(n);
    }
    GCGeneration& record = *GC_GetGeneration(n);
    const int64_t budget = StepBudget();
    GatherExtraRoots(record);

    const int32_t live = g_ObjectTable.count;
    if (c.previousLive >= 0) {
        const double grown = static_cast<double>(std::max(0, live - c.previousLive));
        c.estimate = static_cast<float>(grown * EstimateFactor * EstimateSmoothing + (1.0 - EstimateSmoothing) * c.estimate);
    }
    c.previousLive = live;

    // Marking, in slices.
    const bool hadPending = GC_MarkWorkPending();
    if (!GC_MarkLoop(complete, budget, stepStart, static_cast<int32_t>(c.estimate))) {
        record.time += GC_Now() - stepStart;
        return;
    }
    if (hadPending && !complete && record.time > 0 && record.previousTime >= 0 &&
        budget < record.previousTime - record.time) {
        // The sweep would not fit in what is left of this step.
        record.time += GC_Now() - stepStart;
        return;
    }

    // The previous sweep's freeing must be over before this one starts.
    if (GC_BatchPending() || GC_ReleaseListsPending()) {
        if (!complete && GC_BatchPending()) {
            record.time += GC_Now() - stepStart;
            return;
        }
        if (complete) {
            GC_WaitForThread();
        } else if (!GC_ProcessReleaseListsWithin(budget, stepStart)) {
            // The values the thread left are released over several steps.
            record.time += GC_Now() - stepStart;
            return;
        }
    }

    c.threadInUse = c.threadSwitch && GC_ThreadRunning() && GC_ThreadAllowed();
    // Anything queued from here on (dispose calls) is in range.
    GC_CollectedGeneration = SweepGeneration;

    // Dispose calls need the unreachable objects up front; without a
    // dispose member anywhere the sweep finds them itself as it walks.
    if (DisposeSlot() >= 0) {
        int32_t markedSlots = 0;
        int32_t firstUnreachable = INT32_MAX;
        ScanForUnreachable(&markedSlots, &firstUnreachable);
        RunDisposeCalls(n);
        g_Unreachable.count = 0;
    }
    BeginSweep(n, c.range);
    if (!ContinueSweep(complete, budget, stepStart) || HandOverWaits(complete, true, budget, stepStart)) {
        record.time += GC_Now() - stepStart;
        return;
    }
    EndSweep(step, complete, budget, stepStart);
}

void GC_Collect(int32_t generation)
{
    GCCollector& c = g_Collector;
    if (c.inStep) return;
    c.finishedThisStep = false;
    if (!c.enabled && !c.fullRequest) return;
    c.stepStart = GC_Now();
    StepScope scope;
    // Only what was made while a collection was under way counts: that is
    // what a collection falls behind by. One that starts from idle meets
    // what was made before it anyway, and keeps its plain budget.
    const int64_t made = g_ObjectTable.added;
    const bool underWay = c.state != GCState_Idle && c.madeAtLastStep >= 0;
    c.madeSinceLastStep = underWay ? std::max<int64_t>(0, made - c.madeAtLastStep) : 0;
    c.madeAtLastStep = made;

    bool complete = false;
    const bool full = c.fullRequest;
    if (full || generation >= 0) {
        complete = true;
        if (c.state != GCState_Idle) GC_AbandonCollection();
        c.fullRequest = false;
    }
    if (c.state == GCState_Idle) {
        int32_t target;
        if (generation < 0) {
            // A full request collects everything promotion reaches.
            target = full ? GC_HighestPromotedGeneration : c.target;
            if (c.droppedSwitch) {
                const int32_t dropped = std::min(GC_HighestDroppedGeneration + 1, GC_HighestPromotedGeneration);
                target = std::max(target, dropped);
                GC_HighestDroppedGeneration = -1;
            }
        } else {
            target = generation;
        }
        c.target = target;
        GC_ShrinkGenerationMaps(target);
    }

    GC_RunCollection(c.target, c.stepCounter, complete);
    if (c.state != GCState_Idle) return;

    c.lastCollected = c.target;
    if (c.target >= 0 && c.target < GC_GenerationCount) {
        c.target = ChooseNextTarget(c.target);
    } else {
        c.target = 0;
    }
    ++c.stepCounter;
}
