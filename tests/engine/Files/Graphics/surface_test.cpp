// Surfaces on a real device: ids, drawing into a surface and reading it
// back, drawing one surface onto another, resizing, both stack limits, the
// errors of unbalanced use, partial screenshots and device loss.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/Surface_BufferAccess.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/MemoryManager.h"
#include "host/gfx/GfxDevice.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

// Drives the GR_Surface functions directly, with no built-ins in between. Each test starts with
// fresh surface state and blending off, fills surfaces through the target stack and reads the
// pixels back from their textures.
class SurfaceTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        GR_Surface_ResetState();
        // With blending off a quad replaces what lies beneath it, so the read-back colours can be
        // compared exactly.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        BeginFrame(Rgba(0, 0, 0));
    }
    // A test that fails halfway may leave targets pushed; they are popped before the surfaces they
    // name are freed.
    void TearDown() override
    {
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        GR_Surface_FreeAll();
        GraphicsTest::TearDown();
    }

    // Passes when f throws a ZQQVLException whose message contains the text, matching case. A call
    // that returns normally is a failure, and an exception of another type is not caught here.
    static void ExpectError(const std::function<void()>& f, const char* text)
    {
        try {
            f();
            ADD_FAILURE() << "no error for " << text;
        } catch (const ZQQVLException& e) {
            EXPECT_NE(std::string(e.Message()).find(text), std::string::npos) << e.Message();
        }
    }

    // Pixels of a surface's colour texture, 0xAABBGGRR, rows top-down.
    std::vector<uint32_t> ReadSurface(int32_t id)
    {
        // Goes from the surface id to its texture id and on to the native texture. The read is
        // visible to the device: after a skipped draw it raises the readsOfSkippedDraws counter
        // that the skipping tests watch.
        return Read(GR_Texture_GetNative(GR_Surface_GetTexture(id)));
    }

    // Fills a surface with one colour through the target stack.
    void Fill(int32_t id, uint32_t colour)
    {
        // -1 asks for no other surface's depth buffer. A failed ASSERT in this helper ends Fill
        // alone, and the calling test goes on.
        ASSERT_TRUE(GR_Surface_PushTarget(0, id, -1));
        const int32_t w = GR_Surface_GetWidth(id);
        const int32_t h = GR_Surface_GetHeight(id);
        Quad16(0, 0, static_cast<float>(w), static_cast<float>(h), colour);
        ASSERT_TRUE(GR_Surface_PopTarget());
    }
};

TEST_F(SurfaceTest, IdsCountUpAndAFreedIdIsNotHandedOutAgain)
{
    // The third argument is -1 for a new surface; numbering starts at 0 after the reset in SetUp.
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, SurfaceFormat_RGBA8), 0);
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, SurfaceFormat_RGBA8), 1);
    GR_Surface_Free(0, false);
    EXPECT_FALSE(GR_Surface_Exists(0));
    EXPECT_EQ(GR_Surface_Create(8, 8, -1, SurfaceFormat_RGBA8), 2);
    // An id other than -1 has to belong to a surface that exists. Surface 7 was never made, so the
    // call answers -1 and does not create it.
    EXPECT_EQ(GR_Surface_Create(8, 8, 7, SurfaceFormat_RGBA8), -1) << "a given id must name a surface";
    EXPECT_EQ(GR_Surface_GetWidth(99), -1);
}

