// Instance shape tests against references written here: turned collision
// boxes against an exact polygon clip, segments against edge crossings,
// ellipses against a dense sampling; touching edges in both collision modes;
// and the distance and containment built-ins as tables.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/Files/Object/Collision_Functions.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/Run_Collision.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

struct Pt {
    double x;
    double y;
};
using Poly = std::vector<Pt>;

// Keeps the part of a polygon on the inner side (a*x + b*y + c >= 0).
Poly ClipHalfPlane(const Poly& in, double a, double b, double c)
{
    Poly out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Pt p = in[i];
        const Pt q = in[(i + 1) % in.size()];
        const double fp = a * p.x + b * p.y + c;
        const double fq = a * q.x + b * q.y + c;
        if (fp >= 0) out.push_back(p);
        if ((fp >= 0) != (fq >= 0)) {
            const double t = fp / (fp - fq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

// The part of a polygon inside a closed rectangle.
Poly ClipToRect(Poly p, double l, double t, double r, double b)
{
    p = ClipHalfPlane(p, 1, 0, -l);
    p = ClipHalfPlane(p, -1, 0, r);
    p = ClipHalfPlane(p, 0, 1, -t);
    return ClipHalfPlane(p, 0, -1, b);
}

double SignedArea(const Poly& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Pt u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// The part of a polygon inside a convex polygon with area.
Poly ClipToConvex(Poly p, Poly clip)
{
    if (SignedArea(clip) < 0) std::reverse(clip.begin(), clip.end());
    for (size_t i = 0; i < clip.size() && !p.empty(); ++i) {
        const Pt u = clip[i], v = clip[(i + 1) % clip.size()];
        p = ClipHalfPlane(p, -(v.y - u.y), v.x - u.x, (v.y - u.y) * u.x - (v.x - u.x) * u.y);
    }
    return p;
}

int Orient(Pt a, Pt b, Pt c)
{
    const double v = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool OnSegment(Pt a, Pt b, Pt p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsMeet(Pt a, Pt b, Pt c, Pt d)
{
    const int o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) || (o3 == 0 && OnSegment(c, d, a)) ||
           (o4 == 0 && OnSegment(c, d, b));
}

bool PointInConvex(const Poly& q, Pt p)
{
    // A quad squashed flat has no inside: its edges decide.
    if (std::fabs(SignedArea(q)) == 0.0) return false;
    int sign = 0;
    for (size_t i = 0; i < q.size(); ++i) {
        const int o = Orient(q[i], q[(i + 1) % q.size()], p);
        if (o == 0) continue;
        if (sign == 0) sign = o;
        if (o != sign) return false;
    }
    return true;
}

class InstanceCollisionTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        savedOptions_ = GameOptions_Get();
        if (sprite_ < 0) sprite_ = Sprite_AddEmpty("spr_turned_box");
        // 16 x 8, collision box columns 2 .. 13 and rows 1 .. 6, origin (4, 3).
        CSprite* s = Sprite_Get(sprite_);
        s->width = 16;
        s->height = 8;
        s->bboxLeft = 2;
        s->bboxRight = 13;
        s->bboxTop = 1;
        s->bboxBottom = 6;
        s->originX = 4;
        s->originY = 3;
        s->frameCount = 0;
        s->SetCollisionKind(SPRITE_COLLISION_ROTATED_BOX);
        MakeObject(0);
        MakeObject(1);
        FinishObjects();
    }
    void TearDown() override
    {
        GameOptions_Set(savedOptions_);
        WorldTest::TearDown();
    }
    static void WholePixel(bool on)
    {
        const uint64_t bit = uint64_t{1} << Optn_BitWholePixelCollision;
        GameOptions_Set(on ? GameOptions_Get() | bit : GameOptions_Get() & ~bit);
    }
    CInstance* Turned(float x, float y, float xs, float ys, float angle)
    {
        CInstance* i = Spawn(0, x, y);
        i->SetSpriteIndex(sprite_);
        i->SetImageXScale(xs);
        i->SetImageYScale(ys);
        i->SetImageAngle(angle);
        return i;
    }
    // The turned collision box, from the sprite's numbers and the
    // instance's, written out independently of the engine.
    static Poly Reference(const CInstance* i)
    {
        const CSprite* s = Sprite_Get(sprite_);
        double l = (s->bboxLeft - s->originX) * std::fabs(i->i_imagescalex);
        double r = (s->bboxRight + 1 - s->originX) * std::fabs(i->i_imagescalex);
        double t = (s->bboxTop - s->originY) * std::fabs(i->i_imagescaley);
        double b = (s->bboxBottom + 1 - s->originY) * std::fabs(i->i_imagescaley);
        if (i->i_imagescalex < 0) std::tie(l, r) = std::make_pair(-r, -l);
        if (i->i_imagescaley < 0) std::tie(t, b) = std::make_pair(-b, -t);
        const double a = i->i_imageangle * 3.14159265358979323846 / 180.0;
        Poly q;
        for (Pt c : {Pt{l, t}, Pt{r, t}, Pt{r, b}, Pt{l, b}}) {
            q.push_back({i->i_x + c.x * std::cos(a) + c.y * std::sin(a), i->i_y - c.x * std::sin(a) + c.y * std::cos(a)});
        }
        return q;
    }
    static inline int32_t sprite_ = -1;
    uint64_t savedOptions_ = 0;
};

TEST_F(InstanceCollisionTest, TurnedBoxesMeetRectanglesPointsAndSegmentsAsTheExactShapeDoes)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-40, 40), size(0, 30), angle(0, 360), unit(0, 1);
    const float scales[] = {1, 2, 0.5f, -1, -1.5f, 0, 3};
    int checked = 0;
    for (int n = 0; n < 3000; ++n) {
        const float xs = scales[rng() % 7], ys = scales[rng() % 7];
        const float a = unit(rng) < 0.2f ? 90.0f * static_cast<float>(rng() % 4) : angle(rng);
        CInstance* inst = Turned(pos(rng) * 0.2f, pos(rng) * 0.2f, xs, ys, a);
        const Poly quad = Reference(inst);
        const float x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
        // Rectangles (and points, as rectangles of no size), skipping
        // cases within a hair of touching, where rounding decides.
        for (const bool point : {false, true}) {
            const double rw = point ? 0 : w, rh = point ? 0 : h;
            const bool grown = !ClipToRect(quad, x - 1e-3, y - 1e-3, x + rw + 1e-3, y + rh + 1e-3).empty();
            const bool exact = !ClipToRect(quad, x, y, x + rw, y + rh).empty();
            const bool shrunk = !point && !ClipToRect(quad, x + 1e-3, y + 1e-3, x + rw - 1e-3, y + rh - 1e-3).empty();
            if (grown != (point ? exact : shrunk)) continue;
            ++checked;
            if (point) {
                ASSERT_EQ(inst->CollisionPoint(x, y, true), exact) << n;
            } else {
                ASSERT_EQ(inst->CollisionRectangle(x + w, y + h, x, y, true), exact) << n;
            }
        }
        // Segments: an end inside or an edge crossed.
        const Pt p1{x, y}, p2{pos(rng), pos(rng)};
        bool meets = PointInConvex(quad, p1) || PointInConvex(quad, p2);
        for (size_t e = 0; e < 4 && !meets; ++e) meets = SegmentsMeet(p1, p2, quad[e], quad[(e + 1) % 4]);
        ASSERT_EQ(inst->CollisionLine(x, y, static_cast<float>(p2.x), static_cast<float>(p2.y), true), meets) << n;
        // Without precision the bounding box decides.
        const InstanceBBox& bb = inst->i_bbox;
        ASSERT_EQ(inst->CollisionRectangle(x, y, x + w, y + h, false),
                  bb.left <= x + w && x <= bb.right && bb.top <= y + h && y <= bb.bottom);
        inst->DestroyWithEvents();
    }
    EXPECT_GT(checked, 5000);
}

TEST_F(InstanceCollisionTest, TurnedBoxesMeetEllipsesAsADenseSamplingSays)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-30, 30), size(0, 25), angle(0, 360);
    int checked = 0;
    for (int n = 0; n < 400; ++n) {
        CInstance* inst = Turned(0, 0, 1.0f + size(rng) / 25, 1, angle(rng));
        const Poly quad = Reference(inst);
        const double x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
        const double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
        // The smallest value of the ellipse's equation over the quad.
        double least = 1e300;
        for (int i = 0; i <= 120; ++i) {
            for (int j = 0; j <= 120; ++j) {
                const double u = i / 120.0, v = j / 120.0;
                const Pt top{quad[0].x + (quad[1].x - quad[0].x) * u, quad[0].y + (quad[1].y - quad[0].y) * u};
                const Pt bot{quad[3].x + (quad[2].x - quad[3].x) * u, quad[3].y + (quad[2].y - quad[3].y) * u};
                const double px = top.x + (bot.x - top.x) * v, py = top.y + (bot.y - top.y) * v;
                const double ex = rx > 0 ? (px - cx) / rx : 1e9, ey = ry > 0 ? (py - cy) / ry : 1e9;
                least = std::min(least, ex * ex + ey * ey);
            }
        }
        // A centre inside the quad always meets.
        if (PointInConvex(quad, {cx, cy})) least = 0;
        if (least > 0.9 && least < 1.1) continue;
        ++checked;
        ASSERT_EQ(inst->CollisionEllipse(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w),
                                         static_cast<float>(y + h), true),
                  least <= 1.0)
            << n;
        inst->DestroyWithEvents();
    }
    EXPECT_GT(checked, 200);
}

