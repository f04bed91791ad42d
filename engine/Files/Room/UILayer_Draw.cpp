// The screen space of view-space UI layers: the viewport and camera the
// draw pass has for a view, swapped for the view's own pixels around each
// such layer and put back after it.

#include "engine/Files/Room/UILayer_Draw.h"

#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"

namespace {

// Only while a view is drawn: Post Draw and the GUI pass draw after the
// views in pixels of their own (the window's, the GUI's), where a view's
// port and camera would put a layer's instances in the last view's port and
// leave the GUI pass with the camera's matrices in place of its transform.
bool InScreenSpace(const CLayer* layer)
{
    return layer != nullptr && layer->m_Kind == LayerKind_UIView && DrawPass_DrawingView();
}

bool RoomUsesViews() { return CurrentRoom != nullptr && CurrentRoom->m_EnableViews; }

const RoomView* CurrentView()
{
    const int32_t index = DrawPass_GetCurrentView();
    if (CurrentRoom == nullptr || index < 0 || index >= Room_ViewCount) return nullptr;
    return CurrentRoom->m_Views[index];
}

// The size a view without a camera is laid out in: the surface it draws
// into, else its port.
void ViewSizeWithoutCamera(float* width, float* height)
{
    *width = *height = 0.0f;
    const RoomView* view = CurrentView();
    if (view == nullptr) return;
    if (view->surfaceId >= 0 && GR_Surface_Exists(view->surfaceId)) {
        *width = static_cast<float>(GR_Surface_GetWidth(view->surfaceId));
        *height = static_cast<float>(GR_Surface_GetHeight(view->surfaceId));
        return;
    }
    *width = static_cast<float>(view->wport);
    *height = static_cast<float>(view->hport);
}

// The active camera after one of its scripts ran: the script may have
// destroyed it or made another camera active.
CViewCamera* ActiveAfter(CViewCamera* camera, bool begin)
{
    if (begin) camera->RunBeginScript();
    else camera->RunEndScript();
    return CCameraSet::GetActiveCamera();
}

} // namespace

void Layer_BeginScreenSpaceDraw(CLayer* layer)
{
    if (!InScreenSpace(layer)) return;
    GR_GetViewport(layer->m_SavedViewport);
    CViewCamera* camera = CCameraSet::GetActiveCamera();
    if (camera != nullptr) camera = ActiveAfter(camera, true);
    if (camera != nullptr) {
        camera->Apply();
        layer->m_SavedView[0] = camera->m_ViewX;
        layer->m_SavedView[1] = camera->m_ViewY;
        layer->m_SavedView[2] = camera->m_ViewWidth;
        layer->m_SavedView[3] = camera->m_ViewHeight;
        layer->m_SavedAngle = camera->m_Angle;
    }
    if (!RoomUsesViews()) return;
    // The port at the port scales, or the whole surface of a view that draws
    // into one: a port's place in the window means nothing inside a surface.
    int32_t port[4];
    if (!DrawPass_GetViewScissor(port)) return;
    GR_SetViewport(port[0], port[1], port[2], port[3]);
    if (camera != nullptr) {
        Camera_SetOrthoView(0.0f, 0.0f, layer->m_SavedView[2], layer->m_SavedView[3], 0.0f, camera);
    } else {
        float width = 0.0f, height = 0.0f;
        ViewSizeWithoutCamera(&width, &height);
        GR_SetViewArea(0.0f, 0.0f, width, height, 0.0f);
    }
    // What the layer's elements are culled against: the area just set, not
    // the part of the room the camera shows (the draw pass puts that back).
    const GR_CullRectRecord& cull = GR_GetCullRect();
    DrawPass_SetViewRect(DrawRect{cull.left, cull.top, cull.right, cull.bottom});
}

void Layer_EndScreenSpaceDraw(CLayer* layer)
{
    if (!InScreenSpace(layer)) return;
    if (RoomUsesViews()) {
        const int32_t* v = layer->m_SavedViewport;
        GR_SetViewport(v[0], v[1], v[2], v[3]);
    }
    CViewCamera* camera = CCameraSet::GetActiveCamera();
    if (camera == nullptr) return;
    camera = ActiveAfter(camera, false);
    if (camera == nullptr) return;
    // Shown again as it was kept, turned and of the size it had: a camera
    // put back unturned or cut to whole pixels would show the rest of the
    // view, and every later frame, otherwise than its script asked.
    const float* view = layer->m_SavedView;
    Camera_SetOrthoView(view[0], view[1], view[2], view[3], layer->m_SavedAngle, camera);
}
