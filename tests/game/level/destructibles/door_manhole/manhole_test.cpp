// The manhole cover on the sample game: its drop onto the ground at
// creation (and a search that ends at the room's bottom), the hit's
// direction with the sideways bounce-off on the ground, blasts, the ground
// pound's hop against the python3 model, the flight and its blink against
// the model, the strike that starts the return at once, the return to the
// resting place, the riders it carries and its first update's landing.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/level/destructibles/door_manhole/DoorGame.h"
#include "tests/support/ConsoleCapture.h"

namespace door_test {
namespace {

using namespace kit;
using namespace game::level::door;

class ManholeTest : public DoorGame {
protected:
    // Ground 16 pixels thick whose top is at kY + 20, 400 pixels wide.
    static constexpr double kGroundTop = kY + 20;
    // The cover rests with its 8-pixel box just on the ground.
    static constexpr double kRestY = kGroundTop - 4;

    CInstance* MakeGround() { return MakeSolid(kX - 200, kGroundTop, 400, 16); }
    // A cover placed and started as the room starts it; the room's start
    // puts an actor back where it was placed, so one placed in the air
    // falls from there.
    CInstance* MakeCover(double px = kX, double py = kRestY) { return MakePiece(game::obj_manhole, px, py); }
    std::string Speeds(CInstance* piece) { return Six(Num(piece, hspd)) + " " + Six(Num(piece, vspd)); }
    // A resting cover: made over the ground and settled by one update.
    CInstance* RestingCover()
    {
        MakeGround();
        CInstance* cover = MakeCover();
        Call(cover, update);
        return cover;
    }
};

TEST_F(ManholeTest, CreateDropsTheCoverOntoTheFirstGroundBelow)
{
    MakeGround();
    CInstance* high = Place(game::obj_manhole, kX, kY - 100);
    EXPECT_EQ(Num(high, y), kRestY);
    EXPECT_EQ(Num(high, yorig), kRestY);
    EXPECT_EQ(Num(high, bbox_bottom), kGroundTop);
    // Already overlapping the ground: it stays.
    ConsoleCapture console;
    CInstance* low = Place(game::obj_manhole, kX + 50, kGroundTop + 2);
    EXPECT_EQ(Num(low, y), kGroundTop + 2);
    EXPECT_FALSE(ConsoleCapture::Contains("no ground below")) << ConsoleCapture::Text();
}

TEST_F(ManholeTest, WithNoGroundBelowTheSearchStopsAtTheRoomsBottom)
{
    double bottom = 0;
    EXPECT_EQ(RunOn(Manager(), [&] { bottom = Value(room_height).Real(); }), "");
    for (double py : {kY, bottom - 10, bottom + 40}) {
        SCOPED_TRACE(py);
        // Far to the side of anything the room holds.
        ConsoleCapture console;
        CInstance* cover = Place(game::obj_manhole, -5000, py);
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(ConsoleCapture::Contains("obj_manhole")) << ConsoleCapture::Text();
        EXPECT_TRUE(ConsoleCapture::Contains("no ground below")) << ConsoleCapture::Text();
        EXPECT_EQ(Num(cover, y), py);
        EXPECT_EQ(Num(cover, yorig), py);
        Clear();
    }
}

TEST_F(ManholeTest, AHitLaunchesTheCoverOrBouncesOffItOnTheGround)
{
    const struct {
        const char* name;
        bool resting;
        double dir;
        const char* answer;
        const char* speeds;
        double state;
    } cases[] = {
        {"45 on the ground: bounces off", true, 45, "skip", "0.000000 0.000000", 0},
        {"180 on the ground: bounces off", true, 180, "skip", "0.000000 0.000000", 0},
        {"45 in the air: right", false, 45, "none", "5.000000 0.000000", 1},
        {"135 on the ground: up", true, 135, "none", "0.000000 -5.000000", 1},
        {"359 on the ground: down", true, 359, "none", "0.000000 5.000000", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* cover = c.resting ? RestingCover() : MakeCover(kX, kY);
        if (!c.resting) Call(cover, update);
        ASSERT_EQ(Truth(cover, grounded), c.resting);
        std::string answer;
        const std::vector<double> sounds = SoundsOf([&] { answer = Hit(cover, c.dir); });
        EXPECT_EQ(answer, c.answer);
        // The bounce-off is heard; a launch has no sound of its own.
        const bool bounced = std::string(c.answer) == "skip";
        EXPECT_EQ(sounds, bounced ? std::vector<double>{game::snd_e_bounce.index} : std::vector<double>{});
        EXPECT_EQ(Speeds(cover), c.speeds);
        EXPECT_EQ(Num(cover, death_state), c.state);
        EXPECT_EQ(Holds(cover, my_hitbox), c.state == 1);
        if (c.state == 1) {
            EXPECT_EQ(Num(cover, sprite_index), 258);
        }
        Clear();
    }
}

TEST_F(ManholeTest, ABlastLaunchesTheCoverAwayFromIt)
{
    const struct {
        const char* name;
        double ex, ey;
        const char* speeds;
    } cases[] = {
        {"straight below: up", kX, kRestY + 30, "0.000000 -5.000000"},
        {"above and to the left: down", kX - 30, kRestY - 30, "0.000000 5.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CInstance* cover = RestingCover();
        CInstance* blast = MakeExplosion(c.ex, c.ey);
        EXPECT_EQ(Hit(cover, 0, blast), "none");
        EXPECT_EQ(Speeds(cover), c.speeds);
        EXPECT_EQ(Num(cover, death_state), 1);
        Clear();
    }
}

TEST_F(ManholeTest, TheGroundPoundMakesTheCoverHopAsTheModel)
{
    for (const kit::Script* pound : {&game::actor_state_ground_pound, &game::swumbo_state_ground_pound}) {
        CInstance* cover = RestingCover();
        CInstance* player = MakePlayerIn(kX + 200, kY - 200, *pound);
        SetCamera(kX - 320, kY - 240, 640, 480);
        const int debris = Count(game::obj_impact);
        EXPECT_EQ(Hit(cover, 90, player), "count");
        EXPECT_EQ(Num(cover, death_state), 0);
        EXPECT_GT(Count(game::obj_impact), debris);
        const std::vector<std::string> model = ModelLines({"hop", Six(kRestY)});
        for (size_t k = 0; k < model.size(); ++k) {
            Call(cover, update);
            ASSERT_EQ(Six(Num(cover, y) - kRestY) + " " + Six(Num(cover, vspd)), model[k]) << "update " << k + 1;
        }
        EXPECT_EQ(Num(cover, death_state), 0);
        Clear();
    }
}

TEST_F(ManholeTest, TheFlightFollowsTheModelAndReturnsTheCover)
{
    CInstance* cover = RestingCover();
    // A door far off keeps a hurtbox in the room while the cover has none.
    MakePiece(game::obj_door, kX - 400, kY);
    // Straight up: a flying cover never falls.
    EXPECT_EQ(Hit(cover, 90), "none");
    EXPECT_EQ(Hit(cover, 0), "skip") << "a flying cover ignores hits";
    const std::vector<std::string> model = ModelLines({"flight", "manhole", "0", "-5", Six(kX), Six(kRestY)});
    ASSERT_EQ(model.size(), 181u);
    for (size_t k = 0; k < model.size(); ++k) {
        const double found = Num(cover, rez_timer);
        Call(cover, dying_state);
        std::ostringstream line;
        line << found << " " << Six(Num(cover, ialpha)) << " " << Six(Num(cover, x) - kX) << " "
             << Six(Num(cover, y) - kRestY) << " " << Speeds(cover) << " " << Num(cover, death_state);
        ASSERT_EQ(line.str(), model[k]) << "update " << k + 1;
    }
    // The return: at the resting place, without boxes, whole once the
    // reappear animation has played.
    Call(cover, respawn);
    EXPECT_EQ(Num(cover, y), kRestY);
    EXPECT_EQ(Num(cover, rez_timer), 0);
    EXPECT_EQ(Speeds(cover), "0.000000 0.000000");
    EXPECT_FALSE(Holds(cover, my_hitbox));
    EXPECT_FALSE(Holds(cover, my_hurtbox));
    EXPECT_EQ(Hit(cover, 90), "skip") << "a returning cover ignores hits";
    int updates = 1;
    while (updates < 40 && Num(cover, death_state) == 3) {
        Call(cover, respawn);
        ++updates;
    }
    EXPECT_EQ(updates, 16);
    EXPECT_EQ(Num(cover, death_state), 0);
}

TEST_F(ManholeTest, StrikingADestructibleBlockStartsTheReturnAtOnce)
{
    CInstance* cover = RestingCover();
    CInstance* block = MakePiece(game::obj_destructible_block, kX + 300, kY, {{&sprite_index, game::spr_solid}});
    CInstance* door = MakePiece(game::obj_door, kX - 300, kY);
    Hit(cover, 90);
    Call(cover, dying_state, 4);
    // Another kind struck changes nothing.
    EXPECT_EQ(RunOn(cover, [&] { on_hit_other(Ref(door, my_hurtbox), 2, 0); }), "");
    EXPECT_EQ(Num(cover, death_state), 1);
    EXPECT_TRUE(Holds(cover, my_hitbox));
    EXPECT_EQ(RunOn(cover, [&] { on_hit_other(Ref(block, my_hurtbox), 2, 0); }), "");
    EXPECT_EQ(Num(cover, death_state), 3);
    EXPECT_EQ(Num(cover, iindex), 0);
    Call(cover, respawn);
    EXPECT_EQ(Num(cover, rez_timer), 0);
    EXPECT_EQ(Num(cover, y), kRestY);
}

TEST_F(ManholeTest, TheFrameworkRunsTheFlightAndTheReturn)
{
    CInstance* cover = RestingCover();
    // Pushed elsewhere before the hit: the return still ends at rest.
    EXPECT_EQ(RunOn(cover, [] { x = Value(x) + 30; }), "");
    Hit(cover, 90);
    Unpause();
    int frames = 0;
    while (frames < 400 && Num(cover, death_state) != 3) {
        Step(1);
        ++frames;
    }
    ASSERT_EQ(Num(cover, death_state), 3);
    EXPECT_EQ(Num(cover, rez_timer), 181);
    while (frames < 400 && Num(cover, death_state) != 0) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(Num(cover, death_state), 0);
    EXPECT_EQ(Num(cover, x), kX);
    EXPECT_EQ(Num(cover, y), kRestY);
    // Whole again: its next update gives it its hurtbox.
    Step(1);
    EXPECT_TRUE(Holds(cover, my_hurtbox));
}

TEST_F(ManholeTest, RidersMoveWithTheCoverUnlessAWallIsInTheWay)
{
    CInstance* cover = RestingCover();
    // Two players on the cover, the first sunk a pixel into it; a wall just
    // right of the second one.
    const double top = Num(cover, bbox_top);
    CInstance* free_rider = MakePlayer(kX - 8, top - 7);
    CInstance* walled = MakePlayer(kX + 8, top - 8);
    MakeSolid(kX + 16, top - 40, 16, 36);
    // Something else moved the cover 3 pixels right earlier in this step.
    EXPECT_EQ(RunOn(cover, [] {
                  xprevious = x;
                  yprevious = y;
                  x = Value(x) + 3;
              }),
              "");
    Call(cover, update);
    // Carried by the cover's move and lifted out of it.
    EXPECT_EQ(Num(free_rider, x), kX - 5);
    EXPECT_EQ(Num(free_rider, y), top - 8);
    EXPECT_EQ(Num(walled, x), kX + 8);
    EXPECT_EQ(Num(walled, y), top - 8);
}

TEST_F(ManholeTest, TheFirstUpdateOfARestingCoverCountsAsALanding)
{
    MakeGround();
    CInstance* cover = MakeCover();
    Call(cover, update);
    EXPECT_TRUE(Truth(cover, grounded));
    EXPECT_EQ(Num(cover, xgum), 1.5);
    EXPECT_EQ(Num(cover, ygum), 0.5);
    EXPECT_EQ(Num(cover, sprite_index), 259);
    EXPECT_EQ(Num(cover, mask_index), 259);
    // Resting from then on: no second landing.
    EXPECT_EQ(RunOn(cover, [] {
                  xgum = 1;
                  ygum = 1;
              }),
              "");
    Call(cover, update);
    EXPECT_EQ(Num(cover, xgum), 1);
}

} // namespace
} // namespace door_test
