// Surfaces: the view set-up they share with texture copies; the surface
// table itself is in its least form (none exist yet).

#include "engine/Files/Graphics/Graphics_Surface.h"

#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Sprite/Sprite_Main.h"

void GR_Surface_FreeAll() {}

void GR_Surface_ForgetAll() {}

int32_t GR_Surface_CurrentTarget()
{
    return -1;
}

void GR_Surface_ForgetInStack(int32_t) {}

void GR_SetOrthoViewArea(float x, float y, float width, float height, float angle)
{
    float view[16];
    float projection[16];
    GR_BuildViewAreaMatrices(view, projection, x, y, width, height, angle);
    GR_Matrix_Set(MATRIX_VIEW, view);
    GR_Matrix_Set(MATRIX_PROJECTION, projection);
    Sprite_NoCull = true;
}