TEST_F(SurfaceTest, DrawnPixelsReadBackAndCarryOntoAnotherSurfaceAndThroughAResize)
{
    const int32_t a = GR_Surface_Create(8, 4, -1, SurfaceFormat_RGBA8);
    const int32_t b = GR_Surface_Create(16, 8, -1, SurfaceFormat_RGBA8);
    ASSERT_GE(b, 0);
    Fill(a, Rgba(0, 0, 0));
    ASSERT_TRUE(GR_Surface_PushTarget(0, a, -1));
    EXPECT_EQ(GR_Surface_GetTarget(), a);
    // The right and bottom edges are exclusive: the quad covers columns 2 to 5 and rows 1 to 2,
    // the same bounds as the check in the loop below.
    Quad16(2, 1, 6, 3, Rgba(200, 30, 40));
    ASSERT_TRUE(GR_Surface_PopTarget());
    // -1 means that no surface is the target and drawing goes to the frame again.
    EXPECT_EQ(GR_Surface_GetTarget(), -1);

    std::vector<uint32_t> pixels = ReadSurface(a);
    ASSERT_EQ(pixels.size(), 32u);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
            EXPECT_EQ(pixels[y * 8 + x], inside ? Rgba(200, 30, 40) : Rgba(0, 0, 0)) << x << "," << y;
        }
    }

    // a drawn onto b at (5, 2): b's pixels show a's where it lands.
    Fill(b, Rgba(10, 10, 10));
    ASSERT_TRUE(GR_Surface_PushTarget(0, b, -1));
    GR_Surface_Draw(a, 5, 2);
    ASSERT_TRUE(GR_Surface_PopTarget());
    pixels = ReadSurface(b);
    // Pixel (2, 1) of a, the first coloured one, lands at (7, 3) of b, index 3 * 16 + 7 = 55. The
    // next check takes a's black corner at (5, 2), and the last a pixel outside the drawn area.
    EXPECT_EQ(pixels[(2 + 1) * 16 + 5 + 2], Rgba(200, 30, 40));
    EXPECT_EQ(pixels[2 * 16 + 5], Rgba(0, 0, 0));
    EXPECT_EQ(pixels[0], Rgba(10, 10, 10));

    // The screen itself was left as it was.
    EXPECT_EQ(At(ReadFrame(), 3, 2), Rgba(0, 0, 0));

    // The buffer table now sees surfaces.
    EXPECT_TRUE(Surface_GetBufferAccess().exists(a));
    EXPECT_EQ(Surface_GetBufferAccess().format(a), static_cast<int32_t>(SurfaceFormat_RGBA8));

    // The resize shrinks one side and grows the other while the id stays valid. The surface is
    // filled anew before reading, so the test makes no claim about old pixels.
    ASSERT_TRUE(GR_Surface_Resize(a, 3, 5));
    EXPECT_EQ(GR_Surface_GetWidth(a), 3);
    EXPECT_EQ(GR_Surface_GetHeight(a), 5);
    Fill(a, Rgba(1, 2, 250));
    pixels = ReadSurface(a);
    ASSERT_EQ(pixels.size(), 15u);
    // A 3 by 5 surface has 15 pixels, so index 14 is the bottom right corner and shows that the
    // fill reached the new size.
    EXPECT_EQ(pixels[14], Rgba(1, 2, 250));

    GR_Surface_Free(a, false);
    GR_Surface_Free(b, false);
    EXPECT_FALSE(GR_Surface_Exists(a));
    EXPECT_FALSE(GR_Surface_Exists(b));
}

// With the scene's rasterizing skipped, draws into the application surface
// and into no surface at all leave their pixels, draws into any other
// surface are made; what a skipped draw went to reads as a counted read.
TEST_F(SurfaceTest, SkippingTheSceneLeavesOtherSurfacesDrawn)
{
    const int32_t app = GR_Surface_Create(8, 4, -1, SurfaceFormat_RGBA8);
    const int32_t other = GR_Surface_Create(8, 4, -1, SurfaceFormat_RGBA8);
    // Both surfaces get known black pixels before skipping starts, so a skipped draw can be told
    // from one that was made.
    Fill(app, Rgba(0, 0, 0));
    Fill(other, Rgba(0, 0, 0));
    const int32_t savedApp = GR_Surface_GetApplicationSurface();
    GR_Surface_SetApplicationSurface(app);
    GR_Surface_SkipSceneRasterizing(true);
    // The counter belongs to the device and may not be 0 here, so the checks compare against this
    // starting value.
    const uint64_t reads = GR_D3D_Device->Stats().readsOfSkippedDraws;

    ASSERT_TRUE(GR_Surface_PushTarget(0, app, -1));
    Quad16(0, 0, 8, 4, Rgba(200, 30, 40));
    // The other surface is pushed on top of the application surface. Its draw must still be made,
    // so the decision has to follow the current target and be taken again after the pop.
    ASSERT_TRUE(GR_Surface_PushTarget(0, other, -1));
    Quad16(0, 0, 8, 4, Rgba(200, 30, 40));
    ASSERT_TRUE(GR_Surface_PopTarget());
    Quad16(0, 0, 4, 4, Rgba(10, 200, 10)); // back on the application surface
    ASSERT_TRUE(GR_Surface_PopTarget());
    Quad16(0, 0, 4, 4, Rgba(10, 200, 10)); // no surface: the frame
    // Draws are batched; the flush hands them to the device before anything is read.
    GR_Batch_Flush();

    // The surface that really was drawn is read first and must leave the counter alone. The read
    // of the application surface then adds exactly one and still shows the black from before.
    EXPECT_EQ(ReadSurface(other), std::vector<uint32_t>(32, Rgba(200, 30, 40)));
    EXPECT_EQ(GR_D3D_Device->Stats().readsOfSkippedDraws, reads);
    EXPECT_EQ(ReadSurface(app), std::vector<uint32_t>(32, Rgba(0, 0, 0)));
    EXPECT_EQ(GR_D3D_Device->Stats().readsOfSkippedDraws, reads + 1);

    GR_Surface_SkipSceneRasterizing(false);
    // The same quad that was left out above now arrives, so turning the skip off takes effect for
    // later draws.
    ASSERT_TRUE(GR_Surface_PushTarget(0, app, -1));
    Quad16(0, 0, 8, 4, Rgba(200, 30, 40));
    ASSERT_TRUE(GR_Surface_PopTarget());
    EXPECT_EQ(ReadSurface(app), std::vector<uint32_t>(32, Rgba(200, 30, 40)));
    GR_Surface_SetApplicationSurface(savedApp);
}

