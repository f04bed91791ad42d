// The per-frame draw pass and its view bookkeeping.

#include "engine/Files/Graphics/Graphics_DrawPass.h"

#include <cstring>

#include "engine/Files/Graphics_API/Matrices.h"

namespace {

// The last rectangle a default view was pointed at (-1 each at start).
float LastView[5] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
bool InGuiPass = false;

} // namespace

void DrawPass_SaveView(DrawPass_SavedView* out)
{
    out->x = LastView[0];
    out->y = LastView[1];
    out->width = LastView[2];
    out->height = LastView[3];
    out->angle = LastView[4];
    GR_Matrix_Get(MATRIX_VIEW, out->view);
    GR_Matrix_Get(MATRIX_PROJECTION, out->projection);
    out->cameraId = -1;
}

void DrawPass_RestoreView(const DrawPass_SavedView& saved)
{
    LastView[0] = saved.x;
    LastView[1] = saved.y;
    LastView[2] = saved.width;
    LastView[3] = saved.height;
    LastView[4] = saved.angle;
    GR_Matrix_SetViewProjWorld(nullptr, saved.view, saved.projection);
    GR_UpdateCullRect(saved.x, saved.y, saved.width, saved.height, saved.angle);
}

void DrawPass_SetDefaultView(float x, float y, float width, float height, float angle)
{
    const float rect[5] = {x, y, width, height, angle};
    std::memcpy(LastView, rect, sizeof(rect));
    GR_SetViewArea(x, y, width, height, angle);
}

bool DrawPass_InGuiPass() { return InGuiPass; }

void DrawPass_SetWindowMatrices() {}
