// The "Misc.." group: strings, dates, arrays, structs and values, calls
// through function values, extension wrappers and the remaining general
// built-ins.

#include "engine/Files/Code/VM/VM_Functions.h"
#include "engine/Files/Debug/DebugOverlay_Functions.h"
#include "engine/Files/Function/Array_Functions.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Function/Date_Functions.h"
#include "engine/Files/Function/Debug_Functions.h"
#include "engine/Files/Function/Extension_Functions.h"
#include "engine/Files/Function/Function_Groups.h"
#include "engine/Files/Function/String_Functions.h"
#include "engine/Files/Function/Struct_Functions.h"
#include "engine/Files/Function/Type_Functions.h"
#include "engine/Files/Graphics/DrawPass_Functions.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Room/Room_Functions.h"
#include "engine/Files/Shader/Effect_Functions.h"

void Function_Misc_Register()
{
    Function_RegisterGroup(
        // This subsystem's families, in registration order.
        {
            {"strings", StringFunctions_Register},
            {"dates", DateFunctions_Register},
            {"arrays", ArrayFunctions_Register},
            {"structs and variables", StructFunctions_Register},
            {"value kinds", TypeFunctions_Register},
            {"calls", CallFunctions_Register},
            {"extensions", ExtensionFunctions_Register},
            {"debugging, collector and game speed", DebugFunctions_Register},
        },
        // Registrars other subsystems add to the group, each in its owner's folder.
        {
            {"event dispatch", Event_RegisterFunctions},
            {"flexible panels", Function_FlexPanel_Register},
            {"interpreter debugging", Function_VM_Register},
            {"debug overlay", DebugOverlay_RegisterFunctions},
            {"layer effects", Function_Effect_Register},
            {"draw pass", DrawPass_RegisterBuiltins},
        });
}
