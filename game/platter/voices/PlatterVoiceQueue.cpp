// The queue voice: the sounds of an array played one after another, one
// engine instance at a time. Each sound takes its gain, pitch, mix and
// ducker from its own sound pattern. The queue outlives its sounds: it
// idles while its array is empty and ends only when destroyed. Its handle
// is a tagged number of its own, not an engine instance.

#include "game/kit/Kit.h"
#include "game/platter/PlatterNames.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game {

namespace platter_voice_queue {

namespace {

using namespace kit;
using namespace platter;

// _queueCount is the static serial counter shared by the queues, while __voiceCurrent belongs to
// each queue and holds the engine instance playing now, or -1.
Var _queueCount{"_queueCount"}, __voiceCurrent{"__voiceCurrent"};

Builtin array_shift{"array_shift"}, is_infinity{"is_infinity"}, variable_clone{"variable_clone"};

// Queue handles: this tag with the serial number of the queue.
constexpr int64_t QueueTag = 0x6660666000000000;

// These aliases tie readable names to the numbered scripts below. The numbering is this voice's
// own: number 1 here is GetAsset, so the numbers cannot be carried over from another voice class.
const Script& GetAsset = anon_40_1_40_qvl_Script___PlatterClassVoiceQueue;
const Script& GetCorvaneVoice = anon_40_2_40_qvl_Script___PlatterClassVoiceQueue;
const Script& GetEmitter = anon_40_3_40_qvl_Script___PlatterClassVoiceQueue;
const Script& PlaySound = anon_40_4_40_qvl_Script___PlatterClassVoiceQueue;
const Script& Destroy = anon_40_5_40_qvl_Script___PlatterClassVoiceQueue;
const Script& Update = anon_40_6_40_qvl_Script___PlatterClassVoiceQueue;
const Script& IsPlaying = anon_40_7_40_qvl_Script___PlatterClassVoiceQueue;
const Script& WillStop = anon_40_8_40_qvl_Script___PlatterClassVoiceQueue;
const Script& Stop = anon_40_9_40_qvl_Script___PlatterClassVoiceQueue;
const Script& SetPause = anon_40_10_40_qvl_Script___PlatterClassVoiceQueue;
const Script& IsPaused = anon_40_11_40_qvl_Script___PlatterClassVoiceQueue;
const Script& FadeOut = anon_40_12_40_qvl_Script___PlatterClassVoiceQueue;
const Script& Duck = anon_40_13_40_qvl_Script___PlatterClassVoiceQueue;
const Script& SetLoop = anon_40_14_40_qvl_Script___PlatterClassVoiceQueue;
const Script& GetLoop = anon_40_15_40_qvl_Script___PlatterClassVoiceQueue;
const Script& SetLocalGain = anon_40_16_40_qvl_Script___PlatterClassVoiceQueue;
const Script& SetMixGain = anon_40_17_40_qvl_Script___PlatterClassVoiceQueue;
const Script& SetLocalPitch = anon_40_18_40_qvl_Script___PlatterClassVoiceQueue;
const Script& SetMixPitch = anon_40_19_40_qvl_Script___PlatterClassVoiceQueue;
const Script& SetBehaviour = anon_40_20_40_qvl_Script___PlatterClassVoiceQueue;
const Script& QueueUpdateForSound = anon_40_21_40_qvl_Script___PlatterClassVoiceQueue;
const Script& UpdateFromPattern = anon_40_22_40_qvl_Script___PlatterClassVoiceQueue;
const Script& GetFinalGain = anon_40_23_40_qvl_Script___PlatterClassVoiceQueue;
const Script& GetFinalPitch = anon_40_24_40_qvl_Script___PlatterClassVoiceQueue;

// An idle queue has no instance (-1); the engine refuses that number as a
// sound, so no call is made for it.
bool HasInstance()
{
    return __voiceCurrent >= 0;
}

// Five factors and the halving. The pattern's gain has no factor of its own, because Advance
// stores it as the sound gain. A sound gain of 0.5 and a local gain of 0.8, with the rest at 1,
// give 0.2.
Value FinalGain()
{
    return __gainSound * __gainLocal * __gainMix * __gainDuck * __gainFadeOut / 2;
}
Value FinalPitch()
{
    return __pitchSound * __pitchLocal * __pitchMix;
}

// The pattern's value, or the fallback when it has none.
Value Given(const Value& value, const Value& fallback)
{
    return nullish(value, fallback);
}

// The ducker a sound's pattern puts the queue on: the pattern's, else its
// mix's members' ducker.
Value DuckerNameOf(const Value& pattern, const Value& mix)
{
    // Without a mix there is nothing to fall back on, so the result may be undefined, which the
    // callers take as no ducker.
    if (mix == undefined) return pattern[__duckerName];
    return nullish(pattern[__duckerName], mix[__membersDuckOn]);
}

// Takes the queue off the ducker named in __duckerName. It must run before that name is
// overwritten, or the old ducker would keep the queue. A name that is no longer in the dictionary
// is passed over.
void LeaveDucker()
{
    if (__duckerName == undefined) return;
    const Value ducker = variable_struct_get(_duckerDict, __duckerName);
    if (ducker != undefined) ducker[__Remove](self);
}

// The loop flag of a sound the queue starts; a behaviour outside 0 to 2
// starts it unlooped.
Value LoopOf(const Value& behaviour)
{
    if (behaviour == 1) return true;
    // The length is that of the sounds still waiting. In Advance the array has already been
    // shifted, so with A and B queued, A starts unlooped because B waits, and B starts looped
    // because nothing does.
    if (behaviour == 2) return array_length(__soundArray) == 0;
    return false;
}

// The next sound of the array, or idle when there is none.
void Advance()
{
    line(1);
    const Value sounds = __soundArray;
    // An empty array turns the queue idle without ending it. Clearing the current sound also means
    // that a sound added later will not bring the old one back into a looping queue.
    if (array_length(sounds) == 0) {
        __soundCurrent = undefined;
        __voiceCurrent = -1;
        return;
    }
    line(2);
    const Value sound = array_shift(sounds);
    line(3);
    // Decided after the shift but before the finished sound goes back in. Pushed first, that sound
    // would count as waiting, and behaviour 2 would not loop the last sound of a looping queue.
    const Value loop = LoopOf(__behaviour);
    line(4);
    // Here __soundCurrent is still the sound that just ended. With A and B in a looping queue,
    // starting A leaves B waiting, starting B puts A back, and starting A again puts B back. The
    // first sound of all has no predecessor to return.
    if (__loopQueue == true && __soundCurrent != undefined) array_push(sounds, __soundCurrent);
    line(5);
    const Value pattern = __PlatterEnsurePatternSound(sound);
    line(6);
    // The move uses the queue's handle, which stays the same from sound to sound. The mix it
    // returns is then the fallback source for the ducker name.
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    line(7);
    LeaveDucker();
    line(8);
    const Value duckerName = DuckerNameOf(pattern, mix);
    line(9);
    if (duckerName != undefined) {
        const Value ducker = variable_struct_get(_duckerDict, duckerName);
        if (ducker == undefined) __PlatterError("Ducker \""_s, duckerName, "\" not recognised"_s);
        __duckerName = duckerName;
        const Value priority = Given(pattern[__duckPrio], 0);
        // A priority equal to or above the ducker's highest plays at full gain, a lower one at the
        // ducked gain: with a highest of 4, priority 4 gives 1 and priority 3 gives the ducked
        // value.
        __gainDuck = priority >= ducker[__maxPriority] ? Value(1) : ducker[__duckedGain].get();
    } else {
        __duckerName = undefined;
        __gainDuck = 1;
    }
    line(10);
    // Any duck glide left from the previous sound is dropped, so the new one starts at its own
    // level and stays there until __Duck is called.
    __gainDuckTarget = __gainDuck;
    __gainDuckSpeed = undefined;
    line(11);
    // These are set ahead of the play call, which takes its gain and pitch from them.
    __gainSound = pattern[__gain];
    __pitchSound = pattern[__pitch];
    __soundCurrent = sound;
    line(12);
    // When the sound fades in, __PlaySound has already stored the same instance in __voiceCurrent,
    // so this assignment then repeats it.
    __voiceCurrent = self[__PlaySound](sound, loop, FinalGain(), FinalPitch());
}

} // namespace

} // namespace platter_voice_queue

