// collide, collide_pop_out and collide_no_grav: a python3 model of collide's
// steps over random rooms of box solids, the contact cases one by one, round
// colliders, the player's pop-out and the no-gravity walk.

#include <cmath>
#include <sstream>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/movement/MovementGame.h"
#include "tests/game/core/movement/MovementVars.h"

namespace movement_test {
namespace {

using namespace kit;

class ActorCollisionTest : public MovementGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    CInstance* Solid(int32_t object, double atX, double atY, double xs = 1, double ys = 1)
    {
        CInstance* s = Create(object, atX, atY);
        Set(s, image_xscale, xs);
        Set(s, image_yscale, ys);
        return s;
    }

    // Runs collide() on the mover with the speeds; in_collision cleared first.
    void Collide(CInstance* mover, double h, double v)
    {
        EXPECT_EQ(RunOn(mover, [&] {
                      hspd = h;
                      vspd = v;
                      in_collision = false;
                      game::collide();
                  }),
                  "");
    }
};

TEST_F(ActorCollisionTest, CollideMatchesTheModelOverRandomRoomsOfBoxSolids)
{
    const std::string lines = RunModel("collide_model.py", {"7", "20", "50"});
    std::istringstream in(lines);
    std::vector<CInstance*> room;
    CInstance* mover = nullptr;
    int moves = 0, contacts = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::string tag;
        f >> tag;
        if (tag == "R") {
            for (CInstance* i : room) Destroy(i);
            room.clear();
        } else if (tag == "S") {
            int round;
            double sx, sy, xs, ys;
            f >> round >> sx >> sy >> xs >> ys;
            room.push_back(Solid(round ? kRound : game::obj_solid.index, sx, sy, xs, ys));
        } else if (tag == "M") {
            int player;
            double mx, my;
            f >> player >> mx >> my;
            mover = CreateMover(player ? game::obj_tumbo.index : kMover, mx, my);
            room.push_back(mover);
        } else if (tag == "V") {
            double h, v, ex, ey, eh, ev;
            int ein;
            f >> h >> v >> ex >> ey >> eh >> ev >> ein;
            Collide(mover, h, v);
            const double gx = Get(mover, x), gy = Get(mover, y);
            ASSERT_NEAR(gx, ex, 1e-4) << "move " << moves << ": " << line;
            ASSERT_NEAR(gy, ey, 1e-4) << "move " << moves << ": " << line;
            ASSERT_DOUBLE_EQ(Get(mover, hspd), eh) << "move " << moves << ": " << line;
            ASSERT_DOUBLE_EQ(Get(mover, vspd), ev) << "move " << moves << ": " << line;
            ASSERT_EQ(Get(mover, in_collision) > 0.5, ein == 1) << "move " << moves << ": " << line;
            // The model continues from its own state; so does the game.
            ++moves;
            contacts += ein;
        }
    }
    EXPECT_EQ(moves, 1000);
    // The walk meets solids often enough to test the contact steps.
    EXPECT_GT(contacts, 150);
}

// One solid beside or below a 12 x 16 mover at (100, 100) (box 94..106 by
// 92..108); the solid's 16 x 16 box about its centre.
struct Contact {
    const char* what;
    double solidX, solidY, h, v;
    double x, y, hAfter, vAfter;
    bool collided;
};

TEST_F(ActorCollisionTest, ContactsStopTheMoverFlushWithAnUnsignedCorrection)
{
    const Contact cases[] = {
        {"wall touching on the right", 114, 100, 3, 0, 100, 100, 0, 0, true},
        {"ground two pixels below", 100, 118, 0, 5, 100, 102, 0, 0, true},
        // The correction is the distance, never signed: towards larger x.
        {"wall two pixels to the left", 84, 100, -5, 0, 102, 100, 0, 0, true},
        // And towards larger y.
        {"ceiling two pixels above", 100, 82, 0, -5, 100, 102, 0, 0, true},
        {"nothing in reach", 200, 200, 4, -3, 104, 97, 4, -3, false},
    };
    for (const Contact& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* solid = Solid(game::obj_solid.index, c.solidX, c.solidY);
        CInstance* mover = CreateMover(kMover, 100, 100);
        Collide(mover, c.h, c.v);
        EXPECT_DOUBLE_EQ(Get(mover, x), c.x);
        EXPECT_DOUBLE_EQ(Get(mover, y), c.y);
        EXPECT_DOUBLE_EQ(Get(mover, hspd), c.hAfter);
        EXPECT_DOUBLE_EQ(Get(mover, vspd), c.vAfter);
        EXPECT_EQ(Get(mover, in_collision) > 0.5, c.collided);
        Destroy(mover);
        Destroy(solid);
    }
}

