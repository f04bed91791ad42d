// The texture table on a real device: slots are reused and made from raw or
// stored pixels as the byte count says, and every texture and page-entry
// draw puts exactly the page pixels the rectangle arithmetic names where it
// names them (point sampling, so each drawn pixel is one page texel). The
// expected frames are composed here from the page pixels, never from the
// drawing code.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

constexpr int32_t PW = 32;
constexpr int32_t PH = 16;
constexpr uint32_t Background = Rgba(1, 2, 3);

// Every page texel differs from every other one.
uint32_t PageTexel(int32_t x, int32_t y) { return Rgba(x * 7 + 3, y * 13 + 5, (x + y) % 2 == 0 ? 60 : 200); }

std::vector<uint32_t> PagePixels()
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < PH; ++y) {
        for (int32_t x = 0; x < PW; ++x) out.push_back(PageTexel(x, y));
    }
    return out;
}

// A frame of W x H pixels filled with the background.
using Frame = std::vector<uint32_t>;

// Paints the parallelogram with corners tl, tr and bl (the fourth implied)
// with the page rectangle [u0, u1) x [v0, v1): each pixel whose centre lies
// inside takes the texel under the matching point of the rectangle.
struct Point {
    double x, y;
};

void Paint(Frame& frame, int32_t frameW, int32_t frameH, Point tl, Point tr, Point bl, double u0, double v0,
           double u1, double v1, uint32_t (*texel)(int32_t, int32_t))
{
    const Point ex{tr.x - tl.x, tr.y - tl.y};
    const Point ey{bl.x - tl.x, bl.y - tl.y};
    const double det = ex.x * ey.y - ex.y * ey.x;
    ASSERT_NE(det, 0.0);
    for (int32_t py = 0; py < frameH; ++py) {
        for (int32_t px = 0; px < frameW; ++px) {
            const double cx = px + 0.5 - tl.x;
            const double cy = py + 0.5 - tl.y;
            const double s = (cx * ey.y - cy * ey.x) / det;
            const double t = (ex.x * cy - ex.y * cx) / det;
            if (s <= 0.0 || s >= 1.0 || t <= 0.0 || t >= 1.0) continue;
            const auto u = static_cast<int32_t>(std::floor(u0 + s * (u1 - u0)));
            const auto v = static_cast<int32_t>(std::floor(v0 + t * (v1 - v0)));
            frame[static_cast<size_t>(py) * frameW + px] = texel(u, v);
        }
    }
}

// A corner at (dx, dy) from the pivot, turned by angle as the draws turn it.
Point Turn(double x, double y, double dx, double dy, float angle)
{
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    return {x + dx * c + dy * s, y - dx * s + dy * c};
}

class TextureTable : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        GR_SetTextureInterpolation(false);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        const std::vector<uint32_t> pixels = PagePixels();
        page_ = GR_Texture_CreateFromPixels(PW, PH, pixels.data(), PW * PH * 4, SurfaceFormat_RGBA8, 0);
        ASSERT_GE(page_, 0);
    }

    void TearDown() override
    {
        GR_Texture_FreeNative(page_);
        Draw_SetCornerIds(false);
        Draw_SetAlpha(1.0f);
        GR_SetDrawDepth(0.0f);
        GraphicsTest::TearDown();
    }

    TexturePageEntry Entry(int16_t x, int16_t y, int16_t w, int16_t h, int16_t xOffset, int16_t yOffset,
                           int16_t untrimmedW, int16_t untrimmedH) const
    {
        return {x, y, w, h, xOffset, yOffset, w, h, untrimmedW, untrimmedH, static_cast<int16_t>(page_)};
    }

    static Frame Blank() { return Frame(static_cast<size_t>(W) * H, Background); }

    // Differences as "(x, y) got / expected" lines, at most a few.
    static std::string Differences(const Frame& got, const Frame& expected)
    {
        std::string out;
        int shown = 0;
        for (int32_t y = 0; y < H; ++y) {
            for (int32_t x = 0; x < W; ++x) {
                const size_t i = static_cast<size_t>(y) * W + x;
                if (got[i] != expected[i] && shown++ < 8) {
                    out += "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(got[i]) +
                           " / " + std::to_string(expected[i]) + "\n";
                }
            }
        }
        return out;
    }

    int32_t page_ = -1;
};

