#pragma once
// The game manager's camera put where a bench pans it, as the manager's own
// camera step leaves it: the last place kept as the previous one, the size
// set, the view's camera moved. For benches that pan a scene without running
// the manager's Step; call it in a game scope.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game_camera {
// Bound with the other names before the game loads.
inline kit::Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, cam_x_prev{"cam_x_prev"},
    cam_y_prev{"cam_y_prev"};
inline kit::Builtin camera_set_view_pos{"camera_set_view_pos"}, view_get_camera{"view_get_camera"};
} // namespace game_camera

inline void MoveGameCamera(double cx, double cy, double w, double h)
{
    using namespace game_camera;
    const kit::Value manager = game::QV;
    manager[cam_x_prev] = manager[cam_x];
    manager[cam_y_prev] = manager[cam_y];
    manager[cam_x] = cx;
    manager[cam_y] = cy;
    manager[cam_w] = w;
    manager[cam_h] = h;
    camera_set_view_pos(view_get_camera(0), cx, cy);
}
