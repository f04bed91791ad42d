// The shuffle voice: one play of a shuffle pattern, one engine sound
// instance of the sound the pattern chose. Beside the chosen sound's own
// gain and pitch it carries the pattern gain and pitch drawn for this play,
// and the fractions of the ranges they were drawn at, so that a change of
// the ranges puts the voice at the same place in the new ones.

#include <utility>

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterRamp.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_shuffle {

namespace {

using namespace kit;
using namespace platter;

Var __gainFactor{"__gainFactor"};
Var __pitchFactor{"__pitchFactor"};

const Script& GetAsset = anon_40_1_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& GetCorvaneVoice = anon_40_2_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& GetEmitter = anon_40_3_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& IsPlaying = anon_40_4_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& WillStop = anon_40_5_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& Stop = anon_40_6_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& SetPause = anon_40_7_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& IsPaused = anon_40_8_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& Update = anon_40_9_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& FadeOut = anon_40_10_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& Duck = anon_40_11_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& SetLoop = anon_40_12_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& GetLoop = anon_40_13_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& SetLocalGain = anon_40_14_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& SetMixGain = anon_40_15_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& SetLocalPitch = anon_40_16_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& SetMixPitch = anon_40_17_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& QueueUpdateForSound = anon_40_18_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& UpdateFromPattern = anon_40_19_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& GetFinalGain = anon_40_20_40_qvl_Script___PlatterClassVoiceShuffle;
const Script& GetFinalPitch = anon_40_21_40_qvl_Script___PlatterClassVoiceShuffle;

Value FinalGain()
{
    return __gainSound * __gainPattern * __gainLocal * __gainMix * __gainDuck * __gainFadeOut / 2;
}
Value FinalPitch()
{
    return __pitchSound * __pitchPattern * __pitchLocal * __pitchMix;
}
// A play the engine refused gives the instance -1, which names no sound:
// the engine's calls would raise an error for it, so none is made.
bool HasInstance()
{
    return __voiceReference >= 0;
}
void SendGain()
{
    if (HasInstance()) audio_sound_gain(__voiceReference, FinalGain(), 50);
}
void SendPitch()
{
    if (HasInstance()) audio_sound_pitch(__voiceReference, FinalPitch());
}
using voice_update::Enlist;

} // namespace

} // namespace platter_voice_shuffle

