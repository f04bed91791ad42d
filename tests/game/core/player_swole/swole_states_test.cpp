// The bump's admission and ends, the transformation's name mapping both
// ways with its water and dig ends, enter_swumbo's cases, the swole swim,
// the rail's turns and ends, the dive's cancels, the swim dash, the layer
// shifter and the collect and clear poses.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Files/Object/Instance.h"
#include "game/level/rails/RailNames.h"
#include "tests/game/core/player_swole/SwoleGame.h"

namespace swole_test {

namespace {

using namespace kit;
using namespace game::player_swole;
namespace manager = game::core::manager;

constexpr double kSkyDrop = 1000;
constexpr int32_t kActionKey = 88;

class SwoleStatesTest : public SwoleGame {
protected:
    // Sets what the transformation reads and runs its last call.
    std::string EndTransformation(CInstance* p, bool swole, const Value& before)
    {
        On(p, [&] {
            is_swole = swole;
            pre_transform_state = before;
            timr = 60;
            state = Value(game::swumbo_state_transform);
        });
        EXPECT_EQ(Step(p, Input{}), "");
        return StateName(p);
    }
    // The number of camera states the manager holds pushed.
    double CameraStates()
    {
        double n = 0;
        On(Manager(), [&] { n = manager::array_length(manager::qv_cam_state_stack).Real(); });
        return n;
    }
};

TEST_F(SwoleStatesTest, OnlyALivePlayerInALaunchableStateIsBumpedAndTheBumpEndsOnGroundOrWall)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    struct Admission {
        const kit::Script& state;
        double death_state;
        bool bumpable;
    };
    const Admission admissions[] = {
        {game::actor_state_normal, 0, true},        {game::actor_state_dash, 0, true},
        {game::actor_state_bumped, 0, true},        {game::actor_state_cannon_ball, 0, true},
        {game::swumbo_state_punch_up, 0, true},     {game::swumbo_state_cannon_ball, 0, true},
        {game::actor_state_normal, 2, false},       {game::actor_state_dig, 0, false},
        {game::actor_state_swim, 0, false},         {game::actor_state_grind, 0, false},
        {game::swumbo_state_grind, 0, false},       {game::tumbo_state_hurt, 0, false},
        {game::tumbo_state_spawn, 0, false},        {game::swumbo_state_transform, 0, false},
    };
    for (const Admission& a : admissions) {
        bool answer = !a.bumpable;
        On(p, [&] {
            state = Value(a.state);
            death_state = a.death_state;
            answer = game::tumbo_can_bump().Truth();
        });
        EXPECT_EQ(answer, a.bumpable) << Value(a.state).Real() << " dead " << a.death_state;
    }
    On(p, [] { death_state = 0; });

    // Landing in the bump's first frame ends it there.
    On(p, [] {
        state = Value(game::actor_state_normal);
        game::tumbo_bump(1, 0, 10);
    });
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "actor_state_normal");

    // A sideways launch stopped by a wall ends at the wall.
    On(p, [] { y -= kSkyDrop; });
    CInstance* wall = Place(game::obj_solid, Get(p, x) + 30, Get(p, y) - 8, 1, 8);
    ASSERT_NE(wall, nullptr);
    On(p, [] { game::tumbo_bump(4, -1, 30); });
    int frames = 0;
    while (StateName(p) == "actor_state_bumped" && frames < 30) {
        EXPECT_EQ(Step(p, Input{}), "");
        ++frames;
    }
    EXPECT_LT(frames, 10);
    EXPECT_EQ(StateName(p), "actor_state_normal");
    EXPECT_EQ(Get(p, hspd), 0);

    // The swole form takes the speeds and stays in its normal state; a
    // sideways launch of 0.5 or less keeps the facing.
    On(p, [] {
        is_swole = true;
        xscale = -1;
        state = Value(game::swumbo_state_punch);
        game::tumbo_bump(0.5, -4, 10, 3);
    });
    EXPECT_EQ(StateName(p), "swumbo_state_normal");
    EXPECT_EQ(Get(p, hspd), 0.5);
    EXPECT_EQ(Get(p, vspd), -4);
    EXPECT_EQ(Get(p, xscale), -1);
    EXPECT_EQ(Get(p, ygum), 1.6);
}

