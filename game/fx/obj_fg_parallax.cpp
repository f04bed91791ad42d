// The foreground of a level, obj_fg_parallax: its Step shifts the far and
// the props foreground layers against the camera's latest movement, so they
// pass faster than the play field; its Draw draws the player once more as a
// flat silhouette just in front of it with the depth test reversed, so the
// silhouette shows only where nearer scenery already covers the player.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::fg_parallax {

using namespace kit;
using core::manager::cam_x;
using core::manager::cam_x_prev;
using core::manager::cam_y;
using core::manager::cam_y_prev;
using core::manager::is_system_paused;

inline const Var far_factor{"far_factor"}, props_factor{"props_factor"}, far_layer{"far_layer"},
    props_layer{"props_layer"}, sil_alpha{"sil_alpha"}, sil_color{"sil_color"};
inline const Var visible{"visible"}, skip_draw{"skip_draw"}, depth{"depth"}, sprite_index{"sprite_index"},
    iindex{"iindex"}, x{"x"}, y{"y"}, xscale{"xscale"}, xgum{"xgum"}, yscale{"yscale"}, ygum{"ygum"},
    iangle{"iangle"};
inline const Builtin event_inherited{"event_inherited"}, layer_exists{"layer_exists"}, layer_get_x{"layer_get_x"},
    layer_get_y{"layer_get_y"}, layer_x{"layer_x"}, layer_y{"layer_y"}, instance_exists{"instance_exists"},
    gpu_get_depth{"gpu_get_depth"}, gpu_set_depth{"gpu_set_depth"}, gpu_set_zfunc{"gpu_set_zfunc"},
    gpu_set_fog{"gpu_set_fog"}, draw_sprite_ext{"draw_sprite_ext"};

// The silhouette's colour: a very dark blue (red 14, green 29, blue 42).
constexpr double kSilhouette = 2759950;
// The silhouette lies this many depth units in front of the player.
constexpr double kInFront = 8;
// Depth comparisons: greater, and the usual less-or-equal.
constexpr double kGreater = 5, kLessEqual = 4;

// One layer, if the room has it, moved by its share of the camera's move.
void Shift(const Value& name, const Value& factor, const Value& dx, const Value& dy)
{
    if (!layer_exists(name).Truth()) return;
    const Value share = Value(1) - factor;
    layer_x(name, layer_get_x(name) + share * dx);
    layer_y(name, layer_get_y(name) + share * dy);
}

} // namespace fx::fg_parallax

void Object_obj_fg_parallax_PreCreate_0()
{
    using namespace fx::fg_parallax;
    line(1);
    event_inherited();
    line(2);
    far_factor = 1.15;
    props_factor = 1.3;
    far_layer = "FrontFar"_s;
    props_layer = "FrontProps"_s;
    sil_alpha = 1;
}

void Object_obj_fg_parallax_Create_0()
{
    using namespace fx::fg_parallax;
    line(1);
    sil_color = kSilhouette;
}

void Object_obj_fg_parallax_Step_0()
{
    using namespace fx::fg_parallax;
    line(1);
    const Value manager = QV;
    if (manager[is_system_paused].get().Truth()) return;
    line(2);
    const Value dx = manager[cam_x] - manager[cam_x_prev], dy = manager[cam_y] - manager[cam_y_prev];
    line(3);
    Shift(far_layer, far_factor, dx, dy);
    line(4);
    Shift(props_layer, props_factor, dx, dy);
}

void Object_obj_fg_parallax_Draw_0()
{
    using namespace fx::fg_parallax;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return;
    line(2);
    const Value player = obj_tumbo;
    if (!player[visible].get().Truth() || player[skip_draw].get().Truth()) return;
    line(3);
    const Value saved = gpu_get_depth();
    line(4);
    gpu_set_depth(player[depth] - kInFront);
    line(5);
    gpu_set_zfunc(kGreater);
    line(6);
    gpu_set_fog(true, sil_color, 0, 1);
    line(7);
    const Value alpha = sil_alpha; // other.sil_alpha inside the with
    with(obj_tumbo, [&] {
        draw_sprite_ext(sprite_index, iindex, x, y, Value(xscale) * xgum, Value(yscale) * ygum, iangle, 0xFFFFFF,
                        alpha);
    });
    line(8);
    gpu_set_fog(false, 0, 0, 1);
    line(9);
    gpu_set_zfunc(kLessEqual);
    line(10);
    gpu_set_depth(saved);
}

} // namespace game