// __PlatterClassVoiceQueue(template name, behaviour, loop queue, gain,
//                          emitter, fade-in rate)
kit::Value Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    line(1);
    const Value s = statics([](const Value& s) {
        const Value system = __PlatterSystem();
        // The counter lives with the shared statics and not in a queue, so that each new queue
        // takes the next serial number.
        s[_queueCount] = 0;
        s[_duckerDict] = system[__duckerDict];
        s[_voiceToStructMap] = system[__voiceToStructMap];
        s[_voiceUpdateArray] = system[__voiceUpdateArray];
        s[_queueTemplateDict] = system[__queueTemplateDict];
        s[_toUpdateArray] = system[__toUpdateArray];
        s[__GetAsset] = method(undefined, GetAsset);
        s[__GetCorvaneVoice] = method(undefined, GetCorvaneVoice);
        s[__GetEmitter] = method(undefined, GetEmitter);
        s[__PlaySound] = method(undefined, PlaySound);
        s[__Destroy] = method(undefined, Destroy);
        s[__Update] = method(undefined, Update);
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
        s[__SetBehaviour] = method(undefined, SetBehaviour);
        s[__QueueUpdateForSound] = method(undefined, QueueUpdateForSound);
        s[__UpdateFromPattern] = method(undefined, UpdateFromPattern);
        s[__GetFinalGain] = method(undefined, GetFinalGain);
        s[__GetFinalPitch] = method(undefined, GetFinalPitch);
    });
    line(2);
    __templateName = args[0];
    // Neutral factors, since no sound is chosen yet. Advance replaces the sound's gain and pitch
    // with those of the pattern, while the local gain given by the caller carries over from sound
    // to sound.
    __gainSound = 1;
    __gainLocal = args[3];
    __gainMix = 1;
    __mixName = undefined;
    __gainLocalTarget = args[3];
    __gainLocalSpeed = infinity;
    __pitchSound = 1;
    __pitchLocal = 1;
    __pitchMix = 1;
    __duckerName = undefined;
    // The fade-in is a property of the queue and applies to each sound it starts, not just the
    // first. An infinite rate means no fade-in.
    __fadeInRate = args[5];
    __gainDuck = 1;
    __gainDuckTarget = 1;
    __gainDuckSpeed = undefined;
    __gainFadeOut = 1;
    __gainFadeOutSpeed = undefined;
    __gainFadeOutStop = false;
    __pitchLocalTarget = 1;
    __pitchLocalSpeed = infinity;
    __destroyed = false;
    // The queue is created idle. A sound is started by an update, once there is something in the
    // array.
    __voiceCurrent = -1;
    __soundCurrent = undefined;
    __soundArray = Array();
    __behaviour = args[1];
    __loopQueue = args[2];
    __emitter = args[4];
    line(3);
    // The tag's low 36 bits are zero, so the serial fits in without disturbing it: serial 5 gives
    // 0x6660666000000005. The result is a 64-bit integer and positive, but it must not be passed
    // to the engine as an instance.
    __voiceReference = integer(QueueTag | s[_queueCount].get().Int64());
    s[_queueCount] = s[_queueCount] + 1;
    line(4);
    // Registered right away, although no sound plays yet, because it is the updates that start the
    // sounds.
    array_push(_voiceUpdateArray, self);
    ds_map_set(_voiceToStructMap, __voiceReference, self);
    return undefined;
}