TEST_F(InstanceCollisionTest, TwoTurnedBoxesCollideWhenTheyShareArea)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-20, 20), angle(0, 360), scale(0.3f, 2.0f);
    int hits = 0, checked = 0;
    for (int n = 0; n < 2000; ++n) {
        CInstance* a = Turned(0, 0, scale(rng), scale(rng), angle(rng));
        CInstance* b = Turned(pos(rng), pos(rng), -scale(rng), scale(rng), angle(rng));
        const double area = std::fabs(SignedArea(ClipToConvex(Reference(a), Reference(b))));
        if (area > 0 && area < 1e-3) continue;
        ++checked;
        const bool expected = area > 0;
        hits += expected;
        ASSERT_EQ(a->CollidesWith(b), expected) << n;
        ASSERT_EQ(b->CollidesWith(a), expected) << n;
        a->DestroyWithEvents();
        b->DestroyWithEvents();
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(checked - hits, 100);
}

TEST_F(InstanceCollisionTest, TouchingEdgesInBothModes)
{
    // Plain boxes (collision kind 0) of 12 x 6 pixels at the origin.
    Sprite_Get(sprite_)->SetCollisionKind(SPRITE_COLLISION_BOX);
    struct Case {
        bool whole;
        float otherX;         // a second instance this far to the right
        bool instancesMeet;
        float rectLeft;       // a rectangle from here to 40
        bool rectMeets;
        float pointX;
        bool pointMeets;
    };
    // Default mode: the box runs from -2 to 10 (the far edge of the last
    // pixel). Whole pixels: from -2 to 9, the last pixel itself.
    const Case cases[] = {
        {false, 12.0f, false, 10.0f, true, 10.0f, true},
        {false, 11.9f, true, 10.1f, false, 10.1f, false},
        {true, 11.0f, true, 9.0f, true, 9.4f, true},   // the second box starts on the first's last pixel
        {true, 12.0f, false, 10.0f, false, 9.6f, false},
    };
    for (const Case& c : cases) {
        WholePixel(c.whole);
        CInstance* a = Spawn(0, 0, 0);
        a->SetSpriteIndex(sprite_);
        CInstance* b = Spawn(1, c.otherX, 0);
        b->SetSpriteIndex(sprite_);
        EXPECT_EQ(a->CollidesWith(b), c.instancesMeet) << c.whole << " " << c.otherX;
        EXPECT_EQ(a->CollisionRectangle(c.rectLeft, -5, 40, 5, true), c.rectMeets) << c.whole << " " << c.rectLeft;
        EXPECT_EQ(a->CollisionPoint(c.pointX, 0, true), c.pointMeets) << c.whole << " " << c.pointX;
        a->DestroyWithEvents();
        b->DestroyWithEvents();
    }
    // An instance never collides with itself, nor with a destroyed one.
    WholePixel(false);
    CInstance* a = Spawn(0, 0, 0);
    a->SetSpriteIndex(sprite_);
    CInstance* b = Spawn(1, 1, 0);
    b->SetSpriteIndex(sprite_);
    EXPECT_FALSE(a->CollidesWith(a));
    EXPECT_TRUE(a->CollidesWith(b));
    b->DestroyWithEvents();
    EXPECT_FALSE(a->CollidesWith(b));
}

