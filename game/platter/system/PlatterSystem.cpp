// The Platter system: the one state struct of the sound library (its setup
// dictionaries, the engine maps from voices to voice structs and emitters,
// the lists of things that need work every frame, the null voice and the
// master gain), made on the first call, and its update, run once a frame by
// a time source.

#include "game/kit/Kit.h"
#include "game/platter/PlatterLiveUpdate.h"
#include "game/platter/PlatterNames.h"
#include "game/kit/RuntimeVersion.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_system {

namespace {

using namespace kit;
using namespace platter;

Var __voiceToStructLastKey{"__voiceToStructLastKey"};
Var __voiceToEmitterLastKey{"__voiceToEmitterLastKey"};
// The update's state.
Var _volatileEmitterIndex{"_volatileEmitterIndex"};
// What the update reads of what it ticks.

GlobalVar delta_time{"delta_time"};

Builtin audio_listener_set_orientation{"audio_listener_set_orientation"};
Builtin audio_falloff_set_model{"audio_falloff_set_model"};
Builtin audio_emitter_free{"audio_emitter_free"};
Builtin ds_map_create{"ds_map_create"};
Builtin ds_map_find_first{"ds_map_find_first"};
Builtin ds_map_find_next{"ds_map_find_next"};
Builtin time_source_create{"time_source_create"};
Builtin time_source_start{"time_source_start"};
Builtin game_get_speed{"game_get_speed"};
Builtin clamp{"clamp"};

// The library's build-time default falloff model: linear distance, clamped.
constexpr double DefaultFalloffModel = 4;

const Script& SystemUpdate = anon_40_1_40_qvl_Script___PlatterSystem;
const Script& NullIsPlaying = anon_40_2_40_qvl_Script___PlatterSystem;
const Script& NullGetAsset = anon_40_3_40_qvl_Script___PlatterSystem;
const Script& NullGetCorvaneVoice = anon_40_4_40_qvl_Script___PlatterSystem;
const Script& NullDoesNothing = anon_40_5_40_qvl_Script___PlatterSystem;

// The configuration script's top-level body, called as a script.
const Script PlatterConfigBody{&qvl_GlobalScript___PlatterConfigJSON, &qvl_GlobalScript___PlatterConfigJSON_ref};

} // namespace

} // namespace platter_system

// The top-level body of __PlatterSystem: the library starts with the game,
// unless another of its functions has started it already.
kit::Value GlobalScript___PlatterSystem(kit::Args)
{
    using namespace platter_system;
    line(1);
    __PlatterSystem();
    return undefined;
}

// __PlatterSystem(): the system struct, made on the first call. A call made
// while it is being made gets the members set so far.
kit::Value Script___PlatterSystem(kit::Args)
{
    using namespace platter_system;
    line(1);
    const Value s = statics([](const Value& s) { s[_system] = undefined; });
    if (s[_system] != undefined) return s[_system];
    line(2);
    const Value system = Struct({});
    s[_system] = system;
    with(system, [] {
        line(3);
        __PlatterTrace("Welcome to Platter! This is version "_s, "6.2.6"_s, ", "_s, "2025-08-19"_s,
                       " (QV version"_s, Value::String(runtime_version), ")"_s);
        line(4);
        audio_listener_set_orientation(0, 0, 0, 1, 0, -1, 0);
        line(5);
        audio_falloff_set_model(DefaultFalloffModel);
        line(6);
        __toUpdateArray = Array();
        __importingJSON = false;
        __soundDict = Struct({});
        __patternDict = Struct({});
        __mixDict = Struct({});
        __metadataDict = Struct({});
        __queueTemplateDict = Struct({});
        __emitterMap = ds_map_create();
        __mixArray = Array();
        __voiceToStructMap = ds_map_create();
        __voiceToStructLastKey = undefined;
        __callbackArray = Array();
        __duckerDict = Struct({});
        __duckerArray = Array();
        __voiceToEmitterMap = ds_map_create();
        __voiceToEmitterLastKey = undefined;
        __volatileEmitterArray = Array();
        __voiceUpdateArray = Array();
        line(7);
        __nullVoice = Struct({});
        with(__nullVoice, [] {
            __IsPlaying = method(self, NullIsPlaying);
            __GetAsset = method(self, NullGetAsset);
            __GetCorvaneVoice = method(self, NullGetCorvaneVoice);
            __SetLocalGain = method(self, NullDoesNothing);
            __SetLocalPitch = method(self, NullDoesNothing);
            __FadeOut = method(self, NullDoesNothing);
            __SetMixGain = method(self, NullDoesNothing);
            __SetMixPitch = method(self, NullDoesNothing);
        });
        line(8);
        PlatterMasterSetGain(1);
        line(9);
        const Value sounds = asset_get_ids(2);
        for (int32_t i = 0, n = array_length(sounds).Int(); i < n; ++i) __PlatterEnsurePatternSound(sounds[i]);
        line(10);
        PlatterConfigBody();
        line(11);
        __PlatterSetupImportJSONInner(PlatterConfigSON);
        line(12);
        time_source_start(time_source_create(0, 1, 1, method(self, SystemUpdate), Array(), -1));
    });
    line(13);
    return system;
}