TEST_F(TextureTable, PageEntryDrawsPlaceTheTrimmedImageByOriginScaleAndQuarterTurns)
{
    // A 6 x 5 trimmed image at (4, 2) on the page, sitting at (2, 1) inside
    // its 9 x 8 untrimmed image.
    TexturePageEntry e = Entry(4, 2, 6, 5, 2, 1, 9, 8);
    const double u0 = 4, v0 = 2, u1 = 10, v1 = 7;

    // The plain draw: the trimmed image at its offset from (10, 7).
    BeginFrame(Background);
    EXPECT_TRUE(GR_TPE_Draw(&e, 10.0f, 7.0f));
    Frame expected = Blank();
    Paint(expected, W, H, {12, 8}, {18, 8}, {12, 13}, u0, v0, u1, v1, PageTexel);
    Frame got = ReadFrame();
    EXPECT_EQ(got, expected) << Differences(got, expected);

    struct Case {
        float xscale, yscale, angle;
    };
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    for (const Case c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{-1, 1, 0}, Case{1, -2, 0}, Case{1, 1, quarter},
                         Case{1, 1, -quarter}, Case{2, 1, 2 * quarter}, Case{1, 1, 0.0005f}}) {
        SCOPED_TRACE("scale " + std::to_string(c.xscale) + " x " + std::to_string(c.yscale) + ", angle " +
                     std::to_string(c.angle));
        // Origin (3, 2) of the untrimmed image at (16, 12).
        const double x = 16, y = 12, ox = 3, oy = 2;
        const double left = (e.xOffset - ox) * c.xscale;
        const double top = (e.yOffset - oy) * c.yscale;
        const double right = (e.xOffset + e.cropWidth - ox) * c.xscale;
        const double bottom = (e.yOffset + e.cropHeight - oy) * c.yscale;
        // Below the smallest angle the quad stays axis-aligned.
        const float turn = std::fabs(c.angle) < 0.001f ? 0.0f : c.angle;
        BeginFrame(Background);
        EXPECT_TRUE(GR_TPE_DrawExt(&e, static_cast<float>(ox), static_cast<float>(oy), static_cast<float>(x),
                                   static_cast<float>(y), c.xscale, c.yscale, c.angle, 0xFFFFFF, 1.0f));
        expected = Blank();
        Paint(expected, W, H, Turn(x, y, left, top, turn), Turn(x, y, right, top, turn),
              Turn(x, y, left, bottom, turn), u0, v0, u1, v1, PageTexel);
        got = ReadFrame();
        EXPECT_EQ(got, expected) << Differences(got, expected);
    }
}

