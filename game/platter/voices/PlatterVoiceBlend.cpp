// The blend voice: every member sound of a blend pattern started at once and
// kept playing together as one voice. Each member sounds at its own member
// gain (its share of the blend) times the voice-wide gain chain, and at its
// sound's pitch times the voice-wide pitch chain. The handle is the first
// started member's instance.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_blend {

namespace {

using namespace kit;
using namespace platter;

// Builds a voice from a pattern's sounds, starts them together and keeps their gains, pitches and
// loop state in step afterwards. The constructor binds the methods, settles mix, ducker and
// emitter, stores a gain and a pitch per member, and only then starts the members, since starting
// reads all of these. Setters change one factor of a chain and either send the result to the
// members at once or enlist the voice, so that __Update ramps the factor. Member gains and pitches
// are stored by the scripts in PlatterVoiceBlendGains.cpp and sent from here. __voiceArray,
// __gainArray and __pitchArray run parallel, and an instance of -1 marks a member that did not
// start.
Var _result{"_result"};

Builtin array_create{"array_create"};

const Script& PlaySound = anon_40_1_40_qvl_Script___PlatterClassVoiceBlend;
const Script& Update = anon_40_2_40_qvl_Script___PlatterClassVoiceBlend;
const Script& GetAsset = anon_40_3_40_qvl_Script___PlatterClassVoiceBlend;
const Script& GetCorvaneVoice = anon_40_4_40_qvl_Script___PlatterClassVoiceBlend;
const Script& GetEmitter = anon_40_5_40_qvl_Script___PlatterClassVoiceBlend;
const Script& UpdateVoiceGains = anon_40_6_40_qvl_Script___PlatterClassVoiceBlend;
const Script& UpdateVoicePitches = anon_40_7_40_qvl_Script___PlatterClassVoiceBlend;
const Script& IsPlaying = anon_40_8_40_qvl_Script___PlatterClassVoiceBlend;
const Script& WillStop = anon_40_9_40_qvl_Script___PlatterClassVoiceBlend;
const Script& Stop = anon_40_10_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetPause = anon_40_11_40_qvl_Script___PlatterClassVoiceBlend;
const Script& IsPaused = anon_40_12_40_qvl_Script___PlatterClassVoiceBlend;
const Script& FadeOut = anon_40_13_40_qvl_Script___PlatterClassVoiceBlend;
const Script& Duck = anon_40_14_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetLoop = anon_40_15_40_qvl_Script___PlatterClassVoiceBlend;
const Script& GetLoop = anon_40_16_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetLocalGain = anon_40_17_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetMixGain = anon_40_18_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetLocalPitch = anon_40_19_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetMixPitch = anon_40_20_40_qvl_Script___PlatterClassVoiceBlend;
// This script and the next five have their bodies in PlatterVoiceBlendGains.cpp; the constructor
// binds them like the rest, so both halves work on the same struct.
const Script& SetBlend = anon_40_21_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetBlendAnimCurve = anon_40_22_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetMemberGain = anon_40_23_40_qvl_Script___PlatterClassVoiceBlend;
const Script& GetMemberGain = anon_40_24_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetMemberGains = anon_40_25_40_qvl_Script___PlatterClassVoiceBlend;
const Script& SetMemberPitches = anon_40_26_40_qvl_Script___PlatterClassVoiceBlend;
const Script& QueueUpdateForSound = anon_40_27_40_qvl_Script___PlatterClassVoiceBlend;
const Script& UpdateFromPattern = anon_40_28_40_qvl_Script___PlatterClassVoiceBlend;
const Script& GetFinalGain = anon_40_29_40_qvl_Script___PlatterClassVoiceBlend;
const Script& GetFinalPitch = anon_40_30_40_qvl_Script___PlatterClassVoiceBlend;

// The product of the voice-wide factors, so a 0 in one of them silences every member. Callers
// halve it before use; a new caller that sends gains has to do the same, or its level will be
// twice that of the others.
Value GainChain()
{
    return __gainPattern * __gainLocal * __gainMix * __gainDuck * __gainFadeOut;
}
// Local pitch times mix pitch. Unlike the gain chain it has no pattern factor and is not halved.
Value PitchChain()
{
    return __pitchLocal * __pitchMix;
}
using voice_update::Enlist;

// Starts every member at its member gain and pitch times the chains.
void StartMembers(const Value& sounds, const Value& loop)
{
    // With a pattern gain of 0.8, a local gain of 0.5 and the other factors at 1, the chain is 0.4
    // and gain is 0.2; a member gain of 0.5 then starts its sound at 0.1.
    const Value gain = GainChain() / 2, pitch = PitchChain();
    const Value members = __voiceArray, gains = __gainArray, pitches = __pitchArray;
    for (int32_t i = 0, n = __voiceCount.get().Int(); i < n; ++i) {
        // A negative result is stored as it comes and marks the member as not started. The gain
        // and pitch arrays must already hold __voiceCount entries for this same sound list.
        members[i] = self[__PlaySound](sounds[i], loop, gains[i] * gain, pitches[i] * pitch);
    }
}

// The member that stands for the voice: the first one the engine started.
// (Were it the first member even when that one failed, the voice would have
// no handle and the members that did start could never be stopped.)
Value FirstStarted()
{
    const Value members = __voiceArray;
    for (int32_t i = 0, n = array_length(members).Int(); i < n; ++i) {
        // For instances -1, 12, 13 this returns 12. An empty list, or one where nothing started,
        // falls through to -1.
        if (members[i] >= 0) return members[i];
    }
    return -1;
}

} // namespace

} // namespace platter_voice_blend

