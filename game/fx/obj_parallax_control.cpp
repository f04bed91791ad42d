// The background parallax control obj_parallax_control: its Create collects
// the room's background layers deepest first with their starting offsets and
// tells the game manager the nearest one's depth; its Step shifts each of
// them by a share of the camera's latest movement that grows with the
// layer's depth; its reset method puts them back where they started.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::obj_parallax_control {

using namespace kit;
using core::manager::background_depth;
using core::manager::cam_x;
using core::manager::cam_x_prev;
using core::manager::cam_y;
using core::manager::cam_y_prev;
using core::manager::is_system_paused;

Var h_percent{"h_percent"}, v_percent{"v_percent"}, layers{"layers"}, original_values{"original_values"},
    vanishing_point_dist{"vanishing_point_dist"}, reset{"reset"}, par_x{"par_x"}, par_y{"par_y"};
// The members of one recorded layer.
Var xpos{"xpos"}, ypos{"ypos"}, hspd{"hspd"}, vspd{"vspd"};

Builtin event_inherited{"event_inherited"}, layer_get_all{"layer_get_all"}, layer_get_name{"layer_get_name"},
    layer_get_depth{"layer_get_depth"}, layer_get_x{"layer_get_x"}, layer_get_y{"layer_get_y"},
    layer_get_hspeed{"layer_get_hspeed"}, layer_get_vspeed{"layer_get_vspeed"}, layer_x{"layer_x"},
    layer_y{"layer_y"}, array_map{"array_map"}, array_filter{"array_filter"}, array_sort{"array_sort"},
    array_foreach{"array_foreach"}, array_push{"array_push"}, array_last{"array_last"},
    array_length{"array_length"}, string_starts_with{"string_starts_with"};

// The Create's functions, in the order it uses them, and the Step's.
const kit::Script& NameFn = anon_40_123_40_qvl_Object_obj_parallax_control_Create_0;
const kit::Script& NameTestFn = anon_40_214_40_qvl_Object_obj_parallax_control_Create_0;
const kit::Script& DepthComparisonFn = anon_40_507_40_qvl_Object_obj_parallax_control_Create_0;
const kit::Script& RecorderFn = anon_40_625_40_qvl_Object_obj_parallax_control_Create_0;
const kit::Script& ResetFn = anon_40_987_40_qvl_Object_obj_parallax_control_Create_0;
const kit::Script& ShifterFn = anon_40_245_40_qvl_Object_obj_parallax_control_Step_0;

} // namespace fx::obj_parallax_control

// Pre-Create: full horizontal parallax, none vertically, until a room's
// creation code says otherwise.
void Object_obj_parallax_control_PreCreate_0()
{
    using namespace fx::obj_parallax_control;
    line(1);
    event_inherited();
    line(2);
    h_percent = 1;
    line(3);
    v_percent = 0;
}

void Object_obj_parallax_control_Create_0()
{
    using namespace fx::obj_parallax_control;
    line(1);
    layers = array_map(layer_get_all(), method(NameFn));
    line(2);
    layers = array_filter(layers, method(NameTestFn));
    line(3);
    original_values = ConstArray();
    line(4);
    array_sort(layers, method(DepthComparisonFn));
    line(5);
    array_foreach(layers, method(RecorderFn));
    // A room without a background layer has nothing to shift and no depth
    // to report: the manager keeps its own, and reset stays callable, since
    // the player's initialisation calls it in every room.
    const Value names = layers;
    if (names.ArrayLength() > 0) {
        line(6);
        vanishing_point_dist = layer_get_depth(names[0]);
        line(7);
        const Value manager = Value(QV);
        manager[background_depth] = layer_get_depth(array_last(names));
    } else {
        vanishing_point_dist = 0;
    }
    line(8);
    reset = method(ResetFn);
}

