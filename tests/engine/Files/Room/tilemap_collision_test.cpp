// Tilemaps as collision targets against a per-cell brute force over every
// cell of the map (masks, flags, shapes past the map's edges), the tile
// corners in the tile set's image, and shapes far too large or far away.

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Room/Tilemap_Collision.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/engine/Files/Room/tilemap_test_support.h"

using namespace world_test;

namespace {

// Compares the tilemap collision functions with BruteForce, a plain walk over every cell that
// hands each filled cell's box to a test written for the shape at hand. RandomCells refills the
// map between rounds, and the generators have fixed seeds, so a failure repeats. The expected
// boxes rest on the tile size, map position and layer offset chosen in SetUp, which have to change
// together with the numbers in BruteForce. The game options and the global tile mask are shared
// with other tests, so TearDown restores them.
class TilemapCollisionTest : public TileWorldTest {
protected:
    void SetUp() override
    {
        TileWorldTest::SetUp();
        savedOptions_ = GameOptions_Get();
        tileSet_ = AddTileSet(16, 12, 40, 1, 0);
        layer_ = Layer_Create(room_, 0, "Ground", LayerKind_Room);
        layer_->m_XOffset = 5.0f;
        layer_->m_YOffset = -3.0f;
        // Position plus layer offset puts the corner at (10 + 5, 20 - 3) = (15, 17). With 20 by 15
        // cells of 16 by 12, the map ends at (335, 197).
        map_ = Tilemap_Create(room_, layer_, tileSet_, 10.0f, 20.0f, 20, 15);
    }
    void TearDown() override
    {
        GameOptions_Set(savedOptions_);
        Tilemap_SetGlobalMask(0x7FFFFFFF);
        TileWorldTest::TearDown();
    }

    // Every cell the test meets, found by walking the whole map.
    template <typename Meets>
    bool BruteForce(Meets&& meets) const
    {
        const double left = 15.0, top = 17.0; // position plus layer offsets
        for (int32_t cy = 0; cy < map_->m_Height; ++cy) {
            for (int32_t cx = 0; cx < map_->m_Width; ++cx) {
                const uint32_t word = map_->m_pCells[cx + cy * map_->m_Width] & map_->m_TileMask &
                                      Tilemap_GetGlobalMask();
                // A cell counts when index bits are left after both masks. Mirror, flip or rotate
                // flags on their own do not make a tile.
                if ((word & Tile_IndexMask) == 0) continue;
                const double x0 = left + cx * 16.0, y0 = top + cy * 12.0;
                if (meets(x0, y0, x0 + 16.0, y0 + 12.0)) return true;
            }
        }
        return false;
    }

    void RandomCells(std::mt19937& rng, double fill)
    {
        std::uniform_real_distribution<double> unit(0, 1);
        for (int32_t i = 0; i < map_->m_Width * map_->m_Height; ++i) {
            uint32_t word = 0;
            // Gives tiles 1 to 39. Index 0 is the empty cell and is left to the fill rate.
            if (unit(rng) < fill) word = static_cast<uint32_t>(1 + rng() % 39);
            // Flags and the bits the masks take away; some cells empty
            // only once masked.
            word |= static_cast<uint32_t>(rng()) & 0xF0000000u;
            // Bits 31 and 18. The mask 0x0003FFFF keeps bits 0 to 17 and so clears this word
            // completely.
            if (unit(rng) < 0.1) word = 0x80000000u | 0x40000u;
            map_->m_pCells[i] = word;
        }
    }

