#include "game/platter/voices/InstanceVoice.h"

#include "game/platter/PlatterNames.h"
#include "game/platter/PlatterRamp.h"
#include "game/platter/voices/VoiceUpdateList.h"
#include "gen/CodeUnits.h"

namespace game::platter::instance_voice {

using namespace kit;
using voice_update::Enlist;

namespace {

// The sound's own gain and pitch, times the pattern's drawn ones where the
// voice has them.
Value SoundGain(Drawn drawn)
{
    return drawn == Drawn::Yes ? __gainSound * __gainPattern : Value(__gainSound);
}
Value SoundPitch(Drawn drawn)
{
    return drawn == Drawn::Yes ? __pitchSound * __pitchPattern : Value(__pitchSound);
}

} // namespace

// A play the engine refused gives the instance -1, which names no sound; an
// instance that has ended or been stopped is gone from the engine once its
// end is collected, while the voice stays in the map until the system's
// sweep reaches it. The engine's calls would raise an error for either, so
// none is made, and a read gives what the engine gives for no instance.
bool HasInstance()
{
    const Value reference = __voiceReference;
    return reference >= 0 && audio_exists(reference);
}

Value FinalGain(Drawn drawn)
{
    return SoundGain(drawn) * __gainLocal * __gainMix * __gainDuck * __gainFadeOut / 2;
}

Value FinalPitch(Drawn drawn)
{
    return SoundPitch(drawn) * __pitchLocal * __pitchMix;
}

void SendGain(Drawn drawn)
{
    if (HasInstance()) audio_sound_gain(__voiceReference, FinalGain(drawn), 50);
}

void SendPitch(Drawn drawn)
{
    if (HasInstance()) audio_sound_pitch(__voiceReference, FinalPitch(drawn));
}

// __GetAsset()
Value GetAsset()
{
    return HasInstance() ? audio_sound_get_asset(__voiceReference) : Value();
}

// __GetCorvaneVoice()
Value GetCorvaneVoice()
{
    return __voiceReference;
}

// __GetEmitter(): the system's voice-to-emitter map keeps such a voice's
// emitter.
Value GetEmitter()
{
    return undefined;
}

// __IsPlaying(). The answer is kept for the voice's next update: the ducker
// asks each of its voices every frame just before the voices update, and
// the update then need not ask the engine again.
Value IsPlaying()
{
    const Value reference = __voiceReference;
    const bool playing = reference >= 0 && audio_is_playing(reference);
    __playingAnswer = playing;
    return playing;
}

// __WillStop()
Value WillStop()
{
    return __PlatterWillStop(__voiceReference);
}

// __Stop()
Value Stop()
{
    audio_stop_sound(__voiceReference);
    return undefined;
}

// __SetPause(state)
Value SetPause(const Args& args)
{
    if (!HasInstance()) return undefined;
    if (args[0]) audio_pause_sound(__voiceReference);
    else audio_resume_sound(__voiceReference);
    return undefined;
}

// __IsPaused()
Value IsPaused()
{
    return HasInstance() && audio_is_paused(__voiceReference);
}

// __Update(elapsed): true while the voice stays in the update list. A voice
// whose instance has ended (a paused one still plays) leaves: ramps and
// ducking would otherwise keep it there for good, sending its gain to an
// instance that is gone every frame.
Value Update(const Args& args, Drawn drawn)
{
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
    const voice_update::Fade fade = voice_update::FadeOutStep(elapsed);
    if (fade == voice_update::Fade::Stopped) return undefined;
    if (fade == voice_update::Fade::Stepped) gainChanged = true;
    line(5);
    // The kept answer may be an older frame's (the ducker asked while the
    // voice was not updating), so the instance is asked for before a send.
    if (gainChanged && audio_exists(reference)) {
        audio_sound_gain(reference, SoundGain(drawn) * gainLocal * __gainMix * gainDuck * __gainFadeOut / 2, 50);
    }
    line(6);
    const Value pitchLocalTarget = __pitchLocalTarget;
    if (__pitchLocal != pitchLocalTarget) {
        __pitchLocal = PlatterRamp(__pitchLocal, pitchLocalTarget, elapsed, __pitchLocalSpeed);
        SendPitch(drawn);
    }
    return true;
}

// __SetLoop(state): the instance only; __loopLocal stays as the play gave it.
Value SetLoop(const Args& args)
{
    if (HasInstance()) audio_sound_loop(__voiceReference, args[0]);
    return undefined;
}

// __GetLoop()
Value GetLoop()
{
    return HasInstance() && audio_sound_get_loop(__voiceReference);
}

// __SetLocalGain(gain, rate): above 100 per second at once, else ramped.
Value SetLocalGain(const Args& args, Drawn drawn)
{
    line(1);
    __gainLocalTarget = args[0];
    __gainLocalSpeed = args[1];
    line(2);
    if (args[1] > 100) {
        __gainLocal = args[0];
        SendGain(drawn);
    } else {
        Enlist();
    }
    return undefined;
}

// __SetMixGain(gain)
Value SetMixGain(const Args& args, Drawn drawn)
{
    __gainMix = args[0];
    SendGain(drawn);
    return undefined;
}

// __SetLocalPitch(pitch, rate)
Value SetLocalPitch(const Args& args, Drawn drawn)
{
    line(1);
    __pitchLocalTarget = args[0];
    __pitchLocalSpeed = args[1];
    line(2);
    if (args[1] > 100) {
        __pitchLocal = args[0];
        SendPitch(drawn);
    } else {
        Enlist();
    }
    return undefined;
}

// __SetMixPitch(pitch)
Value SetMixPitch(const Args& args, Drawn drawn)
{
    __pitchMix = args[0];
    SendPitch(drawn);
    return undefined;
}

// __QueueUpdateForSound(sound)
Value QueueUpdateForSound(const Args& args)
{
    if (__sound == args[0]) array_push(_toUpdateArray, self);
    return undefined;
}

} // namespace game::platter::instance_voice
