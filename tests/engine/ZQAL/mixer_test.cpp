// The mixer against expectations computed here from the formulas: decoding
// of each sample type, 14-bit fixed-point resampling with linear
// interpolation, channel coefficients, gains and the output conversion.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/ZQAL/src/BufferQueue.h"
#include "tests/support/ZqalScene.h"

namespace {

using namespace ZQOpenAL;

// ---- the reference ------------------------------------------------------------------------

// A sine of `hz` at amplitude `amp`, channel c shifted by a quarter turn per channel.
std::vector<double> Sine(int32_t frames, int32_t channels, double hz, double rate, double amp = 0.6)
{
    // Frames are interleaved, so channel c of frame n sits at n * channels + c. The quarter turn
    // makes left and right differ from the first frame on, 0 against 0.6, so swapped channels
    // would show.
    std::vector<double> v(static_cast<size_t>(frames) * channels);
    for (int32_t n = 0; n < frames; ++n)
        for (int32_t c = 0; c < channels; ++c)
            v[n * channels + c] = amp * std::sin(2 * std::numbers::pi * hz * n / rate + c * std::numbers::pi / 2);
    return v;
}

// Keeps the stored bytes and their exact meaning together, so rounding during encoding is not
// mistaken for an error of the mixer.
struct Encoded {
    std::vector<uint8_t> bytes;
    std::vector<float> decoded; // what the stored samples mean
};

Encoded Encode(const std::vector<double>& values, int32_t bytesPerSample)
{
    // Values must lie within -1 to 1. A sample size other than 1 or 2 is written as a 4-byte
    // float.
    Encoded e;
    for (double v : values) {
        if (bytesPerSample == 1) {
            // 8-bit samples are unsigned with silence at 128. 0.6 becomes 128 + 76.2, stored as
            // 204, which decodes to 76 / 128 = 0.59375.
            const auto x = static_cast<uint8_t>(std::lround(128 + v * 127));
            e.bytes.push_back(x);
            e.decoded.push_back((static_cast<int32_t>(x) - 128) / 128.0f);
        } else if (bytesPerSample == 2) {
            // Scaled by 32767 but read back over 32768, so 0.6 is stored as 19660 and means about
            // 0.59998.
            const auto x = static_cast<int16_t>(std::lround(v * 32767));
            uint8_t raw[2];
            std::memcpy(raw, &x, 2);
            e.bytes.insert(e.bytes.end(), raw, raw + 2);
            e.decoded.push_back(x / 32768.0f);
        } else {
            const auto x = static_cast<float>(v);
            uint8_t raw[4];
            std::memcpy(raw, &x, 4);
            e.bytes.insert(e.bytes.end(), raw, raw + 4);
            e.decoded.push_back(x);
        }
    }
    return e;
}

// Resampled frames of a source: integer position and 14-bit fraction, each
// output the linear blend of the frame at the position and the one after.
std::vector<float> Resampled(const std::vector<float>& data, int32_t channels, int32_t frames, uint64_t step,
                             int32_t loopStart = -1, int32_t loopEnd = -1)
{
    const auto length = static_cast<int64_t>(data.size() / channels);
    // A loopStart of 0 or more turns looping on; loopEnd must then be greater, because the wrap
    // below divides by the loop's length.
    const bool looping = loopStart >= 0;
    std::vector<float> out;
    int64_t pos = 0;
    int64_t frac = 0;
    for (int32_t i = 0; i < frames; ++i) {
        if (pos >= length) { // ran out: silence
            out.insert(out.end(), channels, 0.0f);
            continue;
        }
        // The loop end is exclusive: with a loop from 200 to 701, frame 700 blends with frame 200.
        // Without a loop the last frame blends with itself, so nothing is read past the data.
        int64_t partner = pos + 1;
        if (looping && pos + 1 >= loopEnd) partner = loopStart;
        else if (partner >= length) partner = pos;
        const float t = static_cast<float>(frac) / 16384.0f;
        for (int32_t c = 0; c < channels; ++c)
            out.push_back(data[pos * channels + c] * (1.0f - t) + data[partner * channels + c] * t);
        // Whole frames move from the fraction into the position. At pitch 1.5 the step is 24576,
        // so from 0 the position becomes 1 and the fraction 8192, which is half a frame.
        frac += static_cast<int64_t>(step);
        pos += frac >> 14;
        frac &= 16383;
        // The overshoot is kept rather than dropped: for the loop from 200 to 701, position 702
        // wraps to 201. The remainder also covers steps longer than the loop.
        if (looping && pos >= loopEnd) pos = loopStart + (pos - loopEnd) % (loopEnd - loopStart);
    }
    return out;
}

// How much of source channel j reaches a device speaker.
float Coefficient(int32_t sourceChannels, int32_t deviceChannels, int32_t j, int32_t speaker)
{
    // A mono source reaches each speaker at full level, whatever the device's layout.
    if (sourceChannels == 1) return 1.0f;
    const bool left = j == 0;
    const bool front = speaker == (left ? Speaker_FrontLeft : Speaker_FrontRight);
    const bool back = speaker == (left ? Speaker_BackLeft : Speaker_BackRight);
    switch (deviceChannels) {
    // Both stereo channels go into the one speaker, each at 0.707.
    case 1: return 0.707f;
    case 2: return front ? 1.0f : 0.0f;
    // In 5.1 a channel feeds the front and back speakers of its own side in full and the centre at
    // 0.707; the remaining speakers get nothing from it.
    case 6: return front || back ? 1.0f : speaker == Speaker_FrontCentre ? 0.707f : 0.0f;
    // Fails the test instead of letting silence pass as the expected output for an uncovered
    // layout.
    default: ADD_FAILURE() << "no reference for " << deviceChannels; return 0.0f;
    }
}

std::vector<float> Spread(const std::vector<float>& frames, int32_t sourceChannels, const ALCdevice_struct& device,
                          float gain)
{
    const int32_t n = static_cast<int32_t>(frames.size()) / sourceChannels;
    const int32_t dc = device.channelCount;
    // Starts at zero because several source channels can add to one speaker. The device's
    // speakerMap says which speaker each output channel is, so the expectation follows the
    // device's order.
    std::vector<float> out(static_cast<size_t>(n) * dc, 0.0f);
    for (int32_t f = 0; f < n; ++f)
        for (int32_t j = 0; j < sourceChannels; ++j)
            for (int32_t k = 0; k < dc; ++k)
                out[f * dc + k] += frames[f * sourceChannels + j] *
                                   (Coefficient(sourceChannels, dc, j, device.speakerMap[k]) * gain);
    return out;
}

int16_t To16(float x)
{
    // std::clamp passes NaN through, and converting NaN to an integer is undefined, so it is
    // handled first.
    if (std::isnan(x)) return 0;
    // 1.0 scales to 32768, one above the largest value, and is held at 32767. The cast cuts off
    // towards zero.
    return static_cast<int16_t>(std::clamp(x * 32768.0f, -32768.0f, 32767.0f));
}

uint64_t Step(double pitch, double bufferRate, double deviceRate)
{
    // Cut off to whole 1/16384 frames: 44100 Hz on a 48000 Hz device gives 15052, not 15052.8, and
    // that loss adds up over a block.
    return static_cast<uint64_t>(pitch * bufferRate / deviceRate * 16384.0);
}

// ---- the cases ---------------------------------------------------------------------------------

struct MixCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* what;
    int32_t sourceFormat;
    int32_t bufferRate;
    float pitch;
    int32_t deviceFormat;
};

class AudioMixerTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(AudioMixerTest, RenderedBlocksMatchTheFormulas)
{
    const MixCase& c = GetParam();
    ZqalScene scene(c.deviceFormat);
    const int32_t channels = BufferFormatChannels(c.sourceFormat);
    const int32_t bytes = BufferFormatBytes(c.sourceFormat);
    // Two blocks of 1600 at pitch 1.5 use 4800 frames, so 6000 keep the source from running out in
    // any case.
    const Encoded sound = Encode(Sine(6000, channels, 441.0, c.bufferRate), bytes);
    const uint32_t buffer = scene.NewBuffer(c.sourceFormat, sound.bytes, c.bufferRate);
    constexpr float gain = 0.8f;
    const uint32_t source = scene.Play(buffer, gain);
    ZQOpenAL::SourceSetFloat(source, AL_PITCH, c.pitch);

    constexpr int32_t block = 1600;
    const uint64_t step = Step(c.pitch, c.bufferRate, 48000);
    // Computed as one run over both blocks, so a position or fraction lost between two mixing
    // calls shows up in the second block.
    const std::vector<float> expected =
        Spread(Resampled(sound.decoded, channels, 2 * block, step), channels, *scene.device, gain);
    const size_t perBlock = static_cast<size_t>(block) * scene.device->channelCount;

