// The snake and the swordfish on the sample game: the snake's patrol,
// watch, wind-up and dash against a python3 model frame by frame; the
// lengths of both dashes' phases from the tile width and the sprite; the
// swordfish's look ahead only, its hitbox gone on its first patrolling
// frame, its whole pixels and its push out of solids.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/enemies/ground/GroundGame.h"

namespace ground_test {

namespace {

using namespace kit;
using namespace game::enemies::ground;

TEST_F(GroundGame, TheSnakeAgreesWithItsModelFrameByFrame)
{
    const SnakeRun run = RunSnakeScene(250);
    ASSERT_FALSE(run.lines.empty());
    std::vector<std::string> args;
    for (double a : run.model_args) {
        std::ostringstream s;
        s << a;
        args.push_back(s.str());
    }
    const std::vector<std::string> model = ModelLines("snake_model.py", args);
    ASSERT_EQ(model.size(), run.lines.size());
    for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(run.lines[i], model[i]) << "frame " << i + 1;
    // The dash made a hitbox that outlives it: the snake never removes it.
    EXPECT_TRUE(run.hitbox_after);
}

TEST_F(GroundGame, TheSwordfishLooksOnlyAheadWithinItsBandAndDropsItsHitboxWhenItPatrolsAgain)
{
    const double fx = CamX() + 120, fy = CamY() + 160;
    MakeFloor(CamX() + 16, fy + 8, 20);
    struct Case {
        const char* name;
        double px, py; // the player's place from the fish
        bool seen;
    };
    const Case cases[] = {
        {"ahead", 60, 0, true},
        {"behind", -60, 0, false},
        {"above its band", 60, -80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* fish = Place(game::obj_swordfish, fx, fy);
        CInstance* player = MakePlayer(fx + c.px, fy + c.py);
        ASSERT_NE(fish, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(InState(fish, enemy_dash_charge_up), c.seen);
        EXPECT_EQ(Get(fish, xscale), 1);
        EXPECT_EQ(Get(fish, x), std::round(Get(fish, x)));
        RemoveAll();
    }

    // A dash leaves a hitbox; the first patrolling frame removes it. Seen,
    // the player leaves: a hit on it would start the game's hit-stop and
    // its respawn, which later frames of the suite would feel.
    CInstance* fish = Place(game::obj_swordfish, fx, fy);
    const int32_t player_id = IdOf(MakePlayer(fx + 60, fy));
    bool had_box = false, box_after = true;
    for (int frame = 0; frame < 120; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        if (frame == 0) On(Manager(), [&] { instance_destroy(instance_ref(player_id)); });
        bool has = false;
        On(fish, [&] { has = game::hitbox_exists().Truth(); });
        if (InState(fish, enemy_dash)) had_box = had_box || has;
        if (had_box && Holds(fish, state, Value(game::enemy_state_patrol))) {
            box_after = has;
            break;
        }
    }
    EXPECT_TRUE(had_box);
    EXPECT_FALSE(box_after);
}

TEST_F(GroundGame, TheSwordfishIsPushedOutOfSolidsTowardAFreeSideAndStaysWhenNoneIs)
{
    // Solids 16 wide about their centres; the fish 16 wide about its origin.
    struct Case {
        const char* name;
        std::vector<double> solids; // centres, from the fish
        double moved;               // where the fish ends, from where it was
    };
    const Case cases[] = {
        {"free on the right", {-24, -8}, 8},
        {"free on the left", {8, 24}, -8},
        {"no free side", {-16, 0, 16}, 0},
    };
    const double fx = CamX() + 200, fy = CamY() + 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* fish = Place(game::obj_swordfish, fx, fy);
        for (double s : c.solids) Place(game::obj_solid, fx + s, fy, {}, false);
        ASSERT_NE(fish, nullptr);
        ASSERT_EQ(RunOn(fish, [&] { game::anon_40_5_40_qvl_Object_obj_swordfish_Create_0(); }), "");
        EXPECT_DOUBLE_EQ(Get(fish, x) - fx, c.moved);
        RemoveAll();
    }
}

} // namespace

} // namespace ground_test
