#include "engine/Files/Variable/Variable_FindInstance.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/VariableCalls.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Variable/Variable_Targets.h"

CInstance* FindInstanceOrObject(int32_t number)
{
    if (number >= 0 && number < 100000) {
        if (CInstance* instance = Variable_FirstLiveOfObject(number)) return instance;
    }
    if (number >= 0) {
        // Whatever its flags: the caller asked for this very instance.
        if (CInstance* instance = FindInstanceById(number)) return instance;
    }
    const char* name = Object_Find(number) != nullptr ? Object_GetName(number) : "(null)";
    ReportRuntimeError("Unable to find any instance for object index '%d' name '%s'", number, name);
    return nullptr;
}

namespace {

// Conversions of the core find the instance a value names through its own
// table.
const bool FindInstanceCoreCallFilled =
    (g_VariableCalls.instanceOrObject = [](int32_t number) -> ZQObjectBase* { return FindInstanceOrObject(number); },
     true);

} // namespace
