// The per-frame draw pass: application surface, views, Post Draw, the copy
// into the window, the GUI pass and the cursor.

#include "engine/Files/Graphics/Graphics_DrawPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Frame.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/UILayer_Draw.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Variable/Variable_GameGlobals.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "host/os/Clock.h"

namespace {

// Subtypes passed with EventKind_Draw. In the view pass Draw_Begin and Draw_End go to the view
// layers, in the GUI pass to the UI layers. The GUI, Pre and Post subtypes are separate passes
// over the instances' layers.
constexpr int32_t Draw_Main = 0, Draw_Gui = 64, Draw_Begin = 72, Draw_End = 73, Draw_GuiBegin = 74,
                  Draw_GuiEnd = 75, Draw_Pre = 76, Draw_Post = 77;
// Far plane of the window projection, whose near plane is 1. The GUI and cursor views push depth
// back by 16000, so something drawn at depth 0 sits about midway and has room on both sides.
constexpr float Far = 32000.0f;

// A view rectangle with the two matrices built for it. The five floats are the key, and stamp is
// the frame the entry was last used, which decides what is replaced when the cache is full.
struct CachedCamera {
    float x, y, width, height, angle;
    float view[16], projection[16];
    int64_t stamp = -1; // -1: free
};

// What the pass keeps from frame to frame. DrawPass_Reset replaces it whole, so each default below
// is also the state after a reset.
struct PassState {
    // What was asked for through the setting. It takes effect at the start of the next pass.
    bool appRequested = true;
    // Whether the surface was there once the pass had prepared it. It can stay false while
    // appRequested is true, when creation failed, and its value from the last pass tells that the
    // surface is coming back.
    bool appInUse = true;
    bool appAutoDraw = true;
    // The logical size at the moment the surface was turned off, put back when it is turned on
    // again. -1 means nothing was saved.
    int32_t savedWidth = -1, savedHeight = -1;
    // A resize asked for between passes, held until the surface can be changed without being drawn
    // into.
    int32_t pendingWidth = -1, pendingHeight = -1;
    bool pendingResize = false;
    int32_t canvasWidth = 640, canvasHeight = 480;
    // Factors from port units to pixels of the application surface, measured in
    // DrawPass_UpdateViewCameras. They are 1 for the events that draw straight to the window.
    float portScaleX = 1.0f, portScaleY = 1.0f;
    int32_t currentView = 0;
    bool drawingView = false;
    NativeTexture* viewSurfaceTexture = nullptr;
    bool inGui = false;
    // Microseconds summed over the clears in the views and the pop of the application surface,
    // until DrawPass_TakeClearTime collects them.
    int64_t clearTime = 0;
    int32_t defaultCameraId = -1;
    CachedCamera cache[16];
    // The rectangle a default view was last pointed at (-1 each at start).
    float lastView[5] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
};

PassState S;

// A frame buffer texture, when there is one, decides the size, since it is then what the pass
// draws into. The window's own size is the fallback.
void WindowSize(int32_t* w, int32_t* h)
{
    const NativeTexture* frame = GR_FrameBufferTexture();
    if (frame != nullptr) {
        *w = frame->width;
        *h = frame->height;
    } else {
        *w = Window_GetWidth();
        *h = Window_GetHeight();
    }
}

// The OR forces alpha to 255, so the window colour is laid down opaque.
void ClearWithWindowColour() { Draw_Clear(0xFF000000u | Window_GetColour()); }

DrawRect RectOf(float left, float top, float right, float bottom) { return DrawRect{left, top, right, bottom}; }

DrawRect CullRect()
{
    const GR_CullRectRecord& c = GR_GetCullRect();
    return RectOf(c.left, c.top, c.right, c.bottom);
}

// Falls back to the window when the surface gives no positive width, so callers can divide and
// scale with the result while the surface is off.
int32_t AppWidth()
{
    const int32_t w = GR_Surface_GetWidth(GR_Surface_GetApplicationSurface());
    if (w > 0) return w;
    int32_t ww = 0, wh = 0;
    WindowSize(&ww, &wh);
    return ww;
}

int32_t AppHeight()
{
    const int32_t h = GR_Surface_GetHeight(GR_Surface_GetApplicationSurface());
    if (h > 0) return h;
    int32_t ww = 0, wh = 0;
    WindowSize(&ww, &wh);
    return wh;
}

// The application-surface size the pass works with, also while the surface is off.
int32_t LogicalWidth = -1, LogicalHeight = -1;

// The size is held both here and by the surface code, so changes go through this function to keep
// the two equal.
void SetLogicalSize(int32_t w, int32_t h)
{
    LogicalWidth = w;
    LogicalHeight = h;
    GR_Surface_SetApplicationSize(w, h);
}

// Step 2: the application surface made, resized or freed as asked.
void PrepareApplicationSurface(int32_t windowW, int32_t windowH)
{
    int32_t id = GR_Surface_GetApplicationSurface();
    if (!S.appRequested) {
        // With the surface off the logical size follows the window, which is why the earlier size
        // had to be saved when it was turned off.
        SetLogicalSize(windowW, windowH);
        if (GR_Surface_Exists(id)) GR_Surface_Free(id, true);
        GR_Surface_SetApplicationSurface(Surface_NoApplicationSurface);
    } else {
        // appInUse still holds the last pass's answer here. False together with appRequested means
        // the surface is being turned back on, so the saved size replaces the window size that
        // stood in for it.
        if (!S.appInUse && S.savedWidth > 0 && S.savedHeight > 0) SetLogicalSize(S.savedWidth, S.savedHeight);
        // First pass, or first after a reset: the size is still -1 and the window gives it.
        if (LogicalWidth <= 0 || LogicalHeight <= 0) SetLogicalSize(windowW, windowH);
        // Also covers a surface that was freed since the last pass: it is made again at the
        // logical size, and its new id is registered.
        if (id < 0 || !GR_Surface_Exists(id)) {
            id = GR_Surface_Create(LogicalWidth, LogicalHeight, -1, SurfaceFormat_RGBA8);
            GR_Surface_SetApplicationSurface(id < 0 ? Surface_NoApplicationSurface : id);
            GR_Surface_SetApplicationSize(LogicalWidth, LogicalHeight);
            // Room_SizeCanvas compares against these, so it asks for a resize when the room's
            // canvas differs from the size just created.
            S.canvasWidth = LogicalWidth;
            S.canvasHeight = LogicalHeight;
        }
        // The request is used up even when its size is not positive or the resize fails, and the
        // old size then stays. While the surface is off this branch is not reached, so a request
        // waits until it is back on.
        if (S.pendingResize) {
            S.pendingResize = false;
            if (id >= 0 && S.pendingWidth > 0 && S.pendingHeight > 0 &&
                GR_Surface_Resize(id, S.pendingWidth, S.pendingHeight)) {
                SetLogicalSize(S.pendingWidth, S.pendingHeight);
            }
        }
    }
    // Asked again after the work above, because creation can fail. The rest of the pass then draws
    // straight to the window.
    S.appInUse = S.appRequested && GR_Surface_Exists(GR_Surface_GetApplicationSurface());
    Window_SetAppSurfaceInfo(AppWidth(), AppHeight(), GR_Device().keepAspect);
}

// The surfaces the pass pushed come off again however the pass is left.
class PassTargets {
public:
    // Runs on the early return and on an exception as well as at the normal end. Popping stops at
    // the depth the pass started from, or when a pop fails, so the loop ends in both cases.
    ~PassTargets()
    {
        while (GR_Surface_StackDepth() > base_ && GR_Surface_PopTarget()) {
        }
        // Needed when a script error leaves GuiPass halfway, before it could reset the flag
        // itself.
        S.inGui = false;
        S.currentView = 0;
    }
    void Base(int32_t depth) { base_ = depth; }

private:
    int32_t base_ = 0;
};

int64_t Now() { return HostClock_Microseconds(); }

void RunFlush() { Run_FlushPending(); }

// Each visible view in index order: target and viewport, camera begin script, the layers, camera
// end script, then the target comes off again. The saved scales are those measured just before by
// DrawPass_UpdateViewCameras.
void DrawViews(CRoom* room, float savedScaleX, float savedScaleY)
{
    if (room->m_ClearViewportBackground) ClearWithWindowColour();
    for (int32_t i = 0; i < Room_ViewCount; ++i) {
        S.currentView = i;
        // Code run by the previous view may have left other scales behind, so each view starts
        // from the measured ones.
        S.portScaleX = savedScaleX;
        S.portScaleY = savedScaleY;
        const RoomView* view = room->m_Views[i];
        if (view == nullptr || !view->visible) continue;
        bool pushed = false;
        int32_t surfaceW = 0, surfaceH = 0;
        // A view with a surface of its own fills that surface from 0, 0; its port position and the
        // port scales do not apply.
        if (view->surfaceId >= 0 && GR_Surface_Exists(view->surfaceId)) {
            // What is still batched belongs to the previous target and must be drawn before the
            // target changes.
            GR_Batch_Flush();
            CCameraSet::SetActiveCamera(view->cameraID);
            pushed = GR_Surface_PushTarget(0, view->surfaceId, -1);
            surfaceW = GR_Surface_GetWidth(view->surfaceId);
            surfaceH = GR_Surface_GetHeight(view->surfaceId);
            S.viewSurfaceTexture = GR_Texture_GetNative(GR_Surface_GetTexture(view->surfaceId));
            GR_SetViewport(0, 0, surfaceW, surfaceH);
        } else {
            // Adding 0.5 before the cast rounds to the nearest pixel: a port at 101 with scale 1.5
            // gives 151.5, so the viewport starts at 152.
            GR_SetViewport(static_cast<int32_t>(view->xport * S.portScaleX + 0.5f),
                           static_cast<int32_t>(view->yport * S.portScaleY + 0.5f),
                           static_cast<int32_t>(view->wport * S.portScaleX + 0.5f),
                           static_cast<int32_t>(view->hport * S.portScaleY + 0.5f));
        }
        // Set after the target change, so that the camera fetched next is this view's, whatever
        // the push did to the active one.
        CCameraSet::SetActiveCamera(view->cameraID);
        CViewCamera* camera = CCameraSet::GetActiveCamera();
        float w = 0.0f, h = 0.0f;
        if (camera != nullptr) {
            // The script runs before Apply, so a change it makes to the camera counts for this
            // frame. The size is read after both for the same reason.
            camera->RunBeginScript();
            camera->Apply();
            w = camera->m_ViewWidth;
            h = camera->m_ViewHeight;
        } else if (pushed) {
            // Without a camera the UI layout takes the size of what is drawn into: the view's
            // surface here, the unscaled port below.
            w = static_cast<float>(surfaceW);
            h = static_cast<float>(surfaceH);
        } else {
            w = static_cast<float>(view->wport);
            h = static_cast<float>(view->hport);
        }
        DrawPass_DrawView(CullRect(), w, h);
        // Scripts in the view may have switched or destroyed cameras. The camera is therefore
        // looked up again by id, and the pointer from before the drawing is not reused.
        CCameraSet::SetActiveCamera(view->cameraID);
        if (CViewCamera* again = CCameraSet::GetActiveCamera()) again->RunEndScript();
        CCameraSet::SetActiveCamera(-1);
        if (pushed) GR_Surface_PopTarget();
        S.viewSurfaceTexture = nullptr;
    }
    S.portScaleX = savedScaleX;
    S.portScaleY = savedScaleY;
    GR_Batch_Flush();
}

// With views off, the whole room is shown through the default camera and stretched over the whole
// application surface, or over the window when there is none.
void DrawWithoutViews(CRoom* room)
{
    S.currentView = 0;
    GR_Batch_Flush();
    GR_SetViewport(0, 0, AppWidth(), AppHeight());
    DrawPass_SetDefaultView(0.0f, 0.0f, static_cast<float>(room->m_Width), static_cast<float>(room->m_Height), 0.0f);
    CViewCamera* camera = CCameraSet::GetActiveCamera();
    float w = static_cast<float>(AppWidth()), h = static_cast<float>(AppHeight());
    if (camera != nullptr) {
        camera->RunBeginScript();
        camera->Apply();
        w = camera->m_ViewWidth;
        h = camera->m_ViewHeight;
    }
    DrawPass_DrawView(CullRect(), w, h);
    // Looked up again by id for the end script, since the pointer taken before the drawing may no
    // longer be valid.
    CViewCamera* end = CCameraSet::FindCamera(S.defaultCameraId);
    if (end == nullptr) end = CCameraSet::GetDefaultCamera();
    if (end != nullptr) end->RunEndScript();
    CCameraSet::SetActiveCamera(-1);
}

// UI layers and the instances' GUI events alternate: begin, draw and end, the UI layers first each
// time. What an instance draws in its Draw GUI event therefore lands on top of the UI layers.
void GuiPass(int32_t W, int32_t H)
{
    S.inGui = true;
    // Sets the window projection and the GUI view. Everything below draws in GUI coordinates, and
    // DrawCursor later relies on this projection.
    DrawPass_SetWindowMatrices();
    int32_t rect[4];
    GUI_GetVisibleRect(rect, nullptr, nullptr);
    const DrawRect r = RectOf(float(rect[0]), float(rect[1]), float(rect[2]), float(rect[3]));
    DrawPass_SetViewRect(r);
    // UI layers are laid out over the visible GUI area, which can start below 0 when the GUI is
    // narrower than the window.
    const float layout[4] = {r.left, r.top, r.right, r.bottom};
    (void)W;
    (void)H;
    UILayer_LayoutAll(layout, LayerKind_UIGui);
    RunFlush();
    DrawPass_PerformEventOnLayers(r, EventKind_Draw, Draw_Begin, LayerKindMask_Gui);
    RunFlush();
    DrawPass_PerformEventOnLayers(r, EventKind_Draw, Draw_GuiBegin, LayerKindMask_Views);
    RunFlush();
    DrawPass_DrawLayers(r, LayerKindMask_Gui);
    RunFlush();
    DrawPass_PerformEventOnLayers(r, EventKind_Draw, Draw_Gui, LayerKindMask_Views);
    RunFlush();
    DrawPass_PerformEventOnLayers(r, EventKind_Draw, Draw_End, LayerKindMask_Gui);
    RunFlush();
    DrawPass_PerformEventOnLayers(r, EventKind_Draw, Draw_GuiEnd, LayerKindMask_Views);
    RunFlush();
    S.inGui = false;
}

// Draws in window pixels, not GUI units, because the mouse position is in window pixels. The GUI
// scale and offset are replaced by a plain shift.
void DrawCursor(int32_t W, int32_t H)
{
    CSprite* sprite = Sprite_Get(GameGlobals.cursorSprite);
    if (sprite == nullptr) return;
    float view[16];
    Matrix_Identity(view);
    // The projection has its origin in the middle of the window. In a window 1280 wide, a mouse at
    // x 0 is moved to -640, the left edge.
    view[12] = -static_cast<float>(W / 2);
    view[13] = -static_cast<float>(H / 2);
    view[14] = 16000.0f;
    GR_Matrix_Set(MATRIX_VIEW, view);
    const bool saved = Sprite_NoCull;
    // The cull area still describes an earlier view and could reject the cursor, so culling is off
    // for this one draw and then restored.
    Sprite_NoCull = true;
    // The frame counter serves as the image index, so an animated cursor advances one image per
    // frame.
    sprite->Draw(static_cast<float>(MainLoop_FrameCounter), static_cast<float>(Window_GetMouseX()),
                 static_cast<float>(Window_GetMouseY()), 1.0f, 1.0f, 0.0f, 0xFFFFFF, 1.0f);
    Sprite_NoCull = saved;
}

} // namespace