TEST_F(SwoleStatesTest, TheTransformationMapsTheStateByNameBothWaysAndEndsInWaterOrTheDig)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    struct Mapping {
        const kit::Script& before;
        bool into_swole;
        const char* after;
    };
    const Mapping mappings[] = {
        {game::actor_state_normal, true, "swumbo_state_normal"},
        {game::actor_state_punch, true, "swumbo_state_punch"},
        {game::actor_state_ground_pound, true, "swumbo_state_ground_pound"},
        {game::tumbo_state_autodig, true, "swumbo_state_autodig"},
        {game::actor_state_grind, true, "swumbo_state_grind"},
        {game::tumbo_state_hurt, true, "swumbo_state_normal"},
        {game::actor_state_dig, true, "actor_state_dig"},
        {game::swumbo_state_normal, false, "actor_state_normal"},
        {game::swumbo_state_punch, false, "actor_state_punch"},
        {game::swumbo_state_punch_up, false, "actor_state_punch_up"},
        {game::swumbo_state_autodig, false, "tumbo_state_autodig"},
        {game::swumbo_state_cannon, false, "actor_state_cannon"},
        {game::actor_state_dig, false, "actor_state_dig"},
    };
    for (const Mapping& m : mappings) {
        EXPECT_EQ(EndTransformation(p, m.into_swole, m.before), m.after)
            << "from " << (m.into_swole ? "normal" : "swole");
        EXPECT_EQ(Get(p, timr), 0);
    }
    // The mapped state is the state function itself: the bump's list knows
    // it, and running it runs the punch.
    EndTransformation(p, true, game::actor_state_punch);
    bool known = false;
    On(p, [&] {
        known = game::tumbo_can_bump().Truth();
        iindex = 0;
    });
    EXPECT_TRUE(known);
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(SpriteName(p), "spr_swumbo_punch");

    // In water either way ends in the target form's swim, the swim fresh.
    Place(game::obj_water, Get(p, x), Get(p, y), 20, 20);
    for (bool swole : {true, false}) {
        On(p, [] {
            swmdash = true;
            stimr = 9;
            swmspd = 10;
        });
        EXPECT_EQ(EndTransformation(p, swole, game::actor_state_punch),
                  swole ? "swumbo_state_swim" : "actor_state_swim");
        EXPECT_EQ(Get(p, swmspd), 2);
        EXPECT_EQ(Get(p, stimr), 0);
        EXPECT_EQ(Get(p, swmdash), 0);
        EXPECT_EQ(SpriteName(p), swole ? "spr_swumbo_swim" : "spr_tumbo_swim");
    }
}

TEST_F(SwoleStatesTest, EnterSwumboTurnsAReturnRoundAndLeavesASwolePlayerAlone)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    // The onions ran out in a side punch; before the change back is over the
    // player becomes swole again: it must end in the punch, not transform
    // for ever.
    On(p, [] {
        is_swole = false;
        pre_transform_state = Value(game::swumbo_state_punch);
        timr = 20;
        state = Value(game::swumbo_state_transform);
        game::enter_swumbo();
    });
    EXPECT_EQ(Get(p, is_swole), 1);
    EXPECT_EQ(Get(p, timr), 0);
    int calls = 0;
    while (StateName(p) == "swumbo_state_transform" && calls < 200) {
        EXPECT_EQ(Step(p, Input{}), "");
        ++calls;
    }
    EXPECT_EQ(calls, 61);
    EXPECT_EQ(StateName(p), "swumbo_state_punch");

    // Already swole: no pause, no shake, nothing changes.
    ResetShake();
    On(p, [] {
        timr = 7;
        game::enter_swumbo();
    });
    EXPECT_EQ(Get(p, timr), 7);
    EXPECT_EQ(PauseFrames(), 0);
    EXPECT_EQ(ShakeTime(), 0);
    EXPECT_EQ(StateName(p), "swumbo_state_punch");

    // In a zone transition the form changes without the transformation,
    // the player frozen 30 frames on its own.
    On(p, [] {
        is_swole = false;
        state = Value(game::actor_state_dash);
        pause_frames = 0;
    });
    On(Manager(), [] { manager::in_zone_transition = true; });
    On(p, [] { game::enter_swumbo(); });
    On(Manager(), [] { manager::in_zone_transition = false; });
    EXPECT_EQ(Get(p, is_swole), 1);
    EXPECT_EQ(StateName(p), "actor_state_dash");
    EXPECT_EQ(Get(p, pause_frames), 30);
    EXPECT_EQ(PauseFrames(), 20);
    EXPECT_EQ(ShakeTime(), 10);
    EXPECT_EQ(ShakeMagnitude(), 5);
}

