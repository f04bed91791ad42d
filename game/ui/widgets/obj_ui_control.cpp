// The layout container obj_ui_control: a widget that covers the camera view
// (or a dock's share of its parent), split into docks, child containers
// stacked along its orientation, and holding named elements that it packs
// in a row or a column in the space the docks leave. Screens are built by
// add_dock, add_element and one pack_elements; the container's easing, bus
// and per-frame update are in obj_ui_control_easing.cpp.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "game/ui/widgets/WidgetEasing.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::widgets::ui_control {

using core::manager::cam_h;
using core::manager::cam_w;

Builtin variable_struct_set{"variable_struct_set"};

// The list of a docks or slots struct, in the order of adding.
inline Value ListOf(const Var& holder)
{
    return Value(holder)[__array_view];
}

// An empty docks or slots struct.
inline Value EmptyTable()
{
    return Struct({{__array_view, Array()}});
}

// The UI geometry's scale: the camera view against the 256 × 144 it is
// authored for.
inline Value ScaleX()
{
    return Value(QV)[cam_w] / Value(256);
}
inline Value ScaleY()
{
    return Value(QV)[cam_h] / Value(144);
}

} // namespace ui::widgets::ui_control

// Pre-create: the base's, then the easing definitions; the triggers never
// fire until a creator gives its own.
void Object_obj_ui_control_PreCreate_0()
{
    using namespace ui::widgets;
    line(1);
    event_inherited();
    line(2);
    ease_in = "Linear"_s;
    ease_in_time = 1;
    ease_in_x = 0;
    ease_in_y = 0;
    ease_out = "Linear"_s;
    ease_out_time = 1;
    ease_out_x = 0;
    ease_out_y = 0;
    line(3);
    trigger_in_signal = method(anon_40_215_40_qvl_Object_obj_ui_control_PreCreate_0);
    trigger_out_signal = method(anon_40_266_40_qvl_Object_obj_ui_control_PreCreate_0);
    line(4);
    effect = integer(0);
}

// trigger_in_signal()
kit::Value Script_anon_40_215_40_qvl_Object_obj_ui_control_PreCreate_0(kit::Args)
{
    return false;
}

// trigger_out_signal()
kit::Value Script_anon_40_266_40_qvl_Object_obj_ui_control_PreCreate_0(kit::Args)
{
    return false;
}

void Object_obj_ui_control_Create_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_control;
    line(1);
    event_inherited();
    line(2);
    add_dock = method(anon_40_174_40_qvl_Object_obj_ui_control_Create_0);
    has_begun = false;
    line(3);
    in_channel = animcurve_get_channel(kEasingCurve, ease_in);
    out_channel = animcurve_get_channel(kEasingCurve, ease_out);
    line(4);
    refresh = method(anon_40_1713_40_qvl_Object_obj_ui_control_Create_0);
    Clear = method(anon_40_2061_40_qvl_Object_obj_ui_control_Create_0);
    line(5);
    // A dock is given its key by add_dock before this runs; Clear keeps it.
    if (is_nullish(struct_get_from_hash(self, ui_key))) ui_key = New(UIKey, ""_s, ""_s, ""_s);
    line(6);
    orientation = integer(0);
    used_space = 0;
    docks = EmptyTable();
    slots = EmptyTable();
    parent = noone;
    width_px = Value(QV)[cam_w];
    height_px = Value(QV)[cam_h];
    can_draw = true;
    line(7);
    iter = 0;
    incr = 0;
    phase = integer(3);
    bus_key = Value(ui_key)[full_path] + "::EasingBus"_s;
    entering_key = "Entering"_s;
    ending_key = "Ending"_s;
    easein_key = "EaseIn"_s;
    easeout_key = "EaseOut"_s;
    awaiting_key = "Await"_s;
    completed_key = "Completed"_s;
    xoff = ease_in_x;
    yoff = ease_in_y;
    entering = false;
    ending = false;
    RegisterEasingBus({{&anon_40_3164_40_qvl_Object_obj_ui_control_Create_0,
                        &anon_40_3242_40_qvl_Object_obj_ui_control_Create_0,
                        &anon_40_3318_40_qvl_Object_obj_ui_control_Create_0,
                        &anon_40_3409_40_qvl_Object_obj_ui_control_Create_0,
                        &anon_40_3501_40_qvl_Object_obj_ui_control_Create_0,
                        &anon_40_3600_40_qvl_Object_obj_ui_control_Create_0}});
    line(8);
    add_element = method(anon_40_3722_40_qvl_Object_obj_ui_control_Create_0);
    pack_elements = method(anon_40_4075_40_qvl_Object_obj_ui_control_Create_0);
    align_elements = method(anon_40_7085_40_qvl_Object_obj_ui_control_Create_0);
    Tick = method(anon_40_8812_40_qvl_Object_obj_ui_control_Create_0);
}

