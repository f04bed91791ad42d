// The precise collision tests against a brute-force model that visits every
// pixel of both boxes' union (tests/support/CollisionReference.h) on seeded
// random cases of every kind (rotations, negative and fractional scales,
// nine-slice, precise, ellipse and diamond masks, both families, mirrored,
// flipped and rotated tiles), then the edge cases the walks must get right.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Collision.h"
#include "tests/support/CollisionReference.h"
#include "tests/support/SpriteMasks.h"

namespace {

namespace ref = collision_reference;

class SpriteCollision : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
    }
    void SetUp() override
    {
        savedEpsilon_ = g_CompareEpsilon;
        g_CompareEpsilon = 0.00001;
    }
    void TearDown() override { g_CompareEpsilon = savedEpsilon_; }
    double savedEpsilon_ = 0;
};

std::string Describe(const SpritePlacement& p)
{
    char b[256];
    std::snprintf(b, sizeof b, "[%dx%d o(%d,%d) frame %d at (%g,%g) scale (%g,%g) angle %g box %g %g %g %g%s]",
                  p.sprite->width, p.sprite->height, p.sprite->originX, p.sprite->originY, p.frame, double(p.x),
                  double(p.y), double(p.xscale), double(p.yscale), double(p.angle), double(p.box.left),
                  double(p.box.top), double(p.box.right), double(p.box.bottom),
                  p.sprite->NineSliceEnabled() ? " nine-slice" : "");
    return b;
}

TEST_F(SpriteCollision, EveryTestAgreesWithTheBruteForceModelOnRandomCases)
{
    const ref::SpritePool pool(38);
    const std::unique_ptr<CSprite> tileset = ref::TileSetSprite(7);
    std::mt19937 rng(2024);
    std::uniform_real_distribution<float> coordinate(-10, 40);
    int total = 0;
    std::map<std::string, std::pair<int, int>> outcomes; // per test: hits, misses
    auto check = [&](bool got, bool want, const std::string& what) {
        ++total;
        auto& o = outcomes[what.substr(0, what.find("case"))];
        (want ? o.first : o.second) += 1;
        ASSERT_EQ(got, want) << what;
    };
    for (int i = 0; i < 1500; ++i) {
        const bool whole = i % 2 == 1;
        const SpritePlacement a = ref::RandomPlacement(rng, pool, whole);
        const SpritePlacement b = ref::RandomPlacement(rng, pool, whole);
        const std::string what = "case " + std::to_string(i) + " " + Describe(a) + " vs " + Describe(b);
        if (whole) {
            check(Collision_SpriteSpriteWholePixel(a, b), ref::SpriteSpriteWholePixel(a, b), "whole " + what);
        } else {
            check(Collision_SpriteSprite(a, b), ref::SpriteSprite(a, b), what);
        }

        const float px = coordinate(rng), py = coordinate(rng);
        check(Collision_SpritePoint(a, px, py), ref::SpritePoint(a, px, py, false), "point " + what);
        const auto ix = int32_t(std::lround(px)), iy = int32_t(std::lround(py));
        check(Collision_SpritePointWholePixel(a, ix, iy), ref::SpritePoint(a, float(ix), float(iy), true),
              "whole point " + what);

        float l = coordinate(rng), t = coordinate(rng);
        const float r = l + coordinate(rng) * 0.5f + 5, bt = t + coordinate(rng) * 0.4f + 4;
        check(Collision_SpriteRect(a, l, t, r, bt), ref::SpriteRect(a, l, t, r, bt), "rect " + what);
        const int32_t il = int32_t(l), it = int32_t(t), ir = int32_t(r), ib = int32_t(bt);
        check(Collision_SpriteRectWholePixel(a, il, it, ir, ib), ref::SpriteRectWholePixel(a, il, it, ir, ib),
              "whole rect " + what);
        check(Collision_SpriteEllipse(a, il, it, ir, ib), ref::SpriteEllipse(a, il, it, ir, ib), "ellipse " + what);

        float x1 = coordinate(rng), y1 = coordinate(rng), x2 = coordinate(rng), y2 = coordinate(rng);
        if (i % 11 == 0) x2 = x1, y2 = y1;   // zero length
        if (i % 13 == 0) x2 = x1;            // vertical
        check(Collision_SpriteLine(a, x1, y1, x2, y2), ref::SpriteLine(a, x1, y1, x2, y2), "line " + what);
        int32_t wx1 = int32_t(x1), wy1 = int32_t(y1), wx2 = int32_t(x2), wy2 = int32_t(y2);
        if (wx1 > wx2) std::swap(wx1, wx2), std::swap(wy1, wy2);
        check(Collision_SpriteLineWholePixel(a, wx1, wy1, wx2, wy2), ref::SpriteLineWholePixel(a, wx1, wy1, wx2, wy2),
              "whole line " + what);

        TileCorners room, source;
        ref::RandomTile(rng, &room, &source);
        const uint8_t* tileMask = i % 9 == 0 ? nullptr : tileset->GetCollisionMask(0);
        if (!whole) {
            check(Collision_TileSprite(a, room, source, tileMask, tileset.get()),
                  ref::TileSprite(a, room, source, tileMask, tileset.get()), "tile sprite " + what);
        }
        check(Collision_TileRect(tileset.get(), tileMask, room, source, l, t, r, bt),
              ref::TileRect(tileset.get(), tileMask, room, source, l, t, r, bt, false), "tile rect " + what);
        check(Collision_TileEllipse(tileset.get(), tileMask, room, source, l, t, r, bt),
              ref::TileRect(tileset.get(), tileMask, room, source, l, t, r, bt, true), "tile ellipse " + what);
        check(Collision_TileLine(tileset.get(), tileMask, room, source, x1, y1, x2, y2),
              ref::TileLine(tileset.get(), tileMask, room, source, x1, y1, x2, y2), "tile line " + what);
    }
    EXPECT_GE(total, 10000);
    // Every test answers both ways often enough for the agreement to mean something.
    for (const auto& [test, o] : outcomes) {
        EXPECT_GE(o.first, 40) << "hits of " << test;
        EXPECT_GE(o.second, 40) << "misses of " << test;
    }
}

