// The 2D shapes and the primitive builder write the vertex lists their
// formulas give; the recorder below stands in for the draw batch.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

// Replaces the engine's batch allocator with a recorder, so that drawing calls fill plain memory
// the tests can read. A drawing function asks Draw_BatchAlloc for n vertices; Record stores the
// request in the global Calls and returns the bytes to be filled. The tests then view those bytes
// as V16 or V24 and compare them with values worked out by hand. Calls and the drawing state are
// global, so the fixture resets them before a test and puts the real allocator back after it.
struct V16 {
    float x, y, z;
    uint32_t colour;
};
// Field order is the memory layout: texture coordinates first and position last, 24 bytes in all,
// against 16 for V16 with its position first.
struct V24 {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

// Plain and Textured view the same bytes without a check. Reading with the wrong one gives
// nonsense values, so a test must know which format the shape under test writes.
struct Call {
    int32_t type;
    uint32_t format;
    int32_t n;
    std::vector<uint8_t> bytes;
    const V16* Plain() const { return reinterpret_cast<const V16*>(bytes.data()); }
    const V24* Textured() const { return reinterpret_cast<const V24*>(bytes.data()); }
};

// A deque leaves existing elements in place as it grows, so memory handed out for an earlier batch
// stays valid when one drawing function asks for several.
std::deque<Call> Calls;

void* Record(int32_t type, NativeTexture*, uint32_t format, int32_t n)
{
    // The format number doubles as the size of a vertex in bytes: 6 vertices of a 24-byte format
    // get 144 bytes. The 0xCD fill keeps a field that was never written from passing as a zero.
    Calls.push_back(Call{type, format, n, std::vector<uint8_t>(size_t(n) * format, 0xCD)});
    return Calls.back().bytes.data();
}

class Primitives : public ::testing::Test {
protected:
    void SetUp() override
    {
        Calls.clear();
        Draw_BatchAlloc = &Record;
        Draw_SetAlpha(1.0f);
        Draw_SetColour(0xFFFFFF);
        Draw_SetPixelOffsets(1.0f, 1.0f);
        Draw_Init();
        GR_SetDrawDepth(0.0f);
    }
    // Without this, later tests in the same process would still draw into Calls.
    void TearDown() override { Draw_BatchAlloc = &GR_Batch_AllocVertices; }
};

TEST_F(Primitives, CirclePrecisionIsAMultipleOfFourFrom4To64)
{
    // Requests are rounded down to a multiple of four and held within 4 to 64: 63 gives 60, 0 is
    // raised to 4 and 100 is cut to 64.
    for (auto [asked, got] : {std::pair{0, 4}, {5, 4}, {63, 60}, {64, 64}, {100, 64}, {24, 24}}) {
        Draw_SetCirclePrecision(asked);
        EXPECT_EQ(Draw_GetCirclePrecision(), got) << asked;
        Calls.clear();
        Draw_Circle(0, 0, 10, false);
        ASSERT_EQ(Calls.size(), 1u);
        // A filled circle is separate triangles, one per segment, so precision 24 gives 72
        // vertices; its outline takes 25 points. Calls isn't cleared in between, so the outline is
        // entry 1.
        EXPECT_EQ(Calls[0].n, 3 * got);
        Draw_Circle(0, 0, 10, true);
        EXPECT_EQ(Calls[1].n, got + 1);
        EXPECT_EQ(Calls[1].type, Primitive_LineStrip);
        // The last outline point closes the circle on the first.
        EXPECT_FLOAT_EQ(Calls[1].Plain()[got].x, Calls[1].Plain()[0].x);
    }
}

TEST_F(Primitives, AlphaIsATruncatedByteUnderTheColour)
{
    Draw_SetColour(0x123456);
    // 0.5 * 255 is 127.5 and the fraction is dropped, giving 127. Values outside 0 to 1 end at the
    // nearest limit.
    for (auto [alpha, byte] : {std::pair{0.5f, 127u}, {2.0f, 255u}, {-1.0f, 0u}, {1.0f, 255u}}) {
        Draw_SetAlpha(alpha);
        EXPECT_EQ(Draw_GetColour(), byte << 24 | 0x123456u) << alpha;
    }
    // NaN compares false with both limits, so an ordinary clamp would not catch it; the expected
    // alpha byte is 0.
    Draw_SetAlpha(std::nanf(""));
    EXPECT_EQ(Draw_GetColour() >> 24, 0u);
}

TEST_F(Primitives, FilledRectanglesCoverTheirLastPixelWithTheOffsets)
{
    struct Case {
        float x1, y1, x2, y2, low, high;
    };
    // The offset of 1 goes to the second corner before the corners are sorted, and 0.01 is then
    // added to the larger side. From 0 to 10 that gives 0 and 10 + 1 + 0.01; drawn backwards, the
    // second corner 0 becomes 1 and the far side is 10.01.
    for (const Case& c : {Case{0, 0, 10, 10, 0.0f, 11.01f}, Case{10, 10, 0, 0, 1.0f, 10.01f}}) {
        Calls.clear();
        Draw_Rectangle(c.x1, c.y1, c.x2, c.y2, false);
        ASSERT_EQ(Calls.size(), 1u);
        ASSERT_EQ(Calls[0].n, 6);
        EXPECT_EQ(Calls[0].format, VertexFormat_Textured);
        const V24* v = Calls[0].Textured();
        // Vertices 0, 2 and 4 are the top left, bottom right and bottom left corners.
        EXPECT_FLOAT_EQ(v[0].x, c.low);
        EXPECT_FLOAT_EQ(v[0].y, c.low);
        EXPECT_FLOAT_EQ(v[2].x, c.high);
        EXPECT_FLOAT_EQ(v[2].y, c.high);
        EXPECT_FLOAT_EQ(v[4].x, c.low);
        EXPECT_FLOAT_EQ(v[4].y, c.high);
    }
    // Outlines are a closed line strip and the four corners as points.
    Calls.clear();
    // The four colours belong to the corners in order, so point 2 carries colour 3 under full
    // alpha.
    Draw_RectangleColour(0, 0, 4, 4, 1, 2, 3, 4, true);
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].type, Primitive_LineStrip);
    EXPECT_EQ(Calls[0].n, 5);
    EXPECT_EQ(Calls[1].type, Primitive_PointList);
    EXPECT_EQ(Calls[1].Textured()[2].colour, 0xFF000003u);
}