// __GetAsset()
kit::Value Script_anon_40_1_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    // Undefined while idle. After __Stop it still names the stopped sound until an update moves
    // the queue on.
    return __soundCurrent;
}

// __GetCorvaneVoice()
kit::Value Script_anon_40_2_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    return __voiceCurrent;
}

// __GetEmitter()
kit::Value Script_anon_40_3_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    return __emitter;
}

// __PlaySound(sound, loop, gain, pitch): the new instance. A sound that
// fades in starts silent and its local gain glides back up. The new
// instance is the current one before the glide is asked for: a rate that
// applies the gain at once must reach the sound that is starting, not the
// one that is ending (which would leave the new sound silent for good).
kit::Value Script_anon_40_4_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    const Value sound = args[0], loop = args[1], pitch = args[3];
    line(1);
    const bool fades = !is_infinity(__fadeInRate).Truth();
    const Value gain = fades ? Value(0) : args[2];
    // The priority and the loop flag change places between the two calls: priority first without
    // an emitter, loop flag first with one.
    const Value instance = __emitter == undefined ? audio_play_sound(sound, 0, loop, gain, 0, pitch)
                                                  : audio_play_sound_on(__emitter, sound, loop, 0, gain, 0, pitch);
    line(2);
    if (fades) {
        // The gain has to be saved before it is cleared, as it is the target of the glide. Zeroing
        // the factor, and not just the starting gain, keeps FinalGain at 0 for any other gain push
        // made before the ramp has moved.
        const Value saved = __gainLocal;
        __gainLocal = 0;
        __voiceCurrent = instance;
        PlatterSetGain(__voiceReference, saved, __fadeInRate);
    }
    return instance;
}

