// The head-loop-tail voice: plays a pattern's head once, then its loop until
// looping is switched off, then its tail once, each segment an engine sound
// instance of its own started as the one before it is about to end. The
// voice is known by the instance it started first; __voiceCurrent follows
// the segment that plays now.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_hlt {

namespace {

using namespace kit;
using namespace platter;

// These two handles and the loop flag drive the segment changes. __state says which segment is
// current and so what the next update starts. __doLoop is read just once, when the head ends; from
// the loop on, the engine instance's own loop flag decides.
Var __voiceCurrent{"__voiceCurrent"}, __state{"__state"}, __doLoop{"__doLoop"};

// Each alias stands for the generated script of the same number, defined further down. The statics
// bind methods through these aliases, so swapping two numbers here would silently give one method
// the body of another.
const Script& PlaySound = anon_40_1_40_qvl_Script___PlatterClassVoiceHLT;
const Script& Update = anon_40_2_40_qvl_Script___PlatterClassVoiceHLT;
const Script& GetAsset = anon_40_3_40_qvl_Script___PlatterClassVoiceHLT;
const Script& GetCorvaneVoice = anon_40_4_40_qvl_Script___PlatterClassVoiceHLT;
const Script& GetEmitter = anon_40_5_40_qvl_Script___PlatterClassVoiceHLT;
const Script& IsPlaying = anon_40_6_40_qvl_Script___PlatterClassVoiceHLT;
const Script& WillStop = anon_40_7_40_qvl_Script___PlatterClassVoiceHLT;
const Script& Stop = anon_40_8_40_qvl_Script___PlatterClassVoiceHLT;
const Script& SetPause = anon_40_9_40_qvl_Script___PlatterClassVoiceHLT;
const Script& IsPaused = anon_40_10_40_qvl_Script___PlatterClassVoiceHLT;
const Script& FadeOut = anon_40_11_40_qvl_Script___PlatterClassVoiceHLT;
const Script& Duck = anon_40_12_40_qvl_Script___PlatterClassVoiceHLT;
const Script& SetLocalGain = anon_40_13_40_qvl_Script___PlatterClassVoiceHLT;
const Script& SetMixGain = anon_40_14_40_qvl_Script___PlatterClassVoiceHLT;
const Script& SetLocalPitch = anon_40_15_40_qvl_Script___PlatterClassVoiceHLT;
const Script& SetMixPitch = anon_40_16_40_qvl_Script___PlatterClassVoiceHLT;
const Script& SetLoop = anon_40_17_40_qvl_Script___PlatterClassVoiceHLT;
const Script& GetLoop = anon_40_18_40_qvl_Script___PlatterClassVoiceHLT;
const Script& QueueUpdateForSound = anon_40_19_40_qvl_Script___PlatterClassVoiceHLT;
const Script& UpdateFromPattern = anon_40_20_40_qvl_Script___PlatterClassVoiceHLT;
const Script& GetFinalGain = anon_40_21_40_qvl_Script___PlatterClassVoiceHLT;
const Script& GetFinalPitch = anon_40_22_40_qvl_Script___PlatterClassVoiceHLT;

// The segments' states.
constexpr double Head = 0, Looping = 1, Ending = 2;

// Multiplies the six gain factors and halves the product. With a sound gain of 0.8, a local gain
// of 0.5 and the other factors at 1, the engine gets 0.2. Every factor must hold a number before
// this is called, so the constructor fills them in before it starts a segment.
Value FinalGain()
{
    return __gainSound * __gainPattern * __gainLocal * __gainMix * __gainDuck * __gainFadeOut / 2;
}
// Pitch has neither a pattern factor nor the halving: a sound pitch of 1.5 with the other two at 1
// reaches the engine as 1.5.
Value FinalPitch()
{
    return __pitchSound * __pitchLocal * __pitchMix;
}
// Once the voice has ended __voiceCurrent is -1, which names no sound: the
// engine's calls would raise an error for it, so none is made.
bool Sounding()
{
    return __voiceCurrent >= 0;
}
// Pushes the current product to the running instance. The engine glides there over 50
// milliseconds, which softens the steps made by updates and setters.
void SetEngineGain()
{
    if (Sounding()) audio_sound_gain(__voiceCurrent, FinalGain(), 50);
}
void SetEnginePitch()
{
    if (Sounding()) audio_sound_pitch(__voiceCurrent, FinalPitch());
}

// Starts a segment: its sound's own gain and pitch, then the instance.
void StartSegment(const Value& sound, bool loop)
{
    // Both values must be stored before the instance starts, because FinalGain and FinalPitch read
    // them for the call below. The reference and the state are left alone: __voiceReference keeps
    // naming the first instance, and the caller sets __state.
    __gainSound = __PlatterSoundGetGain(sound);
    __pitchSound = __PlatterSoundGetPitch(sound);
    __voiceCurrent = self[__PlaySound](sound, loop, FinalGain(), FinalPitch());
}

// After the head or the loop: the tail when there is one, else the end.
Value ToTail()
{
    const Value tail = __pattern[__soundTail];
    // The result becomes the result of __Update: true keeps the voice in the update list for its
    // tail, false takes it out. The tail is started unlooped, so it ends by itself.
    if (tail != undefined) {
        StartSegment(tail, false);
        return true;
    }
    __voiceCurrent = -1;
    return false;
}

} // namespace

} // namespace platter_voice_hlt

