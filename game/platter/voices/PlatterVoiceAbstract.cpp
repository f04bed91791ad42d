// The abstract voice: a voice without an engine sound that carries the whole
// gain and pitch chain (pattern, local, mix, duck, fade-out), so the game
// can read the final gain and pitch of a sound it makes by other means, and
// stop, fade, duck and mix it like any other voice.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_abstract {

namespace {

using namespace kit;
using namespace platter;

// These two flags stand in for the engine state that other voices ask about. Nothing in this file
// sets __playing back to true, so a stopped voice stays stopped.
Var __playing{"__playing"};
Var __paused{"__paused"};
// Kept apart from __mixName, which may come from the pattern, so that a later re-read of the
// pattern can still tell that the play chose its own mix.
Var __mixNameLocal{"__mixNameLocal"};
Var _count{"_count"};

const Script& GetAsset = anon_40_1_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& GetCorvaneVoice = anon_40_2_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& IsPlaying = anon_40_3_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& WillStop = anon_40_4_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& Stop = anon_40_5_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& SetPause = anon_40_6_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& IsPaused = anon_40_7_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& Update = anon_40_8_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& FadeOut = anon_40_9_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& Duck = anon_40_10_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& SetLoop = anon_40_11_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& GetLoop = anon_40_12_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& SetLocalGain = anon_40_13_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& SetMixGain = anon_40_14_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& SetLocalPitch = anon_40_15_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& SetMixPitch = anon_40_16_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& UpdateFromPattern = anon_40_17_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& GetFinalGain = anon_40_18_40_qvl_Script___PlatterClassVoiceAbstract;
const Script& GetFinalPitch = anon_40_19_40_qvl_Script___PlatterClassVoiceAbstract;

// The references of abstract voices: bits 40 to 47 set, so that none can be
// an engine sound instance.
constexpr int64_t ReferenceBits = 0xFF0000000000;

// Puts the voice on the system's list of voices updated every frame (once).
void JoinUpdateArray()
{
    // The flag spares a search of the list and keeps a voice from being ticked twice a frame. It
    // stays set when the system drops the voice, which happens once the voice has stopped.
    if (__inUpdateArray == false) {
        __inUpdateArray = true;
        // This is the same array the system update walks and shortens in place. A voice joined by
        // a ducker's update is ticked in that same frame, since duckers run before voices.
        array_push(_voiceUpdateArray, self);
    }
}

} // namespace

} // namespace platter_voice_abstract

