// Video playback over the host media system: the player's states, its
// clock, frames handed out when due, audio through a play queue fed from a
// ring of 16 engine buffers, and the start and end events.

#include "engine/Files/Graphics/Graphics_Video.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "host/media/MediaSystem.h"

namespace {

constexpr int32_t AsyncEvent_Video = 70;
constexpr int32_t AudioBufferCount = 16;
constexpr int32_t AudioBufferBytes = 4096;
constexpr int32_t AudioBufferAlignment = 2;
constexpr double AudioPriority = 100.0;
// The rates a play queue accepts; the queue would report any other as an
// error, and video reports nothing as a script error.
constexpr uint32_t QueueRateLowest = 8000, QueueRateHighest = 48000;
constexpr int32_t QueueChannels_Mono = 0, QueueChannels_Stereo = 1;
// Media times count units of 100 ns: 15,000,000 units are 1500 ms.
constexpr int64_t HundredNsPerMillisecond = 10000;
constexpr int64_t HundredNsPerMicrosecond = 10;

enum MediaLoadState : int32_t { Media_NotTried, Media_Unavailable, Media_Loaded };

// The play queue of the audio track, with the ring of buffers it plays from.
struct VideoAudioQueue {
    int32_t queue = -1;
    int32_t voice = -1;
    double gain = 1.0;
    int32_t buffers[AudioBufferCount];
    // Index of the buffer to fill next; it wraps from 15 to 0. Buffers are queued in ring order,
    // so while fewer than 16 are still queued this one is the longest out of use.
    int32_t ring = 0;
    int32_t freeCount = AudioBufferCount;

