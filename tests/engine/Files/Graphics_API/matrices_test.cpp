// Matrix routines and the renderer's matrices, view area, culling rectangle,
// viewport and canvas.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Room/Camera_Matrix.h"
#include "graphics_test_support.h"

namespace {

using namespace gfx_test;

// Multiplies a row vector by a matrix stored row by row, so a translation sits in elements 12 to
// 14.
void RowTimes(const float* m, float x, float y, float z, float w, float* out)
{
    for (int j = 0; j < 4; ++j) out[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + w * m[12 + j];
}

// The point x = 1 becomes 1 + 10 = 11 and then 22. With the scale applied first it would be 1 x 2
// + 10 = 12, so the value tells the two orders apart.
TEST(MatrixMaths, ProductsApplyTheLeftMatrixFirstAndBothRoutinesAgree)
{
    float translate[16];
    Matrix_Identity(translate);
    translate[12] = 10.0f;
    float scale[16];
    Matrix_Identity(scale);
    scale[0] = 2.0f;
    float a[16];
    float b[16];
    Matrix_Multiply(a, translate, scale);
    Matrix_Mul(b, translate, scale);
    float p[4];
    RowTimes(a, 1.0f, 0.0f, 0.0f, 1.0f, p);
    EXPECT_FLOAT_EQ(p[0], 22.0f); // translated, then scaled
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(a[i], b[i]);
}

// The arguments are width, height, near and far. The perspective numbers work out as 2 x 2 / 100 =
// 0.04, 2 x 2 / 50 = 0.08, 10 / (10 - 2) = 1.25 and -2 x 10 / 8 = -2.5. Element 11 being 1 copies
// the view depth into w for the later division.
TEST(MatrixMaths, ProjectionsFollowTheirFormulasAndDegenerateOnesAreTheIdentity)
{
    float m[16];
    Matrix_BuildOrtho(m, 640.0f, -480.0f, 1.0f, 32000.0f);
    EXPECT_FLOAT_EQ(m[0], 2.0f / 640.0f);
    EXPECT_FLOAT_EQ(m[5], -2.0f / 480.0f);
    EXPECT_FLOAT_EQ(m[10], 1.0f / 31999.0f);
    EXPECT_FLOAT_EQ(m[14], 1.0f / -31999.0f);
    Matrix_BuildPerspective(m, 100.0f, 50.0f, 2.0f, 10.0f);
    EXPECT_FLOAT_EQ(m[0], 0.04f);
    EXPECT_FLOAT_EQ(m[5], 0.08f);
    EXPECT_FLOAT_EQ(m[10], 1.25f);
    EXPECT_FLOAT_EQ(m[11], 1.0f);
    EXPECT_FLOAT_EQ(m[14], -2.5f);
    EXPECT_FLOAT_EQ(m[15], 0.0f);
    float identity[16];
    Matrix_Identity(identity);
    // Zero width, zero height, and near equal to far: each would make a formula divide by zero.
    // The comparison is exact because the result must be the identity itself.
    const float degenerate[][4] = {{0, 100, 1, 10}, {100, 0, 1, 10}, {100, 100, 5, 5}};
    for (const auto& d : degenerate) {
        Matrix_BuildOrtho(m, d[0], d[1], d[2], d[3]);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], identity[i]);
        Matrix_BuildPerspective(m, d[0], d[1], d[2], d[3]);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], identity[i]);
    }
}