TEST_F(TextureTable, PartDrawsStopAtTheTrimmedImageButGeneralDrawsReachPastIt)
{
    const uint32_t white[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    struct Case {
        const char* name;
        TexturePageEntry entry;
        float left, top, width, height, x, y;
        // Screen and page rectangles of each draw: x, y, w, h and page x, y.
        int32_t partRect[6];
        int32_t generalRect[6];
    };
    const Case cases[] = {
        // Left 10, width 20 of a 20-wide entry without border: 10 columns,
        // and 20 for the general draw, the last 10 from the page beyond.
        {"past the right", Entry(1, 3, 20, 4, 0, 0, 20, 4), 10, 0, 20, 4, 2, 2, {2, 2, 10, 4, 11, 3},
         {2, 2, 20, 4, 11, 3}},
        // A part starting in the trimmed-away border moves right and down by
        // what it loses there.
        {"from the border", Entry(2, 1, 8, 6, 3, 2, 12, 10), 1, 0, 5, 4, 4, 4, {6, 6, 3, 2, 2, 1},
         {6, 6, 3, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool general : {false, true}) {
            TexturePageEntry e = c.entry;
            BeginFrame(Background);
            const bool drawn =
                general ? GR_TPE_DrawGeneral(&e, c.left, c.top, c.width, c.height, c.x, c.y, 1, 1, 0, white, 1.0f)
                        : GR_TPE_DrawPartExt(&e, c.left, c.top, c.width, c.height, c.x, c.y, 1, 1, 0, 0xFFFFFF, 1.0f);
            EXPECT_TRUE(drawn);
            const int32_t* r = general ? c.generalRect : c.partRect;
            Frame expected = Blank();
            Paint(expected, W, H, {double(r[0]), double(r[1])}, {double(r[0] + r[2]), double(r[1])},
                  {double(r[0]), double(r[1] + r[3])}, r[4], r[5], r[4] + r[2], r[5] + r[3], PageTexel);
            const Frame got = ReadFrame();
            EXPECT_EQ(got, expected) << (general ? "general\n" : "part\n") << Differences(got, expected);
        }
    }

    // A part wholly inside the trimmed-away border draws nothing.
    TexturePageEntry bordered = Entry(2, 1, 8, 6, 3, 2, 12, 10);
    BeginFrame(Background);
    EXPECT_FALSE(GR_TPE_DrawPartExt(&bordered, 0, 0, 3, 2, 4, 4, 1, 1, 0, 0xFFFFFF, 1.0f));
    EXPECT_FALSE(GR_TPE_DrawGeneral(&bordered, 0, 0, 3, 2, 4, 4, 1, 1, 0, white, 1.0f));
    EXPECT_EQ(ReadFrame(), Blank());
}

// A 4 x 3 texture whose texels are page texels (10 + x, 10 + y).
uint32_t SmallTexel(int32_t x, int32_t y) { return PageTexel(10 + x, 10 + y); }

TEST_F(TextureTable, TiledDrawsCoverTheAreaOnTheirGrid)
{
    std::vector<uint32_t> small;
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 4; ++x) small.push_back(SmallTexel(x, y));
    }
    const int32_t id = GR_Texture_CreateFromPixels(4, 3, small.data(), 4 * 3 * 4, SurfaceFormat_RGBA8, 0);
    auto mod = [](int32_t a, int32_t m) { return ((a % m) + m) % m; };

    // Both ways across the whole frame, on the grid through (5, 2).
    BeginFrame(Background);
    EXPECT_TRUE(GR_Texture_DrawTiled(id, 0, 0, 5, 2, 1, 1, true, true, 0, 0, W, H, 0xFFFFFF, 1.0f));
    Frame expected = Blank();
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) expected[static_cast<size_t>(y) * W + x] = SmallTexel(mod(x - 5, 4), mod(y - 2, 3));
    }
    Frame got = ReadFrame();
    EXPECT_EQ(got, expected) << Differences(got, expected);

    // Across only: one row at y.
    BeginFrame(Background);
    EXPECT_TRUE(GR_Texture_DrawTiled(id, 0, 0, 5, 2, 1, 1, true, false, 0, 0, W, H, 0xFFFFFF, 1.0f));
    expected = Blank();
    for (int32_t y = 2; y < 5; ++y) {
        for (int32_t x = 0; x < W; ++x) expected[static_cast<size_t>(y) * W + x] = SmallTexel(mod(x - 5, 4), y - 2);
    }
    got = ReadFrame();
    EXPECT_EQ(got, expected) << Differences(got, expected);
    GR_Texture_FreeNative(id);

    // An entry tiles the view with its untrimmed size, each tile its
    // trimmed image at its offset.
    TexturePageEntry e = Entry(4, 2, 6, 5, 2, 1, 9, 8);
    BeginFrame(Background);
    EXPECT_TRUE(GR_TPE_DrawTiled(&e, 0, 0, 3, 1, 1, 1, true, true, 0xFFFFFF, 1.0f));
    expected = Blank();
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            const int32_t rx = mod(x - (3 + 2), 9);
            const int32_t ry = mod(y - (1 + 1), 8);
            if (rx < 6 && ry < 5) expected[static_cast<size_t>(y) * W + x] = PageTexel(4 + rx, 2 + ry);
        }
    }
    got = ReadFrame();
    EXPECT_EQ(got, expected) << Differences(got, expected);

    // A vanishing scale, or an entry without an untrimmed size, is done
    // without drawing anything.
    BeginFrame(Background);
    EXPECT_TRUE(GR_TPE_DrawTiled(&e, 0, 0, 3, 1, 0.0f, 1, true, true, 0xFFFFFF, 1.0f));
    TexturePageEntry flat = Entry(4, 2, 6, 5, 0, 0, 0, 0);
    EXPECT_TRUE(GR_TPE_DrawTiled(&flat, 0, 0, 3, 1, 1, 1, true, true, 0xFFFFFF, 1.0f));
    EXPECT_EQ(ReadFrame(), Blank());
}