// With the surfaces' rasterizing skipped as well, a draw into any surface
// leaves its pixels and a read of it counts; a whole clear since leaves
// nothing missed to read; the skip ends with the scene's, and the draws
// made after that are rasterized again.
TEST_F(SurfaceTest, SkippingTheSurfacesLeavesEveryDrawOutAndCountsItsReads)
{
    const int32_t other = GR_Surface_Create(8, 4, -1, SurfaceFormat_RGBA8);
    const int32_t cleared = GR_Surface_Create(8, 4, -1, SurfaceFormat_RGBA8);
    Fill(other, Rgba(0, 0, 0));
    Fill(cleared, Rgba(0, 0, 0));
    // The red quad that follows must appear, which proves that this call alone skips nothing.
    GR_Surface_SkipSurfaceRasterizing(true); // without the scene's skip: no effect
    ASSERT_TRUE(GR_Surface_PushTarget(0, other, -1));
    Quad16(0, 0, 8, 4, Rgba(200, 30, 40));
    ASSERT_TRUE(GR_Surface_PopTarget());
    GR_Batch_Flush();
    EXPECT_EQ(ReadSurface(other), std::vector<uint32_t>(32, Rgba(200, 30, 40)));

    GR_Surface_SkipSceneRasterizing(true);
    // The setting is made again after the scene's skip is on, since the earlier call had no
    // effect.
    GR_Surface_SkipSurfaceRasterizing(true);
    const uint64_t reads = GR_D3D_Device->Stats().readsOfSkippedDraws;
    ASSERT_TRUE(GR_Surface_PushTarget(0, other, -1));
    Quad16(0, 0, 8, 4, Rgba(10, 200, 10));
    ASSERT_TRUE(GR_Surface_PopTarget());
    ASSERT_TRUE(GR_Surface_PushTarget(0, cleared, -1));
    Quad16(0, 0, 8, 4, Rgba(10, 200, 10));
    // The skipped quad is flushed before the clear so that the clear comes after it. The clear
    // then covers all that the draw missed, and the later read of this surface is not counted.
    GR_Batch_Flush();
    GR_ClearTarget(Rgba(5, 6, 7), 1.0f, 0, 1);
    ASSERT_TRUE(GR_Surface_PopTarget());
    GR_Batch_Flush();
    EXPECT_EQ(ReadSurface(cleared), std::vector<uint32_t>(32, Rgba(5, 6, 7)));
    // Still the starting value: a surface cleared as a whole holds the right pixels again, so
    // reading it misses nothing.
    EXPECT_EQ(GR_D3D_Device->Stats().readsOfSkippedDraws, reads);
    // Red from the first part is still there instead of green, and the read counts once.
    EXPECT_EQ(ReadSurface(other), std::vector<uint32_t>(32, Rgba(200, 30, 40)));
    EXPECT_EQ(GR_D3D_Device->Stats().readsOfSkippedDraws, reads + 1);

    // Ending the scene's skip ends the surfaces' skip as well, without a call of its own. The full
    // green quad replaces what was missed, so the next read is not counted.
    GR_Surface_SkipSceneRasterizing(false);
    ASSERT_TRUE(GR_Surface_PushTarget(0, other, -1));
    Quad16(0, 0, 8, 4, Rgba(10, 200, 10));
    ASSERT_TRUE(GR_Surface_PopTarget());
    GR_Batch_Flush();
    EXPECT_EQ(ReadSurface(other), std::vector<uint32_t>(32, Rgba(10, 200, 10)));
    EXPECT_EQ(GR_D3D_Device->Stats().readsOfSkippedDraws, reads + 1);
    // The scene's skip alone leaves the surfaces drawn again.
    GR_Surface_SkipSceneRasterizing(true);
    ASSERT_TRUE(GR_Surface_PushTarget(0, other, -1));
    Quad16(0, 0, 8, 4, Rgba(200, 30, 40));
    ASSERT_TRUE(GR_Surface_PopTarget());
    GR_Batch_Flush();
    EXPECT_EQ(ReadSurface(other), std::vector<uint32_t>(32, Rgba(200, 30, 40)));
    GR_Surface_SkipSceneRasterizing(false);
    GR_Surface_Free(other, false);
    GR_Surface_Free(cleared, false);
}

