// The recorded slice's last headless frame, byte for byte: the application
// surface a playback leaves is the one committed in slice_run.frame (its
// size and a 64-bit FNV-1a hash of its RGBA rows). The renderer may draw it
// more cheaply, never differently; a change meant to alter the picture
// writes the file again, with LANTERNHOP_WRITE_FRAME set:
//   LANTERNHOP_WRITE_FRAME=1 build-asan/tests/test_game_replays --gtest_filter='SliceFrame.*'

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace slice_frame {

uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// "<width> <height> <16 hex digits>", as the committed file holds it.
std::string FrameLine(const RunResult& run)
{
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(run.screen)));
    std::ostringstream line;
    line << run.screenW << " " << run.screenH << " " << hash;
    return line.str();
}

class SliceFrame : public ReplayGame {
protected:
    std::string PlayedFrame()
    {
        KeepLastFrame();
        const std::vector<RunResult> played = Play("rm_title", CommittedRunFile("slice_run", ".rec"), 1);
        if (played.size() != 1 || !played[0].failure.empty()) {
            ADD_FAILURE() << (played.empty() ? std::string("no run") : played[0].failure + "\n" + played[0].output);
            return "";
        }
        EXPECT_GT(played[0].screenW, 0) << "no last frame was kept";
        return FrameLine(played[0]);
    }
};

TEST_F(SliceFrame, ThePlaybacksLastFrameIsTheCommittedOne)
{
    const std::string played = PlayedFrame();
    if (std::getenv("LANTERNHOP_WRITE_FRAME") != nullptr) {
        ASSERT_FALSE(played.empty());
        std::ofstream(CommittedRunFile("slice_run", ".frame"), std::ios::binary) << played << "\n";
        return;
    }
    const std::string committed = SplitLines(ReadText(CommittedRunFile("slice_run", ".frame"))).at(0);
    EXPECT_EQ(played, committed);
}

} // namespace slice_frame

} // namespace replay_test