// Draw: the base widget's.
void Object_obj_ui_control_Draw_0()
{
    using namespace ui::widgets;
    line(1);
    event_inherited();
}

// add_dock(name, size, orientation = this one's, layer = this one's,
// params = a new default_ui_param_pack): a child container taking size of
// this one's length along its orientation; refused past the whole length.
kit::Value Script_anon_40_174_40_qvl_Object_obj_ui_control_Create_0(kit::Args args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_control;
    const Value dock_name = args[0], size = args[1];
    const Value dock_orientation = args.opt(2, orientation);
    const Value on_layer = args.opt(3, layer);
    const Value params = args[4].IsUndefined() ? New(default_ui_param_pack) : args[4];
    line(1);
    if (used_space + size > Value(1)) return Value();
    line(2);
    const Value key = ui_key;
    params[ui_key] = New(UIKey, key[full_path] + "::"_s + string_(dock_name), dock_name, key[name]);
    line(3);
    Value dock;
    if (Value(orientation) == Value(0)) {
        dock = instance_create_layer(x, used_space * height_px, on_layer, obj_ui_control, params);
        dock[width_px] = width_px;
        dock[height_px] = height_px * size;
        dock[xstart] = 0;
        dock[ystart] = dock[y];
    } else {
        line(4);
        dock = instance_create_layer(used_space * width_px, y, on_layer, obj_ui_control, params);
        dock[width_px] = width_px * size;
        dock[height_px] = height_px;
        dock[xstart] = dock[x];
        dock[ystart] = 0;
    }
    line(5);
    dock[orientation] = dock_orientation;
    dock[parent] = id;
    line(6);
    used_space += size;
    line(7);
    variable_struct_set(docks, dock_name, dock);
    array_push(ListOf(docks), dock);
    return Value();
}

// refresh(): every dock and element rebuilt, then packed again.
kit::Value Script_anon_40_1713_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_control;
    line(1);
    const Value dock_list = ListOf(docks);
    for (int32_t i = 0; i < dock_list.ArrayLength(); ++i) dock_list[i].get()[refresh]();
    line(2);
    const Value element_list = ListOf(slots);
    for (int32_t i = 0; i < element_list.ArrayLength(); ++i) element_list[i].get()[refresh]();
    line(3);
    pack_elements();
    return Value();
}

// Clear(): the whole tree below destroyed, and this container made new
// again by its Create (its key stays).
kit::Value Script_anon_40_2061_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_control;
    line(1);
    const Value dock_list = ListOf(docks);
    for (int32_t i = 0; i < dock_list.ArrayLength(); ++i) {
        const Value dock = dock_list[i];
        dock[Clear]();
        instance_destroy(dock);
    }
    line(2);
    const Value element_list = ListOf(slots);
    for (int32_t i = 0; i < element_list.ArrayLength(); ++i) instance_destroy(element_list[i].get());
    line(3);
    event_perform(kEventCreate, 0);
    return Value();
}

