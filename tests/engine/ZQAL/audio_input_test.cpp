// Audio input: the device list and its kept order, the handle pool, the
// interface's results, and the capture device's conversion into 16 kHz
// 16-bit samples, fed by a host audio system of the test's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/ZQAL/src/AudioInput.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_capture.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "host/audio/AudioSystem.h"
#include "tests/support/FakeCaptureHost.h"
#include "tests/support/ZqalScene.h"

namespace {

class AudioInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = std::make_unique<ZqalScene>();
        StreamContext::Create();
        zqalcSetHostAudio(&host);
        host.names = {"mic A", "mic B", "mic C"};
    }
    void TearDown() override
    {
        AudioInput_Pool().Clear();
        zqalcSetHostAudio(nullptr);
        // The stored list forgets these devices.
        AudioInput_RefreshDevices();
        scene.reset();
    }
    std::string Name(int32_t index)
    {
        const char* name = nullptr;
        EXPECT_EQ(ZQAL_InputGetName(index, &name), ZQAL_RESULT_OK);
        return name != nullptr ? name : "";
    }
    int32_t Start(int32_t index)
    {
        int32_t handle = -1;
        EXPECT_EQ(ZQAL_InputStart(index, &handle), ZQAL_RESULT_OK) << ZQAL_GetLastError();
        return handle;
    }

    FakeCaptureHost host;
    std::unique_ptr<ZqalScene> scene;
};

