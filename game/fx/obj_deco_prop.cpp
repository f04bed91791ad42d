// The decoration prop obj_deco_prop: one sprite drawn at its own parallax
// against the camera's centre, from where it was created, culled outside
// the view, with a flat drop shadow when it stands in front of the play
// plane and, when asked, through the glint shader. Stateless: its Draw
// works everything out each frame.

#include <algorithm>
#include <cmath>

#include "game/core/ManagerNames.h"
#include "game/kit/Cameras.h"
#include "game/kit/FirstInstance.h"
#include "game/kit/Kit.h"
#include "game/kit/Layers.h"
#include "game/kit/Maths.h"
#include "game/kit/Primitives.h"
#include "game/kit/Shaders.h"
#include "game/kit/Sprites.h"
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
inline const Builtin event_inherited{"event_inherited"}, layer_get_visible{"layer_get_visible"}, frac{"frac"}, gpu_set_fog{"gpu_set_fog"};

// The culling margin on the left and top sides of the view, pixels.
constexpr double kMargin = 4;

// Where the prop is drawn on one axis: its start moved by its share of the
// camera centre's distance from it, rounded. Every prop works this out twice
// a frame: reals (as the game sets all four) are worked in doubles, the same
// operations in the same order as the script arithmetic, which takes any
// other kind.
Value ParallaxPlace(const Value& start, const Value& factor, const Value& view_start, const Value& view_size)
{
    if (((start.v.kind | factor.v.kind | view_start.v.kind | view_size.v.kind) & RVALUE_KIND_MASK) == 0) [[likely]] {
        const double s = start.v.val;
        return Value(std::nearbyint(s + (1.0 - factor.v.val) * ((view_start.v.val + view_size.v.val * 0.5) - s)));
    }
    return kit::round(start + (Value(1) - factor) * ((view_start + view_size * 0.5) - start));
}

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
    if (Value(ug_hide).Truth() && kit::layer_exists("TilesUnderground"_s).Truth() &&
        layer_get_visible("TilesUnderground"_s).Truth()) {
        return;
    }
    line(3);
    // Every prop reads the manager's camera and its own factors several
    // times a frame: the manager's first instance is found once, each value
    // is read once (nothing here writes them), and the sprite and the view
    // are read in place.
    const Value manager = first_instance_of(QV);
    const Value sx = xstart, sy = ystart;
    const Value h_factor = cam_factor, v_factor = cam_v_factor;
    const Value view_w = manager[cam_w], view_h = manager[cam_h];
    const Value px = ParallaxPlace(sx, h_factor, manager[cam_x], view_w);
    const Value py = ParallaxPlace(sy, v_factor, manager[cam_y], view_h);
    line(4);
    const double xs = Value(image_xscale).Real(), ys = Value(image_yscale).Real();
    const SpriteSize size = sprite_size(sprite);
    const double left = px.Real() - size.x_offset.Real() * xs;
    const double right = left + size.width.Real() * xs;
    const double top = py.Real() - size.y_offset.Real() * ys;
    const double bottom = top + size.height.Real() * ys;
    line(5);
    const CameraView view = camera_view(view_camera[0]);
    line(6);
    if (Value(std::max(left, right) + kMargin) < view.x) return;
    if (Value(std::min(left, right)) > view.x + view_w) return;
    if (Value(std::max(top, bottom) + kMargin) < view.y) return;
    if (Value(std::min(top, bottom)) > view.y + view_h) return;
    line(7);
    if (Value(shadow).Truth() && (h_factor > 1 || v_factor > 1)) {
        gpu_set_fog(true, 0, 0, 1);
        kit::draw_sprite_ext(sprite, dim, px + 3, py + 3, xs, ys, 0, 0xFFFFFF, 0.4);
        gpu_set_fog(false, 0, 0, 1);
    }
    line(8);
    const bool glinting = Value(glint).Truth();
    if (glinting) glint_set(frac(sx * 0.0137 + sy * 0.0071));
    line(9);
    kit::draw_sprite_ext(sprite, dim, px, py, xs, ys, 0, tint, 1);
    line(10);
    if (glinting) kit::shader_reset();
}

} // namespace game
