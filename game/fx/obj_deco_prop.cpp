// The decoration prop obj_deco_prop: one sprite drawn at its own parallax
// against the camera's centre, from where it was created, culled outside
// the view, with a flat drop shadow when it stands in front of the play
// plane and, when asked, through the glint shader. Stateless: its Draw
// works everything out each frame.

#include <algorithm>

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::deco_prop {

using namespace kit;
using core::manager::cam_h;
using core::manager::cam_w;
using core::manager::cam_x;
using core::manager::cam_y;

inline const Var art{"art"}, dim{"dim"}, cam_factor{"cam_factor"}, cam_v_factor{"cam_v_factor"}, shadow{"shadow"},
    glint{"glint"}, ug_hide{"ug_hide"}, tint{"tint"};
inline const Var xstart{"xstart"}, ystart{"ystart"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    view_camera{"view_camera"};
inline const Builtin event_inherited{"event_inherited"}, layer_exists{"layer_exists"},
    layer_get_visible{"layer_get_visible"}, round_of{"round"}, frac{"frac"}, sprite_get_xoffset{"sprite_get_xoffset"},
    sprite_get_yoffset{"sprite_get_yoffset"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, camera_get_view_x{"camera_get_view_x"},
    camera_get_view_y{"camera_get_view_y"}, gpu_set_fog{"gpu_set_fog"}, draw_sprite_ext{"draw_sprite_ext"},
    shader_reset{"shader_reset"};

// The culling margin on the left and top sides of the view, pixels.
constexpr double kMargin = 4;

} // namespace fx::deco_prop

void Object_obj_deco_prop_PreCreate_0()
{
    using namespace fx::deco_prop;
    line(1);
    event_inherited();
    line(2);
    art = spr_deco_default;
    dim = 0;
    cam_factor = 1.3;
    cam_v_factor = 1;
    shadow = true;
    glint = false;
    ug_hide = true;
    tint = integer(0xFFFFFFFF);
}

void Object_obj_deco_prop_Draw_0()
{
    using namespace fx::deco_prop;
    line(1);
    const Value sprite = art;
    if (sprite == noone) return;
    line(2);
    if (Value(ug_hide).Truth() && layer_exists("TilesUnderground"_s).Truth() &&
        layer_get_visible("TilesUnderground"_s).Truth()) {
        return;
    }
    line(3);
    const Value manager = QV;
    const Value sx = xstart, sy = ystart;
    const Value px = round_of(sx + (Value(1) - cam_factor) * ((manager[cam_x] + manager[cam_w] * 0.5) - sx));
    const Value py = round_of(sy + (Value(1) - cam_v_factor) * ((manager[cam_y] + manager[cam_h] * 0.5) - sy));
    line(4);
    const double xs = Value(image_xscale).Real(), ys = Value(image_yscale).Real();
    const double left = px.Real() - sprite_get_xoffset(sprite).Real() * xs;
    const double right = left + sprite_get_width(sprite).Real() * xs;
    const double top = py.Real() - sprite_get_yoffset(sprite).Real() * ys;
    const double bottom = top + sprite_get_height(sprite).Real() * ys;
    line(5);
    const Value camera = view_camera[0];
    const Value vx = camera_get_view_x(camera), vy = camera_get_view_y(camera);
    line(6);
    if (Value(std::max(left, right) + kMargin) < vx) return;
    if (Value(std::min(left, right)) > vx + manager[cam_w]) return;
    if (Value(std::max(top, bottom) + kMargin) < vy) return;
    if (Value(std::min(top, bottom)) > vy + manager[cam_h]) return;
    line(7);
    if (Value(shadow).Truth() && (Value(cam_factor) > 1 || Value(cam_v_factor) > 1)) {
        gpu_set_fog(true, 0, 0, 1);
        draw_sprite_ext(sprite, dim, px + 3, py + 3, xs, ys, 0, 0xFFFFFF, 0.4);
        gpu_set_fog(false, 0, 0, 1);
    }
    line(8);
    if (Value(glint).Truth()) glint_set(frac(sx * 0.0137 + sy * 0.0071));
    line(9);
    draw_sprite_ext(sprite, dim, px, py, xs, ys, 0, tint, 1);
    line(10);
    if (Value(glint).Truth()) shader_reset();
}

} // namespace game
