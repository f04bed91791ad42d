// One-way platforms: which platforms a movement call parks, that every call
// puts them back where they were (also one that a script error ends, and one
// that parked nothing while a platform had moved in the step), and the
// nearest solid below.

#include <functional>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/movement/MovementGame.h"
#include "tests/game/core/movement/MovementVars.h"

namespace movement_test {
namespace {

using namespace kit;

class OneWayPlatformsTest : public MovementGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }
};

// A mover (12 x 16 about its centre) at x 100 and the platform at
// (100, 120): its top at 112, its bottom at 128.
struct Landing {
    const char* what;
    double y, v;
    bool ignore, force;
    double yAfter, vAfter;
};

TEST_F(OneWayPlatformsTest, APlatformHoldsOnlyAFallingActorNoMoreThanThreePixelsIntoIt)
{
    const Landing cases[] = {
        {"falling, bottom level with the top", 104, 4, false, false, 104, 0},
        {"falling, 3 pixels into it", 107, 2, false, false, 107, 0},
        {"falling, 4 pixels into it", 108, 2, false, false, 110, 2},
        {"rising from below", 140, -6, false, false, 134, -6},
        {"ignoring one-way platforms", 104, 4, true, false, 108, 4},
        // Parks nothing: the platform blocks from below too (and the
        // correction goes downwards).
        {"forced, rising from below", 140, -6, false, true, 144, 0},
        {"forced but ignoring", 140, -6, true, true, 134, -6},
    };
    for (const Landing& c : cases) {
        SCOPED_TRACE(c.what);
        CInstance* platform = Create(game::obj_owp.index, 100, 120);
        CInstance* mover = CreateMover(kMover, 100, c.y);
        EXPECT_EQ(RunOn(mover, [&] {
                      vspd = c.v;
                      ignore_owp = c.ignore;
                      force_no_owp_displace = c.force;
                      game::collide();
                  }),
                  "");
        EXPECT_DOUBLE_EQ(Get(mover, y), c.yAfter);
        EXPECT_DOUBLE_EQ(Get(mover, vspd), c.vAfter);
        EXPECT_DOUBLE_EQ(Get(platform, y), 120);
        EXPECT_DOUBLE_EQ(Get(platform, yprevious), 120);
        Destroy(mover);
        Destroy(platform);
    }
}

TEST_F(OneWayPlatformsTest, ParkedPlatformsWaitAboveTheRoomUntilTheReturn)
{
    CInstance* platform = Create(game::obj_owp.index, 100, 120);
    CInstance* other = Create(kWallOneWay, 300, 120);
    CInstance* mover = CreateMover(kMover, 100, 140);
    Set(mover, vspd, -2);
    EXPECT_EQ(RunOn(mover, [&] { game::oneway_displace(); }), "");
    EXPECT_DOUBLE_EQ(Get(platform, y), -1000);
    EXPECT_DOUBLE_EQ(Get(other, y), -1000);
    EXPECT_DOUBLE_EQ(Get(platform, yprevious), 120);
    EXPECT_EQ(RunOn(mover, [&] { game::oneway_return(); }), "");
    EXPECT_DOUBLE_EQ(Get(platform, y), 120);
    EXPECT_DOUBLE_EQ(Get(other, y), 120);
}

TEST_F(OneWayPlatformsTest, AMoverOfAOneWayTypeIsNeitherParkedNorRestored)
{
    CInstance* platform = Create(game::obj_owp.index, 100, 120);
    CInstance* self = Create(game::obj_owp.index, 200, 50);
    Set(self, vspd, -3);
    Set(self, ignore_owp, true);
    Set(self, force_no_owp_displace, false);
    EXPECT_EQ(RunOn(self, [&] { game::oneway_displace(); }), "");
    EXPECT_DOUBLE_EQ(Get(self, y), 50);
    EXPECT_DOUBLE_EQ(Get(platform, y), -1000);
    Set(self, y, 60);
    EXPECT_EQ(RunOn(self, [&] { game::oneway_return(); }), "");
    EXPECT_DOUBLE_EQ(Get(self, y), 60);
    EXPECT_DOUBLE_EQ(Get(platform, y), 120);
}

