// The physics world's frame: sub-steps against the integrator's closed form
// and against a raw library world, write-back with offsets, removed
// instances, and the world's life with its room.

#include <cmath>
#include <vector>

#include "engine/Files/Object/Instance_State.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Path/Path_Class.h"
#include "engine/Files/Path/Path_Main.h"
#include "tests/engine/Files/Physics/physics_test_support.h"

using namespace physics_test;

namespace {

// The library's integrator: v += g dt, then x += v dt, step by step.
double FreeFallMetres(const std::vector<double>& steps, double g)
{
    double v = 0.0;
    double y = 0.0;
    for (double dt : steps) {
        v += g * dt;
        y += v * dt;
    }
    return y;
}

// The steps of frames at 60 fps for an update speed: whole steps of 1/u and
// a last, shorter one for the remainder.
std::vector<double> FrameSteps(int frames, int updateSpeed)
{
    std::vector<double> steps;
    const float u = static_cast<float>(updateSpeed);
    const float r = u / 60.0f;
    for (int f = 0; f < frames; ++f) {
        for (float left = r; left > 0.0f; left -= 1.0f) steps.push_back(left > 1.0f ? 1.0f / u : left / u);
    }
    return steps;
}

} // namespace

TEST_F(PhysicsTest, FreeFallFollowsTheIntegratorAtEachUpdateSpeed)
{
    for (const int speed : {60, 150}) {
        SCOPED_TRACE(speed);
        world_->m_UpdateSpeed = speed;
        CObject* object = MakeBoxObject(speed, 4.0f, 1.0f);
        object->m_Physics.linearDamping = 0.0f;
        FinishObjects();
        CInstance* box = Spawn(speed, 100.0f, 0.0f);
        ASSERT_NE(Body(box), nullptr);
        Frames(30);
        const double expected = FreeFallMetres(FrameSteps(30, speed), 10.0) / kScale;
        EXPECT_NEAR(box->i_y, expected, 1e-3 * expected);
        EXPECT_FLOAT_EQ(box->i_x, 100.0f);
        // Previous positions are those before the last frame's steps.
        const double before = FreeFallMetres(FrameSteps(29, speed), 10.0);
        EXPECT_NEAR(box->m_pPhysicsObject->m_prevY, before, 1e-3 * before);
        box->DestroyWithEvents();
    }
}

