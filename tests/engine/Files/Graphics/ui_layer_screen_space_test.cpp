// View-space UI layers on a real device: laid out in a view's own pixels
// and drawn there, whatever the camera shows of the room; each view's port,
// a view drawing into its own surface, the camera's scripts around the layer
// and the camera as the layer leaves it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/UILayer_Draw.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/UILayer/UILayer_Reader.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/engine/Files/Script/script_test_image.h"
#include "tests/support/WorldFixture.h"
#include "tools/datafile/GameDataProject.h"

namespace {

using namespace gfx_test;

constexpr uint32_t kUiGreen = Rgba(0, 255, 0);
constexpr uint32_t kWorldRed = Rgba(255, 0, 0);
constexpr uint32_t kEmpty = Rgba(0, 0, 0);

class ScreenSpaceLayerTest : public GraphicsTest, public world_test::WorldHarness {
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
        room_->m_Width = 400;
        room_->m_Height = 300;
        // Every frame starts from black: nothing of an earlier frame stays.
        room_->m_ClearViewportBackground = true;
        Camera_RememberDefault();
    }
    void TearDown() override
    {
        UILayer_DestroyAll();
        UILayerReader_Forget();
        ChunkTable_Clear();
        GEN8_Reset();
        while (GR_Surface_StackDepth() > 0) GR_Surface_PopTarget();
        GR_Surface_FreeAll();
        CCameraSet::DestroyAll();
        Background_FreeAll();
        Sprite_FreeAll();
        ObjectLists_Free();
        Window_SetGUISize(-1, -1);
        WorldHarness::End();
        GraphicsTest::TearDown();
    }

    std::vector<uint32_t> Frame()
    {
        GR_StartFrame();
        DrawPass_Run();
        std::vector<uint32_t> pixels = ReadFrame();
        GR_D3D_EndFrame();
        return pixels;
    }

    // A sprite of one colour drawn from its top-left corner.
    static int32_t Box(int32_t size, uint32_t colour)
    {
        const std::vector<uint32_t> pixels(size_t(size) * size_t(size), colour);
        const int32_t index = Sprite_AddEmpty(nullptr);
        EXPECT_TRUE(Sprite_Get(index)->LoadFromPixels(pixels.data(), size, size, 1, 0, false, false, 0, 0, true));
        return index;
    }

    // A view-space UI layer from the game data: a panel at the top-left
    // holding a green 4 x 4 sprite at an anchor. By default the panel is
    // 10 x 10 and the sprite at its centre, covering view pixels 5 to 8 on
    // both axes.
    void LoadHud(float panelSize = 10, int32_t anchor = 4, bool clip = false)
    {
        UILayerChunkNode sprite;
        sprite.type = 5;
        sprite.index = Box(4, kUiGreen);
        sprite.flex.anchor = anchor;
        UILayerChunkNode panel;
        panel.type = 1;
        panel.name = "Box";
        panel.sizes[0] = {panelSize, 1};
        panel.sizes[1] = {panelSize, 1};
        panel.clipContent = clip;
        panel.children = {sprite};
        UILayerChunkNode hud;
        hud.type = 0;
        hud.name = "Hud";
        hud.layerType = 2;
        hud.children = {panel};
        GameDataProject project;
        project.uiLayers = std::vector<UILayerChunkNode>{hud};
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("UILR", UILayer_LoadChunk);
        ChunkTable_Register("STRG", nullptr);
        std::string error;
        ASSERT_TRUE(Form_Open(&error)) << error;
        ASSERT_TRUE(ChunkTable_Read("GEN8", &error)) << error;
        ASSERT_TRUE(ChunkTable_ReadRemaining(&error)) << error;
        UILayer_CreateRoomLayers();
        ASSERT_NE(UILayer_FindByName("Hud"), nullptr);
    }

    // View i with its own camera showing (x, y, w, h) of the room in a port.
    CViewCamera* View(int32_t i, float w, float h, int32_t portX, int32_t portW, int32_t portH)
    {
        room_->m_EnableViews = true;
        RoomView* view = room_->m_Views[i];
        *view = RoomView{};
        view->visible = true;
        view->wview = w;
        view->hview = h;
        view->xport = portX;
        view->wport = portW;
        view->hport = portH;
        CViewCamera* camera = CCameraSet::CreateFromViewRecord(view);
        view->cameraID = camera->m_ID;
        return camera;
    }

    static void Point(CViewCamera* camera, float x, float y, float w, float h, float angle)
    {
        camera->m_ViewX = x;
        camera->m_ViewY = y;
        camera->m_ViewWidth = w;
        camera->m_ViewHeight = h;
        camera->m_Angle = angle;
        camera->m_Dirty = true;
    }