// The eye is 10 in front of the target, so the target lands at (0, 0, 10) in view space. The up
// vector has length 2 on purpose: the point (6, 8, 0) is offset by (1, 2) and must keep y = 2,
// which holds only if up is normalised first.
TEST(MatrixMaths, LookAtAndRotationZ)
{
    float m[16];
    const float from[3] = {5.0f, 6.0f, -10.0f};
    const float to[3] = {5.0f, 6.0f, 0.0f};
    const float up[3] = {0.0f, 2.0f, 0.0f};
    Matrix_BuildLookAt(m, from, to, up);
    float p[4];
    RowTimes(m, 5.0f, 6.0f, 0.0f, 1.0f, p);
    EXPECT_NEAR(p[0], 0.0f, 1e-5);
    EXPECT_NEAR(p[1], 0.0f, 1e-5);
    EXPECT_NEAR(p[2], 10.0f, 1e-5);
    RowTimes(m, 6.0f, 8.0f, 0.0f, 1.0f, p);
    EXPECT_NEAR(p[0], 1.0f, 1e-5);
    EXPECT_NEAR(p[1], 2.0f, 1e-5);
    Matrix_BuildRotationZ(m, 90.0f);
    EXPECT_NEAR(m[0], 0.0f, 1e-6);
    EXPECT_NEAR(m[1], -1.0f, 1e-6);
    EXPECT_NEAR(m[4], 1.0f, 1e-6);
}

// The inverse of scale (2, 4, 8) with translation (3, 5, 7) has translation -3 / 2 = -1.5 and -5 /
// 4 = -1.25. On failure the input keeps its contents, so a caller can go on using the old matrix.
TEST(MatrixMaths, InvertRefusesASingularMatrixAndLeavesIt)
{
    float m[16] = {2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 3, 5, 7, 1};
    ASSERT_TRUE(Matrix_Invert(m));
    EXPECT_FLOAT_EQ(m[0], 0.5f);
    EXPECT_FLOAT_EQ(m[12], -1.5f);
    EXPECT_FLOAT_EQ(m[13], -1.25f);
    float zero[16] = {};
    zero[5] = 3.0f;
    EXPECT_FALSE(Matrix_Invert(zero));
    EXPECT_EQ(zero[5], 3.0f);
}

// The all-zero matrix gives plane normals of length 0, where a plain normalisation would compute 0
// / 0 and yield NaN.
TEST(MatrixMaths, FrustumPlanesOfADegenerateProjectionStayFinite)
{
    float m[16] = {};
    float planes[24];
    Matrix_ExtractFrustumPlanes(planes, m);
    for (float v : planes) EXPECT_FALSE(std::isnan(v));
    Matrix_Identity(m);
    Matrix_ExtractFrustumPlanes(planes, m);
    // left = c3 + c0 = (1, 0, 0, 1), already of unit normal.
    EXPECT_FLOAT_EQ(planes[0], 1.0f);
    EXPECT_FLOAT_EQ(planes[3], 1.0f);
}

// Without an angle the rectangle is widened by 0.999 on each side: 100 - 0.999 = 99.001 and 100 +
// 200 + 0.999 = 300.999. At 90 degrees width and height swap about the centre (200, 100), and the
// extents are 100 and 200 with no such margin.
TEST(CullRect, RectanglesWithAndWithoutAngle)
{
    GR_UpdateCullRect(100.0f, 50.0f, 200.0f, 100.0f, 0.0f);
    const GR_CullRectRecord& r = GR_GetCullRect();
    EXPECT_FLOAT_EQ(r.left, 99.001f);
    EXPECT_FLOAT_EQ(r.top, 49.001f);
    EXPECT_FLOAT_EQ(r.right, 300.999f);
    EXPECT_FLOAT_EQ(r.bottom, 150.999f);
    GR_UpdateCullRect(100.0f, 50.0f, 200.0f, 100.0f, 90.0f);
    EXPECT_NEAR(GR_GetCullRect().right - GR_GetCullRect().left, 100.0f, 1e-3);
    EXPECT_NEAR(GR_GetCullRect().bottom - GR_GetCullRect().top, 200.0f, 1e-3);
    EXPECT_NEAR((GR_GetCullRect().left + GR_GetCullRect().right) / 2.0f, 200.0f, 1e-3);
    EXPECT_NEAR((GR_GetCullRect().top + GR_GetCullRect().bottom) / 2.0f, 100.0f, 1e-3);
}

