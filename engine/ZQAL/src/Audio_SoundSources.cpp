// Buffer sounds, audio queues and streamed sounds.

#include "engine/ZQAL/src/Audio_SoundSources.h"

#include <cstdio>

#include "engine/ZQAL/src/AudioAsset.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Playback.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/VorbisStream.h"
#include "engine/ZQAL/src/WavStream.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"

namespace {

// Makes and frees sound records in three tables, where an id is the table's base plus the slot. A
// chunk given to a queue becomes a buffer sound of its own: AudioSources_QueueBuffer creates it
// and appends its AL buffer to the queue's voice. Audio_CollectQueueBuffers later finds that sound
// again by the AL buffer the source has finished, frees it and adds an event to a shared list. The
// free calls stop voices first and empty the slot last, because stopping and collecting still look
// at the record.
constexpr float QueuePriority = 10.0f;

// Function and line come from the caller, so an error report names the AL call that failed and not
// this helper.
void CheckSoundSources(const char* step, const char* function, int32_t line)
{
    Audio_CheckALError(step, AudioSource_Main, function, line);
}

// The record in a table slot named by an id of that table, or null.
AudioAsset* RecordOf(int32_t table, int32_t id)
{
    // Table t owns the ids from t * span up to, but not including, (t + 1) * span. Audio_FindSound
    // takes ids of other tables too, so without this check a queue's id could be freed as a buffer
    // sound.
    if (id < table * AudioId_TableSpan || id >= (table + 1) * AudioId_TableSpan) return nullptr;
    return Audio_FindSound(id);
}

// Goes through all voices without stopping at the first match, since one sound may be playing on
// several of them.
void StopVoicesOf(int32_t id)
{
    for (AudioNoise* voice : Audio_Voices())
        if (voice->soundId == id) Audio_StopSoundNoise(voice, true);
}

// Built on first use. Audio_CollectQueueBuffers appends to it and Audio_QueueEvents hands it out.
AudioVector<ZQAL_QueueEvent>& Events()
{
    static AudioVector<ZQAL_QueueEvent> events;
    return events;
}

} // namespace

// ---- buffer sounds -----------------------------------------------------------------------------

int32_t AudioSources_BufferSoundCreate(const void* data, uint32_t callerBufferId, int32_t sampleFormat, int32_t rate,
                                int32_t offset, int32_t length, int32_t layout, int32_t* id)
{
    if (id == nullptr) return Audio_FailNullParameter();
    // The record goes into its slot before any AL call, so both failure paths below undo the work
    // with one Audio_FreeSoundSlot.
    const int32_t slot = Audio_TakeSoundSlot(AudioTable_BufferSounds);
    AudioAsset* asset = Audio_New<AudioAsset>();
    Audio_SoundTable(AudioTable_BufferSounds)[static_cast<size_t>(slot)] = asset;
    const int32_t soundId = AudioId_BufferSounds + slot;

    uint32_t buffer = 0;
    ZQOpenAL::GenBuffers(1, &buffer);
    if (Audio_CheckALError("Generating buffer", AudioSource_Main, "AudioSources_BufferSoundCreate", __LINE__) != AL_NO_ERROR) {
        Audio_FreeSoundSlot(AudioTable_BufferSounds, slot);
        return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to generate an audio buffer for a buffer sound");
    }
    // Stored before the upload, so that if buffering fails the record being freed already names
    // its buffer.
    asset->alBuffer = static_cast<int32_t>(buffer);
    const bool eightBit = sampleFormat == 1;
    const bool stereo = layout == 1;
    const int32_t format = stereo ? (eightBit ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16)
                                  : (eightBit ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16);
    // Offset and length count bytes, not samples or frames.
    ZQOpenAL::BufferData(buffer, format, static_cast<const uint8_t*>(data) + offset, length, rate);
    if (Audio_CheckALError("Buffering data", AudioSource_Main, "AudioSources_BufferSoundCreate", __LINE__) != AL_NO_ERROR) {
        Audio_FreeSoundSlot(AudioTable_BufferSounds, slot);
        return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to buffer the given data");
    }
    const int32_t channels = stereo ? 2 : 1;
    const int32_t bytes = eightBit ? 1 : 2;
    asset->info.channels = channels;
    asset->info.sampleRate = rate;
    // Whole frames over the rate: 176400 bytes of 16-bit stereo are 176400 / 4 = 44100 frames,
    // which at 44100 Hz last 1.0 second. The integer division drops a trailing partial frame, so
    // 10 bytes count as 2 frames.
    asset->info.duration = static_cast<double>(length / (bytes * channels)) / rate;
    asset->callerBufferId = callerBufferId;
    char name[32];
    // The text needs at most 14 + 11 characters and the terminator, 26 in all, so an id of any
    // size fits.
    std::snprintf(name, sizeof(name), "buffer sound: %d", soundId);
    asset->name = name;
    *id = soundId;
    return ZQAL_RESULT_OK;
}

