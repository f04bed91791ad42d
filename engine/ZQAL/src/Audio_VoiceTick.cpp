// The library tick's work on voices, decode tasks, emitters and queues.

#include "engine/ZQAL/src/Audio_VoiceTick.h"

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Playback.h"
#include "engine/ZQAL/src/Audio_SoundSources.h"
#include "engine/ZQAL/src/DecodeTask.h"
#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"

// Carries out the voice work of one tick: it frees voices whose sources stopped, deals with
// finished decode tasks, sends gains and emitter positions to the sources, and turns finished
// queue buffers into events. The functions share the voice table and reach the mixing thread's
// data through AL calls. Where many sources are touched in a loop, the context's lock is held
// around the whole loop. A source that was never played is in the initial state, not stopped, so a
// queue's voice waiting to be played is not released here.
void Audio_ReleaseStoppedVoices()
{
    // The states are read in one hold of the context's lock (each read
    // takes it again, uncontended), so the mixing thread waits once a tick
    // rather than once a voice. Voices are released after it is let go.
    AudioVector<AudioNoise*> stopped;
    {
        ALlockedContext hold;
        for (AudioNoise* voice : Audio_Voices()) {
            if (!voice->active) continue;
            int32_t state = 0;
            ZQOpenAL::SourceGetInt(voice->SourceName(), AL_SOURCE_STATE, &state);
            Audio_CheckALError("Getting source state", AudioSource_Main, "ZQAL_Tick", __LINE__);
            if (state == AL_STOPPED) stopped.push_back(voice);
        }
    }
    for (AudioNoise* voice : stopped) Audio_ReleaseNoise(voice);
}

void Audio_HandleFailedDecodingTasks()
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return;
    AudioVector<DecodeTask*> finished;
    context->CollectFinished(finished);
    // Tasks that succeeded are only destroyed; a failed one is logged and its voice stopped first.
    for (DecodeTask* task : finished) {
        if (task->GetState() == DecodeTask_Failed) {
            Audio_Log(AudioLog_Error, "Error: %s", task->GetErrorText());
            for (AudioNoise* voice : Audio_Voices()) {
                // The voice may have ended or begun to stop since the task was started; then
                // nothing matches and just the task is cleaned up.
                if (!voice->active || voice->stopping || static_cast<int32_t>(voice->voiceId) != task->GetVoiceId())
                    continue;
                // Marked before the source stops and the voice is released, while the voice still
                // tells its source index.
                if (EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get())
                    registry->MarkStopped(voice->sourceIndex);
                ZQOpenAL::SourceStop(voice->SourceName());
                Audio_CheckALError("Stopping source", AudioSource_Main, "HandleFailedDecodingTask", __LINE__);
                // Reported as stopped just now, not once more by the mixer.
                ZQOpenAL::SourceForgetStopped(voice->SourceName());
                Audio_ReleaseNoise(voice);
                break;
            }
        }
        Audio_Delete(task);
    }
}

void Audio_SendVoiceGains()
{
    // One hold for all voices, so the mixer does not run between two of these updates and hear
    // only some of the new gains.
    ALlockedContext hold;
    for (AudioNoise* voice : Audio_Voices()) {
        // A stopping voice is fading out, and sending its normal gain would disturb the fade.
        if (!voice->active || voice->stopping) continue;
        ZQOpenAL::SourceSetFloat(voice->SourceName(), AL_GAIN, voice->GetGain());
        Audio_CheckALError("Setting source gain", AudioSource_Main, "ZQAL_Tick", __LINE__);
    }
}

void Audio_UpdateEmitterSources()
{
    // Position and velocity of all emitters change under one hold, so a mix does not pair a new
    // position with an old velocity.
    ALlockedContext hold;
    for (AudioEmitter* emitter : AudioEmitters_Table()) {
        if (!emitter->active) continue;
        for (AudioNoise* voice : emitter->GetVoices()) {
            // An emitter's voice list may have empty entries.
            if (voice == nullptr) continue;
            const uint32_t source = voice->SourceName();
            const float* p = emitter->position;
            const float* v = emitter->velocity;
            ZQOpenAL::SourceSet3Float(source, AL_POSITION, p[0], p[1], p[2]);
            Audio_CheckALError("Setting source position", AudioSource_Main, "ZQAL_Tick", __LINE__);
            ZQOpenAL::SourceSet3Float(source, AL_VELOCITY, v[0], v[1], v[2]);
            Audio_CheckALError("Setting source velocity", AudioSource_Main, "ZQAL_Tick", __LINE__);
        }
    }
}

// Finds the first voice of each queue that is not stopping and drains it. A queue without such a
// voice is passed over.
void Audio_CollectQueueEvents()
{
    const AudioVector<AudioAsset*>& queues = Audio_SoundTable(AudioTable_Queues);
    for (size_t slot = 0; slot < queues.size(); ++slot) {
        if (queues[slot] == nullptr) continue;
        // Voices name a sound by id, not by slot, so the slot is turned back into the queue's id
        // before comparing.
        const int32_t id = AudioId_Queues + static_cast<int32_t>(slot);
        for (AudioNoise* voice : Audio_Voices()) {
            if (voice->soundId != id || voice->stopping) continue;
            Audio_CollectQueueBuffers(voice, id, false);
            break;
        }
    }
}
