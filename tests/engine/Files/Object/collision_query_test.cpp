// The collision queries, by tree and by direct walk, against a brute-force
// reference over random rooms (positions, scales, angles, spaces, solid
// flags, targets), the segment-against-box test against an exact clip, and
// the queries' edge cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Object/Collision_Trees.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/Run_Functions.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

// Exact clip of the segment (x1, y1)-(x2, y2) against the closed box.
bool ClipMeets(double x1, double y1, double x2, double y2, double l, double t, double r, double b)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - l, r - x1, y1 - t, b - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double u = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, u);
        } else {
            t1 = std::min(t1, u);
        }
        if (t0 > t1) return false;
    }
    return true;
}

TEST(SegmentHitsBox, AgreesWithAnExactClipOfTheBoxWidenedByOne)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-50.0, 150.0);
    std::uniform_real_distribution<double> size(0.0, 40.0);
    int hits = 0;
    for (int n = 0; n < 20000; ++n) {
        const double l = pos(rng), t = pos(rng);
        const double r = l + size(rng), b = t + size(rng);
        double x1 = pos(rng), y1 = pos(rng), x2 = pos(rng), y2 = pos(rng);
        if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
        // Segments without width, half of them in the strip between the
        // box's right edge and its reach, where a division by their width
        // would stand.
        if (n % 4 == 0) x2 = x1;
        if (n % 8 == 0) x1 = x2 = r + std::uniform_real_distribution<double>(0.0, 1.0)(rng);
        const bool expected = ClipMeets(x1, y1, x2, y2, l, t, r + 1.0, b + 1.0);
        ASSERT_EQ(Segment_HitsBox(x1, y1, x2 - x1, y2 - y1, l, t, r, b), expected)
            << x1 << "," << y1 << " " << x2 << "," << y2 << " box " << l << "," << t << "," << r << "," << b;
        hits += expected ? 1 : 0;
    }
    EXPECT_GT(hits, 1000);
}

TEST(SegmentHitsBox, EdgesAndSegmentsWithoutWidth)
{
    struct Case {
        double sx, sy, w, h;
        bool hit;
    };
    // Box (0, 0, 10, 10), reaching 11 on both axes.
    const std::vector<Case> cases = {
        {10.5, 5, 20, 0, true},   // starts inside the reach of the right edge
        {11, 5, 20, 0, false},    // starts at the reach: outside
        {-5, 10.9, 30, 0, true},  // inside the reach of the bottom edge
        {-5, 11, 30, 0, false},   //
        {10.5, -5, 0, 30, true},  // no width, just right of the box, crossing it
        {10.5, -5, 0, 4, false},  // no width, above it
        {10.5, 12, 0, 5, false},  // no width, below it
        {10.5, 5, 0, 0, true},    // a point in the strip
        {-5, -5, 0, 30, false},   // no width, left of the box
        {0, -5, 0, 30, true},     // no width, on the left edge
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        EXPECT_EQ(Segment_HitsBox(c.sx, c.sy, c.w, c.h, 0, 0, 10, 10), c.hit) << k;
    }
}

class CollisionQueryTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        if (sprite_ < 0) sprite_ = Sprite_AddEmpty("spr_query_box");
        CSprite* s = Sprite_Get(sprite_);
        s->width = 16;
        s->height = 12;
        s->bboxLeft = 1;
        s->bboxTop = 2;
        s->bboxRight = 14;
        s->bboxBottom = 9;
        s->originX = 8;
        s->originY = 6;
        s->SetCollisionKind(SPRITE_COLLISION_ROTATED_BOX);
        Collision_ResetTrees(true);
    }
    void TearDown() override
    {
        Collision_ForceDirectWalk(false);
        WorldTest::TearDown();
    }

    // Objects 0 .. 4 (3 a child of 1, 4 a child of 3); one instance in
    // twenty has no sprite; some are solid, some on the UI spaces.
    std::vector<CInstance*> RandomRoom(std::mt19937& rng, int n)
    {
        for (int o = 0; o < 5; ++o) MakeObject(o, o == 3 ? 1 : o == 4 ? 3 : -1);
        FinishObjects();
        std::uniform_real_distribution<float> pos(0.0f, 400.0f);
        std::uniform_real_distribution<float> scale(-2.0f, 2.5f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        std::vector<CInstance*> all;
        for (int i = 0; i < n; ++i) {
            CInstance* inst = Spawn(static_cast<int32_t>(rng() % 5), pos(rng), pos(rng));
            if (rng() % 20 != 0) inst->SetSpriteIndex(sprite_);
            inst->SetImageXScale(scale(rng));
            inst->SetImageYScale(scale(rng));
            if (rng() % 2 == 0) inst->SetImageAngle(angle(rng));
            if (rng() % 4 == 0) inst->m_Instflags |= INSTANCE_FLAG_SOLID;
            const uint32_t space = rng() % 8;
            if (space == 0) inst->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_1;
            if (space == 1) inst->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_1 | INSTANCE_FLAG_COLLISION_SPACE_2;
            all.push_back(inst);
        }
        return all;
    }

    static bool Matches(const CInstance* c, int32_t target)
    {
        if (target == -3) return true;
        if (target >= 100000) return c->m_ID == target;
        return c->i_objectindex == target || c->m_pObject->IsDescendantOf(target);
    }

    static inline int32_t sprite_ = -1;
};

using Ids = std::set<int32_t>;

Ids IdsOf(const CollisionMatches& m)
{
    Ids ids;
    for (const CInstance* i : m) EXPECT_TRUE(ids.insert(i->m_ID).second) << "listed twice";
    return ids;
}

TEST_F(CollisionQueryTest, QueriesByTreeAndByWalkEqualABruteForceReference)
{
    std::mt19937 rng(11);
    const std::vector<CInstance*> all = RandomRoom(rng, 300);
    std::uniform_real_distribution<float> pos(-20.0f, 420.0f);
    std::uniform_real_distribution<float> extent(0.0f, 60.0f);
    int nonEmpty = 0;
    for (int round = 0; round < 120; ++round) {
        CInstance* self = all[rng() % all.size()];
        const int32_t targets[] = {-3, static_cast<int32_t>(rng() % 5), all[rng() % all.size()]->m_ID, 1};
        const int32_t target = targets[round % 4];
        const bool notMe = rng() % 2 == 0;
        const bool precise = rng() % 2 == 0;
        const float x1 = pos(rng), y1 = pos(rng);
        const float x2 = x1 + extent(rng) - 30.0f, y2 = y1 + extent(rng) - 30.0f;
        const int32_t space = Collision_SpaceOf(self);

        Ids rect, line, point, ellipse, place;
        for (CInstance* c : all) {
            if (!c->IsLive() || !Matches(c, target)) continue;
            const bool mine = c == self;
            if (!(notMe && mine) && Collision_SpaceOf(c) == space) {
                if (c->CollisionRectangle(x1, y1, x2, y2, precise)) rect.insert(c->m_ID);
                if (c->CollisionLine(x1, y1, x2, y2, precise)) line.insert(c->m_ID);
            }
            if (!(notMe && mine)) {
                if (c->CollisionPoint(x1, y1, precise)) point.insert(c->m_ID);
                if (c->CollisionEllipse(x1, y1, x2, y2, precise)) ellipse.insert(c->m_ID);
            }
        }
        {
            const float sx = self->i_x, sy = self->i_y;
            self->SetPosition(x1, y1);
            for (CInstance* c : all) {
                if (c != self && c->IsLive() && Matches(c, target) && Collision_SpaceOf(c) == space &&
                    c->CollidesWith(self, true)) {
                    place.insert(c->m_ID);
                }
            }
            self->SetPosition(sx, sy);
        }
        nonEmpty += rect.empty() ? 0 : 1;

        for (bool direct : {false, true}) {
            Collision_ForceDirectWalk(direct);
            CollisionMatches m;
            Collision_Rectangle(self, x1, y1, x2, y2, space, target, precise, notMe, &m);
            EXPECT_EQ(IdsOf(m), rect) << round << " direct " << direct;
            m.clear();
            Collision_Line(self, x1, y1, x2, y2, space, target, precise, notMe, &m);
            EXPECT_EQ(IdsOf(m), line) << round << " direct " << direct;
            m.clear();
            Collision_Point(self, x1, y1, target, precise, notMe, &m);
            EXPECT_EQ(IdsOf(m), point) << round;
            m.clear();
            Collision_Ellipse(self, x1, y1, x2, y2, target, precise, notMe, &m);
            EXPECT_EQ(IdsOf(m), ellipse) << round;
            m.clear();
            self->ComputeBoundingBox();
            const InstanceBBox before = self->i_bbox;
            Instance_Place(self, x1, y1, target, &m);
            EXPECT_EQ(IdsOf(m), place) << round << " direct " << direct;
            EXPECT_EQ(self->i_bbox.left, before.left);
            EXPECT_EQ(Instance_PlaceMeeting(self, target, x1, y1), !place.empty()) << round;
            // Without a list the first match is one of the list's.
            CInstance* first = Collision_Rectangle(self, x1, y1, x2, y2, space, target, precise, notMe, nullptr);
            EXPECT_EQ(first != nullptr, !rect.empty());
            if (first != nullptr) {
                EXPECT_TRUE(rect.count(first->m_ID));
            }
        }
        // Moving some instances between rounds keeps the trees honest.
        for (int k = 0; k < 5; ++k) all[rng() % all.size()]->SetPosition(pos(rng), pos(rng));
    }
    EXPECT_GT(nonEmpty, 20);
}

