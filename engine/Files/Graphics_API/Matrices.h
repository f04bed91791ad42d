#pragma once
// The renderer's matrices (view, projection, world and the two products the
// built-in shaders use), the 2D view area that cameras and surfaces set, the
// culling rectangle and frustum made from it, the render (canvas) size, and
// the remembered viewport and scissor. Every change flushes the draw batch
// first, so reserved vertices draw with the matrices they were made for.
// Main thread only.

#include <cstdint>

constexpr int32_t MATRIX_VIEW = 0;
constexpr int32_t MATRIX_PROJECTION = 1;
constexpr int32_t MATRIX_WORLD = 2;
constexpr int32_t MATRIX_WORLD_VIEW = 3;
constexpr int32_t MATRIX_WORLD_VIEW_PROJECTION = 4;

// Orthographic projections of 2D areas use the height -(sign x h) so that y
// grows downwards on screen. Nothing changes it.
constexpr int32_t GR_VerticalFlipSign = 1;

// Both work out the products first when one is read after a set.
void GR_Matrix_Get(int32_t index, float* out16);
float* GR_Matrix_Ptr(int32_t index);
// Index 0-2; nothing without a device.
void GR_Matrix_Set(int32_t index, const float* matrix16);
// Null keeps a matrix; nothing without a device.
void GR_Matrix_SetViewProjWorld(const float* world, const float* view, const float* projection);
// The six frustum planes (left, right, top, bottom, near, far; a, b, c, d),
// rebuilt after the view or projection changed.
const float* GR_Matrix_GetViewFrustum();
bool GR_Matrix_ViewChanged();

struct GR_ViewAreaRecord {
    float x, y, width, height, angle;
};
struct GR_CullRectRecord {
    float left, top, right, bottom;
};
struct GR_ProjectionRecord {
    bool orthographic;
    float znear, zfar;
};

// The view (looking at the area's centre from 16000 in front, turned by
// angle degrees) and the orthographic projection of a 2D area.
void GR_BuildViewAreaMatrices(float* view16, float* projection16, float x, float y, float width, float height,
                              float angle);
// Records the area, updates the culling rectangle and makes the view and the
// orthographic projection for it.
void GR_SetViewArea(float x, float y, float width, float height, float angle);
// The view area of a camera's matrices; inverses are computed when not given.
void GR_SetViewAreaFromMatrices(const float* view, const float* projection, const float* inverseView,
                                const float* inverseViewProjection);
void GR_UpdateCullRect(float x, float y, float width, float height, float angle);
const GR_ViewAreaRecord& GR_GetViewArea();
const GR_CullRectRecord& GR_GetCullRect();
const GR_ProjectionRecord& GR_GetProjection();

void GR_SetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_D3D_SetViewportAndScissor(int32_t x, int32_t y, int32_t width, int32_t height);
void GR_SetScissor(int32_t x, int32_t y, int32_t width, int32_t height);
// x, y, width, height.
void GR_GetViewport(int32_t* out4);
void GR_GetScissor(int32_t* out4);
// The render size, limited to the window's client size.
void GR_SetCanvasSize(int32_t width, int32_t height);
void GR_GetRenderSize(int32_t* width, int32_t* height);
