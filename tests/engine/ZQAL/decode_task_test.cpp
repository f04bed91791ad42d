// Decode tasks on the four workers: a decoded voice's queue fills with its
// stream's samples, messages from the game thread reach the task, a stop
// closes it, a failed open stops the voice at the next tick, and the voice
// limit resizes the queue pool around rebuilt workers.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/ZQAL/src/BufferQueue.h"
#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/DecodeTask.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"
#include "tests/support/VorbisFixture.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZqalLibrary.h"

namespace {

const std::vector<uint8_t>& Ogg()
{
    static const std::vector<uint8_t> ogg = VorbisFixture_Encode(VorbisFixture_Sine(44100, 2, 44100), 2, 44100);
    return ogg;
}

class AudioDecodeTest : public ::testing::Test {
protected:
    // A voice of a compressed asset held in memory.
    AudioNoise* PlayCompressed(int32_t* assetId = nullptr)
    {
        const int32_t id = library.AddAsset("music", 102, 1.0f, Ogg());
        if (assetId != nullptr) *assetId = id;
        return Start(id);
    }

    AudioNoise* Start(int32_t soundId)
    {
        const int32_t voiceId = Audio_Play(AudioPlayRequest(soundId, 1.0, false));
        return voiceId < 0 ? nullptr : Audio_FindVoice(voiceId);
    }

    BufferQueue* QueueOf(const AudioNoise* voice) { return library.Record(voice->SourceName())->bufferQueue; }

    // Takes the queue's blocks as the source would until the stream has
    // ended and nothing is left, or `bytes` bytes have come.
    std::vector<uint8_t> Consume(BufferQueue* queue, size_t bytes = SIZE_MAX)
    {
        std::vector<uint8_t> out;
        const bool done = WaitFor([&] {
            while (StreamBlock* block = queue->TakeFilled()) {
                out.insert(out.end(), block->data, block->data + block->written);
                queue->ReleaseBlock(block->bufferId);
            }
            return out.size() >= bytes || (queue->GetFlags() & BufferQueue_StreamEnded) != 0;
        });
        EXPECT_TRUE(done);
        while (StreamBlock* block = queue->TakeFilled()) {
            out.insert(out.end(), block->data, block->data + block->written);
            queue->ReleaseBlock(block->bufferId);
        }
        return out;
    }

    ZqalLibrary library{true};
};

TEST_F(AudioDecodeTest, ADecodedVoiceQueueFillsWithItsStreamsSamples)
{
    AudioNoise* voice = PlayCompressed();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->decoded);
    int32_t type = 0;
    ZQOpenAL::SourceGetInt(voice->SourceName(), AL_SOURCE_TYPE, &type);
    EXPECT_EQ(type, AL_STREAMING);
    BufferQueue* queue = QueueOf(voice);
    ASSERT_NE(queue, nullptr);

    const VorbisFixture_Reference pcm = VorbisFixture_Decode(Ogg());
    const std::vector<uint8_t> got = Consume(queue);
    ASSERT_EQ(got.size(), pcm.samples.size() * 2);
    EXPECT_EQ(std::memcmp(got.data(), pcm.samples.data(), got.size()), 0);
    EXPECT_EQ(ZqalLog::Take().size(), 0u);
}

// Whether the frames run through the sound's frames [start, end) over and
// over, beginning anywhere inside them.
bool LoopsWithin(const std::vector<uint8_t>& bytes, const VorbisFixture_Reference& pcm, size_t start, size_t end)
{
    const auto* frames = reinterpret_cast<const uint32_t*>(bytes.data());
    const auto* source = reinterpret_cast<const uint32_t*>(pcm.samples.data());
    const size_t count = bytes.size() / 4;
    for (size_t k0 = start; k0 < end; ++k0) {
        size_t i = 0;
        while (i < count && frames[i] == source[start + (k0 - start + i) % (end - start)]) ++i;
        if (i == count) return true;
    }
    return false;
}