TEST_F(TextureTable, GeneralDrawsCarryCornerIdsAndTheirOwnAlphaRounding)
{
    const std::vector<uint32_t> white(16, 0xFFFFFFFF);
    const int32_t id = GR_Texture_CreateFromPixels(4, 4, white.data(), 64, SurfaceFormat_RGBA8, 0);
    const uint32_t black[4] = {0, 0, 0, 0};

    // Corner ids: bit 0 of red and of blue number the corners 0-3.
    Draw_SetCornerIds(true);
    BeginFrame(Background);
    EXPECT_TRUE(GR_Texture_DrawGeneral(id, 0, 0, 4, 4, 0, 0, W / 4.0f, H / 4.0f, 0, black, 1.0f));
    const Frame frame = ReadFrame();
    struct Corner {
        int32_t x, y;
        uint32_t red, blue;
    };
    for (const Corner c : {Corner{0, 0, 0, 0}, Corner{W - 1, 0, 1, 0}, Corner{W - 1, H - 1, 0, 1},
                           Corner{0, H - 1, 1, 1}}) {
        const uint32_t pixel = At(frame, c.x, c.y);
        EXPECT_EQ(Red(pixel), c.red) << c.x << ", " << c.y;
        EXPECT_EQ(Blue(pixel), c.blue) << c.x << ", " << c.y;
    }
    const uint32_t* corners = Draw_CornerColours(0x000000, 1.0f);
    EXPECT_EQ(std::vector<uint32_t>(corners, corners + 4),
              (std::vector<uint32_t>{0xFF000000, 0xFF000001, 0xFF010000, 0xFF010001}));
    Draw_SetCornerIds(false);
    corners = Draw_CornerColours(0xFFFFFF, 1.0f);
    EXPECT_EQ(std::vector<uint32_t>(corners, corners + 4), std::vector<uint32_t>(4, 0xFFFFFFFF));

    // The texture's general draw truncates alpha x 255, the entry's rounds it.
    TexturePageEntry e{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, static_cast<int16_t>(id)};
    const uint32_t grey[4] = {0x808080, 0x808080, 0x808080, 0x808080};
    BeginFrame(Background);
    GR_Texture_DrawGeneral(id, 0, 0, 4, 4, 0, 0, 1, 1, 0, grey, 0.999f);
    GR_TPE_DrawGeneral(&e, 0, 0, 4, 4, 8, 0, 1, 1, 0, grey, 0.999f);
    const Frame alphas = ReadFrame();
    EXPECT_EQ(At(alphas, 1, 1), Rgba(128, 128, 128, 254));
    EXPECT_EQ(At(alphas, 9, 1), Rgba(128, 128, 128, 255));
    GR_Texture_FreeNative(id);
}

TEST_F(TextureTable, WholeTextureDrawsUseTheDrawAlphaAndMendAZeroSize)
{
    BeginFrame(Background);
    Draw_SetAlpha(0.5f);
    EXPECT_TRUE(GR_Texture_Draw(page_, 0, 0));
    Frame got = ReadFrame();
    EXPECT_EQ(At(got, 3, 4), (PageTexel(3, 4) & 0xFFFFFF) | 127u << 24);
    Draw_SetAlpha(1.0f);

    // A slot without size draws, and stays, 8 x 8.
    TextureSlot* slot = GR_Texture_Get(page_);
    slot->width = 0;
    BeginFrame(Background);
    EXPECT_TRUE(GR_Texture_DrawExt(page_, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f));
    EXPECT_EQ(slot->width, 8);
    EXPECT_EQ(slot->height, 8);
    EXPECT_EQ(slot->invWidth, 0.125f);
    got = ReadFrame();
    // Texture coordinates 0 to 8 x 0.125: the whole page squeezed into it.
    EXPECT_EQ(At(got, 0, 0), PageTexel(2, 1));
    EXPECT_EQ(At(got, 7, 7), PageTexel(30, 15));
    EXPECT_EQ(At(got, 8, 8), Background);

    // Nothing to draw: a free id, a null entry, an entry of a free slot.
    EXPECT_FALSE(GR_Texture_Draw(9999, 0, 0));
    EXPECT_FALSE(GR_TPE_Draw(nullptr, 0, 0));
    TexturePageEntry orphan{0, 0, 4, 4, 0, 0, 4, 4, 4, 4, 9999};
    EXPECT_FALSE(GR_TPE_DrawExt(&orphan, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1.0f));

    // A zero crop size is mended in the entry to one pixel.
    TexturePageEntry thin = Entry(2, 2, 0, 3, 0, 0, 1, 3);
    thin.cropWidth = 0;
    BeginFrame(Background);
    EXPECT_TRUE(GR_TPE_Draw(&thin, 5, 5));
    EXPECT_EQ(thin.cropWidth, 1);
}