// ---- the pass --------------------------------------------------------------------------------

void DrawPass_Run()
{
    const ProfilerSection section(ProfileStage::DrawRoom);
    int32_t W = 0, H = 0;
    WindowSize(&W, &H);
    CRoom* room = CurrentRoom;
    // Declared before anything is pushed, so its destructor restores the target stack on every way
    // out of this function.
    PassTargets targets;
    targets.Base(GR_Surface_StackDepth());

    // Must come before the sizes and the first push: this is where the surface may be created,
    // resized or freed.
    PrepareApplicationSurface(W, H);

    DrawPass_SetViewRect(RectOf(0, 0, float(W), float(H)));
    GR_SetViewport(0, 0, W, H);
    DrawPass_SetDefaultView(0.0f, 0.0f, float(W), float(H), 0.0f);
    S.portScaleX = S.portScaleY = 1.0f;

    const bool clearFlag = room != nullptr && room->m_ClearDisplayBuffer;
    const bool cleared = DrawPass_PerformDrawEvent(DrawPass_GetViewRect(), EventKind_Draw, Draw_Pre, clearFlag);
    RunFlush();
    bool deferredClear = false;
    // No Pre Draw event ran that would have cleared. Without an application surface the views draw
    // straight to the window, so it has to be cleared now. With one, the clear can wait until the
    // window is the target again.
    if (clearFlag && !cleared) {
        if (!S.appInUse) ClearWithWindowColour();
        else deferredClear = true;
    }

    if (S.appInUse) GR_Surface_PushTarget(0, GR_Surface_GetApplicationSurface(), -1);
    // Measures the port scales from the visible ports, so it has to run before the scales are
    // copied for DrawViews.
    DrawPass_UpdateViewCameras();
    S.viewSurfaceTexture = nullptr;
    const float scaleX = S.portScaleX, scaleY = S.portScaleY;
    if (room != nullptr) {
        if (!room->m_EnableViews) DrawWithoutViews(room);
        else DrawViews(room, scaleX, scaleY);
    }

    if (S.appInUse) {
        // The time of this pop is counted with the clears, which keeps it apart from the drawing
        // time.
        const int64_t start = Now();
        GR_Surface_PopTarget();
        S.clearTime += Now() - start;
    }
    DrawPass_SetViewRect(RectOf(0, 0, float(W), float(H)));
    GR_SetViewport(0, 0, W, H);
    GR_SetViewArea(0.0f, 0.0f, float(W), float(H), 0.0f);
    DrawPass_SetDefaultView(0.0f, 0.0f, float(W), float(H), 0.0f);
    // Post Draw works in window pixels, so the scales are 1 during it. The view scales come back
    // afterwards for later DrawPass_GetViewScissor calls.
    const float keptX = S.portScaleX, keptY = S.portScaleY;
    S.portScaleX = S.portScaleY = 1.0f;
    // The room is already on its own surface, so clearing the window loses nothing. It has to
    // happen before Post Draw and the copy, which both draw onto the window.
    if (deferredClear) ClearWithWindowColour();
    DrawPass_PerformEventOnLayers(DrawPass_GetViewRect(), EventKind_Draw, Draw_Post, LayerKindMask_Views);
    RunFlush();
    S.portScaleX = keptX;
    S.portScaleY = keptY;
    GR_SetDrawDepth(0.0f);

    // With auto draw off the surface is not copied, and showing it is left to the game's own code.
    if (S.appAutoDraw && S.appInUse) {
        DrawPass_DrawApplicationSurface(GR_Surface_GetApplicationSurface(), 0.0f, 0.0f, float(W), float(H),
                                        GR_Device().keepAspect, true);
    }

    GuiPass(W, H);

    // Taken before the stack is emptied, so the message can tell how many targets were left on it.
    const int32_t depth = GR_Surface_StackDepth();
    if (depth > 0) {
        // The stack is put back in order before the error leaves the pass.
        while (GR_Surface_StackDepth() > 0 && GR_Surface_PopTarget()) {
        }
        ReportRuntimeError("Unbalanced surface stack. You MUST use surface_reset_target() for each set. {%d}\n", depth);
        return;
    }
    DrawCursor(W, H);
    S.currentView = 0;
}

