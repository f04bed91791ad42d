// Emptying the stored objects of the save records.

#include "game/core/StoredObject.h"

#include "game/core/CoreNames.h"

namespace game::core {

namespace stored_object {

namespace {

using namespace kit;

Builtin struct_remove{"struct_remove"};

} // namespace

} // namespace stored_object

void ClearInPlace(const kit::Value& object)
{
    using namespace kit;
    using namespace stored_object;
    const Value names = struct_get_names(object);
    for (Value i = 0; i < array_length(names); ++i) struct_remove(object, names[i]);
}

} // namespace game::core