TEST_F(ActorCollisionTest, RoundCollidersLetTheMoverOverTheirTop)
{
    // From the collider's centre (100, 120) the mover at (84, 108) lies at
    // about 143 degrees: within 30 to 150, so a round one does not stop it.
    for (const bool round : {true, false}) {
        SCOPED_TRACE(round ? "round" : "plain");
        CInstance* solid = Solid(round ? kRound : game::obj_solid.index, 100, 120);
        CInstance* mover = CreateMover(kMover, 84, 108);
        EXPECT_EQ(RunOn(mover, [&] {
                      hspd = 4;
                      vspd = 0;
                      in_collision = false;
                      game::collide(undefined, ConstArray());
                  }),
                  "");
        // Stopped, the plain one moves it by the 2 pixels between them.
        EXPECT_DOUBLE_EQ(Get(mover, x), round ? 88 : 86);
        EXPECT_DOUBLE_EQ(Get(mover, hspd), round ? 4 : 0);
        Destroy(mover);
        Destroy(solid);
    }
}

TEST_F(ActorCollisionTest, AVerticalContactIsIgnoredOnlyToTheRightOfARoundWallBlocker)
{
    // The round collider at (100, 120) blocks the mover level with it; ground
    // lies 2 pixels below the mover. To the right (0 degrees) the vertical
    // contact is passed over, to the left (180 degrees) it stops the mover.
    struct Side {
        double moverX, h, y;
        bool stopped;
    };
    for (const Side side : {Side{114, -2, 130, false}, Side{86, 2, 122, true}}) {
        SCOPED_TRACE(side.moverX);
        CInstance* round = Solid(kRound, 100, 120);
        CInstance* ground = Solid(game::obj_solid.index, side.moverX, 138);
        CInstance* mover = CreateMover(kMover, side.moverX, 120);
        Collide(mover, side.h, 10);
        EXPECT_DOUBLE_EQ(Get(mover, x), side.moverX);
        EXPECT_DOUBLE_EQ(Get(mover, y), side.y);
        EXPECT_DOUBLE_EQ(Get(mover, vspd), side.stopped ? 0 : 10);
        Destroy(mover);
        Destroy(ground);
        Destroy(round);
    }
}

TEST_F(ActorCollisionTest, OnlyThePlayerOutsideGroundPoundAndDeathPopsOut)
{
    // Sunk one pixel into the ground: box bottom 109, the ground's top 108.
    struct Who {
        const char* what;
        int32_t object;
        Value playerState;
        double y;
    };
    const Who cases[] = {
        {"player", game::obj_tumbo.index, 0, 100},
        {"enemy", kMover, 0, 101},
        {"player in ground pound", game::obj_tumbo.index, game::actor_state_ground_pound, 101},
        {"dead player", game::obj_tumbo.index, game::tumbo_state_dead, 101},
    };
    for (const Who& who : cases) {
        SCOPED_TRACE(who.what);
        CInstance* ground = Solid(game::obj_solid.index, 100, 116);
        CInstance* mover = CreateMover(who.object, 100, 101);
        Set(mover, state, who.playerState);
        Collide(mover, 0, 0);
        EXPECT_DOUBLE_EQ(Get(mover, y), who.y);
        EXPECT_DOUBLE_EQ(Get(mover, x), 100);
        Destroy(mover);
        Destroy(ground);
    }
}

TEST_F(ActorCollisionTest, APlayerBlockedOnEveryOffsetStaysAndStillMoves)
{
    // Inside a large solid: all 13 positions are blocked.
    CInstance* ground = Solid(game::obj_solid.index, 100, 100, 4, 4);
    CInstance* player = CreateMover(game::obj_tumbo.index, 100, 100);
    Collide(player, 0, 0);
    EXPECT_DOUBLE_EQ(Get(player, x), 100);
    EXPECT_DOUBLE_EQ(Get(player, y), 100);
    EXPECT_GT(Get(player, in_collision), 0.5);
    Destroy(player);
    Destroy(ground);
}

TEST_F(ActorCollisionTest, NoGravityWalksToTheContactAndReflects)
{
    // The wall's left edge at 107: x + 1 is free (right edge 107), x + 2 meets it.
    CInstance* wall = Solid(game::obj_solid.index, 115, 100);
    CInstance* ground = Solid(game::obj_solid.index, 100, 118);
    CInstance* mover = CreateMover(kMover, 100, 100);
    EXPECT_EQ(RunOn(mover, [&] {
                  hspd = 3;
                  vspd = 5;
                  game::collide_no_grav();
              }),
              "");
    EXPECT_DOUBLE_EQ(Get(mover, x), 98);
    EXPECT_DOUBLE_EQ(Get(mover, hspd), -3);
    // Ground top at 110: the walk ends with the box's bottom on it (y 102),
    // then the reflected speed takes it 5 back up.
    EXPECT_DOUBLE_EQ(Get(mover, y), 97);
    EXPECT_DOUBLE_EQ(Get(mover, vspd), -5);
    // It leaves in_collision alone.
    EXPECT_EQ(Variable(mover, "in_collision").kind, KIND_UNDEFINED);
    Destroy(mover);
    Destroy(ground);
    Destroy(wall);
}

} // namespace
} // namespace movement_test
