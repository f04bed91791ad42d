// Joints made through their built-ins: records and ids, value codes per kind,
// springs, gear joints and what deleting and releasing do to them.
#include <box2d/b2_distance_joint.h>

#include <algorithm>
#include <cmath>

#include "engine/Files/Physics/PhysicsAssert.h"
#include "engine/Files/Physics/PhysicsJoint.h"
#include "tests/engine/Files/Physics/physics_test_support.h"

namespace physics_test {
namespace {

// Drives physics joints through the script built-ins, called by name, and checks the outcome
// against the built-ins' own readers and the library joint behind the record. The fixture puts two
// dynamic boxes 100 pixels apart above a static ground body, and its helpers shorten joint
// creation and value access to one call. Tests hold a joint by its numeric id; PhysicsJoint_Find
// leads from the id to the record, whose m_pJoint is the Box2D object. Positions go in as pixels,
// and at kScale 0.1 ten pixels make one metre in the library.
class PhysicsJointTest : public PhysicsBuiltinTest {
protected:
    void SetUp() override
    {
        // The base set-up creates the room's world and registers the built-ins, so it comes before
        // any object or call.
        PhysicsBuiltinTest::SetUp();
        MakeBoxObject(0, 10.0f, 1.0f);
        // Density 0 gives a static body, so the ground stays put under gravity.
        MakeBoxObject(1, 10.0f, 0.0f);
        Finish();
        a_ = Spawn(0, 100.0f, 100.0f);
        b_ = Spawn(0, 200.0f, 100.0f);
        ground_ = Spawn(1, 150.0f, 300.0f);
    }

    double Revolute(CInstance* a, CInstance* b, double lower, double upper)
    {
        // The anchor is fixed at (150, 100), midway between the two boxes. The 1 switches the
        // angle limit on and the first 10 is the maximum motor torque; tests below read both back.
        return Call("physics_joint_revolute_create",
                    {Id(a), Id(b), 150, 100, lower, upper, 1, 10, 0, 0, 0});
    }
    double Distance(CInstance* a, CInstance* b)
    {
        // The anchors are the spawn points of a_ and b_, so the joint starts 100 pixels long.
        return Call("physics_joint_distance_create", {Id(a), Id(b), 100, 100, 200, 100, 0});
    }
    // Call turns a non-numeric result into NaN, which fails an equality or nearness check instead
    // of passing as 0.
    double Value(double joint, int code) { return Call("physics_joint_get_value", {joint, double(code)}); }
    void SetValue(double joint, int code, double value) { Call("physics_joint_set_value", {joint, double(code), value}); }

