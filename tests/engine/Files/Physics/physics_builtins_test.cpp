// The physics built-ins: the registration table, a scene built through them
// against the same scene in a raw library world, fixture definitions and
// binding, body values, ray casts and overlap tests.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Physics/PhysicsAssert.h"
#include "tests/engine/Files/Physics/physics_test_support.h"

namespace physics_test {
namespace {

using PhysicsBuiltins = PhysicsBuiltinTest;

TEST_F(PhysicsBuiltins, OneHundredBuiltInsInTheirOrder)
{
    const int32_t before = Function_Count();
    // Emptying the table makes the physics functions start at index 0, so the rows below can name
    // fixed positions.
    Function_FreeAll();
    Function_Physics_Register();
    ASSERT_EQ(Function_Count(), 100);
    (void)before;
    const char* name = nullptr;
    int32_t argc = -1;
    struct Row {
        int32_t index;
        const char* name;
        int32_t argc;
    };
    // The rows sample the places where one group of functions gives way to the next, such as 5 and
    // 6 or 40 and 41. Adding or dropping a function inside a group shifts the rows after it, and
    // the check fails there.
    for (const Row& row : std::initializer_list<Row>{{0, "physics_world_create", 1},
                                                     {5, "physics_pause_enable", 1},
                                                     {6, "physics_fixture_create", 0},
                                                     {24, "physics_fixture_delete", 1},
                                                     {25, "physics_apply_force", 4},
                                                     {40, "physics_set_restitution", 2},
                                                     {41, "physics_joint_distance_create", 7},
                                                     {53, "physics_joint_delete", 1},
                                                     {54, "physics_particle_create", 8},
                                                     {65, "physics_particle_get_data_particle", 3},
                                                     {97, "physics_particle_set_gravity_scale", 1},
                                                     {98, "physics_raycast", 5},
                                                     {99, "physics_debug", 1}}) {
        Function_GetInfo(row.index, &name, nullptr, &argc);
        EXPECT_STREQ(name, row.name) << row.index;
        EXPECT_EQ(argc, row.argc) << row.name;
    }
}

// A dynamic box made through the built-ins, as a script makes one.
double BindBox(CInstance* instance, float half, float density)
{
    // Both sizes are half extents in room pixels, so 10 makes a box 20 wide. A density of 0 gives
    // a body that does not move, which is how the tests make ground and walls.
    const double fixture = PhysicsBuiltinTest::Call("physics_fixture_create", {});
    PhysicsBuiltinTest::Call("physics_fixture_set_box_shape", {fixture, half, half});
    PhysicsBuiltinTest::Call("physics_fixture_set_density", {fixture, density});
    PhysicsBuiltinTest::Call("physics_fixture_set_friction", {fixture, 0.3});
    // The instance is passed twice: its id as the bind target and the instance itself as the
    // caller.
    const double id = PhysicsBuiltinTest::Call("physics_fixture_bind", {fixture, PhysicsBuiltinTest::Id(instance)},
                                               instance);
    // The definition is only a template. The body keeps its fixture after this, so each call can
    // clean up the definition it made and return just the id of the bound fixture.
    PhysicsBuiltinTest::Call("physics_fixture_delete", {fixture});
    return id;
}

TEST_F(PhysicsBuiltins, ASceneOfBuiltInsMovesAsTheSameSceneInARawWorld)
{
    MakeObject(0);
    MakeObject(1);
    // All bodies in the raw world below collide with each other, so the objects get collision
    // events for both pairings, box with ground and box with box.
    AddEvent(0, EventKind_Collision, 1, -1);
    AddEvent(0, EventKind_Collision, 0, -1);
    Finish();
    // At 60 frames a second, an update speed of 60 is one whole step per frame, while 150 is 2.5
    // steps and so also covers the shortened last step.
    for (const int speed : {60, 150}) {
        // The fixture's own world is replaced by one made through the built-in. Both pointers are
        // cleared so that neither the room nor the test still refers to the deleted world, and
        // world_ then takes up the new one.
        delete world_;
        world_ = nullptr;
        room_->m_pPhysicsWorld = nullptr;
        Call("physics_world_create", {kScale});
        world_ = room_->m_pPhysicsWorld;
        ASSERT_NE(world_, nullptr);
        Call("physics_world_gravity", {0, 9});
        Call("physics_world_update_speed", {double(speed)});

        std::vector<CInstance*> boxes;
        CInstance* ground = Spawn(1, 200.0f, 400.0f);
        BindBox(ground, 150.0f, 0.0f);
        for (int i = 0; i < 4; ++i) {
            // The boxes start at x 150 to 240, each 25 higher than the one before, so none overlap
            // at first. The ground spans x 50 to 350 with its top at y 250, so all of them fall
            // onto it.
            boxes.push_back(Spawn(0, 150.0f + 30.0f * i, 100.0f - 25.0f * i));
            BindBox(boxes.back(), 10.0f, 1.0f);
        }

        // Gravity is given in world units on both sides, so it is not multiplied by kScale as
        // positions and sizes are.
        b2World raw(b2Vec2(0.0f, 9.0f));
        std::vector<b2Body*> rawBoxes;
        const auto make = [&raw](float x, float y, float half, float density) {
            b2BodyDef def;
            def.type = density > 0.0f ? b2_dynamicBody : b2_staticBody;
            def.position.Set(x * kScale, y * kScale);
            b2Body* body = raw.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(half * kScale, half * kScale);
            b2FixtureDef fixture;
            // Box2D clones the shape in CreateFixture, so a local one is enough.
            fixture.shape = &box;
            fixture.density = density;
            fixture.friction = 0.3f;
            body->CreateFixture(&fixture);
            return body;
        };
        // The ground comes first and the boxes follow in the order used above. Box2D's contact
        // solving depends on creation order, and another order could give slightly different
        // positions.
        make(200.0f, 400.0f, 150.0f, 0.0f);
        for (int i = 0; i < 4; ++i) rawBoxes.push_back(make(150.0f + 30.0f * i, 100.0f - 25.0f * i, 10.0f, 1.0f));

        const float dt = 1.0f / float(speed);
        for (int frame = 0; frame < 120; ++frame) {
            world_->Update(60, false);
            // The number of steps due in one frame. At 150 it is 2.5, so the loop takes two steps
            // of dt and one of dt / 2.
            float left = float(speed) / 60.0f;
            while (left > 0.0f) {
                raw.Step(left > 1.0f ? dt : left * dt, 10, 10);
                left -= 1.0f;
            }
            // Forces are cleared once per frame after all its steps, not after each step.
            raw.ClearForces();
        }
        // Compared to within a few units of float precision, not by a loose tolerance: the
        // built-ins must make the same steps with the same values, not merely a similar motion.
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FLOAT_EQ(Body(boxes[i])->GetPosition().x, rawBoxes[i]->GetPosition().x) << speed;
            EXPECT_FLOAT_EQ(Body(boxes[i])->GetPosition().y, rawBoxes[i]->GetPosition().y) << speed;
            // The instance's position is in pixels, so the body's is divided by the scale to
            // match.
            EXPECT_FLOAT_EQ(boxes[i]->i_y, rawBoxes[i]->GetPosition().y / kScale) << speed;
        }
        // The instances go while their world still exists, since the next pass deletes that world
        // and its bodies with it.
        for (CInstance* instance : boxes) instance->DestroyWithEvents();
        ground->DestroyWithEvents();
        Frames(1);
    }
}

TEST_F(PhysicsBuiltins, WorldSettingsNeedARoomAndAWorld)
{
    Call("physics_world_create", {0.5});
    // world_ still points to the world made in SetUp, so this shows that creating a world in a
    // room that has one changes the scale of the existing world and does not put a new one in its
    // place.
    EXPECT_FLOAT_EQ(world_->m_Scale, 0.5f);
    Call("physics_world_update_iterations", {4});
    EXPECT_EQ(world_->m_Iterations, 4);
    Call("physics_pause_enable", {1});
    EXPECT_TRUE(world_->m_Paused);

    // The world is only unhooked from the room. world_ keeps it, so it can be put back once the
    // errors have been read.
    room_->m_pPhysicsWorld = nullptr;
    EXPECT_EQ(Error("physics_world_gravity", {0, 1}), "The current room does not have a physics world representation");
    EXPECT_EQ(Error("physics_pause_enable", {0}),
              "physics_pause_enable() The current room does not have a physics world representation");
    room_->m_pPhysicsWorld = world_;
    CurrentRoom = nullptr;
    EXPECT_EQ(Error("physics_world_create", {0.1}), "No room is available to create a physics world for");
    // Put back before the test ends, because the room pointer is global and the fixture's cleanup
    // runs after this.
    CurrentRoom = room_;
}

TEST_F(PhysicsBuiltins, DefinitionSettersStoreTheirRules)
{
    const double id = Call("physics_fixture_create", {});
    Call("physics_fixture_set_friction", {id, -1});
    Call("physics_fixture_set_collision_group", {id, 65535});
    CPhysicsFixture* d = PhysicsFixture_Find(int32_t(id));
    ASSERT_NE(d, nullptr);
    // A negative friction is stored as 0.
    EXPECT_EQ(d->m_Friction, 0.0f);
    // The group is kept as a signed 16-bit value, so 65535, all sixteen bits set, reads back as
    // -1.
    EXPECT_EQ(d->m_Group, -1);
    EXPECT_EQ(Error("physics_fixture_set_density", {9999, 1}), "The physics fixture does not exist");
    EXPECT_EQ(Error("physics_fixture_add_point", {id, 0, 0}),
              "physics_fixture_add_point called without shape having been set");
    // With a shape set, the message changes: a circle is a shape but takes no points, so the
    // polygon rule is reported instead of the missing shape.
    Call("physics_fixture_set_circle_shape", {id, 10});
    EXPECT_EQ(Error("physics_fixture_add_point", {id, 0, 0}),
              "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points");
    Call("physics_fixture_delete", {id});
    // Deletes an id that is already gone, which leaves the lookup below empty just the same.
    Call("physics_fixture_delete", {id});
    EXPECT_EQ(PhysicsFixture_Find(int32_t(id)), nullptr);
}

TEST_F(PhysicsBuiltins, BindingToAllGivesTheLastIdAndSkipsInactiveInstances)
{
    MakeObject(0);
    Finish();
    CInstance* a = Spawn(0, 10.0f, 10.0f);
    CInstance* b = Spawn(0, 50.0f, 10.0f);
    CInstance* off = Spawn(0, 90.0f, 10.0f);
    // Deactivated before anything is bound, so it can only gain a body if the bind below visits
    // it.
    off->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    EXPECT_EQ(BindBox(a, 5.0f, 1.0f), 0.0);
    const double fixture = Call("physics_fixture_create", {});
    Call("physics_fixture_set_circle_shape", {fixture, 4});
    // The target -3 reaches every active instance. Instance a already has fixture 0 and gets this
    // one as 1; b gets its first as 0. The result is the id from the last instance visited, b, and
    // so 0 rather than 1.
    EXPECT_EQ(Call("physics_fixture_bind", {fixture, -3}, a), 0.0);
    ASSERT_NE(b->m_pPhysicsObject, nullptr);
    EXPECT_EQ(b->m_pPhysicsObject->m_Fixtures.size(), 1u);
    EXPECT_EQ(a->m_pPhysicsObject->m_Fixtures.size(), 2u);
    EXPECT_EQ(off->m_pPhysicsObject, nullptr);
    EXPECT_EQ(Error("physics_fixture_bind", {9999, -3}, a), "The physics fixture does not exist");

    room_->m_pPhysicsWorld = nullptr;
    EXPECT_EQ(Error("physics_fixture_bind", {fixture, -3}, a),
              "Cannot bind a fixture if no physics world exists for the current room");
    room_->m_pPhysicsWorld = world_;
    off->m_Instflags &= ~INSTANCE_FLAG_DEACTIVATED;
}

TEST_F(PhysicsBuiltins, FixtureValuesOfABody)
{
    MakeBoxObject(0, 10.0f, 2.0f);
    Finish();
    CInstance* box = Spawn(0, 100.0f, 100.0f);
    EXPECT_FLOAT_EQ(float(Call("physics_get_density", {0}, box)), 2.0f);
    // Reading a fixture id the body does not have gives 0 and raises no error.
    EXPECT_EQ(Call("physics_get_density", {7}, box), 0.0);
    const float mass = Body(box)->GetMass();
    EXPECT_EQ(Call("physics_set_density", {0, 4}, box), 0.0);
    // The density went from 2 to 4 and the mass doubled without a step in between, so setting the
    // density also recomputes the body's mass.
    EXPECT_FLOAT_EQ(Body(box)->GetMass(), 2.0f * mass);
    Call("physics_set_friction", {0, -1}, box);
    EXPECT_EQ(Call("physics_get_friction", {0}, box), 0.0);
    Call("physics_set_restitution", {0, 0.5}, box);
    EXPECT_FLOAT_EQ(float(Call("physics_get_restitution", {0}, box)), 0.5f);
    // The result tells whether the fixture was found: 1 for the first removal, 0 when the same id
    // is removed again.
    EXPECT_EQ(Call("physics_remove_fixture", {Id(box), 0}, box), 1.0);
    EXPECT_EQ(Call("physics_remove_fixture", {Id(box), 0}, box), 0.0);

    // An object without physics settings, so its instance has no body. Unlike a missing fixture
    // id, this is an error.
    MakeObject(3);
    CInstance* plain = Spawn(3);
    EXPECT_EQ(Error("physics_get_density", {0}, plain), "The instance does not have an associated physics representation");
}

TEST_F(PhysicsBuiltins, ForcesAndImpulsesMoveDynamicBodiesOnly)
{
    MakeBoxObject(0, 10.0f, 1.0f);
    MakeBoxObject(1, 10.0f, 0.0f);
    Finish();
    // Without gravity the impulses are the only source of velocity.
    world_->SetGravity(0.0f, 0.0f);
    CInstance* box = Spawn(0, 100.0f, 100.0f);
    CInstance* wall = Spawn(1, 300.0f, 100.0f);
    const float mass = Body(box)->GetMass();
    // Applied at the body's centre, so it causes no spin and the speed gained is simply the
    // impulse over the mass, 2 / mass.
    Call("physics_apply_impulse", {100, 100, 2, 0}, box);
    EXPECT_FLOAT_EQ(Body(box)->GetLinearVelocity().x, 2.0f / mass);
    // The point (0, 0) is the centre in the body's own coordinates. The body has not turned yet,
    // so its local y axis is still the room's.
    Call("physics_apply_local_impulse", {0, 0, 0, 3}, box);
    EXPECT_FLOAT_EQ(Body(box)->GetLinearVelocity().y, 3.0f / mass);
    Call("physics_apply_angular_impulse", {1}, box);
    EXPECT_GT(Body(box)->GetAngularVelocity(), 0.0f);
    // The wall has density 0 and is static, and a static body ignores impulses.
    Call("physics_apply_impulse", {300, 100, 5, 5}, wall);
    EXPECT_EQ(Body(wall)->GetLinearVelocity().x, 0.0f);
    Call("physics_mass_properties", {3, 0, 0, 10}, box);
    // The mass given replaces the one worked out from density and area.
    EXPECT_FLOAT_EQ(Body(box)->GetMass(), 3.0f);
}

// The caller's ray over three boxes in a row at x = 100, 200, 300.
class PhysicsRaycast : public PhysicsBuiltinTest {
protected:
    void SetUp() override
    {
        PhysicsBuiltinTest::SetUp();
        MakeBoxObject(0, 10.0f, 0.0f);
        Finish();
        // Spawned out of order on purpose: boxes_[1] at x = 100 is the nearest to the ray's start
        // and boxes_[0] at 300 the farthest. This separates the order of visiting from the order
        // of distance.
        for (float x : {300.0f, 100.0f, 200.0f}) boxes_.push_back(Spawn(0, x, 100.0f));
    }

