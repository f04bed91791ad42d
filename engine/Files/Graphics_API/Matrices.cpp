// Renderer matrices, view area, culling rectangle, viewport and scissor.

#include "engine/Files/Graphics_API/Matrices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Room/Camera_Matrix.h"
#include "engine/Files/Room/Room_Size.h"
#include "engine/Files/Window/Window_Main.h"
#include "host/gfx/GfxDevice.h"

namespace {

constexpr float TwoPi = 6.2831855f;
// The eye lies 16000 in front of the z = 0 plane. With the near and far planes at 1 and 32000 this
// shows depths from -15999 to 16000.
constexpr float EyeDistance = -16000.0f;
constexpr float OrthoNear = 1.0f;
constexpr float OrthoFar = 32000.0f;

// The first three are set by callers; the last two are products and are valid only after
// UpdateProducts. They must stay one contiguous block, because a shader receives all five from the
// first element.
float Matrices[5][16] = {};
// The world-view and world-view-projection products wait for a read: code
// that sets the world matrix, draws nothing under it and puts it back (as
// text drawn through a shader does) then multiplies nothing.
bool ProductsStale = false;
// Marks the frustum planes as stale. It is kept apart from ProductsStale because the planes don't
// depend on the world matrix.
bool ViewChanged = false;
float Frustum[24] = {};
GR_ViewAreaRecord ViewArea = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
GR_CullRectRecord CullRect = {};
GR_ProjectionRecord Projection = {true, OrthoNear, OrthoFar};
int32_t Viewport[4] = {};
int32_t Scissor[4] = {};

void UpdateProducts()
{
    if (!ProductsStale) return;
    // Vectors are rows, so the world matrix comes first. The second product uses the result of the
    // first, which fixes the order of the two lines.
    Matrix_Multiply(Matrices[MATRIX_WORLD_VIEW], Matrices[MATRIX_WORLD], Matrices[MATRIX_VIEW]);
    Matrix_Multiply(Matrices[MATRIX_WORLD_VIEW_PROJECTION], Matrices[MATRIX_WORLD_VIEW], Matrices[MATRIX_PROJECTION]);
    ProductsStale = false;
}

void AfterChange()
{
    ProductsStale = true;
    ShaderRecord* shader = GR_Shader_GetApplied();
    // An applied shader takes the matrices as uniforms at once, so the products can't wait here.
    // With none applied they stay stale until someone reads them.
    if (shader != nullptr) {
        UpdateProducts();
        GR_Shader_SetUniformMatrix(shader, 5, &Matrices[0][0]);
    }
    DeviceStates_MarkDirty(DeviceGroup_Matrices);
}

// p(u, v) = (u, v, 0, 1) x M.
void Transform(const float* m, float u, float v, float* out)
{
    // The fourth element is not divided through; the caller uses only the first three.
    for (int j = 0; j < 4; ++j) out[j] = u * m[j] + v * m[4 + j] + m[12 + j];
}

} // namespace

void GR_Matrix_Get(int32_t index, float* out16)
{
    if (index < 0 || index > MATRIX_WORLD_VIEW_PROJECTION || out16 == nullptr) return;
    // Only the two products can be stale, so reading a world, view or projection matrix costs no
    // multiplication.
    if (index >= MATRIX_WORLD_VIEW) UpdateProducts();
    std::memcpy(out16, Matrices[index], sizeof Matrices[index]);
}

// Points into the live array. A product read through it may go out of date after the next change,
// until it is asked for again; writing through it would skip the flush and the marking done by
// GR_Matrix_Set.
float* GR_Matrix_Ptr(int32_t index)
{
    if (index < 0 || index > MATRIX_WORLD_VIEW_PROJECTION) return nullptr;
    if (index >= MATRIX_WORLD_VIEW) UpdateProducts();
    return Matrices[index];
}

void GR_Matrix_Set(int32_t index, const float* matrix16)
{
    if (GR_D3D_Device == nullptr || index < 0 || index > MATRIX_WORLD || matrix16 == nullptr) return;
    // Vertices already queued belong to the old matrix, so they must be drawn before it is
    // overwritten.
    GR_Batch_Flush();
    std::memcpy(Matrices[index], matrix16, sizeof Matrices[index]);
    AfterChange();
    if (index == MATRIX_VIEW || index == MATRIX_PROJECTION) ViewChanged = true;
}

// A null pointer keeps that matrix. The arguments run world, view, projection, not in the order of
// the name. Changing several here costs one flush and at most one update of the products.
void GR_Matrix_SetViewProjWorld(const float* world, const float* view, const float* projection)
{
    if (GR_D3D_Device == nullptr) return;
    GR_Batch_Flush();
    if (world != nullptr) std::memcpy(Matrices[MATRIX_WORLD], world, sizeof Matrices[0]);
    if (view != nullptr) std::memcpy(Matrices[MATRIX_VIEW], view, sizeof Matrices[0]);
    if (projection != nullptr) std::memcpy(Matrices[MATRIX_PROJECTION], projection, sizeof Matrices[0]);
    if (view != nullptr || projection != nullptr) ViewChanged = true;
    AfterChange();
}