    for (int32_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        // In these cases the 4-byte device formats are the float ones.
        if (BufferFormatBytes(c.deviceFormat) == 4) {
            const std::vector<float> got = scene.MixFloat(block);
            for (size_t i = 0; i < perBlock; ++i)
                ASSERT_NEAR(got[i], expected[b * perBlock + i], 2e-6) << "sample " << i;
        } else {
            const std::vector<int16_t> got = scene.Mix16(block);
            // One unit of slack covers results that land on different sides of a whole number.
            for (size_t i = 0; i < perBlock; ++i)
                ASSERT_NEAR(got[i], To16(expected[b * perBlock + i]), 1) << "sample " << i;
        }
    }
    // Where the mixer left the source is where the reference is after two blocks.
    const uint64_t advanced = 2 * block * step;
    // For the 44100 Hz case, 3200 * 15052 = 48,166,400, which is frame 2939 with fraction 13824.
    EXPECT_EQ(scene.Record(source)->offset, advanced >> 14);
    EXPECT_EQ(scene.Record(source)->fraction, advanced & 16383);
}

// At 48000 Hz the pitches 1.0 and 1.5 only produce fractions of 0 and 8192. The 44100 Hz case
// walks through many more blend weights.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioMixerTest,
    ::testing::Values(MixCase{"mono16_stereoFloat", AL_FORMAT_MONO16, 48000, 1.0f, AL_FORMAT_STEREO_FLOAT32},
                      MixCase{"mono8_mono16_pitch15", AL_FORMAT_MONO8, 48000, 1.5f, AL_FORMAT_MONO16},
                      MixCase{"monoFloat_51Float", AL_FORMAT_MONO_FLOAT32, 48000, 1.0f, AL_FORMAT_51CHN32},
                      MixCase{"stereo16_stereo16_pitch15", AL_FORMAT_STEREO16, 48000, 1.5f, AL_FORMAT_STEREO16},
                      MixCase{"stereo8_monoFloat", AL_FORMAT_STEREO8, 48000, 1.0f, AL_FORMAT_MONO_FLOAT32},
                      MixCase{"stereoFloat_51_16_pitch15", AL_FORMAT_STEREO_FLOAT32, 48000, 1.5f, AL_FORMAT_51CHN16},
                      MixCase{"stereo16_44100_stereoFloat", AL_FORMAT_STEREO16, 44100, 1.0f,
                              AL_FORMAT_STEREO_FLOAT32}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return std::string(info.param.what); });

class AudioMixTest : public ::testing::Test {};

TEST_F(AudioMixTest, AStereoSourceOnAMonoDeviceAddsBothChannelsAtTheFloat0707)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    const std::vector<float> samples = {0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f};
    const uint32_t source = scene.Play(scene.NewBuffer(AL_FORMAT_STEREO_FLOAT32, samples, 48000));
    (void)source;
    const std::vector<float> got = scene.MixFloat(2);
    // Summed channel by channel in float, as the comparison below is exact and another order of
    // operations could round differently.
    float expected = 0.0f;
    expected += 0.5f * 0.707f;
    expected += 0.25f * 0.707f;
    EXPECT_EQ(got[0], expected);
    EXPECT_EQ(got[1], expected);
}

TEST_F(AudioMixTest, OnlySourcesThatShareTheDevicesListenerBitAreMixed)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    const std::vector<float> ones(100, 1.0f);
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, ones, 48000);
    const uint32_t heard = scene.Play(buffer, 0.25f);
    const uint32_t unheard = scene.Play(buffer, 0.5f);
    scene.MixFloat(4); // both start (a play takes the context's mask)
    // Must follow the first mix, since starting would replace the mask with the context's.
    ZQOpenAL::SourceSetListenerMask(unheard, 2);
    const std::vector<float> out = scene.MixFloat(4);
    EXPECT_EQ(out[0], 0.25f);
    // Two blocks of 4 frames at pitch 1. The unheard source keeps pace, so it would come back in
    // at the right place.
    EXPECT_EQ(scene.Record(heard)->offset, 8u);
    EXPECT_EQ(scene.Record(unheard)->offset, 8u); // advanced all the same
}

