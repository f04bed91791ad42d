// inst_create_momentum: the momentum from direction and speed, the branch by
// object (updateables get the forced-movement update, droplet nodes their
// forced speeds, the rest plain speeds), and the update's shrinking steps.

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/movement/MovementGame.h"
#include "tests/game/core/movement/MovementVars.h"

namespace movement_test {
namespace forced_movement {

using namespace kit;

Var fhspd{"fhspd"}, fvspd{"fvspd"}, fdamping{"fdamping"}, dfactor{"dfactor"},
    AddToForcedMovementEvents{"AddToForcedMovementEvents"};
Builtin method_of{"method"}, script_execute{"script_execute"};

class ForcedMovementTest : public MovementGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartGame()); }

    CInstance* Throw(int32_t object, double dir, double spd, double factor, const Value& vars = Value())
    {
        CInstance* made = nullptr;
        EXPECT_EQ(RunOn(nullptr, [&] {
                      const Value inst = vars.IsUndefined()
                                             ? game::inst_create_momentum(10, 20, 0, ObjectAsset{object}, dir, spd, factor)
                                             : game::inst_create_momentum(10, 20, 0, ObjectAsset{object}, dir, spd,
                                                                          factor, vars);
                      made = Object_AsInstance(TargetObject(inst));
                  }),
                  "");
        return made;
    }
};

TEST_F(ForcedMovementTest, OtherObjectsGetPlainSpeedsFromTheDirection)
{
    struct Case {
        double dir, h, v;
    };
    for (const Case c : {Case{0, 4, 0}, Case{90, 0, -4}, Case{180, -4, 0}}) {
        SCOPED_TRACE(c.dir);
        CInstance* inst = Throw(kMover, c.dir, 4, 0.5);
        ASSERT_NE(inst, nullptr);
        // The snapped cosine of 90 degrees is exactly 0.
        EXPECT_EQ(Get(inst, hspd), c.h);
        EXPECT_EQ(Get(inst, vspd), c.v);
        EXPECT_DOUBLE_EQ(Get(inst, x), 10);
    }
}

TEST_F(ForcedMovementTest, DropletNodesGetForcedSpeedsAndTheirFactor)
{
    for (const int32_t node : {game::obj_water_node.index, game::obj_slime_node.index}) {
        CInstance* inst = Throw(node, 0, 8, 0.25);
        EXPECT_DOUBLE_EQ(Get(inst, fhspd), 8);
        EXPECT_DOUBLE_EQ(Get(inst, fvspd), 0);
        EXPECT_DOUBLE_EQ(Get(inst, fdamping), 0.25);
        EXPECT_EQ(Variable(inst, "hspd").kind, KIND_UNDEFINED);
    }
}

TEST_F(ForcedMovementTest, UpdateablesRegisterTheShrinkingMoveAndKeepTheirSpeeds)
{
    // The registration hook, given before Create, runs the update at once
    // with its momentum, as the forced-movement phase would each step.
    Value vars;
    RunOn(nullptr, [&] {
        vars = Struct({{AddToForcedMovementEvents, method_of(undefined, static_cast<double>(script_execute.id()))}});
    });
    CInstance* inst = Throw(kEventProbe, 0, 8, 0.5, vars);
    ASSERT_NE(inst, nullptr);
    EXPECT_DOUBLE_EQ(Get(inst, x), 18);
    EXPECT_EQ(Variable(inst, "hspd").kind, KIND_UNDEFINED);
    // The update moves by the momentum, then shrinks it: 8, 4, 2, 1.
    Value m;
    RunOn(inst, [&] { m = Struct({{hspd, 8}, {vspd, 0}, {dfactor, 0.5}}); });
    for (const double step : {8.0, 4.0, 2.0, 1.0}) {
        const double before = Get(inst, x);
        EXPECT_EQ(RunOn(inst, [&] { game::anon_40_1_40_qvl_Script_inst_create_momentum(m); }), "");
        EXPECT_DOUBLE_EQ(Get(inst, x) - before, step);
    }
}

} // namespace forced_movement
} // namespace movement_test