// __PlatterClassVoiceHLT(emitter, pattern, local gain, local pitch, local
//                        ducker name, local duck priority)
kit::Value Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    line(1);
    // What all voices of this kind share: the system's collections, taken once under short names,
    // and the method table.
    statics([](const Value& s) {
        const Value system = __PlatterSystem();
        s[_mixDict] = system[__mixDict];
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_voiceUpdateArray] = system[__voiceUpdateArray];
        s[_duckerDict] = system[__duckerDict];
        s[_toUpdateArray] = system[__toUpdateArray];
        s[_emitterMap] = system[__emitterMap];
        // Binding to undefined leaves the method without an owner, so self is the voice it is
        // called through. That lets one shared method serve every voice.
        s[__PlaySound] = method(undefined, PlaySound);
        s[__Update] = method(undefined, Update);
        s[__GetAsset] = method(undefined, GetAsset);
        s[__GetCorvaneVoice] = method(undefined, GetCorvaneVoice);
        s[__GetEmitter] = method(undefined, GetEmitter);
        s[__IsPlaying] = method(undefined, IsPlaying);
        s[__WillStop] = method(undefined, WillStop);
        s[__Stop] = method(undefined, Stop);
        s[__SetPause] = method(undefined, SetPause);
        s[__IsPaused] = method(undefined, IsPaused);
        s[__FadeOut] = method(undefined, FadeOut);
        s[__Duck] = method(undefined, Duck);
        s[__SetLocalGain] = method(undefined, SetLocalGain);
        s[__SetMixGain] = method(undefined, SetMixGain);
        s[__SetLocalPitch] = method(undefined, SetLocalPitch);
        s[__SetMixPitch] = method(undefined, SetMixPitch);
        s[__SetLoop] = method(undefined, SetLoop);
        s[__GetLoop] = method(undefined, GetLoop);
        s[__QueueUpdateForSound] = method(undefined, QueueUpdateForSound);
        s[__UpdateFromPattern] = method(undefined, UpdateFromPattern);
        s[__GetFinalGain] = method(undefined, GetFinalGain);
        s[__GetFinalPitch] = method(undefined, GetFinalPitch);
    });
    const Value pattern = args[1];
    line(2);
    __emitter = args[0];
    __pattern = pattern;
    __gainLocal = args[2];
    __pitchLocal = args[3];
    __duckerNameLocal = args[4];
    __duckPrioLocal = args[5];
    // The targets equal the starting values, so the ramps in __Update have nothing to move until a
    // setter gives them a new target.
    __gainLocalTarget = args[2];
    __gainLocalSpeed = infinity;
    __pitchLocalTarget = args[3];
    __pitchLocalSpeed = infinity;
    line(3);
    __gainPattern = pattern[__gain];
    __mixName = pattern[__mixName];
    line(4);
    Value mix;
    if (pattern[__mixName] == undefined) {
        __gainMix = 1;
        __pitchMix = 1;
        // The first name that is not undefined wins: the caller's, then the pattern's. With a mix,
        // the mix's ducker for its members comes third. The emitter follows the same idea, with
        // the caller's emitter ahead of any alias.
        __duckerNameFinal = nullish(args[4], pattern[__duckerName]);
        if (__emitter == undefined) __emitter = ds_map_find_value(_emitterMap, pattern[__emitterAlias]);
    } else {
        mix = variable_struct_get(_mixDict, pattern[__mixName]);
        // A missing key reads as undefined, so an unknown mix name is caught here, before a sound
        // has started or the voice has been entered in any list.
        if (mix == undefined) {
            __PlatterError("Mix \""_s, pattern[__mixName], "\" not recognised"_s);
            return undefined;
        }
        __gainMix = mix[__gainFinal];
        __pitchMix = mix[__pitchLocal];
        __duckerNameFinal = nullish(args[4], nullish(pattern[__duckerName], mix[__membersDuckOn]));
        if (__emitter == undefined) {
            __emitter = ds_map_find_value(_emitterMap, nullish(pattern[__emitterAlias], mix[__membersEmitterAlias]));
        }
    }
    line(5);
    Value ducker, priority;
    if (__duckerNameFinal != undefined) {
        ducker = variable_struct_get(_duckerDict, __duckerNameFinal);
        if (ducker == undefined) {
            __PlatterError("Ducker \""_s, __duckerNameFinal, "\" not recognised"_s);
            return undefined;
        }
        // The caller's priority wins over the pattern's, and 0 stands in when neither gives one.
        // With a pattern priority of 3, a ducker whose highest priority is 2 leaves the gain at 1,
        // while one at 5 gives its ducked gain. A tie also leaves the voice at full gain.
        priority = nullish(args[5], nullish(pattern[__duckPrio], 0));
        __gainDuck = ducker[__maxPriority] <= priority ? Value(1) : ducker[__duckedGain].get();
    } else {
        __gainDuck = 1;
    }
    line(6);
    // The voice starts at its ducked level instead of gliding to it, so the target is the same
    // value. This and the fade-out gain have to be set before the first segment below, whose
    // starting gain multiplies them in.
    __gainDuckTarget = __gainDuck;
    __gainDuckSpeed = undefined;
    __gainFadeOut = 1;
    __gainFadeOutSpeed = undefined;
    __gainFadeOutStop = false;
    line(7);
    // The first segment the pattern has decides the starting state. A pattern with just a loop
    // starts in Looping, and one with just a tail starts in Ending, so that no further segment
    // follows it.
    if (pattern[__soundHead] != undefined) {
        StartSegment(pattern[__soundHead], false);
        __state = Head;
    } else if (pattern[__soundLoop] != undefined) {
        StartSegment(pattern[__soundLoop], true);
        __state = Looping;
    } else {
        __state = Ending;
        if (pattern[__soundTail] != undefined) {
            StartSegment(pattern[__soundTail], false);
        } else {
            // With no segment at all nothing plays, but the sound factors still need numbers so
            // that the final gain and pitch can be asked for.
            __gainSound = 1;
            __pitchSound = 1;
            __voiceCurrent = -1;
        }
    }
    line(8);
    // Taken once, after the first segment has started, and not changed again. The voice map and
    // the mix are keyed by it, so it must stay the same while __voiceCurrent moves on to the loop
    // and the tail.
    __voiceReference = __voiceCurrent;
    line(9);
    // A voice without an instance is entered nowhere, so it gets no updates and cannot be found
    // through the map.
    if (__voiceReference >= 0) {
        array_push(_voiceUpdateArray, self);
        ds_map_set(_voiceToStructMap, __voiceReference, self);
        if (ducker != undefined) ducker[__Push](self, priority, false);
        if (mix != undefined) mix[__Add](__voiceReference);
    }
    line(10);
    // Looping is on from the start, so a head is followed by the loop unless __SetLoop turns it
    // off before the head ends.
    __doLoop = true;
    return undefined;
}