    VideoAudioQueue()
    {
        for (int32_t& b : buffers) b = Buffer_Create(AudioBufferBytes, eBuffer_Fast, AudioBufferAlignment);
    }
    // The voice plays from the queue and the queue refers to the buffers, so they are taken down
    // in that order.
    ~VideoAudioQueue()
    {
        if (voice >= 0 && Audio_SoundIsPlaying(voice)) Audio_SoundStop(voice);
        if (queue >= 0) Audio_QueueFree(queue);
        // The queue let go of the buffers first: they are freed whatever
        // they are counted as.
        for (int32_t b : buffers) {
            if (b >= 0) Buffer_Free(b);
        }
    }
    // A copy would hold the same queue and buffer ids and free them a second time.
    VideoAudioQueue(const VideoAudioQueue&) = delete;
    VideoAudioQueue& operator=(const VideoAudioQueue&) = delete;
};

// State of one opened video. After the end the object stays in state Closed without reader or
// audio queue, so code that uses either pointer has to check it first; size, duration and loop
// setting can still be read.
struct VideoPlayer {
    std::atomic<int32_t> state{VideoState_Created};
    int64_t duration = 0;
    bool loop = false;
    double appliedVolume = -1.0;
    double volume = 1.0;
    int32_t height = 720, width = 1280;
    int32_t stride = 0;
    uint32_t characteristics = 0;
    int32_t audioStream = -1, videoStream = -1;
    // Set by the first sample that is read. The clock stands still until then, so time spent
    // before the first read does not make the opening frames late.
    bool started = false;
    // End time of the latest video frame read, in 100 ns units. The next frame is due once clock
    // has reached it; both start at 0, so the first one is due at once.
    int64_t nextFrameTime = 0;
    int64_t clock = 0;
    std::unique_ptr<HostMediaReader> reader;
    HostMediaAudioFormat audioFormat;
    // Declared after the reader, so it is destroyed before it, the same order Video_Update uses at
    // the end of playback.
    std::unique_ptr<VideoAudioQueue> audio;
};

struct VideoModule {
    HostMediaSystem* media = nullptr;
    MediaLoadState load = Media_NotTried;
    std::unique_ptr<VideoPlayer> player;
};

VideoModule& V()
{
    // Never destroyed: a player left at exit would otherwise call into
    // audio and buffers while their own statics go away.
    static VideoModule* module = new VideoModule;
    return *module;
}

// The event's map has a single entry, "type", holding the event name.
void PostEvent(const char* type)
{
    AsyncEvent_Post(CreateDsMap(1, "type", 0.0, type), AsyncEvent_Video);
}

// The reason stands where the Windows build logged the failing call's result.
void LogFailure(const char* message, const std::string& reason)
{
    DebugConsole.Output("%s", message);
    DebugConsole.Output(" Error: %s.\n", reason.c_str());
}

// Settles once whether playback is possible. Video_Open calls this while load is Media_NotTried,
// so the message about missing support is logged on the first attempt and later opens return
// silently.
void LoadMedia()
{
    VideoModule& v = V();
    v.load = Media_Unavailable;
    if (v.media == nullptr) {
        DebugConsole.Output("Unable to load mfplat.dll, disabling video playback\n");
        return;
    }
    v.load = Media_Loaded;
}

// Opens the source, reads its properties and moves the player through Preparing to Playing. On
// failure it returns false without a reader and without posting an event, and Video_Open then
// discards the player.
bool OpenFile(VideoPlayer* p, const char* path)
{
    std::string reason;
    p->reader = V().media->Open(path, &reason);
    if (p->reader == nullptr) {
        LogFailure("Failed to create media file source.", reason);
        DebugConsole.Output("Failed to get file video source.\n");
        return false;
    }
    int32_t width = 0, height = 0;
    if (!p->reader->VideoSize(&width, &height)) {
        LogFailure("Error retrieving current media type from first video stream.", "no video stream");
        p->reader.reset();
        return false;
    }
    p->width = width;
    p->height = height;
    // Filled as a local first, so a source without an audio format leaves the player's own format
    // untouched.
    HostMediaAudioFormat format;
    if (p->reader->AudioFormat(&format)) p->audioFormat = format;

    p->state = VideoState_Preparing;
    p->duration = p->reader->Duration();
    p->characteristics = p->reader->Characteristics();
    p->stride = 0;
    p->audioStream = p->videoStream = -1;
    HostMediaStreamKind kind;
    // Stream indices are walked until StreamKind returns false. With several streams of one kind
    // the highest index wins: audio, video, audio gives audioStream 2 and videoStream 1.
    for (int32_t i = 0; p->reader->StreamKind(i, &kind); ++i) {
        if (kind == HostMediaStreamKind::Audio) {
            p->audioStream = i;
            // The queue object exists only for sources with an audio stream, which is why other
            // functions test the pointer before touching sound.
            if (p->audio == nullptr) p->audio = std::make_unique<VideoAudioQueue>();
        } else if (kind == HostMediaStreamKind::Video) {
            p->videoStream = i;
        }
    }
    PostEvent("video_start");
    p->nextFrameTime = 0;
    p->clock = 0;
    p->started = false;
    p->state = VideoState_Playing;
    return true;
}

// Copies one audio sample into the next ring buffer and queues it, creating the queue on the first
// usable sample and starting a voice when none is playing. Requires p->audio to be set.
void QueueAudio(VideoPlayer* p, const HostMediaSample& sample)
{
    VideoAudioQueue& q = *p->audio;
    // The free count is derived from what the queue still holds: with 13 buffers queued, 3 are
    // free. Writing into a queued buffer would change sound that has yet to be played.
    if (q.queue >= 0) q.freeCount = AudioBufferCount - Audio_QueueGetNumBuffers(q.queue);
    // No free buffer: the sample is dropped.
    if (q.queue >= 0 && q.freeCount <= 0) return;
    if (q.queue < 0) {
        const uint32_t rate = p->audioFormat.samplesPerSecond;
        // A rate outside 8000 to 48000 leaves the queue uncreated, so each sample is dropped here
        // and the picture plays on without sound.
        if (rate < QueueRateLowest || rate > QueueRateHighest) return;
        const int32_t channels = p->audioFormat.channels == 1 ? QueueChannels_Mono : QueueChannels_Stereo;
        q.queue = Audio_QueueCreate(eBuffer_S16, static_cast<int32_t>(rate), channels, 0);
        if (q.queue < 0) return;
    }
    IBuffer* buffer = Buffer_GetByIndex(q.buffers[q.ring]);
    if (buffer == nullptr || buffer->m_pData == nullptr) return;
    // At most one buffer's capacity is copied, which keeps the memcpy inside the 4096 bytes
    // allocated for it.
    const int32_t bytes = static_cast<int32_t>(std::min<size_t>(sample.bytes.size(), AudioBufferBytes));
    if (bytes <= 0) return;
    std::memcpy(buffer->m_pData, sample.bytes.data(), static_cast<size_t>(bytes));
    buffer->m_UsedSize = static_cast<uint32_t>(bytes);
    Audio_QueueBuffer(q.queue, q.buffers[q.ring], 0, bytes);
    // Advanced only after the buffer was queued, so the early returns above leave the same buffer
    // next in line.
    q.ring = (q.ring + 1) % AudioBufferCount;
    --q.freeCount;
    // A voice that stopped, for example because the queue ran dry, is replaced by a new one on the
    // same queue. It starts with the stored gain, so a volume set in the meantime is kept.
    if (q.voice < 0 || !Audio_SoundIsPlaying(q.voice)) {
        SoundPlayParams params;
        params.soundId = q.queue;
        params.priority = AudioPriority;
        params.gain = q.gain;
        q.voice = Audio_SoundPlay(params);
    }
}

// Reads samples of any stream until a video frame is due; true with the
// frame held when one was read.
bool ReadUntilDue(VideoPlayer* p, HostMediaSample* held)
{
    bool haveVideo = false;
    for (;;) {
        HostMediaSample sample;
        std::string reason;
        // A failed read ends the loop without changing the state, so a later Video_GetFrame tries
        // again.
        if (!p->reader->ReadSample(&sample, &reason)) break;
        bool last = false;
        // The flags are handled before the check for a sample, because a read may report the end
        // of the stream and carry no data.
        if ((sample.flags & HostMediaRead_EndOfStream) != 0) {
            if (p->loop) {
                if (!p->reader->SetPosition(0, &reason)) LogFailure("Failed to reset source reader position.", reason);
                // Clock and due time go back together with the position; a clock left at the old
                // end would make the frames of the next round count as late and be skipped.
                p->nextFrameTime = 0;
                p->clock = 0;
            } else {
                // The state only marks the end here; Video_Update releases the reader, which is
                // still in use in this loop.
                p->state = VideoState_Ending;
                last = true;
            }
        }
        if ((sample.flags & HostMediaRead_NewStream) != 0) {
            DebugConsole.Output("New stream detected in VideoPlayer index:%d\n", sample.stream);
        }
        if ((sample.flags & HostMediaRead_NativeTypeChanged) != 0) {
            DebugConsole.Output("Native type changed in VideoPlayer index:%d\n", sample.stream);
        }
        if ((sample.flags & HostMediaRead_CurrentTypeChanged) != 0) {
            DebugConsole.Output("Current type changed in VideoPlayer index:%d\n", sample.stream);
            // The row size can change along with the type, so it is fetched again. The sign is
            // dropped because the copy in Video_GetFrame steps forward through the rows.
            p->stride = std::abs(p->reader->VideoStride());
        }
        if (!sample.hasSample) break;
        p->started = true;
        if (sample.stream == p->videoStream) {
            if (p->stride == 0) p->stride = std::abs(p->reader->VideoStride());
            if (sample.duration >= 0) {
                p->nextFrameTime = sample.time + sample.duration;
                *held = std::move(sample);
                haveVideo = true;
                // Frames already late are passed over.
                if (p->clock < p->nextFrameTime) break;
            }
        } else if (sample.stream == p->audioStream && p->audio != nullptr) {
            QueueAudio(p, sample);
        }
        // A sample delivered together with the end flag has been handled by now, so a final frame
        // still reaches the caller.
        if (last) break;
    }
    return haveVideo;
}

} // namespace