void Object_obj_parallax_control_Step_0()
{
    using namespace fx::obj_parallax_control;
    line(1);
    // The layers follow the manager's camera: with no manager there is
    // nothing to follow.
    if (!core::manager::instance_exists(QV).Truth()) return;
    const Value manager = Value(QV);
    if (manager[is_system_paused].get().Truth()) return;
    line(2);
    par_x = h_percent * (manager[cam_x] - manager[cam_x_prev]);
    line(3);
    par_y = v_percent * (manager[cam_y] - manager[cam_y_prev]);
    line(4);
    // The shifter runs for each name in order, as array_foreach would run
    // it, without a method value made every Step.
    const Value names = layers;
    for (int32_t i = 0; i < names.ArrayLength(); ++i) ShifterFn(names[i], i);
}

// The name function: a layer id's name.
kit::Value Script_anon_40_123_40_qvl_Object_obj_parallax_control_Create_0(kit::Args args)
{
    using namespace fx::obj_parallax_control;
    line(1);
    return layer_get_name(args[0]);
}

// The name test: whether a layer's name marks it as a background layer.
// The prefixes are compared byte for byte, so BKG_sky is not one.
kit::Value Script_anon_40_214_40_qvl_Object_obj_parallax_control_Create_0(kit::Args args)
{
    using namespace fx::obj_parallax_control;
    const Value name = args[0];
    line(1);
    return string_starts_with(name, "Background"_s).Truth() || string_starts_with(name, "background"_s).Truth() ||
           string_starts_with(name, "bkg"_s).Truth() || string_starts_with(name, "Bkg"_s).Truth();
}

// The depth comparison: the deeper layer sorts first.
kit::Value Script_anon_40_507_40_qvl_Object_obj_parallax_control_Create_0(kit::Args args)
{
    using namespace fx::obj_parallax_control;
    const Value first = args[0], second = args[1];
    line(1);
    return layer_get_depth(second) - layer_get_depth(first);
}

// The recorder: one layer's offsets and scroll speeds as Create found them,
// at the same index as its name.
kit::Value Script_anon_40_625_40_qvl_Object_obj_parallax_control_Create_0(kit::Args args)
{
    using namespace fx::obj_parallax_control;
    const Value name = args[0];
    line(1);
    const Value lx = layer_get_x(name), ly = layer_get_y(name), lh = layer_get_hspeed(name),
                lv = layer_get_vspeed(name);
    array_push(original_values, Struct({{xpos, lx}, {ypos, ly}, {hspd, lh}, {vspd, lv}}));
    return Value();
}

// reset(): every collected layer back at its offset from Create; scroll
// speeds are left as they are.
kit::Value Script_anon_40_987_40_qvl_Object_obj_parallax_control_Create_0(kit::Args)
{
    using namespace fx::obj_parallax_control;
    for (Value i = 0; i < array_length(layers); ++i) {
        line(1);
        const Value name = Value(layers)[i];
        const Value recorded = Value(original_values)[i];
        layer_x(name, recorded[xpos]);
        line(2);
        layer_y(name, recorded[ypos]);
    }
    return Value();
}

// The shifter: one layer moved by its share of this Step's parallax, 1 for
// the deepest layer and less for nearer ones. With the deepest layer at
// depth 0 the share cannot grow with depth: every layer then moves with the
// deepest one's share rather than by a division by zero.
kit::Value Script_anon_40_245_40_qvl_Object_obj_parallax_control_Step_0(kit::Args args)
{
    using namespace fx::obj_parallax_control;
    const Value name = args[0];
    line(1);
    const Value lx = layer_get_x(name), ly = layer_get_y(name);
    line(2);
    const Value deepest = vanishing_point_dist;
    const Value factor = deepest == Value(0) ? Value(1) : layer_get_depth(name) / deepest;
    line(3);
    const Value dx = par_x * factor, dy = par_y * factor;
    line(4);
    layer_x(name, lx + dx);
    layer_y(name, ly + dy);
    return Value();
}

} // namespace game