// __PlaySound(sound, loop, gain, pitch): one segment's engine sound instance.
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    line(1);
    // The two engine calls order their arguments differently: on an emitter the loop flag comes
    // before the priority, without one the priority comes first. Priority and start offset are 0
    // in both.
    if (__emitter != undefined) return audio_play_sound_on(__emitter, args[0], args[1], 0, args[2], 0, args[3]);
    return audio_play_sound(args[0], 0, args[1], args[2], 0, args[3]);
}

// __Update(elapsed): true to stay in the update list.
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    const Value dt = args[0];
    bool gainChanged = false;
    line(1);
    // The ramps and the fade run before the segment check, so a segment started further down
    // already begins at this update's gain and pitch.
    if (voice_update::RampGainLocal(dt)) gainChanged = true;
    line(2);
    if (voice_update::RampGainDuck(dt)) gainChanged = true;
    line(3);
    const voice_update::Fade fade = voice_update::FadeOutStep(dt);
    // A fade that ended in a stop returns here, ahead of the segment check, so neither loop nor
    // tail is started after it. The undefined result is not the true that keeps a voice in the
    // list.
    if (fade == voice_update::Fade::Stopped) return undefined;
    if (fade == voice_update::Fade::Stepped) gainChanged = true;
    line(4);
    if (voice_update::RampPitchLocal(dt)) SetEnginePitch();
    line(5);
    if (__PlatterWillStop(__voiceCurrent)) {
        // The segment is about to end by itself: the next one starts now,
        // while it still sounds.
        const Value pattern = __pattern;
        if (__state == Head) {
            // A head goes on to the loop only if looping is still on and the pattern has a loop.
            // After __SetLoop(false) during the head, the loop is skipped and the tail comes
            // straight after the head.
            if (__doLoop && pattern[__soundLoop] != undefined) {
                StartSegment(pattern[__soundLoop], true);
                __state = Looping;
                // The new instance was started with the final gain, so the gain push at the end is
                // not needed for it.
                return true;
            }
            __state = Ending;
            return ToTail();
        }
        if (__state == Looping) {
            __state = Ending;
            return ToTail();
        }
        // The key is the first instance's number. By now __voiceCurrent may name the tail, which
        // was never entered in the map.
        ds_map_delete(_voiceToStructMap, __voiceReference);
        __voiceCurrent = -1;
        return false;
    }
    line(6);
    // The three gain steps share one engine call, made after all of them have been applied.
    if (gainChanged) SetEngineGain();
    return true;
}