// Two unturned sprites take a walk of their own (each column and row carried
// into the masks once): it must answer as the model does for every scale,
// mirror, origin and mask shape, and for spans too wide for it.
TEST_F(SpriteCollision, UnturnedPairsAgreeWithTheBruteForceModel)
{
    const ref::SpritePool pool(91);
    std::mt19937 rng(77);
    int hits = 0, misses = 0;
    for (int i = 0; hits + misses < 2000; ++i) {
        SpritePlacement a = ref::RandomPlacement(rng, pool, false);
        SpritePlacement b = ref::RandomPlacement(rng, pool, false);
        if (a.angle != 0 || b.angle != 0) continue;
        // Some pairs are stretched to about 600 pixels a side, more than the
        // walk carries, their boxes with them.
        if (i % 100 == 0) {
            for (SpritePlacement* p : {&a, &b}) {
                const float fx = 600.0f / (float(p->sprite->width) * std::fabs(p->xscale));
                const float fy = 600.0f / (float(p->sprite->height) * std::fabs(p->yscale));
                p->xscale *= fx;
                p->yscale *= fy;
                p->box = SpriteCollisionBox{p->x + (p->box.left - p->x) * fx, p->y + (p->box.top - p->y) * fy,
                                            p->x + (p->box.right - p->x) * fx, p->y + (p->box.bottom - p->y) * fy};
            }
        }
        const bool want = ref::SpriteSprite(a, b);
        ASSERT_EQ(Collision_SpriteSprite(a, b), want) << "case " << i << " " << Describe(a) << " vs " << Describe(b);
        (want ? hits : misses) += 1;
    }
    EXPECT_GE(hits, 200);
    EXPECT_GE(misses, 200);
}

