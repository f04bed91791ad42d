/*
 * Runs the host audio system against SDL's dummy driver, so no sound hardware is needed. The
 * fixture creates a system per test and hands its Calls to the callbacks, which count there what
 * the test thread then polls or compares. One test takes an output through open, start, pause,
 * restart and close; another feeds device-removal events through SDL's queue. The last asks for a
 * driver that does not exist.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/audio/HostAudio.h"
#include "tests/support/WaitFor.h"

namespace {

using namespace std::chrono_literals;

struct Calls {
    std::atomic<int> renders{0};
    std::atomic<int> bytes{0};
    std::atomic<int> removals{0};
};

void Render(void* user, uint8_t* buffer, int32_t bytes)
{
    auto* calls = static_cast<Calls*>(user);
    std::fill(buffer, buffer + bytes, uint8_t{0});
    // Stored before the count goes up, so a test that has seen a render also finds its size here.
    calls->bytes = bytes;
    ++calls->renders;
}

class HostAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must precede creation, which picks the driver; the 1 replaces a value already in the
        // environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        system = HostAudio_CreateSystem(&error);
        ASSERT_NE(system, nullptr) << error;
    }
    std::unique_ptr<HostAudioSystem> system;
    Calls calls;
};

TEST_F(HostAudioTest, TheOutputCallsItsRenderFunctionWhileStarted)
{
    EXPECT_EQ(system->DriverName(), "dummy");
    HostAudioFormat obtained;
    const HostAudioFormat wanted{48000, 2, HostAudioSample::Float32, 512};
    ASSERT_TRUE(system->OpenOutput(wanted, HostAudioAllow_Rate | HostAudioAllow_Channels, &Render, &calls, &obtained))
        << system->LastError();
    EXPECT_TRUE(system->HasOutput());
    EXPECT_EQ(obtained.sample, HostAudioSample::Float32);
    EXPECT_GT(obtained.rate, 0);
    EXPECT_GT(obtained.channels, 0);
    EXPECT_GT(obtained.periodFrames, 0);

    // Opened paused: nothing is asked for until it starts.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(calls.renders.load(), 0);
    system->StartOutput();
    ASSERT_TRUE(WaitFor([&] { return calls.renders.load() >= 3; }));
    // Four bytes per Float32 sample: 512 frames of 2 channels would make 4096.
    EXPECT_EQ(calls.bytes.load(), obtained.periodFrames * obtained.channels * 4);

    // One output at a time.
    EXPECT_FALSE(system->OpenOutput(wanted, 0, &Render, &calls, nullptr));
    EXPECT_FALSE(system->LastError().empty());

    system->PauseOutput();
    // Taken after the pause returns, so a render finishing later would break the equality below.
    const int paused = calls.renders.load();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(calls.renders.load(), paused);

    system->StartOutput();
    ASSERT_TRUE(WaitFor([&] { return calls.renders.load() > paused; }));
    system->CloseOutput();
    EXPECT_FALSE(system->HasOutput());
    const int closed = calls.renders.load();
    std::this_thread::sleep_for(60ms);
    EXPECT_EQ(calls.renders.load(), closed); // SDL's audio thread has ended
}

TEST_F(HostAudioTest, RemovalOfTheOpenOutputReachesTheHandler)
{
    system->SetRemovedHandler([](void* user) { ++static_cast<Calls*>(user)->removals; }, &calls);
    ASSERT_TRUE(system->OpenOutput({}, 0, &Render, &calls, nullptr)) << system->LastError();
    SDL_AudioDeviceID open = 0;
    // The opened device is paused, not stopped, so the scan finds its id without starting it.
    for (SDL_AudioDeviceID id = 1; id < 16 && open == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) open = id;
    ASSERT_NE(open, 0u);

    SDL_Event event{};
    event.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.which = open + 1; // another device
    SDL_PushEvent(&event);
    event.adevice.which = open;
    event.adevice.iscapture = 1; // a capture device with the same number
    SDL_PushEvent(&event);
    EXPECT_EQ(calls.removals.load(), 0);
    event.adevice.iscapture = 0;
    SDL_PushEvent(&event);
    // Nothing waits or pumps events here, so the handler has to run within SDL_PushEvent.
    EXPECT_EQ(calls.removals.load(), 1);
    system->CloseOutput();
}

// Not on the fixture, whose SetUp would select the dummy driver and require a system.
TEST(HostAudioStart, AnUnknownDriverGivesNoSystemAndItsReason)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string error;
    EXPECT_EQ(HostAudio_CreateSystem(&error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