class RendererMatrices : public GraphicsTest {};

// Room y grows downwards and clip y upwards, so (0, 0) must map to (-1, 1) and (640, 480) to (1,
// -1). The drawn row then checks the same direction on the device, where a flipped image would put
// the red row at the bottom.
TEST_F(RendererMatrices, ViewAreaPutsItsCornersOnTheViewportCorners)
{
    GR_SetViewArea(0.0f, 0.0f, 640.0f, 480.0f, 0.0f);
    const float* wvp = GR_Matrix_Ptr(MATRIX_WORLD_VIEW_PROJECTION);
    float p[4];
    RowTimes(wvp, 0.0f, 0.0f, 0.0f, 1.0f, p);
    EXPECT_NEAR(p[0] / p[3], -1.0f, 1e-5);
    EXPECT_NEAR(p[1] / p[3], 1.0f, 1e-5); // top of clip space
    RowTimes(wvp, 640.0f, 480.0f, 0.0f, 1.0f, p);
    EXPECT_NEAR(p[0] / p[3], 1.0f, 1e-5);
    EXPECT_NEAR(p[1] / p[3], -1.0f, 1e-5);
    EXPECT_TRUE(GR_GetProjection().orthographic);

    // And on the device the first pixel row is the top of the area.
    BeginFrame();
    Quad16(0, 0, W, 1, Rgba(255, 0, 0));
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 0, 0), Rgba(255, 0, 0));
    EXPECT_EQ(At(pixels, 0, 1), Rgba(0, 0, 0));
}

// Reading the frustum is what clears the changed flag, so it is read first to start from a known
// state. The world matrix has no part in the frustum, so setting it must not force a rebuild.
TEST_F(RendererMatrices, WorldChangesLeaveTheFrustumAloneAndViewChangesRebuildIt)
{
    GR_Matrix_GetViewFrustum();
    ASSERT_FALSE(GR_Matrix_ViewChanged());
    float m[16];
    Matrix_Identity(m);
    GR_Matrix_Set(MATRIX_WORLD, m);
    EXPECT_FALSE(GR_Matrix_ViewChanged());
    GR_Matrix_Set(MATRIX_PROJECTION, m);
    EXPECT_TRUE(GR_Matrix_ViewChanged());
    GR_Matrix_GetViewFrustum();
    EXPECT_FALSE(GR_Matrix_ViewChanged());
    // Products follow: world-view-projection = world x view x projection.
    GR_SetViewArea(0.0f, 0.0f, 64.0f, 32.0f, 0.0f);
    m[12] = 3.0f;
    GR_Matrix_Set(MATRIX_WORLD, m);
    float worldView[16];
    float expected[16];
    Matrix_Multiply(worldView, m, GR_Matrix_Ptr(MATRIX_VIEW));
    Matrix_Multiply(expected, worldView, GR_Matrix_Ptr(MATRIX_PROJECTION));
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(GR_Matrix_Ptr(MATRIX_WORLD_VIEW)[i], worldView[i]);
        EXPECT_FLOAT_EQ(GR_Matrix_Ptr(MATRIX_WORLD_VIEW_PROJECTION)[i], expected[i]);
    }
}

