// Instance operations in a running world: the motion and animation stages,
// bounding boxes in both collision modes, the instance walks,
// the object lists, copies of instances and the instance built-ins.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Object/Instance_Functions.h"
#include "engine/Files/Object/Instance_Iterator.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "engine/Files/Variable/Variable_Targets.h"
#include "tests/support/WorldFixture.h"

using namespace world_test;

namespace {

// Subtype under EventKind_Other with which the tests below register their handler for an animation
// that wraps.
constexpr int32_t kAnimationEnd = 7;

// Fixture with two sprites in a known state, the instance built-ins registered and the game
// options restored afterwards. Tests may change the sprites and the whole-pixel option freely,
// since SetUp rewrites the sprite fields they use and TearDown puts the options back.
class InstanceOperationsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The function table is emptied first, so registering the instance built-ins starts from
        // the same state in each test.
        Function_FreeAll();
        Instance_RegisterFunctions();
        // Taken before the test body can switch the collision mode; TearDown writes this value
        // back.
        savedOptions_ = GameOptions_Get();
        if (sprite_ < 0) {
            // 16 x 8 frames, box columns 2 .. 13 and rows 1 .. 6, origin (4, 3).
            sprite_ = Sprite_AddEmpty("spr_box");
            mask_ = Sprite_AddEmpty("spr_mask");
        }
        // The sprites are shared through static indices and some tests alter their origin or box,
        // so the fields are written on every SetUp and not just when the sprites are added.
        CSprite* s = Sprite_Get(sprite_);
        s->width = 16;
        s->height = 8;
        s->bboxLeft = 2;
        s->bboxRight = 13;
        s->bboxTop = 1;
        s->bboxBottom = 6;
        s->originX = 4;
        s->originY = 3;
        // Five frames put the wrap point of the image index at 5. Playback type 1 advances by
        // frames per step, type 0 by frames per second.
        s->frameCount = 5;
        s->playbackSpeed = 1.0f;
        s->playbackSpeedType = 1;
        // The mask is a 4 by 4 box with its origin in the corner, so its unscaled box runs from
        // the position to the position plus 4.
        CSprite* m = Sprite_Get(mask_);
        m->width = 4;
        m->height = 4;
        m->bboxLeft = 0;
        m->bboxRight = 3;
        m->bboxTop = 0;
        m->bboxBottom = 3;
        m->originX = 0;
        m->originY = 0;
    }
    void TearDown() override
    {
        GameOptions_Set(savedOptions_);
        WorldTest::TearDown();
    }

    CInstance* Make(int32_t object, float x = 0, float y = 0)
    {
        // An object made here on demand has no parent. A test that needs a family of objects has
        // to make them itself before it calls this.
        if (Object_Find(object) == nullptr) {
            MakeObject(object);
            FinishObjects();
        }
        return Spawn(object, x, y);
    }

    static void WholePixel(bool on)
    {
        // Only this one bit is set or cleared; the other options keep their values.
        const uint64_t bit = uint64_t{1} << Optn_BitWholePixelCollision;
        GameOptions_Set(on ? GameOptions_Get() | bit : GameOptions_Get() & ~bit);
    }

    static inline int32_t sprite_ = -1;
    static inline int32_t mask_ = -1;

private:
    uint64_t savedOptions_ = 0;
};

// ---- motion ----------------------------------------------------------------------------------

TEST_F(InstanceOperationsTest, FrictionStopsAtZeroAndGravityAccumulates)
{
    struct Case {
        float speed, friction, after;
    };
    // Friction works towards zero and stops there: 3 less 5 gives 0, not -2, and -10 comes up to
    // -7. A negative friction speeds the instance up, from 2 to 3.
    for (const Case& c : {Case{3, 5, 0}, Case{-3, 5, 0}, Case{10, 3, 7}, Case{-10, 3, -7}, Case{2, -1, 3}}) {
        CInstance* instance = Make(1, 100, 100);
        // Direction 0 lies along positive x, so the whole speed shows up as a change of x.
        instance->SetDirection(0);
        instance->SetSpeed(c.speed);
        instance->i_friction = c.friction;
        HandleInstanceMovement();
        EXPECT_FLOAT_EQ(instance->i_speed, c.after) << c.speed << " less " << c.friction;
        // The position moves by the speed left after friction: 10 with friction 3 ends at 107, not
        // 110.
        EXPECT_FLOAT_EQ(instance->i_x, 100 + c.after) << c.speed << " less " << c.friction;
        // Each case removes its instance, so the next movement stage has just the new one to move.
        instance->DestroyWithEvents();
    }

    // Gravity g straight down: after n steps vspeed is n g and the drop the
    // sum g (1 + 2 + ... + n).
    CInstance* falling = Make(2, 10, 20);
    falling->i_gravity = 0.5f;
    falling->i_gravitydir = 270.0f;
    for (int n = 1; n <= 20; ++n) {
        HandleInstanceMovement();
        EXPECT_NEAR(falling->i_vspeed, 0.5 * n, 1e-4) << n;
        // The speed grows before the position moves, so the first step already drops 0.5. After
        // two steps vspeed is 1 and y is 20 + 0.5 + 1 = 21.5.
        EXPECT_NEAR(falling->i_y, 20 + 0.5 * n * (n + 1) / 2.0, 1e-3) << n;
        // These two are compared without a wide tolerance: a small sideways part from the cosine
        // of 270 degrees must not build up over the twenty steps.
        EXPECT_FLOAT_EQ(falling->i_x, 10);
        EXPECT_FLOAT_EQ(falling->i_direction, 270);
    }
}

TEST_F(InstanceOperationsTest, SpeedSettersKeepTheirPartnersInStep)
{
    CInstance* instance = Make(1);
    // Directions are kept in the range 0 up to but not including 360, so -90 is stored as 270.
    instance->SetDirection(-90.0f);
    EXPECT_FLOAT_EQ(instance->i_direction, 270.0f);
    instance->SetSpeed(4.0f);
    // y grows downwards, so speed 4 at direction 270 is a vertical speed of +4.
    EXPECT_FLOAT_EQ(instance->i_vspeed, 4.0f);
    EXPECT_FLOAT_EQ(instance->i_hspeed, 0.0f);
    // Setting one component recomputes the total from both: -3 and 4 give 5.
    instance->SetHSpeed(-3.0f);
    EXPECT_FLOAT_EQ(instance->i_speed, 5.0f);
    instance->SetDirection(720.0f + 45.0f);
    EXPECT_FLOAT_EQ(instance->i_direction, 45.0f);
    // In float, 360 - 1e-8 rounds to exactly 360, which lies outside the range. Adding a full turn
    // is therefore not enough for a tiny negative angle.
    instance->SetDirection(-1e-8f);
    EXPECT_GE(instance->i_direction, 0.0f);
    EXPECT_LT(instance->i_direction, 360.0f);
}

