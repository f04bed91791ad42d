// The script asset scr_fx_bounds_check: whether the calling instance's box
// lies in the game manager's camera view, grown by margins (0 outside, 1
// inside, 2 partly).

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::fx_bounds_check {

namespace {

using namespace kit;

Var bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"};
Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"};

Builtin rectangle_in_rectangle{"rectangle_in_rectangle"};

} // namespace

} // namespace core::fx_bounds_check

// qvl_Script_in_camera_view(margin_x = 0, margin_y = 0)
kit::Value Script_in_camera_view(kit::Args args)
{
    using namespace core::fx_bounds_check;
    line(1);
    const Value margin_x = args.opt(0, 0), margin_y = args.opt(1, 0);
    line(2);
    const Value qv = QV;
    const Value left = qv[cam_x] - margin_x, top = qv[cam_y] - margin_y;
    const Value right = qv[cam_x] + qv[cam_w] + margin_x, bottom = qv[cam_y] + qv[cam_h] + margin_y;
    line(3);
    return rectangle_in_rectangle(bbox_left, bbox_top, bbox_right, bbox_bottom, left, top, right, bottom);
}

} // namespace game
