// The draw pass on a real device with a small world: the order of the draw
// events, views with ports, cameras and surfaces of their own, the copy of
// the application surface with its aspect kept, the GUI size, the balance
// check of the surface stack, and text clipped by the stencil.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Font/Text_Layout.h"
#include "engine/Files/Graphics/DrawPass_Functions.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_DrawText.h"
#include "engine/Files/Graphics/Graphics_DrawTiles.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/WorldFixture.h"

namespace {

using namespace gfx_test;

constexpr uint32_t kRed = Rgba(255, 0, 0);
constexpr uint32_t kBlue = Rgba(0, 0, 255);
constexpr uint32_t kGreen = Rgba(0, 255, 0);

// A device and a world of one room, drawn by the whole pass.
class DrawPassTest : public GraphicsTest, public world_test::WorldHarness {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        WorldHarness::Begin();
        GR_Surface_ResetState();
        DrawPass_Reset();
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        GR_SetTextureInterpolation(false);
        Window_SetColour(0x000000);
        room_->m_Width = W;
        room_->m_Height = H;
        Camera_RememberDefault();
    }
    void TearDown() override
    {
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        GR_Surface_FreeAll();
        CCameraSet::DestroyAll();
        Background_FreeAll();
        WorldHarness::End();
        GraphicsTest::TearDown();
    }

    // One whole frame of the pass; the window's pixels.
    std::vector<uint32_t> Frame()
    {
        GR_StartFrame();
        DrawPass_Run();
        std::vector<uint32_t> pixels = ReadFrame();
        GR_D3D_EndFrame();
        return pixels;
    }

    // A layer with a background element filling it in one colour.
    CLayer* ColourLayer(int32_t depth, uint32_t colour)
    {
        CLayer* layer = Layer_Create(room_, depth, nullptr, LayerKind_Room);
        auto* e = static_cast<CLayerBackgroundElement*>(LayerPool_TakeElement(LayerElement_Background));
        e->m_pSettings = new LayerBackgroundSettings();
        e->m_pSettings->blend = colour & 0xFFFFFF;
        Layer_AddElement(room_, layer, e, true);
        return layer;
    }

    static void ExpectError(const std::function<void()>& f, const std::string& text)
    {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const ZQQVLException& e) {
            EXPECT_NE(std::string(e.Message()).find(text), std::string::npos) << e.Message();
        }
    }
};

TEST_F(DrawPassTest, DrawEventsRunInTheirOrderOncePerVisibleView)
{
    std::vector<std::string> seen;
    MakeObject(0);
    const std::pair<int32_t, const char*> events[] = {{76, "pre"},  {72, "begin"}, {0, "draw"},
                                                      {73, "end"},  {77, "post"},  {74, "guibegin"},
                                                      {64, "gui"},  {75, "guiend"}};
    int32_t unit = 0;
    for (const auto& [subkind, name] : events) {
        world_test::Handlers[unit] = [&seen, name = std::string(name)](CInstance*, CInstance*) { seen.push_back(name); };
        AddEvent(0, EventKind_Draw, subkind, unit++);
    }
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);

    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"pre", "begin", "draw", "end", "post", "guibegin", "gui", "guiend"}));

    // Two visible views draw the room twice; none visible, not at all.
    room_->m_EnableViews = true;
    for (int32_t v = 0; v < 2; ++v) {
        room_->m_Views[v]->visible = true;
        room_->m_Views[v]->cameraID = CCameraSet::CreateFromViewRecord(room_->m_Views[v])->m_ID;
    }
    seen.clear();
    Frame();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "draw"), 2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "begin"), 2);
    for (RoomView* view : room_->m_Views) view->visible = false;
    seen.clear();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"pre", "post", "guibegin", "gui", "guiend"}));
    ObjectLists_Free();
}