// One view's content: UI layout, Begin events, layers, End events. It expects the target, viewport
// and camera to be set already. viewWidth and viewHeight serve the UI layout, while rect is the
// cull area.
void DrawPass_DrawView(const DrawRect& rect, float viewWidth, float viewHeight)
{
    const ProfilerSection section(ProfileStage::DrawTheRoom);
    struct Drawing {
        // Initialised before the constructor body runs, so it holds the outer value. The
        // destructor puts that back, also when a script error leaves the view.
        bool was = S.drawingView;
        Drawing() { S.drawingView = true; }
        ~Drawing() { S.drawingView = was; }
    } drawing;
    DrawPass_SetViewRect(rect);
    const CRoom* room = CurrentRoom;
    if (room != nullptr && room->m_ClearDisplayBuffer) {
        const int64_t start = Now();
        GR_ClearTarget(0, 1.0f, 0, 6);
        S.clearTime += Now() - start;
    }
    // View UI is laid out from 0, 0 with the size of the view, not at the view's place in the
    // room.
    const float layout[4] = {0.0f, 0.0f, viewWidth, viewHeight};
    UILayer_LayoutAll(layout, LayerKind_UIView);
    DrawPass_PerformEventOnLayers(rect, EventKind_Draw, Draw_Begin, LayerKindMask_Views);
    RunFlush();
    DrawPass_DrawLayers(rect, LayerKindMask_Views);
    RunFlush();
    DrawPass_PerformEventOnLayers(rect, EventKind_Draw, Draw_End, LayerKindMask_Views);
    RunFlush();
}

