// Choosing, starting, stopping and shaping voices.

#include "engine/ZQAL/src/Audio_Playback.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/DecodeTask.h"
#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// Runs sounds on a shared, growing table of voices, each tied to an OpenAL source. Audio_Play
// picks a voice, sets it up from the request, starts it by one of three routes (queue, stream-fed
// or ready buffer) and registers it for end-of-playback notice unless it is a queue. Two flags
// carry a voice's life: active from a successful start until release, and stopping while a fade
// runs. Stopping either releases the voice at once or leaves it fading. Gain, pitch and loop
// settings are stored first and then passed to the voices concerned.
void CheckPlayback(const char* step, const char* function, int32_t line)
{
    Audio_CheckALError(step, AudioSource_Main, function, line);
}

int32_t SourceState(const AudioNoise* voice)
{
    // Stays zero if the query writes nothing, which is neither playing nor paused.
    int32_t state = 0;
    ZQOpenAL::SourceGetInt(voice->SourceName(), AL_SOURCE_STATE, &state);
    CheckPlayback("Getting source state", "SourceState", __LINE__);
    return state;
}

bool IsQueueSound(int32_t soundId)
{
    // A sound id that maps to no record counts as not being a queue.
    const AudioAsset* asset = Audio_FindSound(soundId);
    return asset != nullptr && asset->isQueue;
}

// Active, not fading and with a source: a voice that takes changes at once.
bool VoiceSounding(const AudioNoise* voice) { return voice->active && !voice->stopping && voice->sourceIndex >= 0; }

// Idle voices are visited too, since a released voice keeps its sound id. An operation that needs
// a live source has to test for that itself, as the gain and pitch setters do with VoiceSounding.
template <class Op>
void ForVoicesOf(int32_t soundId, Op op)
{
    for (AudioNoise* voice : Audio_Voices())
        if (voice->soundId == soundId) op(voice);
}

void SendGain(AudioNoise* voice)
{
    // Sends what the voice computes, not the value a caller has just passed in, so a gain has to
    // be stored before this runs.
    ZQOpenAL::SourceSetFloat(voice->SourceName(), AL_GAIN, voice->GetGain());
    CheckPlayback("Setting source gain", "SendGain", __LINE__);
}

void SendPitch(AudioNoise* voice)
{
    ZQOpenAL::SourceSetFloat(voice->SourceName(), AL_PITCH, voice->GetPitch());
    CheckPlayback("Setting source pitch", "SendPitch", __LINE__);
}

} // namespace

// ---- choosing a voice --------------------------------------------------------------------------

AudioNoise* Audio_GetSoundSourceToPlay(int32_t soundId, float priority)
{
    StreamContext* context = StreamContext::Get();
    const AudioAsset* asset = Audio_FindSound(soundId);
    if (context == nullptr || asset == nullptr) return nullptr;
    const bool streamFed = asset->IsStreamFed();
    AudioVector<AudioNoise*>& voices = Audio_Voices();

    if (asset->isQueue) {
        for (AudioNoise* voice : voices) {
            // A queue goes back to the voice that holds its buffers. A voice that is fading is
            // passed over, so the search then goes on to the general rules below.
            if (voice->soundId != soundId || voice->stopping) continue;
            if (!Audio_NoiseIsPlaying(voice)) return voice;
            Audio_LogError("Error: Can only play one instance of each audio queue");
            return nullptr;
        }
    }

    for (AudioNoise* voice : voices) {
        if (IsQueueSound(voice->soundId)) {
            int32_t queued = 0;
            ZQOpenAL::SourceGetInt(voice->SourceName(), AL_BUFFERS_QUEUED, &queued);
            CheckPlayback("Getting buffers queued", "Audio_GetSoundSourceToPlay", __LINE__);
            // A queue's voice can be inactive and still hold queued buffers; giving it to another
            // sound would mix the two.
            if (queued > 0) continue;
        }
        if (!voice->active && !voice->stopping) return voice;
    }

    if (voices.size() < context->GetMaxVoices()) {
        // The voice is built with the table's current size, which is the slot it gets from the
        // push that follows.
        AudioNoise* voice = Audio_New<AudioNoise>(static_cast<int32_t>(voices.size()));
        voices.push_back(voice);
        return voice;
    }

    // The lowest priority below the request wins, the lowest slot among
    // equals; a voice fed by a stream only makes way for another stream.
    AudioNoise* candidate = nullptr;
    // Starting from the request's own priority means that an equal one is not displaced. With a
    // request at 4 and voices at 5, 2 and 2, the second voice is chosen: 5 is not below 4, and the
    // last 2 is not below the 2 already found.
    float lowest = priority;
    for (AudioNoise* voice : voices) {
        if (voice->priority < lowest && (!voice->decoded || streamFed)) {
            candidate = voice;
            lowest = voice->priority;
        }
    }
    // The stop has to be immediate because the caller sets the voice up for the new sound straight
    // away.
    if (candidate != nullptr) Audio_StopSoundNoise(candidate, true);
    return candidate;
}

