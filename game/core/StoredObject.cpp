// Emptying the stored objects of the save records.

#include "game/core/StoredObject.h"

namespace game::core {

namespace {

using namespace kit;

Builtin struct_get_names{"struct_get_names"};
Builtin struct_remove{"struct_remove"};
Builtin array_length{"array_length"};

} // namespace

void ClearInPlace(const Value& object)
{
    const Value names = struct_get_names(object);
    for (Value i = 0; i < array_length(names); ++i) struct_remove(object, names[i]);
}

} // namespace game::core