TEST_F(SwoleStatesTest, TheSwoleSwimmerSteersSixDegreesAFrameHopsOutAndNeverLosesItsPlace)
{
    CInstance* p = MakeSwole();
    ASSERT_NE(p, nullptr);
    On(p, [] { y -= kSkyDrop; });
    const double px = Get(p, x), py = Get(p, y);
    CInstance* water = Place(game::obj_water, px, py, 30, 30);
    ASSERT_NE(water, nullptr);
    On(p, [] {
        iangle = 0;
        hspd = 0;
        vspd = 0;
        state = Value(game::swumbo_state_swim);
    });
    // Held exactly opposite: counter-clockwise, 6 a frame, 30 frames round.
    std::string turns;
    for (int i = 0; i < 30; ++i) {
        On(p, [] { j_dir = 180; });
        EXPECT_EQ(Step(p, Input{.left = true}), "");
        if (i < 3 || i == 29) turns += std::to_string(static_cast<int>(Get(p, iangle))) + " ";
    }
    EXPECT_EQ(turns, "6 12 18 180 ");
    // Without input the swimmer cruises at 2.4 the way it faces.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_NEAR(Get(p, hspd), -2.4, 1e-6);
    EXPECT_NEAR(Get(p, vspd), 0, 1e-6);
    // Straight up and down keep yscale 1; between them it flips.
    for (double angle : {90.0, 270.0, 91.0, 269.0}) {
        On(p, [&] {
            x = px;
            y = py;
            iangle = angle;
        });
        EXPECT_EQ(Step(p, Input{}), "");
        EXPECT_EQ(Get(p, yscale), (angle == 90 || angle == 270) ? 1 : -1) << angle;
        EXPECT_EQ(Get(p, image_angle), angle);
    }
    // At rest inside a wall there is no speed to scale the throw-back by:
    // the swimmer stays where it is, its speeds numbers.
    CInstance* wall = Place(game::obj_solid, px, py - 8);
    ASSERT_NE(wall, nullptr);
    On(p, [&] {
        x = px;
        y = py;
        hspd = 0;
        vspd = 0;
        swmspd = 0;
    });
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(Get(p, x), px);
    EXPECT_EQ(Get(p, y), py);
    EXPECT_FALSE(std::isnan(Get(p, hspd)) || std::isnan(Get(p, vspd)));
    On(wall, [] { manager::instance_destroy(); });
    // Out of the water: a hop of 4 whatever the way it swam, hspd kept.
    On(water, [] { manager::instance_destroy(); });
    On(p, [] {
        swmspd = 2;
        iangle = 0;
        hspd = 2.4;
        vspd = 0;
    });
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "swumbo_state_normal");
    EXPECT_EQ(Get(p, vspd), -4);
    EXPECT_NEAR(Get(p, hspd), 2.4, 1e-6);
    EXPECT_EQ(Get(p, yscale), 1);
    EXPECT_EQ(Get(p, iangle), 0);
    // An exit opening below takes it into the exit dig, centred on it.
    Place(game::obj_water, px, py, 30, 30);
    Place(game::obj_exit_opening, px + 3, Get(p, y) + 9);
    On(p, [] {
        hspd = 0;
        vspd = 0;
        state = Value(game::swumbo_state_swim);
    });
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "tumbo_state_exit_dig");
    EXPECT_EQ(Get(p, vspd), 4);
    EXPECT_EQ(Get(p, hspd), 0);
    EXPECT_NEAR(Get(p, x), px + 3 - 0.5, 0.51);
}

