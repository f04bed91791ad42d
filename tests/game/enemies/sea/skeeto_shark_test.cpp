// The dashing skeeto's watch strip and its removal off screen, and the
// chase shark's immunity and its double-rate animation while the camera
// has no state pushed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/enemies/sea/SeaGame.h"

namespace sea_test {

namespace {

using namespace kit;
using namespace game::enemies::sea;

Var owner_v{"owner"};

class SkeetoTest : public SeaGame {
protected:
    double CamX()
    {
        double c = 0;
        On(Manager(), [&] { c = Value(cam_x).Real(); });
        return c;
    }
    // Hitboxes whose owner is the instance of id.
    int HitboxesOf(double owner_id)
    {
        int n = 0;
        for (CInstance* h : Instances("HITBOX")) {
            bool mine = false;
            On(h, [&] { mine = Value(owner_v) == Value(owner_id); });
            n += mine ? 1 : 0;
        }
        return n;
    }
};

// The strip is as tall as the skeeto and reaches ten tiles to its left
// only; on the frame it sees the player it still shows its cruise sprite
// and moves at the braked speed, and shows the dash sprite from the next.
TEST_F(SkeetoTest, OnlyAPlayerInTheStripAheadStartsTheWindUp)
{
    struct Case {
        std::string where;
        double px, py;
        bool dashes;
    };
    // The skeeto's box spans y -3008 to -2993; the player's stands 31
    // pixels above its feet.
    const std::vector<Case> cases = {
        {"right of it", 360, kSky + 110, false},
        {"above its top edge", 200, kSky + 70, false},
        {"below its bottom edge", 200, kSky + 140, false},
        {"beyond ten tiles to the left", 100, kSky + 110, false},
        {"in the strip", 200, kSky + 110, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Player(c.px, c.py);
        CInstance* s = Place(game::obj_moe_skeeto, 300, kSky + 100);
        ASSERT_TRUE(Frame());
        EXPECT_EQ(StateIs(s, dash_state), c.dashes);
        EXPECT_EQ(Get(s, x), c.dashes ? 299 : 297);
        EXPECT_EQ(Get(s, sprite_index), game::spr_moe_skeeto.index);
        if (c.dashes) {
            ASSERT_TRUE(Frame());
            EXPECT_EQ(Get(s, sprite_index), game::spr_moe_skeeto_dash.index);
            EXPECT_EQ(Get(s, x), 298);
        }
        Clear();
    }
}

// Off the left of the screen the skeeto goes in its always phase, ahead
// of the main phase the frame has already queued for it: whether placed
// there or dashing there, it leaves no error and no hitbox behind (a dash
// run after the removal would make one that nothing cleans up).
TEST_F(SkeetoTest, RemovedOffScreenItLeavesNoErrorAndNoHitbox)
{
    const double left = CamX();
    CInstance* placed = Place(game::obj_moe_skeeto, left - 101, kSky + 100);
    const double placed_id = Get(placed, id);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(InstanceById(static_cast<int32_t>(placed_id)), nullptr);

    Player(left - 300, kSky + 110);
    CInstance* dashing = Place(game::obj_moe_skeeto, left - 90, kSky + 100);
    const double dashing_id = Get(dashing, id);
    // Mid-dash at full speed, its wind-up long over.
    On(dashing, [&] {
        state = dash_state;
        hspd = -7;
    });
    ASSERT_TRUE(Frame());
    EXPECT_EQ(HitboxesOf(dashing_id), 1) << "the dash makes its hitbox";
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());
    EXPECT_EQ(InstanceById(static_cast<int32_t>(dashing_id)), nullptr);
    EXPECT_EQ(HitboxesOf(dashing_id), 0);
    EXPECT_EQ(HitboxesOf(placed_id), 0);
}

using SharkTest = SkeetoTest;

// A hit on the shark does nothing: it is not hurt, counts nothing and
// keeps chasing. A player's punch that stays on it lands nothing either:
// no hit-stop holds the game (one renewed by each frame's hit would hold
// it for ever), and the shark goes on easing toward the view.
TEST_F(SharkTest, HitsHaveNoEffect)
{
    CInstance* shark = Place(game::obj_shark, 40, kSky);
    On(shark, [] { on_hit(90); });
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Get(shark, death_state), 0);
    EXPECT_EQ(Get(shark, hits), 0);
    EXPECT_TRUE(Get(shark, ignore_cull_test) != 0);

    CInstance* player = Player(Get(shark, x) + 24, Get(shark, y) + 16);
    ASSERT_NE(player, nullptr);
    On(player, [] { game::create_hitbox(x, y, game::spr_tumbo_dash, integer(1), 0, undefined, false); });
    double before = Get(shark, x), held = 0;
    for (int f = 0; f < 10; ++f) {
        // The punch stays where it was made, over the shark.
        ASSERT_TRUE(Frame());
        On(Manager(), [&] { held = std::max(held, Value(pause_frames).Real()); });
    }
    EXPECT_LE(held, 0) << "a hit-stop held the game";
    EXPECT_NE(Get(shark, x), before) << "the shark stopped";
    EXPECT_EQ(Get(shark, death_state), 0);
    EXPECT_EQ(Get(shark, hits), 0);
}

// With no camera state pushed the shark asks the camera to leave
// side-scroll mode and animates twice a frame; with one pushed, once.
TEST_F(SharkTest, ItAnimatesAtDoubleRateWhileNoCameraStateIsPushed)
{
    CInstance* shark = Place(game::obj_shark, 40, kSky);
    const double speed = Get(shark, ispeed);
    ASSERT_GT(speed, 0);
    // The title room keeps a state of its own pushed: set aside for the test.
    Value kept;
    On(Manager(), [&] {
        kept = qv_cam_state_stack;
        qv_cam_state_stack = Array();
    });
    for (bool pushed : {false, true}) {
        SCOPED_TRACE(pushed ? "a look-at pushed" : "no state pushed");
        if (pushed) On(Manager(), [] { PushLookat(); });
        double before = Get(shark, iindex), after = -1, stack = -1;
        On(shark, [&] { main_update(); });
        after = Get(shark, iindex);
        On(Manager(), [&] { stack = array_length(qv_cam_state_stack).Real(); });
        EXPECT_NEAR(after - before, pushed ? speed : 2 * speed, 1e-9);
        EXPECT_EQ(stack, pushed ? 1 : 0);
    }
    On(Manager(), [&] { qv_cam_state_stack = kept; });
}

} // namespace

} // namespace sea_test