// Pairs of unscaled, unturned sprites (the usual collision) take that walk
// without its divisions: at fractional places, with sprites up to 60 pixels
// a side and a pair now and then with one side mirrored (which takes the
// divisions), they must answer as the model does.
TEST_F(SpriteCollision, UnscaledPairsAgreeWithTheBruteForceModel)
{
    const ref::SpritePool pool(53, 16, 60);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-30, 30), margin(-2, 2);
    const auto place = [&](float xscale) {
        SpritePlacement p{};
        p.sprite = pool.sprites[rng() % pool.sprites.size()].get();
        p.frame = int32_t(rng() % 3);
        p.x = pos(rng);
        p.y = pos(rng);
        p.xscale = xscale;
        p.yscale = 1;
        const float left = p.x - float(p.sprite->originX) * xscale, right = left + float(p.sprite->width) * xscale;
        const float top = p.y - float(p.sprite->originY);
        p.box = SpriteCollisionBox{std::min(left, right) + margin(rng), top + margin(rng),
                                   std::max(left, right) + margin(rng), top + float(p.sprite->height) + margin(rng)};
        return p;
    };
    int hits = 0, misses = 0;
    for (int i = 0; i < 3000; ++i) {
        const SpritePlacement a = place(i % 10 == 0 ? -1.0f : 1.0f), b = place(1.0f);
        if (a.sprite->NineSliceEnabled() || b.sprite->NineSliceEnabled()) continue;
        const bool want = ref::SpriteSprite(a, b);
        ASSERT_EQ(Collision_SpriteSprite(a, b), want) << "case " << i << " " << Describe(a) << " vs " << Describe(b);
        (want ? hits : misses) += 1;
    }
    EXPECT_GE(hits, 300);
    EXPECT_GE(misses, 300);
}