TEST_F(SwoleStatesTest, TheRailTurnsTheGrinderAtWallsCarriesItAndHopsItOff)
{
    CInstance* p = MakeSwole();
    ASSERT_NE(p, nullptr);
    On(p, [] { y -= kSkyDrop; });
    const double px = Get(p, x), py = Get(p, y);
    CInstance* rail = Place(game::obj_rail, px, py + 22, 12, 1);
    ASSERT_NE(rail, nullptr);
    CInstance* wall = Place(game::obj_solid, px + 40, py - 8, 1, 2);
    ASSERT_NE(wall, nullptr);
    On(p, [] {
        hspd = 4.5;
        xscale = 1;
        timr = 0;
        state = Value(game::swumbo_state_grind);
    });
    int frames = 0;
    while (Get(p, xscale) == 1 && frames < 20) {
        EXPECT_EQ(Step(p, Input{}), "");
        ++frames;
    }
    EXPECT_EQ(Get(p, xscale), -1) << "turned at the wall";
    EXPECT_EQ(Get(p, hspd), -4.5) << "sent back at full speed";
    EXPECT_EQ(StateName(p), "swumbo_state_grind");
    // A rail that moves carries the grinder with it.
    // Its next move one pixel up: an eighth of a travel of 8 px.
    On(rail, [] {
        game::level::rails::ending_y = Value(game::level::rails::starting_y) - 8;
        game::level::rails::previous_percent = 0;
        game::level::rails::percent = 0.125;
    });
    const double before = Get(p, y);
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(Get(p, y), before - 1);
    On(rail, [] { game::level::rails::percent = 0; });
    // Jump hops off at -4.
    EXPECT_EQ(Step(p, Input{.jump_pressed = true, .jump_held = true}), "");
    EXPECT_EQ(StateName(p), "swumbo_state_normal");
    EXPECT_EQ(Get(p, vspd), -4);
    // Past the rail's end: the hop with an extra push of 2 along the facing.
    On(wall, [] { manager::instance_destroy(); });
    On(p, [&] {
        x = px - 96 - 10;
        y = py;
        hspd = -3;
        xscale = -1;
        state = Value(game::swumbo_state_grind);
    });
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "swumbo_state_normal");
    EXPECT_EQ(Get(p, vspd), -4);
    EXPECT_NEAR(Get(p, hspd), -3.3 - 2, 1e-9);
}

TEST_F(SwoleStatesTest, TheDiveIsCancelledByActionOrJumpAlsoInItsLandingFrame)
{
    CInstance* p = MakeSwole();
    ASSERT_NE(p, nullptr);
    struct Cancel {
        bool in_air, action, jump;
        const char* state;
        double vspd;
        bool floating;
    };
    const Cancel cancels[] = {
        {true, true, false, "swumbo_state_punch", -2, false},
        {true, false, true, "swumbo_state_normal", -2, true},
        {false, true, false, "swumbo_state_punch", -2, false},
        {false, false, true, "swumbo_state_normal", -2, true},
    };
    const double ground_y = Get(p, y);
    for (const Cancel& c : cancels) {
        LookAt(p);
        On(p, [&] {
            x = kStartX;
            y = c.in_air ? ground_y - kSkyDrop : ground_y;
            floating = false;
            iindex = 3;
            state = Value(game::swumbo_state_ground_pound);
        });
        const double y0 = Get(p, y);
        EXPECT_EQ(Step(p, Input{.jump_pressed = c.jump, .action_pressed = c.action}), "");
        EXPECT_EQ(StateName(p), c.state);
        EXPECT_EQ(Get(p, vspd), c.vspd);
        EXPECT_EQ(Get(p, floating) != 0, c.floating);
        EXPECT_EQ(Get(p, y), y0) << "a cancel ends the frame before the move";
        if (c.action) { EXPECT_EQ(Get(p, iindex), 0); }
        On(Manager(), [] { manager::instance_destroy(game::obj_impact); });
    }

    // A cannon that removes the dive's attack area above a rail in the same
    // frame (its origin where the player is, so the entry leaves the player
    // in place): the rail is still mounted, with no attack area to act.
    On(p, [&] {
        x = kStartX;
        y = ground_y - kSkyDrop;
        state = Value(game::swumbo_state_ground_pound);
    });
    CInstance* cannon = Place(game::obj_cannon, kStartX, Get(p, y));
    ASSERT_NE(cannon, nullptr);
    On(cannon, [] { game::player_swole::launching = false; });
    Place(game::obj_rail, kStartX, Get(p, y) + 8, 4, 1);
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "swumbo_state_grind");
}

