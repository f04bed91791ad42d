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

#include "game/kit/Value.h"

namespace kit {

// A copy of the value the map holds under key (undefined when it holds
// none), as ds_map_find_value(map, key).
Value map_find(const Value& map, const Value& key);
// Whether the map holds key, as ds_map_exists(map, key).
bool map_exists(const Value& map, const Value& key);

} // namespace kit
