// The script assets init_sound_buses, update_sound_buses and PlayOnce: the
// game's audio routing, made once on the game manager (a sound-effect bus
// with its emitter, a low-pass and a reverb on the main bus), the low-pass
// cutoff gliding each step towards its target, and a one-shot sound that
// starts at most once per minimum interval.

#include "game/fx/PresentationNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::sound_buses {

namespace {

using namespace kit;
using namespace presentation;

Var effects{"effects"}, bypass{"bypass"}, time{"time"}, feedback{"feedback"}, mix{"mix"}, q{"q"},
    cutoff{"cutoff"}, last{"last"}, current_time{"current_time"};

Builtin audio_effect_create{"audio_effect_create"}, audio_bus_create{"audio_bus_create"},
    audio_emitter_create{"audio_emitter_create"}, audio_emitter_bus{"audio_emitter_bus"},
    layer_exists{"layer_exists"}, layer_get_visible{"layer_get_visible"}, string_of{"string"},
    variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"};

// The engine's numbering of effect kinds.
constexpr int64_t kDelay = 1, kLowPass = 4, kReverb = 5;

} // namespace

} // namespace fx::sound_buses

// qvl_Script_init_sound_buses(), on QV from its Create.
kit::Value Script_init_sound_buses(kit::Args)
{
    using namespace fx::sound_buses;
    line(1);
    lpf_target_freq = 8000;
    lpf_freq = lpf_target_freq;
    line(2);
    const Value delay = audio_effect_create(integer(kDelay), Struct({{time, 0.1}, {feedback, 0.4}, {mix, 0}, {bypass, false}}));
    line(3);
    sfx_bus = audio_bus_create();
    // Without audio the engine makes no buses, and there is nothing to route.
    const Value bus = sfx_bus;
    if (bus.IsStruct()) bus[effects][0] = delay;
    line(4);
    sfx_emitter = audio_emitter_create();
    if (bus.IsStruct()) audio_emitter_bus(sfx_emitter, sfx_bus);
    PlatterRegisterEmitter(sfx_emitter, "sfx_emitter"_s);
    line(5);
    const Value lpf = audio_effect_create(integer(kLowPass), Struct({{q, 4}, {cutoff, lpf_freq}}));
    line(6);
    const Value reverb = audio_effect_create(integer(kReverb), Struct({{mix, 0}}));
    line(7);
    const Value main = audio_bus_main;
    if (!main.IsStruct()) return Value();
    main[effects][0] = lpf;
    main[effects][1] = reverb;
    main[effects][0].get()[bypass] = false;
    main[effects][1].get()[bypass] = true;
    return Value();
}

// qvl_Script_update_sound_buses(), on QV every step: the music is muffled
// while the underground tiles show; the cutoff covers a tenth of the way
// to its target each step.
kit::Value Script_update_sound_buses(kit::Args)
{
    using namespace fx::sound_buses;
    line(1);
    if (Value(room) != Value(rm_minigame_punching) && layer_exists("TilesUnderground"_s)) {
        line(2);
        const Value player = static_get(SoundPlayer);
        if (layer_get_visible("TilesUnderground"_s)) {
            player[EnableLPFTrackBus](500);
        } else {
            player[EnableLPFTrackBus]();
        }
    }
    line(3);
    lpf_freq = lpf_freq + (Value(lpf_target_freq) - lpf_freq) * Value(0.1);
    line(4);
    const Value main = audio_bus_main;
    if (main.IsStruct()) main[effects][0].get()[cutoff] = lpf_freq;
    return Value();
}

// qvl_Script_PlayOnce(sound, interval = 50, gain = 1, pitch = 1): the
// sound's voice, or undefined when it started less than interval
// milliseconds ago. Only a start moves the stored time.
kit::Value Script_PlayOnce(kit::Args args)
{
    using namespace fx::sound_buses;
    line(1);
    const Value sound = args[0], interval = args.opt(1, 50), gain = args.opt(2, 1), pitch = args.opt(3, 1);
    const Value s = statics([](const Value& st) { st[last] = Struct({}); });
    line(2);
    const Value key = string_of(sound);
    const Value t = nullish(variable_struct_get(s[last], key), -100000);
    line(3);
    if (Value(current_time) - t < interval) return Value();
    line(4);
    variable_struct_set(s[last], key, current_time);
    return PlatterPlay(sound, false, gain, pitch);
}

} // namespace game