int32_t AudioSources_BufferSoundFree(int32_t id, uint32_t* callerBufferId)
{
    AudioAsset* asset = RecordOf(AudioTable_BufferSounds, id);
    if (asset == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing buffer sound");
    // Voices go first, while the buffer their sources play and the record they name both still
    // exist.
    StopVoicesOf(id);
    // Read before the slot is freed, because the record is gone afterwards.
    if (callerBufferId != nullptr) *callerBufferId = asset->callerBufferId;
    Audio_FreeSoundSlot(AudioTable_BufferSounds, id - AudioId_BufferSounds);
    return ZQAL_RESULT_OK;
}

// ---- queues -------------------------------------------------------------------------------------

int32_t AudioSources_QueueCreate(int32_t sampleFormat, int32_t rate, int32_t layout, bool events, int32_t* id)
{
    if (id == nullptr) return Audio_FailNullParameter();
    const int32_t slot = Audio_TakeSoundSlot(AudioTable_Queues);
    AudioAsset* asset = Audio_New<AudioAsset>();
    Audio_SoundTable(AudioTable_Queues)[static_cast<size_t>(slot)] = asset;
    // A queue has no AL buffer of its own; the buffers belong to the buffer sounds made for it.
    asset->alBuffer = -1;
    asset->info.channels = 1;
    asset->info.sampleRate = rate;
    // Format, layout and rate are fixed here and applied to each buffer queued later, so one queue
    // cannot mix formats.
    asset->queueFormat = static_cast<uint32_t>(sampleFormat);
    asset->queueLayout = static_cast<uint32_t>(layout);
    asset->isQueue = true;
    asset->queueEvents = events;
    *id = AudioId_Queues + slot;
    Audio_Log(AudioLog_Detail, "create queue %d", *id);
    return ZQAL_RESULT_OK;
}

// Wraps the data in a new buffer sound, then appends that sound's AL buffer to the queue's voice.
// The output id is written only on success.
int32_t AudioSources_QueueBuffer(int32_t queueId, const void* data, uint32_t callerBufferId, int32_t offset, int32_t length,
                          int32_t* voiceId)
{
    if (voiceId == nullptr) return Audio_FailNullParameter();
    AudioAsset* queue = RecordOf(AudioTable_Queues, queueId);
    if (queue == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio queue");
    int32_t soundId = -1;
    if (AudioSources_BufferSoundCreate(data, callerBufferId, static_cast<int32_t>(queue->queueFormat), queue->info.sampleRate,
                                offset, length, static_cast<int32_t>(queue->queueLayout), &soundId) != ZQAL_RESULT_OK)
        return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to create a buffer sound from a given buffer");
    const AudioAsset* sound = Audio_FindSound(soundId);

    AudioNoise* voice = queue->queueVoice;
    // A voice that is already stopping counts as none: data appended to it would end with it, so a
    // new voice is reserved.
    if (voice == nullptr || voice->stopping) {
        const AudioPlayRequest request(queueId, QueuePriority, false);
        voice = Audio_GetSoundSourceToPlay(queueId, QueuePriority);
        if (voice == nullptr) {
            // Nothing will play it: the buffer sound goes again.
            AudioSources_BufferSoundFree(soundId, nullptr);
            return Audio_SetLastError(ZQAL_RESULT_FAILED, "Failed to reserve a voice for an audio queue");
        }
        voice->Setup(request);
        // Remembered on the record so that the next call appends to the same source and the chunks
        // play in order.
        queue->queueVoice = voice;
    }
    const uint32_t source = voice->SourceName();
    const auto buffer = static_cast<uint32_t>(sound->alBuffer);
    ZQOpenAL::SourceQueueBuffers(source, 1, &buffer);
    CheckSoundSources("Queueing source buffer", "AudioSources_QueueBuffer", __LINE__);
    // A looping source does not finish its queued buffers, so with looping on they would not come
    // back to be freed and reported.
    ZQOpenAL::SourceSetInt(source, AL_LOOPING, 0);
    CheckSoundSources("Setting source loop state", "AudioSources_QueueBuffer", __LINE__);
    *voiceId = static_cast<int32_t>(voice->voiceId);
    return ZQAL_RESULT_OK;
}

// Drains the source's list of finished buffers from the oldest on, so events keep the order of
// playback. Each buffer is freed even when the queue wants no events.
void Audio_CollectQueueBuffers(AudioNoise* voice, int32_t queueId, bool shutdown)
{
    if (voice == nullptr) return;
    // Held for the whole drain, since the notifications belong to the context that the mixing
    // thread shares.
    ALlockedContext context;
    if (!context) return;
    const uint32_t source = voice->SourceName();
    // Looked up afresh each time: freeing a buffer sound may add entries to
    // the map and move it.
    for (;;) {
        auto found = context->notifications.find(source);
        if (found == context->notifications.end() || found->second.empty()) break;
        const uint32_t finished = found->second.front();
        // Taken off before the buffer sound is freed, because that call may move the map and leave
        // the iterator invalid.
        found->second.pop_front();
        int32_t callerBufferId = -1;
        const AudioVector<AudioAsset*>& sounds = Audio_SoundTable(AudioTable_BufferSounds);
        for (size_t slot = 0; slot < sounds.size(); ++slot) {
            // Empty slots are null. The finished name is matched against each sound's AL buffer;
            // if none matches, the event carries -1.
            if (sounds[slot] == nullptr || sounds[slot]->alBuffer != static_cast<int32_t>(finished)) continue;
            uint32_t caller = 0;
            AudioSources_BufferSoundFree(AudioId_BufferSounds + static_cast<int32_t>(slot), &caller);
            callerBufferId = static_cast<int32_t>(caller);
            break;
        }
        const AudioAsset* queue = Audio_FindSound(voice->soundId);
        if (queue != nullptr && queue->isQueue && queue->queueEvents)
            Events().push_back({queueId, callerBufferId, shutdown ? 1 : 0});
    }
}

// Forces the remaining buffers to count as finished, collects them with the shutdown mark, and
// only then gives up the voice and the record.
int32_t AudioSources_QueueFree(int32_t queueId)
{
    AudioAsset* queue = RecordOf(AudioTable_Queues, queueId);
    if (queue == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio queue");
    if (AudioNoise* voice = queue->queueVoice) {
        const uint32_t source = voice->SourceName();
        // Stopping a source that was never played has no effect in OpenAL. Playing it first makes
        // the stop take hold, and a stopped source counts its queued buffers as processed.
        ZQOpenAL::SourcePlay(source);
        CheckSoundSources("Playing source", "AudioSources_QueueFree", __LINE__);
        ZQOpenAL::SourceStop(source);
        CheckSoundSources("Stopping source", "AudioSources_QueueFree", __LINE__);
        // Needs the voice still bound and the queue still in its table, because it reads the
        // source, the voice's sound id and the queue's event setting.
        Audio_CollectQueueBuffers(voice, queueId, true);
        Audio_StopSoundNoise(voice, true);
    }
    Audio_FreeSoundSlot(AudioTable_Queues, queueId - AudioId_Queues);
    return ZQAL_RESULT_OK;
}

int32_t AudioSources_QueueGetNumBuffers(int32_t id, int32_t* count)
{
    if (count == nullptr) return Audio_FailNullParameter();
    // Looked up without a table check, so sounds other than queues are accepted; for them the
    // search below finds a voice that plays the id.
    const AudioAsset* asset = Audio_FindSound(id);
    if (asset == nullptr) return Audio_FailInvalidIndex("Index did not map to an existing audio queue");
    const AudioNoise* voice = asset->queueVoice;
    if (voice == nullptr)
        for (const AudioNoise* v : Audio_Voices())
            if (v->soundId == id && !v->stopping) {
                voice = v;
                break;
            }
    *count = 0;
    if (voice == nullptr) return ZQAL_RESULT_OK;
    // The count includes the buffer being played, not just those waiting behind it.
    ZQOpenAL::SourceGetInt(voice->SourceName(), AL_BUFFERS_QUEUED, count);
    CheckSoundSources("Getting source buffers queued", "AudioSources_QueueGetNumBuffers", __LINE__);
    return ZQAL_RESULT_OK;
}

// This is the live list, not a copy: collecting more events can move its entries, so keep no
// pointers into it meanwhile.
AudioVector<ZQAL_QueueEvent>& Audio_QueueEvents() { return Events(); }

// ---- streams ------------------------------------------------------------------------------------

int32_t AudioSources_StreamCreate(const char* path, bool compressed, int32_t* id)
{
    // Checked before the parameters, so without a stream context the result is the uninitialised
    // error even for null arguments.
    if (StreamContext::Get() == nullptr) return Audio_FailUninitialised();
    if (path == nullptr || id == nullptr) return Audio_FailNullParameter();
    const int32_t slot = Audio_TakeSoundSlot(AudioTable_Streams);
    AudioAsset* asset = Audio_New<AudioAsset>();
    Audio_SoundTable(AudioTable_Streams)[static_cast<size_t>(slot)] = asset;
    asset->streamed = true;
    asset->compressed = compressed;
    asset->alBuffer = 0;
    // Set before the file is read; the readers below then fill the same info. Their outcome does
    // not change the result: the id is handed out either way.
    asset->info.channels = 1;
    asset->name = path;
    asset->path = path;
    if (compressed) Vorbis_ReadFileInfo(path, &asset->info);
    else Wav_ReadFileInfo(path, &asset->info);
    *id = AudioId_Streams + slot;
    return ZQAL_RESULT_OK;
}

int32_t AudioSources_StreamFree(int32_t id)
{
    if (StreamContext::Get() == nullptr) return Audio_FailUninitialised();
    if (RecordOf(AudioTable_Streams, id) == nullptr)
        return Audio_FailInvalidIndex("Index did not map to an existing audio stream");
    // Voices must let go of the stream before its record disappears.
    StopVoicesOf(id);
    Audio_FreeSoundSlot(AudioTable_Streams, id - AudioId_Streams);
    return ZQAL_RESULT_OK;
}