TEST_F(SurfaceTest, AWriteStampIsNewAfterEveryWayOfWritingASurfaceAndOnlyThen)
{
    const int32_t a = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    const int32_t b = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    ASSERT_GE(b, 0);
    // Holds every stamp met so far, from both surfaces, so that a new one is compared with all of
    // them and not just with the surface's previous stamp.
    std::vector<uint64_t> seen = {GR_Surface_GetWriteStamp(a), GR_Surface_GetWriteStamp(b)};
    // A stamp never seen before: two contents never share one.
    auto fresh = [&](int32_t id, const char* what) {
        // Each stamp must be nonzero and absent from the list, and it joins the list afterwards. A
        // stamp is thus checked against those of both surfaces and of all earlier steps.
        const uint64_t stamp = GR_Surface_GetWriteStamp(id);
        EXPECT_NE(stamp, 0u) << what;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), stamp), 0) << what;
        seen.push_back(stamp);
    };
    EXPECT_NE(seen[0], 0u);
    EXPECT_NE(seen[0], seen[1]);
    Fill(a, Rgba(1, 2, 3));
    fresh(a, "filled");

    // Reading a surface, or drawing it elsewhere, writes nothing of it.
    ReadSurface(a);
    ASSERT_TRUE(GR_Surface_PushTarget(0, b, -1));
    GR_Surface_Draw(a, 0, 0);
    // While a surface is a target its pixels may be changing.
    EXPECT_EQ(GR_Surface_GetWriteStamp(b), 0u);
    ASSERT_TRUE(GR_Surface_PopTarget());
    // The last stamp in the list is still a's, from the fill. This check has to come before the
    // next one, which appends b's stamp.
    EXPECT_EQ(GR_Surface_GetWriteStamp(a), seen.back()) << "read and drawn from";
    fresh(b, "a target");

    // Still 0 while it waits under another target on the stack.
    ASSERT_TRUE(GR_Surface_PushTarget(0, a, -1));
    // a is now below b on the stack. It receives no draws there, but it becomes the target again
    // after the pop, so its stamp stays 0 until both pops are done.
    ASSERT_TRUE(GR_Surface_PushTarget(0, b, -1));
    EXPECT_EQ(GR_Surface_GetWriteStamp(a), 0u);
    ASSERT_TRUE(GR_Surface_PopTarget());
    ASSERT_TRUE(GR_Surface_PopTarget());
    fresh(a, "a target under another");
    fresh(b, "the other");

    // Another surface's depth buffer in use is written too.
    ASSERT_TRUE(GR_Surface_PushTarget(0, a, b));
    ASSERT_TRUE(GR_Surface_PopTarget());
    fresh(a, "a target with another's depth");
    fresh(b, "the depth's surface");

    // 4 by 4 pixels of four bytes each, 64 bytes, matches the RGBA8 surface exactly.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 0x7F);
    ASSERT_TRUE(Surface_GetBufferAccess().writePixels(a, pixels.data()));
    fresh(a, "pixels written");
    const std::vector<uint8_t> depth(4 * 4 * 4, 0);
    // Writing depth may be refused, in which case there is no new stamp to expect.
    if (Surface_GetBufferAccess().writeDepth(a, depth.data())) fresh(a, "depth written");

    ASSERT_TRUE(GR_Surface_Resize(a, 2, 2));
    fresh(a, "resized");
    GR_Surface_Free(a, false);
    // 0 stands for no usable stamp: it is the answer for a surface in use as a target, a freed one
    // and an unknown id alike.
    EXPECT_EQ(GR_Surface_GetWriteStamp(a), 0u) << "freed";
    EXPECT_EQ(GR_Surface_GetWriteStamp(99), 0u) << "unknown";
    GR_Surface_Free(b, false);
}

