/*
 * Keeps the global table of timelines, fills it from the TMLN chunk and lets scripts add, change
 * and delete timelines through the built-ins at the end. A timeline, its name and the flag that
 * says who owns the name share one index, and that index does not shift, because deletion empties
 * a slot instead of closing the gap. The built-ins turn their argument into an index, fetch the
 * timeline with TimeLine_Data and then call its methods. Moments are found by binary search, so
 * loading and script insertion both have to keep the times strictly ascending.
 */
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Object/TimeLine.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kTimeLineTag = "Files/Object/TimeLine";

// The three vectors have the same length, so whatever adds a slot must add to all of them. The
// timelines are owned through raw pointers: dropping the vector alone would not delete them.
struct TimeLineTable {
    std::vector<CTimeLine*> timelines;
    std::vector<const char*> names; // inside the game data, or made at run time
    std::vector<bool> ownedNames;   // made at run time: freed with the timeline
};
TimeLineTable Table;

// Resetting the pointer and the flag lets the same slot be passed here twice: TimeLine_Delete
// frees a name, and TimeLine_Free later goes over that slot again. Names inside the game data are
// only forgotten.
void FreeName(size_t i)
{
    if (Table.ownedNames[i]) MemoryManager_Free(const_cast<char*>(Table.names[i]));
    Table.names[i] = nullptr;
    Table.ownedNames[i] = false;
}


} // namespace

// ---- the timeline ------------------------------------------------------------------------

CTimeLine::~CTimeLine()
{
    Clear();
}

// The low bit tells the two kinds apart: script 5 is stored as 11, which is odd, while an event
// made with new has an aligned and therefore even address.
void CTimeLine::DropAction(uintptr_t action)
{
    // Script references are not owned.
    if (action != 0 && (action & 1u) == 0) delete reinterpret_cast<CEvent*>(action);
}

// The timeline can be filled again afterwards: with the capacity back at 0, Reserve allocates from
// the start.
void CTimeLine::Clear()
{
    for (int32_t i = 0; i < m_Count; ++i) DropAction(m_Actions[i]);
    MemoryManager_Free(m_Actions);
    MemoryManager_Free(m_Times);
    m_Actions = nullptr;
    m_Times = nullptr;
    m_Count = 0;
    m_Capacity = 0;
}

// Grows by doubling from 4, so a count of 5 gives room for 8 and a count of 9 room for 16. On
// failure the moments already stored stay as they were.
bool CTimeLine::Reserve(int32_t count)
{
    if (count <= m_Capacity) return true;
    int32_t capacity = m_Capacity == 0 ? 4 : m_Capacity;
    while (capacity < count) capacity *= 2;
    auto* actions = static_cast<uintptr_t*>(
        MemoryManager_Realloc(m_Actions, sizeof(uintptr_t) * static_cast<uint64_t>(capacity), kTimeLineTag, __LINE__, true));
    if (actions == nullptr) return false;
    // The new pointer is stored at once, as the old block may be gone. If the second reallocation
    // then fails, m_Capacity still has the smaller value, which both arrays can hold.
    m_Actions = actions;
    auto* times = static_cast<int32_t*>(
        MemoryManager_Realloc(m_Times, sizeof(int32_t) * static_cast<uint64_t>(capacity), kTimeLineTag, __LINE__, true));
    if (times == nullptr) return false;
    m_Times = times;
    m_Capacity = capacity;
    return true;
}

// Takes over the action in every case: without room it is dropped here, so the caller must not use
// or delete it afterwards. The order of the times is not tested; TMLN_Load has checked it before.
void CTimeLine::AppendMoment(int32_t time, uintptr_t action)
{
    if (!Reserve(m_Count + 1)) {
        DropAction(action);
        return;
    }
    m_Times[m_Count] = time;
    m_Actions[m_Count] = action;
    ++m_Count;
}

int32_t CTimeLine::GetMomentTime(int32_t i) const
{
    return i >= 0 && i < m_Count ? m_Times[i] : 0;
}

uintptr_t CTimeLine::GetEvent(int32_t i) const
{
    return i >= 0 && i < m_Count ? m_Actions[i] : 0;
}

int32_t CTimeLine::FindMoment(int32_t time) const
{
    const int32_t i = FirstMomentAtOrAfter(time);
    return i >= 0 && m_Times[i] == time ? i : -1;
}

// Narrows down to the first time that is not below t. With times 10, 20, 30 and t = 15.5 the range
// shrinks from 0..3 to 0..1 and then to 1, the moment at 20. Comparing as doubles keeps the
// fraction of a position between two steps.
int32_t CTimeLine::FirstMomentAtOrAfter(double t) const
{
    int32_t low = 0;
    int32_t high = m_Count;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (static_cast<double>(m_Times[mid]) < t) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low < m_Count ? low : -1;
}

