#pragma once
// Instances switched on and off as game code does it on its hot paths,
// without the call of a built-in:
//
//   instance_activate(e[0]);      instance_activate_object(e[0])
//   instance_deactivate(piece);   instance_deactivate_object(piece)
//
// The target is read as the built-ins read it (an object, an instance id,
// self, other, all); what happens is theirs. Main thread only.

#include "game/kit/Value.h"

namespace kit {

void instance_activate(const Value& target);
void instance_deactivate(const Value& target);

} // namespace kit