// Has to be called before the first Video_Open, which records whether a system was present. The
// pointer is stored and not deleted here.
void Video_SetHostMedia(HostMediaSystem* system) { V().media = system; }

void Video_Open(const char* path)
{
    VideoModule& v = V();
    if (v.load == Media_NotTried) LoadMedia();
    if (v.load != Media_Loaded || path == nullptr) return;
    if (v.player == nullptr) {
        v.player = std::make_unique<VideoPlayer>();
    } else if (v.player->state != VideoState_Closed) {
        DebugConsole.Output("Please close video player before attempting to play a new one\n");
        return;
    }
    v.player->appliedVolume = -1.0;
    v.player->volume = 1.0;
    if (!OpenFile(v.player.get(), path)) {
        DebugConsole.Output("Video player being freed\n");
        v.player.reset();
    }
}

// Returns 1 when a frame was written, 2 when there is no new frame yet, and 0 when there is no
// open video or the frame can't be delivered. Reading here also feeds the audio queue, so sound
// depends on this being called regularly.
int32_t Video_GetFrame(uint32_t* pixels, int32_t width, int32_t height)
{
    VideoPlayer* p = V().player.get();
    if (p == nullptr || p->reader == nullptr) return 0;
    if (p->state == VideoState_Paused || p->clock < p->nextFrameTime) return 2;
    HostMediaSample frame;
    if (!ReadUntilDue(p, &frame)) return 2;
    const size_t rows = static_cast<size_t>(std::max(p->height, 0));
    // The sample must hold every full row: 720 rows with a stride of 5120 need 3,686,400 bytes.
    if (frame.bytes.size() < rows * static_cast<size_t>(p->stride)) return 0;
    if (pixels == nullptr || width <= 0 || height <= 0) return 0;
    // Only what both the caller's buffer and the video cover is written: a
    // buffer sized otherwise than the video neither over-reads the sample
    // nor overruns the buffer.
    const int32_t copyRows = std::min(height, p->height);
    // A stride in bytes divided by 4 gives the pixels stored per row, so a row is not read past
    // its own end.
    const int32_t copyColumns = std::min({width, p->width, p->stride / 4});
    for (int32_t y = 0; y < copyRows; ++y) {
        const uint8_t* row = frame.bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(p->stride);
        // The output rows are packed at the caller's width, while the source rows are spaced by
        // the stride, which may include padding.
        uint32_t* out = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < copyColumns; ++x) {
            uint32_t e;
            std::memcpy(&e, row + static_cast<size_t>(x) * 4, 4);
            // Swaps the lowest and third bytes, keeps the second and forces the top one to 255:
            // 0x00112233 becomes 0xFF332211.
            out[x] = 0xFF000000u | (e & 0xFFu) << 16 | (e & 0xFF00u) | (e >> 16 & 0xFFu);
        }
    }
    return 1;
}