TEST_F(AudioDecodeTest, LoopSettingsReachTheTaskAsMessages)
{
    // The voice's loop at the start goes with the task.
    const int32_t asset = library.AddAsset("music", 102, 1.0f, Ogg());
    Audio_SetSoundLoopEnd(asset, 0.1);
    const int32_t voiceId = Audio_Play(AudioPlayRequest(asset, 1.0, true));
    AudioNoise* voice = Audio_FindVoice(voiceId);
    ASSERT_NE(voice, nullptr);
    const VorbisFixture_Reference pcm = VorbisFixture_Decode(Ogg());
    BufferQueue* queue = QueueOf(voice);
    std::vector<uint8_t> got = Consume(queue, 3 * 16384);
    ASSERT_GE(got.size(), 3u * 16384);
    EXPECT_TRUE(LoopsWithin(got, pcm, 0, 4410));

    // A change while it plays is a message: the source is not touched, and
    // soon the sound loops inside the new loop.
    voice->SetLoopStart(0.05);
    EXPECT_EQ(voice->GetLoopStart(), 0.05);
    Consume(queue, 4 * 16384);
    got = Consume(queue, 16384);
    EXPECT_TRUE(LoopsWithin(std::vector<uint8_t>(got.end() - 8192, got.end()), pcm, 2205, 4410));
    EXPECT_TRUE(ZqalLog::Take().empty());
}

// A seek flushes the voice's queue at once, and its message reaches the task
// later: what the task decodes in between is from the old place and must not
// play, nor may the position read back from it. The task is run here step by
// step in place of a worker, so the order is certain.
TEST_F(AudioDecodeTest, BlocksDecodedBetweenASeeksFlushAndItsMessageAreRefused)
{
    int32_t assetId = -1;
    AudioNoise* voice = PlayCompressed(&assetId);
    ASSERT_NE(voice, nullptr);
    DecodeTask task(*Audio_FindSound(assetId), *voice);
    BufferQueue* queue = QueueOf(voice);
    ASSERT_NE(queue, nullptr);
    task.Start();
    ASSERT_TRUE(WaitFor([&] {
        task.CheckOpen();
        return task.GetState() == DecodeTask_Running;
    }));
    const auto drain = [&] {
        std::vector<int64_t> starts;
        while (StreamBlock* block = queue->TakeFilled()) {
            starts.push_back(block->markers.empty() ? -1 : block->markers.front().streamFrame);
            queue->ReleaseBlock(block->bufferId);
        }
        return starts;
    };
    task.Run();
    EXPECT_EQ(drain(), (std::vector<int64_t>{0, 4096}));

    queue->RecycleFilled();
    task.Run();
    EXPECT_TRUE(drain().empty());

    task.Post(DecodeMessage::SeekAfterFlush(0.75));
    task.Run();
    const std::vector<int64_t> after = drain();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), 33075);

    // A seek the task makes without a flush (a voice's start) changes no count.
    task.Post(DecodeMessage::Seconds(DecodeMessage_Seek, 0.25));
    task.Run();
    const std::vector<int64_t> started = drain();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), 11025);
}

TEST_F(AudioDecodeTest, AStopClosesTheTaskWhichTheNextTickDestroys)
{
    int32_t asset = -1;
    AudioNoise* voice = PlayCompressed(&asset);
    ASSERT_NE(voice, nullptr);
    const int32_t voiceId = static_cast<int32_t>(voice->voiceId);
    const AudioAsset* record = Audio_FindSound(asset);
    const auto readsSound = [&] {
        return StreamContext::Get()->ReadsMemory(record->pendingData, record->pendingData + record->pendingLength);
    };
    EXPECT_TRUE(readsSound());
    EXPECT_FALSE(Audio_GroupIsSilent(0));
    Audio_StopSoundNoise(voice, true);
    EXPECT_FALSE(voice->active);
    // The group is silent only once the task no longer reads its sound.
    ASSERT_TRUE(WaitFor([&] { return !readsSound(); }));
    EXPECT_TRUE(Audio_GroupIsSilent(0));

    ZqalLog::Clear();
    StreamContext::Get()->PostMessage(voiceId, DecodeMessage::Looping(true));
    EXPECT_TRUE(ZqalLog::Contains("Warning: Message for sound with id " + std::to_string(voiceId) +
                                  " was rejected as it has finished and is waiting to deinitialise\n"));
    library.Tick();
    StreamContext::Get()->PostMessage(voiceId, DecodeMessage::Looping(true));
    EXPECT_TRUE(ZqalLog::Contains("Error: Could not find decoding task for sound with id " + std::to_string(voiceId) + "\n"));
    // Stopped once: one end record, marked stopped.
    const std::vector<PlaybackEndRecord> ended = library.Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].GetVoiceId(), voiceId);
    EXPECT_TRUE(ended[0].WasStopped());
    // Both sides let go of the queue: it is back in the pool.
    EXPECT_EQ(StreamContext::Get()->GetBufferQueuePool()->FreeCount(), 64);
}