// ---- start, stop, pause ------------------------------------------------------------------------

bool Audio_StartSoundNoise(AudioAsset* asset, AudioNoise* voice)
{
    if (asset == nullptr || voice == nullptr) return false;
    const uint32_t source = voice->SourceName();
    bool started = false;
    if (asset->isQueue) {
        int32_t queued = 0;
        int32_t processed = 0;
        ZQOpenAL::SourceGetInt(source, AL_BUFFERS_QUEUED, &queued);
        CheckPlayback("Getting buffers queued", "Audio_StartSoundNoise", __LINE__);
        ZQOpenAL::SourceGetInt(source, AL_BUFFERS_PROCESSED, &processed);
        CheckPlayback("Getting buffers processed", "Audio_StartSoundNoise", __LINE__);
        // Processed buffers still count as queued, so the difference is what is left to play: 3
        // queued with 1 processed leaves 2, while 3 with 3 leaves nothing and the start fails.
        if (queued - processed > 0) {
            // The mask is set on the context before the play call so that it is in place when the
            // source starts.
            ZQOpenAL::ContextSetListenerMask(voice->listenerMask);
            ZQOpenAL::SourcePlay(source);
            CheckPlayback("Playing source", "Audio_StartSoundNoise", __LINE__);
            started = true;
        } else {
            Audio_LogError("Error: Audio queue has no queued buffers");
        }
    } else if (asset->IsStreamFed()) {
        // The decoding task is handed over before the source is told to play, since the stream
        // supplies its data. The task refers to this voice, so the voice must be set up already.
        if (StreamContext* context = StreamContext::Get())
            context->AddTask(Audio_New<DecodeTask>(*asset, *voice));
        ZQOpenAL::SourcePlay(source);
        CheckPlayback("Playing source", "Audio_StartSoundNoise", __LINE__);
        started = true;
    } else if (asset->alBuffer > 0) {
        ZQOpenAL::BufferSetLabel(static_cast<uint32_t>(asset->alBuffer), asset->name.c_str());
        CheckPlayback("Setting source buffer name", "Audio_StartSoundNoise", __LINE__);
        ZQOpenAL::SourcePlay(source);
        CheckPlayback("Playing source", "Audio_StartSoundNoise", __LINE__);
        started = true;
    }
    if (started) {
        // Set only after a start: pausing, the playing queries and the stop path rely on this
        // flag.
        voice->active = true;
        voice->decoded = asset->IsStreamFed();
    } else if (voice->emitter != nullptr) {
        // A voice that did not start leaves its emitter, so the emitter does not keep one that
        // makes no sound.
        voice->emitter->RemoveVoice(voice);
    }
    return started;
}

void Audio_ReleaseNoise(AudioNoise* voice)
{
    // The sound id stays as it was. With both flags clear, the voice can be picked again by
    // Audio_GetSoundSourceToPlay.
    voice->active = false;
    voice->stopping = false;
    if (voice->emitter != nullptr) voice->emitter->RemoveVoice(voice);
}

