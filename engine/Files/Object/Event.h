#pragma once
// One event handler of an object or one moment of a timeline: the code unit
// that runs and the object that defines it. An object's event map points at
// its own events and at the inherited ones of its ancestors; only the
// defining object (or the timeline) owns an event.
//
// The code unit an event gets from the game data is made for that event
// alone (no other record names it), so the event deletes it with itself.
// Main thread only.

#include <cstdint>

class CCode;
class CInstance;

// Action list of the game data: {u32 action count; u32 action record
// offsets[count]} (image offsets, 0 = none). Only the first action counts;
// its record holds the code index as an i32 at this byte offset.
constexpr uint32_t EventAction_CodeIndexAt = 32;
constexpr uint32_t EventAction_RecordBytes = EventAction_CodeIndexAt + 4;

class CEvent {
public:
    explicit CEvent(int32_t ownerObjectIndex = -1) : m_OwnerObjectIndex(ownerObjectIndex) {}
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Runs the code (when there is one) for self and other with the
    // argument_relative flag cleared, restoring the flag afterwards on every
    // way out. Always true.
    bool Execute(CInstance* self, CInstance* other);

    // Gives the event its code from an action list at an image offset (0 =
    // none): the first action's code index, -1 meaning none; a code unit is
    // made only while script code is available (compiled game or a CODE
    // chunk). The caller has checked the list against the image. Always true.
    bool LoadCode(uint32_t actionListOffset);

    CCode* m_pCode = nullptr;
    int32_t m_OwnerObjectIndex;
};

// The code index of an action list's first action (the list checked by the
// caller); -1 when the list or its first action is absent.
int32_t Event_ActionListCodeIndex(uint32_t actionListOffset);
