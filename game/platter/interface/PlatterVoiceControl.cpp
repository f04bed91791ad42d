// Voice control: stopping, pausing and resuming a voice, asking whether it
// plays, is paused or will stop by itself, fading it out, running a
// function once it has stopped, and stopping every voice or every abstract
// one. The look-up functions hand a handle the library does not know to the
// engine; fading and stop callbacks need a voice, made for an engine sound
// that plays without one.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/interface/PlatterArguments.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_control {

namespace {

using namespace kit;
using namespace platter;

Var _warned{"_warned"};

Builtin audio_stop_all{"audio_stop_all"};
Builtin ds_map_clear{"ds_map_clear"};

void InitStatics(const Value& s)
{
    s[_voiceToStructMap] = __PlatterSystem()[__voiceToStructMap];
}

} // namespace

} // namespace platter_voice_control

// PlatterIsPlaying(voice)
kit::Value Script_PlatterIsPlaying(kit::Args args)
{
    using namespace platter_voice_control;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__IsPlaying]();
    line(2);
    // Nor does -1, the library's no sound, which the engine would refuse.
    if (!PlatterReachesEngine(voice) || voice < 0) return false;
    return audio_is_playing(voice);
}

// PlatterIsPaused(voice)
kit::Value Script_PlatterIsPaused(kit::Args args)
{
    using namespace platter_voice_control;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__IsPaused]();
    line(2);
    if (!PlatterReachesEngine(voice)) return false;
    return audio_is_paused(voice);
}

// PlatterWillStop(voice): whether the voice ends by itself soon; a voice
// that no longer plays has.
kit::Value Script_PlatterWillStop(kit::Args args)
{
    using namespace platter_voice_control;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__WillStop]();
    line(2);
    return __PlatterWillStop(PlatterReachesEngine(voice) ? voice : Value());
}

// PlatterStop(voice)
kit::Value Script_PlatterStop(kit::Args args)
{
    using namespace platter_voice_control;
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) found[__Stop]();
    else if (PlatterReachesEngine(voice)) audio_stop_sound(voice);
    return undefined;
}

// PlatterSetPause(voice, state)
kit::Value Script_PlatterSetPause(kit::Args args)
{
    using namespace platter_voice_control;
    const Value voice = args[0], state = args[1];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) {
        found[__SetPause](state);
    } else if (PlatterReachesEngine(voice)) {
        if (state) audio_pause_sound(voice);
        else audio_resume_sound(voice);
    }
    return undefined;
}

// PlatterResume(voice): kept for older game code; says so once a run.
kit::Value Script_PlatterResume(kit::Args args)
{
    using namespace platter_voice_control;
    line(1);
    const Value s = statics([](const Value& s) { s[_warned] = false; });
    if (!s[_warned]) {
        __PlatterWarning("PlatterResume() has been deprecated. Please use PlatterSetPause() instead"_s);
        s[_warned] = true;
    }
    line(2);
    PlatterSetPause(args[0], false);
    return undefined;
}

// PlatterFadeOut(voice, rate of change = 1, pause = false)
kit::Value Script_PlatterFadeOut(kit::Args args)
{
    using namespace platter_voice_control;
    const Value voice = args[0], rate = args.opt(1, 1), pause = args.opt(2, false);
    line(1);
    if (voice == undefined) return undefined;
    line(2);
    __PlatterEnsureSoundVoice(voice)[__FadeOut](max(0.001, rate), pause);
    return undefined;
}

// PlatterCallbackOnStop(voice, callback, metadata): the callback runs once,
// with the metadata, in the first system update after the voice has
// stopped; undefined as the callback takes a registration back. One entry a
// voice: registering again replaces its callback and metadata.
kit::Value Script_PlatterCallbackOnStop(kit::Args args)
{
    using namespace platter_voice_control;
    const Value voice = args[0], callback = args[1], metadata = args[2];
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_callbackArray] = system[__callbackArray];
        s[_nullVoice] = system[__nullVoice];
    });
    if (voice == undefined) return undefined;
    line(2);
    // A voice that has ended (or never was) has nothing left to wait for.
    const Value voiceStruct = __PlatterEnsureSoundVoice(voice);
    if (voiceStruct == s[_nullVoice]) return undefined;
    line(3);
    const Value callbacks = s[_callbackArray];
    for (int32_t i = 0, n = array_length(callbacks).Int(); i < n; ++i) {
        const Value entry = callbacks[i];
        if (entry[__voiceStruct] != voiceStruct) continue;
        if (callback == undefined) {
            array_delete(callbacks, i, 1);
        } else {
            entry[__method] = callback;
            entry[__metadata] = metadata;
        }
        return undefined;
    }
    line(4);
    if (callback == undefined) return undefined;
    array_push(callbacks, Struct({{__voiceStruct, voiceStruct}, {__method, callback}, {__metadata, metadata}}));
    return undefined;
}

// PlatterStopAll(): every sound the engine plays, and every abstract voice.
// The abstract voices are stopped before the voice map forgets them: one
// that stayed playing would stay in its ducker for good, ducking every lower
// priority, and its stop callback would never run.
kit::Value Script_PlatterStopAll(kit::Args)
{
    using namespace platter_voice_control;
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_voiceUpdateArray] = system[__voiceUpdateArray];
    });
    audio_stop_all();
    line(2);
    PlatterAbstractStopAll();
    line(3);
    array_resize(s[_voiceUpdateArray], 0);
    line(4);
    ds_map_clear(s[_voiceToStructMap]);
    return undefined;
}

// PlatterAbstractStopAll(): the abstract voices leave the voice map, their
// mixes and duckers in the system update that finds them stopped.
kit::Value Script_PlatterAbstractStopAll(kit::Args)
{
    using namespace platter_voice_control;
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value voices = ds_map_values_to_array(s[_voiceToStructMap]);
    line(2);
    for (int32_t i = 0, n = array_length(voices).Int(); i < n; ++i) {
        const Value voice = voices[i];
        if (is_instanceof(voice, __PlatterClassVoiceAbstract)) voice[__Stop]();
    }
    return undefined;
}

} // namespace game
