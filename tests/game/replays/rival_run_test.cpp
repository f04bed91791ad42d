// The rival room's recorded run, keys only: the player walks right into the
// start line; the rival walks to its place at the line, starts on go,
// presses the button, waits at its hold while the player is near and
// fast-forwards once the player has left it behind, catches up, claims the
// gate and finishes first, crossing the finish line. Played back headless
// three times, each run gives the committed per-frame checksum (over the
// player and the rival's x, y, i, due, sg, key and place) and end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh rival_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <string>

#include "game/kit/Literals.h"
#include "game/kit/Value.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace rival_run {

using kit::operator""_s;

constexpr const char* kRun = "rival_run";
constexpr const char* kRoom = "rm_run_rival";
constexpr int32_t kRival = 129001, kButton = 129003, kGate = 129005, kFinish = 129007;

class RivalRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        // The take the room's rival plays, from the fixture generator.
        config_test::RunPython({std::string(LH_RIVAL_FIXTURES) + "/make_fixtures.py", Folder().File("rival_fx")});
        WithFiles({{"rival_take.csv", config_test::ReadFile(Folder().File("rival_fx/take.csv"))}});
        WatchAlso([this](const char* between) { return Rival(between); });
    }

    std::string Rival(const char* between)
    {
        std::string text = "rival";
        CInstance* r = InstanceById(kRival);
        if (r == nullptr) return text;
        const auto add = [&](const char* name, double value) {
            text += std::string(between) + name + " " + replay_run::ShownReal(value);
        };
        add("x", r->i_x);
        add("y", r->i_y);
        for (const char* v : {"i", "due", "sg", "place", "started", "done", "hst", "pre"}) add(v, Number(r, v));
        const auto word = [&](CInstance* piece, const char* name) {
            const kit::Value v = kit::Value::Adopt(Variable(piece, name));
            return v.IsString() ? (v == kit::Value(""_s) ? std::string("-") : std::string(v.Text())) : std::string("-");
        };
        text += std::string(between) + "key " + word(r, "key");
        // Who claimed the gate and the finish first, and the button.
        if (CInstance* g = InstanceById(kGate)) text += std::string(between) + "gate " + word(g, "first");
        if (CInstance* f = InstanceById(kFinish)) text += std::string(between) + "finish " + word(f, "first");
        if (CInstance* b = InstanceById(kButton)) add("button", Number(b, "death_state"));
        return text;
    }
};

TEST_F(RivalRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(RivalRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(RivalRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

} // namespace rival_run

} // namespace replay_test