TEST_F(CollisionQueryTest, PlaceFreeSeesOnlySolidInstancesAndPlaceEmptyAll)
{
    MakeObject(0);
    MakeObject(1);
    FinishObjects();
    CInstance* self = Spawn(0, 0, 0);
    self->SetSpriteIndex(sprite_);
    CInstance* wall = Spawn(1, 100, 0);
    wall->SetSpriteIndex(sprite_);
    CInstance* ghost = Spawn(1, 0, 100);
    ghost->SetSpriteIndex(sprite_);
    wall->m_Instflags |= INSTANCE_FLAG_SOLID;
    wall->CollisionMarkDirty();
    for (bool direct : {false, true}) {
        Collision_ForceDirectWalk(direct);
        EXPECT_FALSE(Instance_PlaceFree(self, 100, 0));
        EXPECT_TRUE(Instance_PlaceFree(self, 0, 100));
        EXPECT_FALSE(Instance_PlaceEmpty(self, 0, 100, -3));
        EXPECT_TRUE(Instance_PlaceEmpty(self, 50, 50, -3));
        EXPECT_EQ(self->i_x, 0.0f);
    }
}

// A crowd of turned boxes round self: many boxes overlap self's, fewer
// shapes meet it. The yes-or-no answers agree with testing every one, for a
// crowd small enough to be sorted by overlap and for one too large for that.
TEST_F(CollisionQueryTest, PlaceMeetingInACrowdOfGrazingShapesAgreesWithTestingEveryOne)
{
    MakeObject(0);
    MakeObject(1);
    FinishObjects();
    CInstance* self = Spawn(0, 0, 0);
    self->SetSpriteIndex(sprite_);
    self->SetImageAngle(45);
    std::vector<CInstance*> crowd;
    for (int n : {3, 24}) {
        while (static_cast<int>(crowd.size()) < n) {
            const double a = static_cast<double>(crowd.size()) * 2.399963;
            const float r = 17.0f + static_cast<float>(crowd.size() % 4);
            CInstance* c = Spawn(1, r * static_cast<float>(std::cos(a)), r * static_cast<float>(std::sin(a)));
            c->SetSpriteIndex(sprite_);
            c->SetImageAngle(static_cast<float>(crowd.size() * 37 % 360));
            crowd.push_back(c);
        }
        int met = 0, missed = 0;
        for (float y = -6; y <= 6; y += 1.5f) {
            for (float x = -6; x <= 6; x += 1.5f) {
                const float sx = self->i_x, sy = self->i_y;
                self->SetPosition(x, y);
                bool any = false;
                for (CInstance* c : crowd) any = any || c->CollidesWith(self, true);
                self->SetPosition(sx, sy);
                (any ? met : missed) += 1;
                for (bool direct : {false, true}) {
                    Collision_ForceDirectWalk(direct);
                    EXPECT_EQ(Instance_PlaceMeeting(self, 1, x, y), any) << n << " at " << x << ", " << y;
                    EXPECT_EQ(Instance_PlaceEmpty(self, x, y, 1), !any) << n << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(met, 0) << n;
        if (n == 3) { EXPECT_GT(missed, 0); }
    }
}

// place_meeting of one instance by its id, self moved past it in eighths of
// a pixel from overlapping to several pixels clear, on all four sides:
// answered from the boxes alone once they are far enough apart, the answer
// is still that of moving self there and testing, with fractional, scaled
// and turned boxes, whole-pixel collisions on and off, boxes out of date on
// either side, a target without a sprite, and self put back untouched.
TEST_F(CollisionQueryTest, PlaceMeetingOneInstanceFromTouchingToClearAgreesWithMovingSelf)
{
    MakeObject(0);
    MakeObject(1);
    FinishObjects();
    const uint64_t options = GameOptions_Get();
    const uint64_t whole = uint64_t{1} << Optn_BitWholePixelCollision;
    struct Shape {
        float xscale, yscale, angle;
        bool sprite;
    };
    const Shape shapes[] = {{1, 1, 0, true}, {1.37f, -0.6f, 0, true}, {1, 1, 33, true}, {-2.2f, 1.1f, 291, true},
                            {1, 1, 0, false}};
    int met = 0, missed = 0, pairs = 0;
    for (const bool wholePixels : {false, true}) {
        GameOptions_Set(wholePixels ? options | whole : options & ~whole);
        for (const Shape& selfShape : shapes) {
            for (const Shape& targetShape : shapes) {
                // Each pair far below the ones before it.
                pairs += 1;
                CInstance* self = Spawn(0, 100.3f, 200.6f + 1000.0f * static_cast<float>(pairs));
                CInstance* target = Spawn(1, 131.45f, 207.2f + 1000.0f * static_cast<float>(pairs));
                const auto dress = [](CInstance* i, const Shape& shape) {
                    if (shape.sprite) i->SetSpriteIndex(sprite_);
                    i->SetImageXScale(shape.xscale);
                    i->SetImageYScale(shape.yscale);
                    i->SetImageAngle(shape.angle);
                };
                dress(self, selfShape);
                dress(target, targetShape);
                for (const bool stale : {false, true}) {
                    self->ComputeBoundingBox();
                    target->ComputeBoundingBox();
                    // Out of date: the next test must bring the boxes up
                    // to date before judging from them.
                    if (stale) {
                        self->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
                        target->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
                    }
                    for (int side = 0; side < 4; ++side) {
                        for (float step = -40; step <= 40; step += 0.125f) {
                            const float x = side < 2 ? target->i_x + (side == 0 ? step : -step) : self->i_x;
                            const float y = side >= 2 ? target->i_y + (side == 2 ? step : -step) : self->i_y;
                            const float sx = self->i_x, sy = self->i_y;
                            self->SetPosition(x, y);
                            const bool meets = target->CollidesWith(self, true);
                            self->SetPosition(sx, sy);
                            self->ComputeBoundingBox();
                            const InstanceBBox before = self->i_bbox;
                            if (stale) self->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
                            (meets ? met : missed) += 1;
                            EXPECT_EQ(Instance_PlaceMeeting(self, target->m_ID, x, y), meets)
                                << "whole " << wholePixels << " stale " << stale << " side " << side << " at " << x
                                << ", " << y;
                            EXPECT_EQ(self->i_x, sx);
                            EXPECT_EQ(self->i_bbox.left, before.left);
                        }
                    }
                }
            }
        }
    }
    GameOptions_Set(options);
    EXPECT_GT(met, 1000);
    EXPECT_GT(missed, 1000);
}

// instance_place of an object with few instances among a crowd in the tree:
// most places have none of them near, which is answered without the tree's
// search; the answers (first match and whole list) are those of the search
// and of the direct walk, with a child's instance in the family, self among
// the object's own instances, one on another space, one destroyed and some
// moving between queries so the tree has entries to bring up to date.
TEST_F(CollisionQueryTest, PlaceOfAFewInstancesAmongACrowdAgreesWithTheSearchAndTheWalk)
{
    for (int o = 0; o < 4; ++o) MakeObject(o, o == 3 ? 1 : -1);
    FinishObjects();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(0.0f, 300.0f);
    std::vector<CInstance*> crowd;
    for (int i = 0; i < 150; ++i) {
        CInstance* c = Spawn(i % 3 == 2 ? 2 : 0, pos(rng), pos(rng));
        c->SetSpriteIndex(sprite_);
        crowd.push_back(c);
    }
    // Family sizes around the most the shortcut reads (8).
    for (const int family : {1, 3, 8, 9}) {
        std::vector<CInstance*> few;
        for (int i = 0; i < family; ++i) {
            CInstance* f = Spawn(i % 3 == 1 ? 3 : 1, pos(rng), pos(rng));
            f->SetSpriteIndex(sprite_);
            few.push_back(f);
        }
        if (family >= 3) {
            few[2]->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_1;
            few[2]->CollisionMarkDirty();
        }
        if (family == 8) few[7]->DestroyWithEvents();
        ASSERT_EQ(CollisionTree_Prepare(-3), 1);
        ASSERT_EQ(CollisionTree_Prepare(1), 1) << "the family is searched in the tree";
        int met = 0, missed = 0;
        for (int round = 0; round < 200; ++round) {
            CInstance* self = round % 5 == 0 ? few[0] : crowd[rng() % crowd.size()];
            // A third of the places are beside one of the family, which
            // they mostly meet.
            float x = pos(rng), y = pos(rng);
            if (round % 3 == 1) {
                const CInstance* near = few[rng() % few.size()];
                x = near->i_x + static_cast<float>(static_cast<int>(rng() % 21) - 10);
                y = near->i_y + static_cast<float>(static_cast<int>(rng() % 15) - 7);
            }
            const int32_t space = Collision_SpaceOf(self);
            Ids expected;
            {
                const float sx = self->i_x, sy = self->i_y;
                self->SetPosition(x, y);
                for (CInstance* c : few) {
                    if (c != self && c->IsLive() && Collision_SpaceOf(c) == space && c->CollidesWith(self, true)) {
                        expected.insert(c->m_ID);
                    }
                }
                self->SetPosition(sx, sy);
            }
            (expected.empty() ? missed : met) += 1;
            for (bool direct : {false, true}) {
                Collision_ForceDirectWalk(direct);
                CollisionMatches m;
                Instance_Place(self, x, y, 1, &m);
                EXPECT_EQ(IdsOf(m), expected) << family << " round " << round << " direct " << direct;
                CInstance* first = Instance_Place(self, x, y, 1, nullptr);
                EXPECT_EQ(first == nullptr, expected.empty()) << family << " round " << round;
                if (first != nullptr) { EXPECT_TRUE(expected.count(first->m_ID)) << family << " round " << round; }
                // At self's own place too, which keeps self's box as it is,
                // and by the entry for that place.
                CInstance* firstHere = Instance_Place(self, self->i_x, self->i_y, 1, nullptr);
                EXPECT_EQ(Instance_PlaceHere(self, 1), firstHere) << family << " round " << round;
                CollisionMatches here;
                Instance_Place(self, self->i_x, self->i_y, 1, &here);
                CollisionMatches walked;
                Collision_ForceDirectWalk(true);
                Instance_Place(self, self->i_x, self->i_y, 1, &walked);
                EXPECT_EQ(IdsOf(here), IdsOf(walked)) << family << " round " << round;
            }
            Collision_ForceDirectWalk(false);
            few[rng() % few.size()]->SetPosition(pos(rng), pos(rng));
            crowd[rng() % crowd.size()]->SetPosition(pos(rng), pos(rng));
        }
        EXPECT_GT(met, 5) << family;
        EXPECT_GT(missed, 50) << family;
        EXPECT_TRUE(Collision_GetTree(0)->CheckStructure()) << family;
        for (CInstance* f : few) {
            if (f->IsLive()) f->DestroyWithEvents();
        }
    }
}

// Self moved and then asked about another place: the query's refresh of the
// trees leaves self's entry to a later one, so the entry ends where self
// stands and not where it was asked about. Others find it there, by the
// search as by the walk, whether self's family is small (the shortcut before
// the search) or a crowd.
TEST_F(CollisionQueryTest, AQueryAwayFromSelfLeavesSelfsEntryWhereSelfStands)
{
    MakeObject(0);
    FinishObjects();
    for (const int crowd : {1, 12}) {
        std::vector<CInstance*> others;
        for (int i = 0; i < crowd; ++i) {
            others.push_back(Spawn(0, 300.0f + static_cast<float>(i % 4) * 40, 300.0f + static_cast<float>(i / 4) * 40));
            others.back()->SetSpriteIndex(sprite_);
        }
        CInstance* self = Spawn(0, 100, 100);
        self->SetSpriteIndex(sprite_);
        ASSERT_EQ(CollisionTree_Prepare(0), 1);
        Collision_UpdateDirty();
        for (const bool placeList : {false, true}) {
            self->SetPosition(50, 50);
            // Asked about the first other's place, self meets it there.
            if (placeList) {
                CollisionMatches m;
                Instance_Place(self, 300, 300, 0, &m);
                EXPECT_EQ(IdsOf(m), Ids{others[0]->m_ID}) << crowd;
            } else {
                EXPECT_TRUE(Instance_PlaceMeeting(self, 0, 300, 300)) << crowd;
            }
            EXPECT_EQ(self->i_x, 50.0f);
            for (const bool direct : {false, true}) {
                Collision_ForceDirectWalk(direct);
                EXPECT_TRUE(Instance_PlaceMeeting(others[0], 0, 50, 50)) << crowd << " direct " << direct;
                EXPECT_FALSE(Instance_PlaceMeeting(others[0], 0, 100, 100)) << crowd << " direct " << direct;
                EXPECT_EQ(Instance_Place(others[0], 60, 50, 0, nullptr), self) << crowd << " direct " << direct;
            }
            Collision_ForceDirectWalk(false);
            Collision_UpdateDirty();
            EXPECT_TRUE(Collision_EntryMeets(self, RTreeBox{49, 49, 51, 51})) << crowd;
            EXPECT_FALSE(Collision_EntryMeets(self, RTreeBox{290, 290, 310, 310})) << crowd;
            self->SetPosition(100, 100);
        }
        EXPECT_TRUE(Collision_GetTree(0)->CheckStructure()) << crowd;
        self->DestroyWithEvents();
        for (CInstance* o : others) o->DestroyWithEvents();
    }
}

TEST_F(CollisionQueryTest, SpacesSeparateRectanglesButNotPoints)
{
    MakeObject(0);
    FinishObjects();
    CInstance* ui = Spawn(0, 50, 50);
    ui->SetSpriteIndex(sprite_);
    ui->m_Instflags |= INSTANCE_FLAG_COLLISION_SPACE_1;
    ui->CollisionMarkDirty();
    CInstance* caller = Spawn(0, 300, 300);
    EXPECT_EQ(Collision_Point(caller, 50, 50, -3, false, true, nullptr), ui);
    EXPECT_EQ(Collision_Rectangle(caller, 40, 40, 60, 60, Collision_SpaceOf(caller), -3, false, true, nullptr), nullptr);
    EXPECT_EQ(Collision_Rectangle(caller, 40, 40, 60, 60, 1, -3, false, true, nullptr), ui);
}

TEST_F(CollisionQueryTest, TreeFillingByObjectAndForAll)
{
    for (int o = 0; o < 3; ++o) MakeObject(o);
    FinishObjects();
    EXPECT_EQ(CollisionTree_Prepare(1), -1) << "an object without instances";
    EXPECT_EQ(Collision_GetTree(0)->Count(), 0);
    for (int i = 0; i < 40; ++i) Spawn(i % 3, static_cast<float>(i * 20), 0)->SetSpriteIndex(sprite_);
    EXPECT_EQ(CollisionTree_Prepare(100005), 2) << "an id walks directly";
    EXPECT_EQ(CollisionTree_Prepare(-7), -1);
    EXPECT_EQ(CollisionTree_Prepare(1), 1);
    Collision_UpdateDirty();
    EXPECT_EQ(Collision_GetTree(0)->Count(), 13);
    EXPECT_EQ(CollisionTree_Prepare(-3), 1);
    Collision_UpdateDirty();
    EXPECT_EQ(Collision_GetTree(0)->Count(), 40);
    EXPECT_TRUE((Object_Find(2)->m_Flags & ObjectFlag_CollisionTree) != 0);
}

TEST_F(CollisionQueryTest, NotMeWithOwnIdSearchesNothingAndLinesEitherWay)
{
    MakeObject(0);
    FinishObjects();
    CInstance* self = Spawn(0, 50, 50);
    self->SetSpriteIndex(sprite_);
    CInstance* other = Spawn(0, 150, 50);
    other->SetSpriteIndex(sprite_);
    EXPECT_EQ(Collision_Rectangle(self, 0, 0, 200, 200, 0, self->m_ID, false, true, nullptr), nullptr);
    EXPECT_EQ(Collision_Rectangle(self, 0, 0, 200, 200, 0, self->m_ID, false, false, nullptr), self);
    EXPECT_EQ(Collision_Line(self, 100, 50, 200, 50, 0, -3, false, true, nullptr), other);
    EXPECT_EQ(Collision_Line(self, 200, 50, 100, 50, 0, -3, false, true, nullptr), other);
}

TEST_F(CollisionQueryTest, TruthResultsOfTheBuiltinsReadAsTrueInScripts)
{
    Command_RegisterFunctions();
    MakeObject(0);
    MakeObject(1);
    FinishObjects();
    CInstance* self = Spawn(0, 0, 0);
    self->SetSpriteIndex(sprite_);
    CInstance* wall = Spawn(1, 100, 0);
    wall->SetSpriteIndex(sprite_);
    wall->m_Instflags |= INSTANCE_FLAG_SOLID;
    wall->CollisionMarkDirty();
    // Each answer is a bool whose truth script code reads as the number 1.
    struct Case {
        const char* name;
        std::vector<double> args;
        bool truth;
    };
    const std::vector<Case> cases = {
        {"instance_exists", {1}, true},          {"instance_exists", {7}, false},
        {"place_meeting", {100, 0, 1}, true},    {"place_meeting", {300, 0, 1}, false},
        {"place_free", {300, 0}, true},          {"place_free", {100, 0}, false},
        {"place_empty", {300, 0}, true},         {"place_empty", {100, 0}, false},
        {"position_meeting", {100, 0, 1}, true}, {"position_meeting", {300, 0, 1}, false},
        {"position_empty", {300, 300}, true},    {"position_empty", {100, 0}, false},
    };
    for (const Case& c : cases) {
        const RValue r = CallBuiltinByName(c.name, self, c.args);
        EXPECT_EQ(r.Kind(), KIND_BOOL) << c.name;
        EXPECT_EQ(RValue_AsBool(r), c.truth) << c.name;
        EXPECT_EQ(r.val, c.truth ? 1.0 : 0.0) << c.name;
    }
}

} // namespace
