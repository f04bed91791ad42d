// The game manager's menu methods: a stack of open menu pages, each a
// sequence shown on the menu layer at the view centre where it was opened,
// with a camera hold pushed per page, and one backdrop behind them all (a
// scrolling, twirled picture and a grey-tinted field of shapes).

#include "game/core/ManagerNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::manager_menus {

namespace {

using namespace core::manager;

// A menu frame's members.
Var menu{"menu"}, xpos{"xpos"}, ypos{"ypos"};
// The splats a page resets.
Var in_sequence{"in_sequence"}, xscale{"xscale"}, yscale{"yscale"}, Spawn{"Spawn"};

Builtin layer_sequence_exists{"layer_sequence_exists"}, layer_sequence_destroy{"layer_sequence_destroy"},
    layer_sequence_create{"layer_sequence_create"}, layer_sequence_play{"layer_sequence_play"},
    layer_destroy{"layer_destroy"}, layer_background_create{"layer_background_create"},
    layer_background_htiled{"layer_background_htiled"}, layer_background_vtiled{"layer_background_vtiled"},
    layer_hspeed{"layer_hspeed"}, fx_create{"fx_create"}, fx_set_parameter{"fx_set_parameter"},
    layer_set_fx{"layer_set_fx"};

constexpr double kMenuDepth = -12000;
// 215/255: the backdrop's shapes are drawn a light grey.
constexpr double kTint = 0.8431372549019608;

// Destroys every instance of the object on the layer, with its Destroy event.
void DestroyOnLayer(const ObjectAsset& object, const Value& on)
{
    with(object, [&] {
        if (Value(layer) == on) instance_destroy();
    });
}

} // namespace

} // namespace core::manager_menus

// MenuLayer(): "menu_layer" while the game is paused, else QV's own layer.
kit::Value Script_anon_40_24_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_menus;
    line(1);
    if (!is_system_paused) return layer;
    line(2);
    Value id = layer_get_id("menu_layer"_s);
    if (id == Value(-1)) id = layer_create(kMenuDepth, "menu_layer"_s);
    return id;
}

// CreateSettingsMenu(x offset, y offset, page)
kit::Value Script_anon_40_25_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_menus;
    const Value dx = args[0], dy = args[1], page = args[2];
    line(1);
    cam_x += dx;
    cam_y += dy;
    line(2);
    const Value at_x = cam_x + cam_w / Value(2), at_y = cam_y + cam_h / Value(2);
    line(3);
    if (layer_exists(pause_menu_layer) && layer_sequence_exists(pause_menu_layer, pause_menu_seq_inst)) {
        layer_sequence_destroy(pause_menu_seq_inst);
    }
    line(4);
    PushLookat();
    line(5);
    array_push(__settings_menu_stack, Struct({{menu, page}, {xpos, at_x}, {ypos, at_y}}));
    line(6);
    pause_menu_layer = MenuLayer();
    line(7);
    pause_menu_seq_inst = layer_sequence_create(pause_menu_layer, at_x, at_y, page);
    layer_sequence_play(pause_menu_seq_inst);
    line(8);
    MenuBackdrop(true);
    line(9);
    with(obj_screen_splat, [&] {
        if (Value(in_sequence).Truth()) {
            xscale = 0;
            yscale = 0;
        }
    });
    return Value();
}

// DestroySettingsMenu(): closes the shown page and shows the one under it.
kit::Value Script_anon_40_26_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_menus;
    // With no page open there is nothing of the menu's to close: no sequence
    // to destroy, and the camera state on top belongs to someone else. (A
    // shown instance is forgotten all the same: room start closes pages for
    // as long as one is shown, and must come to an end.)
    if (!IsInMenu().Truth()) {
        if (Value(pause_menu_seq_inst).Truth()) pause_menu_seq_inst = undefined;
        return Value();
    }
    line(1);
    stats_settings();
    line(2);
    array_pop(__settings_menu_stack);
    line(3);
    layer_sequence_destroy(pause_menu_seq_inst);
    pause_menu_seq_inst = undefined;
    line(4);
    const Value frame = array_last(__settings_menu_stack);
    const bool below = !frame.IsUndefined();
    if (below) {
        pause_menu_layer = MenuLayer();
        pause_menu_seq_inst = layer_sequence_create(pause_menu_layer, frame[xpos], frame[ypos], frame[menu]);
    }
    line(5);
    MenuBackdrop(below);
    line(6);
    PopCameraState();
    return Value();
}

// MenuBackdrop(on)
kit::Value Script_anon_40_27_40_qvl_Object_QV_Create_0(kit::Args args)
{
    using namespace core::manager_menus;
    const bool on = args[0].Truth();
    // menu_bg is -1 or the array of the two layers.
    line(1);
    if (is_array(menu_bg) && !layer_exists(menu_bg[Value(0)].get())) menu_bg = -1;
    line(2);
    if (on && !is_array(menu_bg)) {
        const Value depth = layer_get_depth(pause_menu_layer);
        menu_bg = Array(layer_create(depth + Value(2)), layer_create(depth + Value(1)));
        const Value picture = menu_bg[Value(0)], tint = menu_bg[Value(1)];
        line(3);
        const Value back = layer_background_create(picture, spr_menu_backdrop);
        layer_background_htiled(back, true);
        layer_background_vtiled(back, true);
        layer_hspeed(picture, 0.2);
        line(4);
        const Value twirl = fx_create("_filter_twirl_distort"_s);
        fx_set_parameter(twirl, "g_DistortAngle"_s, 105);
        fx_set_parameter(twirl, "g_DistortRadius"_s, 0.95);
        layer_set_fx(picture, twirl);
        line(5);
        const Value grey = fx_create("_filter_tintfilter"_s);
        fx_set_parameter(grey, "g_TintCol"_s, Array(kTint, kTint, kTint, 1));
        layer_set_fx(tint, grey);
        line(6);
        const Value spawner = instance_create_layer(cam_x, cam_y, tint, obj_shape_spawner);
        spawner[Spawn]();
        return Value();
    }
    line(7);
    if (!on && is_array(menu_bg)) {
        for (int i = 0; i < 2; ++i) {
            const Value bg_layer = menu_bg[Value(i)];
            DestroyOnLayer(obj_shapes, bg_layer);
            DestroyOnLayer(obj_shape_spawner, bg_layer);
            layer_destroy(bg_layer);
        }
        menu_bg = -1;
    }
    return Value();
}

// IsInMenu(): a frame is on the menu stack.
kit::Value Script_anon_40_28_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager;
    line(1);
    return is_array(__settings_menu_stack) && array_length(__settings_menu_stack) >= Value(1);
}

} // namespace game
