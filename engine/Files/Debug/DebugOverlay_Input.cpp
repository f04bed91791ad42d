#include "engine/Files/Debug/DebugOverlay_Input.h"

#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Matrices.h"

// LEAST FORM until the debug overlay lands (see the header).

namespace {

// What a window pass changes, kept for its end.
struct WindowPassSaved {
    float world[16];
    float view[16];
    float projection[16];
    int32_t viewport[4];
    GR_ViewAreaRecord area;
    bool open = false;
};

WindowPassSaved Saved;

} // namespace

bool DebugOverlay_IsShown() { return false; }
bool DebugOverlay_WantsKeyboard() { return false; }
bool DebugOverlay_WantsMouse() { return false; }
void DebugOverlay_AddInputChar(uint32_t) {}

void DebugDraw_BeginWindowPass()
{
    if (Saved.open) return;
    GR_Matrix_Get(MATRIX_WORLD, Saved.world);
    GR_Matrix_Get(MATRIX_VIEW, Saved.view);
    GR_Matrix_Get(MATRIX_PROJECTION, Saved.projection);
    GR_GetViewport(Saved.viewport);
    Saved.area = GR_GetViewArea();
    Saved.open = true;

    const GR_DeviceRecord& device = GR_Device();
    const auto w = static_cast<float>(device.displayWidth);
    const auto h = static_cast<float>(device.displayHeight);
    float identity[16];
    Matrix_Identity(identity);
    GR_SetViewport(0, 0, device.displayWidth, device.displayHeight);
    GR_SetViewArea(0.0f, 0.0f, w, h, 0.0f);
    GR_Matrix_Set(MATRIX_WORLD, identity);
}

void DebugDraw_EndWindowPass()
{
    if (!Saved.open) return;
    Saved.open = false;
    const GR_ViewAreaRecord& a = Saved.area;
    // The view area first: setting it makes matrices of its own, which the
    // saved ones then replace.
    GR_SetViewArea(a.x, a.y, a.width, a.height, a.angle);
    GR_Matrix_SetViewProjWorld(Saved.world, Saved.view, Saved.projection);
    GR_SetViewport(Saved.viewport[0], Saved.viewport[1], Saved.viewport[2], Saved.viewport[3]);
}