TEST_F(AudioDecodeTest, AStreamThatFailsToOpenStopsItsVoiceAtTheNextTick)
{
    const std::string missing = Zqal_TempPath("zqal-missing.wav").string();
    int32_t stream = -1;
    ASSERT_EQ(AudioSources_StreamCreate(missing.c_str(), false, &stream), ZQAL_RESULT_OK);
    EXPECT_TRUE(ZqalLog::Contains("Error: Failed to open file stream\n"));
    EXPECT_EQ(Audio_FindSound(stream)->info.duration, -1.0);
    ZqalLog::Clear();
    AudioNoise* voice = Start(stream);
    ASSERT_NE(voice, nullptr);
    const int32_t voiceId = static_cast<int32_t>(voice->voiceId);
    ASSERT_TRUE(WaitFor([&] {
        library.Tick();
        return !voice->active;
    }));
    bool logged = false;
    for (const ZqalLog::Line& line : ZqalLog::Take())
        logged = logged || (line.level == AudioLog_Error && line.text == "Error: Failed to open file stream\n");
    EXPECT_TRUE(logged);
    EXPECT_EQ(library.State(voice->SourceName()), AL_STOPPED);
    library.Tick();
    const std::vector<PlaybackEndRecord> ended = library.Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].GetVoiceId(), voiceId);
    EXPECT_EQ(ended[0].GetSoundId(), stream);
    EXPECT_TRUE(ended[0].WasStopped());
    EXPECT_EQ(StreamContext::Get()->GetBufferQueuePool()->FreeCount(), 64);
    EXPECT_EQ(AudioSources_StreamFree(stream), ZQAL_RESULT_OK);
    EXPECT_EQ(AudioSources_StreamFree(stream), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index did not map to an existing audio stream");
}

// While the mixing is stepped the workers leave the tasks alone: a voice's
// stream opens and decodes on the game's frames only, so how much of it is
// ready when a frame mixes is the same in every playback.
TEST_F(AudioDecodeTest, SteppedADecodedVoiceDecodesOnTheFramesOnly)
{
    SteppedMix_Enable();
    AudioNoise* voice = PlayCompressed();
    ASSERT_NE(voice, nullptr);
    BufferQueue* queue = QueueOf(voice);
    ASSERT_NE(queue, nullptr);
    // Several of the workers' cadences pass without a frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(queue->TakeFilled(), nullptr) << "a worker decoded between frames";
    StreamContext::Get()->ProcessInline();
    StreamBlock* block = queue->TakeFilled();
    ASSERT_NE(block, nullptr) << "the frame's advance opened the stream and decoded its first block";
    const VorbisFixture_Reference pcm = VorbisFixture_Decode(Ogg());
    ASSERT_LE(block->written, pcm.samples.size() * 2);
    EXPECT_EQ(std::memcmp(block->data, pcm.samples.data(), block->written), 0);
    queue->ReleaseBlock(block->bufferId);
    SteppedMix_ResetForTest();
}

TEST_F(AudioDecodeTest, AStreamedWavVoicePlaysItsFile)
{
    const std::string path = std::string(LH_AUDIO_DATA) + "/sine_stereo16_44100.wav";
    int32_t stream = -1;
    ASSERT_EQ(AudioSources_StreamCreate(path.c_str(), false, &stream), ZQAL_RESULT_OK);
    const AudioAsset* record = Audio_FindSound(stream);
    EXPECT_EQ(stream, AudioId_Streams);
    EXPECT_EQ(record->info.sampleRate, 44100);
    EXPECT_EQ(record->info.channels, 2);
    EXPECT_DOUBLE_EQ(record->info.duration, 0.1);
    AudioNoise* voice = Start(stream);
    ASSERT_NE(voice, nullptr);
    const std::vector<uint8_t> got = Consume(QueueOf(voice));
    EXPECT_EQ(got.size(), 4410u * 4);
}

TEST_F(AudioDecodeTest, TheVoiceLimitResizesTheQueuePoolAroundNewWorkers)
{
    StreamContext* context = StreamContext::Get();
    struct Case {
        uint64_t voices;
        int32_t queues;
    } cases[] = {{40, 32}, {20, 20}, {128, 64}};
    for (const Case& c : cases) {
        context->SetMaxVoices(c.voices);
        EXPECT_EQ(context->GetMaxVoices(), c.voices);
        EXPECT_EQ(context->GetBufferQueuePool()->Size(), c.queues);
        EXPECT_EQ(context->GetBufferQueuePool()->FreeCount(), c.queues);
    }
    // The new workers decode.
    AudioNoise* voice = PlayCompressed();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(Consume(QueueOf(voice)).size(), VorbisFixture_Decode(Ogg()).samples.size() * 2);
}

} // namespace
