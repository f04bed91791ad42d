// The skunk and its stink cloud: what the skunk sees and which way it runs,
// its turns at walls (also in the air) and at ledges (only on ground), the
// lift out of the ground, the clouds it leaves only while in view, and the
// cloud's hitbox that hurts the player alone, its lifetime and its own life
// after the skunk's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enemies/ground/GroundGame.h"

namespace ground_test {

namespace {

using namespace kit;
using namespace game::enemies::ground;


TEST_F(GroundGame, TheSkunkNoticesThePlayerFarHigherAboveThanBelowAndRunsAwayFromIt)
{
    // The player's box hangs above its origin, at its feet.
    struct Case {
        const char* name;
        bool player;
        double dx, dy; // the player's place from the skunk
        bool noticed;
        double facing; // the skunk's facing after the frame (it starts facing right)
    };
    const Case cases[] = {
        {"no player", false, 0, 0, false, 1},
        {"left, level", true, -70, 10, true, 1},
        {"right, level", true, 70, 10, true, -1},
        {"straight above: the facing stays", true, 0, -50, true, 1},
        {"too high", true, 30, -120, false, 1},
        {"below its feet", true, 30, 60, false, 1},
        {"beyond its side", true, -100, 10, false, 1},
    };
    const double sx = CamX() + 128, sy = CamY() + 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* skunk = Place(game::obj_skunk, sx, sy);
        ASSERT_TRUE(InState(skunk, idle_state));
        if (c.player) MakePlayer(sx + c.dx, sy + c.dy);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(InState(skunk, run_state), c.noticed);
        EXPECT_EQ(InState(skunk, idle_state), !c.noticed);
        EXPECT_EQ(Get(skunk, xscale), c.facing);
        RemoveAll();
    }
}

TEST_F(GroundGame, TheSkunkTurnsAtWallsEvenInTheAirButAtLedgesOnlyOnGround)
{
    struct Case {
        const char* name;
        bool floor, wall;
        bool turns;
    };
    const Case cases[] = {
        {"at a wall on ground", true, true, true},
        {"at a wall in the air", false, true, true},
        {"at a ledge on ground", true, false, true},
        {"falling past a ledge", false, false, false},
    };
    const double sx = CamX() + 100, top = CamY() + 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A floor of three tiles under the skunk that ends 24 pixels ahead
        // of it; or a wall just ahead, where the floor would have gone on.
        if (c.floor) MakeFloor(sx - 24, top, 3);
        if (c.wall) {
            for (int i = 0; i < 4; ++i) Place(game::obj_solid, sx + 24, top - 8 - 16 * i, {}, false);
            if (c.floor) MakeFloor(sx + 24, top, 2);
        }
        CInstance* skunk = Place(game::obj_skunk, sx, top - 8);
        On(skunk, [] { state = run_state; });
        bool turned = false;
        for (int frame = 0; frame < 12 && !turned; ++frame) {
            ASSERT_TRUE(RunFrames(1));
            turned = InState(skunk, turn_state);
        }
        EXPECT_EQ(turned, c.turns);
        RemoveAll();
    }
}

TEST_F(GroundGame, ATurnStandsTwentyFramesAndTheCountTowardTheNextCloudPausesMeanwhile)
{
    // A short floor between two walls: the skunk runs right into the wall.
    const double sx = CamX() + 100, top = CamY() + 100;
    MakeFloor(sx - 48, top, 8);
    for (int i = 0; i < 3; ++i) Place(game::obj_solid, sx + 24, top - 8 - 16 * i, {}, false);
    CInstance* skunk = Place(game::obj_skunk, sx, top - 8);
    On(skunk, [] { state = run_state; });
    int turn_started = -1, turn_ended = -1;
    double puff_at_turn = -1;
    for (int frame = 1; frame <= 40 && turn_ended < 0; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        const bool turning = InState(skunk, turn_state);
        if (turning && turn_started < 0) {
            turn_started = frame;
            puff_at_turn = Get(skunk, puff_t);
        }
        if (turn_started > 0 && !turning) turn_ended = frame;
        if (turning) {
            ASSERT_EQ(Get(skunk, puff_t), puff_at_turn) << "frame " << frame;
        }
    }
    ASSERT_GT(turn_started, 0);
    EXPECT_EQ(turn_ended - turn_started, 20);
    EXPECT_EQ(Get(skunk, xscale), -1);
    EXPECT_TRUE(InState(skunk, run_state));
}