TEST_F(SurfaceTest, SettingTheSameTargetPushesWithoutTouchingTheDeviceUpToSeventeenEntries)
{
    const int32_t s = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    // The device keeps its own stack of render targets beside the surface stack, and this test
    // tells the two apart by comparing their depths.
    const int32_t deviceDepth = GR_RenderTargetDepth();
    // Repeated pushes of one surface add entries to the surface stack alone, so the surface
    // stack's limit is reached while the device's stack has grown by one.
    for (int32_t i = 0; i < Surface_StackLimit; ++i) ASSERT_TRUE(GR_Surface_PushTarget(0, s, -1)) << i;
    EXPECT_EQ(GR_RenderTargetDepth(), deviceDepth + 1) << "only the first push changed the targets";
    ExpectError([&] { GR_Surface_PushTarget(0, s, -1); },
                "Surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    // The pops have to match the pushes one for one, repeated targets included. After the last one
    // the device is back at its starting depth.
    for (int32_t i = 0; i < Surface_StackLimit; ++i) ASSERT_TRUE(GR_Surface_PopTarget()) << i;
    EXPECT_EQ(GR_RenderTargetDepth(), deviceDepth);
    // Popping an empty stack raises an error and does not merely return false.
    ExpectError([&] { GR_Surface_PopTarget(); },
                "Unbalanced surface stack. you are trying to pop a surface that has not been set.");
}

TEST_F(SurfaceTest, TheDeviceStackFillsBeforeTheSurfaceStackWhenEveryPushChangesTarget)
{
    // Each push needs a different surface, because setting the current target again does not reach
    // the device's stack.
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 10; ++i) ids.push_back(GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8));
    // Entry 0 holds the frame; eight more fit.
    int32_t pushed = 0;
    for (; pushed < 8; ++pushed) ASSERT_TRUE(GR_Surface_PushTarget(0, ids[pushed], -1)) << pushed;
    // This text starts with a small s, while the surface stack's own message in the test above
    // starts with a capital. ExpectError matches case, so the check proves which of the two limits
    // was hit.
    ExpectError([&] { GR_Surface_PushTarget(0, ids[8], -1); },
                "surface stack is full - ensure surface_reset_target() is called for each surface_set_target().");
    // The refused push still counts and pops without changing the targets.
    EXPECT_EQ(GR_Surface_StackDepth(), 9);
    // Eight accepted pushes and the refused one make nine pops. Popping just eight would leave an
    // entry behind, and the target would not return to -1.
    for (int32_t i = 0; i < 9; ++i) ASSERT_TRUE(GR_Surface_PopTarget());
    EXPECT_EQ(GR_Surface_GetTarget(), -1);
}

TEST_F(SurfaceTest, MisuseIsReportedAndChangesNothing)
{
    const int32_t s = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    ExpectError([&] { GR_Surface_PushTarget(0, 42, -1); }, "Trying to set a surface target that does not exist.");
    // The depth surface must exist even for a stage that does not use it.
    ExpectError([&] { GR_Surface_PushTarget(2, s, 42); },
                "Trying to use a depth buffer of a surface target that does not exist.");
    ExpectError([&] { GR_Surface_DrawPartExt(42, 0, 0, 1, 1, 0, 0, 1, 1, 0xFFFFFF, 1); },
                "Trying to use non-existing surface.");
    CollectLog();
    // A stage out of range is treated more mildly than an unknown surface: it is logged and
    // answered with false, and no exception is thrown.
    EXPECT_FALSE(GR_Surface_PushTarget(4, s, -1));
    EXPECT_NE(Logged().find("surface_set_target failing as stage not valid 4 0"), std::string::npos);

    ASSERT_TRUE(GR_Surface_PushTarget(0, s, -1));
    // Resizing is refused while the surface is on the stack. The width check below shows that the
    // refusal comes before any change.
    ExpectError([&] { GR_Surface_Resize(s, 8, 8); },
                "Surface in use via surface_set_target(). It can not be resized until it has been removed from the "
                "surface stack.");
    EXPECT_EQ(GR_Surface_GetWidth(s), 4);
    ASSERT_TRUE(GR_Surface_PopTarget());
    EXPECT_EQ(GR_Surface_StackDepth(), 0);

    // Stages 1-3 set their own target only; the depth surface is checked but unused.
    const int32_t t = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    // Because these stages bypass the surface stack, the depth stays 0 and there is no pop to
    // match this push.
    ASSERT_TRUE(GR_Surface_PushTarget(2, t, s));
    EXPECT_EQ(GR_Surface_GetTargetStage(2), t);
    EXPECT_EQ(GR_Surface_StackDepth(), 0);
    // Asking for a stage that does not exist gives -1, the same answer as for no target.
    EXPECT_EQ(GR_Surface_GetTargetStage(7), -1);
}