TEST_F(DrawPassTest, ViewsDrawTheirRoomAreasIntoTheirPortsAndSurfaces)
{
    // Left half of the room blue with its top quarter green, right half red.
    CLayer* layer = Layer_Create(room_, 0, nullptr, LayerKind_Room);
    (void)layer;
    MakeObject(0);
    world_test::Handlers[0] = [](CInstance*, CInstance*) {
        gfx_test::GraphicsTest::Quad16(0, 0, W / 2, H, kBlue);
        gfx_test::GraphicsTest::Quad16(0, 0, W / 2, H / 4, kGreen);
        gfx_test::GraphicsTest::Quad16(W / 2, 0, W, H, kRed);
    };
    AddEvent(0, EventKind_Draw, 0, 0);
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);

    room_->m_EnableViews = true;
    // View 0 shows the red half in the left port, view 1 the blue half in the right port.
    RoomView* v0 = room_->m_Views[0];
    RoomView* v1 = room_->m_Views[1];
    *v0 = RoomView{};
    *v1 = RoomView{};
    v0->visible = v1->visible = true;
    v0->xview = W / 2;
    v0->wview = v1->wview = W / 2;
    v0->hview = v1->hview = H;
    v0->wport = v1->wport = W / 2;
    v0->hport = v1->hport = H;
    v1->xport = W / 2;
    v0->cameraID = CCameraSet::CreateFromViewRecord(v0)->m_ID;
    v1->cameraID = CCameraSet::CreateFromViewRecord(v1)->m_ID;
    std::vector<uint32_t> frame = Frame();
    EXPECT_EQ(At(frame, 2, 2), kRed);
    EXPECT_EQ(At(frame, W - 3, H - 3), kBlue);
    EXPECT_EQ(At(frame, W - 3, 1), kGreen) << "the view keeps the room's top at the top";

    // View 1 into a surface of its own: its port, cleared before the views, stays empty.
    room_->m_ClearViewportBackground = true;
    v1->surfaceId = GR_Surface_Create(W / 2, H, -1, SurfaceFormat_RGBA8);
    frame = Frame();
    EXPECT_EQ(At(frame, 2, 2), kRed);
    EXPECT_EQ(At(frame, W - 3, H - 3), Rgba(0, 0, 0));
    const std::vector<uint32_t> own = Read(GR_Texture_GetNative(GR_Surface_GetTexture(v1->surfaceId)));
    EXPECT_EQ(own[(H / 2) * (W / 2) + 3], kBlue);
    EXPECT_EQ(own[3], kGreen);

    // Without the application surface the views draw straight into the
    // frame buffer, upright there too.
    GR_Surface_Free(v1->surfaceId, true);
    v1->surfaceId = -1;
    DrawPass_SetApplicationSurfaceEnabled(false);
    frame = Frame();
    DrawPass_SetApplicationSurfaceEnabled(true);
    EXPECT_EQ(At(frame, W - 3, 1), kGreen);
    EXPECT_EQ(At(frame, W - 3, H - 3), kBlue);
    ObjectLists_Free();
}

TEST_F(DrawPassTest, BackgroundColoursFillTheViewAtAnyDepthDeepestFirst)
{
    // A colour fill is given in clip space; a layer depth far outside the
    // clip range must still land inside it.
    ColourLayer(200, kRed);
    std::vector<uint32_t> frame = Frame();
    EXPECT_EQ(At(frame, 0, 0), kRed);
    EXPECT_EQ(At(frame, W - 1, H - 1), kRed);
    ColourLayer(-300, kBlue);
    frame = Frame();
    EXPECT_EQ(At(frame, W / 2, H / 2), kBlue) << "the nearer layer draws last";
}