// The same boxes on a ground, built by the engine from object settings and
// by hand in a raw library world, end up in the same places.
class RawPeerTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RawPeerTest, ScenesMatchARawLibraryWorld)
{
    {
        const int speed = GetParam();
        world_->m_UpdateSpeed = speed;
        MakeRectObject(0, 200.0f, 10.0f, 0.0f);
        MakeBoxObject(1, 8.0f, 1.0f);
        AddEvent(1, EventKind_Collision, 0, -1);
        AddEvent(1, EventKind_Collision, 1, -1);
        Finish();
        std::vector<CInstance*> instances;
        instances.push_back(Spawn(0, 320.0f, 400.0f));
        for (int i = 0; i < 12; ++i) {
            instances.push_back(Spawn(1, 150.0f + 25.0f * static_cast<float>(i), 300.0f - 3.0f * static_cast<float>(i)));
        }

        b2World raw(b2Vec2(0.0f, 10.0f));
        std::vector<b2Body*> bodies;
        for (CInstance* instance : instances) {
            const ObjectPhysics& p = instance->m_pObject->m_Physics;
            b2BodyDef def;
            def.type = p.density > 0.0f ? b2_dynamicBody : b2_staticBody;
            def.position.Set(instance->i_x * kScale, instance->i_y * kScale);
            def.linearDamping = p.linearDamping;
            def.angularDamping = p.angularDamping;
            b2Body* body = raw.CreateBody(&def);
            b2Vec2 points[4];
            for (int k = 0; k < 4; ++k) points[k].Set(p.points[2 * k] * kScale, p.points[2 * k + 1] * kScale);
            b2PolygonShape shape;
            shape.Set(points, 4);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = p.density;
            fixture.friction = p.friction;
            fixture.restitution = p.restitution;
            body->CreateFixture(&fixture);
            bodies.push_back(body);
        }
        const std::vector<double> frameSteps = FrameSteps(1, speed);
        for (int frame = 0; frame < 120; ++frame) {
            world_->Update(60, false);
            for (double dt : frameSteps) raw.Step(static_cast<float>(dt), 10, 10);
        }
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_NEAR(instances[i]->i_x, bodies[i]->GetPosition().x / kScale, 1e-3) << i;
            EXPECT_NEAR(instances[i]->i_y, bodies[i]->GetPosition().y / kScale, 1e-3) << i;
            EXPECT_NEAR(instances[i]->i_imageangle, -bodies[i]->GetAngle() * 180.0f / 3.1415927f, 1e-3) << i;
        }
        // The boxes came to rest on the ground rather than through it.
        EXPECT_LT(instances[1]->i_y, 400.0f - 10.0f - 7.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(UpdateSpeeds, RawPeerTest, ::testing::Values(60, 150));

TEST_F(PhysicsTest, OffsetTurnsWithTheBody)
{
    // A circle centred 10 pixels right of the instance's origin: the body
    // sits on the circle's centre and the instance keeps its place through
    // the offset, which turns with the body.
    CObject* object = MakeObject(0);
    object->m_Physics.usesPhysics = true;
    object->m_Physics.shape = PhysicsShape_Circle;
    object->m_Physics.points = {10.0f, 0.0f, 5.0f, 0.0f};
    object->m_Physics.density = 0.0f;
    FinishObjects();
    CInstance* instance = Spawn(0, 200.0f, 100.0f);
    b2Body* body = Body(instance);
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->GetPosition().x / kScale, 210.0f, 1e-3);
    EXPECT_EQ(instance->m_pPhysicsObject->m_OffsetX, -10.0f);
    body->SetTransform(body->GetPosition(), 3.1415927f / 2.0f);
    Frames(1);
    // (-10, 0) turned by pi/2 is (0, -10).
    EXPECT_NEAR(instance->i_x, 210.0f, 1e-3);
    EXPECT_NEAR(instance->i_y, 90.0f, 1e-3);
    EXPECT_NEAR(instance->i_imageangle, -90.0f, 1e-3);
}

TEST_F(PhysicsTest, PausedWorldsAndNoFramesLeaveBodiesAlone)
{
    MakeBoxObject(0, 4.0f, 1.0f);
    FinishObjects();
    CInstance* box = Spawn(0, 50.0f, 50.0f);
    world_->m_Paused = true;
    Frames(5);
    EXPECT_EQ(box->i_y, 50.0f);
    world_->m_Paused = false;
    world_->Update(0, false);
    world_->Update(-5, false);
    EXPECT_EQ(Body(box)->GetPosition().y, 5.0f);
    // No update speed: no steps, but positions are still written back.
    world_->m_UpdateSpeed = 0;
    box->i_y = 0.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(box->i_y, 50.0f);
}

// A path carries a static body with its instance, paused world or not; a
// dynamic body goes its own way and writes its place back over the path's.
TEST_F(PhysicsTest, PathsCarryStaticBodiesAndLeaveDynamicOnesToTheWorld)
{
    const int32_t line = Path_Add("pth_line");
    Path_Data(line)->AddPoint(0, 0, 100);
    Path_Data(line)->AddPoint(100, 0, 100);
    MakeBoxObject(0, 4.0f, 0.0f);
    MakeBoxObject(1, 4.0f, 1.0f);
    AddEvent(0, EventKind_Other, 8, 0);
    AddEvent(1, EventKind_Other, 8, 0);
    FinishObjects();
    CInstance* carried = Spawn(0, 50.0f, 50.0f);
    CInstance* falling = Spawn(1, 50.0f, 200.0f);
    ASSERT_EQ(Body(carried)->GetType(), b2_staticBody);
    ASSERT_EQ(Body(falling)->GetType(), b2_dynamicBody);
    for (CInstance* i : {carried, falling}) {
        InstancePathState* s = i->EnsurePathState();
        s->i_pathindex = line;
        s->i_pathspeed = 60.0f;
        s->i_pathxstart = i->i_x;
        s->i_pathystart = i->i_y;
    }
    std::vector<CInstance*> ends;
    Handlers[0] = [&](CInstance* self, CInstance* other) {
        EXPECT_EQ(self, other);
        ends.push_back(self);
    };

    world_->Update(60, true);
    EXPECT_FLOAT_EQ(carried->i_x, 110.0f);
    EXPECT_FLOAT_EQ(Body(carried)->GetPosition().x, 11.0f);
    EXPECT_FLOAT_EQ(Body(carried)->GetPosition().y, 5.0f);
    EXPECT_TRUE(ends.empty());
    // The dynamic body was not moved: the write-back puts the instance where
    // the body fell, not where the path took it.
    EXPECT_FLOAT_EQ(Body(falling)->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(falling->i_x, 50.0f);
    EXPECT_GT(falling->i_y, 200.0f);

    // Without any path running the flag keeps the step away from paths.
    world_->Update(60, false);
    EXPECT_FLOAT_EQ(carried->i_x, 110.0f);

    // Paused, paths still move; the end raises End of Path once each.
    world_->m_Paused = true;
    const b2Vec2 resting = Body(falling)->GetPosition();
    world_->Update(60, true);
    EXPECT_FLOAT_EQ(carried->i_x, 150.0f);
    EXPECT_FLOAT_EQ(Body(carried)->GetPosition().x, 15.0f);
    // Nothing writes back while paused: the instance stays where its path
    // put it, and its body where it was.
    EXPECT_FLOAT_EQ(falling->i_x, 150.0f);
    EXPECT_FLOAT_EQ(falling->i_y, 200.0f);
    EXPECT_EQ(Body(falling)->GetPosition().x, resting.x);
    EXPECT_EQ(Body(falling)->GetPosition().y, resting.y);
    EXPECT_EQ(ends, (std::vector<CInstance*>{carried, falling}));
    EXPECT_EQ(carried->pPath->i_pathindex, -1);
    world_->Update(0, true);
    EXPECT_EQ(ends.size(), 2u);
    Path_DeleteAll();
}

TEST_F(PhysicsTest, HugeUpdateSpeedRatiosEndInBoundedSteps)
{
    // At 2^25 steps per frame single precision could never count down.
    MakeBoxObject(0, 4.0f, 1.0f);
    FinishObjects();
    Spawn(0, 50.0f, 50.0f);
    world_->m_UpdateSpeed = 1 << 30;
    Frames(1, 30);
    SUCCEED();
}

TEST_F(PhysicsTest, RemovedInstancesLoseTheirBodiesBeforeTheSteps)
{
    MakeBoxObject(0, 4.0f, 1.0f);
    FinishObjects();
    CInstance* kept = Spawn(0, 0.0f, 0.0f);
    CInstance* removed = Spawn(0, 40.0f, 0.0f);
    ASSERT_EQ(world_->Library()->GetBodyCount(), 2);
    removed->m_Instflags |= INSTANCE_FLAG_REMOVED;
    Frames(1);
    EXPECT_EQ(world_->Library()->GetBodyCount(), 1);
    EXPECT_EQ(removed->m_pPhysicsObject, nullptr);
    EXPECT_NE(kept->m_pPhysicsObject, nullptr);
    // Destroying releases at once.
    kept->DestroyWithEvents();
    EXPECT_EQ(kept->m_pPhysicsObject, nullptr);
    EXPECT_EQ(world_->Library()->GetBodyCount(), 0);
}

TEST_F(PhysicsTest, WorldsLetTheirInstancesGoWhenTheyEnd)
{
    MakeBoxObject(0, 4.0f, 1.0f);
    FinishObjects();
    CInstance* box = Spawn(0, 0.0f, 0.0f);
    ASSERT_NE(box->m_pPhysicsObject, nullptr);
    // Another room's world (not the current one) going away.
    room_->m_pPhysicsWorld = nullptr;
    delete world_;
    world_ = nullptr;
    EXPECT_EQ(box->m_pPhysicsObject, nullptr);
}

TEST_F(PhysicsTest, LiveCopiesGetAWorldOfTheirOwnWithTheTemplateSettings)
{
    CRoom templateRoom;
    templateRoom.m_pPhysicsWorld = new CPhysicsWorld(0.05f, 45);
    templateRoom.m_pPhysicsWorld->SetGravity(0.0f, 9.0f);
    templateRoom.m_pPhysicsWorld->m_Iterations = 4;
    CRoom live;
    live.CopyFrom(&templateRoom, false, false);
    ASSERT_NE(live.m_pPhysicsWorld, nullptr);
    EXPECT_NE(live.m_pPhysicsWorld, templateRoom.m_pPhysicsWorld);
    EXPECT_EQ(live.m_pPhysicsWorld->m_Scale, 0.05f);
    EXPECT_EQ(live.m_pPhysicsWorld->m_UpdateSpeed, 45);
    EXPECT_EQ(live.m_pPhysicsWorld->m_Iterations, 4);
    EXPECT_EQ(live.m_pPhysicsWorld->GetGravity().y, 9.0f);
    live.Clear();
    EXPECT_EQ(live.m_pPhysicsWorld, nullptr);
    // A world made without room gravity pulls down at 10.
    EXPECT_EQ(world_->GetGravity().y, 10.0f);
}
