// The base widget obj_ui_base: a rectangle in room pixels (top-left at x, y),
// alignment defaults, a focus flag, the binding of a value widget to another
// instance's variable, a debug outline, and the methods containers call on
// every widget. Widgets built on it run these events through
// event_inherited and may bind their own methods over these afterwards.

#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::widgets::ui_base {

Builtin rectangle_in_rectangle{"rectangle_in_rectangle"}, draw_sprite_ext{"draw_sprite_ext"},
    draw_sprite{"draw_sprite"}, draw_rectangle{"draw_rectangle"}, variable_global_exists{"variable_global_exists"};

} // namespace ui::widgets::ui_base

// Pre-create: the binding of a value widget, unbound.
void Object_obj_ui_base_PreCreate_0()
{
    using namespace ui::widgets;
    line(1);
    event_inherited();
    line(2);
    ref_to_target = noone;
    ref_var_name = ""_s;
    ref_var_min = 0;
    ref_var_max = 0;
    ref_var_incr = 0;
}

void Object_obj_ui_base_Create_0()
{
    using namespace ui::widgets;
    line(1);
    show_ui_frame = false;
    line(2);
    has_focus = false;
    line(3);
    width_px = sprite_width;
    height_px = sprite_height;
    line(4);
    halign = 1;
    valign = 1;
    line(5);
    get_width = method(anon_40_243_40_qvl_Object_obj_ui_base_Create_0);
    get_height = method(anon_40_293_40_qvl_Object_obj_ui_base_Create_0);
    ui_overlaps_other = method(anon_40_356_40_qvl_Object_obj_ui_base_Create_0);
    refresh = method(anon_40_613_40_qvl_Object_obj_ui_base_Create_0);
    Tick = method(anon_40_677_40_qvl_Object_obj_ui_base_Create_0);
}

// Draw: the sprite with its shadow, its top-left corner at (x, y) whatever
// its origin (the solid block's sprite only gives a widget its size), and
// the outline while the debug switch is on. A widget whose own Create
// replaces this one's (a remap button) may draw before any Create has set
// the switch: it then reads as off.
void Object_obj_ui_base_Draw_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_base;
    line(1);
    const bool frame = variable_global_exists("show_ui_frame"_s).Truth() && show_ui_frame.get().Truth();
    line(2);
    const Value sprite = sprite_index;
    if (sprite != Value(-1) && sprite != Value(spr_solid)) {
        const Value left = x + sprite_xoffset, top = y + sprite_yoffset;
        draw_sprite_ext(sprite, image_index, left + 2, top + 2, 1, 1, 0, 0, 0.5);
        draw_sprite(sprite, image_index, left, top);
    }
    line(3);
    if (frame) draw_rectangle(x, y, x + width_px - 1, y + height_px - 1, true);
}

// get_width()
kit::Value Script_anon_40_243_40_qvl_Object_obj_ui_base_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return width_px;
}

// get_height()
kit::Value Script_anon_40_293_40_qvl_Object_obj_ui_base_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return height_px;
}

// ui_overlaps_other(other): 0 apart, 1 this rectangle inside the other's,
// 2 overlapping in part.
kit::Value Script_anon_40_356_40_qvl_Object_obj_ui_base_Create_0(kit::Args args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::ui_base;
    const Value other = args[0];
    line(1);
    const Value ox = other[x], oy = other[y];
    return rectangle_in_rectangle(x, y, x + width_px, y + height_px, ox, oy, ox + other[width_px],
                                  oy + other[height_px]);
}

// refresh(): the widget rebuilt from its variable definitions by its own
// Create, which reaches this base's through event_inherited.
kit::Value Script_anon_40_613_40_qvl_Object_obj_ui_base_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    event_perform(kEventCreate, 0);
    return Value();
}

// Tick(): the base widget has nothing to do each frame.
kit::Value Script_anon_40_677_40_qvl_Object_obj_ui_base_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