// Two rounds: first every visible view's camera is updated, then the window gets a record of each
// view and the port scales are measured. Recording in the first round would miss what a later
// camera's update changed in an earlier one.
void DrawPass_UpdateViewCameras()
{
    CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    // The window's records are emptied so that none of an earlier room's ports remain. The scales
    // keep the value 1 that DrawPass_Run has just set.
    if (!room->m_EnableViews) {
        for (int32_t i = 0; i < Room_ViewCount; ++i) Window_ClearViewPortRecord(i);
        return;
    }
    for (int32_t i = 0; i < Room_ViewCount; ++i) {
        const RoomView* view = room->m_Views[i];
        if (view == nullptr || !view->visible || view->cameraID == -1) continue;
        // Code that runs during the update can ask for the current view, so the index follows the
        // loop.
        S.currentView = i;
        if (CViewCamera* camera = CCameraSet::FindCamera(view->cameraID)) camera->Update();
    }
    S.currentView = 0;
    // Start values that the first port replaces. If no view is visible, the extents stay negative
    // and the scales become 1.
    float right = -999999.0f, bottom = -999999.0f, left = 999999.0f, top = 999999.0f;
    for (int32_t i = 0; i < Room_ViewCount; ++i) {
        Window_ClearViewPortRecord(i);
        const RoomView* view = room->m_Views[i];
        if (view == nullptr || !view->visible) continue;
        WindowViewPort record{};
        record.used = true;
        record.visible = true;
        record.portX = view->xport;
        record.portY = view->yport;
        record.portW = view->wport;
        record.portH = view->hport;
        const CViewCamera* camera = CCameraSet::FindCamera(view->cameraID);
        // An existing camera decides the viewed area; the view's own fields are used when there is
        // none.
        record.viewX = camera != nullptr ? camera->m_ViewX : view->xview;
        record.viewY = camera != nullptr ? camera->m_ViewY : view->yview;
        record.viewW = camera != nullptr ? camera->m_ViewWidth : view->wview;
        record.viewH = camera != nullptr ? camera->m_ViewHeight : view->hview;
        record.angle = camera != nullptr ? camera->m_Angle : view->angle;
        record.surface = view->surfaceId;
        record.camera = view->cameraID;
        Window_SetViewPortRecord(i, record);
        // The ports' bounding box is mapped onto the application surface. Two ports side by side,
        // 0 to 640 and 640 to 1280, span 1280, so a surface 1920 wide gives a scale of 1.5.
        right = std::max(right, float(view->xport + view->wport));
        bottom = std::max(bottom, float(view->yport + view->hport));
        left = std::min(left, float(view->xport));
        top = std::min(top, float(view->yport));
    }
    // Ports of no extent would divide by zero: the scales then stay 1.
    S.portScaleX = right - left > 0.0f ? float(AppWidth()) / (right - left) : 1.0f;
    S.portScaleY = bottom - top > 0.0f ? float(AppHeight()) / (bottom - top) : 1.0f;
}