// ---- animation ------------------------------------------------------------------------------

TEST_F(InstanceOperationsTest, AnimationWrapsOncePerStepRaisingAnimationEnd)
{
    MakeObject(1);
    FinishObjects();
    AddEvent(1, EventKind_Other, kAnimationEnd, 0);
    int ends = 0;
    Handlers[0] = [&](CInstance*, CInstance*) { ++ends; };
    CInstance* instance = Make(1, 5, 6);
    instance->SetSpriteIndex(sprite_);
    struct Case {
        const char* what;
        float index, speed;
        int32_t speedType;
        double fps;
        float after;
        int wraps;
    };
    // The index advances, then is corrected by at most one frame count: 4.5 + 1 is 5.5 and becomes
    // 0.5, 0.25 - 0.5 is -0.25 and becomes 4.75, and 12 becomes 7 although that is still out of
    // range. At 30 fps a speed of 3 per second adds 0.1, so 4.95 becomes 0.05. Zero fps and a NaN
    // speed add nothing.
    const Case cases[] = {
        {"per step, no wrap", 3.0f, 1.0f, 1, 60, 4.0f, 0},
        {"per step, wraps", 4.5f, 1.0f, 1, 60, 0.5f, 1},
        {"backwards", 0.25f, -0.5f, 1, 60, 4.75f, 1},
        {"per second at 30", 4.95f, 3.0f, 0, 30, 0.05f, 1},
        {"far out: one correction", 12.0f, 0.0f, 1, 60, 7.0f, 1},
        {"fps 0 stands still", 2.0f, 1.0f, 0, 0, 2.0f, 0},
        {"fps 0 still wraps", 6.0f, 1.0f, 0, 0, 1.0f, 1},
        {"NaN speed", 1.0f, NAN, 1, 60, 1.0f, 0},
    };
    for (const Case& c : cases) {
        // The speed type belongs to the sprite and not to the instance, so it is set for each case
        // along with the instance's own values.
        Sprite_Get(sprite_)->playbackSpeedType = c.speedType;
        instance->i_imageindex = c.index;
        instance->i_imagespeed = c.speed;
        ends = 0;
        Instance_UpdateAnimationAt(c.fps, nullptr, nullptr);
        EXPECT_NEAR(instance->i_imageindex, c.after, 1e-5) << c.what;
        EXPECT_EQ(ends, c.wraps) << c.what;
    }
    // Previous positions are taken, and an instance without frames never wraps.
    instance->SetPosition(50, 60);
    // With no sprite there is no frame count to wrap by, so 9 stays 9 and no event is raised.
    instance->SetSpriteIndex(-1);
    instance->i_imageindex = 9.0f;
    ends = 0;
    Instance_UpdateAnimationAt(60, nullptr, nullptr);
    EXPECT_EQ(instance->i_xprevious, 50.0f);
    EXPECT_EQ(instance->i_yprevious, 60.0f);
    EXPECT_EQ(instance->i_imageindex, 9.0f);
    EXPECT_EQ(ends, 0);
}

TEST_F(InstanceOperationsTest, AnimationStageReportsTimelinesAndPaths)
{
    CInstance* a = Make(1);
    // Both flags start out true, which shows that the stage writes false itself and does not
    // merely leave them alone.
    bool timelines = true;
    bool paths = true;
    Instance_UpdateAnimationAt(60, &timelines, &paths);
    EXPECT_FALSE(timelines);
    EXPECT_FALSE(paths);
    a->m_Instflags |= INSTANCE_FLAG_TIMELINE_RUNNING;
    // Path index 0 is a real path, so it has to count as one. The path state is made on demand and
    // must exist before its index is set.
    a->EnsurePathState()->i_pathindex = 0;
    Instance_UpdateAnimationAt(60, &timelines, &paths);
    EXPECT_TRUE(timelines);
    EXPECT_TRUE(paths);
}

TEST_F(InstanceOperationsTest, AHandlerThatDestroysTheNextInstanceSkipsIt)
{
    MakeObject(1);
    FinishObjects();
    AddEvent(1, EventKind_Other, kAnimationEnd, 0);
    std::vector<CInstance*> seen;
    CInstance* a = Make(1);
    CInstance* b = Make(1);
    CInstance* c = Make(1);
    for (CInstance* i : {a, b, c}) {
        i->SetSpriteIndex(sprite_);
        // One step takes 4.5 past the five frames, so each instance the stage visits raises the
        // event and records itself.
        i->i_imageindex = 4.5f;
    }
    Handlers[0] = [&](CInstance* self, CInstance*) {
        seen.push_back(self);
        if (self == a) {
            // b is the next in line while a's handler runs, so the stage has to go on to c without
            // running b's event.
            b->DestroyWithEvents();
            // Made during the stage: it waits for the next step.
            CInstance* late = Make(1);
            // The late instance would wrap at once if the stage reached it, so its absence from
            // the record proves that it was not visited.
            late->SetSpriteIndex(sprite_);
            late->i_imageindex = 4.5f;
        }
    };
    Instance_UpdateAnimationAt(60, nullptr, nullptr);
    EXPECT_EQ(seen, (std::vector<CInstance*>{a, c}));
}

// ---- bounding boxes -------------------------------------------------------------------------