// Advances the clock that decides when frames are due, and completes the ending that ReadUntilDue
// or Video_Close began.
void Video_Update()
{
    VideoPlayer* p = V().player.get();
    if (p == nullptr) return;
    if (p->volume != p->appliedVolume && p->audio != nullptr) {
        p->audio->gain = p->volume;
        if (p->audio->voice >= 0 && Audio_SoundIsPlaying(p->audio->voice)) {
            Audio_SoundSetGain(p->audio->voice, static_cast<float>(p->volume), 0);
        }
    }
    // A step of 16,667 microseconds adds 166,670 units, so a frame ending at 333,333 gives way to
    // the next after two steps. While paused the clock stands still.
    if (p->state == VideoState_Playing && p->started) p->clock += MainLoop_GetDeltaTime() * HundredNsPerMicrosecond;
    if (p->state == VideoState_Ending) {
        // Leaving Ending at once means that video_end is posted a single time for each video.
        p->state = VideoState_Closed;
        p->audio.reset();
        p->reader.reset();
        PostEvent("video_end");
    }
}

// Ending and Closed count as 0, the same as no player, so a video reads as stopped before
// video_end is posted.
int32_t Video_GetStatus()
{
    const VideoPlayer* p = V().player.get();
    if (p == nullptr) return 0;
    switch (p->state.load()) {
    case VideoState_Preparing: return 1;
    case VideoState_Playing: return 2;
    case VideoState_Paused: return 3;
    default: return 0;
    }
}

int32_t Video_IsClosed()
{
    const VideoPlayer* p = V().player.get();
    // Closed is reported as -1 and anything else as 0; Ending is not yet closed.
    return p == nullptr || p->state == VideoState_Closed ? -1 : 0;
}

int64_t Video_GetDuration()
{
    const VideoPlayer* p = V().player.get();
    return p != nullptr ? p->duration / HundredNsPerMillisecond : 0;
}

