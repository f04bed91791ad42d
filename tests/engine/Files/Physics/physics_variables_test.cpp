// The phy_* built-in variables read and write an instance's body.
#include <cmath>

#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Physics/physics_test_support.h"

namespace physics_test {
namespace {

// Reads and writes the phy_* variables by name through the built-in variable table and compares
// the results with the Box2D body behind the instance. SetUp gives each test three new instances:
// one with a dynamic body, one with a static body and one with no body. Get turns an undefined
// result into NaN, while Set returns what the setter reports. Expected values carry the world's
// scale of 0.1, so 80 pixels are 8 metres.
class PhysicsVariables : public PhysicsBuiltinTest {
protected:
    void SetUp() override
    {
        PhysicsBuiltinTest::SetUp();
        Variable_BuiltIn_Init();
        MakeBoxObject(0, 10.0f, 1.0f);
        // A density of 0 makes the body static; the positive density above makes a dynamic one.
        MakeBoxObject(1, 10.0f, 0.0f);
        MakeObject(2);
        Finish();
        box_ = Spawn(0, 100.0f, 50.0f);
        wall_ = Spawn(1, 300.0f, 50.0f);
        plain_ = Spawn(2, 0.0f, 0.0f);
    }

    // The value read, NaN when the getter leaves it undefined.
    static double Get(const char* name, CInstance* self, int32_t index = ARRAY_INDEX_WHOLE_VALUE)
    {
        RValue out{};
        out.kind = KIND_UNDEFINED;
        GetBuiltinVariable(self, Variable_BuiltIn_Find(name), index, &out);
        // NaN is near or equal to nothing, so a value that is unexpectedly undefined fails the
        // numeric checks too.
        return out.Kind() == KIND_NUMBER ? out.val : std::nan("");
    }

    static bool Set(const char* name, CInstance* self, double value)
    {
        RValue v{};
        v.kind = KIND_NUMBER;
        v.val = value;
        return SetBuiltinVariable(self, Variable_BuiltIn_Find(name), ARRAY_INDEX_WHOLE_VALUE, &v);
    }

    CInstance* box_ = nullptr;
    CInstance* wall_ = nullptr;
    CInstance* plain_ = nullptr;
};

TEST_F(PhysicsVariables, PositionsVelocitiesAndAnglesInPixelsAndDegrees)
{
    EXPECT_NEAR(Get("phy_position_x", box_), 100.0, 1e-4);
    EXPECT_TRUE(Set("phy_position_y", box_, 80.0));
    EXPECT_NEAR(Body(box_)->GetPosition().y, 8.0, 1e-5);
    EXPECT_TRUE(Set("phy_rotation", box_, 90.0));
    // The angle keeps its sign here: 90 degrees gives +pi/2 on the body.
    EXPECT_NEAR(Body(box_)->GetAngle(), 3.1415927 / 2.0, 1e-5);
    EXPECT_NEAR(Get("phy_rotation", box_), 90.0, 1e-4);

    EXPECT_TRUE(Set("phy_linear_velocity_x", box_, 50.0));
    EXPECT_NEAR(Body(box_)->GetLinearVelocity().x, 5.0, 1e-5);
    const double fps = GameSpeed::GetFPS();
    // phy_speed_x is in pixels per game step, so 50 pixels a second at 60 fps reads as 0.833. The
    // guard avoids dividing by a game speed of 0.
    if (fps > 0.0) {
        EXPECT_NEAR(Get("phy_speed_x", box_), 50.0 / fps, 1e-4);
    }
    EXPECT_TRUE(Set("phy_angular_velocity", box_, 180.0));
    EXPECT_NEAR(Get("phy_angular_velocity", box_), 180.0, 1e-3);
}

TEST_F(PhysicsVariables, AStaticBodySetMovingBecomesKinematic)
{
    EXPECT_EQ(Get("phy_kinematic", wall_), 0.0);
    // Box2D ignores a velocity set on a static body, so the type has to change before the velocity
    // is stored.
    EXPECT_TRUE(Set("phy_linear_velocity_x", wall_, 5.0));
    EXPECT_EQ(Get("phy_kinematic", wall_), 1.0);
    Frames(60);
    // 60 frames make one second, and 5 pixels a second move the wall from 300 to 305.
    EXPECT_NEAR(wall_->i_x, 305.0f, 0.01f);
}

TEST_F(PhysicsVariables, BodySettingsAndMass)
{
    EXPECT_EQ(Get("phy_dynamic", box_), 1.0);
    EXPECT_NEAR(Get("phy_mass", box_), Body(box_)->GetMass(), 1e-6);
    // The centre of mass is a room position in pixels, not an offset from the instance.
    EXPECT_NEAR(Get("phy_com_x", box_), 100.0, 1e-3);
    Set("phy_bullet", box_, 1);
    EXPECT_TRUE(Body(box_)->IsBullet());
    Set("phy_fixed_rotation", box_, 1);
    EXPECT_TRUE(Body(box_)->IsFixedRotation());
    Set("phy_active", box_, 0);
    EXPECT_FALSE(Body(box_)->IsEnabled());
    EXPECT_EQ(Get("phy_active", box_), 0.0);
    Set("phy_linear_damping", box_, 0.25);
    EXPECT_FLOAT_EQ(float(Get("phy_linear_damping", box_)), 0.25f);
}

TEST_F(PhysicsVariables, WithoutABodyReadsAreUndefinedAndWritesReport)
{
    EXPECT_TRUE(std::isnan(Get("phy_mass", plain_)));
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Set("phy_rotation", plain_, 1.0); }),
              "Can not set the physics property for object \"obj2\", as physics have not been enabled for this object.");
    // box_ still has its body, so this shows that a room without a world is enough to stop both
    // reads and writes, with a message of its own.
    room_->m_pPhysicsWorld = nullptr;
    EXPECT_TRUE(std::isnan(Get("phy_position_x", box_)));
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Set("phy_position_x", box_, 1.0); }),
              "Can not set any physics properties as physics has not been in this room.");
    // The world was only detached, not deleted. EXPECT failures do not leave the test, so the
    // pointer is put back even after one.
    room_->m_pPhysicsWorld = world_;
}

TEST_F(PhysicsVariables, ContactPointsOnlyDuringTheirCollisionEvent)
{
    EXPECT_EQ(Get("phy_collision_points", box_), 0.0);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Get("phy_collision_x", box_, -1); }),
              "Invalid index passed to phy_collision_x -1");
    // Index 0 with no contacts reads as undefined, whereas the negative index above raises an
    // error.
    EXPECT_TRUE(std::isnan(Get("phy_col_normal_y", box_, 0)));
}

} // namespace
} // namespace physics_test