// The unscaled walk's own edges, against the model: sprites wider than a
// 64-bit word and spans around the widest the walk carries (511 to 514
// centres), masks whose box is offset from the image or reaches past it,
// sprites without mask bits, boxes that share one pixel column or row, and
// places far enough out (around 2^22 to 2^24) that the float mapping repeats
// or skips a mask column.
TEST_F(SpriteCollision, UnscaledPairsAgreeWithTheModelAtTheWalksEdges)
{
    const ref::SpritePool pool(19, 12, 140);
    std::mt19937 rng(31);
    // Sprites without mask bits: solid wherever their rectangle is.
    std::vector<std::unique_ptr<CSprite>> bitless;
    for (const auto& [w, h] : {std::pair{5, 7}, std::pair{70, 3}}) {
        bitless.push_back(sprite_masks::BitmapSprite({std::vector<uint32_t>(size_t(w) * h, 0)}, w, h));
        bitless.back()->originX = w / 3;
    }
    // Bars 530 pixels long, one pixel in 40 solid, for the widest spans.
    std::vector<std::unique_ptr<CSprite>> bars;
    for (int k = 0; k < 3; ++k) {
        std::vector<uint32_t> pixels(530 * 3, 0);
        for (uint32_t& pixel : pixels) pixel = rng() % 40 == 0 ? 0xFF000000u : 0u;
        bars.push_back(sprite_masks::BitmapSprite({pixels}, 530, 3));
        bars.back()->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    }
    std::uniform_real_distribution<float> unit(0, 1), margin(-1.5f, 1.5f);
    const auto place = [&](const CSprite* sprite, float x, float y) {
        SpritePlacement p{};
        p.sprite = sprite;
        p.frame = int32_t(rng() % 3);
        p.x = x;
        p.y = y;
        p.xscale = p.yscale = 1;
        const float left = x - float(sprite->originX), top = y - float(sprite->originY);
        p.box = SpriteCollisionBox{left + margin(rng), top + margin(rng), left + float(sprite->width) + margin(rng),
                                   top + float(sprite->height) + margin(rng)};
        return p;
    };
    const auto pooled = [&] { return pool.sprites[rng() % pool.sprites.size()].get(); };
    std::map<int, std::pair<int, int>> outcomes; // per kind of case: hits, misses
    for (int i = 0; i < 4000; ++i) {
        const int kind = i % 5;
        SpritePlacement a{}, b{};
        if (kind == 0) { // anywhere near the origin, either side of it
            a = place(pooled(), unit(rng) * 80 - 40, unit(rng) * 80 - 40);
            b = place(pooled(), a.x + unit(rng) * 60 - 30, a.y + unit(rng) * 60 - 30);
        } else if (kind == 1) { // boxes sharing about one column or one row
            a = place(pooled(), unit(rng) * 20, unit(rng) * 20);
            b = place(pooled(), 0, 0);
            const float w = b.box.right - b.box.left, h = b.box.bottom - b.box.top;
            const bool across = rng() % 2 == 0;
            const float nudge = unit(rng) * 1.2f - 0.1f;
            b.box.left = across ? a.box.right - nudge : a.box.left + unit(rng) * 10 - 5;
            b.box.top = across ? a.box.top + unit(rng) * 10 - 5 : a.box.bottom - nudge;
            b.box.right = b.box.left + w;
            b.box.bottom = b.box.top + h;
            b.x = b.box.left + float(b.sprite->originX);
            b.y = b.box.top + float(b.sprite->originY);
        } else if (kind == 2) { // far out, where a float's step is a pixel or more
            const float base = ref::Pick(rng, {4194304.0f, 8388607.5f, 8388608.0f, 12582912.0f, 16777216.0f});
            a = place(pooled(), base + unit(rng) * 24, unit(rng) * 8);
            b = place(pooled(), a.x + unit(rng) * 30 - 15, a.y + unit(rng) * 16 - 8);
        } else if (kind == 3) { // bars overlapping by 510 to 514 pixels
            a = place(bars[rng() % bars.size()].get(), unit(rng) * 4 - 2, 0);
            b = place(bars[rng() % bars.size()].get(), a.x + float(16 + rng() % 5) + unit(rng) - 0.5f,
                      float(int32_t(rng() % 5) - 2) + unit(rng) * 0.5f);
        } else { // without mask bits on one side or both
            const CSprite* solid = bitless[rng() % bitless.size()].get();
            a = place(solid, unit(rng) * 30, unit(rng) * 10);
            b = place(rng() % 3 == 0 ? bitless[rng() % bitless.size()].get() : pooled(), a.x + unit(rng) * 40 - 20,
                      a.y + unit(rng) * 20 - 10);
        }
        if (a.sprite->NineSliceEnabled() || b.sprite->NineSliceEnabled()) continue;
        const bool want = ref::SpriteSprite(a, b);
        ASSERT_EQ(Collision_SpriteSprite(a, b), want)
            << "case " << i << " kind " << kind << " " << Describe(a) << " vs " << Describe(b);
        (want ? outcomes[kind].first : outcomes[kind].second) += 1;
    }
    // Each kind of case answers both ways often enough for the agreement to mean something.
    for (const auto& [kind, o] : outcomes) {
        EXPECT_GE(o.first, 30) << "hits of kind " << kind;
        EXPECT_GE(o.second, 30) << "misses of kind " << kind;
    }
}

// Two solid 4 x 4 squares (origin 0) whose boxes touch only at an edge.
TEST_F(SpriteCollision, BoxesTouchingAtAnEdgeMeetOnlyInTheWholePixelFamily)
{
    const std::unique_ptr<CSprite> s =
        sprite_masks::BitmapSprite({std::vector<uint32_t>(16, 0xFF000000u)}, 4, 4);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    // Default boxes run to the far edge of the last pixel; whole-pixel boxes end on it.
    SpritePlacement a{s.get(), 0, {0, 0, 4, 4}, 0, 0, 1, 1, 0};
    SpritePlacement b{s.get(), 0, {4, 0, 8, 4}, 4, 0, 1, 1, 0};
    EXPECT_FALSE(Collision_SpriteSprite(a, b));
    a.box = {0, 0, 3, 3};
    b.box = {3, 0, 6, 3};
    b.x = 3;
    EXPECT_TRUE(Collision_SpriteSpriteWholePixel(a, b)) << "the shared integer column";
}