// __Destroy()
kit::Value Script_anon_40_5_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    line(1);
    // Stopping alone would make the queue move on to its next sound. The flag set after it makes
    // the next update return false before it gets that far.
    self[__Stop]();
    __destroyed = true;
    return undefined;
}

// __Update(elapsed): false once destroyed.
kit::Value Script_anon_40_6_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    const Value delta = args[0];
    line(1);
    if (__destroyed == true) return false;
    bool gainChanged = false;
    line(2);
    if (voice_update::RampGainLocal(delta)) gainChanged = true;
    line(3);
    if (voice_update::RampGainDuck(delta)) gainChanged = true;
    line(4);
    if (__gainFadeOutSpeed != undefined) {
        // With a rate of 0.5 and an elapsed value of 0.1, each update takes off 0.05, so the fade
        // needs about 20 updates to get from 1 to 0.
        __gainFadeOut -= delta * __gainFadeOutSpeed;
        gainChanged = true;
        if (__gainFadeOut <= 0) {
            if (__gainFadeOutStop == true) self[__Stop]();
            else self[__SetPause](true);
            // The fade is reset because the queue lives on. Left at 0, the factor would silence
            // the sounds that follow, and a paused sound would come back silent when resumed.
            __gainFadeOut = 1;
            __gainFadeOutSpeed = undefined;
            __gainFadeOutStop = false;
        }
    }
    line(5);
    // The ramp stands on the left so that it is stepped even while the queue is idle. With the
    // operands swapped the pitch would stand still until a sound plays.
    if (voice_update::RampPitchLocal(delta) && HasInstance()) audio_sound_pitch(__voiceCurrent, FinalPitch());
    line(6);
    // A sound started here already has the new gain, so the gain is pushed only when the old sound
    // goes on. The time of 0 applies it at once, as the ramps already divide the change into
    // steps.
    if (__PlatterWillStop(__voiceCurrent) == true) Advance();
    else if (gainChanged) audio_sound_gain(__voiceCurrent, FinalGain(), 0);
    return true;
}

// __IsPlaying()
kit::Value Script_anon_40_7_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    return HasInstance() && audio_is_playing(__voiceCurrent);
}

// __WillStop()
kit::Value Script_anon_40_8_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    line(1);
    // An idle queue answers true without asking about the instance number -1.
    if (__voiceCurrent < 0) return true;
    return __loopQueue == false && __behaviour == 0 && __PlatterWillStop(__voiceCurrent) == true;
}

// __Stop(): the current sound only; the queue moves on at its next update.
kit::Value Script_anon_40_9_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    if (HasInstance()) audio_stop_sound(__voiceCurrent);
    return undefined;
}

