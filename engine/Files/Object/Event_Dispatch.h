#pragma once
// Event dispatch: every reaction of an instance (Create, Step, Alarm, Draw,
// Other and asynchronous events, user events, Clean Up) and every timeline
// moment runs through here. A dispatch finds the handler in the object's
// event map (own or inherited, one lookup), refuses events that must not run
// while a room change is pending, guards against runaway recursion, and
// publishes the running handler's identity (event_type, event_number,
// event_object in EventContext) for the handler's duration.
//
// Every way out of a dispatch, a script exception included, puts back the
// identity and the depth it found (RAII), so outside all dispatches the
// depth is 0. Main thread only.

#include <cstdint>

class CInstance;

// Event kinds.
constexpr int32_t EventKind_Create = 0;
constexpr int32_t EventKind_Destroy = 1;
constexpr int32_t EventKind_Alarm = 2;
constexpr int32_t EventKind_Step = 3;
constexpr int32_t EventKind_Collision = 4;
constexpr int32_t EventKind_Keyboard = 5;
constexpr int32_t EventKind_Mouse = 6;
constexpr int32_t EventKind_OtherEvent = 7;
constexpr int32_t EventKind_Draw = 8;
constexpr int32_t EventKind_KeyPress = 9;
constexpr int32_t EventKind_KeyRelease = 10;
constexpr int32_t EventKind_CleanUp = 12;
constexpr int32_t EventKind_PreCreate = 14;
// Subkinds of the Other event used by the engine.
constexpr int32_t EventOther_RoomStart = 4;
constexpr int32_t EventOther_RoomEnd = 5;
constexpr int32_t EventOther_User0 = 10;

// Nested dispatches that may run at once; the next one fails.
constexpr int32_t Event_MaxDepth = 32;

// Dispatches (kind, subkind) of the object objectIndex's map on self. False
// when there is no current room or the room-change filter refused the
// event; true otherwise (also when the object or the event does not exist,
// or after a depth failure). A self that is not an instance is a runtime
// error.
bool PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t kind, int32_t subkind, bool force);
// PerformEvent on self's own object; false for a null self. A script
// exception escaping the handler ends in HandleUncaughtException.
bool Instance_PerformEvent(CInstance* self, CInstance* other, int32_t kind, int32_t subkind);
// The event for every live instance of the current room's active list, in
// list order; nothing while a room change is pending or without a room.
void Instance_PerformEventAll(int32_t kind, int32_t subkind);

// Held by the end-of-game clean-up around its own Room End and Game End: the
// end it carries out is itself the pending change, which must not refuse
// them, so while it is held dispatch runs as with no change pending.
class EndOfGameEventsScope {
public:
    EndOfGameEventsScope();
    ~EndOfGameEventsScope();
    EndOfGameEventsScope(const EndOfGameEventsScope&) = delete;
    EndOfGameEventsScope& operator=(const EndOfGameEventsScope&) = delete;

private:
    bool saved_;
};

// The lookup, depth guard and run of PerformEvent without the instance test,
// the room test and the filter (asynchronous events).
void Instance_PerformObjectEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t kind,
                                 int32_t subkind);
// Runs moment i of a timeline (event_type 100000, event_number the moment's
// time, event_object the timeline); nothing while a room change is pending.
void TimeLine_PerformMoment(CInstance* self, CInstance* other, int32_t timelineIndex, int32_t moment);

// Nested dispatches now running.
int32_t Event_DispatchDepth();

// The built-ins of dispatch, added to the "Misc.." group: event_perform(kind,
// subkind), event_user(n), event_perform_object(object, kind, subkind),
// event_inherited().
void Event_RegisterFunctions();