void Audio_StopSoundNoise(AudioNoise* voice, bool immediate)
{
    if (voice == nullptr) return;
    const bool queue = IsQueueSound(voice->soundId);
    // Queues go on even when inactive, since their source may still hold buffers.
    if (!voice->active && !queue) return;
    if (!immediate && voice->stopping) return;
    const uint32_t source = voice->SourceName();
    // A voice already fading has been through these notices, so a later immediate stop skips them
    // and goes on to cut the source. Queues are not marked because Audio_Play does not register
    // them.
    if (!voice->stopping) {
        if (!queue)
            if (EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get()) registry->MarkStopped(voice->sourceIndex);
        if (voice->decoded)
            if (StreamContext* context = StreamContext::Get())
                context->PostMessage(static_cast<int32_t>(voice->voiceId), DecodeMessage::Close());
    }
    if (immediate) {
        ZQOpenAL::SourceStop(source);
        CheckPlayback("Stopping source", "Audio_StopSoundNoise", __LINE__);
        // This stop is reported already; left in the mixer's list it would
        // count against the next voice started on the source.
        ZQOpenAL::SourceForgetStopped(source);
        Audio_ReleaseNoise(voice);
        return;
    }
    uint8_t stopped = 0;
    // The fade may finish on the spot, which is reported through the flag; the voice is then
    // released as in an immediate stop. Otherwise it stays active and stopping, and its release
    // happens outside this function.
    ZQOpenAL::SourceFadeStop(source, &stopped);
    CheckPlayback("Fading source", "Audio_StopSoundNoise", __LINE__);
    if (stopped != 0) {
        ZQOpenAL::SourceForgetStopped(source);
        Audio_ReleaseNoise(voice);
        return;
    }
    voice->stopping = true;
    // The first to make way for a new sound.
    voice->priority = -FLT_MAX;
}

void Audio_PauseSoundNoise(AudioNoise* voice)
{
    if (voice == nullptr || !voice->active || voice->stopping) return;
    ZQOpenAL::SourcePause(voice->SourceName());
    CheckPlayback("Pausing source", "Audio_PauseSoundNoise", __LINE__);
}

void Audio_ResumeSoundNoise(AudioNoise* voice)
{
    if (voice == nullptr || !voice->active || voice->stopping) return;
    // Resuming is a new play call, so the voice's own mask is put on the context again first.
    ZQOpenAL::ContextSetListenerMask(voice->listenerMask);
    ZQOpenAL::SourcePlay(voice->SourceName());
    CheckPlayback("Getting source state", "Audio_ResumeSoundNoise", __LINE__);
}

bool Audio_NoiseIsPaused(const AudioNoise* voice)
{
    if (voice == nullptr || !voice->active) return false;
    const int32_t state = SourceState(voice);
    if (state == AL_PAUSED) return true;
    // A pending source has not yet reached its new state, so the state it is heading for decides
    // whether it counts as paused.
    if (state != AL_PENDING) return false;
    int32_t pending = 0;
    ZQOpenAL::SourceGetInt(voice->SourceName(), AL_PENDING_STATE, &pending);
    CheckPlayback("Getting source pending state", "Audio_NoiseIsPaused", __LINE__);
    return pending == AL_PAUSED;
}

bool Audio_NoiseIsPlaying(const AudioNoise* voice)
{
    if (voice == nullptr || !voice->active) return false;
    const int32_t state = SourceState(voice);
    // Pending counts as playing, so a queue whose start has not yet taken effect is not started a
    // second time.
    return state == AL_PLAYING || state == AL_PAUSED || state == AL_PENDING;
}

int32_t Audio_Play(const AudioPlayRequest& request)
{
    if (request.IsUnplayable()) return -1;
    AudioNoise* voice = Audio_GetSoundSourceToPlay(request.soundId, request.priority);
    if (voice == nullptr) return -1;
    // This must come before Setup, while the voice still names its old sound. A queue that has
    // lost its voice must not go on pointing at it, or position queries on the queue would read
    // another sound.
    if (voice->soundId != request.soundId) {
        AudioAsset* previous = Audio_FindSound(voice->soundId);
        if (previous != nullptr && previous->isQueue && previous->queueVoice == voice) previous->queueVoice = nullptr;
    }
    voice->Setup(request);
    // A null asset is turned down in here, which is why the lines below can use it without a
    // check.
    if (!Audio_StartSoundNoise(request.asset, voice)) return -1;
    if (!request.asset->isQueue)
        if (EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get())
            registry->Register(voice->sourceIndex, static_cast<int32_t>(voice->voiceId), request.soundId);
    return static_cast<int32_t>(voice->voiceId);
}

// ---- gain, pitch, mask -------------------------------------------------------------------------

void setGainForNoiseImmediate(AudioNoise* voice, float gain)
{
    voice->gain.SetTarget(gain, 0);
    // On a voice that is idle, fading or without a source the gain is stored but not sent.
    if (VoiceSounding(voice)) SendGain(voice);
}

