// The camera view read in place, and the built-ins for every other value.

#include "game/kit/Cameras.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin view_x{"camera_get_view_x"}, view_y{"camera_get_view_y"}, view_width{"camera_get_view_width"},
    view_height{"camera_get_view_height"};

} // namespace

CameraView camera_view(const Value& camera)
{
    const uint32_t kind = camera.Kind();
    if (kind != KIND_NUMBER && kind != KIND_INT32 && kind != KIND_INT64) {
        return CameraView{view_x(camera), view_y(camera), view_width(camera), view_height(camera)};
    }
    // The built-ins' own conversion of the id, which takes every number.
    const CViewCamera* found = CCameraSet::FindCamera(Arg_GetInt32(&camera.v, 0));
    if (found == nullptr) return CameraView{Value(-1.0), Value(-1.0), Value(-1.0), Value(-1.0)};
    return CameraView{Value(double(found->m_ViewX)), Value(double(found->m_ViewY)), Value(double(found->m_ViewWidth)),
                      Value(double(found->m_ViewHeight))};
}

} // namespace kit