int64_t Video_GetPosition()
{
    const VideoPlayer* p = V().player.get();
    // Gives the end time of the latest frame read, not the running clock, so it moves in steps of
    // whole frames.
    return p != nullptr ? p->nextFrameTime / HundredNsPerMillisecond : 0;
}

int32_t Video_GetWidth()
{
    const VideoPlayer* p = V().player.get();
    return p != nullptr ? p->width : 0;
}

int32_t Video_GetHeight()
{
    const VideoPlayer* p = V().player.get();
    return p != nullptr ? p->height : 0;
}

int32_t Video_GetFormat() { return 0; }

int32_t Video_IsLooping()
{
    const VideoPlayer* p = V().player.get();
    return p != nullptr && p->loop ? 1 : 0;
}

void Video_EnableLoop(double value)
{
    if (VideoPlayer* p = V().player.get()) p->loop = value > 0.5;
}

// Reports what is being heard: the gain while a voice plays and 0 while none does. Without a
// player or an audio track the answer is 1.
double Video_GetVolume()
{
    const VideoPlayer* p = V().player.get();
    if (p == nullptr || p->audio == nullptr) return 1.0;
    if (p->audio->voice >= 0 && Audio_SoundIsPlaying(p->audio->voice)) return p->audio->gain;
    return 0.0;
}

void Video_SetVolume(double value)
{
    VideoPlayer* p = V().player.get();
    if (p == nullptr || value == p->appliedVolume) return;
    p->volume = value;
    if (p->audio == nullptr) return;
    // Stored even when nothing is playing, since QueueAudio takes the gain from here for the next
    // voice it starts.
    p->audio->gain = value;
    if (p->audio->voice >= 0 && Audio_SoundIsPlaying(p->audio->voice)) {
        Audio_SoundSetGain(p->audio->voice, static_cast<float>(value), 0);
    }
}

void Video_Seek(double milliseconds)
{
    VideoPlayer* p = V().player.get();
    if (p == nullptr) return;
    if ((p->characteristics & HostMediaSource_CanSeek) != 0 && p->reader != nullptr) {
        std::string reason;
        // Held inside the signed 64-bit range the reader takes.
        double time = milliseconds * static_cast<double>(HundredNsPerMillisecond);
        // The negated comparison also catches NaN, which becomes 0. Converting a double beyond the
        // 64-bit range to an integer is undefined, hence the limits: 1500 ms passes through as
        // 15,000,000.
        if (!(time > -9.2e18)) time = time != time ? 0.0 : -9.2e18;
        if (time > 9.2e18) time = 9.2e18;
        if (!p->reader->SetPosition(static_cast<int64_t>(time), &reason)) LogFailure("Error seeking video", reason);
        return;
    }
    DebugConsole.Output("Error seeking video (No capability)\n");
}

void Video_Pause()
{
    VideoPlayer* p = V().player.get();
    int32_t playing = VideoState_Playing;
    // Swaps the state only if it is still Playing, so a pause can't overwrite Ending or Closed and
    // hold back the end of the video.
    if (p != nullptr) p->state.compare_exchange_strong(playing, VideoState_Paused);
}

void Video_Resume()
{
    VideoPlayer* p = V().player.get();
    int32_t paused = VideoState_Paused;
    if (p != nullptr) p->state.compare_exchange_strong(paused, VideoState_Playing);
}

void Video_Close()
{
    VideoPlayer* p = V().player.get();
    // Requests the end; the resources are released and video_end is posted by the next
    // Video_Update.
    if (p != nullptr && p->state != VideoState_Closed) p->state = VideoState_Ending;
}

int32_t Video_GetState()
{
    const VideoPlayer* p = V().player.get();
    return p != nullptr ? p->state.load() : -1;
}

int32_t Video_GetAudioBuffer(int32_t ring)
{
    const VideoPlayer* p = V().player.get();
    if (p == nullptr || p->audio == nullptr || ring < 0 || ring >= AudioBufferCount) return -1;
    return p->audio->buffers[ring];
}

void Video_ResetForTest()
{
    VideoModule& v = V();
    v.player.reset();
    // Makes the next open check for a host system again.
    v.load = Media_NotTried;
}
