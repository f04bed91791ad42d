// The sound voice: the library's record of one engine sound instance started
// by a sound pattern (or adopted from outside the library). It holds the
// factors whose product is the instance's gain and pitch, ramps its local
// gain, duck gain and local pitch, runs fade-outs that end in a stop or a
// pause, and re-reads its pattern after a change of setup.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterRamp.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_sound {

namespace {

using namespace kit;
using namespace platter;

const Script& GetAsset = anon_40_1_40_qvl_Script___PlatterClassVoiceSound;
const Script& GetCorvaneVoice = anon_40_2_40_qvl_Script___PlatterClassVoiceSound;
const Script& GetEmitter = anon_40_3_40_qvl_Script___PlatterClassVoiceSound;
const Script& IsPlaying = anon_40_4_40_qvl_Script___PlatterClassVoiceSound;
const Script& WillStop = anon_40_5_40_qvl_Script___PlatterClassVoiceSound;
const Script& Stop = anon_40_6_40_qvl_Script___PlatterClassVoiceSound;
const Script& SetPause = anon_40_7_40_qvl_Script___PlatterClassVoiceSound;
const Script& IsPaused = anon_40_8_40_qvl_Script___PlatterClassVoiceSound;
const Script& Update = anon_40_9_40_qvl_Script___PlatterClassVoiceSound;
const Script& FadeOut = anon_40_10_40_qvl_Script___PlatterClassVoiceSound;
const Script& Duck = anon_40_11_40_qvl_Script___PlatterClassVoiceSound;
const Script& SetLoop = anon_40_12_40_qvl_Script___PlatterClassVoiceSound;
const Script& GetLoop = anon_40_13_40_qvl_Script___PlatterClassVoiceSound;
const Script& SetLocalGain = anon_40_14_40_qvl_Script___PlatterClassVoiceSound;
const Script& SetMixGain = anon_40_15_40_qvl_Script___PlatterClassVoiceSound;
const Script& SetLocalPitch = anon_40_16_40_qvl_Script___PlatterClassVoiceSound;
const Script& SetMixPitch = anon_40_17_40_qvl_Script___PlatterClassVoiceSound;
const Script& QueueUpdateForSound = anon_40_18_40_qvl_Script___PlatterClassVoiceSound;
const Script& UpdateFromPattern = anon_40_19_40_qvl_Script___PlatterClassVoiceSound;
const Script& GetFinalGain = anon_40_20_40_qvl_Script___PlatterClassVoiceSound;
const Script& GetFinalPitch = anon_40_21_40_qvl_Script___PlatterClassVoiceSound;

Value FinalGain()
{
    return __gainSound * __gainLocal * __gainMix * __gainDuck * __gainFadeOut / 2;
}
Value FinalPitch()
{
    return __pitchSound * __pitchLocal * __pitchMix;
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

} // namespace platter_voice_sound

// __PlatterClassVoiceSound(instance, loop, pattern gain, local gain, mix gain,
//     duck gain, pattern pitch, local pitch, mix pitch, ducker name in force,
//     ducker name given, duck priority given, pattern)
kit::Value Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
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
    __voiceReference = args[0];
    __gainSound = args[2];
    __gainLocal = args[3];
    __gainMix = args[4];
    __gainDuck = args[5];
    __pitchSound = args[6];
    __pitchLocal = args[7];
    __pitchMix = args[8];
    __duckerNameFinal = args[9];
    __duckerNameLocal = args[10];
    __duckPrioLocal = args[11];
    __pattern = args[12];
    __loopLocal = args[1];
    line(3);
    __sound = args[12][__sound];
    __mixName = args[12][__mixName];
    line(4);
    __gainLocalTarget = args[3];
    __gainLocalSpeed = infinity;
    __gainDuckTarget = args[5];
    __gainDuckSpeed = undefined;
    __gainFadeOut = 1;
    __gainFadeOutSpeed = undefined;
    __gainFadeOutStop = false;
    __pitchLocalTarget = args[7];
    __pitchLocalSpeed = infinity;
    __playingAnswer = undefined;
    line(5);
    ds_map_set(_voiceToStructMap, __voiceReference, self);
    return undefined;
}

// __GetAsset()
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return audio_sound_get_asset(__voiceReference);
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return __voiceReference;
}

// __GetEmitter(): the system's voice-to-emitter map keeps a sound voice's emitter.
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return undefined;
}

// __IsPlaying(). The answer is kept for the voice's next update: the ducker
// asks each of its voices every frame just before the voices update, and
// the update then need not ask the engine again.
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    const Value reference = __voiceReference;
    const bool playing = reference >= 0 && audio_is_playing(reference);
    __playingAnswer = playing;
    return playing;
}

// __WillStop()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return __PlatterWillStop(__voiceReference);
}

// __Stop()
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    audio_stop_sound(__voiceReference);
    return undefined;
}

// __SetPause(state)
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    if (!HasInstance()) return undefined;
    if (args[0]) audio_pause_sound(__voiceReference);
    else audio_resume_sound(__voiceReference);
    return undefined;
}

// __IsPaused()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return HasInstance() && audio_is_paused(__voiceReference);
}

// __Update(elapsed): true while the voice stays in the update list. A voice
// whose instance has ended (a paused one still plays) leaves: ramps and
// ducking would otherwise keep it there for good, sending its gain to an
// instance that is gone every frame.
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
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
        audio_sound_gain(reference, __gainSound * gainLocal * __gainMix * gainDuck * __gainFadeOut / 2, 50);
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
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    return platter::voice_update::FadeOut(args);
}

// __Duck(target gain, rate)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    return platter::voice_update::Duck(args);
}

// __SetLoop(state): the instance only; __loopLocal stays as the play gave it.
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    audio_sound_loop(__voiceReference, args[0]);
    return undefined;
}

// __GetLoop()
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return audio_sound_get_loop(__voiceReference);
}

// __SetLocalGain(gain, rate): above 100 per second at once, else ramped.
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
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
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    __gainMix = args[0];
    SendGain();
    return undefined;
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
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
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    __pitchMix = args[0];
    SendPitch();
    return undefined;
}

// __QueueUpdateForSound(sound)
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    if (__sound == args[0]) array_push(_toUpdateArray, self);
    return undefined;
}

// __UpdateFromPattern(): the sound's current setup, its mix and ducker.
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    line(1);
    const Value pattern = __PlatterEnsurePatternSound(__sound);
    line(2);
    __gainSound = pattern[__gain];
    __pitchSound = pattern[__pitch];
    line(3);
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    line(4);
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
kit::Value Script_anon_40_20_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return FinalGain();
}

// __GetFinalPitch()
kit::Value Script_anon_40_21_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    return FinalPitch();
}

} // namespace game