TEST_F(AudioMixTest, SixteenBitOutputClampsAndSilencesNaN)
{
    ZqalScene scene(AL_FORMAT_MONO16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers both limits: 0.5 gives 16384, 1.0 is cut to 32767, -1.0 fits exactly as -32768, and
    // 1.5 and -2.0 are clamped.
    const std::vector<float> samples = {0.5f, 1.0f, -1.0f, 1.5f, -2.0f, 0.25f, nan};
    scene.Play(scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, samples, 48000));
    const std::vector<int16_t> got = scene.Mix16(7);
    // The frame before the NaN blends with it at weight 0, which is NaN too.
    const std::vector<int16_t> expected = {16384, 32767, -32768, 32767, -32768, 0, 0};
    EXPECT_EQ(got, expected);
}

TEST_F(AudioMixTest, AGainChangeRampsAcrossTheNextBlock)
{
    ZqalScene scene(AL_FORMAT_STEREO_FLOAT32);
    const std::vector<float> ones(2 * 8000, 0.5f);
    // No gain is passed, so the source plays at 1.0 and the 0.5 samples come out unchanged.
    const uint32_t source = scene.Play(scene.NewBuffer(AL_FORMAT_STEREO_FLOAT32, ones, 48000));
    constexpr int32_t block = 1600;

    // The starting block takes its gain at once.
    const std::vector<float> first = scene.MixFloat(block);
    EXPECT_EQ(first[0], 0.5f);
    EXPECT_EQ(first[2 * block - 1], 0.5f);

    ZQOpenAL::SourceSetFloat(source, AL_GAIN, 0.25f);
    const std::vector<float> ramped = scene.MixFloat(block);
    // The gain falls by 0.00046875 a frame: halfway through, at frame 800, it is 0.625, so a
    // sample of 0.5 comes out as 0.3125.
    const float step = (0.25f - 1.0f) / block;
    for (int32_t f = 0; f < block; f += 97) {
        const float g = 1.0f + step * f;
        EXPECT_NEAR(ramped[2 * f], 0.5f * g, 2e-4) << f;
        EXPECT_NEAR(ramped[2 * f + 1], 0.5f * g, 2e-4) << f;
    }
    // The last frame is one step short of the target, at a gain of 0.25046875.
    EXPECT_NEAR(ramped[2 * block - 1], 0.5f * (1.0f + step * (block - 1)), 2e-4);

    // Without the ramp switch a block jumps to its gains.
    ZQOpenAL::SourceSetFloat(source, AL_GAIN, 1.0f);
    std::vector<float> out(2 * block);
    Mixer_MixBlock(scene.device, out.data(), block, false);
    // A ramp would start from the old gain and give 0.125 here.
    EXPECT_EQ(out[0], 0.5f);
}

TEST_F(AudioMixTest, ASourcePlayedMidBlockStartsAtItsPlayTime)
{
    // Static, so that the lambda can read it without a capture. It stays put after the first mix,
    // which keeps the play times in the table relative to the same last mix time.
    static int64_t now = 0;
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    Clock_SetSource([] { return now; });
    constexpr int32_t block = 1600; // 1/30 s at 48 kHz
    const std::vector<float> ones(4000, 1.0f);
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, ones, 48000);

    now = 1'000'000'000;
    scene.MixFloat(block); // the clock starts: last mix time = now
    ASSERT_EQ(Mixer_LastMixTime(), now);

    // At 48 kHz 16,666,667 ns are 800 frames. A play time before the last mix, or beyond the 33.3
    // ms block as with 40 ms, starts at frame 0 instead.
    const struct {
        const char* what;
        int64_t playTime;
        int32_t silentFrames;
    } cases[] = {
        {"half a block late", now + 16'666'667, 800},
        {"before the last block", now - 5'000'000, 0},
        {"a whole block late", now + 40'000'000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A play is stamped with the tick time, so this has to be set before the source is played.
        Clock_SetTickTime(c.playTime);
        const uint32_t source = scene.Play(buffer);
        const std::vector<float> got = scene.MixFloat(block);
        for (int32_t f = 0; f < block; ++f) ASSERT_EQ(got[f], f < c.silentFrames ? 0.0f : 1.0f) << f;
        // It advanced by the frames it mixed.
        EXPECT_EQ(scene.Record(source)->offset, static_cast<uint32_t>(block - c.silentFrames));
        // Removes the source so that the next case hears only its own.
        ZQOpenAL::SourceStop(source);
        ZQOpenAL::DeleteSources(1, &source);
    }
}