TEST_F(Primitives, WideLinesAreTwoTrianglesAcrossTheLine)
{
    Draw_SetPixelOffsets(0, 0);
    Draw_LineWidthColour(0, 0, 10, 0, 4, 0x0000FF, 0x00FF00);
    ASSERT_EQ(Calls.size(), 1u);
    const V16* v = Calls[0].Plain();
    // The line runs along x, so its width of 4 becomes 2 on either side in y. The two triangles
    // share the diagonal from (10, -2) to (0, 2).
    const float expected[6][2] = {{0, 2}, {10, 2}, {10, -2}, {10, -2}, {0, -2}, {0, 2}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
    }
    EXPECT_EQ(v[0].colour, 0xFF0000FFu);
    EXPECT_EQ(v[1].colour, 0xFF00FF00u);
    Calls.clear();
    // A line of no length has no direction to widen across, so neither call may ask for vertices.
    Draw_LineWidth(3, 3, 3, 3, 5);
    Draw_Arrow(3, 3, 3, 3, 5);
    EXPECT_TRUE(Calls.empty());
}

TEST_F(Primitives, RoundedRectanglesWithLargeRadiiBecomeEllipses)
{
    Draw_SetPixelOffsets(0, 0);
    Draw_SetCirclePrecision(16);
    // Radii of 100 are cut to half the sides, 10 and 5, which leaves an ellipse around (10, 5).
    Draw_RoundrectPrimitive(0, 0, 20, 10, 100, 100, 0xFF000001, 0xFF000002, true);
    ASSERT_EQ(Calls.size(), 1u);
    ASSERT_EQ(Calls[0].n, 16 + 5);
    for (int i = 0; i < Calls[0].n; ++i) {
        const V24& p = Calls[0].Textured()[i];
        // Scaling by those half sides maps the ellipse to the unit circle, so the squares must add
        // up to 1.
        const float ex = (p.x - 10) / 10;
        const float ey = (p.y - 5) / 5;
        EXPECT_NEAR(ex * ex + ey * ey, 1.0f, 1e-5f) << i;
        EXPECT_EQ(p.colour, 0xFF000002u);
    }
    Calls.clear();
    Draw_RoundrectPrimitive(0, 0, 20, 10, 4, 4, 0xFF000001, 0xFF000002, false);
    EXPECT_EQ(Calls[0].n, 3 * (16 + 4));
    EXPECT_EQ(Calls[0].Textured()[0].colour, 0xFF000001u);
}

