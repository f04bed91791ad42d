// The player's recorded run: walk, jumps, a float, punches, a ground pound
// and a fall into the pit of rm_player_run, keys only. Played back headless
// three times, each run gives the committed per-frame checksum of the
// player's x, y, speeds, state name and the camera position, and the
// committed end state.
//
// To make the recording again (after a change to the player that the run
// should show, never to hide a drift):
//   tests/game/replays/record_player_run.sh [build folder, default build-asan]
// It records player_run.keys into player_run.rec (and .rec.seed), plays it
// back once, and writes player_run.checksums, player_run.trace (the state
// lines the checksums are taken of, for reading a drift) and player_run.end
// beside it when the playback repeats the recording run.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/IO/IO_State.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace {

constexpr const char* kRoom = "rm_player_run";

std::string Committed(const std::string& name)
{
    return std::string(LH_REPLAYS) + "/" + name;
}

// The first frame at which a run's checksums leave the expected ones, with
// the run's state then, or "" when they agree.
std::string FirstDrift(const std::vector<std::string>& expected, const RunResult& run,
                       const std::vector<std::string>& expectedTrace)
{
    for (size_t i = 0; i < expected.size() || i < run.checksums.size(); ++i) {
        const std::string want = i < expected.size() ? expected[i] : "<none>";
        const std::string got = i < run.checksums.size() ? run.checksums[i] : "<none>";
        if (want == got) continue;
        return "frame " + std::to_string(i + 1) + ": expected " + want + " (" +
               (i < expectedTrace.size() ? expectedTrace[i] : "no state") + "), got " + got + " (" +
               (i < run.trace.size() ? run.trace[i] : "no state") + ")";
    }
    return "";
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The player's states over a run, one line per stretch of frames in one
// state, so that whoever records sees whether the run did what its script
// meant it to.
std::string StateSpans(const std::vector<std::string>& trace)
{
    std::string spans, current;
    size_t from = 0;
    for (size_t i = 0; i <= trace.size(); ++i) {
        std::string state;
        if (i < trace.size()) {
            const size_t at = trace[i].find(" state ");
            state = at == std::string::npos ? "(no player)" : trace[i].substr(at + 7, trace[i].find(" | ") - at - 7);
        }
        if (i > 0 && state == current) continue;
        if (i > 0) spans += "  frames " + std::to_string(from + 1) + "-" + std::to_string(i) + " " + current + "\n";
        current = state;
        from = i;
    }
    return spans;
}

std::string Tail(const std::string& output)
{
    return output.size() > 4000 ? output.substr(output.size() - 4000) : output;
}

class PlayerRunReplay : public ReplayGame {};

TEST_F(PlayerRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    const std::vector<std::string> checksums = SplitLines(ReadText(Committed("player_run.checksums")));
    const std::vector<std::string> trace = SplitLines(ReadText(Committed("player_run.trace")));
    const std::string end = ReadText(Committed("player_run.end"));
    ASSERT_FALSE(checksums.empty());
    ASSERT_FALSE(end.empty());
    const std::vector<RunResult> runs = Play(kRoom, Committed("player_run.rec"), 3);
    ASSERT_EQ(runs.size(), 3u);
    for (const RunResult& run : runs) ASSERT_EQ(run.failure, "") << Tail(run.output);
    // The runs against each other first: a run that differs from another is
    // not deterministic, whatever the committed files say.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(FirstDrift(runs[0].checksums, runs[i], runs[0].trace), "") << "playback " << i << " against 0";
        EXPECT_EQ(runs[i].endState, runs[0].endState) << "playback " << i << " against 0";
    }
    EXPECT_EQ(FirstDrift(checksums, runs[0], trace), "") << "against the committed run";
    EXPECT_EQ(runs[0].endState, end) << "against the committed run";
}

// The committed recording is the key script's, frame by frame: its keys
// down where the script holds them (a key pressed before a frame shows in
// the record of the frame after it), no other key or button, and it ends
// where the script does. A script edited without recording again fails here.
TEST(PlayerRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(Committed("player_run.keys")), &keys, &error)) << error;
    int64_t roomFrame = -1;
    for (const std::string& line : SplitLines(ReadText(Committed("player_run.end")))) {
        if (line.rfind("room_frame ", 0) == 0) roomFrame = std::stoll(line.substr(11));
    }
    ASSERT_GT(roomFrame, 0);
    const std::string bytes = ReadText(Committed("player_run.rec"));
    ASSERT_EQ(bytes.size() % IO_RawFrameBytes, 0u);
    const int64_t records = static_cast<int64_t>(bytes.size() / IO_RawFrameBytes);
    EXPECT_EQ(records, roomFrame + keys.end);

    std::set<int32_t> held;
    size_t next = 0;
    int wrong = 0;
    for (int64_t record = 1; record <= records && wrong < 5; ++record) {
        for (; next < keys.changes.size() && keys.changes[next].frame + roomFrame + 2 <= record; ++next) {
            if (keys.changes[next].down) {
                held.insert(keys.changes[next].key);
            } else {
                held.erase(keys.changes[next].key);
            }
        }
        auto step = std::make_unique<IO_StepCopy>();
        IO_DecodeRawFrame(reinterpret_cast<const uint8_t*>(bytes.data()) + (record - 1) * IO_RawFrameBytes, *step);
        std::set<int32_t> down;
        for (int32_t k = 0; k < IO_KeyCount; ++k) {
            if (step->keys.down[k] != 0) down.insert(k);
        }
        bool button = false;
        for (uint8_t b : step->buttonDown) button = button || b != 0;
        if (down != held || button) {
            ++wrong;
            ADD_FAILURE() << "record " << record << ": " << down.size() << " keys down, the script holds "
                          << held.size() << (button ? "; a button is down" : "");
        }
    }
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(PlayerRunReplay, DISABLED_Record)
{
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(Committed("player_run.keys")), &keys, &error)) << error;
    const std::string recording = Folder().File("player_run.rec");
    const RunResult recorded = Record(kRoom, keys, recording);
    ASSERT_EQ(recorded.failure, "") << Tail(recorded.output);
    const RunResult played = Play(kRoom, recording, 1).at(0);
    ASSERT_EQ(played.failure, "") << Tail(played.output);
    ASSERT_EQ(FirstDrift(recorded.checksums, played, recorded.trace), "");
    ASSERT_EQ(played.endState, recorded.endState);
    const auto overwrite = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(recording, Committed("player_run.rec"), overwrite);
    std::filesystem::copy_file(recording + ".seed", Committed("player_run.rec.seed"), overwrite);
    WriteText(Committed("player_run.checksums"), Joined(recorded.checksums));
    WriteText(Committed("player_run.trace"), Joined(recorded.trace));
    WriteText(Committed("player_run.end"), recorded.endState);
    std::printf("recorded %zu frames; the player's states:\n%s", recorded.checksums.size(),
                StateSpans(recorded.trace).c_str());
}

} // namespace

} // namespace replay_test
