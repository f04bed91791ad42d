// The audio library's output through SDL: the dummy driver, the disk driver
// (whose file holds exactly what was rendered), and a driver that cannot
// open, for which the dummy device takes over.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_null.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"
#include "host/audio/HostAudio.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZqalScene.h"

namespace {

using namespace std::chrono_literals;

// SDL's audio with the driver given (its settings already in the environment).
std::unique_ptr<HostAudioSystem> StartHost(const char* driver)
{
    setenv("SDL_AUDIODRIVER", driver, 1);
    std::string error;
    std::unique_ptr<HostAudioSystem> host = HostAudio_CreateSystem(&error);
    EXPECT_NE(host, nullptr) << error;
    return host;
}

// SDL's disk driver, writing into the file with that many milliseconds
// between periods.
std::unique_ptr<HostAudioSystem> StartDiskHost(const std::filesystem::path& file, const char* delay)
{
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", delay, 1);
    return StartHost("disk");
}

// The bytes the disk driver wrote; the file goes.
std::vector<uint8_t> TakeWritten(const std::filesystem::path& file)
{
    std::vector<uint8_t> written;
    {
        std::ifstream in(file, std::ios::binary);
        written.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(file);
    return written;
}

// The output scene with two sounds playing.
class SdlOutputScene : public ZqalOutputScene {
public:
    // Two sine sources, one stereo 16-bit and one mono float at another rate.
    void AddSound()
    {
        for (int32_t n = 0; n < 9000; ++n) {
            const double t = n / 44100.0;
            stereo.push_back(static_cast<int16_t>(std::lround(12000 * std::sin(2 * std::numbers::pi * 330 * t))));
            stereo.push_back(static_cast<int16_t>(std::lround(9000 * std::sin(2 * std::numbers::pi * 550 * t))));
        }
        for (int32_t n = 0; n < 7000; ++n)
            mono.push_back(0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 200 * n / 32000.0)));
        uint32_t buffers[2] = {};
        ZQOpenAL::GenBuffers(2, buffers);
        ZQOpenAL::BufferData(buffers[0], AL_FORMAT_STEREO16, stereo.data(), static_cast<int32_t>(stereo.size() * 2),
                             44100);
        ZQOpenAL::BufferData(buffers[1], AL_FORMAT_MONO_FLOAT32, mono.data(), static_cast<int32_t>(mono.size() * 4),
                             32000);
        ZQOpenAL::GenSources(2, sources);
        const float gains[2] = {0.7f, 0.9f};
        for (int i = 0; i < 2; ++i) {
            ZQOpenAL::SourceSetInt(sources[i], AL_SOURCE_TYPE, AL_STATIC);
            ZQOpenAL::SourceSetInt(sources[i], AL_BUFFER, static_cast<int32_t>(buffers[i]));
            ZQOpenAL::SourceSetFloat(sources[i], AL_GAIN, gains[i]);
        }
        ZQOpenAL::SourceSetFloat(sources[1], AL_PITCH, 1.25f);
        ZQOpenAL::SourcePlayList(2, sources);
    }

    int32_t State(uint32_t source)
    {
        int32_t state = 0;
        ZQOpenAL::SourceGetInt(source, AL_SOURCE_STATE, &state);
        return state;
    }

    uint32_t sources[2] = {};
    std::vector<int16_t> stereo;
    std::vector<float> mono;
};