// __PlatterClassVoiceBlend(emitter, pattern, loop, gain, pitch, ducker name,
//                          duck priority, mix name)
kit::Value Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    line(1);
    // The system's maps and lists and the method table are kept as statics, reached by name from
    // each method rather than stored per voice.
    statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_mixDict] = system[__mixDict];
        s[_duckerDict] = system[__duckerDict];
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_voiceUpdateArray] = system[__voiceUpdateArray];
        s[_toUpdateArray] = system[__toUpdateArray];
        s[_emitterMap] = system[__emitterMap];
        // Binding to undefined leaves the method without a fixed owner, so self inside it is the
        // voice it is called on. Bound to one voice, a shared static would act on that voice for
        // all of them.
        s[__PlaySound] = method(undefined, PlaySound);
        s[__Update] = method(undefined, Update);
        s[__GetAsset] = method(undefined, GetAsset);
        s[__GetCorvaneVoice] = method(undefined, GetCorvaneVoice);
        s[__GetEmitter] = method(undefined, GetEmitter);
        s[__UpdateVoiceGains] = method(undefined, UpdateVoiceGains);
        s[__UpdateVoicePitches] = method(undefined, UpdateVoicePitches);
        s[__IsPlaying] = method(undefined, IsPlaying);
        s[__WillStop] = method(undefined, WillStop);
        s[__Stop] = method(undefined, Stop);
        s[__SetPause] = method(undefined, SetPause);
        s[__IsPaused] = method(undefined, IsPaused);
        s[__FadeOut] = method(undefined, FadeOut);
        s[__Duck] = method(undefined, Duck);
        s[__SetLoop] = method(undefined, SetLoop);
        s[__GetLoop] = method(undefined, GetLoop);
        s[__SetLocalGain] = method(undefined, SetLocalGain);
        s[__SetMixGain] = method(undefined, SetMixGain);
        s[__SetLocalPitch] = method(undefined, SetLocalPitch);
        s[__SetMixPitch] = method(undefined, SetMixPitch);
        s[__SetBlend] = method(undefined, SetBlend);
        s[__SetBlendAnimCurve] = method(undefined, SetBlendAnimCurve);
        s[__SetMemberGain] = method(undefined, SetMemberGain);
        s[__GetMemberGain] = method(undefined, GetMemberGain);
        s[__SetMemberGains] = method(undefined, SetMemberGains);
        s[__SetMemberPitches] = method(undefined, SetMemberPitches);
        s[__QueueUpdateForSound] = method(undefined, QueueUpdateForSound);
        s[__UpdateFromPattern] = method(undefined, UpdateFromPattern);
        s[__GetFinalGain] = method(undefined, GetFinalGain);
        s[__GetFinalPitch] = method(undefined, GetFinalPitch);
    });
    const Value pattern = args[1];
    line(2);
    __inUpdateArray = false;
    __emitter = args[0];
    __pattern = pattern;
    __gainLocal = args[3];
    __pitchLocal = args[4];
    __loopLocal = args[2];
    __duckerNameLocal = args[5];
    __duckPrioLocal = args[6];
    // Target and current value start out equal, so there is no ramp to run until __SetLocalGain or
    // __SetLocalPitch gives a new target.
    __gainLocalTarget = args[3];
    __gainLocalSpeed = infinity;
    __pitchLocalTarget = args[4];
    __pitchLocalSpeed = infinity;
    __gainPattern = pattern[__gain];
    __mixName = pattern[__mixName];
    line(3);
    Value mix, membersLoop;
    // Without a mix name, mix stays undefined and both mix factors are the neutral 1. The later
    // steps test mix for undefined before they read its members.
    if (args[7] != undefined) {
        mix = variable_struct_get(_mixDict, args[7]);
        if (mix == undefined) __PlatterError("Mix \""_s, args[7], "\" not recognised"_s);
        membersLoop = mix[__membersLoop];
        // Taken as a value at this moment; later changes in the mix reach the voice through
        // __SetMixGain and __SetMixPitch.
        __gainMix = mix[__gainFinal];
        __pitchMix = mix[__pitchLocal];
    } else {
        __gainMix = 1;
        __pitchMix = 1;
    }
    line(4);
    // The caller's ducker name wins, then the pattern's, then the mix's. The mix is consulted in
    // the second form only, because there is nothing to index when it is undefined.
    if (mix == undefined) __duckerNameFinal = nullish(args[5], pattern[__duckerName]);
    else __duckerNameFinal = nullish(args[5], nullish(pattern[__duckerName], mix[__membersDuckOn]));
    line(5);
    // An emitter given by the caller is kept. Otherwise the alias comes from the pattern, then the
    // mix; an alias that is not in the map leaves __emitter undefined, and __PlaySound then plays
    // without an emitter.
    if (__emitter == undefined) {
        const Value alias = mix == undefined ? pattern[__emitterAlias].get()
                                             : nullish(pattern[__emitterAlias], mix[__membersEmitterAlias]);
        __emitter = ds_map_find_value(_emitterMap, alias);
    }
    line(6);
    Value ducker, duckPrio;
    if (__duckerNameFinal != undefined) {
        ducker = variable_struct_get(_duckerDict, __duckerNameFinal);
        if (ducker == undefined) __PlatterError("Ducker \""_s, __duckerNameFinal, "\" not recognised"_s);
        duckPrio = nullish(args[6], nullish(pattern[__duckPrio], 0));
        // A voice starts unducked when its priority is at least the ducker's current maximum. With
        // a maximum of 3, priorities 5 and 3 give 1, while priority 2 starts at the ducked gain.
        // This has to be settled before the members start, as it is part of the gain chain.
        __gainDuck = ducker[__maxPriority] <= duckPrio ? Value(1) : ducker[__duckedGain].get();
    } else {
        __gainDuck = 1;
    }
    line(7);
    __gainDuckTarget = __gainDuck;
    __gainDuckSpeed = undefined;
    __gainFadeOut = 1;
    __gainFadeOutSpeed = undefined;
    __gainFadeOutStop = false;
    line(8);
    // In a linear blend factor 0 puts the whole weight on the first member: three members get
    // weights 1, 0, 0.
    __blendFactor = 0;
    __blendAnimCurve = pattern[__animCurve];
    // Becomes true once __SetBlendAnimCurve supplies a curve, which stops __UpdateFromPattern from
    // replacing it with the pattern's.
    __blendAnimCurveOverride = false;
    // 1 is the linear blend and 2 the curve blend; 0, gains set by hand, is entered only through
    // __SetMemberGain. The numbers must agree with the mode constants in
    // PlatterVoiceBlendGains.cpp.
    __blendMode = __blendAnimCurve == undefined ? 1 : 2;
    line(9);
    const Value sounds = pattern[__soundArray];
    // A pattern whose sound list is not an array counts as having no members; the voice is still
    // built, but has no handle and is not registered anywhere.
    const int32_t count = is_array(sounds) ? array_length(sounds).Int() : 0;
    __voiceCount = count;
    // The count and the three arrays must exist before the two calls below, which loop up to
    // __voiceCount and write into the arrays in place.
    __voiceArray = array_create(count, -1);
    __gainArray = array_create(count, 1);
    __pitchArray = array_create(count, 1);
    __gainArrayDirty = false;
    self[__SetMemberGains]();
    self[__SetMemberPitches]();
    line(10);
    if (count > 0) {
        // The first setting that is not undefined decides, in the order caller, pattern, mix,
        // false. A caller's explicit false therefore beats a pattern's true.
        StartMembers(sounds, nullish(args[2], nullish(pattern[__loop], nullish(membersLoop, false))));
        __voiceTop = FirstStarted();
    } else {
        __voiceTop = -1;
    }
    line(11);
    // __voiceReference keeps the handle for the voice's whole life, while __voiceTop drops to -1
    // on __Stop and moves to a new instance when __UpdateFromPattern restarts the members. Lookups
    // by handle go by the first, engine queries by the second.
    __voiceReference = __voiceTop;
    line(12);
    // A voice of which no member started joins neither map, ducker nor mix. The map entry is made
    // first, so the handle passed to the mix already leads to this voice.
    if (__voiceReference >= 0) {
        ds_map_set(_voiceToStructMap, __voiceReference, self);
        if (ducker != undefined) ducker[__Push](self, duckPrio, false);
        if (mix != undefined) mix[__Add](__voiceReference);
    }
    return undefined;
}

