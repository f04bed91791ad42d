// The zone-exit dig on the sample game: the dig along direction objects
// against the python3 model (the fall when still, the turn that uses an
// object up, a disabled one included), and the way into the next room: one
// fade-out, the fader's room, the room change, the fade-in and the end of
// the zone transition, also when the fader is busy as the player passes the
// exit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_dig/DigGame.h"

namespace dig_test {

namespace {

using namespace kit;
using namespace game::player_dig;
using game::core::manager::in_zone_transition;
using game::core::manager::pause_frames;

Var fader_state{"state"};

class ExitDigTest : public DigGame {
protected:
    // The fader's state (0 at rest, 1 closing, 2 opening) and room.
    std::string Fader()
    {
        std::string got;
        EXPECT_EQ(RunOn(Manager(), [&] {
                      const Value f = instance_find(game::FADER, 0);
                      got = std::to_string(Value(f[fader_state]).Int()) + " " +
                            (Value(f[metadata_room]) == Value(game::rm_lvl_select) ? "next" : "other");
                  }),
                  "");
        return got;
    }
    bool InTransition()
    {
        bool on = false;
        EXPECT_EQ(RunOn(Manager(), [&] { on = in_zone_transition.get().Truth(); }), "");
        return on;
    }
    // Runs frames until the room is the next one and the fader is at rest
    // again after its fade-in (at most limit); the fade-outs started on the
    // way, and whether the room changed and the fade-in ran.
    int RunToNextRoom(int limit, bool* arrived, bool* faded_in)
    {
        int fades = 0;
        std::string last = Fader();
        *arrived = *faded_in = false;
        bool opening = false;
        for (int i = 0; i < limit; ++i) {
            if (!RunFrames(1)) break;
            const std::string now = Fader();
            if (CurrentRoomName() == "rm_lvl_select") {
                *arrived = true;
                if (now[0] == '2') opening = true;
                if (opening && now[0] == '0') {
                    *faded_in = true;
                    break;
                }
                continue;
            }
            if (now[0] == '1' && last[0] != '1') {
                ++fades;
                // The fader closes on the exit's room.
                EXPECT_EQ(now, "1 next");
            }
            last = now;
        }
        return fades;
    }
};

// Runs frames into the next room.
using ExitDigAloneTest = Alone<ExitDigTest>;

TEST_F(ExitDigTest, TheExitDigTurnsAtEachObjectAndUsesItUpAsTheModelDoes)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    const double X = 200, Y = kSkyY;
    struct Case {
        const char* name;
        std::string start, scene;
    };
    const Case cases[] = {
        {"the usual entry, a disabled object still turns",
         Pos(X, Y) + " 0 4 0 10 0",
         "N," + At(X - 8, Y + 40) + ",1,0,1;A," + At(X + 40, Y + 32) + ",0,-1,0"},
        {"no speed at all digs straight down", Pos(X, Y) + " 0 0 0 0 0", "N," + At(X - 8, Y + 40) + ",-1,0,0"},
    };
    for (const Case& c : cases) {
        const std::vector<int32_t> ids = PlaceScene(c.scene);
        StartAt(p, c.start, false, game::tumbo_state_exit_dig);
        const std::vector<std::string> want = ModelLines({"exit", MaskOf(p), c.start, c.scene, "40"});
        ASSERT_EQ(RunOn(Manager(), [] { in_zone_transition = false; }), "");
        EXPECT_EQ(Trace(p, 40), want) << c.name;
        EXPECT_TRUE(InTransition()) << c.name;
        for (int32_t id : ids) {
            bool there = true;
            ASSERT_EQ(RunOn(p, [&] { there = instance_exists(instance_ref(id)).Truth(); }), "");
            EXPECT_FALSE(there) << c.name << ": object " << id << " is not used up";
        }
        Clear();
    }
}

TEST_F(ExitDigAloneTest, TheZoneExitFadesOutOnceChangesRoomAndEndsTheTransition)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    const double X = 200, Y = kSkyY;
    PlaceScene("Z," + At(X, Y + 60));
    ASSERT_EQ(RunOn(Manager(), [&] { with(game::obj_level_goto, [] { next_room = game::rm_lvl_select; }); }), "");
    StartAt(p, Pos(X, Y) + " 0 4 0 0 0", false, game::tumbo_state_exit_dig);
    ASSERT_EQ(Fader(), "0 other");
    bool arrived = false, faded_in = false;
    EXPECT_EQ(RunToNextRoom(600, &arrived, &faded_in), 1);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(faded_in);
}

TEST_F(ExitDigTest, TheEndOfTheFadeInEndsTheZoneTransitionAndAnyPendingFreeze)
{
    std::string got;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  in_zone_transition = true;
                  pause_frames = 5;
                  game::anon_40_1_40_qvl_Script_anon_40_1_40_qvl_Script_tumbo_state_exit_dig();
                  got = std::string(in_zone_transition.get().Truth() ? "in transition " : "over ") +
                        std::to_string(Value(pause_frames).Int());
              }),
              "");
    EXPECT_EQ(got, "over 0");
}

TEST_F(ExitDigAloneTest, APlayerPassingTheExitWhileTheFaderIsBusyStillReachesTheNextRoom)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    const double X = 200, Y = kSkyY;
    PlaceScene("Z," + At(X, Y + 60));
    ASSERT_EQ(RunOn(Manager(), [&] {
                  with(game::obj_level_goto, [] { next_room = game::rm_lvl_select; });
                  // Another wipe runs while the player digs through the exit.
                  game::fade_out();
              }),
              "");
    StartAt(p, Pos(X, Y) + " 0 4 0 0 0", false, game::tumbo_state_exit_dig);
    bool arrived = false, faded_in = false;
    RunToNextRoom(900, &arrived, &faded_in);
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(faded_in);
}

} // namespace

} // namespace dig_test
