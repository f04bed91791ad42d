#include "game/kit/Maps.h"

#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "game/kit/Calls.h"

namespace kit {

namespace maps {

const Builtin ds_map_find_value{"ds_map_find_value"};

} // namespace maps

Value map_find(const Value& map, const Value& key)
{
    Value found;
    if (DsMap_HandleFind(map.v, key.v, &found.v)) [[likely]] return found;
    return maps::ds_map_find_value(map, key);
}

} // namespace kit