TEST_F(SurfaceTest, ScreenshotsOfARectanglePartlyOutsideReadZeroThere)
{
    const int32_t s = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    Fill(s, Rgba(9, 8, 7));
    CollectLog();
    // The rectangle covers columns -1 to 1 and rows 2 to 4 of a 4 by 4 surface, so it sticks out
    // on the left and at the bottom. It is logged but still returns a bitmap of the full size
    // asked for.
    TBitmap* bitmap = GR_Surface_Screenshot_Part(s, -1, 2, 3, 3);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_NE(Logged().find("Trying to grab data from outside surface bounds: x = -1, y = 2, w = 3, h = 3"),
              std::string::npos);
    for (int32_t row = 0; row < 3; ++row) {
        uint8_t* line = nullptr;
        int32_t stride = 0;
        // Each row is locked by itself, giving a pointer to the start of that row, so the stride
        // is not needed to step through the bitmap.
        bitmap->Lock(row, &line, &stride);
        ASSERT_NE(line, nullptr);
        const auto* words = reinterpret_cast<const uint32_t*>(line);
        for (int32_t x = 0; x < 3; ++x) {
            // Bitmap column x is surface column x - 1, and bitmap row r is surface row 2 + r.
            // Column 0 would be -1 and row 2 would be 4, both outside, so they must read 0.
            const bool inside = x >= 1 && row < 2;
            EXPECT_EQ(words[x], inside ? Rgba(9, 8, 7) : 0u) << x << "," << row;
        }
    }
    // The bitmap belongs to the caller.
    delete bitmap;

    const int32_t r8 = GR_Surface_Create(4, 4, -1, SurfaceFormat_R8);
    CollectLog();
    // Unlike a rectangle that is partly outside, a wrong format yields no bitmap at all, only a
    // null pointer and a log line.
    EXPECT_EQ(GR_Surface_Screenshot_Part(r8, 0, 0, 2, 2), nullptr);
    EXPECT_NE(Logged().find("can't add surface with format surface_r8unorm, must be surface_rgba8unorm"),
              std::string::npos);
}

TEST_F(SurfaceTest, FormatsAndTheApplicationSurfaceSizeAnswerAsQueriesExpect)
{
    EXPECT_STREQ(GR_Surface_FormatName(SurfaceFormat_RGBA16F), "surface_rgba16float");
    // The depth format has a number but is no colour format for a surface, so it gets the fallback
    // name.
    EXPECT_STREQ(GR_Surface_FormatName(SurfaceFormat_Depth), "surface_unknown");
    EXPECT_FALSE(GR_Surface_IsValidFormat(SurfaceFormat_BC3));

    const int32_t app = GR_Surface_Create(16, 16, -1, SurfaceFormat_RGBA8);
    GR_Surface_SetApplicationSurface(app);
    // Sets the logical size alone; the texture made above stays 16 by 16.
    GR_Surface_SetApplicationSize(10, 12);
    EXPECT_EQ(GR_Surface_GetWidth(app), 10) << "the logical width, not the texture's";
    GR_Surface_Free(app, false);
    EXPECT_TRUE(GR_Surface_Exists(app)) << "freed only with force";
    GR_Surface_Free(app, true);
    EXPECT_FALSE(GR_Surface_Exists(app));

    GR_Surface_SetDepthEnabled(false);
    // The switch counts at the moment of creation, so this surface has no depth buffer. It is
    // turned on again before the next one is made.
    const int32_t flat = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    EXPECT_FALSE(GR_Surface_HasDepthBuffer(flat));
    GR_Surface_SetDepthEnabled(true);
    EXPECT_TRUE(GR_Surface_HasDepthBuffer(GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8)));
}

