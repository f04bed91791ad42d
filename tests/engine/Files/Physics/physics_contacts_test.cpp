// Collision categories decide who touches; the frame's contacts become one
// pair of collision events per fixture pair, and the contact queries read
// the contact being handled.

#include <string>

#include "engine/Files/Code/Error/Exception.h"
#include "tests/engine/Files/Physics/physics_test_support.h"
#include "tests/support/ConsoleCapture.h"

using namespace physics_test;

namespace {

// One row of the filter table: which collision events exist, the group both objects share, and
// whether the boxes must block each other.
struct FilterCase {
    const char* name;
    bool eventAOnB;
    bool eventBOnA;
    bool sameObject; // both instances of object 0, with a collision event on itself
    // Both objects get the same group. In Box2D a shared non-zero group overrides the category
    // masks: positive means collide, negative means never collide, and 0 leaves the decision to
    // the masks.
    int32_t group;
    bool collide;
};

} // namespace

class CategoryTest : public PhysicsTest, public ::testing::WithParamInterface<FilterCase> {};

// Two dynamic boxes without gravity; the left one moves into the right one.
TEST_P(CategoryTest, TwoBoxesMeetOrPass)
{
    const FilterCase& c = GetParam();
    // Without gravity the only motion is the push along x, so the final x positions alone tell
    // whether the boxes met.
    world_->SetGravity(0.0f, 0.0f);
    MakeBoxObject(0, 5.0f, 1.0f)->m_Physics.group = c.group;
    MakeBoxObject(1, 5.0f, 1.0f)->m_Physics.group = c.group;
    // Events have to be added before Finish(), and the instances are spawned only after it.
    if (c.sameObject) AddEvent(0, EventKind_Collision, 0, 0);
    if (c.eventAOnB) AddEvent(0, EventKind_Collision, 1, 0);
    if (c.eventBOnA) AddEvent(1, EventKind_Collision, 0, 1);
    Finish();
    int events = 0;
    Handlers[0] = Handlers[1] = [&](CInstance*, CInstance*) { ++events; };
    CInstance* a = Spawn(0, 100.0f, 100.0f);
    CInstance* b = Spawn(c.sameObject ? 0 : 1, 140.0f, 100.0f);
    // The velocity is in metres per second. At 0.1 metres a pixel, 10 m/s is 100 pixels a second,
    // so in 60 frames an unhindered mover travels about 100 pixels and ends far beyond the other
    // box at x = 140.
    Body(a)->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
    Frames(60);
    if (c.collide) {
        // Boxes with a half width of 5 have centres 10 pixels apart when they touch; the limit of
        // 9 leaves room for the small overlap the solver tolerates.
        EXPECT_LT(a->i_x, b->i_x - 9.0f);
        EXPECT_GT(b->i_x, 140.5f); // pushed
    } else {
        EXPECT_GT(a->i_x, b->i_x + 20.0f);
        EXPECT_EQ(events, 0);
    }
    // A positive group makes the boxes collide even when no event is defined. That row has no
    // handler to run, so events are demanded only where one exists.
    if (c.collide && (c.eventAOnB || c.eventBOnA || c.sameObject)) {
        EXPECT_GT(events, 0);
    }
}