// Each movement call that parks the platforms for a rising mover has them
// back where they stood when it returns, and the mover passed up through.
TEST_F(OneWayPlatformsTest, EveryMoverCallPutsTheParkedPlatformsBack)
{
    const struct {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        {"collide", [] { game::collide(); }},
        {"collide_bounce", [] { game::collide_bounce(1, 1); }},
        {"collide_wreckingball", [] { game::collide_wreckingball(0.5, game::obj_solid, game::obj_solid); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        CInstance* platform = Create(game::obj_owp.index, 100, 120);
        CInstance* mover = CreateMover(kMover, 100, 140);
        EXPECT_EQ(RunOn(mover, [&] {
                      hspd = 0;
                      vspd = -6;
                      c.call();
                  }),
                  "");
        EXPECT_DOUBLE_EQ(Get(mover, y), 134);
        EXPECT_DOUBLE_EQ(Get(platform, y), 120);
        Destroy(mover);
        Destroy(platform);
    }
}

TEST_F(OneWayPlatformsTest, AScriptErrorInTheMoveStillPutsThePlatformsBack)
{
    CInstance* platform = Create(game::obj_owp.index, 100, 120);
    CInstance* mover = CreateMover(kMover, 100, 140);
    // Rising parks the platform; a speed that is no number then fails the move.
    const std::string error = RunOn(mover, [&] {
        vspd = -2;
        hspd = "fast"_s;
        game::collide();
    });
    EXPECT_NE(error, "");
    EXPECT_DOUBLE_EQ(Get(platform, y), 120);
}

TEST_F(OneWayPlatformsTest, AMoveThatParksNothingLeavesAPlatformThatMovedThisStepWhereItIs)
{
    CInstance* platform = Create(game::obj_owp.index, 100, 120);
    ASSERT_TRUE(RunFrames(1));
    // A moving platform's step, after the engine kept 120 as the step's start.
    Set(platform, y, 130);
    ASSERT_DOUBLE_EQ(Get(platform, yprevious), 120);
    CInstance* boulder = CreateMover(kMover, 300, 50);
    Set(boulder, force_no_owp_displace, true);
    Set(boulder, vspd, 2);
    EXPECT_EQ(RunOn(boulder, [&] { game::collide(); }), "");
    EXPECT_DOUBLE_EQ(Get(platform, y), 130);
    // An ordinary mover saves and restores the platform's current place.
    CInstance* mover = CreateMover(kMover, 300, 100);
    Set(mover, vspd, -2);
    EXPECT_EQ(RunOn(mover, [&] { game::collide(); }), "");
    EXPECT_DOUBLE_EQ(Get(platform, y), 130);
    EXPECT_DOUBLE_EQ(Get(platform, yprevious), 130);
}

TEST_F(OneWayPlatformsTest, TheSolidBelowIsTheNearestPlainSolidOnTheSegment)
{
    CInstance* mover = CreateMover(kMover, 100, 100);
    Value found;
    EXPECT_EQ(RunOn(mover, [&] { found = game::find_solid_below(100); }), "");
    EXPECT_EQ(found.Real(), noone);
    CInstance* lower = Create(game::obj_solid.index, 100, 170);
    CInstance* upper = Create(game::obj_solid.index, 100, 140);
    // A one-way platform nearer still is no plain solid.
    Create(game::obj_owp.index, 100, 120);
    EXPECT_EQ(RunOn(mover, [&] { found = game::find_solid_below(100); }), "");
    EXPECT_EQ(TargetObject(found), Instance_AsObject(upper));
    EXPECT_EQ(RunOn(mover, [&] { found = game::find_solid_below(20); }), "");
    EXPECT_EQ(found.Real(), noone);
    (void)lower;
}

} // namespace
} // namespace movement_test
