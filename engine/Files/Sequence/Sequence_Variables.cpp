// The built-in variables sequences answer: the map of the broadcast being
// dispatched, and the sequence instance that drives an instance.

#include "engine/Files/Sequence/Sequence_Frame.h"

#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

namespace {

// Answers two script variables through getters that Sequence_BindBuiltinVariables registers by
// name. Each getter writes a result in every case and returns true, so a missing map or owner
// shows up as a value, not as a failed read.
bool GetEventData(CInstance*, int32_t, RValue* out)
{
    // Only negative ids mean no map; id 0 still yields a map handle.
    if (EventContext.event_data < 0) {
        BuiltinSupport::SetNumber(out, -1);
    } else {
        *out = DsHandle_Make(DS_KIND_MAP, EventContext.event_data);
    }
    return true;
}

bool GetSequenceInstance(CInstance* self, int32_t, RValue* out)
{
    ZQObjectBase* owner = self != nullptr ? self->m_pSequenceInstance : nullptr;
    // A null self and an instance that no sequence drives both read as undefined.
    if (owner == nullptr) {
        out->kind = KIND_UNDEFINED;
        out->v64 = 0;
    } else {
        out->InitObject(owner);
    }
    return true;
}

} // namespace

void Sequence_BindBuiltinVariables()
{
    Variable_BuiltIn_Bind("event_data", GetEventData, nullptr);
    Variable_BuiltIn_Bind("sequence_instance", GetSequenceInstance, nullptr);
}