// Every kind read after sets in several orders, single and combined, holds
// the very bits of the products worked out from the three set matrices.
TEST_F(RendererMatrices, ProductsReadAfterAnyOrderOfSetsAreTheExactProducts)
{
    // Uneven fractions make the products round, so a product taken in another order is likely to
    // differ in its bits. For seed 1.5, element 1 is 1.5 + 0.37 - 0.11 = 1.76.
    auto filled = [](float seed) {
        std::array<float, 16> m{};
        for (int i = 0; i < 16; ++i) m[i] = seed + 0.37f * static_cast<float>(i * i % 7) - 0.11f * i;
        return m;
    };
    const std::array<float, 16> a = filled(1.5f), b = filled(-2.25f), c = filled(0.8125f);
    // Works from the three matrices as the renderer reports them, so it needs no knowledge of what
    // a step has set. The grouping (world x view) x projection matters: float products are not
    // associative, and memcmp accepts no rounding difference.
    auto expectExact = [](const char* step) {
        float world[16], view[16], projection[16], wv[16], wvp[16], expected[16];
        GR_Matrix_Get(MATRIX_WORLD, world);
        GR_Matrix_Get(MATRIX_VIEW, view);
        GR_Matrix_Get(MATRIX_PROJECTION, projection);
        GR_Matrix_Get(MATRIX_WORLD_VIEW, wv);
        GR_Matrix_Get(MATRIX_WORLD_VIEW_PROJECTION, wvp);
        Matrix_Multiply(expected, world, view);
        EXPECT_EQ(std::memcmp(wv, expected, sizeof wv), 0) << step;
        float full[16];
        Matrix_Multiply(full, expected, projection);
        EXPECT_EQ(std::memcmp(wvp, full, sizeof wvp), 0) << step;
        EXPECT_EQ(std::memcmp(GR_Matrix_Ptr(MATRIX_WORLD_VIEW_PROJECTION), full, sizeof full), 0) << step;
    };
    const struct {
        const char* step;
        std::function<void()> set;
    } steps[] = {
        {"world", [&] { GR_Matrix_Set(MATRIX_WORLD, a.data()); }},
        {"view then projection",
         [&] {
             GR_Matrix_Set(MATRIX_VIEW, b.data());
             GR_Matrix_Set(MATRIX_PROJECTION, c.data());
         }},
        {"projection, world, view",
         [&] {
             GR_Matrix_Set(MATRIX_PROJECTION, a.data());
             GR_Matrix_Set(MATRIX_WORLD, c.data());
             GR_Matrix_Set(MATRIX_VIEW, a.data());
         }},
        {"world twice", [&] {
             GR_Matrix_Set(MATRIX_WORLD, b.data());
             GR_Matrix_Set(MATRIX_WORLD, a.data());
         }},
        {"all three together", [&] { GR_Matrix_SetViewProjWorld(c.data(), a.data(), b.data()); }},
        {"projection alone together", [&] { GR_Matrix_SetViewProjWorld(nullptr, nullptr, c.data()); }},
        {"world alone together", [&] { GR_Matrix_SetViewProjWorld(b.data(), nullptr, nullptr); }},
        {"nothing together", [&] { GR_Matrix_SetViewProjWorld(nullptr, nullptr, nullptr); }},
        {"view area", [&] { GR_SetViewArea(4.0f, 2.0f, 64.0f, 32.0f, 30.0f); }},
    };
    // The steps build on each other: matrices a step does not touch keep their values from earlier
    // steps.
    for (const auto& s : steps) {
        s.set();
        expectExact(s.step);
    }
    // Two sets with no read between them, then a draw: the quad lands where
    // the last world matrix puts it.
    BeginFrame();
    float world[16];
    Matrix_Identity(world);
    world[12] = 100.0f;
    GR_Matrix_Set(MATRIX_WORLD, world);
    // The first translation, 100, would put the quad outside the 32-pixel frame, so a stale world
    // matrix shows up as a missing pixel at x = 5.
    world[12] = 5.0f;
    GR_Matrix_Set(MATRIX_WORLD, world);
    Quad16(0, 0, 1, 1, Rgba(0, 255, 0));
    // The world is the identity again before ReadFrame flushes, so the quad must keep the matrix
    // that was set when it was added. Otherwise it would land at x = 0.
    Matrix_Identity(world);
    GR_Matrix_Set(MATRIX_WORLD, world);
    const std::vector<uint32_t> pixels = ReadFrame();
    EXPECT_EQ(At(pixels, 5, 0), Rgba(0, 255, 0));
    EXPECT_EQ(At(pixels, 0, 0), Rgba(0, 0, 0));
}