// __GetAsset()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    if (!Sounding()) return undefined;
    return audio_sound_get_asset(__voiceCurrent);
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    // This number changes with each segment and is -1 once the voice has ended, so it does not
    // serve as a lasting handle.
    return __voiceCurrent;
}

// __GetEmitter()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    return __emitter;
}

// __IsPlaying(): through the head and the loop; the tail while it plays.
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    // In these two states the answer comes from the state alone, without asking the engine. It
    // stays true across the change from one segment to the next, and also when the pattern update
    // has just taken the segment's instance away.
    if (__state == Head || __state == Looping) return true;
    return Sounding() && audio_is_playing(__voiceCurrent);
}

// __WillStop()
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    // The end of a head or a loop is not reported as the end of the voice, since another segment
    // may follow it.
    if (__state == Head || __state == Looping) return false;
    return __PlatterWillStop(__voiceCurrent);
}

// __Stop(): no tail follows.
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    if (__voiceCurrent >= 0) {
        audio_stop_sound(__voiceCurrent);
        // Without this state the next update would see the instance end and start the loop or the
        // tail. In Ending it removes the voice instead. __voiceCurrent keeps its number until that
        // update.
        __state = Ending;
    }
    return undefined;
}

// __SetPause(pause)
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    if (!Sounding()) return undefined;
    if (args[0]) audio_pause_sound(__voiceCurrent);
    else audio_resume_sound(__voiceCurrent);
    return undefined;
}

// __IsPaused()
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    return Sounding() && audio_is_paused(__voiceCurrent);
}

// __FadeOut(rate, pause)
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    // A fade that is to end in a stop cannot be replaced by a later call. One that is to end in a
    // pause can still get a new rate or be turned into a stop.
    if (__gainFadeOutStop != true) {
        __gainFadeOutSpeed = args[0];
        __gainFadeOutStop = !args[1].Truth();
    }
    return undefined;
}

// __Duck(target gain, rate)
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    // Only records where to go and how fast; __gainDuck itself moves in later updates, from
    // whatever value it has then.
    __gainDuckSpeed = args[1];
    __gainDuckTarget = args[0];
    return undefined;
}