// Points the default camera at a rectangle and makes it active. Returns the camera that was active
// before, so a caller can put it back.
CViewCamera* DrawPass_SetDefaultView(float x, float y, float width, float height, float angle)
{
    CViewCamera* before = CCameraSet::GetActiveCamera();
    CViewCamera* camera = CCameraSet::FindCamera(S.defaultCameraId);
    if (camera == nullptr) camera = CCameraSet::GetDefaultCamera();
    const float rect[5] = {x, y, width, height, angle};
    // Kept even when no camera exists, because DrawPass_SaveView falls back to it.
    std::memcpy(S.lastView, rect, sizeof rect);
    Camera_SetOrthoView(x, y, width, height, angle, camera);
    if (camera != nullptr) CCameraSet::SetActiveCamera(camera->m_ID);
    return before;
}

// Points a camera at a rectangle in one of three ways: a perspective camera is rebuilt, a
// rectangle seen recently takes its matrices from the cache, and a new one is built and stored. A
// null camera is left alone.
void Camera_SetOrthoView(float x, float y, float width, float height, float angle, CViewCamera* camera)
{
    if (camera == nullptr) return;
    const float cx = x + width * 0.5f, cy = y + height * 0.5f;
    // An orthographic projection has 0 here because w does not depend on depth. Any other value
    // marks a perspective camera, which keeps its kind of projection and bypasses the cache.
    if (camera->m_Proj[11] != 0.0f) {
        // Perspective: the rectangle exactly in the plane z = 0.
        camera->m_ViewX = x;
        camera->m_ViewY = y;
        camera->m_ViewWidth = width;
        camera->m_ViewHeight = height;
        camera->m_Angle = angle;
        camera->BuildPerspective(cx, cy);
        camera->Apply();
        GR_UpdateCullRect(x, y, width, height, angle);
        return;
    }
    constexpr float eps = 0.00001f;
    const int64_t frame = MainLoop_FrameCounter;
    for (CachedCamera& c : S.cache) {
        // A match needs all five values within eps, so rounding noise does not cause a rebuild.
        if (c.stamp < 0 || std::fabs(c.height - height) > eps || std::fabs(c.width - width) > eps ||
            std::fabs(c.x - x) > eps || std::fabs(c.y - y) > eps || std::fabs(c.angle - angle) > eps) {
            continue;
        }
        // Marks the entry as used this frame, which keeps rectangles asked for every frame from
        // being replaced.
        c.stamp = frame;
        camera->m_ViewX = x;
        camera->m_ViewY = y;
        camera->m_ViewWidth = width;
        camera->m_ViewHeight = height;
        camera->m_Angle = angle;
        camera->SetViewMatrix(c.view);
        camera->SetProjMatrix(c.projection);
        // The matrices taken from the cache already fit the rectangle just written, so there is
        // nothing to rebuild.
        camera->m_Dirty = false;
        camera->Apply();
        return;
    }
    camera->m_ViewX = x;
    camera->m_ViewY = y;
    camera->m_ViewWidth = width;
    camera->m_ViewHeight = height;
    camera->m_Angle = angle;
    camera->BuildOrtho(cx, cy);
    camera->Apply();
    CachedCamera* slot = nullptr;
    for (CachedCamera& c : S.cache) {
        if (c.stamp < 0) {
            slot = &c;
            break;
        }
    }
    // No free entry: the one unused for longest goes. With stamps 40, 38 and 41 the entry stamped
    // 38 is replaced.
    if (slot == nullptr) {
        slot = &S.cache[0];
        for (CachedCamera& c : S.cache) {
            if (c.stamp < slot->stamp) slot = &c;
        }
    }
    *slot = CachedCamera{x, y, width, height, angle, {}, {}, frame};
    // Copied once the camera has built them, so the entry holds the matrices that belong to its
    // key.
    std::memcpy(slot->view, camera->m_View, sizeof slot->view);
    std::memcpy(slot->projection, camera->m_Proj, sizeof slot->projection);
}