    int32_t tileSet_ = -1;
    CLayer* layer_ = nullptr;
    CLayerTilemapElement* map_ = nullptr;
    uint64_t savedOptions_ = 0;
};

// The segment meets a closed rectangle (Liang-Barsky).
bool SegmentMeetsRect(double x1, double y1, double x2, double y2, double l, double t, double r, double b)
{
    // lo to hi is the part of the segment, as fractions of its length, that is still inside the
    // sides checked so far.
    double lo = 0, hi = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    // The distance from the start point to each side, negative when the start lies outside that
    // side.
    const double q[4] = {x1 - l, r - x1, y1 - t, b - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it is either outside for its whole length or
        // not limited by it. This also keeps the division below from having a zero divisor.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double u = q[i] / p[i];
        // A negative p enters across the side and raises lo; a positive one leaves and lowers hi.
        // From (0,0) to (10,0) against x 4 to 6, lo becomes 0.4 and hi 0.6, so they meet.
        if (p[i] < 0) lo = std::max(lo, u);
        else hi = std::min(hi, u);
        // Equal values are a single shared point, which still counts as meeting.
        if (lo > hi) return false;
    }
    return true;
}

TEST_F(TilemapCollisionTest, ShapesMeetWhatAPerCellBruteForceFinds)
{
    std::mt19937 rng(5);
    // Wider than the map on every side, so shapes also fall partly or wholly outside it.
    std::uniform_real_distribution<float> pos(-100, 450), size(0, 60);
    // 0x7FFFFFF0 takes the low four bits away, which empties tiles 1 to 15 and turns tile 17 into
    // 16.
    const uint32_t masks[] = {0x7FFFFFFF, 0xFFFFFFFF, 0x7FFFFFF0, 0x0003FFFF};
    for (int round = 0; round < 40; ++round) {
        RandomCells(rng, round % 2 == 0 ? 0.05 : 0.3);
        map_->m_TileMask = masks[rng() % 4];
        Tilemap_SetGlobalMask(masks[rng() % 4]);
        for (int n = 0; n < 100; ++n) {
            const float x = pos(rng), y = pos(rng), w = size(rng), h = size(rng);
            // Chosen at random but left out of the expected result: for these plain shapes the
            // precise flag must make no difference.
            const bool precise = rng() % 2 == 0;
            // Left and right are passed swapped, so the function has to put them in order itself.
            // Touching edges count as a hit.
            ASSERT_EQ(Tilemap_CollisionRectangle(map_, x + w, y, x, y + h, precise),
                      BruteForce([&](double l, double t, double r, double b) {
                          return x <= r && l <= x + w && y <= b && t <= y + h;
                      }));
            ASSERT_EQ(Tilemap_CollisionPoint(map_, x, y, precise),
                      BruteForce([&](double l, double t, double r, double b) {
                          return l <= x && x <= r && t <= y && y <= b;
                      }));
            const float x2 = pos(rng), y2 = pos(rng);
            ASSERT_EQ(Tilemap_CollisionLine(map_, x, y, x2, y2, precise),
                      BruteForce([&](double l, double t, double r, double b) {
                          return SegmentMeetsRect(x, y, x2, y2, l, t, r, b);
                      }));
            // The expected result divides by half the width and half the height, so a flat ellipse
            // is skipped.
            if (w > 0 && h > 0) {
                const double cx = x + w / 2.0, cy = y + h / 2.0;
                ASSERT_EQ(Tilemap_CollisionEllipse(map_, x, y, x + w, y + h, precise),
                          BruteForce([&](double l, double t, double r, double b) {
                              // The point of the cell nearest the centre, found for each axis
                              // alone. Divided by the half axes, the ellipse becomes a circle of
                              // radius 1, so the cell is met when that point is within 1.
                              const double px = std::clamp(cx, l, r), py = std::clamp(cy, t, b);
                              const double ex = (px - cx) / (w / 2.0), ey = (py - cy) / (h / 2.0);
                              return ex * ex + ey * ey <= 1.0;
                          }));
            }
        }
    }
}

TEST_F(TilemapCollisionTest, PlacedInstancesMeetCellsTheyShareAreaWith)
{
    const int32_t sprite = Sprite_AddEmpty("spr_tile_probe");
    CSprite* s = Sprite_Get(sprite);
    s->width = s->height = 10;
    s->bboxLeft = s->bboxTop = 0;
    // The box limits are inclusive, so 0 to 9 covers the sprite's 10 pixels. With the origin at 0
    // the box starts at the instance's position.
    s->bboxRight = s->bboxBottom = 9;
    s->originX = s->originY = 0;
    s->SetCollisionKind(SPRITE_COLLISION_PRECISE);
    s->frameCount = 1; // one frame without a mask: solid over its box
    MakeObject(0);
    FinishObjects();
    CInstance* probe = room_->CreateInstance(0, 0, 0);
    probe->SetSpriteIndex(sprite);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> pos(-40, 400);
    for (const bool whole : {false, true}) {
        const uint64_t bit = uint64_t{1} << Optn_BitWholePixelCollision;
        GameOptions_Set(whole ? savedOptions_ | bit : savedOptions_ & ~bit);
        // The option changes how the box is computed, so a box kept from the previous pass must
        // not be used again.
        probe->m_Instflags |= INSTANCE_FLAG_BBOX_DIRTY;
        for (int round = 0; round < 20; ++round) {
            RandomCells(rng, 0.1);
            for (int n = 0; n < 200; ++n) {
                // Whole and fractional positions, so edges touch often.
                float x = pos(rng), y = pos(rng);
                if (n % 2 == 0) {
                    x = std::round(x);
                    y = std::round(y);
                }
                // At x = 20 the box runs from 20 to 29 with whole pixels and from 20 to 30
                // without.
                const double e = whole ? 1.0 : 0.0; // whole pixels end on the last pixel
                const double l = whole ? std::nearbyint(x) : x, t = whole ? std::nearbyint(y) : y;
                const double r = l + 10.0 - e, b = t + 10.0 - e;
                const bool boxes = Tilemap_CollisionInstance(map_, probe, x, y, false);
                ASSERT_EQ(boxes, BruteForce([&](double cl, double ct, double cr, double cb) {
                              // Whole pixels compare the last pixel on both sides: a cell from 15
                              // to 31 ends on pixel 30, so a box starting at 31 misses it. Without
                              // them the comparison is strict, and a shared edge is no hit.
                              if (whole) return l <= cr - 1 && cl <= r && t <= cb - 1 && ct <= b;
                              return l < cr && cl < r && t < cb && ct < b;
                          }))
                    << whole << " " << x << "," << y;
                // The precise test samples pixel centres: it meets no more
                // than the boxes, and, whole pixels being whole, as much.
                if (n % 3 == 0) {
                    const bool precise = Tilemap_CollisionInstance(map_, probe, x, y, true);
                    // With fractional positions and overlapping boxes, the samples may or may not
                    // land in a tile, so that case is not checked.
                    if (whole || !boxes) {
                        ASSERT_EQ(precise, boxes) << whole << " " << x << "," << y;
                    }
                }
            }
        }
    }
    // The instance itself stayed where it was.
    EXPECT_EQ(probe->i_x, 0.0f);
}

TEST_F(TilemapCollisionTest, HugeFarAndBrokenShapesVisitOnlyTheMap)
{
    for (int32_t i = 0; i < map_->m_Width * map_->m_Height; ++i) map_->m_pCells[i] = 0;
    // Column 7, row 3, in a map 20 cells wide: the one filled cell of this test.
    map_->m_pCells[7 + 3 * 20] = 5;
    // A cell at (15 + 7 * 16, 17 + 3 * 12) = (127, 53) .. (143, 65).
    EXPECT_TRUE(Tilemap_CollisionRectangle(map_, -1e30f, -1e30f, 1e30f, 1e30f, false));
    // This line runs along x = y, so at the cell's heights, 53 to 65, it is still left of 127.
    // Both sides are expected to say no.
    EXPECT_TRUE(Tilemap_CollisionLine(map_, -1e9f, -1e9f, 1e9f, 1e9f + 0.0f, false) ==
                SegmentMeetsRect(-1e9, -1e9, 1e9, 1e9, 127, 53, 143, 65));
    EXPECT_FALSE(Tilemap_CollisionRectangle(map_, 1e9f, 1e9f, 2e9f, 2e9f, false));
    EXPECT_FALSE(Tilemap_CollisionRectangle(map_, -INFINITY, -INFINITY, -1e38f, -1e38f, false));
    EXPECT_FALSE(Tilemap_CollisionPoint(map_, std::nanf(""), 60, false));
    EXPECT_TRUE(Tilemap_CollisionPoint(map_, 143, 65, false));  // the far corner, touching
    EXPECT_FALSE(Tilemap_CollisionPoint(map_, 143.01f, 65, false));
    // Centre (150, 60) with half axes 50 and 20. The nearest point of the cell is (143, 60), and
    // (7 / 50) squared is about 0.02, well within 1.
    EXPECT_TRUE(Tilemap_CollisionEllipse(map_, 100, 40, 200, 80, false));
    // A tile set without a size, or no cells, meets nothing.
    Background_Get(tileSet_)->tile_width = 0;
    // The same rectangle hit above while the tiles had a width. A width of 0 must be caught before
    // positions are divided by it.
    EXPECT_FALSE(Tilemap_CollisionRectangle(map_, -1e30f, -1e30f, 1e30f, 1e30f, false));
    EXPECT_FALSE(Tilemap_CollisionRectangle(nullptr, 0, 0, 1, 1, false));
}

TEST_F(TilemapCollisionTest, TileCornersInTheImageFollowMirrorFlipAndRotate)
{
    CBackground* set = Background_Get(tileSet_);
    // With a border on both sides of a tile, the step is 16 + 2 * 2 = 20 across and 12 + 2 * 1 =
    // 14 down. Tile 6 in 4 columns is 6 % 4 = 2 across and 6 / 4 = 1 down.
    set->tile_columns = 4;
    set->tile_border_x = 2;
    set->tile_border_y = 1;
    // Tile 6: column 2, row 1: left 2 * 20 + 2 = 42, top 1 * 14 + 1 = 15,
    // right 58, bottom 27. Corners TL, TR, BR, BL.
    struct Case {
        uint32_t flags;
        float x[4];
        float y[4];
    };
    // Mirror swaps the x values and flip the y values. Rotate is a quarter turn clockwise: the top
    // left shows the image's bottom left, (42, 27). The three flags together add a half turn, so
    // the top left shows the top right, (58, 15).
    const Case cases[] = {
        {0, {42, 58, 58, 42}, {15, 15, 27, 27}},
        {Tile_Mirror, {58, 42, 42, 58}, {15, 15, 27, 27}},
        {Tile_Flip, {42, 58, 58, 42}, {27, 27, 15, 15}},
        {Tile_Rotate, {42, 42, 58, 58}, {27, 15, 15, 27}},
        {Tile_Mirror | Tile_Flip | Tile_Rotate, {58, 58, 42, 42}, {15, 27, 27, 15}},
    };
    for (const Case& c : cases) {
        const TileCorners got = Tilemap_TileSourceCorners(set, 6 | c.flags, 0.0f);
        // Exact comparison works because the corners are small whole numbers, which a float holds
        // without rounding.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got.x[i], c.x[i]) << std::hex << c.flags << " corner " << i;
            EXPECT_EQ(got.y[i], c.y[i]) << std::hex << c.flags << " corner " << i;
        }
    }
}

} // namespace
