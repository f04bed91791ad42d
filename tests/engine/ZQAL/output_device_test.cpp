// The output devices without a host audio system: the dummy device and its
// thread, the flags of output changes, the resynchronisation after one and
// the format an output's mix format maps to.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_null.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZqalScene.h"

namespace {

using namespace std::chrono_literals;

// Thread hooks that count the threads alive, over std::thread.
struct CountedThread {
    std::thread thread;
    std::atomic<bool> stop{false};
};
std::atomic<int> Alive{0};
std::atomic<int> Started{0};

const ZQAL_ThreadHooks CountingThreads{
    [](void** out, ZQAL_ThreadProc proc, void* argument) {
        auto* t = new CountedThread();
        *out = t;
        ++Alive;
        ++Started;
        t->thread = std::thread([proc, argument] {
            proc(argument);
            --Alive;
        });
    },
    [](void* handle) {
        auto* t = static_cast<CountedThread*>(handle);
        t->stop = true;
        t->thread.join();
        delete t;
    },
    [](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); },
    [](void* handle) { return static_cast<CountedThread*>(handle)->stop.load(); },
};

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zqal_InstallDefaultHooks();
        zqalcSetHostAudio(nullptr);
        DeviceChange_ResetForTest();
        Mixer_ResetClock();
    }
    void TearDown() override
    {
        Clock_SetSource(nullptr);
        DeviceChange_ResetForTest();
        ZQAL_SetThreadHooks(nullptr);
    }
};

TEST_F(AudioDeviceTest, WithoutAnOutputTheDummyDeviceMixesInRealTime)
{
    ZqalScene scene; // the scene's own device record only holds the context
    ZQAL_SetThreadHooks(&CountingThreads);
    const std::vector<int16_t> halfSecond(48000, 100); // 0.5 s of 16-bit stereo
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_STEREO16, halfSecond, 48000);

    const auto start = std::chrono::steady_clock::now();
    const int startedBefore = Started.load();
    ALCdevice_struct* device = zqalcOpenDevice();
    ASSERT_NE(dynamic_cast<ALCdevice_null*>(device), nullptr);
    const auto lines = ZqalLog::Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].text, "Warning: Could not initialize audio output device. Falling back to dummy device.\n");
    EXPECT_EQ(lines[1].level, 3);
    EXPECT_EQ(lines[1].text, "Note: No audio will be heard.\n");
    EXPECT_EQ(device->format, AL_FORMAT_STEREO16);
    EXPECT_EQ(device->sampleRate, 48000u);
    EXPECT_EQ(device->channelCount, 2);
    EXPECT_EQ(Started.load(), startedBefore + 1);

    const uint32_t source = scene.Play(buffer);
    ASSERT_TRUE(WaitFor([&] { return scene.State(source) == AL_PLAYING; }));
    ASSERT_TRUE(WaitFor([&] { return scene.State(source) == AL_STOPPED; }));
    // Half a second of sound took about half a second to play: loosely, since
    // a busy machine only makes it later.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
    EXPECT_GT(Mixer_LastMixTime(), 0);

    zqalcCloseDevice(device);
    EXPECT_EQ(Alive.load(), 0); // no thread outlives its device
}

TEST_F(AudioDeviceTest, StoppingTheDummyDeviceJoinsItsThreadPromptly)
{
    ZqalScene scene;
    ZQAL_SetThreadHooks(&CountingThreads);
    for (int round = 0; round < 5; ++round) {
        ALCdevice_struct* device = zqalcOpenDevice();
        EXPECT_EQ(Alive.load(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 7));
        zqalcCloseDevice(device);
        EXPECT_EQ(Alive.load(), 0);
    }
}

TEST_F(AudioDeviceTest, OutputChangeFlags)
{
    EXPECT_TRUE(DeviceChange_NoneSeen());
    EXPECT_FALSE(DeviceChange_Acknowledge());
    ALCdevice_struct before;
    EXPECT_FALSE(before.resync);

    DeviceChange_Notify();
    EXPECT_FALSE(DeviceChange_NoneSeen());
    EXPECT_TRUE(DeviceChange_Acknowledge());
    EXPECT_FALSE(DeviceChange_Acknowledge()); // once per change
    ALCdevice_struct after;
    EXPECT_TRUE(after.resync);

    // Notifications from any thread reach the next acknowledgement.
    std::thread notifier([] { DeviceChange_Notify(); });
    notifier.join();
    EXPECT_TRUE(DeviceChange_Acknowledge());
}