void DrawPass_DrawApplicationSurface(int32_t surface, float x, float y, float W, float H, bool keepAspect,
                                     bool resetStates)
{
    // Batched drawing must go out under the states it was made with, before those are changed
    // below.
    GR_Batch_Flush();
    if (GR_Texture_GetNative(GR_Surface_GetTexture(surface)) == nullptr) return;
    const float sw = float(GR_Surface_GetWidth(surface));
    const float sh = float(GR_Surface_GetHeight(surface));
    ShaderRecord* shader = nullptr;
    if (resetStates) {
        // Remembered so that the game's shader can be put back after the copy.
        shader = GR_Shader_GetApplied();
        GR_SetRenderStateNow(RS_CullMode, 0);
        GR_SetRenderStateNow(RS_ZEnable, 0);
        GR_SetRenderStateNow(RS_Lighting, 0);
        GR_SetRenderStateNow(RS_FogEnable, 0);
        // With blending off the surface replaces the window's pixels, whatever alpha the game left
        // in it.
        GR_SetRenderStateNow(RS_AlphaBlendEnable, 0);
        GR_SetRenderStateNow(RS_AlphaTestEnable, 0);
        GR_SetRenderStateNow(RS_StencilEnable, 0);
        GR_Shader_Apply(nullptr);
    }
    float ox = 0.0f, oy = 0.0f, w = W, h = H;
    if (keepAspect && sw > 0.0f && sh > 0.0f) {
        // Bars fill the axis that is too long. A 640 by 480 surface in a 1920 by 1080 window would
        // need a height of 1440, so the width becomes 1440 instead and ox is 240 on each side.
        const float a = sw / sh;
        if (H > W / a) {
            w = W;
            h = (sh / sw) * W;
            oy = (H - h) / 2.0f;
        } else if (H < W / a) {
            w = a * H;
            h = H;
            ox = (W - w) / 2.0f;
        }
    }
    GR_Surface_DrawStretchedExt(surface, x + ox, y + oy, w, h, 0xFFFFFF, 1.0f);
    // The quad has to be drawn while the plain states still hold; flushed later, it would use the
    // game's blending and shader.
    GR_Batch_Flush();
    if (resetStates) {
        RenderStateManager::ResendAll();
        GR_Shader_Apply(shader);
    }
}

void Room_SizeCanvas()
{
    const CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    int32_t w = room->m_Width, h = room->m_Height;
    if (room->m_EnableViews) {
        // Ports come from data files and saved games: a far edge past the int range is a corrupt
        // port, held at the largest canvas rather than wrapped to a negative one.
        auto farEdge = [](int32_t origin, int32_t size) {
            return int32_t(std::clamp<int64_t>(int64_t(origin) + size, INT32_MIN, INT32_MAX));
        };
        // With views on, the canvas reaches to the farthest right and bottom port edges. It is
        // never smaller than 8 by 8 before the display limit, even when no view is visible.
        w = h = 8;
        for (const RoomView* view : room->m_Views) {
            if (view == nullptr || !view->visible) continue;
            w = std::max(w, farEdge(view->xport, view->wport));
            h = std::max(h, farEdge(view->yport, view->hport));
        }
    }
    // A display that reports no size sets no limit.
    if (Display_GetWidth() > 0) w = std::min(w, Display_GetWidth());
    if (Display_GetHeight() > 0) h = std::min(h, Display_GetHeight());
    // Acting on a change alone leaves a surface size chosen by the game in place while the room's
    // canvas stays the same.
    if (w != S.canvasWidth || h != S.canvasHeight) {
        S.canvasWidth = w;
        S.canvasHeight = h;
        GR_SetCanvasSize(w, h);
        // The application surface takes the canvas size at the next pass.
        DrawPass_RequestApplicationSurfaceResize(w, h);
    }
}

// Stores the default camera's id rather than a pointer, so later lookups notice when that camera
// is gone.
void Camera_RememberDefault()
{
    CViewCamera* camera = CCameraSet::GetDefaultCamera();
    S.defaultCameraId = camera != nullptr ? camera->m_ID : -1;
    CCameraSet::SetDefaultCameraId(S.defaultCameraId);
}

int32_t DrawPass_GetDefaultCameraId() { return S.defaultCameraId; }

// ---- GUI space --------------------------------------------------------------------------------