// __PlaySound(sound, loop, gain, pitch)
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    line(1);
    // The two engine calls order their arguments differently: audio_play_sound takes priority
    // before loop, audio_play_sound_on takes loop before priority. The 0 after the gain is the
    // start offset.
    if (__emitter == undefined) return audio_play_sound(args[0], 0, args[1], args[2], 0, args[3]);
    return audio_play_sound_on(__emitter, args[0], args[1], 0, args[2], 0, args[3]);
}

// __Update(frame time): true while the voice stays in the update list.
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    const Value t = args[0];
    line(1);
    // The gain steps only mark the voice dirty, so a frame in which local gain, ducking and fade
    // all move still sends each member a single gain change, at the end.
    if (voice_update::RampGainLocal(t)) __gainArrayDirty = true;
    line(2);
    if (voice_update::RampGainDuck(t)) __gainArrayDirty = true;
    line(3);
    const voice_update::Fade fade = voice_update::FadeOutStep(t);
    if (fade != voice_update::Fade::None) __gainArrayDirty = true;
    // A fade that ended in a stop leaves before the pitch and gain sends below, and the undefined
    // result takes the voice out of the update list.
    if (fade == voice_update::Fade::Stopped) return undefined;
    line(4);
    if (voice_update::RampPitchLocal(t)) self[__UpdateVoicePitches]();
    line(5);
    // The flag may also have been set between updates by __SetMemberGain, which relies on this
    // step to make its gain heard.
    if (__gainArrayDirty == true) {
        __gainArrayDirty = false;
        self[__UpdateVoiceGains]();
    }
    return true;
}