void setGainForSoundImmediate(int32_t soundId, float gain)
{
    AudioAsset* asset = Audio_FindSound(soundId);
    if (asset == nullptr) return;
    // The record is updated before its voices, so that they work out their gain from the new
    // value.
    asset->gain.SetTarget(gain, 0);
    ForVoicesOf(soundId, [](AudioNoise* voice) {
        if (VoiceSounding(voice)) SendGain(voice);
    });
}

void Audio_SetSoundGain(int32_t soundId, float gain, int32_t milliseconds)
{
    AudioAsset* asset = Audio_FindSound(soundId);
    if (asset == nullptr) return;
    // A nonzero time only sets the target; nothing is sent to the sources here.
    if (milliseconds != 0) asset->gain.SetTarget(gain, milliseconds);
    else setGainForSoundImmediate(soundId, gain);
}

void Audio_SetNoiseGain(AudioNoise* voice, float gain, int32_t milliseconds)
{
    if (milliseconds != 0) voice->gain.SetTarget(gain, milliseconds);
    else setGainForNoiseImmediate(voice, gain);
}

void Audio_SetSoundPitch(int32_t soundId, float pitch)
{
    AudioAsset* asset = Audio_FindSound(soundId);
    if (asset == nullptr) return;
    asset->pitch = pitch;
    ForVoicesOf(soundId, [](AudioNoise* voice) {
        if (VoiceSounding(voice)) SendPitch(voice);
    });
}

void Audio_SetNoisePitch(AudioNoise* voice, float pitch)
{
    // The voice is used without a null check, here and in the other per-voice setters, so callers
    // must pass a real one.
    voice->pitch = pitch;
    if (VoiceSounding(voice)) SendPitch(voice);
}

void Audio_SetNoiseListenerMask(AudioNoise* voice, int32_t mask)
{
    voice->listenerMask = mask;
    ZQOpenAL::SourceSetListenerMask(voice->SourceName(), mask);
    CheckPlayback("Setting source listener mask", "Audio_SetNoiseListenerMask", __LINE__);
}

// ---- playback position -------------------------------------------------------------------------

