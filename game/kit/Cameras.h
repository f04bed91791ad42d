#pragma once
// The view rectangle of a camera, read in place for code that reads it for
// every instance each step (the background shapes wrap round the view):
//
//   const kit::CameraView view = kit::camera_view(view_camera[0]);
//   view.x, view.y, view.width, view.height
//
// Not part of Kit.h. Main thread only.

#include "game/kit/Value.h"

namespace kit {

struct CameraView {
    Value x, y, width, height;
};

// What camera_get_view_x, camera_get_view_y, camera_get_view_width and
// camera_get_view_height give for the camera, in that order: a number names
// the camera as the built-ins convert it, and a camera that does not exist
// reads -1 on every side, as they give it; any other value goes to the
// built-ins themselves, which convert it or raise as they do.
CameraView camera_view(const Value& camera);

} // namespace kit