TEST(AudioOutputTest, TheDiskDriverWritesExactlyWhatTheMixerRenders)
{
    const std::filesystem::path file = Zqal_TempPath("zqal-disk.raw");
    std::unique_ptr<HostAudioSystem> host = StartDiskHost(file, "0");
    ASSERT_NE(host, nullptr);

    std::vector<uint8_t> written;
    int32_t format = 0;
    uint32_t rate = 0;
    {
        SdlOutputScene scene;
        zqalcSetHostAudio(host.get());
        scene.AddSound();
        scene.device = zqalcOpenDevice();
        ASSERT_NE(dynamic_cast<ALCdevice_sdl*>(scene.device), nullptr);
        EXPECT_TRUE(ZqalLog::Take().empty());
        format = scene.device->format;
        rate = scene.device->sampleRate;
        scene.context->device = scene.device;
        ASSERT_TRUE(WaitFor([&] {
            return scene.State(scene.sources[0]) == AL_STOPPED && scene.State(scene.sources[1]) == AL_STOPPED;
        }));
        scene.Close();
    }
    host.reset();
    written = TakeWritten(file);
    ASSERT_EQ(format, AL_FORMAT_STEREO_FLOAT32);
    ASSERT_EQ(rate, 48000u);

    // The same scene mixed straight into memory in the driver's periods.
    const size_t periodBytes = 512 * 2 * sizeof(float);
    ASSERT_EQ(written.size() % periodBytes, 0u);
    // SDL writes silence for the periods that pass between opening the
    // output and starting it; the mixer's first period is not silent.
    size_t skipped = 0;
    while (skipped < written.size() &&
           std::all_of(written.begin() + skipped, written.begin() + skipped + periodBytes, [](uint8_t b) { return b == 0; }))
        skipped += periodBytes;
    written.erase(written.begin(), written.begin() + skipped);
    ASSERT_GE(written.size(), 20 * periodBytes);
    SdlOutputScene replay;
    replay.AddSound();
    ALCdevice_struct device;
    device.format = format;
    device.sampleRate = rate;
    Device_InitPanning(&device);
    replay.context->device = &device;
    std::vector<uint8_t> rendered(written.size());
    for (size_t at = 0; at < rendered.size(); at += periodBytes) {
        Mixer_MixBlock(&device, rendered.data() + at, 512, true);
        Mixer_UpdateSources(&device, 512);
    }
    EXPECT_TRUE(rendered == written);
    // Not silence: the sound is in there.
    float peak = 0.0f;
    for (size_t i = 0; i + 4 <= rendered.size(); i += 4) {
        float x;
        std::memcpy(&x, rendered.data() + i, 4);
        peak = std::max(peak, std::fabs(x));
    }
    EXPECT_GT(peak, 0.3f);
    replay.context->device = nullptr;
}

// The samples of a rendered stream, the exact zeros left out: the output
// plays a stepped frame's block across its periods, with silence wherever
// the frames have not given it enough.
std::vector<float> SoundedSamples(const std::vector<uint8_t>& bytes)
{
    std::vector<float> samples;
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        float x;
        std::memcpy(&x, bytes.data() + i, 4);
        if (x != 0.0f) samples.push_back(x);
    }
    return samples;
}

