// Both automatic digs against the python3 model, frame by frame, on a path
// of direction objects: the entry speed down, the turn and snap at a node,
// the held frame at an object off both centre lines, a disabled node, a
// live block, the way out through a hole, and through a hole with no ground
// above it; the room where the dig keeps no boxes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_dig/DigGame.h"

namespace dig_test {

namespace {

using namespace kit;
using namespace game::player_dig;

using AutodigTest = DigGame;
// Changes rooms.
using AutodigAloneTest = Alone<DigGame>;

// The sample path: down from the entry into the ground, right at a node,
// down at an autodigger met off its centre line, over a disabled node,
// held by a block until it dies, out through a plain hole; the swole form
// sees no autodigger and turns at a node in its place.
struct Path {
    std::string scene, block_dies_at;
};

Path SamplePath(double X, double Y, bool swole)
{
    const std::string turn_down = swole ? "N," : "A,";
    Path p;
    p.scene = "S," + At(X + 100, Y + 100) + ",20,20;" +            // 0 the ground
              "N," + At(X - 8, Y + 40) + ",1,0,0;" +                // 1 turn right
              turn_down + At(X + 32, Y + 42) + ",0,1,0;" +          // 2 turn down, off centre
              "N," + At(X + 32, Y + 90) + ",1,0,1;" +               // 3 disabled
              "B," + At(X + 40, Y + 140) + ",60;" +                 // 4 a block alive until frame 60
              "H," + At(X + 40, Y + 180);                           // 5 the way out
    return p;
}

TEST_F(AutodigTest, BothFormsDigTheSamplePathAsTheModelDoes)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    const double X = 200, Y = kSkyY;
    for (const bool swole : {false, true}) {
        const Path path = SamplePath(X, Y, swole);
        const std::vector<int32_t> ids = PlaceScene(path.scene);
        const std::string start = Pos(X, Y) + " 0 4 0 " + (swole ? "5" : "0") + " 0";
        StartAt(p, start, swole, swole ? game::swumbo_state_autodig : game::tumbo_state_autodig);
        const std::string mask = MaskOf(p, swole);
        const std::vector<std::string> want = ModelLines({swole ? "swole" : "auto", mask, start, path.scene, "120"});
        const std::vector<std::string> got = Trace(p, 120, [&](int i) {
            if (i == 60) Value(instance_ref(ids[4]))[death_state] = integer(2);
        });
        EXPECT_EQ(Compared(got, want), want) << (swole ? "swole" : "normal");
        EXPECT_EQ(StateName(p), swole ? "cannon_ball" : "dash");
        Clear();
    }
}

TEST_F(AutodigTest, AHoleWithNoGroundAboveItEndsTheDigTwiceInOneFrame)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    const double X = 200, Y = kSkyY;
    for (const bool swole : {false, true}) {
        // A thin strip of ground with a hole at its end, dug along at 3.
        const std::string scene = "S," + At(X - 10, Y) + ",6.25,1;H," + At(X + 30, Y);
        PlaceScene(scene);
        const std::string start = Pos(X, Y) + " 3 0 0 3 0";
        StartAt(p, start, swole, swole ? game::swumbo_state_autodig : game::tumbo_state_autodig);
        const std::string mask = MaskOf(p, swole);
        const std::vector<std::string> want = ModelLines({swole ? "swole" : "auto", mask, start, scene, "30"});
        ASSERT_FALSE(want.empty());
        EXPECT_NE(want.back().find("rocks 10"), std::string::npos) << want.back();
        EXPECT_EQ(Compared(Trace(p, 30), want), want) << (swole ? "swole" : "normal");
        Clear();
    }
}

TEST_F(AutodigAloneTest, TheDigInTheShrewRoomKeepsNoHitboxAndNoHurtbox)
{
    ASSERT_EQ(RunOn(Manager(), [] { room_goto(game::rm_shrewy); }), "");
    ASSERT_TRUE(RunFrames(3));
    ASSERT_EQ(CurrentRoomName(), "rm_shrewy");
    CInstance* p = nullptr;
    // The player in a block of ground, so that the dig goes on.
    ASSERT_EQ(RunOn(Manager(), [&] {
                  p = InstanceById(instance_create_depth(200, kSkyY, 0, game::obj_tumbo).Int());
                  instance_create_depth(200, kSkyY, 0, game::obj_solid,
                                        Struct({{image_xscale, 10}, {image_yscale, 10}}));
              }),
              "");
    ASSERT_NE(p, nullptr);
    for (const bool swole : {false, true}) {
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      game::create_hurtbox(x, y, game::spr_idle, integer(0));
                      game::create_hitbox(x, y, game::spr_dig_hitbox, integer(2), 0);
                      hspd = 0;
                      vspd = 4;
                      is_swole = swole;
                      if (swole) {
                          game::swumbo_state_autodig();
                      } else {
                          game::tumbo_state_autodig();
                      }
                      got = std::string(game::hitbox_exists().Truth() ? "hitbox" : "no hitbox") +
                            (game::hurtbox_exists().Truth() ? " hurtbox" : " no hurtbox");
                  }),
                  "");
        EXPECT_EQ(got, "no hitbox no hurtbox") << (swole ? "swole" : "normal");
    }
}

TEST_F(AutodigTest, ADiagonalObjectSetsTheSpeedToThreeAlongItsHeading)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    const double X = 200, Y = kSkyY;
    const std::string scene = "S," + At(X, Y) + ",20,20;N," + At(X - 8, Y - 8) + ",1,1,0";
    PlaceScene(scene);
    const std::string start = Pos(X, Y) + " 3 0 0 3 0";
    StartAt(p, start, false, game::tumbo_state_autodig);
    const std::vector<std::string> want = ModelLines({"auto", MaskOf(p, false), start, scene, "3"});
    EXPECT_EQ(Compared(Trace(p, 3), want), want);
    ASSERT_FALSE(want.empty());
    EXPECT_NE(want[0].find(" 2.12132 2.12132 315 "), std::string::npos) << want[0];
}

} // namespace

} // namespace dig_test
