// The plane and the player's plane methods: who may board, the boarding,
// the homing and the bob, the return after a knock-off and after a death;
// the outro test, the flight into the plane-start room, its motor ticks and
// hand-over, and the rescue of a player who falls after the boss is beaten.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Files/Object/Instance.h"
#include "game/core/PlayerNames.h"
#include "tests/game/enemies/bosses/brimble_parts/PartsGame.h"

namespace brimble_parts_test {
namespace {

using namespace kit;
using namespace game::enemies::brimble_parts;
namespace player = game::core::player;

// Handles for reading player and manager fields by name from outside the instance, through Num and
// Truth. Inside an On block the tests use the fields directly.
Var level_started_v{"level_started"}, invul_v{"invul"}, hurt_timer_v{"hurt_timer"}, death_timer_v{"death_timer"},
    in_zone_transition_v{"in_zone_transition"};

class BrimblePlaneTest : public PartsGame {
protected:
    void SetUp() override
    {
        // The centre is set before the base set-up, so that it is already in place when
        // PartsGame::SetUp runs.
        centre_[0] = Px;
        centre_[1] = Py;
        PartsGame::SetUp();
    }
    // A plane as a room start leaves it.
    CInstance* Plane(double px, double py)
    {
        CInstance* p = Place(game::obj_plane, px, py);
        if (p != nullptr) On(p, [] { game::core::manager::RoomIni(); });
        return p;
    }
    // A player held still: its own phases paused, so only the test moves it.
    CInstance* HeldPlayer(double px, double py, const Value& s)
    {
        CInstance* p = Player(px, py, s);
        // The pause far outlasts the longest test here, under 200 frames. A test can still write
        // the player's fields or call its methods directly.
        On(p, [] { pause_frames = 100000; });
        return p;
    }
    void Cam(double& cx, double& cy, double& cw, double& ch)
    {
        On(Manager(), [&] {
            using namespace game::core::manager;
            cx = Value(cam_x).Real();
            cy = Value(cam_y).Real();
            cw = Value(cam_w).Real();
            ch = Value(cam_h).Real();
        });
    }
};

TEST_F(BrimblePlaneTest, OnlyALivingPlayerOutOfThePlaneAndNotSpawningOrHurtMayBoard)
{
    CInstance* plane = Plane(Px, Py);
    // Starts true, so that the false expected below must come from can_board itself.
    bool can = true;
    On(plane, [&] { can = can_board().Truth(); });
    EXPECT_FALSE(can) << "no player";
    CInstance* p = HeldPlayer(Px + 80, Py, game::actor_state_normal);
    // The last two rows keep the normal state and change only death_state, so there the player's
    // life alone decides. An undefined state is a marker that the loop replaces with
    // brimble_plane_entry inside the player's scope.
    const struct {
        const char* name;
        Value s;
        int64_t life;
        bool can;
    } cases[] = {
        {"normal", game::actor_state_normal, 0, true},
        {"spawn", game::tumbo_state_spawn, 0, false},
        {"hurt", game::tumbo_state_hurt, 0, false},
        {"plane", game::actor_state_plane, 0, false},
        {"plane punch", game::actor_state_plane_punch, 0, false},
        {"entry", undefined, 0, false},
        {"dying", game::actor_state_normal, 1, false},
        {"dead", game::actor_state_normal, 2, false},
    };
    for (const auto& c : cases) {
        On(p, [&] {
            state = c.s.IsUndefined() ? Value(player::brimble_plane_entry) : c.s;
            death_state = integer(c.life);
        });
        On(plane, [&] { can = can_board().Truth(); });
        EXPECT_EQ(can, c.can) << c.name;
    }
}

TEST_F(BrimblePlaneTest, TouchingThePlaneBoardsItAndTheRiderIsSquashed)
{
    CInstance* plane = Plane(Px, Py);
    // The player stands exactly on the plane, so only its hurt state can keep it from boarding.
    // The second update below changes nothing but that state.
    CInstance* hurt = HeldPlayer(Px, Py, game::tumbo_state_hurt);
    On(plane, [] { main_update(); });
    EXPECT_EQ(Num(plane, death_state), 0) << "a hurt player does not board";
    EXPECT_TRUE(Value(Get(hurt, state)) == Value(game::tumbo_state_hurt));
    On(hurt, [] { state = game::actor_state_normal; });
    std::vector<double> sounds = SoundsOf([&] { On(plane, [] { main_update(); }); });
    EXPECT_FALSE(Truth(plane, visible));
    EXPECT_EQ(Num(plane, death_state), 4);
    bool riding = false;
    On(hurt, [&] { riding = Value(state) == Value(game::actor_state_plane); });
    EXPECT_TRUE(riding);
    EXPECT_EQ(Num(hurt, sprite_index), game::spr_tumbo_plane.index);
    EXPECT_EQ(Num(hurt, ispeed), 1);
    // The rider starts wide and flat at 1.8 by 0.6, while the targets checked below are narrow and
    // tall, 0.8 by 1.25.
    EXPECT_NEAR(Num(hurt, xgum), 1.8, 1e-9);
    EXPECT_NEAR(Num(hurt, ygum), 0.6, 1e-9);
    EXPECT_EQ(SquashTargets(hurt), std::make_pair(0.8, 1.25));
    EXPECT_GE(sounds.size(), 1u) << "the motor";
}

TEST_F(BrimblePlaneTest, AFreePlaneHomesTwoPixelsPerAxisAndBobs)
{
    CInstance* plane = Plane(Px, Py);
    // The hurt state keeps the player from boarding but not from being followed, so the homing can
    // be watched alone.
    CInstance* p = HeldPlayer(Px + 100, Py - 50, game::tumbo_state_hurt);
    (void)p;
    double expect_y = Py;
    for (int i = 0; i < 5; ++i) {
        On(plane, [] { main_update(); });
        // The bob uses the counter before it is raised, so the first update adds sin(0) = 0. After
        // five updates the plane is 10 pixels to the right and about 9.75 up: five steps of -2
        // plus bobs that sum to about 0.25.
        expect_y += -2 + std::sin(i / 40.0);
        // Positions are kept in single precision.
        EXPECT_NEAR(Num(plane, x), Px + 2 * (i + 1), 1e-3);
        EXPECT_NEAR(Num(plane, y), expect_y, 1e-3);
    }
    EXPECT_EQ(Num(plane, timr2), 5);
    // An exhaust puff on the first update and every eighth after.
    EXPECT_EQ(Count(game::obj_plane_exhaust), 1);
    // Without a player the plane holds still but for its bob.
    On(Manager(), [] { instance_destroy(game::obj_tumbo); });
    const double before = Num(plane, x);
    On(plane, [] { main_update(); });
    EXPECT_EQ(Num(plane, x), before);
}

TEST_F(BrimblePlaneTest, KnockedOffAliveThePlaneReturnsAtTheViewsCornerOnTheHundredAndEightySecondFrameOfItsWait)
{
    CInstance* plane = Plane(Px, Py);
    HeldPlayer(Px + 90, Py, game::actor_state_normal);
    // Hidden with death_state 4 is how boarding leaves the plane. As the player is not in a plane
    // state, this stands for a rider who was knocked off.
    On(plane, [] {
        visible = false;
        death_state = integer(4);
    });
    // The first frame's always update starts the return; the wait counts
    // from the next.
    Frames(1);
    EXPECT_EQ(Num(plane, death_state), 3);
    Frames(181);
    // One frame short of the return, the plane must still be hidden and in state 3. The next
    // single frame brings it back, 183 frames after the knock-off was set up.
    EXPECT_EQ(Num(plane, timr), 181);
    EXPECT_FALSE(Truth(plane, visible));
    EXPECT_EQ(Num(plane, death_state), 3);
    Frames(1);
    double cx, cy, cw, ch;
    // The camera is read after the last frame, so the expected corner follows the view even if it
    // moved during the wait.
    Cam(cx, cy, cw, ch);
    EXPECT_TRUE(Truth(plane, visible));
    EXPECT_EQ(Num(plane, death_state), 0);
    EXPECT_EQ(Num(plane, x), cx - 32);
    EXPECT_EQ(Num(plane, y), cy + ch - 32);
    EXPECT_FALSE(Truth(plane, after_death));
}

TEST_F(BrimblePlaneTest, AfterADeathThePlaneWaitsForTheLivingPlayerAndAppearsOnIt)
{
    CInstance* plane = Plane(Px, Py);
    CInstance* p = HeldPlayer(Px + 90, Py - 20, game::actor_state_normal);
    // A death while the plane is still free is remembered.
    On(p, [] { death_state = integer(2); });
    Frames(1);
    EXPECT_TRUE(Truth(plane, after_death));
    // Only now is the plane put out of play; after_death was already set by the frame before.
    On(plane, [] {
        visible = false;
        death_state = integer(4);
    });
    Frames(5);
    EXPECT_EQ(Num(plane, death_state), 3) << "waiting while the player is dead";
    On(p, [] {
        death_state = integer(0);
        state = game::tumbo_state_spawn;
    });
    Frames(3);
    EXPECT_EQ(Num(plane, death_state), 3) << "waiting while the player spawns";
    On(p, [] { state = game::actor_state_normal; });
    // The plane is back nine frames after it went out, far short of the 182 frame wait. After a
    // death it is the player's state that ends the wait, and the place is the player's own, not
    // the view's corner.
    Frames(1);
    EXPECT_EQ(Num(plane, death_state), 0);
    EXPECT_TRUE(Truth(plane, visible));
    EXPECT_EQ(Num(plane, x), Px + 90);
    EXPECT_EQ(Num(plane, y), Py - 20);
}

TEST_F(BrimblePlaneTest, TheOutroRunsOnlyWhileABossExistsThatIsNotAlive)
{
    CInstance* p = HeldPlayer(Px, Py, game::actor_state_normal);
    auto outro = [&] {
        bool v = true;
        On(p, [&] { v = player::brimble_outro().Truth(); });
        return v;
    };
    EXPECT_FALSE(outro()) << "no boss";
    CInstance* boss = Boss();
    for (int64_t life : {0, 1, 2, 4}) {
        On(boss, [&] { death_state = integer(life); });
        EXPECT_EQ(outro(), life != 0) << life;
    }
}

TEST_F(BrimblePlaneTest, TheEntryFliesInTicksItsMotorEverySeventhFrameAndHandsOverInsideTheView)
{
    CInstance* plane = Plane(Px, Py);
    CInstance* p = HeldPlayer(Px, Py, game::actor_state_normal);
    // With the view's left edge at 0, the start at -40 and the hand-over limit of 48 can be
    // checked as plain numbers.
    On(Manager(), [] { game::core::manager::cam_x = 0; });
    On(p, [] {
        // These values differ from what the flight should leave: y must come from ystart and not
        // from Py, and iangle must be back at 0 by the end.
        ystart = 123;
        iangle = 7;
        player::brimble_plane_start();
    });
    EXPECT_EQ(Num(p, x), -40);
    EXPECT_EQ(Num(p, y), 123);
    EXPECT_EQ(Num(p, sprite_index), game::spr_tumbo_plane.index);
    EXPECT_FALSE(Truth(plane, visible));
    EXPECT_EQ(Num(plane, death_state), 4);
    int frames = 0;
    bool handed = false;
    std::vector<int> puffs_at;
    // The limit of 100 frames ends the loop if the hand-over never comes; the frame count below
    // then fails.
    while (!handed && frames < 100) {
        // Shown again before each tick, so the check below proves that every tick hides the plane
        // anew, not just the start.
        On(plane, [] { visible = true; });
        const int before = Count(game::obj_plane_exhaust);
        // The held player's own phases are paused, so the state method is called directly, one
        // call for each frame of flight.
        On(p, [] { state(); });
        ++frames;
        if (Count(game::obj_plane_exhaust) > before) puffs_at.push_back(frames);
        EXPECT_FALSE(Truth(plane, visible)) << "hidden every frame of the flight";
        On(p, [&] { handed = Value(state) == Value(game::actor_state_plane); });
        if (!handed) {
            EXPECT_FALSE(Truth(p, level_started_v)) << frames;
        }
    }
    // The flight covers 3 pixels a frame from -40: frame 29 reaches 47, still short of 48, and
    // frame 30 reaches 50.
    EXPECT_EQ(frames, 30) << "x passes 48 on the thirtieth frame";
    EXPECT_EQ(Num(p, x), 50);
    EXPECT_EQ(Num(p, iangle), 0);
    EXPECT_TRUE(Truth(p, level_started_v));
    EXPECT_FALSE(Truth(Manager(), in_zone_transition_v));
    EXPECT_EQ(puffs_at, (std::vector<int>{7, 14, 21, 28}));
    CInstance* puff = InstanceOf("obj_plane_exhaust");
    EXPECT_EQ(Num(puff, hspeed), -1);
    EXPECT_EQ(Num(puff, y), 123);
}

TEST_F(BrimblePlaneTest, AfterTheBossIsBeatenAFallBelowTheViewRescuesThePlayer)
{
    CInstance* boss = Boss();
    On(boss, [] { death_state = integer(1); });
    CInstance* plane = Plane(Px, Py);
    On(plane, [] { after_death = true; });
    double cx, cy, cw, ch;
    Cam(cx, cy, cw, ch);
    // This player is not held, because its own phases must notice the fall. It starts 40 pixels
    // below the view's lower edge.
    CInstance* p = Player(cx + 100, cy + ch + 40, game::actor_state_normal);
    On(p, [] {
        // Both timers are too long to run out in the single frame below, so zeros afterwards show
        // that the rescue cleared them.
        invul = 30;
        player::hurt_timer = 10;
    });
    On(Manager(), [] {
        game::core::manager::ss_t = 20;
        game::core::manager::ss_mag = 3;
    });
    Frames(1);
    bool entry = false;
    On(p, [&] { entry = Value(state) == Value(player::brimble_plane_entry); });
    EXPECT_TRUE(entry);
    EXPECT_EQ(Num(p, death_state), 0);
    EXPECT_LT(Num(p, x), cx) << "back left of the view";
    // At half the view's height as the camera stood when the rescue ran.
    EXPECT_NEAR(Num(p, y), cy + ch / 2, 8);
    EXPECT_EQ(Num(p, invul_v), 0);
    EXPECT_EQ(Num(p, hurt_timer_v), 0);
    EXPECT_TRUE(Truth(plane, after_death)) << "the rescue keeps the plane's memory of a death";
    EXPECT_EQ(Num(plane, death_state), 4);
    double shake = -1;
    On(Manager(), [&] { shake = Value(game::core::manager::ss_mag).Real(); });
    EXPECT_EQ(shake, 0);
}

TEST_F(BrimblePlaneTest, TheRescueCancelsADeathEffectUnderWay)
{
    CInstance* p = HeldPlayer(Px, Py, game::actor_state_normal);
    Place(game::obj_death_particle_controller, Px, Py);
    On(p, [] {
        death_state = integer(1);
        player::death_timer = 40;
        // The rescue is called directly, with no boss or plane in the room, so only its effect on
        // the player and the death effect is tested.
        player::brimble_plane_rescue();
    });
    EXPECT_EQ(Count(game::obj_death_particle_controller), 0);
    double cx, cy, cw, ch;
    Cam(cx, cy, cw, ch);
    // The same 40 pixels left of the view as the start of the entry flight, here measured from the
    // camera's real place.
    EXPECT_NEAR(Num(p, x), cx - 40, 1e-3);
    EXPECT_NEAR(Num(p, y), cy + ch / 2, 1e-3);
    bool entry = false;
    On(p, [&] { entry = Value(state) == Value(player::brimble_plane_entry); });
    EXPECT_TRUE(entry);
    EXPECT_EQ(Num(p, death_timer_v), 0);
    EXPECT_EQ(Num(p, death_state), 0);
}

} // namespace
} // namespace brimble_parts_test