// An opaque fill with nothing in the way of writing it whole is a clear of
// the view, with no draw; a fill that blends, or one a state keeps from
// covering every pixel as it is, still draws and still blends.
TEST_F(DrawPassTest, AnOpaqueColourFillClearsAndOthersStillDraw)
{
    CLayer* layer = ColourLayer(0, kRed);
    auto* fill = static_cast<CLayerBackgroundElement*>(layer->m_pFirst);
    ASSERT_NE(fill, nullptr);
    struct Case {
        const char* name;
        float alpha;
        bool blend;
        uint32_t writeMask;
        bool draws;
        uint32_t pixel;
    };
    const Case cases[] = {
        {"opaque, blending off", 1.0f, false, 15, false, kRed},
        {"opaque, blending on", 1.0f, true, 15, false, kRed},
        {"half, blending on", 0.5f, true, 15, true, Rgba(128, 0, 0)},
        {"opaque, red not written", 1.0f, false, 14, true, Rgba(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill->m_pSettings->alpha = c.alpha;
        RenderStateManager::SetState(RS_AlphaBlendEnable, c.blend ? 1 : 0);
        RenderStateManager::SetState(RS_SrcBlend, 5);
        RenderStateManager::SetState(RS_DestBlend, 6);
        RenderStateManager::SetState(RS_ColourWriteEnable, c.writeMask);
        GR_StartFrame();
        GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, 1);
        GR_Batch_Flush();
        const uint64_t before = GR_D3D_Device->Stats().drawCalls;
        DrawPass_DrawBackgroundElement(DrawPass_GetViewRect(), layer, fill);
        GR_Batch_Flush();
        const uint64_t draws = GR_D3D_Device->Stats().drawCalls - before;
        std::vector<uint32_t> frame = ReadFrame();
        GR_D3D_EndFrame();
        EXPECT_EQ(draws != 0, c.draws) << draws << " draws";
        const uint32_t got = At(frame, W / 2, H / 2);
        // Blending's rounding may differ by one step between drivers.
        EXPECT_LE(std::abs(int(got & 0xFF) - int(c.pixel & 0xFF)), 1) << std::hex << got;
        EXPECT_EQ(got & 0xFFFF00, c.pixel & 0xFFFF00) << std::hex << got;
        EXPECT_EQ(At(frame, 0, 0), got);
        EXPECT_EQ(At(frame, W - 1, H - 1), got);
    }
    RenderStateManager::SetState(RS_ColourWriteEnable, 15);
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
}

// With the depth test on, as most rooms draw, a surface whose depth was
// just cleared takes an opaque fill, and a nearer one over it, as clears of
// colour and depth: the pixels, and the depth they leave for the half-clear
// fills drawn after them (one at the nearer fill's own depth, one behind it,
// one in front), are those of the same fills drawn as quads, which they are
// once a draw has written depth since the clear. Depth writes off, the
// fills clear the colour alone; a test they would not all pass, or no clear
// before, keeps the quads.
TEST_F(DrawPassTest, OpaqueFillsThroughTheDepthTestClearAsTheirQuadsDraw)
{
    GR_Surface_SetDepthEnabled(true);
    const int32_t surface = GR_Surface_Create(W, H, -1, SurfaceFormat_RGBA8);
    ASSERT_GE(surface, 0);
    ASSERT_TRUE(GR_Surface_HasDepthBuffer(surface));
    struct Fill {
        int32_t depth;
        uint32_t colour;
        float alpha;
    };
    // Deepest first, as the pass draws them.
    const Fill fills[] = {{400, kRed, 1.0f},           {100, kBlue, 1.0f},          {300, kGreen, 0.5f},
                          {100, Rgba(255, 255, 0), 0.5f}, {-50, Rgba(0, 255, 255), 0.5f}};
    std::vector<std::pair<CLayer*, CLayerBackgroundElement*>> layers;
    for (const Fill& f : fills) {
        CLayer* layer = ColourLayer(f.depth, f.colour);
        auto* e = static_cast<CLayerBackgroundElement*>(layer->m_pFirst);
        e->m_pSettings->alpha = f.alpha;
        layers.emplace_back(layer, e);
    }
    struct Case {
        const char* name;
        uint32_t function;
        bool write;
        bool cleared;
        bool clears; // the two opaque fills are clears
    };
    const Case cases[] = {
        {"less-equal, writing depth", 4, true, true, true},
        {"less-equal, depth kept", 4, false, true, true},
        {"always", 8, true, true, true},
        {"greater: the fills fail it", 5, true, true, false},
        {"no depth clear before", 4, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> shown[2];
        uint64_t opaqueDraws[2] = {0, 0};
        for (const bool asQuads : {false, true}) {
            RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
            RenderStateManager::SetState(RS_SrcBlend, 5);
            RenderStateManager::SetState(RS_DestBlend, 6);
            RenderStateManager::SetState(RS_ZEnable, 0);
            GR_StartFrame();
            ASSERT_TRUE(GR_Surface_PushTarget(0, surface, -1));
            // A projection that gives each layer depth its own depth in the
            // buffer, as a room's camera does: nearer layers nearer 0.
            float projection[16];
            GR_Matrix_Get(MATRIX_PROJECTION, projection);
            projection[10] = 1.0f / 32000.0f;
            projection[14] = 0.0f;
            GR_Matrix_Set(MATRIX_PROJECTION, projection);
            GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, c.cleared ? 3 : 1);
            // Each fill at its layer's depth, as the pass draws it.
            const auto draw = [&](size_t i) {
                GR_SetDrawDepth(static_cast<float>(fills[i].depth));
                DrawPass_DrawBackgroundElement(DrawPass_GetViewRect(), layers[i].first, layers[i].second);
            };
            if (!c.cleared) {
                // Whatever the depth holds, the same for both runs.
                RenderStateManager::SetState(RS_ZEnable, 1);
                RenderStateManager::SetState(RS_ZFunc, 8);
                RenderStateManager::SetState(RS_ZWriteEnable, 1);
                draw(4);
            }
            RenderStateManager::SetState(RS_ZEnable, 1);
            RenderStateManager::SetState(RS_ZFunc, c.function);
            RenderStateManager::SetState(RS_ZWriteEnable, c.write ? 1 : 0);
            GR_Batch_Flush();
            // What a draw that wrote depth would leave: the depth no longer known.
            if (asQuads) GR_ForgetKnownDepth();
            const uint64_t before = GR_D3D_Device->Stats().drawCalls;
            for (size_t i = 0; i < 2; ++i) draw(i);
            GR_Batch_Flush();
            opaqueDraws[asQuads ? 1 : 0] = GR_D3D_Device->Stats().drawCalls - before;
            for (size_t i = 2; i < 5; ++i) draw(i);
            GR_Batch_Flush();
            ASSERT_TRUE(GR_Surface_PopTarget());
            shown[asQuads ? 1 : 0].resize(static_cast<size_t>(W) * H * 4);
            ASSERT_TRUE(GR_Surface_ReadPart(surface, 0, 0, W, H, shown[asQuads ? 1 : 0].data()));
            GR_D3D_EndFrame();
        }
        EXPECT_EQ(opaqueDraws[0] == 0, c.clears) << opaqueDraws[0] << " draws";
        EXPECT_NE(opaqueDraws[1], 0u);
        EXPECT_TRUE(shown[0] == shown[1]) << "the pixels differ from the quads' ones";
        // The middle pixel, for a failure's reading: blue under the nearer
        // half fills where the depth lets them through.
        const size_t mid = (static_cast<size_t>(H / 2) * W + W / 2) * 4;
        EXPECT_EQ(shown[0][mid + 0], shown[1][mid + 0]);
        EXPECT_EQ(shown[0][mid + 2], shown[1][mid + 2]);
    }
    RenderStateManager::SetState(RS_ZEnable, 0);
    RenderStateManager::SetState(RS_ZWriteEnable, 0);
    RenderStateManager::SetState(RS_ZFunc, 4);
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
}

TEST_F(DrawPassTest, TheApplicationSurfaceKeepsItsAspectInTheWindow)
{
    Stop();
    Start(1280, 720, 0);
    const int32_t app = GR_Surface_Create(640, 480, -1, SurfaceFormat_RGBA8);
    GR_StartFrame();
    ASSERT_TRUE(GR_Surface_PushTarget(0, app, -1));
    Quad16(0, 0, 640, 480, kRed);
    ASSERT_TRUE(GR_Surface_PopTarget());
    GR_SetViewport(0, 0, 1280, 720);
    GR_SetViewArea(0, 0, 1280, 720, 0);
    GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, 7);
    DrawPass_DrawApplicationSurface(app, 0, 0, 1280, 720, true, true);
    GR_Batch_Flush();
    std::vector<uint32_t> pixels(1280 * 720);
    ASSERT_TRUE(GR_D3D_Device->ReadTexture(NativeTexture_DeviceTexture(GR_FrameBufferTexture()), 0, 0, 1280, 720,
                                           pixels.data()));
    GR_D3D_EndFrame();
    auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * 1280 + x]; };
    EXPECT_EQ(at(159, 360), Rgba(0, 0, 0));
    EXPECT_EQ(at(160, 360), kRed);
    EXPECT_EQ(at(1119, 0), kRed);
    EXPECT_EQ(at(1120, 719), Rgba(0, 0, 0));
    GR_Surface_Free(app, true);
}