// Finds the first time above t and steps back one. With times 10, 20, 30, t = 20 ends at low = 2
// and gives 1, while t = 5 ends at low = 0 and gives -1.
int32_t CTimeLine::LastMomentAtOrBefore(double t) const
{
    int32_t low = 0;
    int32_t high = m_Count;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (static_cast<double>(m_Times[mid]) <= t) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low - 1;
}

void CTimeLine::AddMomentScript(int32_t time, int32_t script)
{
    const int32_t existing = FindMoment(time);
    if (existing >= 0) {
        // The slot is the owner of its old event, so that is deleted before the slot is
        // overwritten. Time and count stay the same.
        DropAction(m_Actions[existing]);
        m_Actions[existing] = TimeLine_ScriptAction(script);
        return;
    }
    if (!Reserve(m_Count + 1)) return;
    // When every moment is later, the search gives -1 and the new one goes to 0. Adding 25 to 10,
    // 20, 30 gives 1 + 1 = 2, so only 30 moves up.
    const int32_t at = LastMomentAtOrBefore(time) + 1;
    // Runs from the end downwards, so each moment is copied before its slot is overwritten.
    for (int32_t i = m_Count; i > at; --i) {
        m_Times[i] = m_Times[i - 1];
        m_Actions[i] = m_Actions[i - 1];
    }
    m_Times[at] = time;
    m_Actions[at] = TimeLine_ScriptAction(script);
    ++m_Count;
}

void CTimeLine::ClearMoment(int32_t time)
{
    // An empty timeline has no moment to look at.
    if (m_Count == 0) return;
    int32_t i = FirstMomentAtOrAfter(time);
    // A time past the end falls back to the last moment, whose time is smaller and so fails the
    // test below. This keeps -1 from being used as an index.
    if (i < 0) i = m_Count - 1;
    if (m_Times[i] != time) return;
    DropAction(m_Actions[i]);
    for (int32_t j = i + 1; j < m_Count; ++j) {
        m_Times[j - 1] = m_Times[j];
        m_Actions[j - 1] = m_Actions[j];
    }
    // The old last slot still holds a copy of the moved action, but it now lies beyond the count,
    // so Clear will not delete that event twice. The capacity is kept for later moments.
    --m_Count;
}

// ---- the table --------------------------------------------------------------------------

void TimeLine_Init()
{
    TimeLine_Free();
}

// Slots of deleted timelines hold null, which delete accepts. The table is back at length 0
// afterwards, so the next timeline added gets index 0.
void TimeLine_Free()
{
    for (CTimeLine* timeline : Table.timelines) delete timeline;
    for (size_t i = 0; i < Table.names.size(); ++i) FreeName(i);
    Table = TimeLineTable();
}

CTimeLine* TimeLine_Data(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= Table.timelines.size()) return nullptr;
    return Table.timelines[static_cast<size_t>(index)];
}

bool TimeLine_Exists(int32_t index)
{
    return TimeLine_Data(index) != nullptr;
}

// The text still belongs to the table or the game data. A name made at run time is freed by
// TimeLine_Delete, so a caller that needs it longer must copy it.
const char* TimeLine_GetName(int32_t index)
{
    if (!TimeLine_Exists(index)) return "<undefined>";
    const char* name = Table.names[static_cast<size_t>(index)];
    return name != nullptr ? name : "<undefined>";
}