TEST_F(SurfaceTest, DeviceLossFreesEverySurface)
{
    const int32_t a = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    const int32_t b = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    GR_Surface_SetApplicationSurface(b);
    // One surface is left on the target stack and the other is the application surface, so the
    // loss has to clear both roles as well as the table.
    ASSERT_TRUE(GR_Surface_PushTarget(0, a, -1));
    // The frame begun in SetUp is ended before the device is reset.
    GR_D3D_EndFrame();
    GR_ResetDevice();
    EXPECT_FALSE(GR_Surface_Exists(a));
    EXPECT_FALSE(GR_Surface_Exists(b));
    EXPECT_EQ(GR_Surface_GetApplicationSurface(), Surface_NoApplicationSurface);
    EXPECT_EQ(GR_Surface_StackDepth(), 0);
    // The lost surfaces had ids 0 and 1. Not using them again means that an old id kept somewhere
    // cannot come to name a new surface.
    EXPECT_EQ(GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8), 2) << "ids go on counting";
}

} // namespace

namespace {

// The float surface formats, each with a depth-stencil buffer while surface
// depth is on: a stencil marked through the surface's own buffer limits a
// later draw into it, and the colour comes back in the surface's format.
TEST_F(SurfaceTest, FloatSurfacesHaveTheirFormatsAndADepthStencilBufferThatMasksDraws)
{
    // The byte count is the size of one pixel, used to step through the raw buffer that readPixels
    // returns.
    struct Case {
        uint32_t format;
        uint32_t bytes;
    };
    for (const Case c : {Case{SurfaceFormat_R32F, 4}, Case{SurfaceFormat_RGBA16F, 8}, Case{SurfaceFormat_RGBA32F, 16}}) {
        const int32_t id = GR_Surface_Create(16, 16, -1, c.format);
        ASSERT_GE(id, 0) << c.format;
        EXPECT_EQ(GR_Surface_GetFormat(id), c.format);
        EXPECT_EQ(Surface_GetBufferAccess().format(id), static_cast<int32_t>(c.format));
        ASSERT_TRUE(GR_Surface_HasDepthBuffer(id)) << c.format;
        const NativeTexture* depth = GR_Texture_GetNative(GR_Surface_GetDepthTexture(id));
        ASSERT_NE(depth, nullptr);
        // The depth texture's format is translated to the host's own, which shows that a stencil
        // part is really there for the masking below.
        HostGfxFormat host{};
        ASSERT_TRUE(SurfaceFormat_HostFormat(depth->format, &host));
        EXPECT_EQ(host, HostGfxFormat::Depth24Stencil8) << c.format;

        ASSERT_TRUE(GR_Surface_PushTarget(0, id, -1));
        // Colour, depth and stencil need a known start, since the second quad passes or fails by
        // what the stencil holds.
        GR_ClearTarget(Rgba(0, 0, 0, 0), 1.0f, 0, 7);
        // These settings let the first quad write the reference value 1 into the stencil wherever
        // it lands, which marks the square from (4, 4) up to but not including (8, 8).
        RenderStateManager::SetState(RS_StencilEnable, 1);
        RenderStateManager::SetState(RS_StencilFunc, 8);
        RenderStateManager::SetState(RS_StencilPass, 3);
        RenderStateManager::SetState(RS_StencilRef, 1);
        // Colour writes are off while the square is marked, so this quad changes the stencil
        // alone.
        RenderStateManager::SetState(RS_ColourWriteEnable, 0);
        Quad16(4, 4, 8, 8, Rgba(0, 0, 0));
        RenderStateManager::SetState(RS_ColourWriteEnable, 15);
        // From here a pixel is drawn where the stencil matches the reference, and the marks are
        // left as they are. The white quad covers the whole surface but must show in the marked
        // square only.
        RenderStateManager::SetState(RS_StencilFunc, 3);
        RenderStateManager::SetState(RS_StencilPass, 1);
        Quad16(0, 0, 16, 16, Rgba(255, 255, 255));
        // The stencil test is switched off again so it cannot limit draws made later, such as
        // those of the next format.
        RenderStateManager::SetState(RS_StencilEnable, 0);
        ASSERT_TRUE(GR_Surface_PopTarget());
        GR_Batch_Flush();

        // The buffer is allocated for the caller and goes back through MemoryManager_Free at the
        // end of each round.
        uint8_t* pixels = Surface_GetBufferAccess().readPixels(id);
        ASSERT_NE(pixels, nullptr);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= 4 && x < 8 && y >= 4 && y < 8;
                // The first channel: 1.0 as a float, or as a half (0x3C00).
                const uint8_t* at = pixels + (static_cast<size_t>(y) * 16 + x) * c.bytes;
                float red = 0;
                if (c.format == SurfaceFormat_RGBA16F) {
                    uint16_t half = 0;
                    std::memcpy(&half, at, 2);
                    // Only exact 0 and 1 are expected. Any other half becomes -1, which matches
                    // neither and fails the comparison.
                    red = half == 0x3C00 ? 1.0f : half == 0 ? 0.0f : -1.0f;
                } else {
                    // R32F and RGBA32F both begin with red as a 32-bit float, so they share this
                    // branch. The bytes are copied out because the buffer is a plain byte array.
                    std::memcpy(&red, at, 4);
                }
                ASSERT_EQ(red, inside ? 1.0f : 0.0f) << "format " << c.format << " at " << x << "," << y;
            }
        }
        MemoryManager_Free(pixels);
    }
}