// The box worked in the test: the sprite box's corners, made exclusive on the
// right and bottom, scaled, turned anticlockwise about the origin, then placed.
InstanceBBox Expected(const CSprite& s, float x, float y, float sx, float sy, float angle)
{
    // For the fixture's box, columns 2 to 13 less origin 4 give -2 and 10, the +1 making the right
    // edge exclusive. Rows 1 to 6 less origin 3 give -2 and 4.
    const double xs[2] = {(s.bboxLeft - s.originX) * double(sx), (s.bboxRight + 1 - s.originX) * double(sx)};
    const double ys[2] = {(s.bboxTop - s.originY) * double(sy), (s.bboxBottom + 1 - s.originY) * double(sy)};
    const double a = angle * 3.14159265358979323846 / 180.0;
    // Starting from the infinities lets the first corner set all four edges, and taking minimum
    // and maximum keeps them in order when a negative scale swaps the corners.
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    for (double cx : xs) {
        for (double cy : ys) {
            // With y pointing down, an anticlockwise turn of 90 degrees takes (x, y) to (y, -x):
            // the corner (10, -2) goes to (-2, -10).
            const double tx = cx * std::cos(a) + cy * std::sin(a);
            const double ty = -cx * std::sin(a) + cy * std::cos(a);
            l = std::min(l, tx);
            r = std::max(r, tx);
            t = std::min(t, ty);
            b = std::max(b, ty);
        }
    }
    // The sums are made in double and narrowed once, so the tests compare with a small tolerance
    // and not bit for bit.
    return InstanceBBox{float(x + l), float(y + t), float(x + r), float(y + b)};
}

TEST_F(InstanceOperationsTest, BoundingBoxesAreTheTurnedCornersOfTheScaledSpriteBox)
{
    CInstance* instance = Make(1, 100.25f, 50.5f);
    instance->SetSpriteIndex(sprite_);
    struct Case {
        float sx, sy, angle;
    };
    // Negative scales mirror the box: at an x scale of -2 the edges -2 and 10 become 4 and -20 and
    // have to change places.
    const Case cases[] = {{1, 1, 0}, {1, 1, 90}, {1, 1, 45}, {-2, 1, 0}, {-2, 0.5f, 90}, {0.5f, -2, 45}, {2, 2, 30}};
    for (const Case& c : cases) {
        instance->SetImageXScale(c.sx);
        instance->SetImageYScale(c.sy);
        instance->SetImageAngle(c.angle);
        instance->ComputeBoundingBox();
        const InstanceBBox e = Expected(*Sprite_Get(sprite_), 100.25f, 50.5f, c.sx, c.sy, c.angle);
        EXPECT_NEAR(instance->i_bbox.left, e.left, 1e-3) << c.sx << " " << c.sy << " " << c.angle;
        EXPECT_NEAR(instance->i_bbox.top, e.top, 1e-3) << c.sx << " " << c.sy << " " << c.angle;
        EXPECT_NEAR(instance->i_bbox.right, e.right, 1e-3) << c.sx << " " << c.sy << " " << c.angle;
        EXPECT_NEAR(instance->i_bbox.bottom, e.bottom, 1e-3) << c.sx << " " << c.sy << " " << c.angle;
    }
    // The mask sprite takes over from the instance's own.
    instance->SetImageXScale(1);
    instance->SetImageYScale(1);
    instance->SetImageAngle(0);
    // The mask's box is 0 to 4 from the position, so the right edge is 100.25 + 4 = 104.25, while
    // the sprite's own box would start two pixels left of the position.
    instance->SetMaskIndex(mask_);
    instance->ComputeBoundingBox();
    EXPECT_FLOAT_EQ(instance->i_bbox.left, 100.25f);
    EXPECT_FLOAT_EQ(instance->i_bbox.right, 104.25f);
    // Without a shape: the point, whether the index is none, out of the
    // table on either side, or an emptied slot.
    const int32_t emptied = Sprite_AddEmpty("spr_emptied");
    // Deleting the sprite leaves an index that was once valid, a different case from an index
    // outside the table.
    ASSERT_TRUE(Sprite_Delete(emptied));
    instance->SetMaskIndex(-1);
    for (const int32_t index : {-1, -7, Sprite_Count(), std::numeric_limits<int32_t>::max(), emptied}) {
        instance->SetSpriteIndex(sprite_);
        // A proper box is worked out before each bad index, so edges left over from it would be
        // noticed in place of the bare point.
        instance->ComputeBoundingBox();
        instance->SetSpriteIndex(index);
        instance->ComputeBoundingBox();
        EXPECT_EQ(instance->i_bbox.left, 100.25f) << index;
        EXPECT_EQ(instance->i_bbox.right, 100.25f) << index;
        EXPECT_EQ(instance->i_bbox.top, 50.5f) << index;
        EXPECT_EQ(instance->i_bbox.bottom, 50.5f) << index;
    }
}

TEST_F(InstanceOperationsTest, WholePixelBoxesAreClosedIntegerBoxes)
{
    // In this mode the position is rounded first, 10.4 to 10 and 20.6 to 21, and the right and
    // bottom edges name the last pixel covered.
    WholePixel(true);
    CInstance* instance = Make(1, 10.4f, 20.6f);
    instance->SetSpriteIndex(sprite_);
    struct Case {
        float sx, sy, angle;
        InstanceBBox box;
    };
    // At (10, 21): columns 2 .. 13 less the origin 4 are -2 .. 9, rows 1 .. 6
    // less 3 are -2 .. 3.
    const Case cases[] = {
        {1, 1, 0, {8, 19, 19, 24}},
        {-1, 1, 0, {0, 19, 11, 24}},   // mirrored: -10 .. 1 (one short of the exclusive 2)
        {2, 1, 0, {6, 19, 29, 24}},    // -4 .. 20 less the one pixel
        {1, 1, 90, {8, 12, 13, 23}},   // turned: x from y, y from -x
        {1, 1, 45, {5, 13, 17, 24}},
    };
    for (const Case& c : cases) {
        instance->SetImageXScale(c.sx);
        instance->SetImageYScale(c.sy);
        instance->SetImageAngle(c.angle);
        instance->ComputeBoundingBox();
        // Unturned and unscaled, the edges are 10 - 2 = 8, 21 - 2 = 19, 10 + 9 = 19 and 21 + 3 =
        // 24. The exclusive right edge would be 20.
        const InstanceBBox& b = instance->i_bbox;
        EXPECT_EQ(b.left, std::floor(b.left)) << c.sx << " " << c.angle;
        EXPECT_EQ(b.right, std::floor(b.right)) << c.sx << " " << c.angle;
        if (c.angle == 0) {
            EXPECT_EQ(b.left, c.box.left) << c.sx;
            EXPECT_EQ(b.top, c.box.top) << c.sx;
            EXPECT_EQ(b.right, c.box.right) << c.sx;
            EXPECT_EQ(b.bottom, c.box.bottom) << c.sx;
        } else {
            // The closed box holds every corner of the turned exclusive-less box.
            EXPECT_LE(b.left, b.right);
            EXPECT_LE(b.top, b.bottom);
        }
    }
    instance->SetImageAngle(90);
    instance->ComputeBoundingBox();
    // Turned a quarter: x spans the rows -2 .. 3 (the box one pixel short)
    // and y the columns -2 .. 9 the other way round, -9 .. 2, placed at (10, 21).
    EXPECT_EQ(instance->i_bbox.left, 8.0f);
    EXPECT_EQ(instance->i_bbox.right, 13.0f);
    EXPECT_EQ(instance->i_bbox.top, 12.0f);
    EXPECT_EQ(instance->i_bbox.bottom, 23.0f);
}

