// The decoration background layer obj_deco_layer: a placed instance that
// becomes a background layer of its own, made at its depth with one
// background element showing its sprite, moved each End Step by a parallax
// share of the camera, hidden while the underground is shown, and removed
// when the instance goes. A layer behind the player lowers the game
// manager's background depth to its own.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "game/kit/Layers.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::deco_layer {

using namespace kit;
using core::manager::background_depth;
using core::manager::cam_x;
using core::manager::cam_y;

inline const Var art{"art"}, dim{"dim"}, bg_depth{"bg_depth"}, h_factor{"h_factor"}, v_factor{"v_factor"}, ox{"ox"},
    oy{"oy"}, htile{"htile"}, vtile{"vtile"}, ug_hide{"ug_hide"}, tint{"tint"}, scale{"scale"}, lyr{"lyr"}, bg{"bg"};
inline const Var visible{"visible"}, id{"id"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    depth{"depth"};
inline const Builtin event_inherited{"event_inherited"}, layer_create{"layer_create"}, layer_exists{"layer_exists"},
    layer_destroy{"layer_destroy"}, layer_x{"layer_x"}, layer_y{"layer_y"}, layer_set_visible{"layer_set_visible"},
    layer_get_visible{"layer_get_visible"}, layer_background_create{"layer_background_create"},
    layer_background_index{"layer_background_index"}, layer_background_blend{"layer_background_blend"},
    layer_background_speed{"layer_background_speed"}, layer_background_htiled{"layer_background_htiled"},
    layer_background_vtiled{"layer_background_vtiled"}, layer_background_xscale{"layer_background_xscale"},
    layer_background_yscale{"layer_background_yscale"}, round_of{"round"}, min_of{"min"},
    instance_exists{"instance_exists"}, string_of{"string"}, struct_get_from_hash{"struct_get_from_hash"},
    variable_get_hash{"variable_get_hash"}, layer_get_name{"layer_get_name"};

// The name of the layer the instance makes: "DecoBg_" and its id's text.
Value LayerName()
{
    return "DecoBg_"_s + string_of(id);
}

// Whether the underground world is shown: its tile layer exists and is
// visible.
bool UndergroundShown()
{
    return kit::layer_exists("TilesUnderground"_s).Truth() && layer_get_visible("TilesUnderground"_s).Truth();
}

} // namespace fx::deco_layer

void Object_obj_deco_layer_PreCreate_0()
{
    using namespace fx::deco_layer;
    line(1);
    event_inherited();
    line(2);
    art = spr_deco_default;
    dim = 0;
    bg_depth = 850;
    h_factor = 0.3;
    v_factor = 0.15;
    ox = 0;
    oy = 0;
    htile = true;
    vtile = true;
    ug_hide = true;
    tint = integer(0xFFFFFFFF);
    scale = 1;
}

void Object_obj_deco_layer_Create_0()
{
    using namespace fx::deco_layer;
    line(1);
    visible = false;
    line(2);
    lyr = -1;
    line(3);
    if (Value(art) == noone) return;
    line(4);
    lyr = layer_create(bg_depth, LayerName());
    line(5);
    bg = layer_background_create(lyr, art);
    line(6);
    layer_background_index(bg, dim);
    line(7);
    layer_background_blend(bg, tint);
    line(8);
    layer_background_speed(bg, 0);
    line(9);
    layer_background_htiled(bg, htile);
    layer_background_vtiled(bg, vtile);
    line(10);
    layer_background_xscale(bg, Value(scale) != 1 ? Value(scale) : Value(image_xscale));
    line(11);
    layer_background_yscale(bg, Value(scale) != 1 ? Value(scale) : Value(image_yscale));
}

void Object_obj_deco_layer_Step_2()
{
    using namespace fx::deco_layer;
    if (Value(lyr) == -1) return;
    const Value manager = QV;
    line(1);
    layer_x(lyr, round_of(Value(ox) + (Value(1) - h_factor) * manager[cam_x]));
    line(2);
    layer_y(lyr, round_of(Value(oy) + (Value(1) - v_factor) * manager[cam_y]));
    line(3);
    const bool hide = Value(ug_hide).Truth() && UndergroundShown();
    layer_set_visible(lyr, !hide);
    line(4);
    if (instance_exists(obj_tumbo).Truth() && Value(bg_depth) > Value(obj_tumbo)[depth]) {
        manager[background_depth] = min_of(manager[background_depth], bg_depth);
    }
}

void Object_obj_deco_layer_CleanUp_0()
{
    using namespace fx::deco_layer;
    line(1);
    // Read so that an instance whose Create never ran (it has no lyr) is
    // not an error.
    const Value made = struct_get_from_hash(id, variable_get_hash("lyr"_s));
    if (made.IsUndefined()) return;
    line(2);
    // A layer id is only a number: by the time the room's end cleans up, the
    // id may name another room's layer. Only the layer this instance made,
    // which bears its name, goes.
    if (made != -1 && layer_exists(made).Truth() && layer_get_name(made) == LayerName()) layer_destroy(made);
}

} // namespace game
