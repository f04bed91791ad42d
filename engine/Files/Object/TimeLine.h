#pragma once
// Timelines: assets that list moments, each a step number (its time) and an
// action run when an instance's timeline position passes it. An action is an
// event from the game data (owned by the timeline) or a script reference
// added at run time, stored as script index x 2 + 1 (low bit set, not owned);
// 0 is no action. Moments are sorted by ascending time, no two with the same
// time. The table holds timelines by index (null where one was deleted) with
// their names. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Run/Form.h"

class CEvent;

class CTimeLine {
public:
    CTimeLine() = default;
    ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;

    // Drops every moment (events deleted, script references dropped).
    void Clear();
    // The moment at exactly that time gets the script; else a new moment is
    // inserted in time order.
    void AddMomentScript(int32_t time, int32_t script);
    // Removes the moment at exactly that time (nothing when there is none).
    void ClearMoment(int32_t time);
    // Appends a moment (the reader; times must rise).
    void AppendMoment(int32_t time, uintptr_t action);

    int32_t GetMomentCount() const { return m_Count; }
    // Time of moment i, 0 out of range.
    int32_t GetMomentTime(int32_t i) const;
    // Action of moment i, 0 out of range.
    uintptr_t GetEvent(int32_t i) const;
    // Index of the moment with exactly that time, -1.
    int32_t FindMoment(int32_t time) const;
    // The first moment at or after t, the last at or before t; -1 when none.
    int32_t FirstMomentAtOrAfter(double t) const;
    int32_t LastMomentAtOrBefore(double t) const;

private:
    bool Reserve(int32_t count);
    static void DropAction(uintptr_t action);

    uintptr_t* m_Actions = nullptr;
    int32_t* m_Times = nullptr;
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
};

// A script reference as a timeline stores it.
constexpr uintptr_t TimeLine_ScriptAction(int32_t script)
{
    return static_cast<uintptr_t>(static_cast<uint32_t>(script)) * 2 + 1;
}

// Reference type of timelines.
constexpr int32_t RefType_Timeline = 0x1000007;

// Fresh, empty table and names.
void TimeLine_Init();
// The chunk reader ("TMLN", layout in TimeLine_Load.h).
bool TMLN_Load(const FormChunk& chunk, std::string* error);
// Prepares every timeline (start-up); true.
bool TimeLine_Prepare();
// The timeline, or null for a bad or deleted index.
CTimeLine* TimeLine_Data(int32_t index);
bool TimeLine_Exists(int32_t index);
// Index of the first live timeline whose name equals the text, -1.
int32_t TimeLine_Find(const char* name);
// The table's length, deleted entries included.
int32_t TimeLine_Count();
int32_t TimeLine_CountLive();
void TimeLine_GetIds(std::vector<int32_t>* out);
// A new empty timeline named "__newtimeline<length>"; its index.
int32_t TimeLine_Add();
// False when there is no such timeline.
bool TimeLine_Delete(int32_t index);
// Deletes table and names (game data unloaded, shutdown).
void TimeLine_Free();

// The timeline built-ins of the "Game.." group.
void TimeLine_RegisterFunctions();
