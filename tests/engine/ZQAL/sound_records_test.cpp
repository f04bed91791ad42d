// Sound records: asset registration and preparation, buffer sounds, audio
// queues with their events, playback positions, and stopping many voices.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "tests/support/VorbisFixture.h"
#include "tests/support/ZqalLibrary.h"

namespace {

using namespace ZQOpenAL;

// The values wrap in 16 bits once the index passes 4,681, where the product is 32,767; index 4,682
// gives -32,762.
std::vector<int16_t> Ramp(size_t samples)
{
    std::vector<int16_t> v(samples);
    for (size_t i = 0; i < samples; ++i) v[i] = static_cast<int16_t>(i * 7);
    return v;
}

// Googletest builds a new fixture for each test, so each one starts with its own library. The
// tests that expect ids such as 0, 100000 and 200000 count on being the first to allocate them.
class AudioSoundTest : public ::testing::Test {
protected:
    ZqalLibrary library;
};

TEST_F(AudioSoundTest, KindCodesSetTheRecordsFlags)
{
    // The codes sit on the edges of the ranges: 1, 99 and 100 are streamed and compressed, while 0
    // and 101 on either side set no flag at all.
    struct Case {
        int32_t kind;
        bool streamed, compressed, decompress, placeholder;
    } cases[] = {
        {-3, false, false, false, false}, {0, false, false, false, false},  {1, true, true, false, false},
        {99, true, true, false, false},   {100, true, true, false, false},  {101, false, false, false, false},
        {102, false, true, false, false}, {103, false, false, true, false}, {104, false, false, false, true},
        {105, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int32_t id = library.AddAsset(("k" + std::to_string(c.kind)).c_str(), c.kind);
        const AudioAsset* asset = Audio_FindSound(id);
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->streamed, c.streamed);
        EXPECT_EQ(asset->compressed, c.compressed);
        EXPECT_EQ(asset->decompressOnLoad, c.decompress);
        EXPECT_EQ(asset->placeholder, c.placeholder);
        // Either flag is enough: 102 is compressed without being streamed and is still stream-fed,
        // while 103 is not, because its data is decoded on load.
        EXPECT_EQ(asset->IsStreamFed(), c.streamed || c.compressed);
    }
}

TEST_F(AudioSoundTest, RegistrationKeepsTheFirstAssetOfAName)
{
    const ZQAL_SoundDescription first{"jump", "sounds/jump.wav", 0, 0.5f, 0, 3, 1.25f};
    int32_t a = -1;
    int32_t b = -1;
    ASSERT_EQ(ZQAL_SoundAdd(&first, &a), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_SoundAdd(&first, &b), ZQAL_RESULT_OK);
    EXPECT_EQ(a, 0);
    // A repeated name is no error. The second registration gets a record and an id of its own, and
    // only the lookup by name settles on the first.
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Audio_FindAssetByName("jump"), 0);
    EXPECT_EQ(Audio_FindAssetByName("fall"), -1);
    EXPECT_STREQ(Audio_GetAssetName(1), "jump");
    EXPECT_EQ(Audio_GetAssetName(2), nullptr);
    const AudioAsset* asset = Audio_FindSound(a);
    EXPECT_EQ(asset->path, "sounds/jump.wav");
    EXPECT_EQ(asset->gain.GetCurrent(), 0.5f);
    EXPECT_EQ(asset->indexInGroup, 3u);
    // 1.25 and the gain of 0.5 are exact in binary, so passing through float does not disturb the
    // equality.
    EXPECT_EQ(asset->info.duration, 1.25);
    EXPECT_EQ(ZQAL_SoundAdd(nullptr, &a), ZQAL_RESULT_NULL_PARAMETER);
    EXPECT_EQ(ZQAL_SoundAdd(&first, nullptr), ZQAL_RESULT_NULL_PARAMETER);
    // The id spaces: voice ids and ids past a table's end name no sound.
    EXPECT_EQ(Audio_FindSound(-1), nullptr);
    EXPECT_EQ(Audio_FindSound(399999), nullptr);
    EXPECT_EQ(Audio_FindSound(400000), nullptr);
    // Two assets are registered, with ids 0 and 1, so 2 is the first id past the end of their
    // table.
    EXPECT_EQ(Audio_FindSound(2), nullptr);
}