// The two switches as scripts set them: without the copy the window shows
// only its clear while the surface holds the room; without the surface the
// room draws into the window and the surface is gone.
TEST_F(DrawPassTest, ScriptsSwitchTheApplicationSurfaceAndItsCopyIntoTheWindow)
{
    DrawPass_RegisterBuiltins();
    ColourLayer(0, kRed);
    EXPECT_EQ(At(Frame(), 2, 2), kRed);
    const int32_t app = GR_Surface_GetApplicationSurface();
    ASSERT_TRUE(GR_Surface_Exists(app));

    world_test::CallBuiltinByName("application_surface_draw_enable", nullptr, {0});
    std::vector<uint32_t> frame = Frame();
    EXPECT_EQ(At(frame, 2, 2), Rgba(0, 0, 0)) << "the window keeps its clear";
    EXPECT_EQ(Read(GR_Texture_GetNative(GR_Surface_GetTexture(app)))[2 * W + 2], kRed);

    world_test::CallBuiltinByName("application_surface_draw_enable", nullptr, {1});
    world_test::CallBuiltinByName("application_surface_enable", nullptr, {0});
    frame = Frame();
    EXPECT_EQ(At(frame, 2, 2), kRed) << "drawn straight into the window";
    EXPECT_FALSE(GR_Surface_Exists(app));
    world_test::CallBuiltinByName("application_surface_enable", nullptr, {1});
    EXPECT_EQ(At(Frame(), 2, 2), kRed);
    EXPECT_TRUE(GR_Surface_Exists(GR_Surface_GetApplicationSurface()));
}