// __PlatterClassVoiceShuffle(sound, instance, loop, pattern gain, local gain,
//     mix gain, duck gain, pattern pitch, local pitch, mix pitch, ducker name
//     in force, ducker name given, duck priority given, pattern, gain factor,
//     pitch factor)
kit::Value Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    const SoundPatternHandoff handed = std::exchange(soundPatternHandoff, SoundPatternHandoff{});
    line(1);
    statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_voiceUpdateArray] = system[__voiceUpdateArray];
        s[_toUpdateArray] = system[__toUpdateArray];
        s[__GetAsset] = method(undefined, GetAsset);
        s[__GetCorvaneVoice] = method(undefined, GetCorvaneVoice);
        s[__GetEmitter] = method(undefined, GetEmitter);
        s[__IsPlaying] = method(undefined, IsPlaying);
        s[__WillStop] = method(undefined, WillStop);
        s[__Stop] = method(undefined, Stop);
        s[__SetPause] = method(undefined, SetPause);
        s[__IsPaused] = method(undefined, IsPaused);
        s[__Update] = method(undefined, Update);
        s[__FadeOut] = method(undefined, FadeOut);
        s[__Duck] = method(undefined, Duck);
        s[__SetLoop] = method(undefined, SetLoop);
        s[__GetLoop] = method(undefined, GetLoop);
        s[__SetLocalGain] = method(undefined, SetLocalGain);
        s[__SetMixGain] = method(undefined, SetMixGain);
        s[__SetLocalPitch] = method(undefined, SetLocalPitch);
        s[__SetMixPitch] = method(undefined, SetMixPitch);
        s[__QueueUpdateForSound] = method(undefined, QueueUpdateForSound);
        s[__UpdateFromPattern] = method(undefined, UpdateFromPattern);
        s[__GetFinalGain] = method(undefined, GetFinalGain);
        s[__GetFinalPitch] = method(undefined, GetFinalPitch);
    });
    line(2);
    __inUpdateArray = false;
    __sound = args[0];
    __voiceReference = args[1];
    __loopLocal = args[2];
    // The sound's own gain and pitch, read from its pattern at once.
    const bool handedOver = handed.sound != nullptr && args.count() > 0 &&
                            handed.sound->v.kind == args.raw()[0]->kind && handed.sound->v.v64 == args.raw()[0]->v64;
    const Value soundPattern = handedOver ? *handed.pattern : __PlatterEnsurePatternSound(args[0]);
    __gainSound = soundPattern[__gain];
    __gainPattern = args[3];
    __gainLocal = args[4];
    __gainMix = args[5];
    __gainDuck = args[6];
    __pitchSound = soundPattern[__pitch];
    __pitchPattern = args[7];
    __pitchLocal = args[8];
    __pitchMix = args[9];
    __duckerNameFinal = args[10];
    __duckerNameLocal = args[11];
    __duckPrioLocal = args[12];
    __pattern = args[13];
    line(3);
    __mixName = args[13] != undefined ? args[13][__mixName].get() : Value();
    __gainFactor = args[14];
    __pitchFactor = args[15];
    line(4);
    __gainLocalTarget = args[4];
    __gainLocalSpeed = infinity;
    __gainDuckTarget = args[6];
    __gainDuckSpeed = undefined;
    __gainFadeOut = 1;
    __gainFadeOutSpeed = undefined;
    __gainFadeOutStop = false;
    __pitchLocalTarget = args[8];
    __pitchLocalSpeed = infinity;
    __playingAnswer = undefined;
    line(5);
    ds_map_set(_voiceToStructMap, __voiceReference, self);
    return undefined;
}

// __GetAsset()
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return audio_sound_get_asset(__voiceReference);
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return __voiceReference;
}

// __GetEmitter(): the system's voice-to-emitter map keeps a sound voice's emitter.
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return undefined;
}

// __IsPlaying(). The answer is kept for the voice's next update: the ducker
// asks each of its voices every frame just before the voices update, and
// the update then need not ask the engine again.
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    const Value reference = __voiceReference;
    const bool playing = reference >= 0 && audio_is_playing(reference);
    __playingAnswer = playing;
    return playing;
}

// __WillStop()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return __PlatterWillStop(__voiceReference);
}

// __Stop()
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    audio_stop_sound(__voiceReference);
    return undefined;
}

// __SetPause(state)
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    if (!HasInstance()) return undefined;
    if (args[0]) audio_pause_sound(__voiceReference);
    else audio_resume_sound(__voiceReference);
    return undefined;
}

// __IsPaused()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return HasInstance() && audio_is_paused(__voiceReference);
}