TEST_F(SwoleStatesTest, TheSwimDashAimsANormalFormHitboxAndTheShifterMovesOnlyInstances)
{
    CInstance* p = MakeSwole();
    ASSERT_NE(p, nullptr);
    for (bool swole : {true, false}) {
        On(p, [&] {
            is_swole = swole;
            iangle = 135;
            stimr = 5;
            game::enter_swimdash();
        });
        EXPECT_EQ(SpriteName(p), swole ? "spr_swumbo_swimdash" : "spr_swimdash");
        EXPECT_EQ(Get(p, swmspd), 10);
        EXPECT_EQ(Get(p, stimr), 0);
        EXPECT_EQ(Get(p, swmdash), 1);
        EXPECT_EQ(Get(p, xgum), 2);
        double hitbox_dir = 0;
        std::string hitbox_sprite;
        On(p, [&] {
            const Value box = my_hitbox;
            hitbox_dir = box[game::core::hits::hit_dir].get().Real();
            hitbox_sprite = box[sprite_index].get() == Value(game::spr_swimdash) ? "438" : "other";
        });
        EXPECT_EQ(hitbox_dir, 135);
        EXPECT_EQ(hitbox_sprite, "438");
    }
    int boxes = 0;
    On(Manager(), [&] { with(game::HITBOX, [&] { ++boxes; }); });
    EXPECT_EQ(boxes, 1) << "a second dash replaces the first one's hitbox";

    // Three instances on a layer of their own move once each; an empty
    // layer changes nothing.
    double moved[3][2] = {};
    On(Manager(), [&] {
        manager::layer_create(10, "shift_me"_s);
        manager::layer_create(11, "empty"_s);
        Value made[3];
        for (int i = 0; i < 3; ++i) made[i] = manager::instance_create_layer(100 * i, 50, "shift_me"_s, game::obj_solid);
        game::layer_instances_move("shift_me"_s, 5, -7);
        game::layer_instances_move("empty"_s, 5, -7);
        for (int i = 0; i < 3; ++i) {
            moved[i][0] = made[i][x].get().Real();
            moved[i][1] = made[i][y].get().Real();
        }
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(moved[i][0], 100 * i + 5);
        EXPECT_EQ(moved[i][1], 43);
    }
}

TEST_F(SwoleStatesTest, TheCollectPoseHoldsTwoFramesAndItsPresentationIsUndoneOnce)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    const double at_start = CameraStates();
    // The level's own camera state, then the pick-up's.
    On(Manager(), [] {
        const Value qv = game::QV;
        qv[manager::PushLookat]();
    });
    On(Manager(), [&] {
        const Value qv = game::QV;
        qv[manager::PushLookat]();
        manager::instance_create_depth(Get(p, x), Get(p, y), 100, game::obj_behind_collect);
    });
    On(p, [] {
        timr = 0;
        last_state = Value(game::actor_state_punch);
        state = Value(game::tumbo_collect);
    });
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "tumbo_collect");
    EXPECT_EQ(SpriteName(p), "spr_tumbo_collect");
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "actor_state_punch");
    EXPECT_EQ(Get(p, timr), 0);
    int backdrops = 0;
    On(Manager(), [&] { with(game::obj_behind_collect, [&] { ++backdrops; }); });
    EXPECT_EQ(backdrops, 0);
    EXPECT_EQ(CameraStates(), at_start + 1);
    // The kill and the backdrop may end the same sequence again: the level's
    // camera state stays.
    On(p, [] {
        game::tumbo_collect_end();
        game::tumbo_collect_end();
    });
    EXPECT_EQ(CameraStates(), at_start + 1);

    // Entered with timr already 1, the first run ends it.
    On(Manager(), [&] { manager::instance_create_depth(Get(p, x), Get(p, y), 100, game::obj_behind_collect); });
    On(p, [] {
        timr = 1;
        last_state = Value(game::actor_state_normal);
        state = Value(game::tumbo_collect);
    });
    EXPECT_EQ(Step(p, Input{}), "");
    EXPECT_EQ(StateName(p), "actor_state_normal");
}

TEST_F(SwoleStatesTest, TheClearPoseSpringsOncePerPressOfAction)
{
    CInstance* p = MakePlayer();
    ASSERT_NE(p, nullptr);
    Silence();
    std::string springs;
    for (int f = 0; f < 8; ++f) {
        // A key reaches the game with the frame after the one it is pressed in.
        if (f == 1 || f == 5) PressKey(kActionKey);
        if (f == 3 || f == 6) ReleaseKey(kActionKey);
        EXPECT_TRUE(RunFrames(1));
        On(p, [] { game::tumbo_clear(); });
        springs += Played(game::snd_spring) ? "S" : ".";
    }
    EXPECT_EQ(springs, "..S...S.");
    EXPECT_EQ(SpriteName(p), "spr_tumbo_clear");
}

} // namespace

} // namespace swole_test
