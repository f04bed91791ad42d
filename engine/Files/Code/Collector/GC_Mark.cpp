#include "engine/Files/Code/Collector/GC_Mark.h"

#include <algorithm>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Collector/GCArrayThing.h"
#include "engine/Files/Code/Collector/GC_Collection.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectMaps.h"
#include "engine/Files/Code/Object/ObjectTable.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

namespace {

struct MarkBitmap {
    uint32_t* words = nullptr;
    int32_t wordCount = 0;
    int32_t bitCount = 0;
};
MarkBitmap g_Bitmap;

int32_t g_ResumePosition = 0;

// Marking is bound by memory reads, nearly all of them cache misses: an
// object's own record, each member value it holds and each object it queues.
// The loop counts those reads as its work and looks at the clock once this
// many have been done, a few microseconds even on a machine whose other
// processes keep the cache cold (a struct of five members costs about ten).
constexpr int32_t MarkWorkBetweenClockReads = 16;

// Member maps with more cells than this, and arrays with more elements, are
// not walked in one go when their object is marked: their walk waits beside
// the mark list and the loop does it a slice at a time, so one large struct or
// array cannot hold a step past its budget. A slice costs about as much as a
// batch of work between two clock reads.
constexpr int32_t MemberCellsPerSlice = 32;
constexpr int32_t ElementsPerSlice = 32;

// Reads done for marking since the collector started: a member value or an
// element looked at, an object queued. The loop takes the difference over
// each mark and each slice.
int64_t g_MarkWork = 0;

// A walk of a member map or of an array's elements that has not finished.
// The cells of a map move when members are added or removed; a walk that
// finds its map changed starts over and finishes in one go, which may take
// longer but always ends. Elements stay where they are unless a built-in
// moves them, and those finish the walk first (GC_FinishElementScan).
struct MemberScan {
    ZQObjectBase* object; // null once forgotten
    const SlotMap* map;   // null for an array's elements
    uint32_t changes;
    int32_t next;         // the next cell or element
};

struct MemberScanList {
    MemberScan* scans = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    // Walks of array elements among them that still have their array: while
    // there is none, a built-in that moves elements need not look (the list
    // may hold many walks of members, and such a built-in runs per edit).
    int32_t elementWalks = 0;
};
MemberScanList g_MemberScans;

} // namespace

uint32_t GC_CollectionCounter = 0;
int32_t GC_CollectedGeneration = 0;
int32_t GC_MarkedCount = 0;
bool GC_MarkEntryForced = false;

namespace {

// The list is kept in fixed segments that are never moved: growing it costs
// one segment, never a copy of everything queued so far, so no single step
// pays for the size of the whole heap. Segments stay for the next collection.
constexpr int32_t SegmentShift = 12;
constexpr int32_t SegmentEntries = 1 << SegmentShift;

struct MarkList {
    GCMarkEntry** segments = nullptr;
    int32_t segmentCount = 0;    // allocated segments
    int32_t segmentCapacity = 0; // room in `segments`
    int32_t count = 0;
};
MarkList g_MarkList;

GCMarkEntry& EntryAt(int32_t index)
{
    return g_MarkList.segments[index >> SegmentShift][index & (SegmentEntries - 1)];
}

// False when memory ran out (the allocator has reported it).
bool AddSegment()
{
    MarkList& list = g_MarkList;
    if (list.segmentCount == list.segmentCapacity) {
        const int32_t grown = list.segmentCapacity == 0 ? 16 : list.segmentCapacity * 2;
        auto* segments = static_cast<GCMarkEntry**>(MemoryManager_Realloc(
            list.segments, static_cast<uint64_t>(grown) * sizeof(GCMarkEntry*), __FILE__, __LINE__, false));
        if (segments == nullptr) return false;
        list.segments = segments;
        list.segmentCapacity = grown;
    }
    auto* segment = static_cast<GCMarkEntry*>(MemoryManager_Alloc(
        static_cast<uint64_t>(SegmentEntries) * sizeof(GCMarkEntry), __FILE__, __LINE__, false));
    if (segment == nullptr) return false;
    list.segments[list.segmentCount++] = segment;
    return true;
}

} // namespace

void GC_MarkList_Append(void* target, uint8_t kind, bool forced)
{
    MarkList& list = g_MarkList;
    if (list.count == list.segmentCount * SegmentEntries && !AddSegment()) return;
    EntryAt(list.count++) = GCMarkEntry{target, kind, static_cast<uint8_t>(forced ? 1 : 0)};
    ++g_MarkWork;
}

int32_t GC_MarkList_Count()
{
    return g_MarkList.count;
}

GCMarkEntry* GC_MarkList_At(int32_t index)
{
    return index >= 0 && index < g_MarkList.count ? &EntryAt(index) : nullptr;
}

