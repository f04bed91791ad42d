// Fixture definitions: the polygon point rules, polygons cut into pieces the
// library can hold, shapes the library would abort on, and binding.

#include <cmath>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "tests/engine/Files/Physics/physics_test_support.h"
#include "tests/support/ConsoleCapture.h"

using namespace physics_test;

namespace {

// Adds the points; returns what each call said and the error text, if any.
std::vector<bool> AddPoints(CPhysicsFixture* d, const std::vector<b2Vec2>& points, std::string* error)
{
    std::vector<bool> results;
    for (const b2Vec2& p : points) {
        // A refusal comes either as a plain false or as an exception. Both are recorded as false,
        // and the loop goes on, so the results line up with the points one to one.
        try {
            results.push_back(d->AddPoint(p.x, p.y));
        } catch (const ZQQVLException& e) {
            *error = e.Message();
            results.push_back(false);
        }
    }
    return results;
}

} // namespace

TEST_F(PhysicsTest, PolygonPointsMustBeConvexAndClockwiseOnScreen)
{
    struct Case {
        const char* name;
        std::vector<b2Vec2> points;
        std::vector<bool> results;
        bool reported;
    };
    // The sign of each turn decides. For (0,0), (0,1), (1,1) the edges (0,1) and (1,0) have the
    // cross product 0*0 - 1*1 = -1, so the third point is refused; fewer than three points have no
    // turn to judge. In the last row the turn at (4,4) is still fine, and only the closing edge
    // from (3,1) back to (0,0) bends the wrong way: (-1)(-1) - (-3)(-3) = -8.
    const std::vector<Case> cases = {
        {"clockwise square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {true, true, true, true}, false},
        {"anticlockwise", {{0, 0}, {0, 1}, {1, 1}}, {true, true, false}, true},
        {"fourth point inside", {{0, 0}, {4, 0}, {4, 4}, {3, 1}}, {true, true, true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhysicsFixture* d = PhysicsFixture_Create();
        d->SetPolygonShape();
        std::string error;
        EXPECT_EQ(AddPoints(d, c.points, &error), c.results);
        // The text is set only when AddPoint threw, so an empty string means that no error was
        // raised.
        EXPECT_EQ(!error.empty(), c.reported);
        if (c.reported) {
            EXPECT_EQ(error, "ERROR: The polygon shape for fixture " + std::to_string(d->m_ID) +
                                 " is concave or ordered anti-clockwise");
        }
        // A refused point stays in the list.
        EXPECT_EQ(d->m_Points.size(), c.points.size());
    }

    // Points go only to polygons and chains, and to a polygon only 32.
    CPhysicsFixture* d = PhysicsFixture_Create();
    std::string error;
    // Without a shape the call throws, whereas a circle or box, checked next, refuses the point
    // with a plain false.
    AddPoints(d, {{0, 0}}, &error);
    EXPECT_EQ(error, "physics_fixture_add_point called without shape having been set");
    d->SetCircleShape(1.0f);
    EXPECT_FALSE(d->AddPoint(0, 0));
    d->SetBoxShape(1.0f, 1.0f);
    EXPECT_FALSE(d->AddPoint(0, 0));
    d->SetPolygonShape();
    for (int i = 0; i < 32; ++i) {
        // Increasing angles run clockwise on screen because y points down, so all 32 points pass
        // the convexity check and only the limit can stop the next one.
        const float a = 2.0f * 3.1415927f * static_cast<float>(i) / 32.0f;
        EXPECT_TRUE(d->AddPoint(std::cos(a), std::sin(a))) << i;
    }
    EXPECT_FALSE(d->AddPoint(0.5f, 0.5f));
    // Unlike a concave point, the one beyond the limit is not stored.
    EXPECT_EQ(d->m_Points.size(), 32u);
    d->SetChainShape(false);
    // Chains have neither the limit of 32 nor the turn check; these points all lie on one line.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(d->AddPoint(static_cast<float>(i), 0.0f));
    // Ids count up and are never reused.
    const int32_t last = d->m_ID;
    EXPECT_TRUE(PhysicsFixture_Delete(last));
    EXPECT_FALSE(PhysicsFixture_Delete(last));
    EXPECT_EQ(PhysicsFixture_Create()->m_ID, last + 1);
}

// Polygons of 9 to 32 points become pieces of at most 8 vertices whose mass
// and centroid are those of the whole outline.
TEST_F(PhysicsTest, SplitPolygonsKeepTheMassAndCentroidOfTheWhole)
{
    MakeObject(0);
    FinishObjects();
    // Covers each point count a polygon may have, with and without splitting.
    for (int n = 3; n <= 32; ++n) {
        SCOPED_TRACE(n);
        // An uneven convex outline around (3, -2) metres.
        std::vector<b2Vec2> outline;
        for (int i = 0; i < n; ++i) {
            // The points sit on an ellipse, so the outline is convex. The sine term shifts each
            // one by less than a third of a step, which makes the spacing uneven without changing
            // the order.
            const double a = 2.0 * M_PI * (i + 0.3 * std::sin(i)) / n;
            outline.emplace_back(static_cast<float>(3.0 + 2.0 * std::cos(a)), static_cast<float>(-2.0 + 1.0 * std::sin(a)));
        }
        // Area and centroid by the shoelace formula, computed in double independently of the
        // library. The index wraps with % n so the closing edge counts too.
        double area = 0.0;
        double cx = 0.0;
        double cy = 0.0;
        for (int i = 0; i < n; ++i) {
            const b2Vec2 p = outline[i];
            const b2Vec2 q = outline[(i + 1) % n];
            const double cross = static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
            area += cross / 2.0;
            cx += (p.x + q.x) * cross;
            cy += (p.y + q.y) * cross;
        }
        cx /= 6.0 * area;
        cy /= 6.0 * area;
        CPhysicsFixture* d = PhysicsFixture_Create();
        d->SetPolygonShape();
        for (const b2Vec2& p : outline) ASSERT_TRUE(d->AddPoint(p.x, p.y));
        // A density above 0 is needed: it makes the body dynamic, and a static body has no mass in
        // Box2D. The expected mass is then 2 times the area.
        d->m_Density = 2.0f;
        // At position (0, 0) without rotation or offset, the points serve directly as body
        // coordinates, so the local centre can be compared with cx and cy.
        CInstance* instance = Spawn(0, 0.0f, 0.0f);
        ASSERT_EQ(world_->BindFixture(d, instance, 0.0f, 0.0f, false), 0);
        b2Body* body = Body(instance);
        EXPECT_NEAR(body->GetMass(), 2.0 * std::fabs(area), 1e-4);
        EXPECT_NEAR(body->GetLocalCenter().x, cx, 1e-4);
        EXPECT_NEAR(body->GetLocalCenter().y, cy, 1e-4);
        int pieces = 0;
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            ++pieces;
            // Eight is Box2D's default limit for the vertices of one polygon.
            EXPECT_LE(static_cast<b2PolygonShape*>(f->GetShape())->m_count, 8);
            // All pieces lead back to the one bound fixture with id 0, so scripts see a single
            // fixture however many pieces there are.
            EXPECT_EQ(PhysicsFixture_Link(f), instance->m_pPhysicsObject->FindFixture(0));
        }
        // An outline of n points consists of n - 2 triangles and a piece of 8 vertices covers 6 of
        // them, so the count is (n - 2) / 6 rounded up: n = 8 gives 11 / 6 = 1, n = 9 gives 12 / 6
        // = 2 and n = 32 gives 35 / 6 = 5.
        EXPECT_EQ(pieces, (n - 2 + 5) / 6);
    }
}

// Inputs the library would assert on (and abort) are refused before they
// reach it.
TEST_F(PhysicsTest, ShapesTheLibraryWouldAbortOnAreRefused)
{
    MakeObject(0);
    FinishObjects();
    struct Case {
        const char* name;
        void (*make)(CPhysicsFixture*);
    };
    // Each row breaks one rule. NaN needs its own row because comparisons with it are false, so a
    // test such as radius <= 0 would let it through.
    const Case cases[] = {
        {"no shape", [](CPhysicsFixture*) {}},
        {"polygon of two points", [](CPhysicsFixture* d) {
             d->SetPolygonShape();
             d->AddPoint(0, 0);
             d->AddPoint(1, 0);
         }},
        {"polygon welded below three points", [](CPhysicsFixture* d) {
             d->SetPolygonShape();
             d->AddPoint(0, 0);
             // The three points lie about 0.001 metres apart, close enough for the library to weld
             // them into one vertex, although three were given.
             d->AddPoint(0.001f, 0);
             d->AddPoint(0.001f, 0.001f);
         }},
        {"polygon without area", [](CPhysicsFixture* d) {
             d->SetPolygonShape();
             d->AddPoint(0, 0);
             d->AddPoint(1, 0);
             d->AddPoint(2, 0);
         }},
        {"circle of radius 0", [](CPhysicsFixture* d) { d->SetCircleShape(0.0f); }},
        {"circle of NaN radius", [](CPhysicsFixture* d) { d->SetCircleShape(NAN); }},
        {"box of size 0", [](CPhysicsFixture* d) { d->SetBoxShape(0.0f, 1.0f); }},
        {"edge of length 0", [](CPhysicsFixture* d) { d->SetEdgeShape(1, 1, 1, 1); }},
        {"chain of one point", [](CPhysicsFixture* d) {
             d->SetChainShape(false);
             d->AddPoint(0, 0);
         }},
        {"loop of two points", [](CPhysicsFixture* d) {
             d->SetChainShape(true);
             d->AddPoint(0, 0);
             d->AddPoint(1, 0);
         }},
        {"chain with near-equal neighbours", [](CPhysicsFixture* d) {
             d->SetChainShape(false);
             d->AddPoint(0, 0);
             // The gap of 0.0001 metres is far below the library's default slop of 0.005, and it
             // asserts that chain neighbours are farther apart than that.
             d->AddPoint(0.0001f, 0);
             d->AddPoint(1, 0);
         }},
        {"negative density", [](CPhysicsFixture* d) {
             d->SetCircleShape(1.0f);
             d->m_Density = -1.0f;
         }},
        {"infinite friction", [](CPhysicsFixture* d) {
             d->SetCircleShape(1.0f);
             d->m_Friction = INFINITY;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPhysicsFixture* d = PhysicsFixture_Create();
        // Building the shape may already throw. The error is dropped here because the half-built
        // definition must still be refused when it is bound.
        try {
            c.make(d);
        } catch (const ZQQVLException&) {
        }
        CInstance* instance = Spawn(0, 0.0f, 0.0f);
        int32_t id = 0;
        // Binding may refuse by returning -1 or by throwing, and both end up as -1. A successful
        // first binding would give 0.
        try {
            id = world_->BindFixture(d, instance, 0.0f, 0.0f, false);
        } catch (const ZQQVLException&) {
            id = -1;
        }
        EXPECT_EQ(id, -1);
        // A refusal must come before the body is made, so that the instance is not left with an
        // empty one.
        EXPECT_EQ(instance->m_pPhysicsObject, nullptr);
    }
    // An instance at a position the library cannot hold gets no body.
    CPhysicsFixture* d = PhysicsFixture_Create();
    // The circle itself is valid, so the error can come only from the NaN position.
    d->SetCircleShape(1.0f);
    CInstance* far = Spawn(0, NAN, 0.0f);
    EXPECT_THROW(world_->BindFixture(d, far, 0.0f, 0.0f, false), ZQQVLException);
    // The count covers the whole test: none of the refused definitions above left a body in the
    // world either.
    EXPECT_EQ(world_->Library()->GetBodyCount(), 0);
}

TEST_F(PhysicsTest, BindingMakesOneBodyAndCountsFixtureIds)
{
    MakeObject(0);
    FinishObjects();
    CPhysicsFixture* solid = PhysicsFixture_Create();
    solid->SetBoxShape(1.0f, 1.0f);
    CPhysicsFixture* light = PhysicsFixture_Create();
    light->SetCircleShape(0.5f);
    light->m_Density = 0.5f;
    CInstance* a = Spawn(0, 100.0f, 100.0f);
    CInstance* b = Spawn(0, 300.0f, 100.0f);
    // One definition can be bound to several instances. Ids count per instance, so solid is 0 on
    // both a and b, and light becomes 1 on a.
    EXPECT_EQ(world_->BindFixture(solid, a, 0.0f, 0.0f, false), 0);
    EXPECT_EQ(world_->BindFixture(solid, b, 0.0f, 0.0f, false), 0);
    EXPECT_EQ(world_->BindFixture(light, a, 0.0f, 0.0f, false), 1);
    EXPECT_EQ(world_->Library()->GetBodyCount(), 2);
    // The first binding fixes the type: density 0 gives a static body.
    EXPECT_EQ(Body(a)->GetType(), b2_staticBody);
    EXPECT_EQ(Body(b)->GetType(), b2_staticBody);
    CInstance* c = Spawn(0, 500.0f, 100.0f);
    EXPECT_EQ(world_->BindFixture(light, c, 0.0f, 0.0f, false), 0);
    EXPECT_EQ(Body(c)->GetType(), b2_dynamicBody);
    // The density is still 0, so the flag alone turns what would be a static body into a kinematic
    // one.
    solid->m_Kinematic = true;
    CInstance* k = Spawn(0, 700.0f, 100.0f);
    world_->BindFixture(solid, k, 0.0f, 0.0f, false);
    EXPECT_EQ(Body(k)->GetType(), b2_kinematicBody);

    // Script binding at image_angle 90 with offset (20, 0): the body stays on
    // the instance, turned to -pi/2, and the shape lies 20 pixels left of it.
    CInstance* turned = Spawn(0, 400.0f, 400.0f);
    // image_angle turns anticlockwise in degrees while the body's angle has the opposite sign in
    // radians, so 90 becomes -pi/2.
    turned->SetImageAngle(90.0f);
    world_->BindFixture(light, turned, 20.0f, 0.0f, false);
    b2Body* body = Body(turned);
    // 400 pixels at 0.1 metres a pixel are 40 metres; the offset does not move the body.
    EXPECT_NEAR(body->GetPosition().x, 40.0f, 1e-5);
    EXPECT_NEAR(body->GetAngle(), -3.1415927f / 2.0f, 1e-6);
    const b2Vec2 local = static_cast<b2CircleShape*>(body->GetFixtureList()->GetShape())->m_p;
    EXPECT_NEAR(local.x, 0.0f, 1e-5);
    EXPECT_NEAR(local.y, -2.0f, 1e-5);
    // Turning the local point (0, -2) by -pi/2 gives (-2, 0), so the shape lies at 40 - 2 = 38
    // metres, which is 380 pixels.
    EXPECT_NEAR(body->GetWorldPoint(local).x / kScale, 380.0f, 1e-3);
    // The offset went into the shape and is not stored on the physics object too, so it cannot be
    // applied twice.
    EXPECT_EQ(turned->m_pPhysicsObject->m_OffsetX, 0.0f);
}

TEST_F(PhysicsTest, ObjectSettingsMakeTheBodyAndReportWhatTheyLack)
{
    CObject* mirrored = MakeBoxObject(0, 4.0f, 1.0f);
    // Flat x, y pairs: a square from 0 to 10, clockwise on screen.
    mirrored->m_Physics.points = {0, 0, 10, 0, 10, 10, 0, 10};
    CObject* empty = MakeBoxObject(1, 4.0f, 1.0f);
    empty->m_Physics.points.clear();
    CObject* circle = MakeObject(2);
    circle->m_Physics.usesPhysics = true;
    circle->m_Physics.shape = PhysicsShape_Circle;
    // Two numbers are too few for a circle here, which leads to the corrupt data message below.
    circle->m_Physics.points = {0, 0};
    FinishObjects();

    // A scale that mirrors one axis reverses the outline, so it stays
    // acceptable, and the shape follows the scales.
    CInstance* flipped = room_->CreateInstance(0.0f, 0.0f, 0);
    ASSERT_NE(flipped->m_pPhysicsObject, nullptr);
    // The first body was made at scale 1. It has to go before one can be built with the new scale.
    flipped->ReleasePhysicsObject();
    flipped->SetImageXScale(-2.0f);
    CInstance::CreatePhysicsBody(flipped, room_);
    ASSERT_NE(flipped->m_pPhysicsObject, nullptr);
    // With an x scale of -2, the points from 0 to 10 land between -20 and 0, while y keeps 0 to
    // 10. The tolerance leaves room for the thin skin Box2D adds around polygons, 0.01 metres or
    // 0.1 pixels by default.
    b2AABB box = Body(flipped)->GetFixtureList()->GetAABB(0);
    EXPECT_NEAR(box.lowerBound.x / kScale, -20.0f, 0.2f);
    EXPECT_NEAR(box.upperBound.y / kScale, 10.0f, 0.2f);

    ConsoleCapture console;
    Spawn(1);
    EXPECT_TRUE(ConsoleCapture::Contains("Physics data with no vertices found, ignoring\n"));
    Spawn(2);
    EXPECT_TRUE(ConsoleCapture::Contains("Corrupt shape data for obj2\n"));
    // Outside a physics room nothing is made.
    room_->m_pPhysicsWorld = nullptr;
    EXPECT_EQ(Spawn(0)->m_pPhysicsObject, nullptr);
    // Puts the room back as it was for whatever follows, TearDown included.
    room_->m_pPhysicsWorld = world_;
}
