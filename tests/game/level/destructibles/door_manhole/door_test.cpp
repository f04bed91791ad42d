// The door on the sample game: the hit's direction cut to a right angle
// (and away from a blast) with its squash, the ground pound's exception,
// the flight frame by frame against the python3 model (slowing, blink,
// the update that spends it), bounces off walls and ceilings, the strike
// that spends it at once, and the door made whole by its initialisation,
// with its solid kept off the player and scaled as the room scaled it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/game/level/destructibles/door_manhole/DoorGame.h"

namespace door_test {
namespace {

using namespace kit;
using namespace game::level::door;

class DoorTest : public DoorGame {
protected:
    CInstance* MakeDoor(double px = kX, double py = kY, const Vars& before = {})
    {
        return MakePiece(game::obj_door, px, py, before);
    }
    // "hspd vspd" of the piece.
    std::string Speeds(CInstance* piece)
    {
        return Six(Num(piece, hspd)) + " " + Six(Num(piece, vspd));
    }
};

TEST_F(DoorTest, AHitSendsTheDoorAlongARightAngleWithItsSquash)
{
    const struct {
        const char* name;
        double dir;
        const char* speeds;
        const char* spring;
    } cases[] = {
        {"45 is right", 45, "5.000000 0.000000", "0.800000000 2.000000000"},
        {"135 is up", 135, "0.000000 -5.000000", "2.000000000 0.800000000"},
        {"180 is left", 180, "-5.000000 0.000000", "0.800000000 2.000000000"},
        {"359 is down", 359, "0.000000 5.000000", "2.000000000 0.800000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* door = MakeDoor();
        ASSERT_TRUE(Holds(door, my_solid));
        ASSERT_TRUE(Holds(door, my_hurtbox));
        EXPECT_EQ(Hit(door, c.dir), "none");
        EXPECT_EQ(Speeds(door), c.speeds);
        EXPECT_EQ(SpringTargets(door), c.spring);
        EXPECT_EQ(Num(door, death_state), 1);
        // The passage is open from the hit on, and the door strikes.
        EXPECT_FALSE(Holds(door, my_solid));
        EXPECT_FALSE(Holds(door, my_hurtbox));
        ASSERT_TRUE(Holds(door, my_hitbox));
        EXPECT_EQ(Value(Ref(door, my_hitbox))[flags_v].get().Real(), 2);
        EXPECT_EQ(Num(door, sprite_index), 193);
        Clear();
    }
}

TEST_F(DoorTest, ABlastSendsTheDoorAwayFromItWhateverItsHitSays)
{
    const struct {
        const char* name;
        double ex, ey;
        const char* speeds;
    } cases[] = {
        {"straight below: up", kX, kY + 40, "0.000000 -5.000000"},
        {"above and to the left (315 from it): down", kX - 30, kY - 30, "0.000000 5.000000"},
        {"to the right and a little above: left", kX + 50, kY - 10, "-5.000000 0.000000"},
        {"to the right and a little below: up", kX + 50, kY + 10, "0.000000 -5.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* door = MakeDoor();
        CInstance* blast = MakeExplosion(c.ex, c.ey);
        EXPECT_EQ(Hit(door, 0, blast), "none");
        EXPECT_EQ(Speeds(door), c.speeds);
        Clear();
    }
}

TEST_F(DoorTest, TheGroundPoundFromAboveOnlyJoltsTheDoorAndCounts)
{
    CInstance* door = MakeDoor();
    CInstance* player = MakePlayerIn(kX + 200, kY, game::actor_state_ground_pound);
    // Debris is thrown only where the camera sees it.
    SetCamera(kX - 320, kY - 240, 640, 480);
    const int before = Count(game::obj_impact);
    EXPECT_EQ(Hit(door, 90, player), "count");
    EXPECT_EQ(Num(door, death_state), 0);
    EXPECT_TRUE(Holds(door, my_solid));
    EXPECT_EQ(Speeds(door), "0.000000 -5.000000");
    EXPECT_EQ(SpringTargets(door), "2.000000000 0.800000000");
    EXPECT_GT(Count(game::obj_impact), before);
    // Its next update gives it a fresh hurtbox; it stays whole.
    Call(door, update);
    EXPECT_TRUE(Holds(door, my_hurtbox));
    EXPECT_EQ(Num(door, death_state), 0);
    Clear();

    // Not from above, or not the normal form's pound: launched as any hit.
    const struct {
        const char* name;
        double dir;
        const kit::Script& in_state;
    } launched[] = {
        {"Swumbo's pound", 90, game::swumbo_state_ground_pound},
        {"a pound from the side", 0, game::actor_state_ground_pound},
        {"a punch from below", 90, game::actor_state_normal},
    };
    for (const auto& c : launched) {
        SCOPED_TRACE(c.name);
        CInstance* d = MakeDoor();
        CInstance* p = MakePlayerIn(kX + 200, kY, c.in_state);
        EXPECT_EQ(Hit(d, c.dir, p), "none");
        EXPECT_EQ(Num(d, death_state), 1);
        EXPECT_FALSE(Holds(d, my_solid));
        Clear();
    }
}

TEST_F(DoorTest, ADoorThatIsNotWholeIgnoresHits)
{
    CInstance* door = MakeDoor();
    Hit(door, 0);
    Call(door, dying_state, 3);
    const std::string moving = Speeds(door);
    EXPECT_EQ(Hit(door, 90), "none");
    EXPECT_EQ(Speeds(door), moving);
    EXPECT_EQ(Num(door, death_state), 1);
}

TEST_F(DoorTest, TheFlightFollowsTheModelAndSpendsTheDoor)
{
    for (const auto& [dir, h, v] : {std::tuple{0.0, "5", "0"}, std::tuple{270.0, "0", "5"}}) {
        SCOPED_TRACE(dir);
        CInstance* door = MakeDoor();
        Hit(door, dir);
        const std::vector<std::string> model = ModelLines({"flight", "door", h, v, Six(kX), Six(kY)});
        ASSERT_EQ(model.size(), 81u) << "a flight from 0 lasts 81 updates";
        for (size_t k = 0; k < model.size(); ++k) {
            const double found = Num(door, rez_timer);
            Call(door, dying_state);
            std::ostringstream line;
            line << found << " " << Six(Num(door, ialpha)) << " " << Six(Num(door, x) - kX) << " "
                 << Six(Num(door, y) - kY) << " " << Speeds(door) << " " << Num(door, death_state);
            ASSERT_EQ(line.str(), model[k]) << "update " << k + 1;
        }
        // The last update hid the door and took its hitbox and mask away.
        EXPECT_FALSE(Truth(door, visible));
        EXPECT_FALSE(Holds(door, my_hitbox));
        EXPECT_EQ(Num(door, mask_index), 290);
        EXPECT_FALSE(Holds(door, my_solid));
        Clear();
    }
}

TEST_F(DoorTest, TheFlyingDoorBouncesOffWallsAndCeilingsWithoutFalling)
{
    // Launched right at a wall 40 pixels on: the contact reverses the
    // speed and halves it; the height never changes.
    CInstance* door = MakeDoor();
    MakeSolid(kX + 40, kY - 100, 16, 200);
    Hit(door, 0);
    double before = 5;
    bool bounced = false;
    for (int k = 0; k < 20 && !bounced; ++k) {
        before = Num(door, hspd);
        Call(door, dying_state);
        EXPECT_EQ(Num(door, y), kY);
        bounced = Num(door, hspd) < 0;
    }
    ASSERT_TRUE(bounced);
    // Reflected with the horizontal factor: half the speed it met the wall
    // with (the collision walks the last pixels), not 0.4 of it.
    const double kept = -Num(door, hspd) / (before - 0.05);
    EXPECT_GE(kept, 0.5);
    EXPECT_LT(kept, 0.65);
    EXPECT_LE(Num(door, x) + 8, kX + 40);
    Clear();

    // Launched up at a ceiling: reversed, 0.4 of the speed kept.
    door = MakeDoor();
    MakeSolid(kX - 50, kY - 60, 100, 16);
    Hit(door, 90);
    for (int k = 0; k < 20 && Num(door, vspd) < 0; ++k) {
        Call(door, dying_state);
        EXPECT_EQ(Num(door, x), kX);
    }
    // Reflected with the vertical factor, 0.4.
    EXPECT_GE(Num(door, vspd) / 5, 0.4);
    EXPECT_LT(Num(door, vspd) / 5, 0.5);
}

TEST_F(DoorTest, StrikingADestructibleBlockSpendsTheDoorAtOnce)
{
    // Knocked into a block it overlaps: the flight's hitbox strikes as it is
    // made, and the door is spent there and then (not left flying, hidden,
    // for the rest of a flight).
    for (const kit::ObjectAsset kind : {game::obj_destructible_block, game::obj_destructible_block_oneway}) {
        SCOPED_TRACE(kind.index);
        CInstance* door = MakeDoor();
        MakePiece(kind, kX + 12, kY);
        EXPECT_EQ(Hit(door, 0), "none");
        EXPECT_EQ(Num(door, death_state), 4);
        EXPECT_FALSE(Truth(door, visible));
        EXPECT_FALSE(Holds(door, my_hitbox));
        EXPECT_EQ(Num(door, mask_index), 290);
        // Spent: nothing runs, the door does not move on.
        Unpause();
        const double at = Num(door, x);
        Step(2);
        EXPECT_EQ(Num(door, x), at);
        EXPECT_EQ(Num(door, rez_timer), 0);
        Clear();
    }
    // The plain block takes the strong hit and dies.
    CInstance* door = MakeDoor();
    CInstance* block = MakePiece(game::obj_destructible_block, kX + 12, kY);
    Hit(door, 0);
    EXPECT_EQ(Num(block, death_state), 1);
    Clear();

    // Anything else struck only takes the hitbox away: the door flies on.
    door = MakeDoor();
    CInstance* other = MakePiece(game::obj_door, kX + 300, kY);
    Hit(door, 0);
    EXPECT_EQ(RunOn(door, [&] { on_hit_other(Ref(other, my_hurtbox), 2, 0); }), "");
    EXPECT_FALSE(Holds(door, my_hitbox));
    EXPECT_EQ(Num(door, death_state), 1);
    Call(door, dying_state);
    EXPECT_EQ(Num(door, death_state), 1);
}

TEST_F(DoorTest, TheFrameworkRunsTheFlightUntilTheDoorIsSpent)
{
    CInstance* door = MakeDoor();
    Hit(door, 0);
    Unpause();
    for (int k = 0; k < 120 && Num(door, death_state) == 1; ++k) Step(1);
    EXPECT_EQ(Num(door, death_state), 4);
    EXPECT_EQ(Num(door, rez_timer), 81);
    // Spent, nothing runs: the door stays where it stopped.
    const double at = Num(door, x);
    Step(3);
    EXPECT_EQ(Num(door, x), at);
}

TEST_F(DoorTest, IniMakesTheSpentDoorWholeAtItsPlaceAndKeepsTheSolidOffThePlayer)
{
    CInstance* door = MakeDoor();
    Hit(door, 0);
    Call(door, dying_state, 81);
    ASSERT_EQ(Num(door, death_state), 4);
    // The player stands in the doorway when the door comes back.
    CInstance* player = MakePlayer(kX, kY);
    Call(door, ini);
    EXPECT_EQ(Num(door, death_state), 0);
    EXPECT_EQ(Num(door, x), kX);
    EXPECT_TRUE(Truth(door, visible));
    EXPECT_EQ(Num(door, ialpha), 1);
    EXPECT_TRUE(Holds(door, my_hurtbox));
    EXPECT_FALSE(Holds(door, my_solid));
    Call(door, update);
    EXPECT_FALSE(Holds(door, my_solid));
    EXPECT_EQ(Num(door, mask_index), 194);
    // The first whole update after the player has left makes it.
    EXPECT_EQ(RunOn(player, [] { x = Value(x) + 40; }), "");
    Call(door, update);
    EXPECT_TRUE(Holds(door, my_solid));
}

TEST_F(DoorTest, TheSolidIsScaledAsTheRoomScaledTheDoor)
{
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        CInstance* door = MakeDoor(kX, kY, {{&gates_test::image_xscale_v, scale}});
        const Value solid = Ref(door, my_solid);
        double width = 0;
        EXPECT_EQ(RunOn(door, [&] { width = (solid[bbox_right_v] - solid[bbox_left_v]).Real(); }), "");
        EXPECT_EQ(width, 16 * scale);
        Clear();
    }
}

TEST_F(DoorTest, TheReappearAnimationEndsWhole)
{
    // Other code may put the door into its return: four frames at a
    // quarter of a frame an update, at its place, then whole with a solid.
    CInstance* door = MakeDoor();
    Hit(door, 0);
    Call(door, dying_state, 5);
    EXPECT_EQ(RunOn(door, [] {
                  death_state = integer(REZ);
                  iindex = 0;
              }),
              "");
    int updates = 0;
    while (updates < 40 && Num(door, death_state) == 3) {
        Call(door, respawn);
        ++updates;
        EXPECT_EQ(Num(door, x), kX);
    }
    EXPECT_EQ(updates, 16);
    EXPECT_EQ(Num(door, death_state), 0);
    EXPECT_TRUE(Holds(door, my_solid));
}

} // namespace
} // namespace door_test