    // An instance of a new object whose event of the given subkind runs handler
    // unit, standing on layer.
    CInstance* Placed(int32_t object, int32_t subkind, int32_t unit, CLayer* layer)
    {
        MakeObject(object);
        AddEvent(object, EventKind_Draw, subkind, unit);
        FinishObjects();
        CInstance* instance = Spawn(object);
        Layer_RemoveInstance(room_, instance);
        Layer_AddInstanceToLayer(room_, layer, instance, 0);
        return instance;
    }

    // Expects colour exactly on [x0, x1) x [y0, y1) on screen: inside at its
    // corners, not just outside them.
    static void ExpectSquare(const std::vector<uint32_t>& frame, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                             uint32_t colour, const std::string& what)
    {
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1 - 1, y0}, {x0, y1 - 1}, {x1 - 1, y1 - 1}}) {
            EXPECT_EQ(At(frame, x, y), colour) << what << " inside at " << x << "," << y;
        }
        const int32_t mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        for (const auto& [x, y] : {std::pair{x0 - 1, my}, {x1, my}, {mx, y0 - 1}, {mx, y1}}) {
            if (x < 0 || y < 0 || x >= W || y >= H) continue;
            EXPECT_NE(At(frame, x, y), colour) << what << " outside at " << x << "," << y;
        }
    }

    static size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        size_t count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i] ? 1 : 0;
        return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }

    std::vector<uint8_t> image_;
};

TEST_F(ScreenSpaceLayerTest, AViewSpaceLayerStaysPutWhileTheCameraScrollsTurnsAndZooms)
{
    // A red square of the room at (66, 46) to (70, 50), under the layer.
    CLayer* world = Layer_Create(room_, 100, nullptr, LayerKind_Room);
    world_test::Handlers[0] = [](CInstance*, CInstance*) { GraphicsTest::Quad16(66, 46, 70, 50, kWorldRed); };
    Placed(0, 0, 0, world);
    ObjectLists_Create();
    CViewCamera* camera = View(0, float(W), float(H), 0, W, H);
    LoadHud();

    struct Case {
        const char* what;
        float x, y, w, h, angle;
        int32_t scale; // screen pixels per view pixel
    } cases[] = {
        {"at the origin", 0, 0, float(W), float(H), 0, 1},
        {"scrolled", 60, 40, float(W), float(H), 0, 1},
        {"scrolled and turned", 60, 40, float(W), float(H), 30, 1},
        {"zoomed in: half the view in the same port", 200, 100, float(W) / 2, float(H) / 2, 0, 2},
    };
    for (const Case& c : cases) {
        Point(camera, c.x, c.y, c.w, c.h, c.angle);
        const std::vector<uint32_t> frame = Frame();
        ExpectSquare(frame, 5 * c.scale, 5 * c.scale, 9 * c.scale, 9 * c.scale, kUiGreen, c.what);
    }
    // The room itself did move under the layer: scrolled to (60, 40), its
    // square shows at (6, 6) to (10, 10), the layer's corner over it.
    Point(camera, 60, 40, float(W), float(H), 0);
    const std::vector<uint32_t> frame = Frame();
    EXPECT_EQ(At(frame, 9, 9), kWorldRed);
    EXPECT_EQ(At(frame, 8, 8), kUiGreen);
}

TEST_F(ScreenSpaceLayerTest, EachViewDrawsTheLayerInItsOwnPortOrSurface)
{
    // Two ports side by side, each camera somewhere else in the room.
    CViewCamera* left = View(0, float(W) / 2, float(H), 0, W / 2, H);
    CViewCamera* right = View(1, float(W) / 2, float(H), W / 2, W / 2, H);
    Point(left, 30, 20, float(W) / 2, float(H), 0);
    Point(right, 150, 80, float(W) / 2, float(H), 0);
    LoadHud();
    std::vector<uint32_t> frame = Frame();
    ExpectSquare(frame, 5, 5, 9, 9, kUiGreen, "left port");
    ExpectSquare(frame, W / 2 + 5, 5, W / 2 + 9, 9, kUiGreen, "right port");

    // The right view into a surface of its own, twice the port's width: the
    // layer lands in the surface, not in the right port. Its camera shows 16
    // view pixels across the 32 of the surface; without a camera the view is
    // laid out in the surface's own size.
    RoomView* view = room_->m_Views[1];
    view->surfaceId = GR_Surface_Create(W, H, -1, SurfaceFormat_RGBA8);
    struct Case {
        int32_t cameraId, scaleX;
    } cases[] = {{view->cameraID, 2}, {-1, 1}};
    for (const Case& c : cases) {
        view->cameraID = c.cameraId;
        frame = Frame();
        ExpectSquare(frame, 5, 5, 9, 9, kUiGreen, "left port");
        EXPECT_EQ(At(frame, W / 2 + 6, 6), kEmpty);
        const std::vector<uint32_t> own = Read(GR_Texture_GetNative(GR_Surface_GetTexture(view->surfaceId)));
        ExpectSquare(own, 5 * c.scaleX, 5, 9 * c.scaleX, 9, kUiGreen, "surface, camera " + std::to_string(c.cameraId));
    }
}