// __SetPause(state)
kit::Value Script_anon_40_10_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    // A pause is not remembered for an idle queue: the call does nothing, and the next sound
    // starts unpaused.
    if (!HasInstance()) return undefined;
    if (args[0] == true) audio_pause_sound(__voiceCurrent);
    else audio_resume_sound(__voiceCurrent);
    return undefined;
}

// __IsPaused()
kit::Value Script_anon_40_11_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    return HasInstance() && audio_is_paused(__voiceCurrent);
}

// __FadeOut(rate, pause)
kit::Value Script_anon_40_12_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    line(1);
    // Asked of an idle queue, a fade would be left waiting and would eat into the next sound, so
    // it is taken only while one plays. A fade already set to end in a stop is not replaced
    // either.
    if (self[__IsPlaying]() == true && __gainFadeOutStop != true) {
        __gainFadeOutSpeed = args[0];
        __gainFadeOutStop = !args[1].Truth();
    }
    return undefined;
}

// __Duck(target gain, rate)
kit::Value Script_anon_40_13_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    // Takes effect through the updates, which move __gainDuck towards the target. The next sound
    // to start discards both values and sets its own.
    __gainDuckSpeed = args[1];
    __gainDuckTarget = args[0];
    return undefined;
}

// __SetLoop(state): the current sound's flag, not the queue's looping.
kit::Value Script_anon_40_14_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    // The flag goes to the running instance and is not stored, so for the next sound __behaviour
    // decides again.
    if (HasInstance()) audio_sound_loop(__voiceCurrent, args[0]);
    return undefined;
}

// __GetLoop()
kit::Value Script_anon_40_15_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    return HasInstance() && audio_sound_get_loop(__voiceCurrent);
}

// __SetLocalGain(gain, rate): above 100 per second at once, else ramped.
kit::Value Script_anon_40_16_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    line(1);
    __gainLocalTarget = args[0];
    __gainLocalSpeed = args[1];
    // The gain is stored even when the queue is idle, and the next sound picks it up through
    // FinalGain. Only the engine call needs an instance.
    if (args[1] > 100) {
        __gainLocal = args[0];
        if (HasInstance()) audio_sound_gain(__voiceCurrent, FinalGain(), 50);
    }
    return undefined;
}

// __SetMixGain(gain)
kit::Value Script_anon_40_17_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    // Clamped at 0, so a mix gain of -0.2 is silence, the same as 0.
    __gainMix = max(0, args[0]);
    if (HasInstance()) audio_sound_gain(__voiceCurrent, FinalGain(), 50);
    return undefined;
}

// __SetLocalPitch(pitch, rate)
kit::Value Script_anon_40_18_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    line(1);
    __pitchLocalTarget = args[0];
    __pitchLocalSpeed = args[1];
    // As with the gain, a rate above 100 skips the ramp. An infinite rate passes this test too.
    if (args[1] > 100) {
        __pitchLocal = args[0];
        if (HasInstance()) audio_sound_pitch(__voiceCurrent, FinalPitch());
    }
    return undefined;
}

// __SetMixPitch(pitch)
kit::Value Script_anon_40_19_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    __pitchMix = max(0, args[0]);
    if (HasInstance()) audio_sound_pitch(__voiceCurrent, FinalPitch());
    return undefined;
}

// __SetBehaviour(behaviour, apply to the playing sound)
kit::Value Script_anon_40_20_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    const Value behaviour = args[0];
    line(1);
    __behaviour = behaviour;
    line(2);
    // The behaviour is stored in any case and counts from the next sound on. The playing sound is
    // touched only on request and only for 0, 1 or 2; with any other number its loop flag stays as
    // it is.
    if (args[1] == true && HasInstance() && (behaviour == 0 || behaviour == 1 || behaviour == 2)) {
        // Behaviour 2 loops the playing sound only if none is waiting; with one or more in the
        // array the flag is switched off, so that the queue can move on.
        audio_sound_loop(__voiceCurrent, LoopOf(behaviour));
    }
    return undefined;
}