    CInstance* a_ = nullptr;
    CInstance* b_ = nullptr;
    CInstance* ground_ = nullptr;
};

TEST_F(PhysicsJointTest, IdsKeepIncreasingAndNameTheirRecords)
{
    const double first = Distance(a_, b_);
    const double second = Revolute(a_, ground_, -45, 45);
    ASSERT_GE(first, 1.0);
    // Both kinds draw from one counter: if the distance joint gets 1, the revolute joint gets 2,
    // and the joint made after deleting 1 gets 3.
    EXPECT_EQ(second, first + 1.0);
    ASSERT_NE(PhysicsJoint_Find(int32_t(second)), nullptr);
    EXPECT_EQ(PhysicsJoint_Find(int32_t(second))->m_Kind, PhysicsJoint_Revolute);
    Call("physics_joint_delete", {first});
    EXPECT_EQ(PhysicsJoint_Find(int32_t(first)), nullptr);
    // A deleted id is never handed out again.
    EXPECT_EQ(Distance(a_, b_), second + 1.0);
}

TEST_F(PhysicsJointTest, RevoluteLimitsReadBackInDegreesAndTheAngleInRadians)
{
    const double joint = Revolute(a_, ground_, -45, 45);
    EXPECT_NEAR(Value(joint, JointValue_LowerAngleLimit), -45.0, 1e-4);
    EXPECT_NEAR(Value(joint, JointValue_UpperAngleLimit), 45.0, 1e-4);
    EXPECT_EQ(Value(joint, JointValue_AngleLimit), 1.0);
    Call("physics_apply_angular_impulse", {50}, a_);
    Frames(10);
    const auto* revolute = static_cast<b2RevoluteJoint*>(PhysicsJoint_Find(int32_t(joint))->m_pJoint);
    // The limits were read in degrees, but the angle matches the library's radians with no
    // conversion.
    EXPECT_FLOAT_EQ(float(Value(joint, JointValue_Angle)), revolute->GetJointAngle());
    // Guards the comparison above, which would also hold if the impulse had turned nothing and
    // both sides were 0.
    EXPECT_NE(Value(joint, JointValue_Angle), 0.0);

    SetValue(joint, JointValue_UpperAngleLimit, 30);
    EXPECT_NEAR(Value(joint, JointValue_UpperAngleLimit), 30.0, 1e-4);
    // The switch is not a plain nonzero test: 0.2 turns the limit off.
    SetValue(joint, JointValue_AngleLimit, 0.2);
    EXPECT_EQ(Value(joint, JointValue_AngleLimit), 0.0);
}

TEST_F(PhysicsJointTest, DistanceLengthReadsInPixelsAndIsWrittenInMetres)
{
    const double joint = Distance(a_, b_);
    EXPECT_NEAR(Value(joint, JointValue_Length1), 100.0, 1e-3);
    // The written 100 is taken as metres, so at 0.1 metres per pixel it reads back as 100 / 0.1 =
    // 1000 pixels. Writing back a value just read would therefore lengthen the joint tenfold.
    SetValue(joint, JointValue_Length1, 100);
    EXPECT_NEAR(Value(joint, JointValue_Length1), 1000.0, 1e-2);
    EXPECT_NEAR(Value(joint, JointValue_AnchorBX), 200.0, 1e-3);
}

TEST_F(PhysicsJointTest, ADistanceJointIsRigidAtFrequencyZeroAndASpringAboveIt)
{
    const double joint = Distance(a_, b_);
    auto* library = static_cast<b2DistanceJoint*>(PhysicsJoint_Find(int32_t(joint))->m_pJoint);
    // Equal minimum and maximum lengths make the library treat the joint as a rod; its spring acts
    // only while the minimum is below the maximum.
    EXPECT_FLOAT_EQ(library->GetMinLength(), library->GetMaxLength());
    EXPECT_EQ(library->GetStiffness(), 0.0f);

    SetValue(joint, JointValue_Frequency, 4);
    SetValue(joint, JointValue_DampingRatio, 0.5);
    // The script's own values read back, not the library's stiffness.
    EXPECT_FLOAT_EQ(float(Value(joint, JointValue_Frequency)), 4.0f);
    EXPECT_FLOAT_EQ(float(Value(joint, JointValue_DampingRatio)), 0.5f);
    EXPECT_GT(library->GetStiffness(), 0.0f);
    EXPECT_GT(library->GetDamping(), 0.0f);
    EXPECT_LT(library->GetMinLength(), library->GetLength());
    EXPECT_GT(library->GetMaxLength(), library->GetLength());

    // Going back to 0 has to close the length range again as well as clear the stiffness, although
    // the damping ratio is still 0.5.
    SetValue(joint, JointValue_Frequency, 0);
    EXPECT_FLOAT_EQ(library->GetMinLength(), library->GetMaxLength());
    EXPECT_EQ(library->GetStiffness(), 0.0f);
}

TEST_F(PhysicsJointTest, ARopeHoldsItsEndsNoFurtherApartThanItsLength)
{
    // From the falling box to a point of the ground body 112 pixels above and beside it.
    const double rope = Call("physics_joint_rope_create", {Id(a_), Id(ground_), 100, 100, 150, 0, 150, 0});
    ASSERT_GE(rope, 1.0);
    EXPECT_NEAR(Value(rope, JointValue_MaxLength), 150.0, 1e-3);
    // The ground end of the rope in metres: (150, 0) pixels times 0.1.
    const b2Vec2 anchor(15.0f, 0.0f);
    float least = 1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // The rope is fixed at the box's centre, so the body position serves as its end. Dividing
        // by kScale gives pixels, and the check below allows one pixel of stretch over 150.
        const float d = b2Distance(Body(a_)->GetPosition(), anchor) / kScale;
        EXPECT_LE(d, 151.0f) << frame;
        least = std::min(least, d);
    }
    // Not a rod: the box first falls freely towards the length.
    EXPECT_LT(least, 120.0f);
    // Shows that the rope was really drawn out; a box that never fell would stay near 112 pixels
    // and pass the checks above.
    EXPECT_GT(b2Distance(Body(a_)->GetPosition(), anchor) / kScale, 140.0f);
}

TEST_F(PhysicsJointTest, CodesThatDoNotApplyToAKindReadZeroAndIgnoreWrites)
{
    const double revolute = Revolute(a_, ground_, -10, 10);
    const double distance = Distance(a_, b_);
    const double friction = Call("physics_joint_friction_create", {Id(a_), Id(b_), 150, 100, 3, 4, 0});
    struct Case {
        double joint;
        int code;
        double expected;
    };
    // No joint and code pair occurs twice, so the 7 written after each read cannot disturb a later
    // case.
    for (const Case& c : std::initializer_list<Case>{
             {revolute, JointValue_MaxLength, 0},      {revolute, JointValue_Frequency, 0},
             {revolute, JointValue_MaxMotorTorque, 10}, {distance, JointValue_LowerAngleLimit, 0},
             {distance, JointValue_MotorSpeed, 0},      {friction, JointValue_MaxForce, 3},
             {friction, JointValue_MaxTorque, 4},       {friction, JointValue_Length1, 0},
             {revolute, 25, 0},                          {revolute, -1, 0}}) {
        EXPECT_NEAR(Value(c.joint, c.code), c.expected, 1e-5) << c.joint << " code " << c.code;
        SetValue(c.joint, c.code, 7);
    }
    EXPECT_EQ(Value(distance, JointValue_LowerAngleLimit), 0.0);
    EXPECT_NEAR(Value(revolute, JointValue_MaxLength), 0.0, 1e-6);
    // The counterpart to the ignored writes: this code applies to a friction joint, so the 7
    // replaced the 3.
    EXPECT_NEAR(Value(friction, JointValue_MaxForce), 7.0, 1e-6);
}

TEST_F(PhysicsJointTest, AGearNeedsRevoluteOrPrismaticJointsAndGoesBeforeThem)
{
    // A gear turns the second body of each joint.
    const double r1 = Revolute(ground_, a_, -10, 10);
    const double r2 = Revolute(ground_, b_, -10, 10);
    const double distance = Distance(a_, b_);
    // A joint of the wrong kind gives -1 without an error, whereas an id with no joint behind it
    // raises one.
    EXPECT_EQ(Call("physics_joint_gear_create", {Id(a_), Id(b_), r1, distance, 1}), -1.0);
    EXPECT_EQ(Error("physics_joint_gear_create", {Id(a_), Id(b_), r1, 9999, 1}), "A joint does not exist");

    const double gear = Call("physics_joint_gear_create", {Id(a_), Id(b_), r1, r2, 2});
    ASSERT_GE(gear, 1.0);
    // Deleting a joint a gear couples takes the gear first; the gear would
    // otherwise point at a freed joint.
    Call("physics_joint_delete", {r1});
    EXPECT_EQ(PhysicsJoint_Find(int32_t(gear)), nullptr);
    Frames(5);

    // r1 is gone and needs a replacement, but r2 outlived the first gear and is used again.
    const double r3 = Revolute(ground_, a_, -10, 10);
    const double gear2 = Call("physics_joint_gear_create", {Id(a_), Id(b_), r3, r2, 2});
    ASSERT_GE(gear2, 1.0);
    // Destroying the instance releases its body with every joint on it.
    a_->DestroyWithEvents();
    Frames(1);
    for (const double id : {r3, gear2, distance}) {
        EXPECT_EQ(Error("physics_joint_get_value", {id, 0}), "A joint does not exist") << id;
    }
    // r2 links the ground to b_, so the release of a_'s body must leave it alone.
    EXPECT_NE(PhysicsJoint_Find(int32_t(r2)), nullptr);
    Frames(5);
}

TEST_F(PhysicsJointTest, CreationReportsMissingInstancesBodiesAndWorlds)
{
    EXPECT_EQ(Error("physics_joint_distance_create", {Id(a_), 999999, 0, 0, 0, 0, 0}),
              "Unable to find instance: 999999");
    MakeObject(5);
    CInstance* plain = Spawn(5);
    // The instance without a body is passed second here and first in the rope call, so both
    // positions are checked.
    EXPECT_EQ(Error("physics_joint_weld_create", {Id(a_), Id(plain), 0, 0, 0, 0, 0, 0}),
              "physics_joint_pulley_create: An instance does not have an associated physics representation");
    EXPECT_EQ(Error("physics_joint_rope_create", {Id(plain), Id(a_), 0, 0, 0, 0, 10, 0}),
              "physics_rope_distance_create: An instance does not have an associated physics representation");
    // An object index names its oldest instance.
    EXPECT_GE(Call("physics_joint_distance_create", {0, 1, 100, 100, 150, 300, 0}), 1.0);
}

// Each of these would stop the process inside the library; refused, the call
// makes nothing, and with physics_debug on it is reported by its condition.
TEST_F(PhysicsJointTest, InputsTheLibraryWouldAbortOnAreRefused)
{
    const double revolute = Revolute(a_, ground_, -10, 10);
    const double friction = Call("physics_joint_friction_create", {Id(a_), Id(b_), 150, 100, 3, 4, 0});
    const double nan = std::nan("");
    struct Case {
        const char* name;
        std::vector<double> args;
        const char* condition;
        // Set for built-ins that act on the calling instance rather than on ids in their
        // arguments.
        CInstance* self = nullptr;
    };
    // Two conditions depend on earlier values. A lower limit of 20 is refused because the upper
    // one is 10. In the mass case the library subtracts mass times squared centre distance from
    // the inertia; even with the centre scaled to (10, 10) metres that is 0.5 - 200, below zero.
    const Case cases[] = {
        {"physics_joint_distance_create", {Id(a_), Id(a_), 0, 0, 10, 0, 0}, "def->bodyA != def->bodyB"},
        {"physics_joint_pulley_create", {Id(a_), Id(b_), 0, 0, 200, 0, 0, 0, 0, 0, 0, 0}, "ratio > b2_epsilon"},
        {"physics_joint_revolute_create", {Id(a_), Id(b_), nan, 0, 0, 0, 0, 0, 0, 0, 0},
         "anchor.IsValid() && b2IsValid(lower) && b2IsValid(upper)"},
        {"physics_joint_set_value", {revolute, JointValue_LowerAngleLimit, 20}, "lower <= upper"},
        {"physics_joint_gear_create", {Id(a_), Id(b_), revolute, revolute, 1},
         "m_bodyA->m_type == b2_dynamicBody && m_bodyB->m_type == b2_dynamicBody"},
        {"physics_joint_set_value", {friction, JointValue_MaxForce, -1}, "b2IsValid(force) && force >= 0.0f"},
        {"physics_mass_properties", {1, 100, 100, 0.5}, "m_I > 0.0f", a_},
        {"physics_set_density", {0, -1}, "b2IsValid(density) && density >= 0.0f", a_},
        {"physics_apply_force", {0, 0, nan, 0}, "point.IsValid() && force.IsValid()", a_},
    };
    const int32_t joints = world_->Library()->GetJointCount();
    for (const Case& c : cases) {
        // Each call runs twice, silent and then reported, so a refusal must leave the state
        // unchanged for the second run to fail on the same condition.
        Physics_SetAssertReporting(false);
        EXPECT_EQ(Error(c.name, c.args, c.self), "<not thrown>") << c.name;
        Physics_SetAssertReporting(true);
        EXPECT_EQ(Error(c.name, c.args, c.self), c.condition) << c.name;
    }
    Physics_SetAssertReporting(false);
    EXPECT_EQ(world_->Library()->GetJointCount(), joints);
    EXPECT_NEAR(Value(revolute, JointValue_LowerAngleLimit), -10.0, 1e-4);
    EXPECT_NEAR(Value(friction, JointValue_MaxForce), 3.0, 1e-6);
    // A NaN force that had slipped through would reach the position during these steps.
    Frames(5);
    EXPECT_TRUE(Body(a_)->GetPosition().IsValid());
}

} // namespace
} // namespace physics_test
