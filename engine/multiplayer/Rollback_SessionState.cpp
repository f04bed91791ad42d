// The rollback module's global state and the parameter struct it keeps alive.

#include "engine/multiplayer/Rollback_SessionState.h"

#include "engine/Files/Code/Object/ObjectContainer.h"

namespace {

RollbackState SessionRecord;
ZQObjectBase* SessionEventParam = nullptr;

} // namespace

RollbackState& Rollback_GetSessionState()
{
    return SessionRecord;
}

ZQObjectBase* Rollback_GetEventParam()
{
    return SessionEventParam;
}

void Rollback_SetEventParam(ZQObjectBase* param)
{
    // Setting the held struct again must change nothing; going on would add it and then remove it.
    if (param == SessionEventParam) return;
    if (param != nullptr) ObjectContainer_Add(param);
    if (SessionEventParam != nullptr) ObjectContainer_Remove(SessionEventParam);
    SessionEventParam = param;
}

void Rollback_ResetAll()
{
    // The struct pointer lives outside SessionRecord, so it needs its own release. The assignment
    // below also destroys the session held by the old record.
    Rollback_SetEventParam(nullptr);
    SessionRecord = RollbackState{};
}
