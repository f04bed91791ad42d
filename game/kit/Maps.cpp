/*
 * Looks keys up through the engine's handle routines, calling the built-in only when those report
 * failure; MapLookups puts a memo in front of the same path.
 */
#include "game/kit/Maps.h"

#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "game/kit/Calls.h"

namespace kit {

namespace maps {

const Builtin ds_map_find_value{"ds_map_find_value"};
const Builtin ds_map_exists{"ds_map_exists"};

} // namespace maps

Value map_find(const Value& map, const Value& key)
{
    Value found;
    if (DsMap_HandleFind(map.v, key.v, &found.v)) [[likely]] return found;
    return maps::ds_map_find_value(map, key);
}

bool map_exists(const Value& map, const Value& key)
{
    bool exists = false;
    if (DsMap_HandleExists(map.v, key.v, &exists)) [[likely]] return exists;
    return maps::ds_map_exists(map, key).Truth();
}

const Value& MapLookups::find(const Value& key)
{
    const uint32_t kind = key.v.kind & RVALUE_KIND_MASK;
    if (kind == KIND_NUMBER || kind == KIND_INT64) [[likely]] {
        // The kind is part of the key, so a real and an integer with equal bits stay separate.
        const Key memo{key.v.kind, static_cast<uint64_t>(key.v.v64)};
        if (const auto at = found_.find(memo); at != found_.end()) return at->second;
        Value found;
        if (DsMap_HandleFind(map_.v, key.v, &found.v)) [[likely]] {
            // Growing an unordered_map leaves its elements in place, so references handed out
            // earlier stay valid.
            return found_.emplace(memo, std::move(found)).first->second;
        }
    }
    other_ = map_find(map_, key);
    return other_;
}

} // namespace kit