TEST_F(SpriteCollision, NegativeScalesMeasureFromTheNeighbourPixelInTheWholePixelFamily)
{
    // A single solid pixel at column 0 of a 4 x 1 sprite, mirrored at x = 10:
    // the whole-pixel test measures from x - 1 = 9, the default one from 10.
    std::vector<uint32_t> pixels(4, 0);
    pixels[0] = 0xFF000000u;
    const std::unique_ptr<CSprite> s = sprite_masks::BitmapSprite({pixels}, 4, 1);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    const std::unique_ptr<CSprite> probe = sprite_masks::BitmapSprite({{0xFF000000u}}, 1, 1);
    probe->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    const SpritePlacement mirrored{s.get(), 0, {6, 0, 10, 0}, 10, 0, -1, 1, 0};
    const SpritePlacement at9{probe.get(), 0, {9, 0, 9, 0}, 9, 0, 1, 1, 0};
    const SpritePlacement at10{probe.get(), 0, {10, 0, 10, 0}, 10, 0, 1, 1, 0};
    EXPECT_TRUE(Collision_SpriteSpriteWholePixel(mirrored, at9));
    EXPECT_FALSE(Collision_SpriteSpriteWholePixel(mirrored, at10));
    // Default: the mirrored pixel covers 9 .. 10, whose centre 9.5 maps to column 0.5.
    const SpritePlacement mirroredDefault{s.get(), 0, {6, 0, 10, 1}, 10, 0, -1, 1, 0};
    const SpritePlacement cell{probe.get(), 0, {9, 0, 10, 1}, 9, 0, 1, 1, 0};
    EXPECT_TRUE(Collision_SpriteSprite(mirroredDefault, cell));
}

TEST_F(SpriteCollision, TinyAnglesRotateOnlyTheTestsThatUseTheEpsilon)
{
    // A one-pixel-high bar 600,000 pixels long: turned by 0.00005 degrees
    // its far end drops by 0.52 pixels, enough to move a pixel centre from
    // one row to the next.
    constexpr int32_t kLength = 600000;
    const std::unique_ptr<CSprite> s =
        sprite_masks::BitmapSprite({std::vector<uint32_t>(kLength, 0xFF000000u)}, kLength, 1);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    const SpritePlacement p{s.get(), 0, {0, -1, float(kLength), 2}, 0, 0, 1, 1, 0.00005f};
    const float far = float(kLength) - 0.5f;
    // Above the epsilon: the rectangle test turns the bar, so the centre
    // half a pixel above it lands inside ...
    EXPECT_TRUE(Collision_SpriteRect(p, far - 0.5f, -1, far + 0.5f, -0.2f));
    // ... below 0.0001: the point test does not.
    EXPECT_FALSE(Collision_SpritePoint(p, far, -0.5f));
    EXPECT_TRUE(Collision_SpritePoint(p, far, 0.5f));
    // The instance test turns it too.
    const std::unique_ptr<CSprite> dot = sprite_masks::BitmapSprite({{0xFF000000u}}, 1, 1);
    const SpritePlacement above{dot.get(), 0, {far - 0.5f, -1, far + 0.5f, 0}, far - 0.5f, -1, 1, 1, 0};
    EXPECT_TRUE(Collision_SpriteSprite(p, above));
}

TEST_F(SpriteCollision, ZeroLengthLinesTestOnePointAtTheTruncatedPosition)
{
    const std::unique_ptr<CSprite> s = sprite_masks::BitmapSprite({{0xFF000000u}}, 1, 1);
    s->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    const SpritePlacement p{s.get(), 0, {5.7f, 5.7f, 6.7f, 6.7f}, 5.7f, 5.7f, 1, 1, 0};
    // The instance counts as standing at (5, 5): its pixel covers 5 .. 6.
    EXPECT_TRUE(Collision_SpriteLine(p, 5.2f, 5.2f, 5.2f, 5.2f));
    EXPECT_FALSE(Collision_SpriteLine(p, 6.3f, 6.3f, 6.3f, 6.3f));
    EXPECT_TRUE(Collision_SpritePoint(p, 6.3f, 6.3f)) << "the point test keeps the fraction";
}