const float* GR_Matrix_GetViewFrustum()
{
    // The planes are worked out only when asked for after a view or projection change. The
    // returned array is shared, and a later call may rewrite it.
    if (ViewChanged) {
        float m[16];
        Matrix_Mul(m, Matrices[MATRIX_VIEW], Matrices[MATRIX_PROJECTION]);
        Matrix_ExtractFrustumPlanes(Frustum, m);
        ViewChanged = false;
    }
    return Frustum;
}

bool GR_Matrix_ViewChanged() { return ViewChanged; }

void GR_UpdateCullRect(float x, float y, float w, float h, float angle)
{
    // Without rotation the area is only widened by just under one unit on each side, so things on
    // the edge aren't culled.
    if (std::fabs(angle) < 0.001f) {
        CullRect = {x - 0.999f, y - 0.999f, x + w + 0.999f, y + h + 0.999f};
        return;
    }
    // The smallest upright box around the turned area, about the same centre. Absolute values make
    // it hold in every quadrant. An area of 100 x 50 at the origin turned by 90 degrees has bounds
    // of 50 x 100, giving 25, -25, 75, 75.
    const float s = std::fabs(std::sin(angle * Matrix_DegreesToRadians));
    const float c = std::fabs(std::cos(angle * Matrix_DegreesToRadians));
    const float boundsW = c * w + s * h;
    const float boundsH = s * w + c * h;
    CullRect = {x + (w - boundsW) / 2.0f, y + (h - boundsH) / 2.0f, x + (w + boundsW) / 2.0f,
                y + (h + boundsH) / 2.0f};
}

void GR_BuildViewAreaMatrices(float* view, float* projection, float x, float y, float w, float h, float angle)
{
    const float a = angle * Matrix_DegreesToRadians;
    const float from[3] = {x + w / 2.0f, y + h / 2.0f, EyeDistance};
    const float to[3] = {x + w / 2.0f, y + h / 2.0f, 0.0f};
    // The camera looks straight along z at the middle of the area, so the whole rotation lies in
    // the up vector: angle 0 gives (0, 1, 0).
    const float up[3] = {std::sin(-a), std::cos(-a), 0.0f};
    Matrix_BuildLookAt(view, from, to, up);
    // With a flip sign of 1 the height goes in negative, which turns the y axis over; a sign of -1
    // leaves it positive.
    Matrix_BuildOrtho(projection, w, -(static_cast<float>(GR_VerticalFlipSign) * h), OrthoNear, OrthoFar);
}

void GR_SetViewArea(float x, float y, float w, float h, float angle)
{
    // The area and the culling rectangle are stored even without a device; the matrices are not,
    // as GR_Matrix_SetViewProjWorld then returns early.
    ViewArea = {x, y, w, h, angle};
    GR_UpdateCullRect(x, y, w, h, angle);
    float view[16];
    float projection[16];
    GR_BuildViewAreaMatrices(view, projection, x, y, w, h, angle);
    Projection = {true, OrthoNear, OrthoFar};
    GR_Matrix_SetViewProjWorld(nullptr, view, projection);
}