int32_t Audio_GetPlaybackPosition(int32_t id, float* seconds)
{
    if (seconds == nullptr) return Audio_FailNullParameter();
    AudioNoise* voice = nullptr;
    // Ids are split by range: from AudioId_FirstVoice up they name voices, from zero up to there
    // records. A negative id matches neither, leaves the voice null and ends as a missing
    // instance.
    if (id >= AudioId_FirstVoice) {
        voice = Audio_FindVoice(id);
    } else if (id >= 0) {
        const AudioAsset* asset = Audio_FindSound(id);
        if (asset == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio asset");
        if (!asset->isQueue) {
            *seconds = asset->defaultPosition;
            return ZQAL_RESULT_OK;
        }
        voice = asset->queueVoice;
    }
    if (voice == nullptr) return Audio_FailNoSoundInstance();
    // A source that is waiting to start has no useful offset yet, so the position it will start
    // from is given instead.
    if (SourceState(voice) == AL_PENDING) {
        *seconds = voice->GetStartOffset();
        return ZQAL_RESULT_OK;
    }
    ZQOpenAL::SourceGetFloat(voice->SourceName(), AL_SEC_OFFSET, seconds);
    CheckPlayback("Getting source offset", "Audio_GetPlaybackPosition", __LINE__);
    return ZQAL_RESULT_OK;
}

int32_t Audio_SetPlaybackPosition(int32_t id, float seconds)
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    // Written as a negated test so that NaN is turned into zero along with negative values.
    if (!(seconds >= 0.0f)) seconds = 0.0f;
    if (id >= AudioId_FirstVoice) {
        AudioNoise* voice = Audio_FindVoice(id);
        if (voice == nullptr) return Audio_FailNoSoundInstance();
        voice->startOffset = seconds;
        const uint32_t source = voice->SourceName();
        if (voice->decoded) {
            // The source's old buffers are flushed first, and then the decoder is told to seek, so
            // that audio from before the seek does not play on.
            ZQOpenAL::SourceFlushQueue(source);
            CheckPlayback("Invalidating source buffers", "Audio_SetPlaybackPosition", __LINE__);
            context->PostMessage(id, DecodeMessage::SeekAfterFlush(seconds));
        } else {
            ZQOpenAL::SourceSetFloat(source, AL_SEC_OFFSET, seconds);
            CheckPlayback("Setting source offset", "Audio_SetPlaybackPosition", __LINE__);
        }
        return ZQAL_RESULT_OK;
    }
    AudioAsset* asset = Audio_FindSound(id);
    if (asset == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio asset");
    if (asset->isQueue) return Audio_FailInvalidIndex("Audio queues do not support seek operations");
    // The position must lie strictly below the duration: for a 3 second sound 2.9 is accepted and
    // 3.0 refused. Nothing is clipped on this side, and the stored default stays as it was on
    // failure.
    if (!(seconds < asset->info.duration))
        return Audio_SetLastError(ZQAL_RESULT_INVALID_VALUE, "Audio playback position cannot be greater than its duration");
    asset->defaultPosition = seconds;
    return ZQAL_RESULT_OK;
}

// ---- loop points -------------------------------------------------------------------------------

double Audio_EffectiveLoopEnd(const AudioAsset& asset)
{
    // A stored end of zero means none was set, so the duration stands in for it.
    if (asset.loopEnd > 0.0) return asset.loopEnd;
    return asset.info.duration >= 0.0 ? asset.info.duration : 0.0;
}

void Audio_SetSoundLoopStart(int32_t soundId, double x)
{
    AudioAsset* asset = Audio_FindSound(soundId);
    if (asset == nullptr) return;
    double result;
    // NaN fails this test as well and is replaced by zero.
    if (!(x >= 0.0)) {
        result = 0.0;
        Audio_Log(AudioLog_Warning, "Warning: Loop start was clipped to %f as it cannot be negative (%f)", 0.0, x);
    } else {
        const double end = Audio_EffectiveLoopEnd(*asset);
        // With no end set and a duration of 4, a start of 5 becomes 4; with an end of 3 it becomes
        // 3.
        result = std::min(x, end);
        if (result != x)
            Audio_Log(AudioLog_Warning,
                      "Warning: Loop start (%f) was clipped to %f as it cannot be greater than the loop end (%f)", x,
                      result, end);
    }
    asset->loopStart = result;
    ForVoicesOf(soundId, [&](AudioNoise* voice) { voice->SetLoopStart(asset->loopStart); });
}

void Audio_SetSoundLoopEnd(int32_t soundId, double x)
{
    AudioAsset* asset = Audio_FindSound(soundId);
    if (asset == nullptr) return;
    if (std::isnan(x)) x = 0.0;
    // Zero or less asks to clear the end, so the start is no lower bound then. With a start of 2
    // and a duration of 3, an end of 1 becomes 2, 5 becomes 3, -2 becomes 0, and 0 stays 0.
    const double lower = x <= 0.0 ? 0.0 : asset->loopStart;
    const double upper = asset->info.duration;
    double result = x;
    if (x < lower) {
        result = lower;
        Audio_Log(AudioLog_Warning,
                  "Warning: Loop end (%f) was clipped to %f as it cannot be less than the loop start (%f)", x, result,
                  lower);
    } else if (x > upper) {
        result = upper;
        Audio_Log(AudioLog_Warning, "Warning: Loop end (%f) was clipped to %f as it cannot be greater than the duration",
                  x, result);
    }
    asset->loopEnd = result;
    ForVoicesOf(soundId, [&](AudioNoise* voice) { voice->SetLoopEnd(asset->loopEnd); });
}

// ---- stopping many -----------------------------------------------------------------------------

void Audio_StopSound(int32_t id)
{
    if (id >= AudioId_FirstVoice) {
        // An id without a voice gives null, which the stop function ignores.
        Audio_StopSoundNoise(Audio_FindVoice(id), false);
        return;
    }
    ForVoicesOf(id, [](AudioNoise* voice) { Audio_StopSoundNoise(voice, false); });
}

void Audio_StopAll(bool immediate)
{
    // Stopping changes flags but does not remove voices from the table, so the loop can go on over
    // it.
    for (AudioNoise* voice : Audio_Voices()) Audio_StopSoundNoise(voice, immediate);
}

void Audio_StopGroup(int32_t groupId)
{
    for (AudioNoise* voice : Audio_Voices()) {
        const AudioAsset* asset = Audio_FindSound(voice->soundId);
        // The active test leaves out idle voices that still carry a sound id of the group,
        // including idle queues, which the stop function would otherwise act on.
        if (voice->active && asset != nullptr && asset->groupId == static_cast<uint32_t>(groupId))
            Audio_StopSoundNoise(voice, false);
    }
}