TEST_F(ScreenSpaceLayerTest, AClippingPanelClipsInThePixelsOfItsPort)
{
    // A 6 x 6 panel that clips, its sprite hanging out from the bottom-right
    // corner (view pixels 5 to 8): only view pixel (5, 5) is left, in the
    // right-hand port, at the camera's zoom.
    View(0, float(W) / 2, float(H), 0, W / 2, H);
    CViewCamera* right = View(1, float(W) / 2, float(H), W / 2, W / 2, H);
    LoadHud(6, 8, true);
    struct Case {
        float w, h;
        int32_t scale;
    } cases[] = {{float(W) / 2, float(H), 1}, {float(W) / 4, float(H) / 2, 2}};
    for (const Case& c : cases) {
        Point(right, 120, 60, c.w, c.h, 0);
        const int32_t s = c.scale;
        ExpectSquare(Frame(), W / 2 + 5 * s, 5 * s, W / 2 + 6 * s, 6 * s, kUiGreen, "zoom " + std::to_string(s));
    }
}

TEST_F(ScreenSpaceLayerTest, TheCameraScriptsRunAroundTheLayerWhichSeesTheViewPixels)
{
    // Script 0 runs unit 12 (the camera's begin script), script 1 unit 13 (its end script).
    ScriptTestImage image =
        ScriptTestImage::Make({ScriptChunk_Script("scr_begin", 12), ScriptChunk_Script("scr_end", 13)}, {});
    image.Install();
    Script_Init();
    ASSERT_TRUE(Script_Load(image.Scpt(), image.scptSize));
    ASSERT_TRUE(Script_Prepare());

    CViewCamera* camera = View(0, float(W), float(H), 0, W, H);
    Point(camera, 60, 40, float(W), float(H), 0);
    CLayer* hud = Layer_Create(room_, 0, "hud", LayerKind_UIView);
    // What the layer's instance sees of the camera while it draws, and a
    // square it draws at view pixels (2, 2) to (6, 6); in Draw Begin, which
    // the event pass runs on the layer, another at (10, 2) to (14, 6).
    float seenX = -1, seenY = -1, seenW = -1;
    world_test::Handlers[0] = [&](CInstance*, CInstance*) {
        const CViewCamera* active = CCameraSet::GetActiveCamera();
        ASSERT_NE(active, nullptr);
        seenX = active->m_ViewX;
        seenY = active->m_ViewY;
        seenW = active->m_ViewWidth;
        GraphicsTest::Quad16(2, 2, 6, 6, kUiGreen);
    };
    world_test::Handlers[1] = [](CInstance*, CInstance*) { GraphicsTest::Quad16(10, 2, 14, 6, kWorldRed); };
    Placed(0, 0, 0, hud);
    AddEvent(0, EventKind_Draw, 72, 1);
    ObjectLists_Create();
    int32_t begins = 0, ends = 0;
    world_test::Handlers[12] = [&](CInstance*, CInstance*) { ++begins; };
    world_test::Handlers[13] = [&](CInstance*, CInstance*) { ++ends; };
    RValue begin{}, end{};
    begin.kind = end.kind = KIND_NUMBER;
    begin.val = 0;
    end.val = 1;
    camera->SetBeginScript(&begin, "camera_set_begin_script");
    camera->SetEndScript(&end, "camera_set_end_script");

    const std::vector<uint32_t> frame = Frame();
    ExpectSquare(frame, 2, 2, 6, 6, kUiGreen, "the instance's Draw");
    ExpectSquare(frame, 10, 2, 14, 6, kWorldRed, "the instance's Draw Begin");
    EXPECT_EQ(seenX, 0);
    EXPECT_EQ(seenY, 0);
    EXPECT_EQ(seenW, W);
    // Once around the view, once around the layer in the Draw Begin pass and
    // once around its drawing (Draw End has no instance, so its pass visits
    // no layer).
    EXPECT_EQ(begins, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(camera->m_ViewX, 60);
    EXPECT_EQ(camera->m_ViewY, 40);
    Script_Free();
}

TEST_F(ScreenSpaceLayerTest, TheCameraComesBackAsItWasAfterTheLayer)
{
    // A turned camera of a size that is no whole number of pixels, over a
    // room whose instance draws a square in Draw and another in Draw End
    // (which runs after the layers).
    CLayer* world = Layer_Create(room_, 100, nullptr, LayerKind_Room);
    world_test::Handlers[0] = [](CInstance*, CInstance*) { GraphicsTest::Quad16(66, 46, 70, 50, kWorldRed); };
    world_test::Handlers[1] = [](CInstance*, CInstance*) { GraphicsTest::Quad16(80, 50, 86, 56, kUiGreen); };
    Placed(0, 0, 0, world);
    AddEvent(0, EventKind_Draw, 73, 1);
    ObjectLists_Create();
    CViewCamera* camera = View(0, float(W), float(H), 0, W, H);
    Point(camera, 60.25f, 40.5f, 32.5f, 24.5f, 30.0f);
    const std::vector<uint32_t> without = Frame();
    ASSERT_GT(std::count(without.begin(), without.end(), kWorldRed), 0);
    ASSERT_GT(std::count(without.begin(), without.end(), kUiGreen), 0);

    // An empty view-space layer draws nothing and leaves the rest of the
    // picture, this frame and the next, as it was.
    Layer_Create(room_, 0, "hud", LayerKind_UIView);
    for (int frame = 0; frame < 2; ++frame) {
        const std::vector<uint32_t> with = Frame();
        EXPECT_EQ(Differing(with, without), 0) << "frame " << frame;
        EXPECT_EQ(camera->m_ViewX, 60.25f);
        EXPECT_EQ(camera->m_ViewY, 40.5f);
        EXPECT_EQ(camera->m_ViewWidth, 32.5f);
        EXPECT_EQ(camera->m_ViewHeight, 24.5f);
        EXPECT_EQ(camera->m_Angle, 30.0f);
    }
}

TEST_F(ScreenSpaceLayerTest, OutsideTheViewsTheLayerStaysInThePassSpace)
{
    // After the views no view is drawn: Post Draw draws in window pixels and
    // the GUI pass in GUI pixels, for a view-space layer's instances too, and
    // the GUI pass keeps its transform for what follows them. The GUI is half
    // the window's size, so a GUI pixel is two on screen; the application
    // surface is off, so Post Draw is not drawn over.
    CViewCamera* camera = View(0, float(W), float(H), 0, W, H);
    Point(camera, 60, 40, float(W), float(H), 0);
    DrawPass_SetApplicationSurfaceEnabled(false);
    Window_SetGUISize(W / 2, H / 2);
    CLayer* hud = Layer_Create(room_, 0, "hud", LayerKind_UIView);
    CLayer* world = Layer_Create(room_, 100, nullptr, LayerKind_Room);
    world_test::Handlers[0] = [](CInstance*, CInstance*) { GraphicsTest::Quad16(2, 2, 4, 4, kUiGreen); };
    world_test::Handlers[1] = [](CInstance*, CInstance*) { GraphicsTest::Quad16(2, 16, 6, 20, kUiGreen); };
    world_test::Handlers[2] = [](CInstance*, CInstance*) { GraphicsTest::Quad16(10, 2, 12, 4, kWorldRed); };
    Placed(0, 64, 0, hud); // Draw GUI
    AddEvent(0, EventKind_Draw, 77, 1); // Post Draw
    Placed(1, 75, 2, world); // Draw GUI End, after every layer's Draw GUI
    ObjectLists_Create();

    const std::vector<uint32_t> frame = Frame();
    DrawPass_SetApplicationSurfaceEnabled(true);
    ExpectSquare(frame, 4, 4, 8, 8, kUiGreen, "the layer's Draw GUI");
    ExpectSquare(frame, 2, 16, 6, 20, kUiGreen, "the layer's Post Draw");
    ExpectSquare(frame, 20, 4, 24, 8, kWorldRed, "a room layer's Draw GUI End after it");
    EXPECT_EQ(camera->m_ViewX, 60);
}

TEST_F(ScreenSpaceLayerTest, ElementsOfTheLayerAreCulledInItsScreenSpace)
{
    // A tile on a view-space layer at view pixels (5, 5) to (9, 9): with the
    // camera far from the room's origin it must not be culled against the
    // part of the room the camera shows.
    CViewCamera* camera = View(0, float(W), float(H), 0, W, H);
    CLayer* hud = Layer_Create(room_, 0, "hud", LayerKind_UIView);
    auto* tile = static_cast<CLayerTileElement*>(LayerPool_TakeElement(LayerElement_Tile));
    tile->m_Visible = true;
    tile->m_Index = Box(4, kUiGreen);
    tile->m_X = tile->m_Y = 5;
    tile->m_Width = tile->m_Height = 4;
    Layer_AddElement(room_, hud, tile, true);
    for (const float x : {0.0f, 200.0f}) {
        Point(camera, x, x / 2, float(W), float(H), 0);
        ExpectSquare(Frame(), 5, 5, 9, 9, kUiGreen, "camera at x " + std::to_string(x));
    }
}

} // namespace
