// The emitter base's pacing, signal and running time, through the kind that
// emits by itself (the force field): batches every floor(period x 60)
// steps (period / fx_count for the single-piece types), none for a pause
// under one step, none while the signal is off (its status read a step
// late), a batch lost to a hit-stop, and a running time used up per batch.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/level/emitters/EmitterGame.h"

namespace emitters_test {

namespace {

using namespace kit;
using namespace game::level::emitters;

class EmitterPacingTest : public EmitterGame {
protected:
    // A force field emitting kPiece, with the settings given.
    CInstance* Field(const Vars& settings)
    {
        Vars all = {{&fx_obj, kPiece}, {&signal_name, "on"_s}, {&min_speed, 1}, {&max_speed, 1}};
        all.insert(all.end(), settings.begin(), settings.end());
        return Place(game::obj_directed_force_emitter, kX, kY, all);
    }
    // Runs n frames, one at a time; the frames (1 = the first run here)
    // that made pieces, and how many each made.
    std::vector<std::pair<int, int>> Batches(int n)
    {
        std::vector<std::pair<int, int>> out;
        int before = Count(kPiece);
        for (int f = 1; f <= n; ++f) {
            EXPECT_TRUE(RunFrames(1));
            const int now = Count(kPiece);
            if (now != before) out.push_back({f, now - before});
            before = now;
        }
        return out;
    }
};

using Batch = std::vector<std::pair<int, int>>;

TEST_F(EmitterPacingTest, BatchesComeOncePerPauseFromTheFirstMainPhaseOn)
{
    const struct {
        const char* name;
        Vars settings;
        int frames;
        Batch want;
    } cases[] = {
        // floor(1.3 x 60) = 78 steps; the first main phase is the field's
        // first frame.
        {"type 0, five a batch", {{&emitter_type, integer(0)}, {&fx_count, 5}, {&period, 1.3}}, 240,
         {{79, 5}, {157, 5}, {235, 5}}},
        {"type 1, five a batch", {{&emitter_type, integer(1)}, {&fx_count, 5}, {&period, 1.3}}, 160,
         {{79, 5}, {157, 5}}},
        // floor(1.3 / 5 x 60) = 15 steps, one piece each.
        {"type 2, five per period", {{&emitter_type, integer(2)}, {&fx_count, 5}, {&period, 1.3}}, 50,
         {{16, 1}, {31, 1}, {46, 1}}},
        {"type 3, five per period", {{&emitter_type, integer(3)}, {&fx_count, 5}, {&period, 1.3}}, 50,
         {{16, 1}, {31, 1}, {46, 1}}},
        // A pause under one step never meets exactly 0.
        {"period 0.01", {{&emitter_type, integer(0)}, {&fx_count, 3}, {&period, 0.01}}, 120, {}},
        // An unknown type runs the cycle and emits nothing.
        {"type 7", {{&emitter_type, integer(7)}, {&fx_count, 3}, {&period, 0.25}}, 60, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* field = Field(c.settings);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(Batches(c.frames), c.want);
        Clear();
    }
}

TEST_F(EmitterPacingTest, APauseUnderOneStepRunsTheMainPhaseEveryStep)
{
    CInstance* field = Field({{&fx_count, 1}, {&period, 0.01}, {&duration, 1000}});
    ASSERT_NE(field, nullptr);
    for (int f = 0; f < 20; ++f) {
        Set(field, duration_clock, 0);
        ASSERT_TRUE(RunFrames(1));
        // Each step's main phase arms the pause (0) and counts a step.
        EXPECT_EQ(Num(field, pause_frames), 0);
        EXPECT_NEAR(Num(field, duration_clock), 1.0 / 60, 1e-9);
    }
}

TEST_F(EmitterPacingTest, TheSignalKeepsItAliveAndIsReadAStepLate)
{
    // "level_complete" reads the manager's flag as of the last evaluation.
    CInstance* field = Field({{&signal_name, "level_complete"_s}, {&fx_count, 2}, {&period, 0.5}});
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Batches(60), Batch{}) << "no batch while the signal is off";
    EXPECT_EQ(Num(field, death_state), 2);
    EXPECT_FALSE(Flag(field, is_active));
    OnManager([] { level_complete = true; });
    // Evaluated at the end of frame 1, alive in frame 2's always phase, the
    // first main phase in frame 3, then one full pause of 30.
    EXPECT_EQ(Batches(70), (Batch{{33, 2}, {63, 2}}));
    EXPECT_EQ(Num(field, death_state), 0);
    EXPECT_TRUE(Flag(field, is_active));
    // Off between two batches: the wake-up due then is dropped.
    ASSERT_TRUE(RunFrames(5));
    OnManager([] { level_complete = false; });
    EXPECT_EQ(Batches(60), Batch{});
    EXPECT_EQ(Num(field, death_state), 2);
}

TEST_F(EmitterPacingTest, AHitStopOverTheWakeUpLosesThatBatch)
{
    CInstance* field = Field({{&fx_count, 1}, {&period, 0.5}});
    ASSERT_NE(field, nullptr);
    CInstance* crate = Place(kCrate, kX, kY, {{&hspd, 0}, {&vspd, 0}});
    ASSERT_NE(crate, nullptr);
    Set(crate, mask_index, game::spr_solid);
    EXPECT_EQ(Batches(30), Batch{});
    // The 31st frame would wake it: the manager's hit-stop drops that phase,
    // and the next frame's main phase arms a fresh pause.
    OnManager([] { pause_frames = 1; });
    Set(crate, hspd, 0);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(Count(kPiece), 0);
    // The push is no pausable phase: it went on through the hit-stop.
    EXPECT_EQ(Num(crate, hspd), 1);
    EXPECT_EQ(Batches(60), (Batch{{31, 1}}));
}

TEST_F(EmitterPacingTest, TheRunningTimeIsCountedOncePerBatch)
{
    // One batch a step: a duration of 3 s is used up after about 180
    // batches (the batch of the step that finishes it is already queued).
    CInstance* field = Field({{&fx_count, 1}, {&period, 1.0 / 60}, {&duration, 3}});
    ASSERT_NE(field, nullptr);
    const Batch batches = Batches(240);
    EXPECT_GE(batches.size(), 180u);
    EXPECT_LE(batches.size(), 181u);
    ASSERT_FALSE(batches.empty());
    EXPECT_EQ(batches.front().first, 2);
    EXPECT_LE(batches.back().first, 182);
    EXPECT_TRUE(Flag(field, is_finished));
    EXPECT_EQ(Num(field, death_state), 2);
    // Finished is final, whatever the signal says; the field is not removed.
    EXPECT_EQ(Batches(30), Batch{});
    EXPECT_TRUE(Alive(field->m_ID));
    Clear();

    // Duration 0 never finishes.
    field = Field({{&fx_count, 1}, {&period, 1.0 / 60}});
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Batches(240).size(), 239u);
    EXPECT_FALSE(Flag(field, is_finished));
    EXPECT_EQ(Num(field, duration_clock), 0);
}

} // namespace

} // namespace emitters_test