int64_t TestNow = 0;
int Sleeps = 0;

TEST_F(AudioDeviceTest, ResyncWaitsOutTheBlockAndSkipsSourcesAheadByTheExcess)
{
    ZqalScene scene(AL_FORMAT_STEREO_FLOAT32);
    static const ZQAL_ThreadHooks sleepAdvancesClock{
        [](void**, ZQAL_ThreadProc, void*) {}, [](void*) {},
        [](uint32_t ms) {
            ++Sleeps;
            TestNow += static_cast<int64_t>(ms) * 1'000'000;
        },
        [](void*) { return false; }};
    ZQAL_SetThreadHooks(&sleepAdvancesClock);
    Clock_SetSource([] { return TestNow; });

    const std::vector<float> sound(2 * 48000, 0.5f);
    const uint32_t source = scene.Play(scene.NewBuffer(AL_FORMAT_STEREO_FLOAT32, sound, 48000));
    TestNow = 10'000'000'000;
    scene.MixFloat(480); // the block ends, by the clock, 10 ms from now
    ASSERT_EQ(scene.Record(source)->offset, 480u);

    DeviceChange_Notify();
    ALCdevice_struct reopened;
    reopened.format = AL_FORMAT_STEREO_FLOAT32;
    Device_InitPanning(&reopened);
    ASSERT_TRUE(reopened.resync);

    // Case 1: the new device asks early, 5.3 ms before the last block should
    // have ended. It sleeps until a block's worth (10 ms) has passed since
    // that end: 16 sleeps of 1 ms reach 10.7 ms, 513.6 frames, and every
    // source skips the 33 whole frames beyond the block.
    TestNow += 4'700'000;
    Sleeps = 0;
    Mixer_Resync(&reopened, 480);
    EXPECT_EQ(Sleeps, 16);
    EXPECT_EQ(scene.Record(source)->offset, 480u + 33u);
    EXPECT_FALSE(reopened.resync);
    Mixer_Resync(&reopened, 480); // once per device
    EXPECT_EQ(Sleeps, 16);

    // Case 2: the output was away for 70 ms after the last block: 60 ms past
    // its end, plus the 0.6 frame carried over. No wait; the sources skip
    // 2,880 - 480 frames.
    scene.MixFloat(480);
    const uint32_t offset = scene.Record(source)->offset;
    ALCdevice_struct late;
    late.format = AL_FORMAT_STEREO_FLOAT32;
    Device_InitPanning(&late);
    TestNow += 70'000'000;
    Sleeps = 0;
    Mixer_Resync(&late, 480);
    EXPECT_EQ(Sleeps, 0);
    EXPECT_EQ(scene.Record(source)->offset, offset + 2400u);
}

TEST_F(AudioDeviceTest, MixFormatsOfOutputs)
{
    const struct {
        int32_t channels;
        bool isFloat;
        int32_t bits;
        int32_t format;
    } cases[] = {
        {1, true, 32, AL_FORMAT_MONO_FLOAT32}, {2, true, 32, AL_FORMAT_STEREO_FLOAT32},
        {4, true, 32, AL_FORMAT_QUAD32},       {6, true, 32, AL_FORMAT_51CHN32},
        {7, true, 32, AL_FORMAT_61CHN32},      {8, true, 32, AL_FORMAT_71CHN32},
        {5, true, 32, AL_FORMAT_MONO_FLOAT32}, {5, false, 16, AL_FORMAT_MONO16},
        {2, false, 16, AL_FORMAT_STEREO16},    {6, false, 16, AL_FORMAT_51CHN16},
        {1, false, 8, AL_FORMAT_MONO8},        {8, false, 8, AL_FORMAT_71CHN8},
        {3, false, 8, AL_FORMAT_MONO8},        {6, false, 24, AL_FORMAT_STEREO_FLOAT32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ALCdevice_MixFormat(c.channels, c.isFloat, c.bits), c.format)
            << c.channels << " " << c.isFloat << " " << c.bits;
}

} // namespace