// The sphere is tested as given against the view being drawn: a world
// matrix that would move a sprite out of view does not move it.
TEST_F(DrawPassTest, SphereVisibilityIsThePlaneTestOfTheCurrentView)
{
    DrawPass_RegisterBuiltins();
    GR_SetViewArea(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H), 0.0f);
    const auto visible = [](double x, double y, double radius) {
        RValue v = world_test::CallBuiltinByName("sphere_is_visible", nullptr, {x, y, 0.0, radius});
        EXPECT_EQ(v.Kind(), KIND_BOOL);
        return v.val != 0.0;
    };
    EXPECT_TRUE(visible(W / 2.0, H / 2.0, 1.0));
    EXPECT_FALSE(visible(W + 10.0, H / 2.0, 5.0));
    EXPECT_TRUE(visible(W + 10.0, H / 2.0, 10.5)) << "the radius reaches into the view";
    EXPECT_FALSE(visible(W / 2.0, -20.0, 19.0));
    EXPECT_TRUE(visible(-20.0, -20.0, 21.0)) << "a corner: each plane on its own";

    float world[16];
    Matrix_Identity(world);
    world[12] = 1000.0f;
    GR_Matrix_Set(MATRIX_WORLD, world);
    EXPECT_TRUE(visible(W / 2.0, H / 2.0, 1.0));
    EXPECT_FALSE(Sprite_SphereVisible(W / 2.0f, H / 2.0f, 0.0f, 1.0f)) << "sprite culling does apply it";
    Matrix_Identity(world);
    GR_Matrix_Set(MATRIX_WORLD, world);
}

TEST_F(DrawPassTest, PortsBeyondTheIntRangeSizeTheCanvasToTheWindow)
{
    // A saved game or data file can carry any port; the canvas stays within the window.
    room_->m_EnableViews = true;
    RoomView* view = room_->m_Views[0];
    *view = RoomView{};
    view->visible = true;
    view->xport = view->yport = INT32_MAX - 10;
    view->wport = view->hport = 1000;
    Room_SizeCanvas();
    int32_t w = 0, h = 0;
    GR_GetRenderSize(&w, &h);
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
}

TEST_F(DrawPassTest, TheGuiFollowsTheApplicationSurfaceUntilGivenASize)
{
    DrawPass_RequestApplicationSurfaceResize(W / 2, H / 2);
    Frame();
    int32_t rect[4];
    Window_SetGUISize(-1, -1);
    GUI_GetVisibleRect(rect, nullptr, nullptr);
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 0);
    EXPECT_EQ(rect[2], W / 2) << "GUI size -1: the application surface's width";
    EXPECT_EQ(rect[3], H / 2);
    Window_SetGUISize(W * 2, H * 2);
    GUI_GetVisibleRect(rect, nullptr, nullptr);
    EXPECT_EQ(rect[2], W * 2);
    Window_SetGUISize(-1, -1);
}

TEST_F(DrawPassTest, AnUnbalancedSurfaceStackIsReportedWithItsDepthAndPutBack)
{
    MakeObject(0);
    const int32_t s = GR_Surface_Create(4, 4, -1, SurfaceFormat_RGBA8);
    world_test::Handlers[0] = [s](CInstance*, CInstance*) { GR_Surface_PushTarget(0, s, -1); };
    AddEvent(0, EventKind_Draw, 0, 0);
    FinishObjects();
    ObjectLists_Create();
    Spawn(0);
    GR_StartFrame();
    ExpectError([] { DrawPass_Run(); }, "Unbalanced surface stack. You MUST use surface_reset_target() for each set. {1}");
    EXPECT_EQ(GR_Surface_StackDepth(), 0);
    EXPECT_FALSE(DrawPass_InGuiPass());
    GR_D3D_EndFrame();
    ObjectLists_Free();
}

