// The rollback module's global state and the parameter struct it keeps alive.

#include "engine/multiplayer/Rollback_SessionState.h"

#include "engine/Files/Code/Object/ObjectContainer.h"

namespace {

RollbackState State;
ZQObjectBase* EventParam = nullptr;

} // namespace

RollbackState& Rollback_GetSessionState()
{
    return State;
}

ZQObjectBase* Rollback_GetEventParam()
{
    return EventParam;
}

void Rollback_SetEventParam(ZQObjectBase* param)
{
    if (param == EventParam) return;
    if (param != nullptr) ObjectContainer_Add(param);
    if (EventParam != nullptr) ObjectContainer_Remove(EventParam);
    EventParam = param;
}

void Rollback_ResetAll()
{
    Rollback_SetEventParam(nullptr);
    State = RollbackState{};
}