// __GetAsset(): one array shared by every blend voice, refilled per call.
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    line(1);
    const Value s = statics([](const Value& s) { s[_result] = Array(); });
    const Value result = s[_result];
    // Emptying the shared array invalidates what an earlier call returned, on this voice or
    // another, so a caller that needs the list for longer has to copy it.
    array_resize(result, 0);
    line(2);
    const Value members = __voiceArray;
    for (int32_t i = 0, n = array_length(members).Int(); i < n; ++i) {
        // Members that did not start get -1 rather than being skipped, which keeps the indices in
        // line with the member list.
        result[i] = members[i] >= 0 ? audio_sound_get_asset(members[i]) : Value(-1);
    }
    return result;
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    // The whole member list, with -1 for members that did not start, not just the instance that
    // stands for the voice.
    return __voiceArray;
}

// __GetEmitter()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    return __emitter;
}

// __UpdateVoiceGains(): every member to its gain over 50 ms. A member the
// engine did not start has no instance to send to.
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    line(1);
    // The same halved chain as in StartMembers, so the first update after the start does not shift
    // the level.
    const Value chain = GainChain() / 2;
    const Value members = __voiceArray, gains = __gainArray;
    for (int32_t i = 0, n = __voiceCount.get().Int(); i < n; ++i) {
        if (members[i] >= 0) audio_sound_gain(members[i], gains[i] * chain, 50);
    }
    return undefined;
}