TEST_F(AudioMixTest, ALoopWrapsInsideABlockAndBlocksJoinSeamlessly)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    const Encoded sound = Encode(Sine(1000, 1, 300.0, 48000), 4);
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, sound.bytes, 48000);
    const uint32_t source = scene.Play(buffer);
    ZQOpenAL::SourceSetInt(source, AL_LOOPING, 1);
    ZQOpenAL::SourceSetFloat(source, AL_PITCH, 1.5f);
    // At pitch 1.5 from frame 0 the position reaches 700.5: its partner
    // across the loop end is the loop-start frame.
    ALbuffer* record = scene.Record(source)->current;
    // Set on the buffer's record before the first mix, so all three blocks loop.
    record->loopStart = 200;
    record->loopEnd = 701;

    constexpr int32_t block = 1000;
    // Unlooped, the 1000 frames would be used up after 667 outputs; three blocks pass the loop's
    // end several times.
    const std::vector<float> expected = Resampled(sound.decoded, 1, 3 * block, Step(1.5, 48000, 48000), 200, 701);
    // Output 467 stands at 467 * 1.5 = 700.5, so frames 700 and 200 weigh the same. This checks
    // the reference itself before the mixer is held against it.
    ASSERT_FLOAT_EQ(expected[467], 0.5f * sound.decoded[700] + 0.5f * sound.decoded[200]);
    for (int32_t b = 0; b < 3; ++b) {
        const std::vector<float> got = scene.MixFloat(block);
        for (int32_t f = 0; f < block; ++f) ASSERT_NEAR(got[f], expected[b * block + f], 1e-6) << b << ":" << f;
    }
    EXPECT_EQ(scene.State(source), AL_PLAYING);
}

TEST_F(AudioMixTest, StaticSourcesStopAtTheEndAndStreamsWaitForData)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    const std::vector<float> shortSound(100, 0.5f);
    const uint32_t stat = scene.Play(scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, shortSound, 48000));

    BufferQueue queue;
    // A block is taken from the queue, filled, given its format and rate, and only then submitted.
    StreamBlock* block = queue.TakeFree();
    ASSERT_NE(block, nullptr);
    // Silent, so the output below shows the static source alone.
    const float chunk[100] = {};
    std::memcpy(block->data, chunk, sizeof(chunk));
    // Counted in bytes: 100 floats are 400.
    block->written = sizeof(chunk);
    block->format = AL_FORMAT_MONO_FLOAT32;
    block->sampleRate = 48000;
    queue.Submit(block);

    const uint32_t stream = scene.NewSource();
    ZQOpenAL::SourceSetInt(stream, AL_SOURCE_TYPE, AL_STREAMING);
    ZQOpenAL::SourceSetPointer(stream, AL_SOURCE_BUFFER_QUEUE, &queue);
    ZQOpenAL::SourcePlay(stream);

    const std::vector<float> out = scene.MixFloat(160);
    EXPECT_EQ(out[99], 0.5f);
    EXPECT_EQ(out[100], 0.0f); // the static source's data ran out inside the block
    EXPECT_EQ(scene.State(stat), AL_STOPPED);
    // The stream is still going: its source waits for the next block.
    EXPECT_EQ(scene.State(stream), AL_PENDING);
    // 160 frames were asked for and the block held 100; the 60 beyond it are kept as the position
    // in the block to come.
    EXPECT_EQ(scene.Record(stream)->offset, 60u);
    // Neither end has let go of the queue yet.
    EXPECT_EQ(queue.GetFlags(), 0);

    // Once the stream has ended, running out stops it and lets go of the queue.
    StreamBlock* next = queue.TakeFree();
    ASSERT_NE(next, nullptr);
    std::memcpy(next->data, chunk, sizeof(chunk));
    next->written = sizeof(chunk);
    next->format = AL_FORMAT_MONO_FLOAT32;
    next->sampleRate = 48000;
    queue.Submit(next);
    // Set after the last block is submitted, so the data still counts as part of the stream.
    queue.SetFlags(BufferQueue_StreamEnded);
    // Starting from offset 60 only 40 frames are left, so the source runs out inside this block.
    scene.MixFloat(160);
    EXPECT_EQ(scene.State(stream), AL_STOPPED);
    // The queue is declared after the scene and destroyed before it, so the source must not hold
    // on to it.
    EXPECT_EQ(scene.Record(stream)->bufferQueue, nullptr);
    EXPECT_NE(queue.GetFlags() & BufferQueue_ConsumerLeft, 0);
}

