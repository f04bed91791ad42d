// The voice controls the library's own classes call: whether a voice plays,
// stopping, pausing and fading it out. Stop, pause and the query reach an
// engine sound the library does not know as well; a fade needs a voice.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace {

using namespace kit;

Var _voiceToStructMap{"_voiceToStructMap"}, __voiceToStructMap{"__voiceToStructMap"};
Var __IsPlaying{"__IsPlaying"}, __Stop{"__Stop"}, __SetPause{"__SetPause"}, __FadeOut{"__FadeOut"};

Builtin ds_map_find_value{"ds_map_find_value"};
Builtin audio_is_playing{"audio_is_playing"};
Builtin audio_stop_sound{"audio_stop_sound"};
Builtin audio_pause_sound{"audio_pause_sound"};
Builtin audio_resume_sound{"audio_resume_sound"};
Builtin max{"max"};

void InitStatics(const Value& s)
{
    s[_voiceToStructMap] = __PlatterSystem()[__voiceToStructMap];
}

} // namespace

// PlatterIsPlaying(voice)
Value Script_PlatterIsPlaying(Args args)
{
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) return found[__IsPlaying]();
    line(2);
    // Nor does -1, the library's no sound, which the engine would refuse.
    if (voice == undefined || voice < 0) return false;
    return audio_is_playing(voice);
}

// PlatterStop(voice)
Value Script_PlatterStop(Args args)
{
    const Value voice = args[0];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) found[__Stop]();
    else if (voice != undefined) audio_stop_sound(voice);
    return undefined;
}

// PlatterSetPause(voice, state)
Value Script_PlatterSetPause(Args args)
{
    const Value voice = args[0], state = args[1];
    line(1);
    const Value s = statics([](const Value& s) { InitStatics(s); });
    const Value found = ds_map_find_value(s[_voiceToStructMap], voice);
    if (found != undefined) {
        found[__SetPause](state);
    } else if (voice != undefined) {
        if (state) audio_pause_sound(voice);
        else audio_resume_sound(voice);
    }
    return undefined;
}

// PlatterFadeOut(voice, rate of change = 1, pause = false)
Value Script_PlatterFadeOut(Args args)
{
    const Value voice = args[0], rate = args.opt(1, 1), pause = args.opt(2, false);
    line(1);
    if (voice == undefined) return undefined;
    line(2);
    __PlatterEnsureSoundVoice(voice)[__FadeOut](max(0.001, rate), pause);
    return undefined;
}

} // namespace game