TEST_F(SpriteCollision, MirroredAndRotatedTilesCollideAtTheirTurnedPixels)
{
    // One solid pixel at (1, 0) of a 4 x 4 tile.
    std::vector<uint32_t> pixels(16, 0);
    pixels[1] = 0xFF000000u;
    const std::unique_ptr<CSprite> set = sprite_masks::BitmapSprite({pixels}, 4, 4);
    set->CreateCollisionMask(true, SPRITE_BBOX_FULL, {}, SPRITE_MASK_PRECISE, 0);
    const uint8_t* mask = set->GetCollisionMask(0);
    const TileCorners room{{0, 4, 4, 0}, {0, 0, 4, 4}};
    const TileCorners plain{{0, 4, 4, 0}, {0, 0, 4, 4}};
    const TileCorners mirrored{{4, 0, 0, 4}, {0, 0, 4, 4}};
    const TileCorners rotated{{0, 0, 4, 4}, {4, 0, 0, 4}}; // a quarter turn
    auto at = [&](const TileCorners& source, float x, float y) {
        return Collision_TileRect(set.get(), mask, room, source, x, y, x + 1, y + 1);
    };
    EXPECT_TRUE(at(plain, 1, 0));
    EXPECT_FALSE(at(plain, 2, 0));
    EXPECT_TRUE(at(mirrored, 2, 0)) << "column 1 seen from the right";
    EXPECT_FALSE(at(mirrored, 1, 0));
    EXPECT_TRUE(at(rotated, 3, 1)) << "the top row turned into the right column";
    EXPECT_FALSE(at(rotated, 1, 0));
    // A tile without a room width or height holds nothing.
    const TileCorners flat{{0, 0, 0, 0}, {0, 0, 4, 4}};
    EXPECT_FALSE(Collision_TileRect(set.get(), mask, flat, plain, 0, 0, 4, 4));
}

TEST_F(SpriteCollision, NineSliceSpritesAreTestedOverTheirWholeImage)
{
    // 9 x 9 with borders of 3 and a solid pixel only in the centre slice at (4, 4);
    // the mask box is that pixel alone, but the test maps through the slices.
    std::vector<uint32_t> pixels(81, 0);
    pixels[4 * 9 + 4] = 0xFF000000u;
    const std::unique_ptr<CSprite> s = sprite_masks::BitmapSprite({pixels}, 9, 9);
    s->CreateCollisionMask(true, SPRITE_BBOX_AUTOMATIC, {}, SPRITE_MASK_PRECISE, 0);
    ASSERT_EQ(s->bboxLeft, 4);
    auto* nine = new CNineSliceData();
    nine->left = nine->top = nine->right = nine->bottom = 3;
    nine->enabled = true;
    s->nineSlice = nine;
    // Drawn 3x as large: the borders keep 3 pixels, the centre's 3 columns
    // stretch over the middle 21, column 4 over room pixels 10 .. 17.
    const SpritePlacement p{s.get(), 0, {0, 0, 27, 27}, 0, 0, 3, 3, 0};
    EXPECT_TRUE(Collision_SpriteRect(p, 13, 13, 14, 14)) << "the stretched centre pixel";
    EXPECT_FALSE(Collision_SpriteRect(p, 1, 1, 2, 2)) << "a corner";
    s->nineSlice = nullptr;
}

TEST_F(SpriteCollision, SpritesWithoutFramesOrScaleMeetNothing)
{
    const std::unique_ptr<CSprite> s = sprite_masks::BitmapSprite({{0xFF000000u}}, 1, 1);
    SpritePlacement p{s.get(), 0, {0, 0, 1, 1}, 0, 0, 1, 1, 0};
    EXPECT_TRUE(Collision_SpriteRect(p, 0, 0, 1, 1)) << "a frame without a mask is solid";
    p.xscale = 0;
    EXPECT_FALSE(Collision_SpriteSprite(p, p));
    EXPECT_FALSE(Collision_SpritePoint(p, 0.5f, 0.5f));
    p.xscale = 1;
    s->frameCount = 0;
    EXPECT_FALSE(Collision_SpriteRect(p, 0, 0, 1, 1));
    EXPECT_FALSE(Collision_SpriteSprite(p, p));
    s->frameCount = 1;
}

} // namespace