TEST_F(InstanceOperationsTest, AMovedBoxIsBitForBitTheBoxWorkedOutAtTheNewPlace)
{
    // One instance moves through every position with its shape unchanged,
    // keeping the edges it worked out at the first; each box it gets must be
    // the very floats a new instance works out there from nothing.
    const float positions[] = {0, 3, 100.5f, -7.5f, -0.25f, 2.675f, 123456.7f, 1000000.5f, -98765.43f};
    const float scales[] = {1, 2.5f, -1, -0.3f};
    const float angles[] = {0, 90, 45, 30.5f};
    for (const bool whole : {false, true}) {
        WholePixel(whole);
        for (const int32_t sprite : {sprite_, mask_}) {
            for (const float sx : scales) {
                for (const float angle : angles) {
                    // The y scale has the opposite sign and another size than the x scale, so each
                    // shape is mirrored along one axis and swapped axes would show.
                    const float sy = -sx * 0.75f;
                    CInstance* moving = Make(1, 11.3f, -4.6f);
                    moving->SetSpriteIndex(sprite);
                    moving->SetImageXScale(sx);
                    moving->SetImageYScale(sy);
                    moving->SetImageAngle(angle);
                    // This first computation, at a place not in the list, fixes the kept edges;
                    // the moves below change only the position.
                    moving->ComputeBoundingBox();
                    for (const float px : positions) {
                        const float py = -px * 0.5f + 0.125f;
                        moving->SetPosition(px, py);
                        moving->ComputeBoundingBox();
                        CInstance* fresh = Make(1, px, py);
                        fresh->SetSpriteIndex(sprite);
                        fresh->SetImageXScale(sx);
                        fresh->SetImageYScale(sy);
                        fresh->SetImageAngle(angle);
                        fresh->ComputeBoundingBox();
                        const InstanceBBox& a = moving->i_bbox;
                        const InstanceBBox& b = fresh->i_bbox;
                        // Comparing bytes is stricter than comparing values: 0.0 and -0.0 are
                        // equal as floats but differ here.
                        const bool same = std::memcmp(&a, &b, sizeof a) == 0;
                        EXPECT_TRUE(same) << "whole " << whole << " sprite " << sprite << " scale " << sx << " angle "
                                          << angle << " at " << px << ": " << a.left << " " << a.top << " " << a.right
                                          << " " << a.bottom << " against " << b.left << " " << b.top << " " << b.right
                                          << " " << b.bottom;
                        fresh->SetPosition(-1e7f, -1e7f); // out of the way of the next ones
                    }
                }
            }
        }
    }
}

TEST_F(InstanceOperationsTest, AMovedBoxFollowsEveryChangeOfItsShape)
{
    CInstance* instance = Make(1, 10, 10);
    instance->SetSpriteIndex(sprite_);
    instance->ComputeBoundingBox();
    // The box starts at column 2 and the origin is 4, so the left edge is 10 + 2 - 4 = 8.
    EXPECT_FLOAT_EQ(instance->i_bbox.left, 10 + 2 - 4);
    CSprite* s = Sprite_Get(sprite_);
    struct Case {
        const char* change;
        // The lambdas capture nothing and so convert to a plain function pointer. The last one can
        // still name mask_ because that member is static.
        void (*apply)(CInstance*, CSprite*);
        InstanceBBox box; // at (20, 10) after the change
    };
    // The changes add up from case to case, so their order matters. Origin 0 gives 20 + 2 = 22 to
    // 20 + 14 = 34; x scale 2 then gives 24 to 48; the half turn gives 20 - 28 = -8 to 20 - 4 =
    // 16. The mask takes over with that scale and turn in force: 4 columns doubled and turned give
    // 12 to 20.
    const Case cases[] = {
        {"origin", [](CInstance*, CSprite* sp) { sp->originX = 0; }, {22, 8, 34, 14}},
        {"box", [](CInstance*, CSprite* sp) { sp->bboxTop = 0; }, {22, 7, 34, 14}},
        {"x scale", [](CInstance* i, CSprite*) { i->SetImageXScale(2); }, {24, 7, 48, 14}},
        {"y scale", [](CInstance* i, CSprite*) { i->SetImageYScale(-1); }, {24, 6, 48, 13}},
        {"angle", [](CInstance* i, CSprite*) { i->SetImageAngle(180); }, {-8, 7, 16, 14}},
        {"mask", [](CInstance* i, CSprite*) { i->SetMaskIndex(mask_); }, {12, 10, 20, 14}},
    };
    for (const Case& c : cases) {
        // Some of these write the sprite's fields directly, which does not tell the instance. The
        // move that follows makes the box due, and the computation then has to notice that the
        // shape is no longer the one it kept.
        c.apply(instance, s);
        instance->SetPosition(20, 10);
        instance->ComputeBoundingBox();
        EXPECT_NEAR(instance->i_bbox.left, c.box.left, 1e-4) << c.change;
        EXPECT_NEAR(instance->i_bbox.top, c.box.top, 1e-4) << c.change;
        EXPECT_NEAR(instance->i_bbox.right, c.box.right, 1e-4) << c.change;
        EXPECT_NEAR(instance->i_bbox.bottom, c.box.bottom, 1e-4) << c.change;
        instance->SetPosition(10, 10); // the next change is seen on a move, too
        instance->ComputeBoundingBox();
    }
    // The whole-pixel mode changes the edges too: one pixel short of the
    // exclusive edge, at the rounded position.
    WholePixel(true);
    // The position rounds to 20. The mask doubled is 8 wide, one pixel short is 7, and the half
    // turn places that from 20 - 7 = 13 to 20.
    instance->SetPosition(20.25f, 10);
    instance->ComputeBoundingBox();
    EXPECT_EQ(instance->i_bbox.left, 13.0f);
    EXPECT_EQ(instance->i_bbox.right, 20.0f);
}

