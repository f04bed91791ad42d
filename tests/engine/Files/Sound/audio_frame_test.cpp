// The frame's audio work: a library that is not running refuses the frame's
// calls with one line each, not one a frame, and recorded input arrives from
// every capturing handle, wherever handle reuse has put it.

#include "tests/engine/Files/Sound/sound_test_support.h"
#include "tests/support/FakeCaptureHost.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++n;
    return n;
}

class AudioFrameTest : public SoundTest {};

TEST_F(AudioFrameTest, ARefusedCallerIsLoggedOnceUntilTheAudioStateIsSetAgain)
{
    const std::string subTick = "Warning: Prevented call into an uninitialised zqal from Audio_SubTick\n";
    const std::string tick = "Warning: Prevented call into an uninitialised zqal from Audio_Tick\n";
    const std::string play = "Warning: Prevented call into an uninitialised zqal from Audio_SoundPlay\n";
    for (int frame = 0; frame < 50; ++frame) {
        Audio_Tick();
        for (int flush = 0; flush < 5; ++flush) Audio_SubTick();
    }
    EXPECT_EQ(Call("audio_play_sound", {Sound(0), Num(0), Num(0)}).val, -1.0);
    EXPECT_EQ(Call("audio_play_sound", {Sound(0), Num(0), Num(0)}).val, -1.0);
    EXPECT_EQ(Occurrences(RuntimeTest::Logged, subTick), 1u) << RuntimeTest::Logged;
    EXPECT_EQ(Occurrences(RuntimeTest::Logged, tick), 1u);
    EXPECT_EQ(Occurrences(RuntimeTest::Logged, play), 1u) << "every caller has its own line";

    // Running, then quit: the refusals after the quit are logged afresh.
    Start();
    Audio_Quit();
    RuntimeTest::Logged.clear();
    for (int frame = 0; frame < 10; ++frame) Audio_SubTick();
    EXPECT_EQ(Occurrences(RuntimeTest::Logged, subTick), 1u) << RuntimeTest::Logged;
}

TEST_F(AudioFrameTest, RecordingsArriveFromEveryCapturingHandleHoweverHighItIs)
{
    zqalcSetHostAudio(nullptr);
    auto fake = std::make_unique<FakeCaptureHost>();
    FakeCaptureHost* capture = fake.get();
    constexpr int32_t kDevices = 70;
    for (int32_t i = 0; i < kDevices; ++i) capture->names.push_back("mic " + std::to_string(i));
    host_ = std::move(fake);
    zqalcSetHostAudio(host_.get());
    Start();

    // Handles 0 .. 69, then all but the last stopped: one input records, on
    // a handle far above the number of active ones.
    for (int32_t i = 0; i < kDevices; ++i) ASSERT_EQ(Call("audio_start_recording", {Num(i)}).v32, i);
    for (int32_t i = 0; i + 1 < kDevices; ++i) ASSERT_EQ(Call("audio_stop_recording", {Num(i)}).v32, 0);
    ASSERT_EQ(Call("audio_start_recording", {Num(0)}).v32, 0) << "the first handle released comes back";
    capture->Record("mic 69", std::vector<float>(160, 0.5f));
    capture->Record("mic 0", std::vector<float>(80, -0.5f));
    SoundEvents().clear();
    Audio_Tick();
    ProcessHTTPResults();
    std::vector<std::pair<std::string, std::string>> recorded;
    for (const SoundEvent& e : SoundEvents())
        if (e.kind == 73) recorded.emplace_back(e.entries.at("channel_index"), e.entries.at("data_len"));
    EXPECT_EQ(recorded, (std::vector<std::pair<std::string, std::string>>{{"0", "160"}, {"69", "320"}}));
}

} // namespace