// add_element(name, element): the element under its name, and packed after
// those added before it. A name used again points at the new element; the
// earlier one stays in the list.
kit::Value Script_anon_40_3722_40_qvl_Object_obj_ui_control_Create_0(kit::Args args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_control;
    const Value element_name = args[0], element = args[1];
    line(1);
    element[get_width]();
    element[get_height]();
    line(2);
    variable_struct_set(slots, element_name, element);
    array_push(ListOf(slots), element);
    return Value();
}

// pack_elements(halign = this one's, valign = this one's): the elements as
// one block aligned in the space after the docks, in a row (orientation 0)
// or a column (1), each aligned across the row or column by its own
// alignment. Sizes are in base-view units, scaled to the camera.
kit::Value Script_anon_40_4075_40_qvl_Object_obj_ui_control_Create_0(kit::Args args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_control;
    const Value h = args.opt(0, halign), v = args.opt(1, valign);
    line(1);
    Value cw = 0, ch = 0, dw = 0, dh = 0;
    const Value sx = ScaleX(), sy = ScaleY();
    bool row = false, col = false;
    const Value elements = ListOf(slots);
    const int32_t n = elements.ArrayLength();
    const Value o = orientation;
    line(2);
    if (o == Value(0)) {
        dh = height_px * used_space;
        row = true;
        for (int32_t i = 0; i < n; ++i) {
            const Value e = elements[i];
            cw = cw + e[width_px];
            if (e[height_px].get() > ch) ch = e[height_px];
        }
    }
    line(3);
    if (o == Value(1)) {
        dw = width_px * used_space;
        col = true;
        for (int32_t i = 0; i < n; ++i) {
            const Value e = elements[i];
            ch = ch + e[height_px];
            if (e[width_px].get() > cw) cw = e[width_px];
        }
    }
    line(4);
    const Value fw = width_px - dw, fh = height_px - dh;
    line(5);
    Value ox = h == Value(2) ? fw - cw : h == Value(1) ? (fw - cw) * Value(0.5) : Value(0);
    Value oy = v == Value(2) ? fh - ch : v == Value(1) ? (fh - ch) * Value(0.5) : Value(0);
    line(6);
    for (int32_t i = 0; i < n; ++i) {
        const Value e = elements[i];
        e[x] = x + sx * (dw + ox);
        e[y] = y + sy * (dh + oy);
        if (row) {
            const Value ew = e[width_px], eh = e[height_px], ev = e[valign];
            ox += ew;
            if (ev == Value(1)) e[y] = e[y] + (ch - eh) / Value(2) * sy;
            else if (ev == Value(2)) e[y] = e[y] + (ch - eh) * sy;
        }
        if (col) {
            const Value ew = e[width_px], eh = e[height_px], eha = e[halign];
            oy += eh;
            if (eha == Value(1)) e[x] = e[x] + (cw - ew) / Value(2) * sx;
            else if (eha == Value(2)) e[x] = e[x] + (cw - ew) * sx;
        }
        e[xstart] = e[x];
        e[ystart] = e[y];
    }
    return Value();
}

// align_elements(halign, valign): the elements spread evenly along the
// orientation after the docks, at positions relative to no origin; the
// arguments are taken and not used. The game's screens pack instead.
kit::Value Script_anon_40_7085_40_qvl_Object_obj_ui_control_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_control;
    line(1);
    const Value elements = ListOf(slots);
    const int32_t n = elements.ArrayLength();
    const Value o = orientation;
    line(2);
    if (o == Value(0)) {
        const Value dh = height_px * used_space;
        for (int32_t i = 0; i < n; ++i) {
            const Value e = elements[i];
            e[x] = Value(i) * (width_px / Value(n));
            e[y] = dh;
        }
    }
    line(3);
    if (o == Value(1)) {
        const Value dw = width_px * used_space;
        for (int32_t i = 0; i < n; ++i) {
            const Value e = elements[i];
            e[x] = dw;
            e[y] = Value(i) * (height_px / Value(n));
        }
    }
    return Value();
}

} // namespace game