TEST_F(TextureTable, SlotsAreReusedAndRawOrStoredBytesChooseHowTheTextureIsMade)
{
    const std::vector<uint32_t> pixels(4 * 4, Rgba(9, 9, 9));
    const int32_t a = GR_Texture_CreateFromPixels(4, 4, pixels.data(), 64, SurfaceFormat_RGBA8, 0);
    const int32_t b = GR_Texture_CreateFromPixels(4, 4, pixels.data(), 64, SurfaceFormat_RGBA8, 0);
    const int32_t c = GR_Texture_CreateFromPixels(4, 4, pixels.data(), 64, SurfaceFormat_RGBA8, 0);
    GR_Texture_FreeNative(b);
    EXPECT_EQ(GR_Texture_Get(b), nullptr);
    EXPECT_EQ(GR_Texture_CreateFromPixels(2, 2, pixels.data(), 16, SurfaceFormat_RGBA8, 0), b);

    // A byte count other than width x height x 4 is a stored image: a "RAW "
    // image of 16 x 16 pixels shown as a 10 x 10 texture covers 10/16 of it.
    std::vector<uint8_t> raw(16 + 16 * 16 * 4, 0x7F);
    const int32_t header[4] = {0x20574152, 16, 16, 0};
    std::memcpy(raw.data(), header, 16);
    const int32_t stored = GR_Texture_CreateFromPixels(10, 10, raw.data(), static_cast<uint32_t>(raw.size()),
                                                       SurfaceFormat_RGBA8, 0);
    ASSERT_GE(stored, 0);
    const TextureSlot* slot = GR_Texture_Get(stored);
    EXPECT_EQ(slot->width, 10);
    EXPECT_EQ(slot->nativeWidth, 16);
    EXPECT_FLOAT_EQ(GR_Texture_GetUVWidth(stored), 10.0f / 16.0f);
    EXPECT_FLOAT_EQ(GR_Texture_GetUVHeight(stored), 10.0f / 16.0f);
    // Flag 0x80 takes the bytes as pixels whatever their count.
    const int32_t forced = GR_Texture_CreateFromPixels(4, 4, raw.data(), static_cast<uint32_t>(raw.size()),
                                                       SurfaceFormat_RGBA8, NativeCreate_RawCopy);
    EXPECT_EQ(GR_Texture_Get(forced)->nativeWidth, 4);
    // Bytes that are neither make no texture.
    EXPECT_EQ(GR_Texture_CreateFromPixels(4, 4, pixels.data(), 60, SurfaceFormat_RGBA8, 0), -1);

    // A game-file page keeps its slot when its texture is freed.
    GR_Texture_Get(c)->pageIndex = 0;
    GR_Texture_FreeNative(c);
    ASSERT_NE(GR_Texture_Get(c), nullptr);
    EXPECT_EQ(GR_Texture_Get(c)->native, nullptr);
    GR_Texture_Get(c)->pageIndex = -1;
    for (int32_t id : {a, b, c, stored, forced}) GR_Texture_FreeNative(id);
}

