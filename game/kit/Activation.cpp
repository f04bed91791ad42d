// Activation and deactivation by target.

#include "game/kit/Activation.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Object/Instance_Functions.h"
#include "game/kit/Scope.h"

namespace kit {

void instance_activate(const Value& target)
{
    Instance_SetActiveTarget(Arg_GetInt32(&target.v, 0), Current.self, Current.other, true);
}

void instance_deactivate(const Value& target)
{
    Instance_SetActiveTarget(Arg_GetInt32(&target.v, 0), Current.self, Current.other, false);
}

} // namespace kit