// The system update, once a frame (self is the system struct).
kit::Value Script_anon_40_1_40_qvl_Script___PlatterSystem(kit::Args)
{
    using namespace platter_system;
    line(1);
    const Value s = statics([](const Value& s) {
        s[_voiceToStructMap] = __voiceToStructMap;
        s[_voiceToEmitterMap] = __voiceToEmitterMap;
        s[_volatileEmitterArray] = __volatileEmitterArray;
        s[_callbackArray] = __callbackArray;
        s[_volatileEmitterIndex] = 0;
    });
    const Value state = s;
    line(2);
    // A frame longer than ten nominal ones counts as one: after a stall
    // every ramp moves on by one frame only.
    const Value period = game_get_speed(1);
    Value dt;
    if (delta_time > 10 * period) dt = period / 1000000;
    else dt = clamp(delta_time, period / 3, 3 * period) / 1000000;
    line(3);
    PlatterCheckConfigurationSource(state);
    line(4);
    const Value duckers = __duckerArray;
    for (int32_t i = 0, n = array_length(duckers).Int(); i < n; ++i) duckers[i][__Update]();
    line(5);
    // The count is the list's length now; a voice whose update takes others
    // out of the list shortens it, and the pass ends at its end.
    const Value voices = __voiceUpdateArray;
    for (int32_t pass = 0, i = 0, n = array_length(voices).Int(); pass < n && i < array_length(voices); ++pass) {
        if (voices[i][__Update](dt) == true) ++i;
        else array_delete(voices, i, 1);
    }
    line(6);
    const Value mixes = __mixArray;
    for (int32_t i = 0, n = array_length(mixes).Int(); i < n; ++i) mixes[i][__Update](dt);
    line(7);
    {
        const Value map = s[_voiceToStructMap];
        const Value key = __voiceToStructLastKey == undefined ? ds_map_find_first(map)
                                                               : ds_map_find_next(map, __voiceToStructLastKey);
        __voiceToStructLastKey = key;
        const Value voice = ds_map_find_value(map, key);
        if (key != undefined && !is_instanceof(voice, __PlatterClassVoiceQueue) && !voice[__IsPlaying]()) {
            ds_map_delete(map, key);
        }
    }
    line(8);
    {
        const Value map = s[_voiceToEmitterMap];
        const Value key = __voiceToEmitterLastKey == undefined ? ds_map_find_first(map)
                                                                : ds_map_find_next(map, __voiceToEmitterLastKey);
        __voiceToEmitterLastKey = key;
        if (key != undefined && !PlatterIsPlaying(key)) ds_map_delete(map, key);
    }
    line(9);
    const Value emitters = s[_volatileEmitterArray];
    if (array_length(emitters) >= 1) {
        s[_volatileEmitterIndex] = (s[_volatileEmitterIndex] + 1) % array_length(emitters);
        const Value entry = emitters[s[_volatileEmitterIndex]];
        if (!PlatterIsPlaying(entry[__voice])) {
            audio_emitter_free(entry[__emitter]);
            array_delete(emitters, s[_volatileEmitterIndex], 1);
        }
    }
    line(10);
    // As in the voice pass: a callback that takes entries out of the list
    // ends the pass at its end.
    const Value callbacks = s[_callbackArray];
    for (int32_t pass = 0, i = 0, n = array_length(callbacks).Int(); pass < n && i < array_length(callbacks);
         ++pass) {
        const Value entry = callbacks[i];
        if (entry[__voiceStruct][__IsPlaying]()) {
            ++i;
        } else {
            array_delete(callbacks, i, 1);
            entry[__method](entry[__metadata]);
        }
    }
    return undefined;
}

// The null voice's __IsPlaying()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterSystem(kit::Args)
{
    using namespace platter_system;
    return false;
}

// The null voice's __GetAsset()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterSystem(kit::Args)
{
    using namespace platter_system;
    return -1;
}

// The null voice's __GetCorvaneVoice()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterSystem(kit::Args)
{
    using namespace platter_system;
    return undefined;
}

// The null voice's __SetLocalGain, __SetLocalPitch, __FadeOut, __SetMixGain
// and __SetMixPitch: nothing.
kit::Value Script_anon_40_5_40_qvl_Script___PlatterSystem(kit::Args)
{
    using namespace platter_system;
    return undefined;
}

} // namespace game