TEST_F(TextureTable, ScriptTextureValuesAreOnlyWhatTheEngineHandedOut)
{
    EXPECT_EQ(GR_Texture_GetUVWidth(-1), 1.0f);
    // A made-up address is never followed.
    EXPECT_EQ(TexturePageEntry_FromValue(0x10000), nullptr);
    EXPECT_EQ(GR_Texture_GetUVWidth(0x7FFF12345678), 1.0f);

    auto* entry = static_cast<TexturePageEntry*>(MemoryManager_Alloc(sizeof(TexturePageEntry), __FILE__, __LINE__, true));
    *entry = Entry(0, 0, 4, 4, 0, 0, 4, 4);
    const auto value = static_cast<int64_t>(reinterpret_cast<uintptr_t>(entry));
    EXPECT_EQ(TexturePageEntry_FromValue(value), nullptr);
    TexturePageEntry_AddOwned(entry);
    EXPECT_EQ(TexturePageEntry_FromValue(value), entry);
    EXPECT_EQ(TexturePageEntry_FromValue(value + 2), nullptr);
    EXPECT_FLOAT_EQ(GR_Texture_GetUVWidth(value), 1.0f);
    TexturePageEntry_RemoveOwned(entry);
    EXPECT_EQ(TexturePageEntry_FromValue(value), nullptr);
    MemoryManager_Free(entry);

    // The draw depth saturates.
    GR_SetDrawDepth(20000.0f);
    EXPECT_EQ(GR_GetDrawDepth(), 16000.0f);
    GR_SetDrawDepth(-1e30f);
    EXPECT_EQ(GR_GetDrawDepth(), -16000.0f);
    EXPECT_EQ(GR_ClampCoord(12.5f), 12.5f);
}

TEST_F(TextureTable, ABorrowedTextureIsDroppedBeforeItsLenderDestroysIt)
{
    const std::vector<uint32_t> pixels(4, Rgba(5, 5, 5));
    const int32_t lender = GR_Texture_CreateFromPixels(2, 2, pixels.data(), 16, SurfaceFormat_RGBA8, 0);
    const int32_t borrower = GR_Texture_CreateFromImageEx(nullptr, 0, false);
    TextureSlot* slot = GR_Texture_Get(borrower);
    EXPECT_EQ(slot->native, nullptr);
    EXPECT_EQ(slot->width, 1);
    slot->native = GR_Texture_Get(lender)->native;
    slot->borrowed = 1;
    // The borrower does not own it: freeing the borrower leaves it alone.
    GR_Texture_Get(borrower)->pageIndex = 0;
    GR_Texture_FreeNative(borrower);
    EXPECT_NE(slot->native, nullptr);
    GR_Texture_FreeNative(lender);
    EXPECT_EQ(slot->native, nullptr);
    EXPECT_EQ(slot->borrowed, 0);
    slot->pageIndex = -1;
    GR_Texture_FreeNative(borrower);
}

TEST_F(TextureTable, PositionedDrawsAndAlphaTexturesShowTheirPixels)
{
    // Four corners given; here a mirrored rectangle: the entry's left edge
    // on the right.
    TexturePageEntry e = Entry(4, 2, 6, 5, 2, 1, 9, 8);
    const float corners[8] = {26, 4, 20, 4, 20, 9, 26, 9};
    BeginFrame(Background);
    EXPECT_TRUE(GR_TPE_DrawPos(&e, corners, 0xFFFFFF, 1.0f));
    Frame expected = Blank();
    Paint(expected, W, H, {26, 4}, {20, 4}, {26, 9}, 4, 2, 10, 7, PageTexel);
    const Frame got = ReadFrame();
    EXPECT_EQ(got, expected) << Differences(got, expected);

    // Alpha bytes become white pixels carrying them.
    const uint8_t alpha[6] = {0, 1, 127, 128, 254, 255};
    const int32_t id = GR_Texture_CreateFromAlpha(3, 2, alpha);
    ASSERT_GE(id, 0);
    uint8_t* read = NativeTexture::ReadPixels(GR_Texture_GetNative(id), 0, 0, 3, 2);
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < 6; ++i) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, read + 4 * i, 4);
        EXPECT_EQ(pixel, static_cast<uint32_t>(alpha[i]) << 24 | 0xFFFFFFu) << i;
    }
    MemoryManager_Free(read);
    GR_Texture_FreeNative(id);
    EXPECT_EQ(GR_Texture_CreateFromAlpha(0, 2, alpha), -1);
}

} // namespace