// The last argument turns each row's name into the test's suffix. GoogleTest accepts only letters,
// digits and underscores there, so new rows need names without spaces or dashes, and no two may be
// equal.
INSTANTIATE_TEST_SUITE_P(
    Filters, CategoryTest,
    ::testing::Values(FilterCase{"NoEventPassesThrough", false, false, false, 0, false},
                      FilterCase{"EventOnTheMover", true, false, false, 0, true},
                      FilterCase{"EventOnTheOther", false, true, false, 0, true},
                      FilterCase{"SelfPair", false, false, true, 0, true},
                      FilterCase{"PositiveGroupWithoutEvents", false, false, false, 3, true},
                      FilterCase{"NegativeGroupDespiteEvents", true, true, false, -3, false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChildrenShareTheirParentsCategoryAndLinksGoBothWays)
{
    MakeBoxObject(0, 5.0f, 1.0f);
    MakeBoxObject(1, 5.0f, 1.0f, 0);
    MakeBoxObject(2, 5.0f, 0.0f);
    // The event is defined on object 0 only. Object 1 inherits it as a child, and object 2 has no
    // event of its own but must still be linked back.
    AddEvent(0, EventKind_Collision, 2, -1);
    Finish();
    // Slots are handed out as instances are spawned: object 2 comes first and takes slot 0, then
    // the child takes slot 1 under its parent's index.
    Spawn(2, 0.0f, 0.0f);
    Spawn(1, 50.0f, 0.0f);
    // The child defines as many pairs as its parent: it takes the parent's slot.
    EXPECT_EQ(world_->Category(0).objectIndex, 2);
    EXPECT_EQ(world_->Category(1).objectIndex, 0);
    EXPECT_EQ(world_->Category(2).objectIndex, -1);
    // A mask holds the category bits of the partners: slot 0 accepts slot 1 (1 << 1 = 2), and slot
    // 1 accepts slot 0 (1 << 0 = 1). Both directions are needed, because Box2D lets two fixtures
    // touch only when each mask admits the other.
    EXPECT_EQ(world_->Category(0).mask, 2u);
    EXPECT_EQ(world_->Category(1).mask, 1u);
    // An object without pairs gets none.
    EXPECT_EQ(world_->AssignCollisionCategory(77), -1);
}

TEST_F(PhysicsTest, TheThirtyThirdCategoryIsAnError)
{
    // Each object collides with itself only, so none can share a slot with another and each needs
    // its own bit. A category is a 32-bit mask, which leaves no bit for the 33rd.
    for (int32_t i = 0; i < 33; ++i) {
        MakeBoxObject(i, 2.0f, 0.0f);
        AddEvent(i, EventKind_Collision, i, -1);
    }
    Finish();
    for (int32_t i = 0; i < 32; ++i) Spawn(i, 10.0f * static_cast<float>(i), 0.0f);
    // Slot 31 is the top bit.
    EXPECT_EQ(world_->Category(31).category, 0x80000000u);
    EXPECT_EQ(world_->Category(31).mask, 0x80000000u);
    // If nothing is thrown the message stays empty, so the comparison below also fails when the
    // error is missing.
    std::string message;
    try {
        Spawn(32, 0.0f, 100.0f);
    } catch (const ZQQVLException& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, "Unable to assign a collision category for object obj32.\nConsider using parenting to reduce "
                       "collision overheads where possible.");
}

// A box resting on a ground, stepped three times a frame.
class RestingContactTest : public PhysicsTest {
protected:
    // The ground is centred at y = 200 with a half height of 10, so its top is at 190. The box at
    // y = 185 with a half size of 5 has its bottom at 190 as well, so the two start in contact and
    // only have to settle.
    void Build()
    {
        MakeRectObject(0, 100.0f, 10.0f, 0.0f);
        MakeBoxObject(1, 5.0f, 1.0f);
        AddEvent(1, EventKind_Collision, 0, 1);
        AddEvent(0, EventKind_Collision, 1, 0);
        Finish();
        ground_ = Spawn(0, 100.0f, 200.0f);
        box_ = Spawn(1, 100.0f, 185.0f);
        // Sleeping bodies give no collision events, so a box that dozed off while settling would
        // leave the measured frame empty.
        Body(box_)->SetSleepingAllowed(false);
        Body(ground_)->SetSleepingAllowed(false);
    }

    CInstance* ground_ = nullptr;
    CInstance* box_ = nullptr;
};

TEST_F(RestingContactTest, OneEntryPerFixturePairWithAManifoldPerStep)
{
    Build();
    world_->m_UpdateSpeed = 180; // three steps a frame
    Frames(30); // settle
    // What one handler call could read. It is copied out because the contact queries answer only
    // while the event runs; the checks come after the frame.
    struct Seen {
        CInstance* self;
        int32_t points;
        float x[3], y[3], nx, ny;
        bool pastEnd;
    };
    std::vector<Seen> seen;
    const auto look = [&](CInstance* self, CInstance*) {
        Seen s{self, world_->GetContactPointCount(self), {}, {}, 0, 0, false};
        // Only the first three points are stored, though the count may be higher (six here), so
        // the loop needs both limits.
        for (int32_t i = 0; i < s.points && i < 3; ++i) world_->GetContactPoint(self, i, &s.x[i], &s.y[i]);
        world_->GetContactNormal(self, 0, &s.nx, &s.ny);
        float x = 0;
        float y = 0;
        // The index one past the last point and a negative index must both be refused; pastEnd
        // becomes true if either read succeeds.
        s.pastEnd = world_->GetContactPoint(self, s.points, &x, &y) || world_->GetContactPoint(self, -1, &x, &y);
        seen.push_back(s);
    };
    Handlers[0] = look;
    Handlers[1] = look;
    Frames(1);
    // One event for each side of the pair, although the frame ran three steps.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].self != seen[1].self, true);
    // Three manifolds of two points each.
    EXPECT_EQ(seen[0].points, 6);
    EXPECT_EQ(seen[1].points, 6);
    EXPECT_FALSE(seen[0].pastEnd);
    for (const Seen& s : seen) {
        // The faces meet at y = 190, and the two points of a manifold lie at the box's corners, x
        // = 95 and 105.
        EXPECT_NEAR(s.y[0], 190.0f, 0.5f);
        EXPECT_NEAR(std::fabs(s.x[0] - 100.0f), 5.0f, 0.5f);
    }
    // Each side reads the normal pointing away from itself.
    EXPECT_FLOAT_EQ(seen[0].nx, -seen[1].nx);
    EXPECT_FLOAT_EQ(seen[0].ny, -seen[1].ny);
    // The order in which the two sides are called is not assumed, so the box's entry is looked up
    // by its instance.
    const Seen& fromBox = seen[0].self == box_ ? seen[0] : seen[1];
    // y grows downwards on screen, so the normal from the box towards the ground is +1.
    EXPECT_NEAR(fromBox.ny, 1.0f, 1e-4);
    // Outside an event nothing is current.
    EXPECT_EQ(world_->GetContactPointCount(box_), 0);
    EXPECT_EQ(world_->ContactCount(), 0);
}

TEST_F(RestingContactTest, NinthManifoldIsDroppedWithAWarning)
{
    Build();
    // Ten steps a frame would give ten manifolds, but an entry keeps eight. At two points each
    // that makes the 16 checked in the handler.
    world_->m_UpdateSpeed = 600; // ten steps a frame
    Frames(30);
    int events = 0;
    Handlers[1] = [&](CInstance* self, CInstance*) {
        ++events;
        EXPECT_EQ(world_->GetContactPointCount(self), 16);
    };
    ConsoleCapture console;
    Frames(1);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(ConsoleCapture::Contains("WARNING: Too many manifolds in collision\n"));
}

TEST_F(PhysicsTest, SleepingBodiesGiveNoEvents)
{
    MakeRectObject(0, 100.0f, 10.0f, 0.0f);
    MakeBoxObject(1, 5.0f, 1.0f);
    AddEvent(1, EventKind_Collision, 0, 1);
    Finish();
    Spawn(0, 100.0f, 200.0f);
    Spawn(1, 100.0f, 185.0f);
    int events = 0;
    Handlers[1] = [&](CInstance*, CInstance*) { ++events; };
    Frames(300);
    // The box gave events while it settled, so the count starts again once both bodies have had
    // 300 frames to fall asleep.
    events = 0;
    Frames(10);
    EXPECT_EQ(events, 0);
}

TEST_F(RestingContactTest, DestroyedInstancesGetNoFurtherEventsAndLeaveNothingDangling)
{
    Build();
    // A second box on the ground: two entries in the same frame.
    CInstance* other = Spawn(1, 150.0f, 185.0f);
    Body(other)->SetSleepingAllowed(false);
    Frames(30);
    int groundEvents = 0;
    int boxEvents = 0;
    // The ground has an entry with each box. Once it is destroyed in the first one, the second
    // must be skipped, or its handler would run with a dead instance.
    Handlers[0] = [&](CInstance* self, CInstance*) {
        ++groundEvents;
        // The ground goes in its first event: its body and fixtures with it.
        self->DestroyWithEvents();
    };
    Handlers[1] = [&](CInstance*, CInstance*) { ++boxEvents; };
    Frames(1);
    EXPECT_EQ(groundEvents, 1);
    // Which side of a pair is called first is left open: a box may get its event before the ground
    // goes, or none at all.
    EXPECT_LE(boxEvents, 1);
    EXPECT_EQ(ground_->m_pPhysicsObject, nullptr);
    // Later frames must not bring back contacts of the destroyed body.
    Frames(5);
    EXPECT_EQ(groundEvents, 1);
}

TEST_F(RestingContactTest, RemovingAFixtureInAnEventSilencesItsLaterEntries)
{
    Build();
    CInstance* other = Spawn(1, 150.0f, 185.0f);
    Body(other)->SetSleepingAllowed(false);
    Frames(30);
    int events = 0;
    Handlers[0] = [&](CInstance* self, CInstance*) {
        ++events;
        // Id 0 is the ground's first and only fixture, so the first removal succeeds and the
        // second finds nothing. The entry with the other box refers to the same fixture and must
        // stay silent.
        EXPECT_TRUE(self->m_pPhysicsObject->RemoveFixture(0));
        EXPECT_FALSE(self->m_pPhysicsObject->RemoveFixture(0));
    };
    Frames(1);
    EXPECT_EQ(events, 1);
}