namespace {

// Queues the values of cells [first, end) of a member map.
void QueueMemberCells(const SlotMap& map, int32_t first, int32_t end)
{
    int32_t used = 0;
    for (int32_t i = first; i < end; ++i) {
        const SlotMap::Cell* cell = map.CellAt(i);
        if (!SlotMap::IsUsed(*cell)) continue;
        RValue_QueueMark(cell->value);
        ++used;
    }
    g_MarkWork += used;
}

// Queues elements [first, end) of an array, end clipped to its length.
void QueueElements(const RValueArray* array, int32_t first, int32_t end)
{
    if (array == nullptr || array->elements == nullptr) return;
    end = std::min(end, array->length);
    for (int32_t i = first; i < end; ++i) RValue_QueueMark(&array->elements[i]);
    if (end > first) g_MarkWork += end - first;
}

bool AddScan(ZQObjectBase* object, const SlotMap* map)
{
    MemberScanList& list = g_MemberScans;
    if (list.count == list.capacity) {
        const int32_t grown = list.capacity == 0 ? 8 : list.capacity * 2;
        auto* scans = static_cast<MemberScan*>(MemoryManager_Realloc(
            list.scans, static_cast<uint64_t>(grown) * sizeof(MemberScan), __FILE__, __LINE__, false));
        if (scans == nullptr) return false;
        list.scans = scans;
        list.capacity = grown;
    }
    list.scans[list.count++] = MemberScan{object, map, map != nullptr ? map->Changes() : 0, 0};
    if (map == nullptr) ++list.elementWalks;
    return true;
}

// One slice of an array's walk; true when the walk is over.
bool ContinueElementScan(MemberScan& scan, int32_t* work)
{
    const RValueArray* array = static_cast<GCArrayThing*>(scan.object)->m_pArray;
    if (array == nullptr || scan.next >= array->length) return true;
    const int32_t end = std::min(array->length, scan.next + ElementsPerSlice);
    QueueElements(array, scan.next, end);
    *work += end - scan.next;
    scan.next = end;
    return end >= array->length;
}

// One slice of the latest waiting walk; the cells or elements looked at go
// to *work.
void ContinueMemberScan(int32_t* work)
{
    MemberScanList& list = g_MemberScans;
    MemberScan& scan = list.scans[list.count - 1];
    bool done = scan.object == nullptr;
    if (!done && scan.map == nullptr) {
        done = ContinueElementScan(scan, work);
    } else if (!done) {
        const SlotMap* map = scan.object->varMap;
        if (map == nullptr) {
            done = true;
        } else if (map != scan.map || map->Changes() != scan.changes) {
            QueueMemberCells(*map, 0, map->Capacity());
            *work += map->Capacity();
            done = true;
        } else {
            const int32_t end = std::min(map->Capacity(), scan.next + MemberCellsPerSlice);
            QueueMemberCells(*map, scan.next, end);
            *work += end - scan.next;
            scan.next = end;
            done = end == map->Capacity();
        }
    }
    if (!done) return;
    if (scan.object != nullptr && scan.map == nullptr) --list.elementWalks;
    --list.count;
}

} // namespace

void GC_QueueMembers(ZQObjectBase* object)
{
    const SlotMap* map = object->varMap;
    if (map == nullptr) return;
    if (map->Capacity() <= MemberCellsPerSlice || !AddScan(object, map)) {
        QueueMemberCells(*map, 0, map->Capacity());
    }
}

void GC_QueueElements(GCArrayThing* holder)
{
    const RValueArray* array = holder->m_pArray;
    if (array == nullptr || array->elements == nullptr) return;
    if (array->length <= ElementsPerSlice || !AddScan(holder, nullptr)) {
        QueueElements(array, 0, array->length);
    }
}

void GC_FinishElementScan(const GCArrayThing* holder)
{
    MemberScanList& list = g_MemberScans;
    for (int32_t i = 0; i < list.count && list.elementWalks > 0; ++i) {
        MemberScan& scan = list.scans[i];
        if (scan.object != holder || scan.map != nullptr) continue;
        QueueElements(holder->m_pArray, scan.next, INT32_MAX);
        scan.object = nullptr;
        --list.elementWalks;
    }
}

void GC_MarkList_Clear()
{
    g_MemberScans.count = 0;
    g_MemberScans.elementWalks = 0;
    // The loop clears the flag of every entry it has passed, so only the
    // entries it has not reached yet can still carry one: at the end of a
    // collection that is none, and the list may hold every live object.
    for (int32_t i = std::max(g_ResumePosition, 0); i < g_MarkList.count; ++i) {
        const GCMarkEntry& entry = EntryAt(i);
        if (entry.kind == GCMARK_ENTRY_OBJECT && entry.target != nullptr) {
            static_cast<ZQObjectBase*>(entry.target)->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
        }
    }
    g_MarkList.count = 0;
}