TEST_F(InstanceOperationsTest, AKeptBoxGivesWayToSlicesTurnedOn)
{
    // Slices the sprite holds but has off leave the box to the kept shape;
    // turned on, they decide the next box, after a move alone too, as they
    // decide a new instance's box there.
    CSprite* s = Sprite_Get(sprite_);
    auto* nine = new CNineSliceData();
    nine->left = nine->top = nine->right = nine->bottom = 3;
    // The slices are attached but off, so the first box must come out as if the sprite had none.
    nine->enabled = false;
    s->nineSlice = nine;
    const auto make = [this](float x, float y) {
        CInstance* instance = Make(1, x, y);
        instance->SetSpriteIndex(sprite_);
        instance->SetImageXScale(2);
        instance->SetImageYScale(2);
        return instance;
    };
    CInstance* moving = make(10, 10);
    // The result is true for a box worked out from a shape that can be kept, and false further
    // down once the slices decide it.
    EXPECT_TRUE(moving->ComputeBoundingBox());
    const InstanceBBox plain = moving->i_bbox;
    nine->enabled = true;
    moving->SetPosition(30, 10);
    EXPECT_FALSE(moving->ComputeBoundingBox()) << "a sliced box is no kept shape";
    CInstance* fresh = make(30, 10);
    fresh->ComputeBoundingBox();
    const InstanceBBox& a = moving->i_bbox;
    const InstanceBBox& b = fresh->i_bbox;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a.left << " " << a.right << " against " << b.left << " " << b.right;
    // Had the kept edges just been shifted from x 10 to x 30, the right edge would be exactly 20
    // further on.
    EXPECT_NE(a.right, plain.right + 20) << "the slices change this box";
    // The sprite is shared with the other tests, so the slices are taken off it again.
    s->nineSlice = nullptr;
}

TEST_F(InstanceOperationsTest, TheBoxIsRecomputedOnlyWhenOutOfDate)
{
    CInstance* instance = Make(1, 0, 0);
    instance->SetSpriteIndex(sprite_);
    instance->ComputeBoundingBox();
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
    instance->i_x = 1000; // behind the setters' back: not noticed
    // With the mark clear the call does nothing and returns false, so the right edge stays at 10
    // although x is now 1000.
    EXPECT_FALSE(instance->ComputeBoundingBox());
    EXPECT_LT(instance->i_bbox.right, 100.0f);
    // Forced, the box is worked out whatever the mark says.
    EXPECT_TRUE(instance->ComputeBoundingBox(true));
    EXPECT_GT(instance->i_bbox.left, 900.0f);
    instance->i_x = 0;
    instance->ComputeBoundingBox(true);
    // The setter does mark the box, so the plain call is enough here: the left edge becomes 500 -
    // 2 = 498.
    instance->SetPosition(500, 0);
    instance->ComputeBoundingBox();
    EXPECT_GT(instance->i_bbox.left, 400.0f);
}