// Additive blending (factor one for source and destination) into the float
// formats sums every draw, alpha included, past 1.0: a field of shares that
// adds up many overlapping squares keeps their whole sum, where an 8-bit
// surface clamps it at 1.
TEST_F(SurfaceTest, AdditiveBlendingIntoFloatSurfacesSumsPastOne)
{
    struct Case {
        uint32_t format;
        uint32_t bytes;
    };
    // RGBA8 goes through the same draws as a counterexample: it has to clamp where the two float
    // formats keep the sum.
    for (const Case c : {Case{SurfaceFormat_RGBA16F, 8}, Case{SurfaceFormat_RGBA32F, 16}, Case{SurfaceFormat_RGBA8, 4}}) {
        const int32_t id = GR_Surface_Create(8, 8, -1, c.format);
        ASSERT_GE(id, 0) << c.format;
        ASSERT_TRUE(GR_Surface_PushTarget(0, id, -1));
        GR_ClearTarget(Rgba(0, 0, 0, 0), 1.0f, 0, 7);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        // Alpha gets factors of its own, so all four are set to one in the loop below; otherwise
        // the alpha sum would not be tested in its own right.
        RenderStateManager::SetState(RS_SeparateAlphaEnable, 1);
        for (const int32_t state : {RS_SrcBlend, RS_DestBlend, RS_SrcBlendAlpha, RS_DestBlendAlpha}) {
            RenderStateManager::SetState(state, 2);
        }
        // Three squares over the left half, each red 0.8 and alpha 0.6.
        for (int i = 0; i < 3; ++i) Quad16(0, 0, 4, 8, Rgba(204, 0, 0, 153));
        // Blending goes back to off, the state that SetUp chose for the other draws.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        ASSERT_TRUE(GR_Surface_PopTarget());
        GR_Batch_Flush();

        uint8_t* pixels = Surface_GetBufferAccess().readPixels(id);
        ASSERT_NE(pixels, nullptr);
        // Returns channel k of a pixel as a float whatever the format, with 0 for red and 3 for
        // alpha, so the same checks serve all three.
        const auto channel = [&](int x, int y, int k) {
            const uint8_t* at = pixels + (static_cast<size_t>(y) * 8 + x) * c.bytes;
            if (c.format == SurfaceFormat_RGBA8) return at[k] / 255.0f;
            if (c.format == SurfaceFormat_RGBA32F) {
                float v = 0;
                std::memcpy(&v, at + 4 * k, 4);
                return v;
            }
            uint16_t h = 0;
            std::memcpy(&h, at + 2 * k, 2);
            // Halves of these sizes: exponent and ten bits of mantissa.
            const int e = (h >> 10) & 31, m = h & 1023;
            // Worth (1024 + m) * 2^(e - 25). The half nearest to 2.4 has e = 16 and m = 205,
            // giving 1229 / 512 = 2.4004. The sign bit is ignored, and an exponent of 0 is taken
            // as zero, which is enough for the sums made here.
            return e == 0 ? 0.0f : std::ldexp(static_cast<float>(m + 1024), e - 25);
        };
        const bool clamps = c.format == SurfaceFormat_RGBA8;
        // The tolerance of 0.01 leaves room for the rounding of halves and of the 8-bit input
        // colours, yet stays far from the clamped value of 1.
        EXPECT_NEAR(channel(1, 3, 0), clamps ? 1.0f : 2.4f, 0.01f) << "red, format " << c.format;
        EXPECT_NEAR(channel(1, 3, 3), clamps ? 1.0f : 1.8f, 0.01f) << "alpha, format " << c.format;
        // Column 6 lies in the half that no quad touched, so it must still hold the exact 0 of the
        // clear.
        EXPECT_EQ(channel(6, 3, 0), 0.0f) << "untouched, format " << c.format;
        MemoryManager_Free(pixels);
    }
}

} // namespace