// Stepped, the output's thread mixes nothing: the sounds stand still however
// long the output runs, and what it writes is exactly the blocks the frames
// mixed, in order.
TEST(AudioOutputTest, SteppedTheOutputPlaysWhatTheFramesMixedAndNothingElse)
{
    const std::filesystem::path file = Zqal_TempPath("zqal-stepped.raw");
    std::unique_ptr<HostAudioSystem> host = StartDiskHost(file, "5");
    ASSERT_NE(host, nullptr);
    constexpr int64_t FrameNs = 1000000000 / 60;
    constexpr int Frames = 6;
    {
        SteppedMix_Enable();
        SdlOutputScene scene;
        zqalcSetHostAudio(host.get());
        scene.AddSound();
        scene.device = zqalcOpenDevice();
        ASSERT_NE(dynamic_cast<ALCdevice_sdl*>(scene.device), nullptr);
        scene.context->device = scene.device;
        std::this_thread::sleep_for(300ms);
        EXPECT_NE(scene.State(scene.sources[0]), AL_STOPPED) << "the output's own periods move nothing";
        for (int i = 0; i < Frames; ++i) {
            SteppedMix_Frame(scene.device, FrameNs);
            std::this_thread::sleep_for(20ms);
        }
        // The output drains the queue, then writes silence.
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(scene.State(scene.sources[0]), AL_PLAYING) << "six frames are a tenth of a second";
        scene.Close();
    }
    SteppedMix_ResetForTest();
    host.reset();
    const std::vector<uint8_t> written = TakeWritten(file);

    SdlOutputScene replay;
    replay.AddSound();
    ALCdevice_struct device;
    device.format = AL_FORMAT_STEREO_FLOAT32;
    device.sampleRate = 48000;
    Device_InitPanning(&device);
    replay.context->device = &device;
    constexpr int32_t FrameSamples = 48000 / 60;
    std::vector<uint8_t> mixed(static_cast<size_t>(Frames) * FrameSamples * 2 * sizeof(float));
    for (int i = 0; i < Frames; ++i) {
        Mixer_MixBlock(&device, mixed.data() + static_cast<size_t>(i) * FrameSamples * 2 * sizeof(float), FrameSamples,
                       true);
        Mixer_UpdateSources(&device, FrameSamples);
    }
    const std::vector<float> expected = SoundedSamples(mixed);
    ASSERT_GT(expected.size(), static_cast<size_t>(Frames) * FrameSamples);
    // The disk driver may leave the period it was rendering when the output
    // closed out of its file: what it wrote is the frames' blocks up to
    // there, to the sample.
    const std::vector<float> sounded = SoundedSamples(written);
    ASSERT_LE(sounded.size(), expected.size());
    EXPECT_LT(expected.size() - sounded.size(), 512u * 2);
    EXPECT_TRUE(std::equal(sounded.begin(), sounded.end(), expected.begin()));
    replay.context->device = nullptr;
}

TEST(AudioOutputTest, ADriverThatCannotOpenLeavesTheDummyDevice)
{
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-folder/for/audio.raw", 1);
    std::unique_ptr<HostAudioSystem> host = StartHost("disk");
    ASSERT_NE(host, nullptr);
    {
        SdlOutputScene scene;
        zqalcSetHostAudio(host.get());
        scene.AddSound();
        const auto start = std::chrono::steady_clock::now();
        scene.device = zqalcOpenDevice();
        ASSERT_NE(dynamic_cast<ALCdevice_null*>(scene.device), nullptr);
        EXPECT_TRUE(ZqalLog::Contains("Falling back to dummy device"));
        EXPECT_TRUE(ZqalLog::Contains("Note: No audio will be heard."));
        EXPECT_FALSE(host->HasOutput());
        // The longer sound lasts 9000 / 44100 s, about 0.2 s: the dummy device
        // plays it in real time, loosely.
        ASSERT_TRUE(WaitFor([&] { return scene.State(scene.sources[0]) == AL_STOPPED; }));
        EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);
    }
}

TEST(AudioOutputTest, TheDummyDriverPlaysAndCloses)
{
    std::unique_ptr<HostAudioSystem> host = StartHost("dummy");
    ASSERT_NE(host, nullptr);
    SdlOutputScene scene;
    zqalcSetHostAudio(host.get());
    scene.AddSound();
    scene.device = zqalcOpenDevice();
    ASSERT_NE(dynamic_cast<ALCdevice_sdl*>(scene.device), nullptr);
    EXPECT_TRUE(host->HasOutput());
    // The sound may have played out before this thread looks: a mix having
    // happened is what shows the device pulls.
    ASSERT_TRUE(WaitFor([&] { return Mixer_LastMixTime() > 0; }));

    // The removal of the open output reaches the library's change flags.
    SDL_AudioDeviceID open = 0;
    for (SDL_AudioDeviceID id = 1; id < 16 && open == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) open = id;
    ASSERT_NE(open, 0u);
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = open;
    SDL_PushEvent(&removed);
    EXPECT_TRUE(DeviceChange_Acknowledge());
    EXPECT_FALSE(DeviceChange_NoneSeen());

    scene.Close();
    EXPECT_FALSE(host->HasOutput());
    const int64_t last = Mixer_LastMixTime();
    std::this_thread::sleep_for(80ms);
    EXPECT_EQ(Mixer_LastMixTime(), last); // nothing mixes after the close
}

} // namespace