TEST_F(AudioSoundTest, PreparingTurnsDataIntoWhatVoicesPlay)
{
    // A WAV image becomes a buffer over its samples.
    const std::vector<int16_t> samples = Ramp(200);
    const int32_t wav = library.AddAsset("wav", 0, 1, Zqal_WavImage(samples, 2, 22050));
    const AudioAsset* asset = Audio_FindSound(wav);
    ASSERT_GT(asset->alBuffer, 0);
    const ALbuffer* buffer = library.context->FindBuffer(static_cast<uint32_t>(asset->alBuffer));
    EXPECT_EQ(buffer->format, AL_FORMAT_STEREO16);
    // Length counts frames, not samples: 200 samples in two channels make 100.
    EXPECT_EQ(buffer->length, 100u);
    EXPECT_EQ(buffer->frequency, 22050);

    // Compressed data waits for the voices that decode it.
    const std::vector<uint8_t> ogg = VorbisFixture_Encode(VorbisFixture_Sine(2000, 1, 22050), 1, 22050);
    const AudioAsset* pending = Audio_FindSound(library.AddAsset("ogg", 102, 1, ogg));
    EXPECT_EQ(pending->pendingLength, ogg.size());
    EXPECT_NE(pending->pendingData, nullptr);

    // Decoded when prepared: then it plays like any buffer, which owns the samples.
    const int32_t decodedId = library.AddAsset("decoded", 103, 1, ogg);
    const AudioAsset* decoded = Audio_FindSound(decodedId);
    // Once decoded, the record carries neither flag, so its voices take the plain buffer path and
    // have no decoder of their own, as the check on the voice below confirms.
    EXPECT_FALSE(decoded->streamed || decoded->compressed);
    ASSERT_GT(decoded->alBuffer, 0);
    const ALbuffer* samplesBuffer = library.context->FindBuffer(static_cast<uint32_t>(decoded->alBuffer));
    EXPECT_TRUE(samplesBuffer->ownsData);
    // The expected length comes from decoding the same image with the fixture, so the test need
    // not assume that encoding preserves the 2,000 frames exactly.
    EXPECT_EQ(samplesBuffer->length, static_cast<uint32_t>(VorbisFixture_Decode(ogg).Frames()));
    EXPECT_TRUE(ZqalLog::Contains("Decoding decoded..."));
    const int32_t voiceId = Audio_Play(AudioPlayRequest(decodedId, 1, false));
    EXPECT_FALSE(Audio_FindVoice(voiceId)->decoded);
    EXPECT_EQ(library.Record(Audio_FindVoice(voiceId)->SourceName())->current, samplesBuffer);
    EXPECT_EQ(samplesBuffer->label, "decoded");

    // A bad image leaves the record without a buffer, which then cannot play.
    ZqalLog::Clear();
    // The image is only a RIFF tag and a zero size. The log was cleared first so that the message
    // can only come from this asset, which is still registered and keeps its id.
    const int32_t bad = library.AddAsset("bad", 0, 1, {'R', 'I', 'F', 'F', 0, 0, 0, 0});
    EXPECT_TRUE(ZqalLog::Contains("Error: Failed to create AL buffer from file image"));
    EXPECT_EQ(Audio_FindSound(bad)->alBuffer, 0);
    EXPECT_EQ(Audio_Play(AudioPlayRequest(bad, 1, false)), -1);

    // Freeing the record's buffer.
    AudioAsset* freed = Audio_FindSound(wav);
    FreeALBuffer(*freed);
    // A freed buffer is marked by -1, whereas a failed creation leaves 0. Code that asks whether a
    // record has a buffer must therefore test for a value above zero.
    EXPECT_EQ(freed->alBuffer, -1);
    EXPECT_EQ(library.context->FindBuffer(static_cast<uint32_t>(asset->alBuffer)), nullptr);
}

