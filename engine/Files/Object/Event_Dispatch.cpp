#include "engine/Files/Object/Event_Dispatch.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Script/Script_Main.h"

namespace {

int32_t Depth = 0;
// The end-of-game clean-up's own events are running (EndOfGameEventsScope).
bool EndOfGameEvents = false;

// A pending room change, as the filters see it: none while the end of the
// game runs its own events.
bool ChangePending()
{
    return !EndOfGameEvents && NewRoomCode.load(std::memory_order_relaxed) != NewRoomCode_None;
}

// Holds one level of nesting for a scope.
class DepthScope {
public:
    DepthScope() { ++Depth; }
    ~DepthScope() { --Depth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
};

bool IsInstance(const CInstance* self)
{
    return self != nullptr && Instance_AsObject(const_cast<CInstance*>(self))->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// The room-change filter.
bool EventAllowed(const CInstance* self, int32_t kind, bool force)
{
    const uint32_t flags = self->m_Instflags;
    if (kind == EventKind_CleanUp) {
        // A Clean Up runs only for an instance whose Create was dispatched,
        // and not while an error is ending the game.
        return !ErrorSeenWhileSuppressed.load() && (flags & INSTANCE_FLAG_CREATED) != 0;
    }
    if ((flags & INSTANCE_FLAG_UI_LAYER) != 0 || force) return true;
    if (!ChangePending()) return true;
    const bool persistent = (flags & INSTANCE_FLAG_PERSISTENT) != 0 || (CurrentRoom != nullptr && CurrentRoom->m_Persistent);
    if (!persistent) return false;
    return kind == EventKind_Create || kind == EventKind_Destroy || kind == EventKind_Alarm ||
           kind == EventKind_OtherEvent || kind == EventKind_PreCreate;
}

// Steps 4 to 6: the lookup, the depth guard and the run.
void RunObjectEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t kind, int32_t subkind)
{
    const CObject* object = Object_Find(objectIndex);
    if (object == nullptr) return;
    CEvent* event = object->GetEvent(kind, subkind);
    if (event == nullptr) return;
    // The depth is tested before it is raised, so the report (which throws)
    // leaves it as it was.
    if (Depth >= Event_MaxDepth) {
        ReportRuntimeError("PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
        return;
    }
    DepthScope depth;
    EventIdentityScope identity(kind, subkind, event->m_OwnerObjectIndex);
    if (event->m_pCode != nullptr) event->Execute(self, other);
}

// ---- built-ins ------------------------------------------------------------------------

void SetBool(RValue& result, bool value)
{
    result.kind = KIND_BOOL;
    result.val = value ? 1.0 : 0.0;
}

void F_EventPerform(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    SetBool(result, false);
    if (!Arg_CheckCount(argc, 2, 2)) return;
    const int32_t kind = Arg_GetInt32(args, 0);
    const int32_t subkind = Arg_GetInt32(args, 1);
    SetBool(result, Instance_PerformEvent(self, other, kind, subkind));
}

void F_EventUser(RValue& /*result*/, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    Instance_PerformEvent(self, other, EventKind_OtherEvent, EventOther_User0 + Arg_GetInt32(args, 0));
}

void F_EventPerformObject(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    SetBool(result, false);
    if (!Arg_CheckCount(argc, 3, 3)) return;
    const int32_t object = Arg_GetInt32(args, 0);
    const int32_t kind = Arg_GetInt32(args, 1);
    const int32_t subkind = Arg_GetInt32(args, 2);
    SetBool(result, PerformEvent(self, other, object, kind, subkind, false));
}

void F_EventInherited(RValue& /*result*/, CInstance* self, CInstance* other, int argc, RValue* /*args*/)
{
    if (!Arg_CheckCount(argc, 0, 0)) return;
    const CObject* running = Object_Find(EventContext.event_object);
    const int32_t parent = running != nullptr ? running->m_ParentIndex : -1;
    PerformEvent(self, other, parent, EventContext.event_type, EventContext.event_number, false);
}

} // namespace

bool PerformEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t kind, int32_t subkind, bool force)
{
    if (!IsInstance(self)) {
        ReportRuntimeError("Attempt to dispatch event on non-instance object");
        // The report returns only while an error is ending the game; a
        // non-instance has no instance flags to filter by.
        return false;
    }
    if (CurrentRoom == nullptr) return false;
    if (!EventAllowed(self, kind, force)) return false;
    RunObjectEvent(self, other, objectIndex, kind, subkind);
    return true;
}

bool Instance_PerformEvent(CInstance* self, CInstance* other, int32_t kind, int32_t subkind)
{
    if (self == nullptr) return false;
    try {
        return PerformEvent(self, other, IsInstance(self) ? self->i_objectindex : -1, kind, subkind, false);
    } catch (const ZQQVLException& exception) {
        HandleUncaughtException(exception);
    }
}

void Instance_PerformEventAll(int32_t kind, int32_t subkind)
{
    CRoom* room = CurrentRoom;
    if (room == nullptr || ChangePending()) return;
    InstanceLinkList& active = room->m_Active;
    for (InstanceLink* link = active.sentinel.next; link != &active.sentinel;) {
        InstanceLink* following = link->next;
        CInstance* instance = link->instance;
        if (instance->IsLive()) PerformEvent(instance, instance, instance->i_objectindex, kind, subkind, false);
        if (CurrentRoom != room) return;
        // The next instance is taken once the handler has returned, so
        // instances it appended are visited too; a handler that took this
        // instance off the list leaves the walk at the one that followed it.
        if (link->list == &active) {
            link = link->next;
        } else if (following != &active.sentinel && following->list == &active) {
            link = following;
        } else {
            return;
        }
    }
}

EndOfGameEventsScope::EndOfGameEventsScope() : saved_(EndOfGameEvents) { EndOfGameEvents = true; }
EndOfGameEventsScope::~EndOfGameEventsScope() { EndOfGameEvents = saved_; }

void Instance_PerformObjectEvent(CInstance* self, CInstance* other, int32_t objectIndex, int32_t kind,
                                 int32_t subkind)
{
    RunObjectEvent(self, other, objectIndex, kind, subkind);
}

void TimeLine_PerformMoment(CInstance* self, CInstance* other, int32_t timelineIndex, int32_t moment)
{
    if (NewRoomCode.load(std::memory_order_relaxed) != NewRoomCode_None) return;
    CTimeLine* timeline = TimeLine_Data(timelineIndex);
    if (timeline == nullptr) return;
    const uintptr_t action = timeline->GetEvent(moment);
    if (action == 0) return;
    EventIdentityScope identity(EventType_TimelineMoment, timeline->GetMomentTime(moment), timelineIndex);
    if ((action & 1u) != 0) {
        // A script reference: script index x 2 + 1.
        const auto script = static_cast<int32_t>(action >> 1);
        const int32_t id = script >= FunctionId_FirstScript ? script : script + FunctionId_FirstScript;
        RValue result{};
        result.kind = KIND_UNDEFINED;
        CallFunctionIndex(id, self, other, 0, &result, nullptr);
        result.Free();
        return;
    }
    reinterpret_cast<CEvent*>(action)->Execute(self, other);
}

int32_t Event_DispatchDepth()
{
    return Depth;
}

void Event_RegisterFunctions()
{
    Function_Add("event_perform", F_EventPerform, 2, true);
    Function_Add("event_user", F_EventUser, 1, true);
    Function_Add("event_perform_object", F_EventPerformObject, 3, true);
    Function_Add("event_inherited", F_EventInherited, 0, true);
}
