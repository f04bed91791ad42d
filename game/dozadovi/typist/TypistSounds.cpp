// The two sound services the typewriter calls: a sound named by value,
// alias or asset name started once, and the sounds a tag's sound argument
// lists. Aliases come from the library's external sound registry.

#include "game/dozadovi/DozadoviTypistNames.h"

namespace game::dz::ty {

using namespace kit;

namespace typist_sounds {

// What the registry holds under a key: undefined when nothing (or the null
// pointer) is there.
Value Registered(const Value& key)
{
    const Value found = ds_map_find_value(__dozadovi_system()[__external_sound_map], key);
    return is_nullish(found) ? Value() : found;
}

} // namespace typist_sounds

Value PlayTextSound(const Value& sound, const Value& gain, const Value& pitch)
{
    Value chosen = sound;
    if (is_string(chosen)) {
        const Value alias = typist_sounds::Registered(chosen);
        chosen = is_undefined(alias) ? asset_get_index(chosen) : alias;
    }
    if (!audio_exists(chosen).Truth()) return -1;
    return audio_play_sound(chosen, 1, false, gain, 0, pitch);
}

Value ParseSoundList(const Value& text)
{
    const Value trimmed = string_trim_start(text);
    if (Value(string_char_at(trimmed, 1)) != Value("["_s)) return asset_get_index(text);
    Value list;
    bool failed = false;
    try_catch([&] { list = json_parse(trimmed); }, [&](const Value&) { failed = true; });
    if (failed || !is_array(list)) {
        __dozadovi_trace(text);
        __dozadovi_error("Could not parse sound array string (please check the debug log)"_s);
    }
    for (int32_t i = list.ArrayLength() - 1; i >= 0; --i) {
        const Value entry = list[Value(i)];
        Value found = typist_sounds::Registered(entry);
        if (is_undefined(found)) found = asset_get_index(is_string(entry) ? entry : Value(string(entry)));
        if (audio_exists(found).Truth()) {
            list[Value(i)] = found;
        } else {
            array_delete(list, i, 1);
        }
    }
    return list;
}

} // namespace game::dz::ty