// A place query of a self whose box is out of date works self's box out where
// it stands, then at the place: the box there is the one a twin standing
// there gets, to the last bit (the probes sit on its edges and one step
// inside or out), and self is left with the box of where it stands.
TEST_F(InstanceCollisionTest, APlaceQueryOfAMovedSelfUsesTheBoxItWouldHaveThere)
{
    Sprite_Get(sprite_)->SetCollisionKind(SPRITE_COLLISION_BOX);
    struct Case {
        bool whole;
        float xs, ys, angle;
        float fromX, fromY, toX, toY;
    };
    const Case cases[] = {
        {false, 1, 1, 0, 10.3f, 20.6f, 15.85f, 17.35f},
        {false, 1.5f, -2, 0, -7.1f, 3.3f, 100.2f, -50.7f},
        {false, -0.75f, 1.25f, 30, 0.1f, 0.2f, 33.33f, 44.44f},
        // Turned edges of many bits near a small position: the sum is rounded once.
        {false, 1.1f, 0.9f, 33, 0.2f, 0.4f, 0.37f, -0.61f},
        {false, 2.3f, 1.7f, 71, 1, 1, -0.29f, 0.83f},
        {false, 1, 1, 123.4f, 0.5f, 0.5f, 0.013f, 0.027f},
        {true, 1, 1, 0, 10.3f, 20.6f, 15.5f, 17.49f},
        {true, 1.5f, -2, 200, -7.5f, 3.3f, 100.5f, -50.5f},
        {true, 0.3f, 0.7f, 45, 1.2f, 2.7f, 3.6f, 4.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.whole << " " << c.xs << " " << c.ys << " " << c.angle);
        WholePixel(c.whole);
        CInstance* there = Turned(c.toX, c.toY, c.xs, c.ys, c.angle);
        there->ComputeBoundingBox(true);
        const InstanceBBox at = there->i_bbox;
        CInstance* here = Turned(c.fromX, c.fromY, c.xs, c.ys, c.angle);
        here->ComputeBoundingBox(true);
        const InstanceBBox stays = here->i_bbox;
        there->DestroyWithEvents();
        here->DestroyWithEvents();

        // Points on each edge of the box there and one step to either side.
        const float midX = (at.left + at.right) / 2, midY = (at.top + at.bottom) / 2;
        const auto steps = [&](float edge) {
            return c.whole ? std::vector<float>{edge - 1, edge, edge + 1}
                           : std::vector<float>{std::nextafter(edge, -INFINITY), edge, std::nextafter(edge, INFINITY)};
        };
        std::vector<CInstance*> probes;
        for (float edge : {at.left, at.right}) {
            for (float px : steps(edge)) probes.push_back(Spawn(1, px, midY));
        }
        for (float edge : {at.top, at.bottom}) {
            for (float py : steps(edge)) probes.push_back(Spawn(1, midX, py));
        }
        std::vector<CInstance*> wanted;
        for (CInstance* p : probes) {
            p->ComputeBoundingBox(true);
            const InstanceBBox& b = p->i_bbox;
            const bool meets = c.whole ? at.left <= b.right && b.left <= at.right && at.top <= b.bottom &&
                                             b.top <= at.bottom
                                       : at.left < b.right && b.left < at.right && at.top < b.bottom &&
                                             b.top < at.bottom;
            if (meets) wanted.push_back(p);
        }
        ASSERT_FALSE(wanted.empty());
        ASSERT_LT(wanted.size(), probes.size());

        CInstance* self = Turned(c.fromX, c.fromY, c.xs, c.ys, c.angle);
        self->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
        std::vector<CInstance*> found;
        Instance_Place(self, c.toX, c.toY, 1, &found);
        std::sort(found.begin(), found.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(found, wanted);
        EXPECT_EQ(self->i_x, c.fromX);
        EXPECT_EQ(self->i_y, c.fromY);
        EXPECT_EQ(self->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
        EXPECT_TRUE(std::memcmp(&self->i_bbox, &stays, sizeof stays) == 0);
        self->DestroyWithEvents();
        for (CInstance* p : probes) p->DestroyWithEvents();
    }
    WholePixel(false);
}

TEST_F(InstanceCollisionTest, WholePixelSegmentsAndDegenerateShapesNeverFault)
{
    WholePixel(true);
    CInstance* a = Turned(0, 0, 1, 1, 0);
    Sprite_Get(sprite_)->SetCollisionKind(SPRITE_COLLISION_PRECISE);
    Sprite_Get(sprite_)->frameCount = 1; // a frame without a mask is solid
    // A vertical segment through the box, clipped without a slope.
    EXPECT_TRUE(a->CollisionLine(3.2f, -50, 3.2f, 50, true));
    EXPECT_FALSE(a->CollisionLine(30.0f, -50, 30.0f, 50, true));
    // Ends rounded to whole pixels: 9.4 is pixel 9, inside the box (-2 .. 9).
    EXPECT_TRUE(a->CollisionLine(9.4f, -50, 9.4f, 50, false));
    EXPECT_FALSE(a->CollisionLine(9.6f, -50, 9.6f, 50, false));
    // A scale of 0 squashes the turned box flat, NaN edges meet nothing.
    Sprite_Get(sprite_)->SetCollisionKind(SPRITE_COLLISION_ROTATED_BOX);
    a->SetImageXScale(0);
    a->SetImageAngle(30);
    EXPECT_FALSE(a->CollisionRectangle(20, 20, 30, 30, true));
    a->SetImageXScale(std::nanf(""));
    EXPECT_FALSE(a->CollisionRectangle(-100, -100, 100, 100, true));
    EXPECT_FALSE(a->CollisionPoint(std::nanf(""), 0, true));
    // Ellipses of no width are segments.
    a->SetImageXScale(1);
    a->SetImageAngle(0);
    EXPECT_TRUE(a->CollisionEllipse(3, -20, 3, 20, true));
    EXPECT_FALSE(a->CollisionEllipse(30, -20, 30, 20, true));
}

// ---- built-ins ----------------------------------------------------------------------------

class CollisionBuiltinsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Function_FreeAll();
        Collision_RegisterFunctions();
        if (sprite_ < 0) sprite_ = Sprite_AddEmpty("spr_builtin_box");
        CSprite* s = Sprite_Get(sprite_);
        s->width = s->height = 10;
        s->bboxLeft = s->bboxTop = 0;
        s->bboxRight = s->bboxBottom = 9;
        s->originX = s->originY = 0;
        s->SetCollisionKind(SPRITE_COLLISION_BOX);
    }
    static inline int32_t sprite_ = -1;
};