TEST_F(AudioInputTest, TheListKeepsItsOrderWhileTheSameDevicesArePresent)
{
    int32_t count = 0;
    EXPECT_EQ(ZQAL_InputGetCount(nullptr), ZQAL_RESULT_NULL_PARAMETER);
    ASSERT_EQ(ZQAL_InputGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 3);
    host.names = {"mic C", "mic A", "mic B"};
    EXPECT_EQ(Name(0), "mic A");
    EXPECT_EQ(Name(2), "mic C");
    // A device that leaves (or comes) takes the system's order.
    host.names = {"mic C", "mic A"};
    EXPECT_EQ(Name(0), "mic C");
    const char* name = nullptr;
    EXPECT_EQ(ZQAL_InputGetName(2, &name), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index did not map to an existing audio input device");
    // Same names, a different count of one of them: not a mere reordering.
    host.names = {"mic C", "mic C"};
    EXPECT_EQ(Name(1), "mic C");
}

TEST_F(AudioInputTest, HandlesComeBackOldestFirst)
{
    EXPECT_EQ(Start(0), 0);
    EXPECT_EQ(Start(1), 1);
    int32_t handle = -1;
    EXPECT_EQ(ZQAL_InputStart(0, &handle), ZQAL_RESULT_INVALID_OPERATION);
    EXPECT_STREQ(ZQAL_GetLastError(), "Audio input device is already active");
    int32_t active = 0;
    EXPECT_EQ(ZQAL_InputGetNumActive(&active), ZQAL_RESULT_OK);
    EXPECT_EQ(active, 2);

    EXPECT_EQ(ZQAL_InputStop(0), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_InputStop(0), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(Start(0), 0);
    EXPECT_EQ(Start(2), 2);

    // A device that will not open gives its handle back to the end of the queue.
    EXPECT_EQ(ZQAL_InputStop(1), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_InputStop(2), ZQAL_RESULT_OK);
    host.broken = "mic C";
    ZqalLog::Clear();
    EXPECT_EQ(ZQAL_InputStart(2, &handle), ZQAL_RESULT_FAILED);
    EXPECT_STREQ(ZQAL_GetLastError(), "Failed to open audio input device");
    EXPECT_TRUE(ZqalLog::Contains("Error: Unable to open audio input device 'mic C'"));
    EXPECT_EQ(Start(1), 2); // 1 came back first, then 2, then the failed 1
    host.broken.clear();
    EXPECT_EQ(Start(2), 1);
    EXPECT_EQ(ZQAL_InputStart(7, &handle), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index does not map to an existing audio input device");

    // The library's quit stops and forgets every input.
    AudioInput_Pool().Clear();
    EXPECT_TRUE(host.open.empty());
    EXPECT_EQ(ZQAL_InputGetNumActive(&active), ZQAL_RESULT_OK);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(Start(0), 0);
}

// Reused handles leave the capturing ones anywhere: they are listed, lowest
// first, up to the room given.
TEST_F(AudioInputTest, TheCapturingHandlesAreListedLowestFirst)
{
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Start(i), i);
    EXPECT_EQ(ZQAL_InputStop(1), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_InputStop(0), ZQAL_RESULT_OK);
    EXPECT_EQ(Start(0), 1) << "the first handle released comes back first";
    int32_t handles[4] = {-1, -1, -1, -1};
    int32_t written = -1;
    ASSERT_EQ(ZQAL_InputGetActiveHandles(handles, 4, &written), ZQAL_RESULT_OK);
    ASSERT_EQ(written, 2);
    EXPECT_EQ(handles[0], 1);
    EXPECT_EQ(handles[1], 2);
    EXPECT_EQ(handles[2], -1);
    ASSERT_EQ(ZQAL_InputGetActiveHandles(handles, 1, &written), ZQAL_RESULT_OK);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(ZQAL_InputGetActiveHandles(nullptr, 1, &written), ZQAL_RESULT_NULL_PARAMETER);
    EXPECT_EQ(ZQAL_InputGetActiveHandles(handles, 1, nullptr), ZQAL_RESULT_NULL_PARAMETER);
}

TEST_F(AudioInputTest, RecordedFloatsArriveAsTruncatedSixteenBitSamples)
{
    const int32_t handle = Start(1);
    std::vector<float> recorded(1000);
    for (size_t i = 0; i < recorded.size(); ++i) recorded[i] = static_cast<float>(std::sin(0.01 * i) * 0.9);
    recorded[5] = 1.5f; // clips at full scale rather than wrapping
    recorded[6] = -2.0f;
    host.Record("mic B", recorded);
    int32_t bytes = -1;
    ASSERT_EQ(ZQAL_InputGetAvailable(handle, &bytes), ZQAL_RESULT_OK);
    EXPECT_EQ(bytes, 2000);

    std::vector<int16_t> data(1000, 99);
    const struct {
        int32_t bytes;
        int32_t result;
    } sizes[] = {{7, ZQAL_RESULT_INVALID_VALUE}, {-2, ZQAL_RESULT_INVALID_VALUE}, {0, ZQAL_RESULT_OK}};
    for (const auto& s : sizes) EXPECT_EQ(ZQAL_InputGetData(handle, data.data(), s.bytes), s.result) << s.bytes;
    EXPECT_EQ(data[0], 99);
    EXPECT_EQ(ZQAL_InputGetData(handle, nullptr, 2), ZQAL_RESULT_NULL_PARAMETER);
    EXPECT_EQ(ZQAL_InputGetData(handle + 5, data.data(), 2), ZQAL_RESULT_INVALID_INDEX);
    ASSERT_EQ(ZQAL_InputGetData(handle, data.data(), 2000), ZQAL_RESULT_OK);
    for (size_t i = 0; i < recorded.size(); ++i) {
        const double expected = std::clamp(std::trunc(recorded[i] * 32767.0f), -32768.0f, 32767.0f);
        ASSERT_EQ(data[i], static_cast<int16_t>(expected)) << i;
    }
    EXPECT_EQ(data[5], 32767);
    EXPECT_EQ(data[6], -32768);

    // One packet far larger than the scratch areas is converted in pieces.
    host.format = {48000, 2, HostAudioSample::Float32, 256};
    const int32_t stereo = Start(2);
    std::vector<float> frames(2 * 24000);
    for (size_t f = 0; f < 24000; ++f) {
        frames[2 * f] = static_cast<float>((f % 100) / 100.0);
        frames[2 * f + 1] = -0.25f;
    }
    host.Record("mic C", frames);
    ASSERT_EQ(ZQAL_InputGetAvailable(stereo, &bytes), ZQAL_RESULT_OK);
    ASSERT_EQ(bytes, 2 * 8000);
    std::vector<int16_t> mono(8000);
    ASSERT_EQ(ZQAL_InputGetData(stereo, mono.data(), bytes), ZQAL_RESULT_OK);
    for (size_t i = 0; i < mono.size(); ++i) {
        const float left = frames[2 * 3 * i];
        const float right = frames[2 * 3 * i + 1];
        ASSERT_EQ(mono[i], static_cast<int16_t>(std::trunc((left * 32767.0f + right * 32767.0f) * 0.5f))) << i;
    }

    // A stopped input's handle names nothing.
    EXPECT_EQ(ZQAL_InputStop(handle), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_InputGetAvailable(handle, &bytes), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Handle did not map to an active audio input");
}

TEST_F(AudioInputTest, ConversionFormatsAndTheRing)
{
    // 48 kHz stereo float: every third frame, the channels averaged.
    const float stereo[] = {0.5f, 0.25f, 9, 9, 9, 9, -1.0f, 0.5f, 9, 9, 9, 9};
    int16_t out[8] = {};
    ASSERT_EQ(Capture_Convert(stereo, 6, 48000, 2, 32, out, 8), 2);
    EXPECT_EQ(out[0], static_cast<int16_t>(std::trunc((0.5f * 32767.0f + 0.25f * 32767.0f) * 0.5f)));
    EXPECT_EQ(out[1], static_cast<int16_t>(std::trunc((-32767.0f + 0.5f * 32767.0f) * 0.5f)));
    // 16-bit mono is taken as it is, whatever the rate.
    const int16_t pcm[] = {1, -2, 3, 32767};
    int16_t copy[4] = {};
    EXPECT_EQ(Capture_Convert(pcm, 4, 48000, 1, 16, copy, 4), 4);
    EXPECT_TRUE(std::equal(pcm, pcm + 4, copy));
    // More than the output holds gives nothing; other formats are logged.
    EXPECT_EQ(Capture_Convert(stereo, 6, 16000, 2, 32, out, 5), 0);
    ZqalLog::Clear();
    EXPECT_EQ(Capture_Convert(stereo, 2, 48000, 3, 32, out, 8), -1);
    EXPECT_TRUE(ZqalLog::Contains("Unhandled input format : 3 channels, 32 bits per sample\n"));

    CaptureRing ring(64000);
    std::vector<uint8_t> block(40000, 7);
    EXPECT_EQ(ring.Write(block.data(), 40000), 40000);
    EXPECT_EQ(ring.Write(block.data(), 40000), 23999); // one byte always stays free
    EXPECT_EQ(ring.Available(), 63999);
    EXPECT_EQ(ring.Write(block.data(), 10), 0);
    std::vector<uint8_t> taken(70000);
    EXPECT_EQ(ring.Read(taken.data(), 30000), 30000);
    EXPECT_EQ(ring.Write(block.data(), 40000), 30000); // wraps round
    EXPECT_EQ(ring.Read(taken.data(), 70000), 63999);
    EXPECT_EQ(ring.Available(), 0);
}

} // namespace
