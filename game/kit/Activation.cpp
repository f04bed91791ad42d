// Activation and deactivation by target.

#include "game/kit/Activation.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Object/Instance_Functions.h"
#include "game/kit/Scope.h"

namespace kit {

namespace {

// The target as the built-ins read their argument. A reference (an id read
// from an instance, the culling's usual target) holds it as is, and is taken
// without the argument read's general conversion.
int32_t TargetOf(const Value& target)
{
    if (target.v.Kind() == KIND_REF) return target.v.v32;
    return Arg_GetInt32(&target.v, 0);
}

} // namespace

void instance_activate(const Value& target)
{
    Instance_SetActiveTarget(TargetOf(target), Current.self, Current.other, true);
}

void instance_deactivate(const Value& target)
{
    Instance_SetActiveTarget(TargetOf(target), Current.self, Current.other, false);
}

} // namespace kit