TEST_F(AudioMixTest, ABufferWithoutAResamplerIsSkippedWithItsMessage)
{
    ZqalScene scene(AL_FORMAT_STEREO_FLOAT32);
    const std::vector<double> samples(64, 0.5);
    // Samples of 8 bytes are accepted as a buffer; the source is passed over only when mixing,
    // which leaves the output silent.
    scene.Play(scene.NewBuffer(AL_FORMAT_MONO_DOUBLE, samples, 48000));
    const std::vector<float> out = scene.MixFloat(16);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_TRUE(ZqalLog::Contains("no mixing function for 1 source channels 8 source bytes\n"));
}

TEST_F(AudioMixTest, AFadeStopReachesSilenceInOneBlockThenStops)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    const std::vector<float> ones(10000, 1.0f);
    const uint32_t source = scene.Play(scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, ones, 48000));
    // Gets the source going at full gain, so that the fade has a level to come down from.
    scene.MixFloat(100);
    uint8_t stopped = 7;
    ZQOpenAL::SourceFadeStop(source, &stopped);
    const std::vector<float> out = scene.MixFloat(100);
    // The gain falls in a line from 1 to 0 over the block's 100 frames: 0.5 at frame 50 and about
    // 0.01 at frame 99.
    EXPECT_NEAR(out[0], 1.0f, 1e-6);
    EXPECT_NEAR(out[50], 0.5f, 1e-5);
    EXPECT_LT(out[99], 0.02f);
    // Stopped by the fade, not by lack of data: only 200 of the 10000 frames were reached.
    EXPECT_EQ(scene.State(source), AL_STOPPED);
}

TEST_F(AudioMixTest, HighPitchAdvancesWithoutOverflow)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    // Pitch 256 over a 1600-frame block passes 2^32 in 14-bit fractions.
    const std::vector<float> longSound(1600 * 300, 0.25f);
    // 1600 * 256 * 16384 is 6,710,886,400, above the 4,294,967,296 that 32 bits can count.
    const uint32_t source = scene.Play(scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, longSound, 48000));
    ZQOpenAL::SourceSetFloat(source, AL_PITCH, 256.0f);
    scene.MixFloat(1600);
    // 409,600 of the 480,000 frames. A second block would need 819,200, so the source stops during
    // it.
    EXPECT_EQ(scene.Record(source)->offset, 1600u * 256u);
    scene.MixFloat(1600);
    EXPECT_EQ(scene.State(source), AL_STOPPED);
}

TEST_F(AudioMixTest, TheDebugSignalHoldsTheLastBlockWhileRead)
{
    ZqalScene scene(AL_FORMAT_MONO_FLOAT32);
    // The signal belongs to the stream context; no decoding is needed here.
    ASSERT_TRUE(StreamContext::Create());
    // Has to be on before mixing, or no block is kept for the reader.
    StreamContext::Get()->SetDebugMode(1);
    std::vector<float> ramp(400);
    // Each sample is its own frame number over 1000, so a value read back tells which block it
    // came from.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000.0f;
    scene.Play(scene.NewBuffer(AL_FORMAT_MONO_FLOAT32, ramp, 48000));
    scene.MixFloat(100);
    const AudioBuffer& held = DebugSignal_Acquire();
    ASSERT_EQ(held.GetFrames(), 100);
    EXPECT_EQ(held.Get(0, 10), 0.010f);
    scene.MixFloat(100); // the reader keeps its block
    // The second block's frame 10 would read 0.110.
    EXPECT_EQ(held.Get(0, 10), 0.010f);
    DebugSignal_Release();
    scene.MixFloat(100);
    const AudioBuffer& latest = DebugSignal_Acquire();
    // The third block, mixed after the release, starts at frame 200. The second one was mixed
    // while the signal was held and does not appear.
    EXPECT_EQ(latest.Get(0, 10), 0.210f);
    DebugSignal_Release();
}

} // namespace