    // physics_raycast from (0, 100) to (400, 100) at target 0 with the extra arguments.
    RValue Cast(std::vector<RValue> extra)
    {
        std::vector<RValue> args(5);
        const double numbers[5] = {0, 100, 400, 100, 0};
        for (int i = 0; i < 5; ++i) {
            args[i].kind = KIND_NUMBER;
            args[i].val = numbers[i];
        }
        for (const RValue& v : extra) args.push_back(v);
        // Called through its table entry, not the Call helper, so that the whole result value
        // comes back. The caller must Free it, since it may hold an array.
        int32_t id = -1;
        Function_Find("physics_raycast", &id);
        RValue result{};
        result.kind = KIND_UNDEFINED;
        Function_Get(id)->function(result, nullptr, nullptr, int(args.size()), args.data());
        return result;
    }

    static double Member(RValue& array, int index, const char* name)
    {
        RValue* element = array.pArray->At(index);
        RValue* member = ZQObjectBase_FindSlotByName(element->pObj, name);
        // A missing member gives NaN, which equals nothing and is near nothing, so the checks
        // below fail instead of passing on a default value.
        return member != nullptr ? member->val : std::nan("");
    }

    static RValue Number(double d)
    {
        RValue v{};
        v.kind = KIND_NUMBER;
        v.val = d;
        return v;
    }