TEST_F(GroundGame, AnEmbeddedSkunkIsLiftedOutUpToEightPixelsAFrame)
{
    // Lifted clear, it falls on by its gravity in the same frame; lifted
    // 8 and still in the ground, the move stops it where the lift left it.
    struct Case {
        double depth, moved_up;
    };
    const Case cases[] = {{5, 5 - 0.3}, {12, 8}};
    const double sx = CamX() + 100, top = CamY() + 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth));
        MakeFloor(sx - 40, top, 6);
        // Standing, its feet would be at the floor's top.
        CInstance* skunk = Place(game::obj_skunk, sx, top - 8 + c.depth);
        On(skunk, [] { state = run_state; });
        ASSERT_TRUE(RunFrames(1));
        EXPECT_NEAR(Get(skunk, y), top - 8 + c.depth - c.moved_up, 1e-4);
        RemoveAll();
    }
}

TEST_F(GroundGame, ARunningSkunkLeavesCloudsOnlyWhileInViewAndTheCloudsLiveOnTheirOwn)
{
    const double top = CamY() + 100;
    MakeFloor(CamX() - 400, top, 60);
    // One in view, one far outside the camera; both running right.
    CInstance* seen = Place(game::obj_skunk, CamX() + 40, top - 8);
    CInstance* unseen = Place(game::obj_skunk, CamX() - 300, top - 8);
    On(seen, [] { state = run_state; });
    On(unseen, [] { state = run_state; });
    ASSERT_TRUE(RunFrames(6));
    double clouds = 0, cloud_x = 0, cloud_y = 0, cloud_depth = 0, skunk_x = 0, skunk_y = 0, skunk_depth = 0;
    int32_t cloud_id = -4;
    On(Manager(), [&] {
        clouds = instance_number_of(game::obj_dust_stinky).Real();
        const Value c = instance_find(game::obj_dust_stinky, 0);
        cloud_id = static_cast<int32_t>(c.Int());
        cloud_x = c[x].get().Real();
        cloud_y = c[y].get().Real();
        cloud_depth = c[depth].get().Real();
    });
    On(seen, [&] {
        skunk_x = Value(x).Real();
        skunk_y = Value(y).Real();
        skunk_depth = Value(depth).Real();
    });
    // One cloud, from the skunk in view, 16 pixels behind where it stood
    // when it made it (it moves after), drawn just behind it.
    EXPECT_EQ(clouds, 1);
    EXPECT_EQ(Get(unseen, puff_t), 0);
    EXPECT_NEAR(cloud_x, skunk_x - 16, 1e-4);
    EXPECT_NEAR(cloud_y, skunk_y - 10, 1e-4);
    EXPECT_EQ(cloud_depth, skunk_depth + 1);

    // The cloud: its tint, its hitbox, no hurtbox; it outlives the skunk
    // and goes with its hitbox once its five frames have played at 0.2.
    CInstance* cloud = InstanceById(cloud_id);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(Get(cloud, image_blend), 1234572);
    bool boxes_ok = false;
    int32_t hitbox_id = -4;
    On(cloud, [&] {
        boxes_ok = game::hitbox_exists().Truth() && !game::hurtbox_exists().Truth();
        hitbox_id = static_cast<int32_t>(Value(my_hitbox).Int());
    });
    EXPECT_TRUE(boxes_ok);
    On(Manager(), [&] {
        instance_destroy(instance_ref(IdOf(seen)));
        instance_destroy(instance_ref(IdOf(unseen)));
    });
    int gone = -1;
    for (int frame = 1; frame <= 40 && gone < 0; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        if (!Exists(cloud_id)) gone = frame;
    }
    // Its state runs from the frame after it was made: five frames at 0.2
    // wrap on the 25th call.
    EXPECT_EQ(gone, 25);
    EXPECT_FALSE(Exists(hitbox_id));
}

TEST_F(GroundGame, TheCloudsHitboxHurtsThePlayerAndNothingElse)
{
    CInstance* cloud = Place(game::obj_dust_stinky, CamX() + 60, CamY() + 40);
    CInstance* player = MakePlayer(CamX() + 120, CamY() + 40);
    CInstance* crab = Place(game::obj_crab, CamX() + 180, CamY() + 40);
    ASSERT_NE(cloud, nullptr);
    On(player, [] { game::create_hurtbox(x, y, sprite_index, integer(0)); });
    struct Case {
        const char* name;
        CInstance* owner;
        bool success;
    };
    const Case cases[] = {{"the player", player, true}, {"another enemy", crab, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool success = !c.success;
        int32_t owner_id = IdOf(c.owner);
        On(cloud, [&] {
            // The owner's hurtbox, as the hit rules hand it over.
            const Value hurtbox = instance_ref(owner_id)[my_hurtbox];
            const Value res = on_hit_other(hurtbox);
            success = res[hit_success].get().Truth();
        });
        EXPECT_EQ(success, c.success);
    }
}

} // namespace

} // namespace ground_test