// __QueueUpdateForSound(sound)
kit::Value Script_anon_40_21_40_qvl_Script___PlatterClassVoiceQueue(kit::Args args)
{
    using namespace platter_voice_queue;
    // Only the playing sound matters. Waiting sounds have their patterns read in Advance, so they
    // pick up any change by themselves.
    if (__soundCurrent == args[0]) array_push(_toUpdateArray, self);
    return undefined;
}

// __UpdateFromPattern(): the template's and the current sound's setup.
kit::Value Script_anon_40_22_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    line(1);
    // An idle queue has nothing to refresh, and its next sound will read its own pattern when it
    // starts.
    if (__soundCurrent == undefined) return undefined;
    line(2);
    const Value template_ =
        __templateName == undefined ? Value() : variable_struct_get(_queueTemplateDict, __templateName);
    if (template_ != undefined) {
        // The template's new value is taken only if the queue still has the template's previous
        // one. If the template goes from 0 to 1, a queue at 0 follows, while one that
        // __SetBehaviour put on 2 keeps its 2. Queue looping works the same way.
        if (__behaviour == template_[__prevBehaviour]) __behaviour = template_[__behaviour];
        if (__loopQueue == template_[__prevLoopQueue]) __loopQueue = template_[__loopQueue];
        if (template_[__loopQueue] == true) {
            // Cloned because Advance shifts sounds out of the queue's array, which would otherwise
            // use up the template's own list.
            const Value sounds = variable_clone(template_[__soundArray]);
            __soundArray = sounds;
            const int32_t i = array_get_index(sounds, __soundCurrent).Int();
            if (i >= 0) {
                for (int32_t k = 0; k <= i; ++k) array_push(sounds, sounds[k]);
                array_delete(sounds, 0, i + 1);
            } else {
                if (HasInstance()) audio_stop_sound(__voiceCurrent);
                __voiceCurrent = -1;
                // The playing sound is no longer in the template. It is cleared so that Advance
                // does not push it back into the new array, and the update that follows can start
                // a new sound at once. Its elapsed value of 0 keeps the ramps and fades where they
                // are.
                __soundCurrent = undefined;
                self[__Update](0);
            }
        }
    }
    line(3);
    const Value pattern = __PlatterEnsurePatternSound(__soundCurrent);
    __gainSound = pattern[__gain];
    __pitchSound = pattern[__pitch];
    const Value mix = __PlatterVoiceMoveMix(__voiceReference, pattern[__mixName]);
    line(4);
    // Has to come between the mix move and the new name: it still needs the old __duckerName,
    // while the name set next depends on the mix.
    LeaveDucker();
    line(5);
    __duckerName = DuckerNameOf(pattern, mix);
    line(6);
    if (__duckerName != undefined) {
        const Value ducker = variable_struct_get(_duckerDict, __duckerName);
        if (ducker == undefined) {
            __PlatterWarning("Ducker \""_s, __duckerName, "\" not recognised"_s);
            // With no ducker to obey, the duck gain is sent back to 1 at a rate of 1, so a ducked
            // sound rises gradually over the next updates instead of jumping.
            self[__Duck](1, 1);
            return undefined;
        }
        ducker[__Push](self, Given(pattern[__duckPrio], 0), true);
    } else {
        self[__Duck](1, 1);
    }
    line(7);
    if (!HasInstance()) return undefined;
    // The sound is not restarted: the new gain and pitch are applied to the instance that is
    // already playing, the gain over 50 milliseconds.
    audio_sound_gain(__voiceCurrent, FinalGain(), 50);
    audio_sound_pitch(__voiceCurrent, FinalPitch());
    return undefined;
}

// __GetFinalGain()
kit::Value Script_anon_40_23_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    return FinalGain();
}

// __GetFinalPitch()
kit::Value Script_anon_40_24_40_qvl_Script___PlatterClassVoiceQueue(kit::Args)
{
    using namespace platter_voice_queue;
    return FinalPitch();
}

} // namespace game