// Works backwards from matrices to a 2D area and updates only the records; it sets no matrix
// itself.
void GR_SetViewAreaFromMatrices(const float* view, const float* projection, const float* inverseView,
                                const float* inverseViewProjection)
{
    if (view == nullptr || projection == nullptr) return;
    // A perspective projection (or a NaN in its place) has no 2D area: the
    // whole room is the view.
    if (!(projection[11] == 0.0f)) {
        int32_t roomW = 1;
        int32_t roomH = 1;
        // Both sides go back to 1 when there is no room size, so nothing the call may have written
        // is used.
        if (!Room_GetCurrentSize(&roomW, &roomH)) {
            roomW = 1;
            roomH = 1;
        }
        ViewArea = {0.0f, 0.0f, static_cast<float>(roomW), static_cast<float>(roomH), 0.0f};
        GR_UpdateCullRect(0.0f, 0.0f, static_cast<float>(roomW), static_cast<float>(roomH), 0.0f);
        return;
    }
    float invView[16];
    float invViewProj[16];
    if (inverseView != nullptr) {
        std::memcpy(invView, inverseView, sizeof invView);
    } else {
        // Matrix_Invert works in place, so a copy is inverted and the caller's matrix stays as it
        // was.
        std::memcpy(invView, view, sizeof invView);
        Matrix_Invert(invView);
    }
    if (inverseViewProjection != nullptr) {
        std::memcpy(invViewProj, inverseViewProjection, sizeof invViewProj);
    } else {
        Matrix_Multiply(invViewProj, view, projection);
        Matrix_Invert(invViewProj);
    }
    float right[4];
    float left[4];
    float top[4];
    float bottom[4];
    // Takes the middles of the four clip-space edges back into the world. The distances between
    // opposite ones are the area's width and height, whatever its rotation.
    Transform(invViewProj, 1.0f, 0.0f, right);
    Transform(invViewProj, -1.0f, 0.0f, left);
    Transform(invViewProj, 0.0f, 1.0f, top);
    Transform(invViewProj, 0.0f, -1.0f, bottom);
    auto length3 = [](const float* a, const float* b) {
        const float dx = a[0] - b[0];
        const float dy = a[1] - b[1];
        const float dz = a[2] - b[2];
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    const float width = length3(right, left);
    const float height = length3(top, bottom);
    // The inverse view's translation is the eye, which sits over the centre. Half the size back
    // from it gives the unrotated corner, the same x and y that GR_SetViewArea takes.
    const float x = invView[12] - width / 2.0f;
    const float y = invView[13] - height / 2.0f;
    const float dx = top[0] - bottom[0];
    const float dy = top[1] - bottom[1];
    // A singular matrix leaves no height; the angle is then 0 rather than
    // the arc cosine of a NaN.
    float q = 0.0f;
    // Rounding could push the ratio just past 1, where acos gives a NaN, hence the clamp.
    if (height > 0.0f) q = std::acos(std::clamp(dy / height, -1.0f, 1.0f));
    // acos only covers 0 to 180 degrees, so the sign of dx picks the other half: dy = 0 gives 90
    // degrees for a positive dx and 360 - 90 = 270 for a negative one.
    if (dx < 0.0f) q = TwoPi - q;
    const float angle = q / TwoPi * 360.0f;
    ViewArea = {x, y, width, height, angle};
    GR_UpdateCullRect(x, y, width, height, angle);
}

const GR_ViewAreaRecord& GR_GetViewArea() { return ViewArea; }
const GR_CullRectRecord& GR_GetCullRect() { return CullRect; }
const GR_ProjectionRecord& GR_GetProjection() { return Projection; }

void GR_D3D_SetViewportAndScissor(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // Stored before the device test, so the getters answer without a device. This function doesn't
    // flush: queued vertices must be drawn before it is called.
    Viewport[0] = x;
    Viewport[1] = y;
    Viewport[2] = w;
    Viewport[3] = h;
    Scissor[0] = x;
    Scissor[1] = y;
    Scissor[2] = w;
    Scissor[3] = h;
    if (GR_D3D_Device == nullptr) return;
    GR_D3D_Device->SetViewport(x, y, w, h, 0.0f, 1.0f);
    // The scissor takes corners where the viewport takes a size: 10, 20, 100, 50 becomes 10, 20,
    // 110, 70.
    GR_D3D_Device->SetScissor(x, y, x + w, y + h);
}

// Also resets the scissor to the same rectangle, so a narrower scissor has to be set after this
// call.
void GR_SetViewport(int32_t x, int32_t y, int32_t w, int32_t h)
{
    if (GR_D3D_Device == nullptr) return;
    GR_Batch_Flush();
    GR_D3D_SetViewportAndScissor(x, y, w, h);
}

void GR_SetScissor(int32_t x, int32_t y, int32_t w, int32_t h)
{
    Scissor[0] = x;
    Scissor[1] = y;
    Scissor[2] = w;
    Scissor[3] = h;
    if (GR_D3D_Device == nullptr) return;
    GR_Batch_Flush();
    GR_D3D_Device->SetScissor(x, y, x + w, y + h);
}

void GR_GetViewport(int32_t* out4) { std::memcpy(out4, Viewport, sizeof Viewport); }
void GR_GetScissor(int32_t* out4) { std::memcpy(out4, Scissor, sizeof Scissor); }

void GR_SetCanvasSize(int32_t w, int32_t h)
{
    // The client size of the window (the window module's Display_GetWidth
    // answers the desktop's).
    w = std::min(w, Window_GetWidth());
    h = std::min(h, Window_GetHeight());
    GR_DeviceRecord& d = GR_Device();
    // An unchanged size leaves a view area or viewport set by the game in place; a real change
    // resets both to the whole canvas.
    if (w == d.renderWidth && h == d.renderHeight) return;
    d.renderWidth = w;
    d.renderHeight = h;
    if (GR_D3D_Device != nullptr) {
        GR_Batch_Flush();
        GR_D3D_SetViewportAndScissor(0, 0, w, h);
    }
    GR_SetViewArea(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f);
}

void GR_GetRenderSize(int32_t* width, int32_t* height)
{
    if (width != nullptr) *width = GR_Device().renderWidth;
    if (height != nullptr) *height = GR_Device().renderHeight;
}