// __UpdateVoicePitches()
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    line(1);
    const Value chain = PitchChain();
    const Value members = __voiceArray, pitches = __pitchArray;
    for (int32_t i = 0, n = __voiceCount.get().Int(); i < n; ++i) {
        if (members[i] >= 0) audio_sound_pitch(members[i], pitches[i] * chain);
    }
    return undefined;
}

// __IsPlaying()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    // Only the representative member is asked. After __Stop it is -1, and the answer is false
    // without a call to the engine.
    return __voiceTop >= 0 && audio_is_playing(__voiceTop);
}

// __WillStop()
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    return __PlatterWillStop(__voiceTop);
}

// __Stop()
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    line(1);
    // This test covers the whole voice because __voiceTop is negative only when no member started
    // or the voice was already stopped; a second __Stop does nothing.
    if (__voiceTop < 0) return undefined;
    __voiceTop = -1;
    const Value members = __voiceArray;
    // Goes by the array's own length, not __voiceCount: __UpdateFromPattern has already stored the
    // new count when it calls this. If the list shrinks from four sounds to two, all four old
    // members are still stopped.
    for (int32_t i = 0; i < array_length(members); ++i) {
        if (members[i] >= 0) audio_stop_sound(members[i]);
    }
    return undefined;
}

// __SetPause(state)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    line(1);
    const Value members = __voiceArray;
    for (int32_t i = 0; i < array_length(members); ++i) {
        if (members[i] < 0) continue;
        if (args[0]) audio_pause_sound(members[i]);
        else audio_resume_sound(members[i]);
    }
    return undefined;
}

// __IsPaused()
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    return __voiceTop >= 0 && audio_is_paused(__voiceTop);
}

// __FadeOut(rate, pause)
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    return platter::voice_update::FadeOut(args);
}

// __Duck(target gain, rate)
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    return platter::voice_update::Duck(args);
}

// __SetLoop(state): the members only; __loopLocal stays as the play gave it.
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    line(1);
    const Value members = __voiceArray;
    for (int32_t i = 0, n = __voiceCount.get().Int(); i < n; ++i) {
        // A later __UpdateFromPattern works out the loop state again from __loopLocal, pattern and
        // mix, and sends that over the state set here.
        if (members[i] >= 0) audio_sound_loop(members[i], args[0]);
    }
    return undefined;
}

// __GetLoop()
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    return __voiceTop >= 0 && audio_sound_get_loop(__voiceTop);
}

// __SetLocalGain(gain, rate): above 100 per second at once, else ramped.
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    line(1);
    // Target and speed are stored for an immediate change too, so that target and current gain
    // agree afterwards and no older target remains.
    __gainLocalTarget = args[0];
    __gainLocalSpeed = args[1];
    line(2);
    // The comparison is strict: a rate of 100 is still ramped by __Update, while infinity takes
    // effect here.
    if (args[1] > 100) {
        __gainLocal = args[0];
        self[__UpdateVoiceGains]();
    } else {
        Enlist();
    }
    return undefined;
}

// __SetMixGain(gain)
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    // Not ramped by __Update; the 50 ms glide in __UpdateVoiceGains is the only smoothing.
    __gainMix = args[0];
    self[__UpdateVoiceGains]();
    return undefined;
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    line(1);
    __pitchLocalTarget = args[0];
    __pitchLocalSpeed = args[1];
    line(2);
    // Same threshold as for the local gain, but the pitch is sent without a glide.
    if (args[1] > 100) {
        __pitchLocal = args[0];
        self[__UpdateVoicePitches]();
    } else {
        Enlist();
    }
    return undefined;
}