// __PlatterClassVoiceAbstract(pattern, local gain, local pitch, local ducker
//                             name, local duck priority, local mix name)
kit::Value Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    const Value pattern = args[0];
    line(1);
    // The shared members are filled in once, from the system struct, and hold the system's own map
    // and lists, so what one voice registers there the system update sees.
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_mixDict] = system[__mixDict];
        s[_duckerDict] = system[__duckerDict];
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_voiceUpdateArray] = system[__voiceUpdateArray];
        s[_count] = 0;
        // Bound to undefined, the methods take the voice they are called on as self, so one set
        // serves every abstract voice.
        s[__GetAsset] = method(undefined, GetAsset);
        s[__GetCorvaneVoice] = method(undefined, GetCorvaneVoice);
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
        s[__UpdateFromPattern] = method(undefined, UpdateFromPattern);
        s[__GetFinalGain] = method(undefined, GetFinalGain);
        s[__GetFinalPitch] = method(undefined, GetFinalPitch);
    });
    line(2);
    // The counter fills the low bits: the first voice gets 0xFF0000000000, the third
    // 0xFF0000000002. Once such a reference has left the voice map, __PlatterEnsureSoundVoice
    // answers it with the null voice.
    __voiceReference = integer(s[_count].get().Int64() | ReferenceBits);
    s[_count] += 1;
    line(3);
    __inUpdateArray = false;
    __playing = true;
    __paused = false;
    line(4);
    __gainLocal = args[1];
    __pitchLocal = args[2];
    __mixNameLocal = args[5];
    __pattern = pattern;
    __duckerNameLocal = args[3];
    __duckPrioLocal = args[4];
    line(5);
    if (pattern == undefined) {
        __gainPattern = 1;
        __pitchPattern = 1;
        __mixName = args[5];
    } else {
        __gainPattern = pattern[__gain];
        __pitchPattern = pattern[__pitch];
        // The play's own mix name wins over the pattern's; with neither, the name is undefined and
        // the mix factors below become 1.
        __mixName = nullish(args[5], pattern[__mixName]);
    }
    const Value patternDucker = pattern == undefined ? Value() : pattern[__duckerName].get();
    Value mix;
    line(6);
    if (__mixName == undefined) {
        __gainMix = 1;
        __pitchMix = 1;
        __duckerNameFinal = nullish(__duckerNameLocal, patternDucker);
    } else {
        line(7);
        mix = variable_struct_get(_mixDict, __mixName);
        // Both error returns, here and for the ducker, come before any registration, so a voice
        // with an unknown name enters neither the voice map, a ducker nor a mix.
        if (mix == undefined) {
            __PlatterError("Mix \""_s, __mixName, "\" not recognised"_s);
            return undefined;
        }
        __gainMix = mix[__gainFinal];
        __pitchMix = mix[__pitchLocal];
        // The ducker name is taken from the first that has one: the play, the pattern, then the
        // mix. __PlatterVoiceUpdateDucker follows the same order.
        __duckerNameFinal = nullish(__duckerNameLocal, nullish(patternDucker, mix[__membersDuckOn]));
    }
    line(8);
    Value ducker, duckPrio;
    if (__duckerNameFinal != undefined) {
        ducker = variable_struct_get(_duckerDict, __duckerNameFinal);
        if (ducker == undefined) {
            __PlatterError("Ducker \""_s, __duckerNameFinal, "\" not recognised"_s);
            return undefined;
        }
        duckPrio = nullish(__duckPrioLocal, nullish(pattern == undefined ? Value() : pattern[__duckPrio].get(), 0));
    }
    line(9);
    // Read before the voice is pushed, so its own priority does not count yet. With a highest
    // priority of 5, a voice of 5 starts at full gain and one of 3 starts at the ducked gain.
    if (ducker == undefined) __gainDuck = 1;
    else __gainDuck = ducker[__maxPriority] <= duckPrio ? Value(1) : ducker[__duckedGain].get();
    line(10);
    __gainFadeOut = 1;
    __gainFadeOutSpeed = undefined;
    __gainFadeOutStop = false;
    line(11);
    // Each target equals its current value, so a new voice has nothing to ramp and stays off the
    // update list until a fade, duck or slow change asks for it.
    __gainLocalTarget = __gainLocal;
    __gainLocalSpeed = infinity;
    __gainDuckTarget = __gainDuck;
    __gainDuckSpeed = undefined;
    __pitchLocalTarget = __pitchLocal;
    __pitchLocalSpeed = infinity;
    line(12);
    // Registered only when all gain and pitch members are set, because the ducker and mix receive
    // the voice right after. The system's sweep removes the entry when it finds the voice no
    // longer playing.
    ds_map_set(_voiceToStructMap, __voiceReference, self);
    line(13);
    if (ducker != undefined) ducker[__Push](self, duckPrio, false);
    line(14);
    if (mix != undefined) mix[__Add](__voiceReference);
    return undefined;
}

// __GetAsset()
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    return undefined;
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    return undefined;
}

// __IsPlaying()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    return __playing;
}

// __WillStop()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    // There is no track that could run out, so the end cannot be foretold: this turns true only
    // after the stop itself.
    return !__playing;
}

// __Stop(): the voice map, ducker and mix drop it in their own clean-up.
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    __playing = false;
    return undefined;
}

// __SetPause(state)
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    // The flag is only stored for __IsPaused. __Update does not look at it, so ramps and fades
    // move on while the voice is paused.
    __paused = args[0];
    return undefined;
}

