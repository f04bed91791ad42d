/*
 * Implements the exported ZQAL calls for start-up, shutdown, the per-frame tick, engine settings
 * and most work on sounds and voices. One id space serves both kinds: low ids name sounds, ids
 * from AudioId_FirstVoice up name playing voices, and Resolve tells them apart before a call acts.
 * Calls return a result code and write answers through pointers, which are checked for null first.
 * Shared state lives in singletons such as StreamContext, the current ALCcontext, the bus registry
 * and the end-of-playback registry. ZQAL_Init sets these up, ZQAL_Tick drives them and ZQAL_Quit
 * tears them down in a fixed order.
 */
#include "engine/ZQAL/src/Audio_Main.h"

#include <cfloat>
#include <cmath>

#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/AudioGroups.h"
#include "engine/ZQAL/src/AudioInput.h"
#include "engine/ZQAL/src/AudioListener.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Playback.h"
#include "engine/ZQAL/src/Audio_VoiceTick.h"
#include "engine/ZQAL/src/EndOfPlaybackRegistry.h"
#include "engine/ZQAL/src/GainRamp.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/SyncGroup.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"
#include "engine/ZQAL/src/ZQOpenAL/DebugSignal.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"

namespace {

// Callers pass their own name and __LINE__, so an AL error is reported at the call site rather
// than here.
void Check(const char* step, const char* function, int32_t line)
{
    Audio_CheckALError(step, AudioSource_Main, function, line);
}

int32_t FailNoAsset() { return Audio_FailInvalidIndex("Index did not map to an existing audio asset"); }

int32_t FailNoListener()
{
    return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "Audio listener has not been initialised");
}

// The whole split between the two kinds of id rests on this one comparison, so a sound id must
// stay below AudioId_FirstVoice.
bool IsVoiceId(int32_t id) { return id >= AudioId_FirstVoice; }

// A voice whose record has gone cannot answer for its sound.
int32_t FailVoiceWithoutAsset()
{
    return Audio_SetLastError(ZQAL_RESULT_FAILED, "Sound instance did not map to a valid audio asset");
}

// Looks up either kind of id; exactly one of the outputs is set on success.
int32_t Resolve(int32_t id, AudioAsset** asset, AudioNoise** voice)
{
    *asset = nullptr;
    *voice = nullptr;
    // The kind is decided by the id's range alone. A voice that has ended therefore fails as a
    // missing sound instance and is never looked up as a sound.
    if (IsVoiceId(id)) {
        *voice = Audio_FindVoice(id);
        return *voice != nullptr ? ZQAL_RESULT_OK : Audio_FailNoSoundInstance();
    }
    *asset = Audio_FindSound(id);
    return *asset != nullptr ? ZQAL_RESULT_OK : FailNoAsset();
}

// The sound record of either kind of id.
int32_t ResolveRecord(int32_t id, AudioAsset** asset)
{
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, asset, &voice); result != ZQAL_RESULT_OK) return result;
    // For a voice id Resolve leaves *asset null, so the record is fetched through the voice. On
    // success the caller can rely on *asset being non-null.
    if (voice != nullptr) {
        *asset = voice->Asset();
        if (*asset == nullptr) return FailVoiceWithoutAsset();
    }
    return ZQAL_RESULT_OK;
}

// A voice that is already stopping does not count. Calls addressed to a sound id use this test, so
// they skip voices that are on their way out.
bool Sounding(const AudioNoise* voice) { return voice->active && !voice->stopping; }

void ResetListener()
{
    AudioListener* listener = AudioListener_Get();
    if (listener == nullptr) {
        FailNoListener();
        FailNoListener();
        return;
    }
    listener->SetPosition(0.0f, 0.0f, 0.0f);
    listener->SetOrientation(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f);
}

// The tick's answer to a changed system output: a fresh device under the
// same context, and effects shaped for its format.
void ReopenDevice()
{
    ALCcontext* context = zqalcGetCurrentContext();
    if (context == nullptr || context->device == nullptr) return;
    // Only the device is replaced; the context and its source list stay. The pointer is cleared
    // between closing and opening so that the context does not keep the address of the closed
    // device.
    zqalcCloseDevice(context->device);
    context->device = nullptr;
    ALCdevice_struct* device = zqalcOpenDevice();
    context->device = device;
    // Effects depend on the sample rate and the channel count, and both may differ on the new
    // device.
    if (BusRegistry* buses = BusRegistry_Get())
        buses->ResetEffects(static_cast<int32_t>(device->sampleRate), device->channelCount);
}

} // namespace

