// Recording through the built-ins: SDL's disk driver reads its capture
// input from a file of known floats, and the frame's audio tick hands the
// samples to the game in recording events, each with its buffer.

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/Files/Buffer/IBuffer.h"
#include "tests/engine/Files/Sound/sound_test_support.h"

namespace {

std::vector<int16_t>& Heard()
{
    static std::vector<int16_t> heard;
    return heard;
}

// Records the event, and for a recording event the samples of its buffer,
// which lives only while the event is performed.
void RecordWithSamples(int32_t kind)
{
    RecordSoundEvent(kind);
    if (kind != 73) return;
    const SoundEvent& event = SoundEvents().back();
    IBuffer* buffer = Buffer_GetByIndex(std::stoi(event.entries.at("buffer_id")));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(static_cast<int64_t>(buffer->m_UsedSize), std::stoll(event.entries.at("data_len")));
    const auto* samples = reinterpret_cast<const int16_t*>(buffer->m_pData);
    Heard().insert(Heard().end(), samples, samples + buffer->m_UsedSize / 2);
}

class AudioRecordingTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        input_ = Zqal_TempPath("recording-in.raw");
        output_ = Zqal_TempPath("recording-out.raw");
        zqalcSetHostAudio(nullptr);
        host_.reset();
        setenv("SDL_DISKAUDIOFILEIN", input_.c_str(), 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        Heard().clear();
    }
    void TearDown() override
    {
        SoundTest::TearDown();
        std::filesystem::remove(input_);
        std::filesystem::remove(output_);
    }

    std::filesystem::path input_;
    std::filesystem::path output_;
};

TEST_F(AudioRecordingTest, RecordedFloatsArriveAsTruncatedSamplesInRecordingEvents)
{
    std::vector<float> recorded(3000);
    for (size_t i = 0; i < recorded.size(); ++i)
        recorded[i] = static_cast<float>(0.7 * std::sin(static_cast<double>(i) * 0.05) + (i % 7) * 0.01);
    {
        std::ofstream out(input_, std::ios::binary);
        out.write(reinterpret_cast<const char*>(recorded.data()), static_cast<std::streamsize>(recorded.size() * 4));
    }
    host_ = HostAudio_CreateSystem();
    ASSERT_NE(host_, nullptr);
    zqalcSetHostAudio(host_.get());
    Start();
    AsyncEvent_SetPerformer(RecordWithSamples);

    ASSERT_GE(Call("audio_get_recorder_count", {}).v32, 1);
    const int32_t handle = Call("audio_start_recording", {Num(0)}).v32;
    ASSERT_EQ(handle, 0);
    ASSERT_TRUE(Frames([&] { return Heard().size() >= recorded.size(); }));
    const SoundEvent* event = FindEvent(73);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->entries.at("channel_index"), "0");
    for (size_t i = 0; i < recorded.size(); ++i)
        ASSERT_EQ(Heard()[i], static_cast<int16_t>(std::trunc(recorded[i] * 32767.0f))) << i;
    EXPECT_EQ(Call("audio_stop_recording", {Num(handle)}).v32, 0);
}

} // namespace