// __IsPaused()
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    return __paused;
}

// __Update(delta): true while the voice keeps ticking. A stopped voice
// leaves, so that it is not ticked for good.
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    const Value delta = args[0];
    line(1);
    if (!__playing) return false;
    line(2);
    voice_update::RampGainLocal(delta);
    line(3);
    voice_update::RampGainDuck(delta);
    line(4);
    // A fade that has just stopped the voice ends the tick here, and false makes the system take
    // it off the list.
    if (voice_update::FadeOutStep(delta) == voice_update::Fade::Stopped) return false;
    line(5);
    voice_update::RampPitchLocal(delta);
    // True even when no ramp is left, so a voice that has joined the list stays on it until it
    // stops.
    return true;
}

// __FadeOut(rate, pause)
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    line(1);
    // A fade that ends in a stop is final: later calls can neither change its rate nor turn it
    // into a pausing one. A pausing fade leaves the flag false and can be replaced.
    if (__gainFadeOutStop == true) return undefined;
    JoinUpdateArray();
    __gainFadeOutSpeed = args[0];
    __gainFadeOutStop = !args[1].Truth();
    return undefined;
}

// __Duck(target, rate)
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    line(1);
    // The comparison is with the target, not the present gain, so repeating a request does
    // nothing. After a duck to 0.5 at rate 1, asking for 0.5 at rate 4 keeps rate 1.
    if (args[0] != __gainDuckTarget) {
        JoinUpdateArray();
        __gainDuckSpeed = args[1];
        __gainDuckTarget = args[0];
    }
    return undefined;
}

// __SetLoop(state)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    return undefined;
}

// __GetLoop()
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    // The voice never ends by itself, so it counts as looping whatever __SetLoop was given.
    return true;
}

// __SetLocalGain(gain, rate)
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    line(1);
    __gainLocalTarget = args[0];
    __gainLocalSpeed = args[1];
    // A rate of 101 sets the gain now, a rate of exactly 100 still ramps. Nothing is sent
    // anywhere, as the final gain is worked out when it is read.
    if (args[1] > 100) __gainLocal = args[0];
    else JoinUpdateArray();
    return undefined;
}

// __SetMixGain(gain)
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    __gainMix = args[0];
    return undefined;
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    line(1);
    __pitchLocalTarget = args[0];
    __pitchLocalSpeed = args[1];
    if (args[1] > 100) __pitchLocal = args[0];
    else JoinUpdateArray();
    return undefined;
}

// __SetMixPitch(pitch)
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args args)
{
    using namespace platter_voice_abstract;
    __pitchMix = args[0];
    return undefined;
}

// __UpdateFromPattern()
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    line(1);
    if (__pattern == undefined) return undefined;
    const Value pattern = __pattern;
    line(2);
    // Pattern values take effect at once, without a ramp; local gain and pitch keep what the play
    // or the game set.
    __gainPattern = pattern[__gain];
    __pitchPattern = pattern[__pitch];
    line(3);
    // This refreshes the mix factors even if the name is unchanged. It must come before the ducker
    // step, which needs the returned mix to fall back on its ducker name.
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, nullish(__mixNameLocal, pattern[__mixName]));
    line(4);
    __PlatterVoiceUpdateDucker(mix);
    return undefined;
}

// __GetFinalGain()
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    // Halved like the gains handed to the engine, whose master gain is twice the library's. Local
    // 0.8 and mix 0.5 with the other factors at 1 give 0.2. Stopping does not bring the result to
    // zero.
    return __gainPattern * __gainLocal * __gainMix * __gainDuck * __gainFadeOut / 2;
}

// __GetFinalPitch()
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceAbstract(kit::Args)
{
    using namespace platter_voice_abstract;
    // Pitch has no halving and no duck or fade factor: 1.5 from the pattern, 2 local and 1 from
    // the mix give 3.
    return __pitchPattern * __pitchLocal * __pitchMix;
}

} // namespace game