TEST_F(Primitives, HealthBarsChooseTheirColourByAmount)
{
    struct Case {
        float amount;
        bool back, border;
        size_t calls;
        uint32_t barColour;
    };
    const uint32_t minC = 0x0000FF;
    const uint32_t midC = 0x00FFFF;
    const uint32_t maxC = 0x00FF00;
    // An amount of 0 draws nothing even with a border, and 150 takes the full colour. With back
    // and border, the back and the bar each need a fill, an outline strip and corner points: 6
    // calls.
    for (const Case& c : {Case{0, false, true, 0, 0}, Case{150, false, false, 1, maxC}, Case{50, false, false, 1, midC},
                          Case{100, true, true, 6, maxC}}) {
        Calls.clear();
        Draw_Healthbar(0, 0, 100, 10, c.amount, 0x111111, minC, midC, maxC, 0, c.back, c.border);
        ASSERT_EQ(Calls.size(), c.calls) << c.amount;
        if (c.calls == 0) continue;
        // With back and border: back, border (strip and corners), then the bar.
        const Call& bar = Calls[c.back ? 3 : 0];
        EXPECT_EQ(bar.Textured()[0].colour & 0xFFFFFF, c.barColour) << c.amount;
    }
    // Direction 1 grows from the right: half a bar covers the right half.
    Calls.clear();
    Draw_SetPixelOffsets(0, 0);
    Draw_Healthbar(0, 0, 100, 10, 50, 0, minC, midC, maxC, 1, false, false);
    EXPECT_FLOAT_EQ(Calls[0].Textured()[0].x, 50.0f);
}

TEST_F(Primitives, TheBuilderDrawsWholePrimitivesAndRepeatsOnASecondEnd)
{
    // The texture value -1 means no texture. Two vertices make no triangle, so the first end draws
    // nothing but keeps them; the third vertex then completes the fan.
    Draw_PrimitiveBegin(Primitive_TriangleFan, -1);
    Draw_Vertex(0, 0);
    Draw_VertexColour(1, 0, 0x0000FF, 0.5f);
    Draw_PrimitiveEnd();
    EXPECT_TRUE(Calls.empty());
    Draw_VertexTexture(1, 1, 0.25f, 0.75f);
    Draw_PrimitiveEnd();
    Draw_PrimitiveEnd();
    ASSERT_EQ(Calls.size(), 2u);
    EXPECT_EQ(Calls[0].n, 3);
    EXPECT_EQ(Calls[0].type, Primitive_TriangleFan);
    EXPECT_EQ(Calls[0].Textured()[1].colour, 0x7F0000FFu);
    EXPECT_FLOAT_EQ(Calls[0].Textured()[2].u, 0.25f);
    EXPECT_EQ(0, std::memcmp(Calls[0].bytes.data(), Calls[1].bytes.data(), Calls[0].bytes.size()));

    // At most 1001 vertices; kinds outside 1..6 draw nothing.
    Calls.clear();
    Draw_PrimitiveBegin(Primitive_PointList, -1);
    for (int i = 0; i < 1200; ++i) Draw_Vertex(float(i), 0);
    Draw_PrimitiveEnd();
    EXPECT_EQ(Calls[0].n, 1001);
    Draw_PrimitiveBegin(7, -1);
    Draw_Vertex(0, 0);
    Draw_PrimitiveEnd();
    EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(Primitives, TheBuilderRefusesTexturesItNeverHandedOut)
{
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    // -1 is accepted as no texture, but another negative number such as -7 is refused like the
    // positive ones.
    for (int64_t value : {int64_t{5}, int64_t{16384}, int64_t{-7}, int64_t{0x7FFF12345678}}) {
        try {
            Draw_PrimitiveBegin(Primitive_PointList, value);
            ADD_FAILURE() << value << " was accepted";
        } catch (const ZQQVLException& error) {
            EXPECT_NE(std::string(error.Message()).find("Illegal texture supplied."), std::string::npos);
        }
    }
}

} // namespace