void GUI_GetTransform(float* view, float* inverse, float* scaleX, float* scaleY, float* offsetX, float* offsetY)
{
    int32_t W = 0, H = 0;
    WindowSize(&W, &H);
    Matrix_Identity(view);
    Matrix_Identity(inverse);
    float guiW = float(Window_GetGUISizeWidth()), guiH = float(Window_GetGUISizeHeight());
    const bool app = GR_Surface_Exists(GR_Surface_GetApplicationSurface()) && S.appInUse;
    // A negative GUI size means automatic: the application surface's size while it is in use, the
    // window's otherwise.
    if (guiW < 0.0f) guiW = float(app ? AppWidth() : W);
    if (guiH < 0.0f) guiH = float(app ? AppHeight() : H);
    float sx = 1.0f, sy = 1.0f, ox = 0.0f, oy = 0.0f;
    if (!Window_GetGUIMaximised()) {
        int32_t l = 0, t = 0, r = 0, b = 0;
        Window_GetAppSurfaceRect(&l, &t, &r, &b);
        // The GUI is stretched over the rectangle the application surface fills, centred in the
        // window. With that rectangle from 240 to 1680 and a GUI 640 wide, sx is 1440 / 640 = 2.25
        // and ox is -720.
        const float rw = float(r - l), rh = float(b - t);
        // A GUI size of 0 would divide by zero: it scales by 1.
        sx = guiW > 0.0f ? rw / guiW : 1.0f;
        sy = guiH > 0.0f ? rh / guiH : 1.0f;
        ox = -rw / 2.0f;
        oy = -rh / 2.0f;
    } else {
        sx = Window_GetGUIScaleX();
        sy = Window_GetGUIScaleY();
        // A maximised GUI starts at the window's corner with the scale it was given. The floor
        // keeps the offset on whole pixels: a width of 1281 gives -640, not -640.5.
        ox = -std::floor(float(W) / 2.0f);
        oy = -std::floor(float(H) / 2.0f);
        if (Window_GetGUIOffsetX() != WindowGUI_OffsetUnset) ox += Window_GetGUIOffsetX();
        if (Window_GetGUIOffsetY() != WindowGUI_OffsetUnset) oy += Window_GetGUIOffsetY();
    }
    // Both scales are divisors below and in GUI_GetVisibleRect, so 0 is replaced by 1.
    if (sx == 0.0f) sx = 1.0f;
    if (sy == 0.0f) sy = 1.0f;
    view[0] *= sx;
    view[4] *= sx;
    view[8] *= sx;
    view[1] *= sy;
    view[5] *= sy;
    view[9] *= sy;
    view[12] += ox;
    view[13] += oy;
    view[14] += 16000.0f;
    inverse[0] *= 1.0f / sx;
    inverse[4] *= 1.0f / sx;
    inverse[8] *= 1.0f / sx;
    inverse[1] *= 1.0f / sy;
    inverse[5] *= 1.0f / sy;
    inverse[9] *= 1.0f / sy;
    // Leads from window pixels back to GUI units. With W 1920, sx 2.25 and ox -720 the shift is
    // -240 / 2.25, so window pixel 240 gives GUI x 0.
    inverse[12] += -(float(W) / 2.0f + ox) / sx;
    inverse[13] += -(float(H) / 2.0f + oy) / sy;
    inverse[14] += -1.0f;
    if (scaleX != nullptr) *scaleX = sx;
    if (scaleY != nullptr) *scaleY = sy;
    if (offsetX != nullptr) *offsetX = ox;
    if (offsetY != nullptr) *offsetY = oy;
}

// Takes the window's edges back through the GUI transform. With W 1920, sx 2.25 and ox -720 the
// left edge is -106.67 and the right 746.67; rounding outward gives -107 and 747, so partly
// visible units count. view and inverse may be null.
void GUI_GetVisibleRect(int32_t* rect, float* view, float* inverse)
{
    float v[16], inv[16], sx = 1, sy = 1, ox = 0, oy = 0;
    GUI_GetTransform(view != nullptr ? view : v, inverse != nullptr ? inverse : inv, &sx, &sy, &ox, &oy);
    int32_t W = 0, H = 0;
    WindowSize(&W, &H);
    rect[0] = static_cast<int32_t>(std::floor((-float(W) / 2 - ox) / sx));
    rect[2] = static_cast<int32_t>(std::ceil((float(W) / 2 - ox) / sx));
    rect[1] = static_cast<int32_t>(std::floor((-float(H) / 2 - oy) / sy));
    rect[3] = static_cast<int32_t>(std::ceil((float(H) / 2 - oy) / sy));
}

