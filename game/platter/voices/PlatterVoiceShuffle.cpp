// The shuffle voice: one play of a shuffle pattern, one engine sound
// instance of the sound the pattern chose. Beside the chosen sound's own
// gain and pitch it carries the pattern gain and pitch drawn for this play,
// and the fractions of the ranges they were drawn at, so that a change of
// the ranges puts the voice at the same place in the new ones.

#include <utility>

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/voices/InstanceVoice.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_shuffle {

namespace {

using namespace kit;
using namespace platter;

// Builds the struct that stands for one playing sound instance and gives it its methods. The
// constructor stores the factors of gain and pitch apart from one another, sets the ramps and the
// fade at rest, and enters the voice in the system's map under its instance reference. Nearly all
// the methods hand straight over to instance_voice or voice_update, which work on self and so
// share these fields with the constructor. UpdateFromPattern alone has its logic here: it reads
// the setup anew, refreshes factors, mix, ducker and loop, and sends gain and pitch last.
Var __gainFactor{"__gainFactor"};
Var __pitchFactor{"__pitchFactor"};

// The number in a script's name is the only tie between an alias and its body further down. All
// the aliases have the same type, so one bound to the wrong number would still compile and would
// put another method's body under this name.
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

using instance_voice::Drawn;
// Handed to the shared functions that deal in gain and pitch, to tell them that this voice has the
// drawn factors __gainPattern and __pitchPattern. The sound voice, which sets neither field,
// passes Drawn::No to the same functions.
constexpr Drawn kDrawn = Drawn::Yes;
void SendGain() { instance_voice::SendGain(kDrawn); }
void SendPitch() { instance_voice::SendPitch(kDrawn); }

} // namespace

} // namespace platter_voice_shuffle

// __PlatterClassVoiceShuffle(sound, instance, loop, pattern gain, local gain,
//     mix gain, duck gain, pattern pitch, local pitch, mix pitch, ducker name
//     in force, ducker name given, duck priority given, pattern, gain factor,
//     pitch factor)
kit::Value Script___PlatterClassVoiceShuffle(kit::Args args)
{
    using namespace platter_voice_shuffle;
    // Taken and emptied before anything else runs, so that a handoff left for this construction
    // cannot be picked up by a later one, whether or not it turns out to fit this sound.
    const SoundPatternHandoff handed = std::exchange(soundPatternHandoff, SoundPatternHandoff{});
    line(1);
    // The methods are made with no bound self, so each runs on the voice it is called on. The
    // three containers come from the system under names with one underscore less; Enlist and the
    // ds_map_set below look for them under those names, so this must come before both.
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
    // Enlist tests this flag before it pushes the voice, so it has to start as false for the first
    // fade or duck to get the voice on the update list.
    __inUpdateArray = false;
    __sound = args[0];
    __voiceReference = args[1];
    __loopLocal = args[2];
    // The sound's own gain and pitch, read from its pattern at once.
    const bool handedOver = handed.sound != nullptr && args.count() > 0 &&
                            handed.sound->v.kind == args.raw()[0]->kind && handed.sound->v.v64 == args.raw()[0]->v64;
    // The handed pattern is used only if its sound has the same kind and the same raw 64 bits as
    // the first argument; otherwise the pattern is looked up. Whoever fills in the handoff's sound
    // must therefore fill in its pattern too, as the pattern pointer is followed without a test of
    // its own.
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
    // The pattern may be undefined here; the voice then starts with an undefined mix name instead
    // of reading a member of nothing.
    __mixName = args[13] != undefined ? args[13][__mixName].get() : Value();
    __gainFactor = args[14];
    __pitchFactor = args[15];
    line(4);
    // Same value as __gainLocal, so the local gain starts on its target and RampOffTarget leaves
    // it alone until one of the two changes. The local pitch below starts the same way.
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
    // Done last, so that whoever finds the voice through the map finds all its fields set. An
    // entry already held under the same reference is replaced.
    ds_map_set(_voiceToStructMap, __voiceReference, self);
    return undefined;
}

// __GetAsset()
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::GetAsset();
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::GetCorvaneVoice();
}

// __GetEmitter()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::GetEmitter();
}

// __IsPlaying()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::IsPlaying();
}

// __WillStop()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::WillStop();
}

// __Stop()
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::Stop();
}

// __SetPause(state)
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::SetPause(args);
}

// __IsPaused()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::IsPaused();
}

// __Update(elapsed)
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::Update(args, platter_voice_shuffle::kDrawn);
}

// __FadeOut(rate, pause)
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    // A second call during a fade that ends in a pause changes rate and ending but not the level
    // reached: at a fade gain of 0.4, a call for a stop goes on down from 0.4.
    return platter::voice_update::FadeOut(args);
}

// __Duck(target gain, rate)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::voice_update::Duck(args);
}

// __SetLoop(state)
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::SetLoop(args);
}

// __GetLoop()
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::GetLoop();
}

// __SetLocalGain(gain, rate)
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::SetLocalGain(args, platter_voice_shuffle::kDrawn);
}

// __SetMixGain(gain)
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::SetMixGain(args, platter_voice_shuffle::kDrawn);
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::SetLocalPitch(args, platter_voice_shuffle::kDrawn);
}

// __SetMixPitch(pitch)
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::SetMixPitch(args, platter_voice_shuffle::kDrawn);
}

// __QueueUpdateForSound(sound)
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args args)
{
    return platter::instance_voice::QueueUpdateForSound(args);
}

// __UpdateFromPattern(): the chosen sound's setup, the pattern's ranges at
// the voice's draw factors, its mix and ducker.
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    using namespace platter_voice_shuffle;
    line(1);
    const Value pattern = __pattern;
    line(2);
    // The sound's own factors are read again too, since the chosen sound can have changed apart
    // from the shuffle pattern.
    __gainSound = __PlatterSoundGetGain(__sound);
    __pitchSound = __PlatterSoundGetPitch(__sound);
    line(3);
    // No new draw is made. With a factor of 0.25, a range of 0.5 to 1 gives 0.625; after a change
    // of the range to 0.8 to 1.2 the same voice gets 0.9.
    __gainPattern = lerp(pattern[__gainMin], pattern[__gainMax], __gainFactor);
    // Pitch has its own factor, so a voice low in the gain range may sit high in the pitch range.
    __pitchPattern = lerp(pattern[__pitchMin], pattern[__pitchMax], __pitchFactor);
    line(4);
    // The move comes before the loop and ducker steps because both need the mix it returns, which
    // may be undefined.
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    const Value mixLoop = mix == undefined ? Value() : mix[__membersLoop].get();
    line(5);
    __PlatterVoiceUpdateDucker(mix);
    line(6);
    if (instance_voice::HasInstance()) {
        // The first setting that is given wins: the voice's, the pattern's, the mix's, then false.
        // A false counts as given, so a pattern loop of false holds even when the mix says true.
        audio_sound_loop(__voiceReference, nullish(__loopLocal, nullish(pattern[__loop], nullish(mixLoop, false))));
    }
    line(7);
    // Sent only now that the sound and pattern factors are both renewed; sent earlier, the
    // instance would get a product with old factors in it.
    SendGain();
    SendPitch();
    return undefined;
}

// __GetFinalGain()
kit::Value Script_anon_40_20_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::FinalGain(platter_voice_shuffle::kDrawn);
}

// __GetFinalPitch()
kit::Value Script_anon_40_21_40_qvl_Script___PlatterClassVoiceShuffle(kit::Args)
{
    return platter::instance_voice::FinalPitch(platter_voice_shuffle::kDrawn);
}

} // namespace game
