// The frame's audio work: a library that is not running refuses the frame's
// calls with one line each, not one a frame.

#include "tests/engine/Files/Sound/sound_test_support.h"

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

} // namespace
