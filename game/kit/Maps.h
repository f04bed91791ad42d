#pragma once
// Map look-ups from game code that makes many thousands of them: what
// ds_map_find_value gives, without a built-in call for every key.
//
//   const Value index = map_find(glyphs_map, code);    ds_map_find_value(glyphs_map, code)
//   if (map_exists(effects_map, name)) ...             ds_map_exists(effects_map, name)
//
// A handle that names no live map, or a plain number as handle, goes
// through the built-in itself, so its errors are the built-in's, word for
// word.

#include <cstdint>
#include <unordered_map>

#include "game/kit/Value.h"

namespace kit {

// A copy of the value the map holds under key (undefined when it holds
// none), as ds_map_find_value(map, key).
Value map_find(const Value& map, const Value& key);
// Whether the map holds key, as ds_map_exists(map, key).
bool map_exists(const Value& map, const Value& key);

// Look-ups in one map under keys that repeat, made while nothing changes
// the map (a table walked by a text that repeats few codes): what
// map_find(map, key) gives, with a key that is a real or a 64-bit integer
// found once and given again from memory, without the lock every find
// takes. Any other key, and any look-up while the handle names no live map,
// goes to map_find each time, so its errors are the built-in's at every
// look-up. The value given stays as it is until the next look-up.
//
//   MapLookups lookup{krutidev_map};
//   const Value& codes = lookup.find(integer(key));    ds_map_find_value(krutidev_map, key)
class MapLookups {
public:
    MapLookups() = default;
    explicit MapLookups(const Value& map) : map_(map) {}

    const Value& find(const Value& key);

private:
    struct Key {
        uint32_t kind;
        uint64_t bits;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const { return std::hash<uint64_t>{}(key.bits ^ (uint64_t{key.kind} << 59)); }
    };

    Value map_;
    std::unordered_map<Key, Value, KeyHash> found_;
    Value other_; // what a look-up that is not remembered gave
};

} // namespace kit