void RValue_QueueMark(const RValue* value)
{
    if (value == nullptr) return;
    switch (value->Kind()) {
    case KIND_STRUCT:
    case KIND_ACCESSOR:
        if (value->pObj != nullptr) value->pObj->QueueMark(false);
        break;
    case KIND_ARRAY:
        if (value->pArray != nullptr && value->pArray->holder != nullptr) value->pArray->holder->QueueMark(false);
        break;
    default:
        break;
    }
}

void GC_MarkList_Forget(ZQObjectBase* object)
{
    if (object == nullptr) return;
    // Only an entry the loop has not reached can still be visited; an object
    // without the queued flag has none.
    if ((object->m_Flags & ZQOBJECT_FLAG_QUEUED) != 0) {
        for (int32_t i = std::max(g_ResumePosition, 0); i < g_MarkList.count; ++i) {
            GCMarkEntry& entry = EntryAt(i);
            if (entry.kind == GCMARK_ENTRY_OBJECT && entry.target == object) entry.target = nullptr;
        }
    }
    object->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
    for (int32_t i = 0; i < g_MemberScans.count; ++i) {
        MemberScan& scan = g_MemberScans.scans[i];
        if (scan.object != object) continue;
        if (scan.map == nullptr) --g_MemberScans.elementWalks;
        scan.object = nullptr;
    }
}

// ---- bitmap -------------------------------------------------------------------

void GC_MarkBitmap_Prepare(bool newCollection)
{
    const int32_t capacity = g_ObjectTable.capacity;
    const int32_t words = (capacity + 31) / 32;
    if (words != g_Bitmap.wordCount) {
        auto* resized = static_cast<uint32_t*>(
            MemoryManager_Realloc(g_Bitmap.words, static_cast<uint64_t>(words) * sizeof(uint32_t), __FILE__,
                                  __LINE__, false));
        if (resized == nullptr && words != 0) return; // reported; the old bitmap stays
        if (!newCollection && words > g_Bitmap.wordCount) {
            for (int32_t w = g_Bitmap.wordCount; w < words; ++w) resized[w] = 0;
        }
        g_Bitmap.words = resized;
        g_Bitmap.wordCount = words;
    }
    g_Bitmap.bitCount = capacity;
    if (newCollection) {
        for (int32_t w = 0; w < g_Bitmap.wordCount; ++w) g_Bitmap.words[w] = 0;
    }
}

uint32_t* GC_MarkBitmap_Words()
{
    return g_Bitmap.words;
}

int32_t GC_MarkBitmap_WordCount()
{
    return g_Bitmap.wordCount;
}

int32_t GC_MarkBitmap_BitCount()
{
    return g_Bitmap.bitCount;
}

bool GC_MarkBitmap_Test(int32_t index)
{
    if (index < 0 || index >= g_Bitmap.bitCount) return false;
    return (g_Bitmap.words[index >> 5] >> (index & 31) & 1u) != 0;
}

void GC_MarkBitmap_Free()
{
    MemoryManager_Free(g_Bitmap.words);
    g_Bitmap = MarkBitmap{};
}

// ---- loop -----------------------------------------------------------------------

int32_t GC_MarkList_ResumePosition()
{
    return g_ResumePosition;
}

void GC_MarkList_SetResumePosition(int32_t position)
{
    g_ResumePosition = position;
}

bool GC_MarkLoop(bool complete, int64_t budget, int64_t stepStart, int32_t minMarks)
{
    int32_t marks = 0;
    int64_t workAtClock = g_MarkWork;
    for (;;) {
        if (g_ResumePosition < GC_MarkList_Count()) {
            // Copied: marking appends to the list, which may move it.
            const GCMarkEntry entry = *GC_MarkList_At(g_ResumePosition);
            ++g_ResumePosition;
            if (entry.target != nullptr) {
                if (entry.kind == GCMARK_ENTRY_OBJECT) {
                    auto* object = static_cast<ZQObjectBase*>(entry.target);
                    GC_MarkEntryForced = entry.forced != 0;
                    object->Mark(g_Bitmap.words, g_Bitmap.bitCount);
                    GC_MarkEntryForced = false;
                    object->m_Flags &= ~ZQOBJECT_FLAG_QUEUED;
                } else {
                    RValue_QueueMark(static_cast<const RValue*>(entry.target));
                }
            }
            ++marks;
            ++g_MarkWork; // the object's own record
        } else if (g_MemberScans.count > 0) {
            // A slice of cells weighs as much as the marks it may queue.
            int32_t cells = 0;
            ContinueMemberScan(&cells);
            marks += cells;
            ++g_MarkWork; // the walk's record and the cells passed, even when all are empty
        } else {
            return true;
        }
        if (!complete && marks >= minMarks && g_MarkWork - workAtClock >= MarkWorkBetweenClockReads) {
            workAtClock = g_MarkWork;
            if (GC_Now() - stepStart >= budget) return false;
        }
    }
}

bool GC_MemberWalksPending()
{
    return g_MemberScans.count > 0;
}

bool GC_MarkWorkPending()
{
    return g_ResumePosition < GC_MarkList_Count() || g_MemberScans.count > 0;
}
