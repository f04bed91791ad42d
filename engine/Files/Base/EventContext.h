#pragma once
// The event being dispatched. Event dispatch saves these globals, sets them
// for each event and restores them afterwards; error texts and the event_*
// built-in variables read them. Main thread only.

#include <cstdint>

// Special values of event_type.
constexpr int32_t EventType_RoomCreationCode = -2;
constexpr int32_t EventType_ShaderCompile = -1;
constexpr int32_t EventType_TimelineMoment = 100000;

struct EventContextState {
    // Kind of the running event: 0 before any event has run, -2 while room
    // creation code runs, 100000 while a timeline moment runs, -1 once the
    // shader compiler has reported a compile error.
    int32_t event_type = 0;
    // Subkind, or the timeline moment.
    int32_t event_number = 0;
    // Object index, or timeline index; -1 at rest.
    int32_t event_object = -1;
    // Action within the event; 0 at rest.
    int32_t event_action = 0;
    // The relative flag of the action being executed.
    bool relative = false;
    // ds_map id of the asynchronous event being dispatched; -1 when none.
    int32_t async_load = -1;
    // ds_map id of the data of the event being dispatched (a gesture's
    // positions); -1 when none.
    int32_t event_data = -1;
};

extern EventContextState EventContext;

// Sets EventContext to its resting state.
void EventContext_Reset();

// Publishes a running unit's identity (event type, number and object) for a
// scope and puts the previous one back however the scope is left: error
// texts name the event and object from it.
class EventIdentityScope {
public:
    EventIdentityScope(int32_t type, int32_t number, int32_t object)
        : type_(EventContext.event_type), number_(EventContext.event_number), object_(EventContext.event_object)
    {
        EventContext.event_type = type;
        EventContext.event_number = number;
        EventContext.event_object = object;
    }
    ~EventIdentityScope()
    {
        EventContext.event_type = type_;
        EventContext.event_number = number_;
        EventContext.event_object = object_;
    }
    EventIdentityScope(const EventIdentityScope&) = delete;
    EventIdentityScope& operator=(const EventIdentityScope&) = delete;

private:
    int32_t type_;
    int32_t number_;
    int32_t object_;
};
