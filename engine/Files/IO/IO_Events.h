#pragma once
// Input events: the keyboard and mouse stages of the step turn the step
// state into object events, through performers that visit only the objects
// whose event map holds the event (the per-event object lists).
//
// A visit reads the event dispatch counter as n and skips instances that are
// removed, deactivated or destroyed, or whose stamp is after n (made during
// the dispatch). The ids of the listed instances are taken before the first
// handler runs and looked up again one by one, so handlers may create and
// destroy instances while the visit goes on.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"

struct IO_EventPoint;

// Gesture events (the other input kinds are the dispatcher's).
constexpr int32_t EventKind_Gesture = 13;

// Mouse subkinds.
enum MouseEventSubkind : int32_t {
    MouseEvent_LeftDown = 0, // + button - 1
    MouseEvent_NoButton = 3,
    MouseEvent_LeftPressed = 4,
    MouseEvent_LeftReleased = 7,
    MouseEvent_Enter = 10,
    MouseEvent_Leave = 11,
    MouseEvent_GlobalLeftDown = 50,
    MouseEvent_GlobalLeftPressed = 53,
    MouseEvent_GlobalLeftReleased = 56,
    MouseEvent_WheelUp = 60,
    MouseEvent_WheelDown = 61,
};

// Takes the ids of the instances of the objects listed for the event.
// Kept in a stack of lists so that a visit inside a handler has its own.
class IO_ListedIds {
public:
    IO_ListedIds(int32_t kind, int32_t subkind);
    ~IO_ListedIds();
    IO_ListedIds(const IO_ListedIds&) = delete;
    IO_ListedIds& operator=(const IO_ListedIds&) = delete;
    const std::vector<int32_t>& Ids() const { return *ids_; }

private:
    std::vector<int32_t>* ids_;
};

// Calls visit(instance) for every eligible instance of the objects listed
// for (kind, subkind), in list order.
template <typename Visit>
void IO_VisitListed(int32_t kind, int32_t subkind, uint64_t n, Visit&& visit)
{
    const IO_ListedIds listed(kind, subkind);
    for (int32_t id : listed.Ids()) {
        CInstance* instance = FindInstanceById(id);
        if (instance == nullptr || !instance->IsLive() || instance->m_CreationCounter > n) continue;
        visit(instance);
    }
}

// Performs the event on every eligible instance (with itself as other);
// with a point, only on the instances it hits.
void IO_PerformOnListed(int32_t kind, int32_t subkind, uint64_t n, const IO_EventPoint* point);

// The performer family: each reads and advances the dispatch counter.
void IO_PerformKeyboardEvent(int32_t subkind);
void IO_PerformKeyPressEvent(int32_t subkind);
void IO_PerformKeyReleaseEvent(int32_t subkind);
void IO_PerformMouseEvent(int32_t subkind);
void IO_PerformJoystickEvent(int32_t subkind);
void IO_PerformMouseEventAtCursor(int32_t subkind, const IO_EventPoint& cursor);