TEST_F(CollisionBuiltinsTest, DistancesAndContainmentTables)
{
    MakeObject(0);
    MakeObject(1);
    MakeObject(2, 1);
    MakeObject(3);
    FinishObjects();
    CInstance* self = Spawn(0, 0, 0); // box 0 .. 10
    self->SetSpriteIndex(sprite_);
    for (auto [object, x, y] : {std::tuple{1, 13.0f, 0.0f}, std::tuple{2, 13.0f, 14.0f}, std::tuple{1, -30.0f, 0.0f}}) {
        Spawn(object, x, y)->SetSpriteIndex(sprite_);
    }
    struct Distance {
        double target;
        double expected;
    };
    for (const Distance& d : std::vector<Distance>{{1, 3.0}, {2, 5.0}, {3, 1000000.0}, {0, 1000000.0}}) {
        EXPECT_DOUBLE_EQ(CallBuiltinByName("distance_to_object", self, {d.target}).val, d.expected) << d.target;
    }
    struct Point {
        double x, y, expected;
    };
    for (const Point& p : std::vector<Point>{{5, 5, 0}, {10, 10, 0}, {13, 14, 5}, {-3, 5, 3}}) {
        EXPECT_DOUBLE_EQ(CallBuiltinByName("distance_to_point", self, {p.x, p.y}).val, p.expected);
    }
    struct Circle {
        std::vector<double> args;
        bool in;
    };
    for (const Circle& c : std::vector<Circle>{{{3, 4, 0, 0, 5}, true},
                                               {{3, 4.0001, 0, 0, 5}, false},
                                               // 0.1 + 0.2 against 0.3 in single precision: inside.
                                               {{0.1 + 0.2, 0, 0, 0, 0.3}, true},
                                               {{0, 0, 0, 0, 0}, true}}) {
        RValue r = CallBuiltinByName("point_in_circle", nullptr, c.args);
        EXPECT_EQ(r.kind, KIND_BOOL);
        EXPECT_EQ(r.val != 0, c.in) << c.args[0] << "," << c.args[1];
    }
    struct Rects {
        std::vector<double> args;
        double expected;
    };
    for (const Rects& r : std::vector<Rects>{
             {{1, 1, 2, 2, 0, 0, 10, 10}, 1},    // inside
             {{2, 2, 1, 1, 10, 10, 0, 0}, 1},    // corners in any order
             {{0, 0, 10, 10, 0, 0, 10, 10}, 1},  // equal: edges count as inside
             {{5, 5, 15, 15, 0, 0, 10, 10}, 2},  // partly
             {{-5, 4, 15, 6, 0, 0, 10, 10}, 2},  // crossing, no corner inside
             {{10, 0, 20, 10, 0, 0, 10, 10}, 2}, // touching edges meet
             {{11, 0, 20, 10, 0, 0, 10, 10}, 0}, // apart
             {{0, 0, 20, 20, 5, 5, 6, 6}, 2},    // the second inside the first
         }) {
        EXPECT_DOUBLE_EQ(CallBuiltinByName("rectangle_in_rectangle", nullptr, r.args).val, r.expected)
            << r.args[0] << "," << r.args[1] << "," << r.args[2] << "," << r.args[3];
    }
}

} // namespace