// __SetMixPitch(pitch)
kit::Value Script_anon_40_20_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    __pitchMix = args[0];
    self[__UpdateVoicePitches]();
    return undefined;
}

// __QueueUpdateForSound(sound)
kit::Value Script_anon_40_27_40_qvl_Script___PlatterClassVoiceBlend(kit::Args args)
{
    using namespace platter_voice_blend;
    line(1);
    // Only puts the voice on the list; nothing is recomputed or sent here.
    if (__pattern[__UsesSound](args[0]) == true) array_push(_toUpdateArray, self);
    return undefined;
}

// __UpdateFromPattern(): the pattern's current setup; a changed member list
// restarts the members under the same handle.
kit::Value Script_anon_40_28_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    const Value pattern = __pattern;
    line(1);
    __gainPattern = pattern[__gain];
    line(2);
    // A voice with hand-set gains or a curve of its own keeps its curve; others follow the
    // pattern's current one.
    if (__blendMode != 0 && __blendAnimCurveOverride == false) __blendAnimCurve = pattern[__animCurve];
    line(3);
    // Done before the loop state is worked out, because the mix the voice ends up in may supply
    // the default for it.
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    const Value membersLoop = mix == undefined ? Value() : mix[__membersLoop].get();
    line(4);
    __PlatterVoiceUpdateDucker(mix);
    line(5);
    // Same order as in the constructor, with __loopLocal standing for the caller's argument.
    const Value loop = nullish(__loopLocal, nullish(pattern[__loop], nullish(membersLoop, false)));
    line(6);
    // A pattern that was never set up again has no such member.
    if (variable_struct_get(pattern, "__changedSoundArray"_s) == true) {
        const Value sounds = pattern[__soundArray];
        const int32_t count = array_length(sounds).Int();
        __voiceCount = count;
        // Has to run while __voiceArray still holds the old instances; once the array is replaced
        // below, nothing here could reach them to stop them.
        self[__Stop]();
        __voiceTop = -1;
        // New members of a voice whose member gains are set by hand start
        // at gain 1, as every member does at construction.
        __voiceArray = array_create(count, -1);
        __gainArray = Array();
        __pitchArray = array_create(count, 1);
        if (__blendMode == 0) {
            // __SetMemberGains leaves the array alone in mode 0, so it has to be filled here. A
            // sound gain of 0.6 is stored as 0.6, which __GetMemberGain reports as 0.6 / 0.6 = 1.
            for (int32_t i = 0; i < count; ++i) __gainArray[i] = __PlatterSoundGetGain(sounds[i]);
        }
        if (count > 0) {
            self[__SetMemberGains]();
            self[__SetMemberPitches]();
            StartMembers(sounds, loop);
            // Only __voiceTop moves to the new instance; __voiceReference stays, so the map entry
            // made at construction remains valid.
            __voiceTop = FirstStarted();
        }
        // Nothing is left to send: the new members were started with the current gains, pitches
        // and loop state.
        return undefined;
    }
    line(7);
    const Value members = __voiceArray;
    for (int32_t i = 0, n = __voiceCount.get().Int(); i < n; ++i) {
        if (members[i] >= 0) audio_sound_loop(members[i], loop);
    }
    // Storing comes before sending, since the two update calls read the arrays filled here.
    // Hand-set gains pass through unchanged, because __SetMemberGains does nothing in mode 0.
    self[__SetMemberGains]();
    self[__SetMemberPitches]();
    self[__UpdateVoiceGains]();
    self[__UpdateVoicePitches]();
    return undefined;
}

// __GetFinalGain()
kit::Value Script_anon_40_29_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    // The voice-wide level with the same halving the members get, but without any member's own
    // gain.
    return GainChain() / 2;
}

// __GetFinalPitch()
kit::Value Script_anon_40_30_40_qvl_Script___PlatterClassVoiceBlend(kit::Args)
{
    using namespace platter_voice_blend;
    // The voice-wide factor only; a member's real pitch is this times its entry in __pitchArray.
    return PitchChain();
}

} // namespace game