TEST_F(RendererMatrices, ViewAreaFromMatricesRecoversTheArea)
{
    GR_SetViewArea(40.0f, 30.0f, 200.0f, 100.0f, 0.0f);
    float view[16];
    float projection[16];
    GR_Matrix_Get(MATRIX_VIEW, view);
    GR_Matrix_Get(MATRIX_PROJECTION, projection);
    // Overwrites the recorded area, so the values checked below must come from the matrices and
    // not from the first call.
    GR_SetViewArea(0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    // The 2D projection has its y flipped; undo it as matrix_set does for a
    // new view.
    float flip[16];
    Matrix_Identity(flip);
    flip[5] = -1.0f;
    float unflipped[16];
    // Multiplying by the flip on the right negates the clip-space y of each transformed point.
    Matrix_Multiply(unflipped, projection, flip);
    GR_SetViewAreaFromMatrices(view, unflipped, nullptr, nullptr);
    const GR_ViewAreaRecord& area = GR_GetViewArea();
    EXPECT_NEAR(area.x, 40.0f, 1e-2);
    EXPECT_NEAR(area.y, 30.0f, 1e-2);
    EXPECT_NEAR(area.width, 200.0f, 1e-2);
    EXPECT_NEAR(area.height, 100.0f, 1e-2);
    EXPECT_NEAR(area.angle, 0.0f, 1e-2);

    // A perspective projection covers the whole room (1 x 1 without one).
    Matrix_BuildPerspective(projection, 100.0f, 100.0f, 1.0f, 100.0f);
    // With width 1 the culling rectangle ends at 0 + 1 + 0.999 = 1.999.
    GR_SetViewAreaFromMatrices(view, projection, nullptr, nullptr);
    EXPECT_EQ(GR_GetViewArea().width, 1.0f);
    EXPECT_FLOAT_EQ(GR_GetCullRect().right, 1.999f);

    // A singular matrix leaves no height: the angle is 0, never NaN.
    float zero[16] = {};
    GR_SetViewAreaFromMatrices(zero, zero, nullptr, nullptr);
    EXPECT_FALSE(std::isnan(GR_GetViewArea().angle));
}

// The requested width 4 x 32 = 128 is cut to the window's 32, while the height 12 fits and is
// kept. Viewport elements 2 and 3 are width and height.
TEST_F(RendererMatrices, CanvasSizeIsLimitedToTheWindowAndSetsViewportAndArea)
{
    GR_SetCanvasSize(W * 4, H / 2);
    int32_t w = 0;
    int32_t h = 0;
    GR_GetRenderSize(&w, &h);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H / 2);
    int32_t viewport[4];
    GR_GetViewport(viewport);
    EXPECT_EQ(viewport[2], W);
    EXPECT_EQ(viewport[3], H / 2);
    EXPECT_EQ(GR_GetViewArea().height, static_cast<float>(H / 2));
}

// Uses plain TEST, so no fixture starts a device; it also relies on earlier fixtures having shut
// theirs down. The culling rectangle follows the view area even here: left is 1 - 0.999 = 0.001.
TEST(RendererMatricesWithoutDevice, SettersDoNothingButTheViewAreaIsRecorded)
{
    ASSERT_EQ(GR_D3D_Device, nullptr);
    float m[16];
    Matrix_Identity(m);
    m[0] = 7.0f;
    GR_Matrix_Set(MATRIX_WORLD, m);
    EXPECT_NE(GR_Matrix_Ptr(MATRIX_WORLD)[0], 7.0f);
    GR_SetViewArea(1.0f, 2.0f, 3.0f, 4.0f, 0.0f);
    EXPECT_EQ(GR_GetViewArea().width, 3.0f);
    EXPECT_NEAR(GR_GetCullRect().left, 0.001f, 1e-6);
}

} // namespace
