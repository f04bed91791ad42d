// The bouncing movers: collide_bounce's walk, contact and reflection, the
// arena's closed camera box, a defeated enemy's flight, and the wrecking
// ball's push-out and damped reflections.

#include <cmath>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/movement/MovementGame.h"
#include "tests/game/core/movement/MovementVars.h"

namespace movement_test {
namespace bounce_collision {

using namespace kit;

// Each test places 16 x 16 solids and one 12 x 16 mover at chosen coordinates, runs a single
// collision call on the mover, and checks both the struct it returns and the position and speed
// left on the mover. Call sets the speeds inside the same RunOn that makes the collision call, so
// nothing moves the mover in between. EnemyFlightTest builds on the same helpers and adds the
// variables set up for the enemy flight. The cases share one running game, so loops destroy their
// instances before the next case is placed.
Var collide_x{"collide_x"}, collide_y{"collide_y"}, x_contact{"x_contact"}, y_contact{"y_contact"}, xinst{"xinst"},
    yinst{"yinst"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, super_dead{"super_dead"},
    iangle{"iangle"}, gummy_hurt_scale{"gummy_hurt_scale"}, RegenHit{"RegenHit"}, AddGummy{"AddGummy"},
    direction{"direction"}, pushed{"pushed"};
Builtin instance_number{"instance_number"}, layer_exists{"layer_exists"}, method_of{"method"},
    show_debug_message{"show_debug_message"};

class BounceCollisionTest : public MovementGame {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, so no test creates
    // instances in a game that did not start.
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    // The origin is the middle of the box: at scale 1 a solid reaches 8 pixels each way, so one at
    // 117 has its left edge at 109. Callers place walls by that sum, and the scales stretch the
    // box around the same point.
    CInstance* Solid(double atX, double atY, double xs = 1, double ys = 1)
    {
        CInstance* s = Create(game::obj_solid.index, atX, atY);
        Set(s, image_xscale, xs);
        Set(s, image_yscale, ys);
        return s;
    }
    // Runs the mover's call and keeps its result struct.
    Value Call(CInstance* mover, double h, double v, const std::function<Value()>& call)
    {
        Value result;
        // RunOn gives back the error text, empty on success. The check is EXPECT because ASSERT
        // cannot be used in a function that returns a value; after an error the result may still
        // be undefined.
        EXPECT_EQ(RunOn(mover, [&] {
                      hspd = h;
                      vspd = v;
                      result = call();
                  }),
                  "");
        return result;
    }
    static double Field(const Value& result, const Var& field) { return result[field].get().Real(); }
};

// The speed gains one pixel before it is scaled: 5 becomes 6, so bounce 0.5 leaves hspd at -3 and
// x at 103 - 3 = 100, and bounce 1 leaves -6 and 97. The reported contact, 102, lies one pixel
// before the last free position, 103.
TEST_F(BounceCollisionTest, TheWalkStopsShortOfTheWallAndTheReboundGainsAPixel)
{
    // At x 103 the mover's right edge (109) is free, at 104 it meets the wall.
    CInstance* wall = Solid(117, 100);
    for (const double bounce : {1.0, 0.5}) {
        SCOPED_TRACE(bounce);
        CInstance* mover = CreateMover(kMover, 100, 100);
        const Value r = Call(mover, 5, 0, [&] { return game::collide_bounce(bounce); });
        EXPECT_TRUE(r[collide_x].get().Truth());
        EXPECT_FALSE(r[collide_y].get().Truth());
        EXPECT_DOUBLE_EQ(Field(r, x_contact), 102);
        EXPECT_DOUBLE_EQ(Get(mover, hspd), -6 * bounce);
        EXPECT_DOUBLE_EQ(Get(mover, x), 103 - 6 * bounce);
        EXPECT_EQ(Object_AsInstance(TargetObject(r[xinst])), wall);
        // With no vertical speed there is no vertical hit, so yinst stays noone while xinst names
        // the wall.
        EXPECT_EQ(r[yinst].get().Real(), noone);
        Destroy(mover);
    }
}

// Unlike the walked case, no pixel is added here: 2 comes back as -2 and 0.6 as -0.6, which also
// pins the bounce factor used when the argument is left out as 1.
TEST_F(BounceCollisionTest, WithoutAWalkTheSpeedIsReflectedAsItIs)
{
    struct Case {
        const char* what;
        double wallX, h, x, hAfter, contact;
    };
    const Case cases[] = {
        // Overlapping at the start: no walk, the contact is the start.
        {"overlap at the start", 110, 2, 98, -2, 100},
        // Below a pixel: no walk, the contact is where the mover stands.
        {"speed below a pixel", 114.25, 0.6, 99.4, -0.6, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At 110 the wall's left edge is 102, already inside the mover, whose right edge is 106.
        // At 114.25 the edge is 106.25, which is free at the start but reached by a step of 0.6.
        CInstance* wall = Solid(c.wallX, 100);
        CInstance* mover = CreateMover(kMover, 100, 100);
        const Value r = Call(mover, c.h, 0, [&] { return game::collide_bounce(); });
        EXPECT_TRUE(r[collide_x].get().Truth());
        EXPECT_NEAR(Get(mover, x), c.x, 1e-4);
        EXPECT_NEAR(Get(mover, hspd), c.hAfter, 1e-9);
        EXPECT_DOUBLE_EQ(Field(r, x_contact), c.contact);
        Destroy(mover);
        // The first wall has to go, as it would overlap the mover of the second case as well.
        Destroy(wall);
    }
    CInstance* mover = CreateMover(kMover, 100, 100);
    const Value r = Call(mover, 0, 0, [&] { return game::collide_bounce(); });
    EXPECT_FALSE(r[collide_x].get().Truth());
    EXPECT_FALSE(r[collide_y].get().Truth());
    // A contact of -INFINITY means that the axis had no hit, so it cannot be mistaken for a real
    // coordinate.
    EXPECT_EQ(Field(r, x_contact), -INFINITY);
    EXPECT_EQ(Field(r, y_contact), -INFINITY);
    EXPECT_EQ(r[xinst].get().Real(), noone);
}

TEST_F(BounceCollisionTest, TheArenaClosesTheCameraBoxForOneCallAndScalesTheFloorByOne)
{
    // The camera box is set on this instance before the arena call; its bottom is at 180, and the
    // edge collider reaches 8 pixels into it.
    CInstance* manager = Create(game::QV.index, 0, 0);
    EXPECT_EQ(RunOn(manager, [&] {
                  cam_x = 0;
                  cam_y = 0;
                  cam_w = 320;
                  cam_h = 180;
              }),
              "");
    // Falling onto the bottom edge (its collider's top at 172): the bottom
    // of the mover at 164 walks 7 pixels, one short of it.
    CInstance* mover = CreateMover(kMover, 160, 156);
    // The second call starts from the same place and speed, with the layer of the first one
    // already there, and must hit the floor again.
    for (int call = 0; call < 2; ++call) {
        const Value r = Call(mover, 0, 10, [&] { return game::arena_collide_bounce(0.5); });
        EXPECT_TRUE(r[collide_y].get().Truth());
        Set(mover, y, 156);
    }
    // The 10 gains its pixel and is multiplied by 1: -(10 + 1) = -11. The factor 0.5 passed in
    // would have given -5.5, so it does not apply to the floor.
    EXPECT_DOUBLE_EQ(Get(mover, vspd), -11);
    // The starting values differ from the expected ones, so a query that fails to run cannot pass:
    // the colliders must be gone after the call, while their layer stays.
    double solids = -1;
    bool layer = false;
    RunOn(nullptr, [&] {
        solids = instance_number(game::obj_solid).Real();
        layer = layer_exists("arena_colliders"_s).Truth();
    });
    EXPECT_EQ(solids, 0);
    EXPECT_TRUE(layer);
}

class EnemyFlightTest : public BounceCollisionTest {
protected:
    CInstance* Enemy(double atX, double atY)
    {
        CInstance* enemy = CreateMover(kMover, atX, atY);
        EXPECT_EQ(RunOn(enemy, [&] {
                      super_dead = false;
                      iangle = 0;
                      gummy_hurt_scale = 0.5;
                      direction = 0;
                      // Both hooks become methods around show_debug_message, so a call to either
                      // one writes a debug line and changes nothing on the enemy.
                      const Value quiet = method_of(undefined, static_cast<double>(show_debug_message.id()));
                      RegenHit = quiet;
                      AddGummy = quiet;
                  }),
                  "");
        return enemy;
    }
};

// The solid's left edge is at 102, inside the enemy from the start, yet the full speed is added,
// 100 + 6 and 100 - 2, and no hit is reported on either axis.
TEST_F(EnemyFlightTest, ASuperDeadEnemyFliesThroughSolids)
{
    Solid(110, 100);
    CInstance* enemy = Enemy(100, 100);
    Set(enemy, super_dead, true);
    const Value r = Call(enemy, 6, -2, [&] { return game::collide_enemy_death(); });
    EXPECT_DOUBLE_EQ(Get(enemy, x), 106);
    EXPECT_DOUBLE_EQ(Get(enemy, y), 98);
    EXPECT_FALSE(r[collide_x].get().Truth());
    EXPECT_FALSE(r[collide_y].get().Truth());
}

// The speed is zero, so the whole displacement is the push. Direction 0 pushes up by 16, until the
// enemy's bottom (84 + 8) touches the solid's top at 92; direction 90 pushes left by 14, until its
// right edge (86 + 6) touches 92.
TEST_F(EnemyFlightTest, ThePushOutGoesAQuarterTurnFromTheDirection)
{
    struct Case {
        double dir, x, y;
    };
    // The solid's box: 92 .. 108 both ways; the enemy's: 12 x 16.
    for (const Case c : {Case{0, 100, 84}, Case{90, 86, 100}}) {
        SCOPED_TRACE(c.dir);
        CInstance* solid = Solid(100, 100);
        CInstance* enemy = Enemy(100, 100);
        Set(enemy, direction, c.dir);
        Call(enemy, 0, 0, [&] { return game::collide_enemy_death(); });
        EXPECT_NEAR(Get(enemy, x), c.x, 1e-4);
        EXPECT_NEAR(Get(enemy, y), c.y, 1e-4);
        Destroy(enemy);
        Destroy(solid);
    }
}

// The solid is 16 x 1e7 pixels tall, so the upward push cannot leave it. The search gives up after
// 1024 pixels, with the enemy at y -924 and still inside, instead of running on.
TEST_F(EnemyFlightTest, ThePushOutOfAnEndlessSolidStopsAfterItsBound)
{
    CInstance* solid = Solid(100, 100, 1, 1e7);
    CInstance* enemy = Enemy(100, 100);
    Call(enemy, 0, 0, [&] { return game::collide_enemy_death(); });
    EXPECT_DOUBLE_EQ(Get(enemy, y), 100 - 1024);
    Destroy(enemy);
    Destroy(solid);
}

TEST_F(EnemyFlightTest, BouncesDivideTheSpeedAndSnapTheAngle)
{
    struct Case {
        const char* what;
        bool wall;
        double speed, angle, speedAfter, angleAfter;
    };
    // The angles end on whole quarter turns: 135 becomes 32 of them (2880) at a wall and 33 (2970)
    // on the floor. From 0 the wall likewise gives an even count, 0, and the floor an odd one, 1;
    // from -12 both give -3, so a negative angle does not follow that split.
    const Case cases[] = {
        {"wall", true, 6, 135, -4, 2880},      {"floor", false, 11, 135, -10, 2970},
        {"wall from 0", true, 6, 0, -4, 0},    {"floor from 0", false, 11, 0, -10, 90},
        {"wall from -12", true, 6, -12, -4, -270}, {"floor from -12", false, 11, -12, -10, -270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A wall 2 pixels to the right or ground 2 pixels below.
        CInstance* solid = c.wall ? Solid(116, 100) : Solid(100, 118);
        CInstance* enemy = Enemy(100, 100);
        Set(enemy, iangle, c.angle);
        const Value r =
            Call(enemy, c.wall ? c.speed : 0, c.wall ? 0 : c.speed, [&] { return game::collide_enemy_death(); });
        EXPECT_EQ(r[c.wall ? collide_x : collide_y].get().Truth(), true);
        EXPECT_NEAR(Get(enemy, c.wall ? hspd : vspd), c.speedAfter, 1e-9);
        EXPECT_DOUBLE_EQ(Get(enemy, iangle), c.angleAfter);
        Destroy(enemy);
        Destroy(solid);
    }
}

TEST_F(BounceCollisionTest, TheWreckingBallPushesOutAndSettles)
{
    // The same object serves as both the wall and the floor argument here; the vertical cases
    // further down pass an empty array for the walls, so that floors alone can stop the ball.
    const Value walls = game::obj_solid, floors = game::obj_solid;
    // Overlapping a solid by one pixel from above, falling: pushed up, the
    // fall reflected and scaled.
    {
        CInstance* solid = Solid(100, 116);
        CInstance* ball = CreateMover(kMover, 100, 101);
        const Value r = Call(ball, 0, 2, [&] { return game::collide_wreckingball(0.5, walls, floors); });
        EXPECT_TRUE(r[pushed].get().Truth());
        EXPECT_DOUBLE_EQ(Get(ball, hspd), 0);
        // The reflection adds no pixel, unlike collide_bounce after a walk: -2 * 0.5 = -1.
        EXPECT_DOUBLE_EQ(Get(ball, vspd), -1);
        // Rising now, it leaves the solid: up 1 by the push and 1 by the speed.
        EXPECT_FALSE(r[collide_y].get().Truth());
        EXPECT_DOUBLE_EQ(Get(ball, y), 99);
        Destroy(ball);
        Destroy(solid);
    }
    struct Case {
        const char* what;
        double wallX, h, bounce, x, hAfter;
        bool hit;
    };
    // The ball stops on the last whole pixel that is free, and the rest of its speed is not
    // travelled. A reflection of 2 * 0.1 = 0.2 is cut to 0 so that the ball comes to rest, while
    // 2.5 * 0.5 = 1.25 is kept.
    const Case cases[] = {
        {"wall far away", 130, 2.5, 0.5, 102.5, 2.5, false},
        // x + 1 is free, x + 2 meets the wall (its left edge at 107).
        {"wall two pixels on", 115, 2.5, 0.5, 101, -1.25, true},
        {"reflection below rest", 115, 2, 0.1, 101, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* wall = Solid(c.wallX, 100);
        CInstance* ball = CreateMover(kMover, 100, 100);
        const Value r = Call(ball, c.h, 0, [&] { return game::collide_wreckingball(c.bounce, walls, floors); });
        EXPECT_DOUBLE_EQ(Get(ball, x), c.x);
        EXPECT_NEAR(Get(ball, hspd), c.hAfter, 1e-9);
        EXPECT_EQ(r[collide_x].get().Truth(), c.hit);
        EXPECT_FALSE(r[pushed].get().Truth());
        Destroy(ball);
        Destroy(wall);
    }
    // Landing keeps 97 % of the roll and reflects by the floor factor; a
    // ceiling reflects by the bounce factor and leaves the roll alone.
    struct Vertical {
        double solidY, v, floorFactor, hAfter, vAfter;
    };
    // The ground's top at 110 is 2 pixels below the ball, and the ceiling's bottom at 90 is 2
    // above it. Landing turns a roll of 3 into 3 * 0.97 = 2.91; the ceiling keeps 3. A floorFactor
    // of -1 is a mark for this loop alone and is never passed on: it selects the call without the
    // last argument.
    for (const Vertical c : {Vertical{118, 4, 0.5, 2.91, -2}, Vertical{82, -4, -1, 3, 2}}) {
        SCOPED_TRACE(c.v);
        CInstance* solid = Solid(100, c.solidY);
        CInstance* ball = CreateMover(kMover, 100, 100);
        Call(ball, 3, c.v, [&] {
            return c.floorFactor < 0 ? game::collide_wreckingball(0.5, ConstArray(), floors)
                                     : game::collide_wreckingball(0.5, ConstArray(), floors, c.floorFactor);
        });
        EXPECT_NEAR(Get(ball, hspd), c.hAfter, 1e-9);
        EXPECT_NEAR(Get(ball, vspd), c.vAfter, 1e-9);
        Destroy(ball);
        Destroy(solid);
    }
}

} // namespace bounce_collision
} // namespace movement_test
