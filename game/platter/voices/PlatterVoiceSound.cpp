// The sound voice: the library's record of one engine sound instance started
// by a sound pattern (or adopted from outside the library). It holds the
// factors whose product is the instance's gain and pitch, ramps its local
// gain, duck gain and local pitch, runs fade-outs that end in a stop or a
// pause, and re-reads its pattern after a change of setup.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/voices/InstanceVoice.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_sound {

namespace {

using namespace kit;
using namespace platter;

// Keeps the state of one sound instance that plays a sound pattern, or came with one when adopted,
// and binds the methods that act on it. The constructor takes the starting factors as given by its
// caller, reads sound and mix name from the pattern, and registers the voice by its instance
// reference. Most methods pass on to helpers shared with the shuffle voice; those working on gain
// or pitch also get kDrawn, which says there are no drawn factors. UpdateFromPattern looks the
// pattern up by sound and brings the voice and its instance into line with it.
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

using instance_voice::Drawn;
// Must stay No: the constructor sets no __gainPattern, __pitchPattern or draw factors, so shared
// code told otherwise would count on fields this voice does not have.
constexpr Drawn kDrawn = Drawn::No;
void SendGain() { instance_voice::SendGain(kDrawn); }
void SendPitch() { instance_voice::SendPitch(kDrawn); }

} // namespace

} // namespace platter_voice_sound

// __PlatterClassVoiceSound(instance, loop, pattern gain, local gain, mix gain,
//     duck gain, pattern pitch, local pitch, mix pitch, ducker name in force,
//     ducker name given, duck priority given, pattern)
kit::Value Script___PlatterClassVoiceSound(kit::Args args)
{
    using namespace platter_voice_sound;
    line(1);
    // Shared by the voices rather than stored in each one. Every name set here must keep its
    // spelling, as shared code reaches some of them through self: FadeOutStep calls __Stop and
    // __SetPause that way.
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
    // What the caller passes as the pattern gain is the sound's own gain here, since pattern and
    // sound are the same thing for this voice. The pitch goes the same way into __pitchSound.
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
    // Undefined means that the voice has no loop setting of its own, which leaves the choice to
    // the pattern and then the mix in UpdateFromPattern.
    __loopLocal = args[1];
    line(3);
    // The pattern is read without a test, so the caller has to give one, unlike in the shuffle
    // voice's constructor, where it may be undefined.
    __sound = args[12][__sound];
    __mixName = args[12][__mixName];
    line(4);
    __gainLocalTarget = args[3];
    // The local ramps compare value and target and never test the speed, so this has to be a
    // number even while nothing ramps. It has no effect as long as the gain is on its target.
    __gainLocalSpeed = infinity;
    __gainDuckTarget = args[5];
    // Undefined is what keeps the duck ramp off: RampGainDuck tests the speed, not the target. A
    // zero here would start it at once and have it report a changed gain at every update.
    __gainDuckSpeed = undefined;
    // A factor of 1 leaves the gain as it is, and the undefined speed below makes FadeOutStep
    // return at once. Once a fade runs at a rate of 2 with 0.25 elapsed per update, this goes from
    // 1 to 0.5 to 0, and the second step ends it.
    __gainFadeOut = 1;
    __gainFadeOutSpeed = undefined;
    __gainFadeOutStop = false;
    __pitchLocalTarget = args[7];
    __pitchLocalSpeed = infinity;
    __playingAnswer = undefined;
    line(5);
    // Needs both the map set up in the statics and __voiceReference, hence its place at the end.
    ds_map_set(_voiceToStructMap, __voiceReference, self);
    return undefined;
}

// __GetAsset()
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::GetAsset();
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::GetCorvaneVoice();
}

// __GetEmitter()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::GetEmitter();
}

// __IsPlaying()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::IsPlaying();
}

// __WillStop()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::WillStop();
}

// __Stop()
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    // Also the end of a stopping fade: FadeOutStep calls it at silence and then reports Stopped
    // rather than Stepped.
    return platter::instance_voice::Stop();
}

// __SetPause(state)
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    // A pausing fade calls this with true at silence, after it has put the fade gain back to 1 and
    // cleared its speed, so a later resume does not start out silent or go on fading.
    return platter::instance_voice::SetPause(args);
}

// __IsPaused()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::IsPaused();
}

// __Update(elapsed)
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    return platter::instance_voice::Update(args, platter_voice_sound::kDrawn);
}

// __FadeOut(rate, pause)
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    // Joins the update list, as the fade only moves when the voice is updated. Once a stopping
    // fade has begun, further calls return without effect, so neither its rate nor its ending can
    // be changed.
    return platter::voice_update::FadeOut(args);
}

// __Duck(target gain, rate)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    // A call with the target already in force is ignored, rate included: after a duck to 0.3 at
    // rate 1, a call for 0.3 at rate 5 keeps rate 1. A new target takes its own rate and starts
    // from the present duck gain.
    return platter::voice_update::Duck(args);
}

// __SetLoop(state)
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    return platter::instance_voice::SetLoop(args);
}

// __GetLoop()
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::GetLoop();
}

// __SetLocalGain(gain, rate)
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    return platter::instance_voice::SetLocalGain(args, platter_voice_sound::kDrawn);
}

// __SetMixGain(gain)
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    return platter::instance_voice::SetMixGain(args, platter_voice_sound::kDrawn);
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    return platter::instance_voice::SetLocalPitch(args, platter_voice_sound::kDrawn);
}

// __SetMixPitch(pitch)
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    return platter::instance_voice::SetMixPitch(args, platter_voice_sound::kDrawn);
}

// __QueueUpdateForSound(sound)
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceSound(kit::Args args)
{
    return platter::instance_voice::QueueUpdateForSound(args);
}

// __UpdateFromPattern(): the sound's current setup, its mix and ducker.
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    using namespace platter_voice_sound;
    line(1);
    // Looked up by the sound rather than taken from __pattern, so the values are those the sound
    // has now and not those of the struct kept at construction.
    const Value pattern = __PlatterEnsurePatternSound(__sound);
    line(2);
    __gainSound = pattern[__gain];
    __pitchSound = pattern[__pitch];
    line(3);
    // The pattern's mix name is passed, not the voice's __mixName, since the pattern may name
    // another mix than the one the voice was built with.
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    line(4);
    // Without a mix there is no member to read; the undefined value lets the loop choice below
    // fall through to false.
    const Value mixLoop = mix == undefined ? Value() : mix[__membersLoop].get();
    line(5);
    __PlatterVoiceUpdateDucker(mix);
    line(6);
    if (instance_voice::HasInstance()) {
        // With no setting on the voice or the pattern, a mix loop of true makes the instance loop;
        // a __loopLocal of false would stop that, as only a missing value passes the choice on.
        audio_sound_loop(__voiceReference, nullish(__loopLocal, nullish(pattern[__loop], nullish(mixLoop, false))));
    }
    line(7);
    // Gain and pitch go out after the ducker step, so that they are worked out from the voice's
    // state once the mix and ducker are settled.
    SendGain();
    SendPitch();
    return undefined;
}

// __GetFinalGain()
kit::Value Script_anon_40_20_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    return platter::instance_voice::FinalGain(platter_voice_sound::kDrawn);
}

// __GetFinalPitch()
kit::Value Script_anon_40_21_40_qvl_Script___PlatterClassVoiceSound(kit::Args)
{
    // Passes the same kDrawn as SendPitch, so that the pitch reported and the pitch sent rest on
    // the same set of factors.
    return platter::instance_voice::FinalPitch(platter_voice_sound::kDrawn);
}

} // namespace game
