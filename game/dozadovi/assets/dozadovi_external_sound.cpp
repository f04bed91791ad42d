// Sounds that text names: the alias registry, the whitelist, the parser of
// a tag's sound argument (one asset name, or a JSON list of names) and the
// player the typewriter starts its sounds with.

#include "game/dozadovi/DozadoviAssetNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dz::external_sound {

// The registry's sound for a name, when the name is a registered alias.
inline Value Registered(const Value& registry, const Value& name)
{
    Value found = ds_map_find_value(registry, name);
    return is_nullish(found) ? Value(undefined) : found;
}

// Each function keeps the registry's handle in its own statics (a lambda
// of its own at each call, so that each call site keeps its own record).
inline void FetchRegistry(const Value& s)
{
    s[_registry] = __dozadovi_system()[__external_sound_map];
}

} // namespace dz::external_sound

// dozadovi_external_sound_add(sound, alias)
Value Script_dozadovi_external_sound_add(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sound::FetchRegistry(s); })[_registry];
    Value sound = args[0];
    Value alias = args[1];
    line(1);
    if (ds_map_exists(registry, alias)) {
        __dozadovi_error("External sound alias "_s, "\""_s + string(alias) + "\""_s, " already exists"_s);
    }
    line(2);
    if (!audio_exists(sound)) __dozadovi_error("Audio asset "_s, string(sound), " could not be found"_s);
    line(3);
    ds_map_set(registry, alias, sound);
    return undefined;
}

// dozadovi_external_sound_exists(alias)
Value Script_dozadovi_external_sound_exists(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sound::FetchRegistry(s); })[_registry];
    line(1);
    return ds_map_exists(registry, args[0]);
}

// dozadovi_external_sound_remove(alias): an alias never registered is no error.
Value Script_dozadovi_external_sound_remove(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sound::FetchRegistry(s); })[_registry];
    line(1);
    ds_map_delete(registry, args[0]);
    return undefined;
}

// dozadovi_whitelist_sound(sound): kept for the game's own use; nothing in
// the library reads the list.
Value Script_dozadovi_whitelist_sound(Args args)
{
    Value s = statics([](const Value& s) { s[_whitelist_state] = __dozadovi_system()[__state]; });
    line(1);
    ds_map_set(s[_whitelist_state][__sound_whitelist_map], args[0], true);
    return undefined;
}

// __dozadovi_parse_sound_array_string(text): a bare argument is one asset
// name as written; a bracketed one a JSON list of aliases and sound names,
// of which those that name no sound are dropped.
Value Script___dozadovi_parse_sound_array_string(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sound::FetchRegistry(s); })[_registry];
    Value text = args[0];
    line(1);
    Value trimmed = string_trim_start(text);
    line(2);
    if (string_char_at(trimmed, 1) != "["_s) return asset_get_index(text);
    line(3);
    Value array;
    bool failed = false;
    try_catch([&] { array = json_parse(trimmed); }, [&](const Value&) { failed = true; });
    if (failed) {
        __dozadovi_trace(text);
        __dozadovi_error("Could not parse sound array string (please check the debug log)"_s);
    }
    line(4);
    // From the end, so that removals leave the indices still to visit alone.
    for (int32_t i = array.ArrayLength() - 1; i >= 0; --i) {
        Value element = array[Value(i)];
        Value sound = dz::external_sound::Registered(registry, element);
        if (is_undefined(sound)) sound = asset_get_index(is_string(element) ? element : string(element));
        if (audio_exists(sound)) {
            array[Value(i)] = sound;
        } else {
            array_delete(array, i, 1);
        }
    }
    return array;
}

// __dozadovi_play_sound(sound, gain, pitch): an alias or an asset name, or a
// sound itself; -1 when it names no sound.
Value Script___dozadovi_play_sound(Args args)
{
    Value registry = statics([](const Value& s) { dz::external_sound::FetchRegistry(s); })[_registry];
    Value sound = args[0];
    Value gain = args[1];
    Value pitch = args[2];
    line(1);
    if (is_string(sound)) {
        Value aliased = dz::external_sound::Registered(registry, sound);
        sound = is_undefined(aliased) ? asset_get_index(sound) : aliased;
    }
    line(2);
    if (!audio_exists(sound)) return -1;
    line(3);
    return audio_play_sound(sound, 1, false, gain, 0, pitch);
}

} // namespace game