// __SetLocalGain(gain, rate)
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    __gainLocalTarget = args[0];
    __gainLocalSpeed = args[1];
    // A rate above 100 is applied right here, and the target already matches, so no ramp is left
    // over. A rate of exactly 100 is still ramped by the updates.
    if (args[1] > 100) {
        __gainLocal = args[0];
        SetEngineGain();
    }
    return undefined;
}

// __SetMixGain(gain)
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    // A negative gain is raised to 0: -0.5 makes the voice silent.
    __gainMix = max(0, args[0]);
    SetEngineGain();
    return undefined;
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    __pitchLocalTarget = args[0];
    __pitchLocalSpeed = args[1];
    if (args[1] > 100) {
        __pitchLocal = args[0];
        SetEnginePitch();
    }
    return undefined;
}

// __SetMixPitch(pitch)
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    __pitchMix = max(0, args[0]);
    SetEnginePitch();
    return undefined;
}

// __SetLoop(loop): during the loop also the running instance's loop flag, so
// that switched off it plays to its end and the tail follows.
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    // Kept for the end of the head. In the tail it has no effect, because nothing reads it any
    // more.
    __doLoop = args[0];
    if (__state == Looping) audio_sound_loop(__voiceCurrent, args[0]);
    return undefined;
}

// __GetLoop(): the loop flag of the segment that plays now.
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    // Heads and tails are started unlooped, so this can be false during the head although __doLoop
    // is true.
    return audio_sound_get_loop(__voiceCurrent);
}

// __QueueUpdateForSound(sound)
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceHLT(kit::Args args)
{
    using namespace platter_voice_hlt;
    if (__pattern[__UsesSound](args[0])) array_push(_toUpdateArray, self);
    return undefined;
}

// __UpdateFromPattern(): the pattern's mix, ducker and gain, and the current
// segment's sound again; a segment whose sound changed starts over with the
// new one. A voice that has ended (it may stay in the voice map until the
// map's sweep reaches it) starts nothing.
kit::Value Script_anon_40_20_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    line(1);
    const Value pattern = __pattern;
    line(2);
    // The move comes first because the ducker step takes the mix it returns. It goes by the
    // reference, the number under which the constructor added the voice to its mix.
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    line(3);
    __PlatterVoiceUpdateDucker(mix);
    line(4);
    __gainPattern = pattern[__gain];
    line(5);
    if (!self[__IsPlaying]()) return undefined;
    Value sound, changed;
    // Picks the sound and its changed flag for the segment that is current. A change to another
    // segment's sound needs no work now, because that sound is read from the pattern when its turn
    // comes.
    if (__state == Head) {
        sound = pattern[__soundHead];
        changed = pattern[__changedHead];
    } else if (__state == Looping) {
        sound = pattern[__soundLoop];
        changed = pattern[__changedLoop];
    } else {
        sound = pattern[__soundTail];
        changed = pattern[__changedTail];
    }
    line(6);
    if (sound == undefined) {
        // The segment has lost its sound: it ends here, and the next update
        // moves on as after any end.
        if (changed) {
            audio_stop_sound(__voiceCurrent);
            __voiceCurrent = -1;
        }
        return undefined;
    }
    // Refreshed before the restart below, which passes the products of these values to the engine.
    __gainSound = __PlatterSoundGetGain(sound);
    __pitchSound = __PlatterSoundGetPitch(sound);
    line(7);
    if (changed) {
        // The flag has to be read before the old instance is stopped. A loop that was already
        // switched off is then restarted unlooped and still goes on to the tail, instead of
        // looping again.
        const Value loop = __state == Looping ? audio_sound_get_loop(__voiceCurrent) : Value(false);
        audio_stop_sound(__voiceCurrent);
        __voiceCurrent = self[__PlaySound](sound, loop, FinalGain(), FinalPitch());
    } else {
        // The same sound keeps playing from where it is; just its level and pitch follow the
        // edited pattern.
        SetEngineGain();
        SetEnginePitch();
    }
    return undefined;
}

// __GetFinalGain()
kit::Value Script_anon_40_21_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    return FinalGain();
}

// __GetFinalPitch()
kit::Value Script_anon_40_22_40_qvl_Script___PlatterClassVoiceHLT(kit::Args)
{
    using namespace platter_voice_hlt;
    return FinalPitch();
}

} // namespace game
