// The draw pass's built-ins: the application surface's switches, which the
// next pass takes up, and the frustum test of the view being drawn.

#include "engine/Files/Graphics/DrawPass_Functions.h"

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Matrices.h"

namespace {

void F_ApplicationSurfaceEnable(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.kind = KIND_UNDEFINED;
    DrawPass_SetApplicationSurfaceEnabled(Arg_GetBool(args, 0));
}

void F_ApplicationSurfaceDrawEnable(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.kind = KIND_UNDEFINED;
    DrawPass_SetApplicationSurfaceAutoDraw(Arg_GetBool(args, 0));
}

// The sphere as given, against the planes of the current view and
// projection: unlike sprite culling, no world matrix and no scaled radius.
void F_SphereIsVisible(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const auto x = static_cast<float>(Arg_GetReal(args, 0));
    const auto y = static_cast<float>(Arg_GetReal(args, 1));
    const auto z = static_cast<float>(Arg_GetReal(args, 2));
    const auto radius = static_cast<float>(Arg_GetReal(args, 3));
    result.InitBool(Matrix_SphereInsidePlanes(GR_Matrix_GetViewFrustum(), x, y, z, radius));
}

} // namespace

void DrawPass_RegisterBuiltins()
{
    Function_Add("application_surface_enable", Arg_Exactly<F_ApplicationSurfaceEnable, 1>, 1, true);
    Function_Add("application_surface_draw_enable", Arg_Exactly<F_ApplicationSurfaceDrawEnable, 1>, 1, true);
    Function_Add("sphere_is_visible", Arg_Exactly<F_SphereIsVisible, 4>, 4, true);
}