// ---- life cycle ----------------------------------------------------------------------------------

int32_t ZQAL_Init()
{
    // The context is built on the device and must be current before the AL calls further down,
    // such as SetDistanceModel.
    ALCdevice_struct* device = zqalcOpenDevice();
    ALCcontext* context = zqalcCreateContext(device);
    zqalcMakeContextCurrent(context);
    if (StreamContext::Get() == nullptr) StreamContext::Create();
    StreamContext::Get()->Start();
    if (BusRegistry_Get() == nullptr) BusRegistry_Create();
    if (AudioListener_Get() == nullptr) AudioListener_Create();
    // The number of sources comes from StreamContext's voice limit, so the stream context has to
    // exist before this line.
    Audio_CreateSources(static_cast<int32_t>(StreamContext::Get()->GetMaxVoices()));
    ZQOpenAL::SetDistanceModel(AL_INVERSE_DISTANCE);
    Check("Setting distance model", "ZQAL_Init", __LINE__);
    ResetListener();
    // Group 0 is the default group. It is prepared and marked loaded here, without a load request
    // from the caller.
    if (AudioGroup* defaults = AudioGroups_Find(0)) {
        Audio_PrepareGroupAssets(0);
        defaults->SetState(AudioGroup_Loaded);
    }
    if (EndOfPlaybackRegistry_Get() == nullptr) EndOfPlaybackRegistry_Create();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_Quit()
{
    // Voices are stopped at once, with no fade, because the device and the streams they use are
    // about to go.
    Audio_StopAll(true);
    AudioInput_Pool().Clear();
    ALCcontext* context = zqalcGetCurrentContext();
    if (context != nullptr && context->device != nullptr) {
        zqalcCloseDevice(context->device);
        // The context outlives its device for a few more steps, so the pointer is cleared and code
        // that checks context->device sees that there is none.
        context->device = nullptr;
    }
    if (StreamContext* stream = StreamContext::Get()) {
        // Sources belong to the context, so their names are deleted while it still exists and is
        // still current. The stream context is stopped only after that, and then destroyed.
        if (Audio_HasSourceNames()) Audio_DeleteSources();
        stream->Stop();
        StreamContext::Destroy();
    }
    if (context != nullptr) {
        // The context is made non-current before it is destroyed, so zqalcGetCurrentContext does
        // not hand out a dead one.
        zqalcMakeContextCurrent(nullptr);
        zqalcDestroyContext(context);
    }
    AudioListener_Destroy();
    AudioGroups_DestroyAll();
    AudioEmitters_DestroyAll();
    Audio_DestroySounds();
    Audio_DestroyVoices();
    BusRegistry_Destroy();
    EndOfPlaybackRegistry_Destroy();
    // Queue events the caller has not fetched are dropped, so a later ZQAL_Init does not start
    // with events from the previous run.
    Audio_QueueEvents().clear();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_Tick()
{
    // StreamContext exists from ZQAL_Init to ZQAL_Quit, so a null here stands for an engine that
    // is not running. Several calls below use the same test.
    if (StreamContext::Get() == nullptr) return Audio_FailUninitialised();
    // A changed output is handled before everything else, so the rest of the tick already works
    // with the new device.
    if (DeviceChange_Acknowledge()) ReopenDevice();
    if (EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get()) registry->Collect();
    Audio_ReleaseStoppedVoices();
    StreamContext::Get()->TickSyncGroups();
    const int64_t now = Clock_NowNs();
    // A last mix time of 0 means that nothing has been mixed yet. The mixer clock then starts from
    // the same reading that is used as this tick's time.
    if (Mixer_LastMixTime() == 0) Mixer_SeedClock(now);
    Clock_SetTickTime(now);
    AudioGroups_Tick();
    if (AudioListener* listener = AudioListener_Get()) listener->Update();
    Audio_HandleFailedDecodingTasks();
    // Ramps are advanced before the gains are sent. In the other order the sources would get the
    // gains of the previous tick.
    GainRamp::UpdateRunning();
    Audio_SendVoiceGains();
    Audio_UpdateEmitterSources();
    // Fills the list that ZQAL_QueueGetNumEvents and ZQAL_QueueGetEvents read, so queue events
    // reach the caller only through ticking.
    Audio_CollectQueueEvents();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EnableFrameStepping()
{
    // Stepping has to be chosen before ZQAL_Init. Once the stream context exists the call is
    // refused and the mode stays as it was.
    if (StreamContext::Get() != nullptr) {
        return Audio_SetLastError(ZQAL_RESULT_FAILED, "Audio engine already started");
    }
    SteppedMix_Enable();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_StepFrame(int64_t frameNs)
{
    StreamContext* streams = StreamContext::Get();
    if (streams == nullptr) return Audio_FailUninitialised();
    // The streams decode for the frame before it is mixed.
    streams->ProcessInline();
    // Without a current context the decoding above still runs, nothing is mixed, and the result is
    // still OK.
    if (ALCcontext* context = zqalcGetCurrentContext()) SteppedMix_Frame(context->device, frameNs);
    return ZQAL_RESULT_OK;
}

// Does the decoding half of ZQAL_StepFrame only: it mixes nothing and does none of the
// housekeeping of ZQAL_Tick.
int32_t ZQAL_SubTick()
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    context->ProcessInline();
    return ZQAL_RESULT_OK;
}

// ---- engine settings -----------------------------------------------------------------------------

int32_t ZQAL_EngineSetFalloffModel(int32_t model)
{
    // Valid models are 0 to 8. The test comes first, so a rejected value leaves both the AL
    // distance model and the stored falloff model unchanged.
    if (model < 0 || model > 8)
        return Audio_SetLastError(ZQAL_RESULT_INVALID_VALUE, "Value does not map to an audio falloff model");
    ZQOpenAL::SetDistanceModel(Audio_FalloffDistanceModel(model));
    Check("Setting distance model", "ZQAL_EngineSetFalloffModel", __LINE__);
    // The AL model is derived from the falloff model through Audio_FalloffDistanceModel, so the
    // two are set together and must not drift apart.
    Audio_SetFalloffModel(model);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EngineSetNumVoices(int32_t count)
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    // Clamped before the cast to an unsigned type below, where -1 would turn into a huge voice
    // count.
    if (count < 0) count = 0;
    // Asking for the present count costs nothing. Any other value goes through the full rebuild
    // below, which stops all playback.
    if (static_cast<uint64_t>(count) == context->GetMaxVoices()) return ZQAL_RESULT_OK;
    Audio_LogInfoInt("Setting audio channel count to %d", count);
    Audio_StopAll(true);
    context->SetMaxVoices(static_cast<uint64_t>(count));
    // The pool is not resized in place: the old source names and voice records are removed first,
    // then a new set is made. The new limit is already stored in the stream context by then.
    if (Audio_HasSourceNames()) Audio_DeleteSources();
    Audio_DestroyVoices();
    if (EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get()) registry->FlushAll();
    Audio_CreateSources(count);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EngineSetDebugMode(int32_t flag)
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    context->SetDebugMode(flag);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EngineAcquireDebugSignal(ZQAL_DebugSignalInfo* info)
{
    if (info == nullptr) return Audio_FailNullParameter();
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    if (context->GetDebugMode() == 0)
        return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Debug mode is not enabled");
    // The info describes the buffer that Acquire returns, so each successful call is to be paired
    // with ZQAL_EngineReleaseDebugSignal once the samples have been read.
    const AudioBuffer& signal = context->GetDebugSignal().Acquire();
    info->samples = signal.GetData();
    info->frames = signal.GetFrames();
    info->channels = signal.GetChannels();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EngineReleaseDebugSignal()
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    // Release needs debug mode just as acquire does, so the mode should stay on until the signal
    // has been given back.
    if (context->GetDebugMode() == 0)
        return Audio_SetLastError(ZQAL_RESULT_INVALID_OPERATION, "Debug mode is not enabled");
    context->GetDebugSignal().Release();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EngineGetNumSources(int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    ALCcontext* context = zqalcGetCurrentContext();
    if (context == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "Audio context has not been initialised");
    // The source list is shared, so even its size is read under the context's lock. The result
    // tells the caller how many records ZQAL_EngineGetDebugInfo will write.
    AudioLock hold(context->lock);
    *count = static_cast<int32_t>(context->sources.size());
    return ZQAL_RESULT_OK;
}

// Writes one record per source and takes no array size, so the caller must provide room for at
// least as many records as ZQAL_EngineGetNumSources reports.
int32_t ZQAL_EngineGetDebugInfo(ZQAL_SourceDebugInfo* records)
{
    if (records == nullptr) return Audio_FailNullParameter();
    ALCcontext* context = zqalcGetCurrentContext();
    if (context == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "The audio context has not been initialised");
    // Held for the whole loop, so that all records describe the same moment and the list cannot
    // change halfway through.
    AudioLock hold(context->lock);
    for (size_t i = 0; i < context->sources.size(); ++i) {
        const ALsource* source = context->sources[i];
        const ALbuffer* buffer = source->current;
        ZQAL_SourceDebugInfo& r = records[i];
        r.sourceId = static_cast<int32_t>(source->name);
        // A source without a current buffer reports -1 and the name "none". Otherwise bufferName
        // points into the buffer's own label and is valid only as long as that label is.
        r.bufferId = buffer != nullptr ? static_cast<int32_t>(buffer->name) : -1;
        r.bufferName = buffer != nullptr ? buffer->label.c_str() : "none";
        r.syncSourceId = source->syncMaster != nullptr ? static_cast<int32_t>(source->syncMaster->name) : -1;
        r.queuedBuffers = source->queued;
        // The float gain becomes an integer on a scale where 1.0 is 65535. The cast cuts off the
        // fraction, so 0.5 gives 32767.
        r.gain = static_cast<int32_t>(source->currentGain * 65535.0f);
        r.positionFrames = source->offset;
        // The share of the current buffer already played: offset 12000 in a buffer of length 48000
        // gives 0.25. The length test avoids a division by zero for an empty buffer.
        r.positionFraction =
            buffer != nullptr && buffer->length > 0 ? static_cast<float>(source->offset) / buffer->length : 0.0f;
        // Maps the AL states to the small numbers of the public record; a state not listed here is
        // reported as 0.
        switch (source->state) {
        case AL_PENDING: r.state = 1; break;
        case AL_PLAYING: r.state = 2; break;
        case AL_PAUSED: r.state = 3; break;
        case AL_STOPPING: r.state = 4; break;
        case AL_STOPPED: r.state = 5; break;
        default: r.state = 0; break;
        }
    }
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_EngineGetNumEmitters(int32_t* highest, int32_t* tableSize, int32_t* inUse)
{
    if (highest == nullptr || tableSize == nullptr || inUse == nullptr) return Audio_FailNullParameter();
    const AudioVector<AudioEmitter*>& table = AudioEmitters_Table();
    *highest = -1;
    *inUse = 0;
    // Empty slots still count towards the table size, and inactive emitters still count for the
    // highest index. A table of active, empty, inactive, empty gives highest 2, size 4 and one in
    // use; with no emitters at all highest stays -1.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == nullptr) continue;
        *highest = static_cast<int32_t>(i);
        if (table[i]->active) ++*inUse;
    }
    *tableSize = static_cast<int32_t>(table.size());
    return ZQAL_RESULT_OK;
}

// Answers 1 for any valid pointer and does not look at engine state, so it can be asked before
// ZQAL_Init.
int32_t ZQAL_EngineIsAvailable(uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    *flag = 1;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_DeviceGetSampleRate(int32_t* rate)
{
    if (rate == nullptr) return Audio_FailNullParameter();
    ALCcontext* context = zqalcGetCurrentContext();
    // A context can be without a device, for example if closing the old one is not followed by a
    // new one, so both are tested.
    if (context == nullptr || context->device == nullptr)
        return Audio_SetLastError(ZQAL_RESULT_UNINITIALISED, "Audio output device has not been initialised");
    *rate = static_cast<int32_t>(context->device->sampleRate);
    return ZQAL_RESULT_OK;
}

// Uses the amplitude scale, where 20 dB is a factor of ten: 0 gives 1.0, -20 gives 0.1 and -6
// gives about 0.5.
int32_t ZQAL_DbToLin(float decibels, float* linear)
{
    if (linear == nullptr) return Audio_FailNullParameter();
    *linear = std::pow(10.0f, decibels / 20.0f);
    return ZQAL_RESULT_OK;
}

// The inverse of ZQAL_DbToLin: 0.1 gives -20. A linear value of 0 gives minus infinity and a
// negative one gives NaN, both with an OK result.
int32_t ZQAL_LinToDb(float linear, float* decibels)
{
    if (decibels == nullptr) return Audio_FailNullParameter();
    *decibels = 20.0f * std::log10(linear);
    return ZQAL_RESULT_OK;
}

// ---- sounds and voices: queries ------------------------------------------------------------------

int32_t ZQAL_AudioExists(int32_t id, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    // An unknown id of either kind is not an error here; it just gives 0. A voice counts as
    // existing only while it is playing, a sound as long as it has a record.
    if (IsVoiceId(id)) {
        const AudioNoise* voice = Audio_FindVoice(id);
        *flag = voice != nullptr && Audio_NoiseIsPlaying(voice) ? 1 : 0;
    } else {
        *flag = Audio_FindSound(id) != nullptr ? 1 : 0;
    }
    return ZQAL_RESULT_OK;
}

namespace {

// Passes the id of every sound that has a real record, skipping empty slots and placeholders.
// ZQAL_AudioGetCount and ZQAL_AudioGetIds both go through it, so they agree on what counts as a
// sound.
template <class Op>
void ForEachLiveSound(Op op)
{
    for (int32_t table = 0; table < AudioTable_Count; ++table) {
        const AudioVector<AudioAsset*>& records = Audio_SoundTable(table);
        for (size_t slot = 0; slot < records.size(); ++slot) {
            const AudioAsset* asset = records[slot];
            if (asset == nullptr || asset->placeholder) continue;
            // Rebuilds the id from its position: slot 5 of table 2 is 2 * AudioId_TableSpan + 5.
            op(table * AudioId_TableSpan + static_cast<int32_t>(slot));
        }
    }
}

} // namespace

int32_t ZQAL_AudioGetCount(int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    int32_t n = 0;
    ForEachLiveSound([&](int32_t) { ++n; });
    *count = n;
    return ZQAL_RESULT_OK;
}

// Takes no array size, so the caller must provide room for as many ids as ZQAL_AudioGetCount
// reports.
int32_t ZQAL_AudioGetIds(int32_t* ids)
{
    if (ids == nullptr) return Audio_FailNullParameter();
    int32_t n = 0;
    ForEachLiveSound([&](int32_t id) { ids[n++] = id; });
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioFind(const char* name, int32_t* index)
{
    if (name == nullptr || index == nullptr) return Audio_FailNullParameter();
    const int32_t found = Audio_FindAssetByName(name);
    // A negative index means no match, and *index is then left untouched.
    if (found < 0) return Audio_SetLastError(ZQAL_RESULT_INVALID_VALUE, "Name did not map to an existing audio asset");
    *index = found;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetName(int32_t id, const char** text)
{
    if (text == nullptr) return Audio_FailNullParameter();
    if (IsVoiceId(id)) {
        const AudioNoise* voice = Audio_FindVoice(id);
        if (voice == nullptr) return Audio_FailNoSoundInstance();
        // A voice has no name of its own, so the id is replaced by that of its sound and the code
        // below treats both alike.
        id = voice->soundId;
    }
    // Only ids of the first table are looked up by name. Ids from the other tables, and negative
    // ones, get a null text with an OK result, so callers must be ready for null.
    if (id < 0 || id >= AudioId_TableSpan) {
        *text = nullptr;
        return ZQAL_RESULT_OK;
    }
    *text = Audio_GetAssetName(id);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetPath(int32_t id, const char** text)
{
    if (text == nullptr) return Audio_FailNullParameter();
    // Unlike ZQAL_AudioGetName this does not translate a voice id to its sound. The text belongs
    // to the record, and a sound without a path gives null.
    const AudioAsset* asset = Audio_FindSound(id);
    if (asset == nullptr) return FailNoAsset();
    *text = asset->path.empty() ? nullptr : asset->path.c_str();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetType(int32_t id, uint8_t* streamed)
{
    if (streamed == nullptr) return Audio_FailNullParameter();
    const AudioAsset* asset = Audio_FindSound(id);
    if (asset == nullptr) return FailNoAsset();
    *streamed = asset->streamed ? 1 : 0;
    return ZQAL_RESULT_OK;
}

// Accepts either kind of id; a voice reports the length of its sound. The stored value is a double
// and is narrowed to float.
int32_t ZQAL_AudioGetDuration(int32_t id, float* seconds)
{
    if (seconds == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    if (const int32_t result = ResolveRecord(id, &asset); result != ZQAL_RESULT_OK) return result;
    *seconds = static_cast<float>(asset->info.duration);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetGroupId(int32_t id, int32_t* groupId)
{
    if (groupId == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    if (const int32_t result = ResolveRecord(id, &asset); result != ZQAL_RESULT_OK) return result;
    *groupId = static_cast<int32_t>(asset->groupId);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetAssetId(int32_t voiceId, int32_t* soundId)
{
    if (soundId == nullptr) return Audio_FailNullParameter();
    // Only voice ids are accepted. A sound id fails the same way as a voice that has ended.
    const AudioNoise* voice = IsVoiceId(voiceId) ? Audio_FindVoice(voiceId) : nullptr;
    if (voice == nullptr) return Audio_FailNoSoundInstance();
    *soundId = voice->soundId;
    return ZQAL_RESULT_OK;
}

// Reports the gain as it stands now, so during a fade the value lies between the old gain and the
// one asked for.
int32_t ZQAL_AudioGetGain(int32_t id, float* gain)
{
    if (gain == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    *gain = voice != nullptr ? voice->gain.GetCurrent() : asset->gain.GetCurrent();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetPitch(int32_t id, float* pitch)
{
    if (pitch == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    *pitch = voice != nullptr ? voice->pitch : asset->pitch;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetListenerMask(int32_t id, int32_t* mask)
{
    if (mask == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    if (voice != nullptr) *mask = voice->GetListenerMask();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetPlaybackPosition(int32_t id, float* seconds) { return Audio_GetPlaybackPosition(id, seconds); }

int32_t ZQAL_AudioIsPaused(int32_t id, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    bool paused = false;
    if (voice != nullptr) {
        paused = Audio_NoiseIsPaused(voice);
    } else {
        // A sound counts as paused when at least one of its sounding voices is paused, even if
        // others still play. A sound with no voices gives 0.
        for (const AudioNoise* v : Audio_Voices())
            if (Sounding(v) && v->soundId == id && Audio_NoiseIsPaused(v)) paused = true;
    }
    *flag = paused ? 1 : 0;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioIsPlaying(int32_t id, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    bool playing = false;
    if (IsVoiceId(id)) {
        const AudioNoise* voice = Audio_FindVoice(id);
        // A voice that cannot be found simply is not playing, so polling a finished voice gives 0
        // and no error. An unknown sound id below does fail.
        playing = voice != nullptr && Audio_NoiseIsPlaying(voice);
    } else {
        if (Audio_FindSound(id) == nullptr) return FailNoAsset();
        for (const AudioNoise* v : Audio_Voices())
            if (Sounding(v) && v->soundId == id && Audio_NoiseIsPlaying(v)) playing = true;
    }
    *flag = playing ? 1 : 0;
    return ZQAL_RESULT_OK;
}

// ---- sounds and voices: control ------------------------------------------------------------------

int32_t ZQAL_AudioPlay(const SoundPlayParams* params, int32_t* voiceId)
{
    // Copies the caller's parameters into a request, narrowing several fields to the types the
    // request uses. Once both pointers are valid the result code is OK, so the outcome of
    // Audio_Play reaches the caller through *voiceId.
    if (params == nullptr || voiceId == nullptr) return Audio_FailNullParameter();
    AudioPlayRequest request(params->kind, params->soundId, static_cast<float>(params->priority), params->loop,
                             params->emitterIndex);
    request.gain = static_cast<float>(params->gain);
    request.offset = static_cast<float>(params->offset);
    request.pitch = static_cast<float>(params->pitch);
    request.listenerMask = static_cast<int32_t>(params->listenerMask);
    for (int i = 0; i < 3; ++i) request.position[i] = params->position[i];
    request.falloffReference = params->falloffReference;
    request.falloffMax = params->falloffMax;
    request.falloffFactor = params->falloffFactor;
    *voiceId = Audio_Play(request);
    return ZQAL_RESULT_OK;
}

namespace {

// Applies op to one voice, or to each sounding voice of a sound. A voice named directly gets op
// even while it is stopping, and a sound with no voices is still OK. Because op runs inside a loop
// over the voice list, it must not add or remove voices.
template <class Op>
int32_t ForSoundOrVoice(int32_t id, Op op)
{
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    if (voice != nullptr) {
        op(voice);
        return ZQAL_RESULT_OK;
    }
    for (AudioNoise* v : Audio_Voices())
        if (Sounding(v) && v->soundId == id) op(v);
    return ZQAL_RESULT_OK;
}

// Reaches every active voice, including those that are stopping, which ForSoundOrVoice leaves out
// for a sound id. As there, op must not change the voice list.
template <class Op>
int32_t ForAllVoices(Op op)
{
    StreamContext* context = StreamContext::Get();
    if (context == nullptr) return Audio_FailUninitialised();
    for (AudioNoise* v : Audio_Voices())
        if (v->active) op(v);
    return ZQAL_RESULT_OK;
}

} // namespace

int32_t ZQAL_AudioPause(int32_t id) { return ForSoundOrVoice(id, Audio_PauseSoundNoise); }
int32_t ZQAL_AudioResume(int32_t id) { return ForSoundOrVoice(id, Audio_ResumeSoundNoise); }
// Sync groups first, each in one call, so their tracks stay aligned.
int32_t ZQAL_AudioPauseAll()
{
    if (StreamContext* context = StreamContext::Get())
        context->ForEachSyncGroup([](SyncGroup& group) {
            // Only groups that are playing are paused; groups in any other state are left alone.
            // If there is no stream context this step is skipped, and ForAllVoices below reports
            // the error.
            if (group.GetState() == SyncGroup::Playing) group.Pause();
        });
    return ForAllVoices(Audio_PauseSoundNoise);
}

// Mirrors ZQAL_AudioPauseAll: paused groups resume as a unit before the single voices are resumed.
int32_t ZQAL_AudioResumeAll()
{
    if (StreamContext* context = StreamContext::Get())
        context->ForEachSyncGroup([](SyncGroup& group) {
            if (group.GetState() == SyncGroup::Paused) group.Resume();
        });
    return ForAllVoices(Audio_ResumeSoundNoise);
}

// The id is not resolved here, so an unknown or already finished one still gives OK.
int32_t ZQAL_AudioStop(int32_t id)
{
    Audio_StopSound(id);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioStopAll(uint8_t immediate)
{
    Audio_StopAll(immediate != 0);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioSetGain(int32_t id, float gain, int32_t milliseconds)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0
    // along with negative gains. There is no upper limit here.
    if (!(gain >= 0.0f)) gain = 0.0f;
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    if (voice != nullptr)
        Audio_SetNoiseGain(voice, gain, milliseconds);
    else
        Audio_SetSoundGain(id, gain, milliseconds);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioSetPitch(int32_t id, float pitch)
{
    // Keeps the pitch strictly positive: zero, negative values and NaN all become FLT_MIN, the
    // smallest normal float.
    if (!(pitch >= FLT_MIN)) pitch = FLT_MIN;
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    if (voice != nullptr)
        Audio_SetNoisePitch(voice, pitch);
    else
        Audio_SetSoundPitch(id, pitch);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioSetListenerMask(int32_t voiceId, int32_t mask)
{
    AudioNoise* voice = IsVoiceId(voiceId) ? Audio_FindVoice(voiceId) : nullptr;
    if (voice == nullptr) return Audio_FailNoSoundInstance();
    Audio_SetNoiseListenerMask(voice, mask);
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioSetPlaybackPosition(int32_t id, float seconds) { return Audio_SetPlaybackPosition(id, seconds); }

// A voice answers with its own loop point and a sound with the one in its record, so the two can
// differ for the same sound.
int32_t ZQAL_AudioGetLoopStart(int32_t id, double* seconds)
{
    if (seconds == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    *seconds = voice != nullptr ? voice->GetLoopStart() : asset->loopStart;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetLoopEnd(int32_t id, double* seconds)
{
    if (seconds == nullptr) return Audio_FailNullParameter();
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    *seconds = voice != nullptr ? voice->GetLoopEnd() : asset->loopEnd;
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_AudioGetLoopState(int32_t voiceId, uint8_t* flag)
{
    if (flag == nullptr) return Audio_FailNullParameter();
    const AudioNoise* voice = IsVoiceId(voiceId) ? Audio_FindVoice(voiceId) : nullptr;
    if (voice == nullptr) return Audio_FailNoSoundInstance();
    *flag = voice->GetLoopState() ? 1 : 0;
    return ZQAL_RESULT_OK;
}

namespace {

int32_t FailQueueLoop() { return Audio_FailInvalidIndex("Audio queues do not support looping operations"); }

// Shared checks for both loop points. Queues are refused whether they are named by sound or by
// voice. For a sound the setter also needs a known duration; for a voice no duration is tested
// here.
template <class SetVoice, class SetSound>
int32_t SetLoopPoint(int32_t id, SetVoice setVoice, SetSound setSound)
{
    AudioAsset* asset = nullptr;
    AudioNoise* voice = nullptr;
    if (const int32_t result = Resolve(id, &asset, &voice); result != ZQAL_RESULT_OK) return result;
    if (voice != nullptr) {
        const AudioAsset* record = voice->Asset();
        if (record != nullptr && record->isQueue) return FailQueueLoop();
        setVoice(voice);
        return ZQAL_RESULT_OK;
    }
    if (asset->isQueue) return FailQueueLoop();
    // The negated form also rejects a NaN duration, not just zero and negative ones.
    if (!(asset->info.duration > 0.0))
        return Audio_SetLastError(ZQAL_RESULT_FAILED, "Audio asset did not have a valid duration");
    setSound();
    return ZQAL_RESULT_OK;
}

} // namespace

int32_t ZQAL_AudioSetLoopStart(int32_t id, double seconds)
{
    return SetLoopPoint(id, [&](AudioNoise* v) { v->SetLoopStart(seconds); },
                        [&] { Audio_SetSoundLoopStart(id, seconds); });
}

int32_t ZQAL_AudioSetLoopEnd(int32_t id, double seconds)
{
    return SetLoopPoint(id, [&](AudioNoise* v) { v->SetLoopEnd(seconds); },
                        [&] { Audio_SetSoundLoopEnd(id, seconds); });
}

// Looping on or off is set per voice, so a sound id is refused. A voice whose record is gone
// passes the queue test, because only an existing record can mark it as a queue.
int32_t ZQAL_AudioSetLoopState(int32_t voiceId, uint8_t flag)
{
    AudioNoise* voice = IsVoiceId(voiceId) ? Audio_FindVoice(voiceId) : nullptr;
    if (voice == nullptr) return Audio_FailNoSoundInstance();
    const AudioAsset* record = voice->Asset();
    if (record != nullptr && record->isQueue) return FailQueueLoop();
    voice->SetLoopState(flag != 0);
    return ZQAL_RESULT_OK;
}

// Hands out one record per call, so the caller repeats it until ZQAL_RESULT_NO_DATA. That result
// also comes when the registry does not exist, and the event is then left untouched.
int32_t ZQAL_AudioGetNextEndedEvent(ZQAL_EndedEvent* event)
{
    if (event == nullptr) return Audio_FailNullParameter();
    EndOfPlaybackRegistry* registry = EndOfPlaybackRegistry_Get();
    PlaybackEndRecord record;
    if (registry == nullptr || !registry->TakeNext(&record)) return ZQAL_RESULT_NO_DATA;
    event->voiceId = record.GetVoiceId();
    event->soundId = record.GetSoundId();
    event->stopped = record.WasStopped() ? 1 : 0;
    return ZQAL_RESULT_OK;
}

// ---- buffer sounds, queues and streams -----------------------------------------------------------

int32_t ZQAL_BufferSoundCreate(const void* data, uint32_t callerBufferId, int32_t sampleFormat, int32_t rate,
                               int32_t offset, int32_t length, int32_t layout, int32_t* id)
{
    return AudioSources_BufferSoundCreate(data, callerBufferId, sampleFormat, rate, offset, length, layout, id);
}

int32_t ZQAL_BufferSoundFree(int32_t id, uint32_t* callerBufferId) { return AudioSources_BufferSoundFree(id, callerBufferId); }

int32_t ZQAL_QueueCreate(int32_t sampleFormat, int32_t rate, int32_t layout, uint8_t events, int32_t* id)
{
    return AudioSources_QueueCreate(sampleFormat, rate, layout, events != 0, id);
}

int32_t ZQAL_QueueBuffer(int32_t queueId, const void* data, uint32_t callerBufferId, int32_t offset, int32_t length,
                         int32_t* voiceId)
{
    return AudioSources_QueueBuffer(queueId, data, callerBufferId, offset, length, voiceId);
}

int32_t ZQAL_QueueFree(int32_t queueId) { return AudioSources_QueueFree(queueId); }
int32_t ZQAL_QueueGetNumBuffers(int32_t queueId, int32_t* count) { return AudioSources_QueueGetNumBuffers(queueId, count); }

// Gives the array size that ZQAL_QueueGetEvents needs. A tick can add events, so take the count
// and fetch the events with no tick in between.
int32_t ZQAL_QueueGetNumEvents(int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    *count = static_cast<int32_t>(Audio_QueueEvents().size());
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_QueueGetEvents(ZQAL_QueueEvent* events)
{
    if (events == nullptr) return Audio_FailNullParameter();
    AudioVector<ZQAL_QueueEvent>& pending = Audio_QueueEvents();
    for (size_t i = 0; i < pending.size(); ++i) events[i] = pending[i];
    // Each event is delivered once: the list is emptied after the copy, and a second call before
    // the next tick writes nothing.
    pending.clear();
    return ZQAL_RESULT_OK;
}

int32_t ZQAL_StreamCreate(const char* path, uint8_t compressed, int32_t* id)
{
    return AudioSources_StreamCreate(path, compressed != 0, id);
}

// The second argument belongs to the public signature but is ignored.
int32_t ZQAL_StreamFree(int32_t id, uint8_t) { return AudioSources_StreamFree(id); }
