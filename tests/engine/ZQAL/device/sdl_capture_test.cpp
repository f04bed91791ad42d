// Recording through SDL: the disk driver reads its capture input from a
// file of floats, and the library delivers them as 16 kHz 16-bit samples.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ZQAL/src/AudioInput.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "host/audio/HostAudio.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZqalScene.h"

namespace {

// Feeds a known sine through SDL's disk driver as capture input and checks that the library hands
// back the same samples, converted to 16 bits. The settings go into the environment first, because
// the driver is chosen and configured from them. The host then outlives the scene that borrows it,
// and the files go last.
TEST(AudioCaptureTest, TheDiskDriversInputArrivesAsTruncatedSamples)
{
    const std::filesystem::path input = Zqal_TempPath("zqal-capture-in.raw");
    const std::filesystem::path output = Zqal_TempPath("zqal-capture-out.raw");
    std::vector<float> recorded(4000);
    for (size_t i = 0; i < recorded.size(); ++i)
        recorded[i] = static_cast<float>(0.8 * std::sin(2 * 3.14159265358979 * 440.0 * static_cast<double>(i) / 16000));
    {
        // The inner scope closes the stream, so all 16000 bytes are on disk before the driver
        // opens the file.
        std::ofstream out(input, std::ios::binary);
        out.write(reinterpret_cast<const char*>(recorded.data()), static_cast<std::streamsize>(recorded.size() * 4));
    }
    setenv("SDL_DISKAUDIOFILEIN", input.c_str(), 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    std::string error;
    std::unique_ptr<HostAudioSystem> host = HostAudio_CreateSystem(&error);
    ASSERT_NE(host, nullptr) << error;
    {
        ZqalScene scene;
        StreamContext::Create();
        zqalcSetHostAudio(host.get());
        int32_t count = 0;
        ASSERT_EQ(ZQAL_InputGetCount(&count), ZQAL_RESULT_OK);
        ASSERT_GE(count, 1);
        int32_t handle = -1;
        ASSERT_EQ(ZQAL_InputStart(0, &handle), ZQAL_RESULT_OK) << ZQAL_GetLastError();
        // Two bytes per 16-bit sample: 4000 floats become 8000 bytes, half the input file's size.
        const int32_t wanted = static_cast<int32_t>(recorded.size() * 2);
        int32_t bytes = 0;
        // The driver reads the file as fast as the machine lets it.
        ASSERT_TRUE(WaitFor([&] { return ZQAL_InputGetAvailable(handle, &bytes) == ZQAL_RESULT_OK && bytes >= wanted; }));
        EXPECT_EQ(bytes % 2, 0);
        std::vector<int16_t> samples(recorded.size());
        ASSERT_EQ(ZQAL_InputGetData(handle, samples.data(), wanted), ZQAL_RESULT_OK);
        // Truncation, not rounding: sample 1 is about 0.13754, which scales to 4506.9 and must
        // arrive as 4506, not 4507.
        for (size_t i = 0; i < recorded.size(); ++i)
            ASSERT_EQ(samples[i], static_cast<int16_t>(std::trunc(recorded[i] * 32767.0f))) << i;
        EXPECT_EQ(ZQAL_InputStop(handle), ZQAL_RESULT_OK);
        AudioInput_Pool().Clear();
        // The library lets go of the host here, since host.reset() destroys it after the scene has
        // ended.
        zqalcSetHostAudio(nullptr);
        AudioInput_RefreshDevices();
    }
    host.reset();
    std::filesystem::remove(input);
    std::filesystem::remove(output);
}

} // namespace
