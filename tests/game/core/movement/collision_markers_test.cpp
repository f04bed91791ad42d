// The collision markers: the solid setter's gathering and camera offset, the
// instance killer, and the solids seen only in the collision debug view.

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/movement/MovementGame.h"
#include "tests/game/core/movement/MovementVars.h"

namespace movement_test {
namespace collision_markers {

using namespace kit;

// The tests place markers by hand, then either call an event function directly or run one frame,
// and read back what became of the instances. The setter is driven through its two events in
// order, first gathering and then following the camera, whose values are kept on the QV instance.
// The killer and the solids' visibility depend on the events bound in SetUp, so their effects show
// only after RunFrames.
Var solids{"solids"}, cam_x{"cam_x"}, default_cam_pos{"default_cam_pos"}, visible{"visible"};
GlobalVar hitbox_visible{"hitbox_visible"};

class CollisionMarkersTest : public MovementGame {
protected:
    void SetUp() override
    {
        // Each entry gives an object index and its events as type, sub-event and handler: 0 is
        // Create, 3 is Step and 4 is Collision, where the second number is the index of the other
        // object. The setter's Other_4 and Step_1 are not listed, so the test calls them itself.
        ASSERT_TRUE(StartGame({{201, {{3, 0, "qvl_Object_obj_solid_Step_0"}}},
                               {202, {{0, 0, "qvl_Object_obj_solid_setter_Create_0"}}},
                               {206, {{4, 3, "qvl_Object_obj_inst_killer_Collision_ROOT_UPDATEABLE"}}}}));
    }
};

TEST_F(CollisionMarkersTest, TheSetterKeepsItsSolidsAtTheCamerasOffset)
{
    CInstance* manager = Create(game::QV.index, 0, 0);
    EXPECT_EQ(RunOn(manager, [&] {
                  cam_x = 40;
                  default_cam_pos = Struct({{x, 40}, {y, 0}});
              }),
              "");
    // The setter's box (scaled 16 x 16) covers the two solids at 100 and
    // 120, not the one at 300.
    CInstance* a = Create(game::obj_solid.index, 100, 100);
    CInstance* b = Create(game::obj_solid.index, 120, 100);
    CInstance* far = Create(game::obj_solid.index, 300, 100);
    CInstance* setter = Create(game::obj_solid_setter.index, 110, 100);
    Set(setter, image_xscale, 2);
    // This setter has no solid near it and must still end up with an empty array, not with solids
    // left undefined.
    CInstance* idle = Create(game::obj_solid_setter.index, 600, 100);
    EXPECT_EQ(RunOn(setter, [&] { game::Object_obj_solid_setter_Other_4(); }), "");
    EXPECT_EQ(RunOn(idle, [&] { game::Object_obj_solid_setter_Other_4(); }), "");
    double gathered = -1, none = -1;
    RunOn(setter, [&] { gathered = Value(solids).ArrayLength(); });
    RunOn(idle, [&] { none = Value(solids).ArrayLength(); });
    EXPECT_EQ(gathered, 2);
    EXPECT_EQ(none, 0);
    // The camera moves only after the gathering. It is now 140 - 40 = 100 from its default
    // position, so the gathered solids move from 100 and 120 to 200 and 220, while the one at 300
    // stays.
    EXPECT_EQ(RunOn(manager, [&] { cam_x = 140; }), "");
    EXPECT_EQ(RunOn(setter, [&] { game::Object_obj_solid_setter_Step_1(); }), "");
    EXPECT_DOUBLE_EQ(Get(a, x), 200);
    EXPECT_DOUBLE_EQ(Get(b, x), 220);
    EXPECT_DOUBLE_EQ(Get(far, x), 300);
}

TEST_F(CollisionMarkersTest, TheKillerDestroysTouchingUpdateablesInTheCollisionStage)
{
    Create(kEventProbe, 100, 100);
    // The mover's box runs from 98 to 110 and covers the killer's origin, so it survives because
    // of its family and not because of its distance.
    Create(kMover, 104, 100);
    Create(game::obj_inst_killer.index, 100, 100);
    ASSERT_TRUE(RunFrames(1));
    EXPECT_TRUE(Instances("obj_event_probe").empty());
    // Not of the root update family: left alone.
    EXPECT_EQ(Instances("obj_mover").size(), 1u);
}

TEST_F(CollisionMarkersTest, SolidsAreSeenOnlyInTheDebugView)
{
    CInstance* solid = Create(game::obj_solid.index, 100, 100);
    // Going back to false shows that the solid follows the flag in both directions. Each change
    // needs a frame, since visible is read only after the solid's Step has run.
    for (const bool debug : {false, true, false}) {
        EXPECT_EQ(RunOn(nullptr, [&] { hitbox_visible = debug; }), "");
        ASSERT_TRUE(RunFrames(1));
        EXPECT_EQ(Get(solid, visible) > 0.5, debug);
    }
}

} // namespace collision_markers
} // namespace movement_test