    std::vector<CInstance*> boxes_;
};

TEST_F(PhysicsRaycast, ClosestAllAndMaxFraction)
{
    RValue closest = Cast({});
    ASSERT_EQ(closest.Kind(), KIND_ARRAY);
    ASSERT_EQ(closest.pArray->length, 1);
    // The box at 100 reaches from 90 to 110, so the ray enters it at x = 90, after 90 / 400 =
    // 0.225 of its way. The normal points back against the ray, hence -1.
    EXPECT_EQ(Member(closest, 0, "instance"), Id(boxes_[1]));
    EXPECT_NEAR(Member(closest, 0, "hitpointX"), 90.0, 1e-3);
    EXPECT_NEAR(Member(closest, 0, "fraction"), 90.0 / 400.0, 1e-5);
    EXPECT_NEAR(Member(closest, 0, "normalX"), -1.0, 1e-5);
    closest.Free();

    // A true sixth argument asks for every hit, not just the closest.
    RValue all = Cast({Number(1)});
    ASSERT_EQ(all.pArray->length, 3);
    // In the order the instances are visited, not by distance.
    EXPECT_EQ(Member(all, 0, "instance"), Id(boxes_[0]));
    EXPECT_EQ(Member(all, 1, "instance"), Id(boxes_[1]));
    EXPECT_EQ(Member(all, 2, "instance"), Id(boxes_[2]));
    all.Free();

    RValue undefinedSixth = Cast({RValue{}});
    EXPECT_EQ(undefinedSixth.pArray->length, 1);
    undefinedSixth.Free();

    // Only the box at 300 lies beyond the half.
    for (CInstance* box : {boxes_[1], boxes_[2]}) box->m_Instflags |= INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED;
    // The seventh argument ends the ray at half its length, x = 200. The box left in play starts
    // at x = 290, a fraction of 0.725, and having no hit gives undefined, not an empty array.
    RValue half = Cast({Number(0), Number(0.5)});
    EXPECT_EQ(half.Kind(), KIND_UNDEFINED);
    half.Free();
    // The flags only hid the boxes from the cast, so they are taken off again before the fixture
    // cleans up.
    for (CInstance* box : {boxes_[1], boxes_[2]}) box->m_Instflags &= ~(INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED);
}

TEST_F(PhysicsBuiltins, AnInstanceOverlapsItselfWhereItsBodyIs)
{
    MakeBoxObject(0, 10.0f, 1.0f);
    Finish();
    CInstance* a = Spawn(0, 100.0f, 100.0f);
    Spawn(0, 400.0f, 100.0f);
    // Turned by hand, in radians, without a step. The built-in takes degrees, so the same angle is
    // converted on the next line.
    Body(a)->SetTransform(Body(a)->GetPosition(), 0.3f);
    const double degrees = 0.3 * 180.0 / 3.1415927;
    // The caller's own body counts as a hit. The second box stands 300 pixels away and cannot be
    // the cause.
    EXPECT_EQ(Call("physics_test_overlap", {100, 100, degrees, 0}, a), 1.0);
    EXPECT_EQ(Call("physics_test_overlap", {100, 100, degrees, -1}, a), 1.0);
    // Between the two boxes and well below both, so nothing is touched there.
    EXPECT_EQ(Call("physics_test_overlap", {250, 250, 0, 0}, a), 0.0);
}

TEST_F(PhysicsBuiltins, UpdateSpeedZeroStopsStepsButStillWritesPositions)
{
    MakeBoxObject(0, 10.0f, 1.0f);
    Finish();
    CInstance* box = Spawn(0, 100.0f, 100.0f);
    Call("physics_world_update_speed", {0});
    const b2Vec2 before = Body(box)->GetPosition();
    // Moves the body by one world unit without a step, so that x has a new value to be written
    // back to the instance.
    Body(box)->SetTransform(b2Vec2(before.x + 1.0f, before.y), 0.0f);
    Frames(3);
    // An unchanged y shows that gravity had no step to act in, while the x below shows that the
    // frame still copied the body's position, divided by the scale, to the instance.
    EXPECT_FLOAT_EQ(Body(box)->GetPosition().y, before.y);
    EXPECT_FLOAT_EQ(box->i_x, (before.x + 1.0f) / kScale);
}

TEST_F(PhysicsBuiltins, PhysicsDebugNeedsNoWorld)
{
    room_->m_pPhysicsWorld = nullptr;
    Call("physics_debug", {1});
    EXPECT_TRUE(Physics_AssertReporting());
    // Switched off again because the setting belongs to no world or room and would carry over into
    // later tests.
    Call("physics_debug", {0});
    EXPECT_FALSE(Physics_AssertReporting());
    room_->m_pPhysicsWorld = world_;
}

} // namespace
} // namespace physics_test