TEST_F(AudioSoundTest, BufferSoundsOverSampleMemory)
{
    const std::vector<int16_t> second = Ramp(22050);                  // 44,100 bytes
    std::vector<uint8_t> odd(44101, 1);
    int32_t id = -1;
    // The 44,100 bytes are 16-bit stereo, four bytes a frame, so they hold 11,025 frames: exactly
    // one second at 11,025 Hz. The 7 is the caller's own buffer id, which freeing the sound hands
    // back.
    ASSERT_EQ(AudioSources_BufferSoundCreate(second.data(), 7, 2, 11025, 0, 44100, 1, &id), ZQAL_RESULT_OK);
    EXPECT_EQ(id, 100000);
    const AudioAsset* sound = Audio_FindSound(id);
    EXPECT_DOUBLE_EQ(sound->info.duration, 1.0);
    EXPECT_EQ(sound->info.channels, 2);
    EXPECT_EQ(sound->name, "buffer sound: 100000");
    // The buffer points straight at the caller's samples instead of a copy, so that memory has to
    // outlive the sound.
    EXPECT_EQ(library.context->FindBuffer(static_cast<uint32_t>(sound->alBuffer))->data, second.data());

    int32_t failed = -1;
    // One byte more than the sound above: 44,101 does not divide into four-byte frames, so
    // creation fails and must leave no record behind.
    EXPECT_EQ(AudioSources_BufferSoundCreate(odd.data(), 8, 2, 11025, 0, 44101, 1, &failed), ZQAL_RESULT_FAILED);
    EXPECT_STREQ(ZQAL_GetLastError(), "Failed to buffer the given data");
    EXPECT_EQ(Audio_FindSound(100001), nullptr);
    // 8-bit mono from an offset; it takes the slot the failure left free.
    ASSERT_EQ(AudioSources_BufferSoundCreate(odd.data(), 9, 1, 8000, 1, 4000, 0, &failed), ZQAL_RESULT_OK);
    EXPECT_EQ(failed, 100001);
    // At one byte a frame, 4,000 bytes at 8,000 Hz last half a second; the offset only moves the
    // start.
    EXPECT_DOUBLE_EQ(Audio_FindSound(failed)->info.duration, 0.5);

    // Freeing stops its voices at once and hands back the caller's buffer id.
    AudioNoise* voice = Audio_FindVoice(Audio_Play(AudioPlayRequest(id, 1, false)));
    ASSERT_NE(voice, nullptr);
    uint32_t caller = 0;
    EXPECT_EQ(AudioSources_BufferSoundFree(id, &caller), ZQAL_RESULT_OK);
    EXPECT_EQ(caller, 7u);
    // The pointer is read after its voice has been stopped, so this check depends on voice records
    // staying in place when they go inactive.
    EXPECT_FALSE(voice->active);
    EXPECT_EQ(AudioSources_BufferSoundFree(id, &caller), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index did not map to an existing buffer sound");
    ASSERT_EQ(AudioSources_BufferSoundCreate(second.data(), 3, 2, 11025, 0, 400, 0, &id), ZQAL_RESULT_OK);
    EXPECT_EQ(id, 100000); // the freed id comes back
}

TEST_F(AudioSoundTest, QueuesPlayTheirBuffersInTurnAndReportEachOne)
{
    const std::vector<int16_t> a = Ramp(480);
    const std::vector<int16_t> b = Ramp(960);
    int32_t queue = -1;
    ASSERT_EQ(AudioSources_QueueCreate(2, 48000, 0, true, &queue), ZQAL_RESULT_OK);
    EXPECT_EQ(queue, 200000);
    EXPECT_TRUE(ZqalLog::Contains("create queue 200000"));
    // Playing a queue that has no buffers yet.
    EXPECT_EQ(Audio_Play(AudioPlayRequest(queue, 1, false)), -1);
    EXPECT_TRUE(ZqalLog::Contains("Error: Audio queue has no queued buffers"));

    int32_t voiceA = -1;
    int32_t voiceB = -1;
    // Lengths are in bytes: 480 samples take 960 bytes and make 240 stereo frames, and the second
    // buffer holds 480 frames.
    ASSERT_EQ(AudioSources_QueueBuffer(queue, a.data(), 11, 0, 960, &voiceA), ZQAL_RESULT_OK);
    ASSERT_EQ(AudioSources_QueueBuffer(queue, b.data(), 12, 0, 1920, &voiceB), ZQAL_RESULT_OK);
    // Queueing does not use up a voice id: both calls report the same value, and the play below
    // returns the one after it.
    EXPECT_EQ(voiceA, voiceB);
    int32_t count = 0;
    EXPECT_EQ(AudioSources_QueueGetNumBuffers(queue, &count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(AudioSources_QueueBuffer(queue + 1, a.data(), 1, 0, 960, &voiceA), ZQAL_RESULT_INVALID_INDEX);

    // A looping play of a queue does not loop; the queue's own voice plays.
    const int32_t played = Audio_Play(AudioPlayRequest(queue, 1, true));
    ASSERT_EQ(played, voiceB + 1);
    AudioNoise* voice = Audio_FindVoice(played);
    EXPECT_FALSE(voice->loop);
    EXPECT_EQ(Audio_Play(AudioPlayRequest(queue, 1, false)), -1);
    EXPECT_TRUE(ZqalLog::Contains("Error: Can only play one instance of each audio queue"));
    float seconds = -1;
    // A queue has no position of its own, so the query is answered through the voice now playing
    // it. Without a voice the same call fails, as the test of playback positions shows.
    EXPECT_EQ(Audio_GetPlaybackPosition(queue, &seconds), ZQAL_RESULT_OK);

    // Two blocks make 512 frames: past the 240 of the first buffer but short of the 720 of both
    // together. One buffer is therefore finished and the other still queued when the queue is
    // freed.
    library.MixFloat(256);
    library.MixFloat(256); // the first buffer is done
    library.Tick();
    ASSERT_EQ(Audio_QueueEvents().size(), 1u);
    EXPECT_EQ(Audio_QueueEvents()[0].queueId, queue);
    EXPECT_EQ(Audio_QueueEvents()[0].bufferId, 11);
    EXPECT_EQ(Audio_QueueEvents()[0].shutdown, 0);
    // Each queued buffer is held as a buffer sound, and the first one took the first id of that
    // range.
    EXPECT_EQ(Audio_FindSound(100000), nullptr); // its buffer sound is gone

    // Freeing the queue reports what was still queued, as a shut-down.
    EXPECT_EQ(AudioSources_QueueFree(queue), ZQAL_RESULT_OK);
    // The event list still holds the earlier entry, so the one reported by the shut-down comes
    // second.
    ASSERT_EQ(Audio_QueueEvents().size(), 2u);
    EXPECT_EQ(Audio_QueueEvents()[1].bufferId, 12);
    EXPECT_EQ(Audio_QueueEvents()[1].shutdown, 1);
    EXPECT_FALSE(voice->active);
    EXPECT_EQ(AudioSources_QueueFree(queue), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index did not map to an existing audio queue");
}

TEST_F(AudioSoundTest, PlaybackPositionsOfSoundsAndVoices)
{
    const int32_t sound = library.AddAsset("s", 0, 0.5f, Zqal_WavImage(Ramp(24000), 1, 48000));
    // The sound lasts 24,000 / 48,000 = 0.5 s, and a position equal to the duration is already
    // refused. A negative one, by contrast, is accepted and becomes zero.
    EXPECT_EQ(Audio_SetPlaybackPosition(sound, 0.5f), ZQAL_RESULT_INVALID_VALUE);
    EXPECT_STREQ(ZQAL_GetLastError(), "Audio playback position cannot be greater than its duration");
    EXPECT_EQ(Audio_SetPlaybackPosition(sound, -3.0f), ZQAL_RESULT_OK);
    float seconds = -1;
    EXPECT_EQ(Audio_GetPlaybackPosition(sound, &seconds), ZQAL_RESULT_OK);
    EXPECT_EQ(seconds, 0.0f);
    EXPECT_EQ(Audio_SetPlaybackPosition(sound, 0.25f), ZQAL_RESULT_OK);
    EXPECT_EQ(Audio_GetPlaybackPosition(sound, &seconds), ZQAL_RESULT_OK);
    EXPECT_EQ(seconds, 0.25f);

    int32_t queue = -1;
    AudioSources_QueueCreate(2, 48000, 0, false, &queue);
    // Seeking is refused because the id is a queue, whether or not it has a voice, and the error
    // differs from the one for a missing voice.
    EXPECT_EQ(Audio_SetPlaybackPosition(queue, 0.1f), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Audio queues do not support seek operations");
    EXPECT_EQ(Audio_GetPlaybackPosition(queue, &seconds), ZQAL_RESULT_INVALID_VOICE); // no voice yet
    EXPECT_EQ(Audio_GetPlaybackPosition(-5, &seconds), ZQAL_RESULT_INVALID_VOICE);
    EXPECT_EQ(Audio_GetPlaybackPosition(450000, &seconds), ZQAL_RESULT_INVALID_VOICE);
    // The range of the id decides the error: an unused id in the asset range is a bad index, while
    // a negative id or one from 400000 up is a bad voice.
    EXPECT_EQ(Audio_GetPlaybackPosition(12345, &seconds), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(Audio_SetPlaybackPosition(450000, 0.1f), ZQAL_RESULT_INVALID_VOICE);

    const int32_t voiceId = Audio_Play(AudioPlayRequest(sound, 1, false));
    library.MixFloat(64);
    EXPECT_EQ(Audio_SetPlaybackPosition(voiceId, 0.125f), ZQAL_RESULT_OK);
    // 0.125 s at 48,000 Hz is frame 6,000. Nothing is mixed after the seek, so the source still
    // stands exactly there.
    EXPECT_EQ(library.Record(Audio_FindVoice(voiceId)->SourceName())->offset, 6000u);
    EXPECT_EQ(Audio_GetPlaybackPosition(voiceId, &seconds), ZQAL_RESULT_OK);
    EXPECT_EQ(seconds, 0.125f);
}

TEST_F(AudioSoundTest, GainsRampOrJumpAndStopsReachEveryVoiceOfASound)
{
    const int32_t sound = library.AddAsset("s", 0, 0.5f, Zqal_WavImage(Ramp(24000), 1, 48000));
    AudioNoise* a = Audio_FindVoice(Audio_Play(AudioPlayRequest(sound, 1, false)));
    AudioNoise* b = Audio_FindVoice(Audio_Play(AudioPlayRequest(sound, 1, false)));
    setGainForSoundImmediate(sound, 0.5f);
    // The target sent to a source is the sound's gain times the voice's own: 0.5 times 1 for both
    // voices here. Halving the second voice's gain below brings it alone to 0.25.
    EXPECT_EQ(library.Record(a->SourceName())->targetGain, 0.5f);
    EXPECT_EQ(library.Record(b->SourceName())->targetGain, 0.5f);
    Audio_SetNoiseGain(b, 0.5f, 0);
    EXPECT_EQ(library.Record(b->SourceName())->targetGain, 0.25f);
    // A timed change runs on the ramp; the tick sends where it has got to.
    Audio_SetSoundGain(sound, 1.0f, 100000);
    EXPECT_TRUE(GainRamp::IsRunning(&Audio_FindSound(sound)->gain));
    // Starting the ramp sends nothing by itself, so the source keeps its old target until a tick.
    // The ramp is long enough to be still running at both checks.
    EXPECT_EQ(library.Record(a->SourceName())->targetGain, 0.5f);

    library.MixFloat(32);
    Audio_StopSound(sound); // fades both
    // Stopping only marks the voices. They stay active until the mixer has run the fade and a tick
    // has collected them, hence the block and the tick before the next checks.
    EXPECT_TRUE(a->stopping && b->stopping);
    library.MixFloat(32);
    library.Tick();
    EXPECT_FALSE(a->active || b->active);
    EXPECT_EQ(library.Ended().size(), 2u);

    AudioNoise* c = Audio_FindVoice(Audio_Play(AudioPlayRequest(sound, 1, false)));
    Audio_SetNoiseListenerMask(c, 4);
    EXPECT_EQ(library.Record(c->SourceName())->listenerMask, 4);
    Audio_StopAll(true);
    // With true the voice ends inside the call, with no mixing or tick in between, unlike the
    // fading stop above.
    EXPECT_FALSE(c->active);
    AudioNoise* d = Audio_FindVoice(Audio_Play(AudioPlayRequest(sound, 1, false)));
    library.MixFloat(32);
    Audio_StopGroup(1);
    // The voice belongs to group 0, so stopping group 1 must not touch it.
    EXPECT_FALSE(d->stopping);
    Audio_StopGroup(0);
    EXPECT_TRUE(d->stopping);
}

// What the sound library's fades and glides do: a new 50 ms gain ramp every
// frame, the tick at the frame's own time. The voice keeps falling by a third
// each frame and the tick sends where it has got to.
TEST_F(AudioSoundTest, AVoiceGainRampedAgainEveryFrameKeepsMoving)
{
    // The clock's lambda captures nothing, so the time it returns has to be static.
    static int64_t now = 1'000'000'000;
    Clock_SetSource([] { return now; });
    // Puts the real clock back on every way out, including the early return of a failed ASSERT, so
    // that later tests do not run on a frozen time.
    struct ClockBack {
        ~ClockBack() { Clock_SetSource(nullptr); }
    } clockBack;
    constexpr int64_t frame = 16'666'667;

    const int32_t sound = library.AddAsset("s", 0, 0.5f, Zqal_WavImage(Ramp(24000), 1, 48000));
    AudioNoise* voice = Audio_FindVoice(Audio_Play(AudioPlayRequest(sound, 1, false)));
    ASSERT_NE(voice, nullptr);
    const float full = voice->GetGain();
    for (int i = 0; i < 6; ++i) {
        // Each call replaces a ramp that has run for one frame, and the new one must start from
        // the gain reached so far. Were it to start again from the full gain, the voice would
        // never get quieter.
        Audio_SetNoiseGain(voice, 0.0f, 50);
        library.Tick();
        now += frame;
    }
    // Six ticks have only five frames between them, since the first comes with no time elapsed and
    // the last advance follows the last tick. Each frame leaves 1 - 16.67/50, or two thirds, so
    // about 0.132 of the full gain remains.
    const double expected = full * std::pow(1.0 - static_cast<double>(frame) / 50'000'000.0, 5);
    EXPECT_NEAR(voice->GetGain(), expected, 1e-4);
    EXPECT_NEAR(library.Record(voice->SourceName())->targetGain, expected, 1e-4);
}

} // namespace