// __Update(elapsed): true while the voice stays in the update list. A voice
// whose instance has ended (a paused one still plays) leaves: ramps and
// ducking would otherwise keep it there for good, sending its gain to an
// instance that is gone every frame.
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    const Value elapsed = args[0];
    // Each member is read once: the update runs for every ducked or ramping
    // voice every frame.
    const Value reference = __voiceReference;
    line(1);
    const Value answer = __playingAnswer;
    __playingAnswer = undefined;
    if (answer.IsUndefined() ? reference < 0 || !audio_is_playing(reference) : !answer.Truth()) return false;
    bool gainChanged = false;
    line(2);
    Value gainLocal = __gainLocal;
    const Value gainLocalTarget = __gainLocalTarget;
    if (gainLocal != gainLocalTarget) {
        gainLocal = PlatterRamp(gainLocal, gainLocalTarget, elapsed, __gainLocalSpeed);
        __gainLocal = gainLocal;
        gainChanged = true;
    }
    line(3);
    Value gainDuck = __gainDuck;
    const Value duckSpeed = __gainDuckSpeed;
    if (!duckSpeed.IsUndefined()) {
        gainDuck = PlatterRamp(gainDuck, __gainDuckTarget, elapsed, duckSpeed);
        __gainDuck = gainDuck;
        gainChanged = true;
    }
    line(4);
    const Value fadeSpeed = __gainFadeOutSpeed;
    if (!fadeSpeed.IsUndefined()) {
        __gainFadeOut -= elapsed * fadeSpeed;
        gainChanged = true;
        if (__gainFadeOut <= 0) {
            if (__gainFadeOutStop == true) {
                self[__Stop]();
                return undefined;
            }
            __gainFadeOut = 1;
            __gainFadeOutSpeed = undefined;
            self[__SetPause](true);
        }
    }
    line(5);
    if (gainChanged) {
        audio_sound_gain(reference, __gainSound * __gainPattern * gainLocal * __gainMix * gainDuck * __gainFadeOut / 2, 50);
    }
    line(6);
    const Value pitchLocalTarget = __pitchLocalTarget;
    if (__pitchLocal != pitchLocalTarget) {
        __pitchLocal = PlatterRamp(__pitchLocal, pitchLocalTarget, elapsed, __pitchLocalSpeed);
        SendPitch();
    }
    return true;
}

// __FadeOut(rate, pause)
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    return platter::voice_update::FadeOut(args);
}

// __Duck(target gain, rate)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    return platter::voice_update::Duck(args);
}

// __SetLoop(state): the instance only; __loopLocal stays as the play gave it.
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    audio_sound_loop(__voiceReference, args[0]);
    return undefined;
}

// __GetLoop()
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return audio_sound_get_loop(__voiceReference);
}

// __SetLocalGain(gain, rate): above 100 per second at once, else ramped.
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    line(1);
    __gainLocalTarget = args[0];
    __gainLocalSpeed = args[1];
    line(2);
    if (args[1] > 100) {
        __gainLocal = args[0];
        SendGain();
    } else {
        Enlist();
    }
    return undefined;
}

// __SetMixGain(gain)
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    __gainMix = args[0];
    SendGain();
    return undefined;
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    line(1);
    __pitchLocalTarget = args[0];
    __pitchLocalSpeed = args[1];
    line(2);
    if (args[1] > 100) {
        __pitchLocal = args[0];
        SendPitch();
    } else {
        Enlist();
    }
    return undefined;
}

// __SetMixPitch(pitch)
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    __pitchMix = args[0];
    SendPitch();
    return undefined;
}

// __QueueUpdateForSound(sound)
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    if (__sound == args[0]) array_push(_toUpdateArray, self);
    return undefined;
}

// __UpdateFromPattern(): the chosen sound's setup, the pattern's ranges at
// the voice's draw factors, its mix and ducker.
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    line(1);
    const Value pattern = __pattern;
    line(2);
    __gainSound = __PlatterSoundGetGain(__sound);
    __pitchSound = __PlatterSoundGetPitch(__sound);
    line(3);
    __gainPattern = lerp(pattern[__gainMin], pattern[__gainMax], __gainFactor);
    __pitchPattern = lerp(pattern[__pitchMin], pattern[__pitchMax], __pitchFactor);
    line(4);
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    const Value mixLoop = mix == undefined ? Value() : mix[__membersLoop].get();
    line(5);
    __PlatterVoiceUpdateDucker(mix);
    line(6);
    audio_sound_loop(__voiceReference, nullish(__loopLocal, nullish(pattern[__loop], nullish(mixLoop, false))));
    line(7);
    SendGain();
    SendPitch();
    return undefined;
}

// __GetFinalGain()
kit::Value Script_anon_40_20_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return FinalGain();
}

// __GetFinalPitch()
kit::Value Script_anon_40_21_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    return FinalPitch();
}

} // namespace game