namespace {
float GuiInverse[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Sets the view matrix and the cull rectangle but not the projection, which must already be the
// one from DrawPass_SetWindowMatrices.
void GUI_ApplyTransform()
{
    float view[16];
    int32_t rect[4];
    GUI_GetVisibleRect(rect, view, GuiInverse);
    GR_Matrix_Set(MATRIX_VIEW, view);
    DrawPass_SetViewRect(RectOf(float(rect[0]), float(rect[1]), float(rect[2]), float(rect[3])));
}

void DrawPass_SetWindowMatrices()
{
    int32_t W = 0, H = 0;
    WindowSize(&W, &H);
    GR_SetViewport(0, 0, W, H);
    float projection[16];
    // One unit is one window pixel, with the origin in the middle. The sign on the height turns y
    // downward, or the other way where the platform's flip sign is reversed.
    Matrix_BuildOrtho(projection, float(W), -(float(GR_VerticalFlipSign) * float(H)), 1.0f, Far);
    GR_Matrix_Set(MATRIX_PROJECTION, projection);
    GUI_ApplyTransform();
}

bool DrawPass_InGuiPass() { return S.inGui; }

// ---- surface pushes ---------------------------------------------------------------------------

void DrawPass_SaveView(DrawPass_SavedView* out)
{
    const CViewCamera* camera = CCameraSet::GetActiveCamera();
    if (camera != nullptr) {
        out->x = camera->m_ViewX;
        out->y = camera->m_ViewY;
        out->width = camera->m_ViewWidth;
        out->height = camera->m_ViewHeight;
        out->angle = camera->m_Angle;
        std::memcpy(out->view, camera->m_View, sizeof out->view);
        std::memcpy(out->projection, camera->m_Proj, sizeof out->projection);
        out->cameraId = camera->m_ID;
    } else {
        // No active camera: the rectangle last given to the default view stands in, and the
        // matrices are read from the current state.
        out->x = S.lastView[0];
        out->y = S.lastView[1];
        out->width = S.lastView[2];
        out->height = S.lastView[3];
        out->angle = S.lastView[4];
        GR_Matrix_Get(MATRIX_VIEW, out->view);
        GR_Matrix_Get(MATRIX_PROJECTION, out->projection);
        out->cameraId = -1;
    }
}

// Undoes DrawPass_SaveView. The camera may have been destroyed in between; the saved view then
// goes to whichever camera is active, or straight to the matrices.
void DrawPass_RestoreView(const DrawPass_SavedView& saved)
{
    if (saved.cameraId != -1 && saved.cameraId != -2) {
        if (CViewCamera* camera = CCameraSet::FindCamera(saved.cameraId)) {
            CCameraSet::SetActiveCamera(saved.cameraId);
            camera->SetViewMatrix(saved.view);
            camera->SetProjMatrix(saved.projection);
            camera->Apply();
            // Other cameras keep their own rectangle, so their matrices are enough. The default
            // camera goes on, because DrawPass_SetDefaultView may have pointed its rectangle
            // elsewhere in the meantime.
            if (saved.cameraId != S.defaultCameraId) return;
        }
    }
    CViewCamera* active = CCameraSet::GetActiveCamera();
    Camera_SetOrthoView(saved.x, saved.y, saved.width, saved.height, saved.angle, active);
    if (active != nullptr) {
        // Set after Camera_SetOrthoView, which writes matrices of its own; the saved ones may have
        // been custom and must win.
        active->SetViewMatrix(saved.view);
        active->SetProjMatrix(saved.projection);
        active->Apply();
    } else {
        GR_Matrix_SetViewProjWorld(nullptr, saved.view, saved.projection);
    }
}

// ---- settings ----------------------------------------------------------------------------------

void DrawPass_SetApplicationSurfaceEnabled(bool enabled)
{
    // Saves on the change from on to off alone. A second call with false would otherwise store the
    // window size that has replaced the logical size by then.
    if (S.appRequested && !enabled) {
        S.savedWidth = LogicalWidth;
        S.savedHeight = LogicalHeight;
    }
    S.appRequested = enabled;
}

bool DrawPass_GetApplicationSurfaceEnabled() { return S.appRequested; }
void DrawPass_SetApplicationSurfaceAutoDraw(bool enabled) { S.appAutoDraw = enabled; }

// Just notes the request; a later one before the next pass replaces it. The size is checked when
// PrepareApplicationSurface applies it.
void DrawPass_RequestApplicationSurfaceResize(int32_t width, int32_t height)
{
    S.pendingWidth = width;
    S.pendingHeight = height;
    S.pendingResize = true;
}

int32_t DrawPass_GetCurrentView() { return S.currentView; }
bool DrawPass_DrawingView() { return S.drawingView; }

// Fills rect4 with left, top, width and height in target pixels. Returns false, with rect4
// untouched, when views are off or the current view does not exist.
bool DrawPass_GetViewScissor(int32_t* rect4)
{
    const CRoom* room = CurrentRoom;
    if (room == nullptr || !room->m_EnableViews || S.currentView < 0 || S.currentView >= Room_ViewCount) return false;
    const RoomView* view = room->m_Views[S.currentView];
    if (view == nullptr) return false;
    if (view->surfaceId >= 0 && GR_Surface_Exists(view->surfaceId)) {
        rect4[0] = rect4[1] = 0;
        rect4[2] = GR_Surface_GetWidth(view->surfaceId);
        rect4[3] = GR_Surface_GetHeight(view->surfaceId);
        return true;
    }
    // Truncated, unlike the viewport's rounding: a filter never reaches a
    // pixel row past the port.
    rect4[0] = static_cast<int32_t>(view->xport * S.portScaleX);
    rect4[1] = static_cast<int32_t>(view->yport * S.portScaleY);
    rect4[2] = static_cast<int32_t>(view->wport * S.portScaleX);
    rect4[3] = static_cast<int32_t>(view->hport * S.portScaleY);
    return true;
}

// Reading empties the total, so each call returns the time since the one before.
int64_t DrawPass_TakeClearTime()
{
    const int64_t t = S.clearTime;
    S.clearTime = 0;
    return t;
}

// Also drops a waiting resize, the camera cache and the default camera's id, which stays -1 until
// Camera_RememberDefault runs again. The logical size of -1 makes the next pass take the window's
// size.
void DrawPass_Reset()
{
    S = PassState{};
    LogicalWidth = LogicalHeight = -1;
}