int32_t TimeLine_Find(const char* name)
{
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Table.timelines.size(); ++i) {
        if (Table.timelines[i] != nullptr && Table.names[i] != nullptr && std::strcmp(Table.names[i], name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t TimeLine_Count()
{
    return static_cast<int32_t>(Table.timelines.size());
}

int32_t TimeLine_CountLive()
{
    int32_t live = 0;
    for (const CTimeLine* timeline : Table.timelines) live += timeline != nullptr ? 1 : 0;
    return live;
}

// Adds to what the vector already holds, in ascending order, without clearing it first.
void TimeLine_GetIds(std::vector<int32_t>* out)
{
    for (size_t i = 0; i < Table.timelines.size(); ++i) {
        if (Table.timelines[i] != nullptr) out->push_back(static_cast<int32_t>(i));
    }
}

// Goes to the end even when earlier slots are empty, so an index a script still holds to a deleted
// timeline does not come to mean this one. With three slots, one of them deleted, the new index is
// 3.
int32_t TimeLine_Add()
{
    const auto index = static_cast<int32_t>(Table.timelines.size());
    char name[128];
    std::snprintf(name, sizeof name, "__newtimeline%d", index);
    Table.timelines.push_back(new CTimeLine());
    Table.names.push_back(String_Duplicate(name));
    Table.ownedNames.push_back(true);
    return index;
}

bool TimeLine_Delete(int32_t index)
{
    if (!TimeLine_Exists(index)) return false;
    delete Table.timelines[static_cast<size_t>(index)];
    // The slot stays in the table as null, so the timelines after it keep their indices.
    Table.timelines[static_cast<size_t>(index)] = nullptr;
    FreeName(static_cast<size_t>(index));
    return true;
}

bool TimeLine_Prepare()
{
    for (size_t i = 0; i < Table.timelines.size(); ++i) {
        const CTimeLine* timeline = Table.timelines[i];
        if (timeline == nullptr) continue;
        EventContext.event_object = static_cast<int32_t>(i);
        EventContext.event_type = EventType_TimelineMoment;
        // Preparing an action has nothing to compile here: the code units
        // were made when the chunk was read.
        for (int32_t m = 0; m < timeline->GetMomentCount(); ++m) EventContext.event_number = timeline->GetMomentTime(m);
    }
    return true;
}

// ---- the TMLN chunk ------------------------------------------------------------------------
//
//   0   u32      n, the timeline count
//   4   n x u32  record offset of timeline i (0 = an empty slot)
// Record (inside this chunk):
//   0   u32      name (string offset)
//   4   u32      m, the moment count
//   8   m x {i32 time; u32 event offset}   strictly ascending times; the
//                event offset (0 = an event without code) leads to an action
//                list inside this chunk (Event.h)
// The builder writes exactly this (tools/datafile/TimelineChunkWriter.h).

namespace {

// What the checking pass hands to the building pass: a record offset of 0 marks an empty slot, and
// the name points into the game data.
struct TimelinePlace {
    uint32_t recordOffset = 0;
    const char* name = nullptr;
};

// Checks one record without creating anything, so TMLN_Load can refuse the chunk at any point.
bool CheckTimeline(std::string* error, const FormChunk& chunk, uint32_t index, TimelinePlace* place)
{
    // Where the table stores this record's offset: for timeline 2 it is 4 + 8 = 12 bytes into the
    // chunk.
    const uint64_t tableAt = chunk.offset + 4 + uint64_t{index} * 4;
    uint32_t moments = 0;
    const uint8_t* entries = nullptr;
    const uint8_t* head = nullptr;
    if (!Chunk_Record(error, chunk, tableAt, "timeline record", place->recordOffset, 8, &head)) return false;
    if (!Chunk_Text(error, chunk, place->recordOffset, "timeline name", Chunk_LoadU32(head), &place->name)) {
        return false;
    }
    if (!Chunk_List(error, chunk, place->recordOffset, "moment", place->recordOffset + 4, 8, &moments, &entries)) {
        return false;
    }
    for (uint32_t m = 0; m < moments; ++m) {
        const uint64_t at = place->recordOffset + 8 + uint64_t{m} * 8;
        const auto time = static_cast<int32_t>(Chunk_LoadU32(entries + uint64_t{m} * 8));
        // Equal times are refused as well as falling ones, since the binary searches expect one
        // moment per time. The times are signed, so -5 followed by 0 is in order.
        if (m > 0 && time <= static_cast<int32_t>(Chunk_LoadU32(entries + uint64_t{m - 1} * 8))) {
            return Chunk_Fail(error, chunk, at, "timeline %" PRIu32 ": moment %" PRIu32 " (time %" PRId32
                              ") does not come after the one before it", index, m, time);
        }
        const uint32_t eventOffset = Chunk_LoadU32(entries + uint64_t{m} * 8 + 4);
        if (eventOffset == 0) continue;
        uint32_t actions = 0;
        const uint8_t* list = nullptr;
        if (!Chunk_List(error, chunk, at + 4, "action list", eventOffset, 4, &actions, &list)) return false;
        const uint32_t first = actions > 0 ? Chunk_LoadU32(list) : 0;
        const uint8_t* record = nullptr;
        // An empty list, or a first offset of 0, has no action record to check.
        if (first != 0 &&
            !Chunk_Record(error, chunk, eventOffset + 4, "action record", first, EventAction_RecordBytes, &record)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool TMLN_Load(const FormChunk& chunk, std::string* error)
{
    TimeLine_RegisterAssetTable();
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "timeline", &count)) return false;
    std::vector<TimelinePlace> places(count);
    for (uint32_t i = 0; i < count; ++i) {
        places[i].recordOffset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        if (places[i].recordOffset != 0 && !CheckTimeline(error, chunk, i, &places[i])) return false;
    }

    // The old table is dropped only after every record has passed, so a refused chunk leaves the
    // earlier timelines in place.
    TimeLine_Free();
    Table.timelines.assign(count, nullptr);
    Table.names.assign(count, nullptr);
    Table.ownedNames.assign(count, false);
    const uint8_t* image = GameData_Base();
    for (uint32_t i = 0; i < count; ++i) {
        if (places[i].recordOffset == 0) continue;
        const uint8_t* record = image + places[i].recordOffset;
        auto* timeline = new CTimeLine();
        const uint32_t moments = Chunk_LoadU32(record + 4);
        for (uint32_t m = 0; m < moments; ++m) {
            const uint8_t* entry = record + 8 + uint64_t{m} * 8;
            // A moment with event offset 0 gets an event too, so it keeps its place and time.
            // AppendMoment takes ownership of it.
            auto* event = new CEvent(-1);
            event->LoadCode(Chunk_LoadU32(entry + 4));
            timeline->AppendMoment(static_cast<int32_t>(Chunk_LoadU32(entry)), reinterpret_cast<uintptr_t>(event));
        }
        Table.timelines[i] = timeline;
        // The name is not copied and its owned flag stays false, so the game data must stay in
        // memory as long as the table uses it.
        Table.names[i] = places[i].name;
    }
    return true;
}

// ---- built-ins ----------------------------------------------------------------------------

namespace {

int32_t TimelineArg(RValue* args, int i)
{
    return Arg_GetRefIndex(args, i, RefType_Timeline, TimeLine_Count(), nullptr, true, false);
}

void SetNumber(RValue& result, double value)
{
    result.kind = KIND_NUMBER;
    result.val = value;
}

void F_TimelineExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set before the count is checked, so a call with the wrong number of arguments still returns
    // false.
    result.kind = KIND_BOOL;
    result.val = 0.0;
    if (!Arg_CheckCount(argc, 1, 1)) return;
    result.val = TimeLine_Exists(TimelineArg(args, 0)) ? 1.0 : 0.0;
}

void F_TimelineAdd(RValue& result, CInstance*, CInstance*, int argc, RValue*)
{
    SetNumber(result, -1.0);
    if (!Arg_CheckCount(argc, 0, 0)) return;
    const int32_t index = TimeLine_Add();
    result.kind = KIND_REF;
    // A reference has its type in the upper 32 bits and the index in the lower 32: index 5 gives
    // 0x0100000700000005.
    result.v64 = static_cast<int64_t>(uint64_t{static_cast<uint32_t>(RefType_Timeline)} << 32 |
                                      static_cast<uint32_t>(index));
}

void F_TimelineDelete(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    if (!TimeLine_Delete(TimelineArg(args, 0))) ReportRuntimeError("Trying to delete non-existing timeline.");
}

void F_TimelineClear(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    if (CTimeLine* timeline = TimeLine_Data(TimelineArg(args, 0))) timeline->Clear();
}

void F_TimelineMomentAddScript(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 3, 3)) return;
    CTimeLine* timeline = TimeLine_Data(TimelineArg(args, 0));
    const int32_t time = Arg_GetInt32(args, 1);
    const int32_t script = Arg_GetInt32(args, 2);
    if (timeline != nullptr) timeline->AddMomentScript(time, script);
}

void F_TimelineMomentClear(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    CTimeLine* timeline = TimeLine_Data(TimelineArg(args, 0));
    const int32_t time = Arg_GetInt32(args, 1);
    if (timeline != nullptr) timeline->ClearMoment(time);
}

void F_TimelineSize(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // The -1 stays when the timeline does not exist; an empty timeline gives 0.
    SetNumber(result, -1.0);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    if (const CTimeLine* timeline = TimeLine_Data(TimelineArg(args, 0))) SetNumber(result, timeline->GetMomentCount());
}

void F_TimelineMaxMoment(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetNumber(result, -1.0);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    if (const CTimeLine* timeline = TimeLine_Data(TimelineArg(args, 0))) {
        // The times ascend, so the last moment has the greatest. An empty timeline asks for moment
        // -1, which GetMomentTime answers with 0.
        SetNumber(result, timeline->GetMomentTime(timeline->GetMomentCount() - 1));
    }
}

} // namespace

// The number given with each name is the count its function passes to Arg_CheckCount, so the two
// must change together.
void TimeLine_RegisterFunctions()
{
    Function_Add("timeline_exists", F_TimelineExists, 1, true);
    Function_Add("timeline_add", F_TimelineAdd, 0, true);
    Function_Add("timeline_delete", F_TimelineDelete, 1, true);
    Function_Add("timeline_clear", F_TimelineClear, 1, true);
    Function_Add("timeline_moment_add_script", F_TimelineMomentAddScript, 3, true);
    Function_Add("timeline_moment_clear", F_TimelineMomentClear, 2, true);
    Function_Add("timeline_size", F_TimelineSize, 1, true);
    Function_Add("timeline_max_moment", F_TimelineMaxMoment, 1, true);
}
