// The settings menu's sliders in its end step: which slider the pointer is
// over, and each frame the handles kept on their bars, a pop of the handle
// when the value changes, a squash of bar and handle when a change is
// confirmed, and a wobble and tilt of the selected slider that speeds up
// while it is in use.

#include "game/ui/menus/SettingsMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace settings_menu::sliders {

// Frames the wobble stays fast after the last drag or held step.
constexpr double kFastFrames = 30;
constexpr double kPop = 1.6;

// The group track of slider index i.
Value GroupAt(const Value& i)
{
    return variable_struct_get(self, token_root + Value(slider_tokens[i].get()));
}

} // namespace settings_menu::sliders

kit::Value settings_menu::SliderAt(const Value& i)
{
    return variable_struct_get(self, slider_tokens[i].get());
}

kit::Value settings_menu::SliderHitTest(const Value& mx, const Value& my)
{
    line(1);
    Value hover = -1;
    const Value n = array_length(slider_tokens);
    for (Value i = 0; i < n; i += 1) {
        const Value sl = SliderAt(i);
        // The box widened a little, so the thin bar is easy to catch; a
        // later slider wins where boxes overlap.
        if (point_in_rectangle(mx, my, sl[bbox_left] - 4, sl[bbox_top] - 6, sl[bbox_right] + 4,
                               sl[bbox_bottom] + 6)
                .Truth()) {
            mouse_row = slider_rows[i].get();
            hover = i;
        }
    }
    return hover;
}

void settings_menu::PresentSliders()
{
    using namespace settings_menu::sliders;
    const Value n = array_length(slider_tokens);
    line(1);
    for (Value i = 0; i < n; i += 1) {
        const Value handle = Value(GroupAt(i)[obj_ui_slider_handle_track])[instanceID];
        handle[x] = SliderAt(i)[GetXPos]();
    }
    line(2);
    const Value si = array_get_index(slider_rows, selected_id);
    line(3);
    if (Value(drag_slider) != Value(-1)) {
        slider_fast = kFastFrames;
    } else if (si != Value(-1) && Value(SliderAt(si)[slide_held]) > Value(0)) {
        slider_fast = kFastFrames;
    }
    line(4);
    if (Value(slider_fast) > Value(0)) slider_fast -= 1;
    line(5);
    const Value target = Value(slider_fast) > Value(0) ? Value(1) : Value(0.4);
    slider_wr = lerp(slider_wr, target, 0.2);
    line(6);
    slider_ph += Value(delta_time) / Value(1000) * slider_wr;
    for (Value i = 0; i < n; i += 1) {
        line(7);
        const Value sl = SliderAt(i);
        const Value group = GroupAt(i);
        const Value bar = group[obj_ui_slider_track];
        const Value h = group[obj_ui_slider_handle_track];
        const Value t_value = sl[new_param_t_value];
        line(8);
        if (Value(slider_prev[i].get()) != Value(-1) && Value(slider_prev[i].get()) != t_value) slider_pop[i] = kPop;
        slider_prev[i] = t_value;
        slider_pop[i] = lerp(slider_pop[i].get(), 1, 0.25);
        line(9);
        if (Value(sl[confirmed]).Truth()) {
            sl[confirmed] = false;
            slider_sq[i] = 1;
            PlatterPlay(snd_impact);
        }
        slider_sq[i] = lerp(slider_sq[i].get(), 0, 0.2);
        line(10);
        const Value sq = slider_sq[i].get();
        const Value sqx = Value(1) - Value(0.06) * sq;
        const Value sqy = Value(1) + Value(0.8) * sq;
        const Value pop = slider_pop[i].get();
        const Value bx = Value(bar[scalex]) * sqx, by = Value(bar[scaley]) * sqy;
        const Value hx = Value(h[scalex]) * pop * sqx, hy = Value(h[scaley]) * pop * sqy;
        line(11);
        if (Value(slider_by[i].get()).IsUndefined()) slider_by[i] = Value(sl[y]) + row_drop;
        line(12);
        Value wy = 0, ang = 0, shadow_offset = 2;
        if (Value(selected_id) == Value(slider_rows[i].get()) && Value(prompt_hover) == Value(0)) {
            wy = sin_of(slider_ph / Value(150)) * Value(1.5);
            ang = Value(1.5) * sin_of(slider_ph / Value(110));
            shadow_offset = 4;
        }
        line(13);
        const Value ty = Value(slider_by[i].get()) + wy;
        const Value x0 = sl[x];
        line(14);
        sl[y] = ty;
        sl[image_xscale] = bx;
        sl[image_yscale] = by;
        sl[image_angle] = ang;
        sl[shadow_off] = shadow_offset;
        line(15);
        // The handle follows the tilt, so it stays on the bar.
        const Value hi = h[instanceID];
        hi[image_xscale] = hx;
        hi[image_yscale] = hy;
        hi[image_angle] = ang;
        hi[y] = ty - (Value(hi[x]) - x0) * dsin(ang);
    }
}

} // namespace game