TEST_F(InstanceOperationsTest, ASpriteRefreshDirtiesTheBoxesOfWhatCollidesByIt)
{
    CInstance* bySprite = Make(1, 10, 10);
    bySprite->SetSpriteIndex(sprite_);
    CInstance* byMask = Make(1, 20, 20);
    byMask->SetSpriteIndex(sprite_);
    byMask->SetMaskIndex(mask_);
    CInstance* asleep = Make(1, 30, 30);
    asleep->SetSpriteIndex(sprite_);
    // A deactivated instance has to be reached by the refresh too, or it would wake up with an old
    // box. Taking the pending changes settles its state before that.
    asleep->Deactivate();
    Activation_TakePending();
    // Computing the boxes clears their marks, so a mark seen after the refresh was put there by
    // the refresh.
    for (CInstance* i : {bySprite, byMask, asleep}) i->ComputeBoundingBox();

    Sprite_RefreshInstanceBBoxes(sprite_);
    EXPECT_NE(bySprite->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
    EXPECT_NE(asleep->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
    EXPECT_EQ(byMask->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u); // collides by its mask

    // A box that changed under the instance is seen at the next computation.
    Sprite_Get(sprite_)->bboxRight = 5;
    // The mark from the refresh is still set, so this plain call works the box out again: column 5
    // becomes the exclusive edge 6, and 10 - 4 + 6 is 12.
    bySprite->ComputeBoundingBox();
    EXPECT_FLOAT_EQ(bySprite->i_bbox.right, 10 - 4 + 6);
    Sprite_RefreshInstanceBBoxes(mask_);
    EXPECT_NE(byMask->m_Instflags & INSTANCE_FLAG_BBOX_DIRTY, 0u);
}

// ---- walks, with and the object lists ----------------------------------------------------------

std::vector<CInstance*> Walk(int32_t target, CInstance* self, CInstance* other, bool alsoDeactivated)
{
    std::vector<CInstance*> out;
    InstanceIterator walk;
    walk.Init(target, self, other, alsoDeactivated);
    // Current gives null at the end and also right after Init when nothing matches, so an empty
    // walk needs no check of its own.
    for (CInstance* i = walk.Current(); i != nullptr; walk.Next(), i = walk.Current()) out.push_back(i);
    return out;
}

TEST_F(InstanceOperationsTest, WalksEqualAFilterOverAllInstances)
{
    MakeObject(10);
    MakeObject(11, 10);
    MakeObject(12, 11);
    MakeObject(13);
    FinishObjects();
    std::vector<CInstance*> all;
    for (int32_t object : {10, 11, 12, 13, 12, 10}) all.push_back(Spawn(object));
    // The second instance of 12 sleeps and the one of 11 is destroyed. With the change below,
    // object 10's family has four live members, five with the sleeping one, and object 13 has
    // none.
    all[4]->Deactivate();
    Activation_TakePending();
    all[1]->DestroyWithEvents();
    // An instance changing from 13 to 12: found under 12's family before the flush.
    all[3]->ChangeObject(12);

    const auto filter = [&](auto keep, bool alsoDeactivated) {
        std::vector<CInstance*> out;
        for (CInstance* i : all) {
            // A destroyed instance is not present and is left out in both modes; a deactivated one
            // is present but not live, so the flag decides.
            if (!i->IsPresent() || (!alsoDeactivated && !i->IsLive())) continue;
            if (keep(i)) out.push_back(i);
        }
        return out;
    };
    const auto family = [](int32_t object) {
        return [object](CInstance* i) {
            // The instance's current object is asked and not a list, so the changed instance
            // counts under 12 at once, as the walk is expected to see it.
            return i->m_pObject->GetIndex() == object || i->m_pObject->IsDescendantOf(object);
        };
    };
    for (bool alsoDeactivated : {false, true}) {
        for (int32_t object : {10, 11, 12, 13}) {
            std::vector<CInstance*> walked = Walk(object, nullptr, nullptr, alsoDeactivated);
            std::vector<CInstance*> expected = filter(family(object), alsoDeactivated);
            // Only the set of instances is compared. Both sides are sorted by address because the
            // walk's order is not what this test claims.
            std::sort(walked.begin(), walked.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(walked, expected) << "object " << object << " " << alsoDeactivated;
        }
        std::vector<CInstance*> everyone = Walk(Target_All, nullptr, nullptr, alsoDeactivated);
        std::sort(everyone.begin(), everyone.end());
        std::vector<CInstance*> expected = filter([](CInstance*) { return true; }, alsoDeactivated);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(everyone, expected) << alsoDeactivated;
        // The id names the sleeping instance, so the walk finds it only when deactivated ones are
        // let in.
        EXPECT_EQ(Walk(all[4]->m_ID, nullptr, nullptr, alsoDeactivated).size(), alsoDeactivated ? 1u : 0u);
    }
    EXPECT_EQ(Walk(Target_Self, all[0], all[2], false), std::vector<CInstance*>{all[0]});
    EXPECT_EQ(Walk(Target_Other, all[0], all[2], false), std::vector<CInstance*>{all[2]});
    EXPECT_TRUE(Walk(Target_Other, all[0], all[1], false).empty()); // destroyed
    EXPECT_TRUE(Walk(Target_Noone, all[0], all[2], false).empty());
    // A number that is neither an object nor an instance id gives an empty walk and no error.
    EXPECT_TRUE(Walk(999, nullptr, nullptr, false).empty());
    EXPECT_TRUE(Walk(123456, nullptr, nullptr, false).empty());
    // The change from 13 to 12 is still waiting, so it is carried out before the fixture takes the
    // world down.
    PendingObjectChanges_Flush();
}

RValue Number(double d)
{
    RValue v;
    // The fields are filled before InitReal, which therefore writes over a defined empty value and
    // not over leftover bits.
    v.flags = 0;
    v.kind = KIND_UNDEFINED;
    v.v64 = 0;
    v.InitReal(d);
    return v;
}

// A with-block whose body makes a new instance of the object on every run:
// each instance alive when the block starts is visited once, the new ones are
// not, and destroyed or deactivated ones never.
TEST_F(InstanceOperationsTest, WithVisitsTheLiveInstancesOnceAndNotThoseMadeInside)
{
    MakeObject(20);
    MakeObject(21, 20);
    FinishObjects();
    // Marked created, as their Create events would: a with over every
    // instance takes only those.
    const auto made = [&](int32_t object) {
        CInstance* instance = Spawn(object);
        instance->m_Instflags |= INSTANCE_FLAG_CREATED;
        return instance;
    };
    std::vector<CInstance*> all;
    for (int32_t object : {20, 21, 20, 21, 20}) all.push_back(made(object));
    // Of the five, the second is destroyed and the fourth put to sleep, leaving three to be
    // visited.
    all[1]->DestroyWithEvents();
    all[3]->Deactivate();
    Activation_TakePending();
    // Every live instance is of object 20's family, so both targets take all.
    std::vector<CInstance*> live = {all[0], all[2], all[4]};
    // The second pass meets the instances made in the first as well: three visits make three more,
    // so the walk over all targets has six to take.
    for (double target : {20.0, double(Target_All)}) {
        CInstance* self = all[0];
        CInstance* other = all[2];
        WithIterator it;
        std::vector<CInstance*> visited;
        std::vector<CInstance*> madeInside;
        RValue value = Number(target);
        // WithBegin already moves self to the first match, so the body runs before the first
        // WithNext. The loop must be skipped altogether when the count is 0.
        if (WithBegin(&it, &self, &other, &value) > 0) {
            do {
                visited.push_back(self);
                // Inside the block other is the self from outside it, all[0], and no longer the
                // outer other, all[2].
                EXPECT_EQ(other, all[0]) << target;
                madeInside.push_back(made(20));
            } while (WithNext(&it, &self));
        }
        // Called whether or not the body ran; it gives self and other back their outer values.
        WithEnd(&it, &self, &other);
        EXPECT_EQ(self, all[0]);
        EXPECT_EQ(other, all[2]);
        std::sort(visited.begin(), visited.end());
        std::sort(live.begin(), live.end());
        EXPECT_EQ(visited, live) << target;
        // The instances made in this pass existed before the next one starts, so they join the
        // expected set only now.
        live.insert(live.end(), madeInside.begin(), madeInside.end());
    }
    for (CInstance* gone : {all[1], all[3]}) {
        CInstance* self = all[0];
        CInstance* other = all[0];
        WithIterator it;
        RValue id = Number(gone->m_ID);
        // A destroyed and a sleeping instance give the same answer when named by id: nothing to
        // visit.
        EXPECT_EQ(WithBegin(&it, &self, &other, &id), 0);
        WithEnd(&it, &self, &other);
    }
}

TEST_F(InstanceOperationsTest, ObjectListsStayConsistentWhateverOrderInstancesLeave)
{
    MakeObject(30);
    MakeObject(31, 30);
    FinishObjects();
    std::vector<CInstance*> made;
    // The two objects alternate, so each has 100 instances of its own, while the parent's
    // recursive list holds all 200.
    for (int i = 0; i < 200; ++i) made.push_back(Spawn(i % 2 == 0 ? 30 : 31));
    CObject* parent = Object_Find(30);
    CObject* child = Object_Find(31);
    EXPECT_EQ(parent->m_InstancesRecursive.count, 200);
    EXPECT_EQ(child->m_Instances.count, 100);
    // Every third, then the rest from the end.
    for (size_t i = 0; i < made.size(); i += 3) made[i]->Detach();
    // Testing before the decrement lets an unsigned index run down through 0 without wrapping
    // round.
    for (size_t i = made.size(); i-- > 0;) {
        if (i % 3 != 0) made[i]->Detach();
    }
    EXPECT_EQ(parent->m_InstancesRecursive.count, 0);
    EXPECT_EQ(parent->m_Instances.count, 0);
    EXPECT_EQ(child->m_Instances.count, 0);
    // A count of 0 alone would not show a stale end pointer, so head and tail are checked as well.
    EXPECT_EQ(parent->m_InstancesRecursive.head, nullptr);
    EXPECT_EQ(parent->m_InstancesRecursive.tail, nullptr);
    for (CInstance* i : made) {
        // Detaching also frees the instance of its list nodes and its id entry, yet the object
        // itself can still be read.
        EXPECT_EQ(i->m_pObjectNodes, nullptr);
        EXPECT_EQ(FindInstanceById(i->m_ID), nullptr);
    }
}

TEST_F(InstanceOperationsTest, CopyFromKeepsTheCopysOwnListsAndState)
{
    MakeObject(40);
    MakeObject(41);
    FinishObjects();
    CInstance* source = Spawn(40, 5, 6);
    // The copy begins with another object and its own id, which shows what is taken over and what
    // is kept.
    CInstance* copy = Spawn(41, 0, 0);
    source->SetSpriteIndex(sprite_);
    source->SetHSpeed(2);
    source->SetAlarm(3, 9);
    source->EnsurePathState()->i_pathindex = 4;
    RValue* variable = ZQObjectBase_GetOrCreateSlot(source, 7);
    variable->kind = KIND_NUMBER;
    variable->val = 42;
    const int32_t copyId = copy->m_ID;

    copy->CopyFrom(source, false);
    EXPECT_EQ(copy->m_ID, copyId);
    // Copying the fields must not carry the id across, or two instances would answer to one id and
    // the map would lose this one.
    EXPECT_EQ(FindInstanceById(copyId), copy);
    EXPECT_EQ(FindInstanceById(source->m_ID), source);
    EXPECT_EQ(copy->i_x, 5.0f);
    EXPECT_EQ(copy->i_hspeed, 2.0f);
    EXPECT_EQ(copy->GetAlarm(3), 9);
    EXPECT_EQ(copy->i_spriteindex, sprite_);
    ASSERT_NE(copy->pPath, nullptr);
    EXPECT_NE(copy->pPath, source->pPath);
    EXPECT_EQ(copy->pPath->i_pathindex, 4);
    // The object index changes at once, but the copy stays in object 41's list until the flush;
    // the flag marks it as waiting.
    EXPECT_EQ(copy->i_objectindex, 40);
    EXPECT_NE(copy->m_Instflags & INSTANCE_FLAG_OBJECT_CHANGE, 0u);
    ASSERT_NE(copy->FindSlot(7), nullptr);
    EXPECT_EQ(copy->FindSlot(7)->val, 42.0);
    PendingObjectChanges_Flush();
    // The flush moves the copy over: object 40 then lists both instances and object 41 none.
    EXPECT_EQ(Object_Find(40)->m_Instances.count, 2);
    EXPECT_EQ(Object_Find(41)->m_Instances.count, 0);
    // Each frees its own path block (ASan sees a double free otherwise).
    source->DestroyWithEvents();
    copy->DestroyWithEvents();
}

// The pending-activation set holds each changed instance once until the
// flush empties it; a forgotten instance leaves it, a copy of a pending one
// is not in it, and once flushed an instance is noted again.
TEST_F(InstanceOperationsTest, ActivationChangesAreNotedOncePerInstanceUntilTheFlush)
{
    MakeObject(50);
    FinishObjects();
    Activation_TakePending();
    CInstance* a = Spawn(50);
    CInstance* b = Spawn(50);
    CInstance* c = Spawn(50);
    CInstance* copy = Spawn(50);
    // Counts are taken relative to this one, so notes that the spawning may have left do not
    // matter.
    const int32_t before = Activation_PendingCount();
    a->Deactivate();
    // The second call on the same instance adds no second note, so three calls raise the count by
    // two.
    a->Deactivate();
    b->Deactivate();
    EXPECT_EQ(Activation_PendingCount(), before + 2);
    EXPECT_TRUE(Activation_IsPending(a));
    EXPECT_TRUE(Activation_IsPending(b));
    EXPECT_FALSE(Activation_IsPending(c));
    copy->CopyFrom(a, false);
    EXPECT_FALSE(Activation_IsPending(copy));
    // c was never noted, so forgetting it changes nothing. Only a's removal lowers the count, from
    // two above the start to one.
    Activation_Forget(c);
    Activation_Forget(a);
    EXPECT_FALSE(Activation_IsPending(a));
    EXPECT_EQ(Activation_PendingCount(), before + 1);
    EXPECT_TRUE(Activation_TakePending());
    EXPECT_EQ(Activation_PendingCount(), 0);
    EXPECT_FALSE(Activation_IsPending(b));
    // Clearing the flag directly makes b count as active again, so the next Deactivate is a real
    // change and is noted.
    b->SetDeactivatedFlag(false);
    b->Deactivate();
    EXPECT_TRUE(Activation_IsPending(b));
    EXPECT_EQ(Activation_PendingCount(), 1);
    Activation_TakePending();
    for (CInstance* i : {a, b, c, copy}) {
        i->SetDeactivatedFlag(false);
        i->DestroyWithEvents();
    }
}

TEST_F(InstanceOperationsTest, InstanceBuiltins)
{
    MakeObject(50);
    MakeObject(51, 50);
    MakeObject(52, 51);
    FinishObjects();
    // Only object 52 gets a sprite, for the object_get_sprite check further down.
    Object_Find(52)->m_spriteIndex = sprite_;
    CInstance* a = Spawn(50);
    CInstance* b = Spawn(52);
    CInstance* c = Spawn(51);

    const auto found = [&](double object, double n) {
        RValue r = CallBuiltinByName("instance_find", a, {object, n});
        // The built-in may answer with a reference or with a plain number. In a reference the id
        // is in the low 32 bits.
        return r.kind == KIND_REF ? static_cast<int32_t>(r.v64 & 0xFFFFFFFF) : static_cast<int32_t>(r.val);
    };
    // The order over the family is a, b, c, the order of spawning, although b belongs to the
    // grandchild object and c to the child.
    EXPECT_EQ(found(50, 0), a->m_ID);
    EXPECT_EQ(found(50, 1), b->m_ID);
    EXPECT_EQ(found(50, 2), c->m_ID);
    // An index past the end and a negative one both give Target_Noone and raise no error.
    EXPECT_EQ(found(50, 3), Target_Noone);
    EXPECT_EQ(found(51, 0), b->m_ID);
    EXPECT_EQ(found(50, -1), Target_Noone);

    // Deactivating object 51 also takes in b, whose object 52 descends from it. The effect is seen
    // at once, with no flush: only a is left for instance_find.
    CallBuiltinByName("instance_deactivate_object", a, {51});
    EXPECT_TRUE((b->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0);
    EXPECT_TRUE((c->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0);
    EXPECT_EQ(found(50, 1), Target_Noone);
    // Given an id, the call wakes that one instance and leaves the rest of its family asleep.
    CallBuiltinByName("instance_activate_object", a, {double(c->m_ID)});
    EXPECT_FALSE((c->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0);
    EXPECT_TRUE((b->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0);
    CallBuiltinByName("instance_activate_object", a, {Target_All});
    EXPECT_FALSE((b->m_Instflags & INSTANCE_FLAG_DEACTIVATED) != 0);

    EXPECT_EQ(CallBuiltinByName("object_is_ancestor", a, {52, 50}).val, 1.0);
    EXPECT_EQ(CallBuiltinByName("object_is_ancestor", a, {50, 52}).val, 0.0);
    // An object is not its own ancestor, and an object that does not exist has none, so both
    // answer 0.
    EXPECT_EQ(CallBuiltinByName("object_is_ancestor", a, {52, 52}).val, 0.0);
    EXPECT_EQ(CallBuiltinByName("object_is_ancestor", a, {77, 50}).val, 0.0);
    EXPECT_EQ(CallBuiltinByName("object_get_sprite", a, {52}).val, sprite_);
    EXPECT_EQ(CallBuiltinByName("object_get_sprite", a, {77}).val, -1.0);
    Activation_TakePending();
}

// Switching one instance by its id does what the walk over its object does,
// whatever state the instance is in: twins in the same state, one switched
// by id and one by object, end with the same flags and the same pending
// notes. An id no instance holds changes nothing.
TEST_F(InstanceOperationsTest, SwitchingByIdMatchesSwitchingByObject)
{
    MakeObject(70);
    // The twins belong to two unrelated objects, so switching by object reaches just the one twin.
    MakeObject(71);
    FinishObjects();
    // Each state: deactivated first or not, destroyed then or not.
    for (int state = 0; state < 4; ++state) {
        // Bit 0 stands for deactivated and bit 1 for destroyed: state 2 is live and then
        // destroyed, state 3 both.
        const bool deactivated = (state & 1) != 0, destroyed = (state & 2) != 0;
        for (bool active : {true, false}) {
            CInstance* byId = Spawn(70);
            CInstance* byObject = Spawn(71);
            for (CInstance* i : {byId, byObject}) {
                if (deactivated) i->Deactivate();
            }
            // The notes from the preparation are dropped here, so they cannot hide a difference in
            // what the two switches note.
            Activation_TakePending();
            for (CInstance* i : {byId, byObject}) {
                if (destroyed) i->DestroyWithEvents();
            }
            Instance_SetActiveTarget(byId->m_ID, nullptr, nullptr, active);
            Instance_SetActiveTarget(71, nullptr, nullptr, active);
            const auto note = std::string(deactivated ? "deactivated" : "live") + (destroyed ? ", destroyed: " : ": ") +
                              (active ? "activate" : "deactivate");
            EXPECT_EQ(byId->m_Instflags, byObject->m_Instflags) << note;
            EXPECT_EQ(Activation_IsPending(byId), Activation_IsPending(byObject)) << note;
            Activation_TakePending();
            for (CInstance* i : {byId, byObject}) {
                // Nothing of this round may stay behind: a leftover instance of object 71 would be
                // switched along with the next twin.
                i->SetDeactivatedFlag(false);
                if (!destroyed) i->DestroyWithEvents();
            }
        }
    }
    CInstance* bystander = Spawn(70);
    const int32_t pending = Activation_PendingCount();
    // No instance holds this id, so the bystander must stay live and the pending count must not
    // move.
    Instance_SetActiveTarget(bystander->m_ID + 1000, nullptr, nullptr, false);
    EXPECT_TRUE(bystander->IsLive());
    EXPECT_EQ(Activation_PendingCount(), pending);
    bystander->DestroyWithEvents();
}

TEST_F(InstanceOperationsTest, TheIdMapGrowsAndStillFindsEveryInstance)
{
    MakeObject(60);
    FinishObjects();
    std::vector<CInstance*> made;
    // Three thousand instances at once make the id map grow while it is in use; the lookups that
    // follow show that no entry was lost on the way.
    for (int i = 0; i < 3000; ++i) made.push_back(Spawn(60));
    for (CInstance* i : made) ASSERT_EQ(FindInstanceById(i->m_ID), i);
    // Removing every second entry leaves gaps all over the map, and the instances that stay must
    // still be found past them.
    for (size_t i = 0; i < made.size(); i += 2) made[i]->Detach();
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(FindInstanceById(made[i]->m_ID), i % 2 == 0 ? nullptr : made[i]);
    }
}

} // namespace