// A text layout that fills its laid-out box with the draw colour.
float FakeWidth = 0, FakeHeight = 0;
void FillBox(float x0, float y0, float x1, float y1, uint32_t colour)
{
    auto* v = static_cast<Vertex16*>(GR_Batch_AllocVertices(Primitive_TriangleStrip, nullptr, VertexFormat_Colour, 4));
    v[0] = {x0, y0, 0.0f, colour};
    v[1] = {x1, y0, 0.0f, colour};
    v[2] = {x0, y1, 0.0f, colour};
    v[3] = {x1, y1, 0.0f, colour};
}
struct FakeLines {
    float w, h;
};
const TextLayoutService FakeLayout = {
    [] { return 0; },
    [](int32_t) {},
    [](const char*, float, float, int32_t, bool, int32_t, float, float, float, float* w, float* h) {
        *w = FakeWidth;
        *h = FakeHeight;
        return reinterpret_cast<TextLayout*>(new FakeLines{FakeWidth, FakeHeight});
    },
    [](TextLayout* layout, float x, float y, float, float, const void*, int32_t) {
        const auto* lines = reinterpret_cast<FakeLines*>(layout);
        const uint32_t colour = Draw_GetColour() | uint32_t(Draw_GetAlpha() * 255) << 24;
        FillBox(x, y, x + lines->w, y + lines->h, colour);
    },
    [](const char*, int32_t, float, float, float, float* w, float* h) {
        *w = FakeWidth;
        *h = FakeHeight;
    },
    [](TextLayout* layout) { delete reinterpret_cast<FakeLines*>(layout); },
};

TEST_F(DrawPassTest, TextClipsToItsFrameOnlyBeyondTwoPixelsOfOverflow)
{
    Text_SetLayoutService(&FakeLayout);
    // Rooms draw into the application surface, which has the stencil.
    const int32_t target = GR_Surface_Create(W, H, -1, SurfaceFormat_RGBA8);
    auto draw = [&](bool wrap) {
        BeginFrame(Rgba(0, 0, 0));
        EXPECT_TRUE(GR_Surface_PushTarget(0, target, -1));
        GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, 7);
        DrawPass_DrawTextBlock("x", 0, 0x0000FF, 1.0f, 10.0f, 10.0f, 0, wrap, 0, 0, 0, 0, nullptr, 0);
        EXPECT_TRUE(GR_Surface_PopTarget());
        std::vector<uint32_t> pixels = Read(GR_Texture_GetNative(GR_Surface_GetTexture(target)));
        GR_D3D_EndFrame();
        return pixels;
    };
    struct Case {
        float overflow;
        bool clipped;
    } cases[] = {{2.0f, false}, {3.0f, true}};
    for (const Case& c : cases) {
        FakeWidth = 10.0f + c.overflow;
        FakeHeight = 4.0f;
        const std::vector<uint32_t> pixels = draw(true);
        EXPECT_EQ(At(pixels, 5, 2), kRed) << c.overflow;
        EXPECT_EQ(At(pixels, 11, 2), c.clipped ? Rgba(0, 0, 0) : kRed) << c.overflow;
        EXPECT_EQ(DrawPass_ActiveTextClips(), 0);
    }
    // Without wrapping nothing is clipped, however long.
    FakeWidth = 30.0f;
    EXPECT_EQ(At(draw(false), 25, 2), kRed);
    Text_SetLayoutService(nullptr);
}

// A tile set of four 4 x 4 tiles on an 8 x 8 page, every texel its own
// colour; tile 1 animates through tiles 1, 2, 3.
uint32_t PageTexel(int32_t x, int32_t y) { return Rgba(uint32_t(x * 30 + 5), uint32_t(y * 30 + 7), 99); }
uint32_t TileTexel(uint32_t tile, int32_t x, int32_t y)
{
    return PageTexel(int32_t(tile % 2) * 4 + x, int32_t(tile / 2) * 4 + y);
}

TEST_F(DrawPassTest, TilemapsDrawTheSamePixelsOnBothPathsInEveryOrientation)
{
    std::vector<uint32_t> page;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) page.push_back(PageTexel(x, y));
    const int32_t texture = GR_Texture_CreateFromPixels(8, 8, page.data(), 256, SurfaceFormat_RGBA8, 0);
    auto* set = new CBackground();
    set->m_TextureId = texture;
    set->tile_width = set->tile_height = 4;
    set->tile_columns = 2;
    set->tile_count = 4;
    set->frame_count = 3;
    static const uint32_t frames[12] = {0, 0, 0, 1, 2, 3, 2, 2, 2, 3, 3, 3};
    set->m_pFrames = reinterpret_cast<const uint8_t*>(frames);
    const int32_t index = Background_Add(set, "ts_test");
    // Row 0: tile 2 plain, mirrored, flipped, all three; row 1: tile 2 rotated, empty, tile 1 animated, tile 3.
    std::vector<uint32_t> cells = {2, 2 | Tile_Mirror, 2 | Tile_Flip, 2 | Tile_Mirror | Tile_Flip | Tile_Rotate,
                                   2 | Tile_Rotate, 0, 1, 3};
    CLayerTilemapElement element;
    element.m_TileSet = index;
    element.m_Width = 4;
    element.m_Height = 2;
    element.m_AnimationFrame = 2.7f;
    element.m_pCells = cells.data();

    auto draw = [&](const DrawRect& view) {
        BeginFrame(Rgba(0, 0, 0));
        DrawPass_SetViewRect(view);
        DrawPass_DrawTilemapElement(nullptr, &element, 0.0f, 0.0f, 0.0f);
        std::vector<uint32_t> frame = ReadFrame();
        GR_D3D_EndFrame();
        return frame;
    };
    const DrawRect all{0, 0, float(W), float(H)};
    const std::vector<uint32_t> fast = draw(all);
    // Tile 2 is texels (0..3, 4..7) of the page.
    EXPECT_EQ(At(fast, 1, 2), TileTexel(2, 1, 2));
    EXPECT_EQ(At(fast, 4 + 0, 0), TileTexel(2, 3, 0)) << "mirrored";
    EXPECT_EQ(At(fast, 8 + 0, 0), TileTexel(2, 0, 3)) << "flipped";
    EXPECT_EQ(At(fast, 0, 4 + 0), TileTexel(2, 0, 3)) << "rotated: the bottom-left texel comes to the top-left";
    EXPECT_EQ(At(fast, 3, 4 + 0), TileTexel(2, 0, 0)) << "rotated: the top-left texel comes to the top-right";
    EXPECT_EQ(At(fast, 5, 5), Rgba(0, 0, 0)) << "an empty cell";
    EXPECT_EQ(At(fast, 8 + 1, 4 + 1), TileTexel(3, 1, 1)) << "frame 2.7 shows frame 2";

    // A page entry that is trimmed (one empty column) goes tile by tile.
    TexturePageEntry entry{0, 0, 8, 8, 0, 0, 8, 8, 9, 8, static_cast<int16_t>(texture)};
    set->m_pEntry = &entry;
    const std::vector<uint32_t> slow = draw(all);
    set->m_pEntry = nullptr;
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(At(slow, x, y), At(fast, x, y)) << x << "," << y;

    // Culled by cell range: a view over the first two columns leaves the last one out.
    const std::vector<uint32_t> culled = draw(DrawRect{0, 0, 4, 4});
    EXPECT_EQ(At(culled, 1, 1), At(fast, 1, 1));
    EXPECT_EQ(At(culled, 13, 1), Rgba(0, 0, 0));
    // A view further off the map than an integer counts cells, on either
    // side, shows none of it.
    for (float left : {-3.5e10f, 3.5e10f}) {
        const std::vector<uint32_t> far = draw(DrawRect{left, -3.5e10f, left + 16, 3.5e10f});
        EXPECT_EQ(At(far, 1, 1), Rgba(0, 0, 0)) << left;
    }

    // A tile set of no columns or no tile size would divide by zero: it draws nothing.
    for (int32_t* field : {&set->tile_columns, &set->tile_width}) {
        const int32_t kept = *field;
        *field = 0;
        EXPECT_EQ(At(draw(all), 1, 1), Rgba(0, 0, 0));
        *field = kept;
    }
    GR_Texture_FreeNative(texture);
}

} // namespace
