// The value slider obj_ui_slider: a horizontal track whose knob (a separate
// obj_ui_slider_handle the owner places at GetXPos() every frame) edits one
// number between ref_var_min and ref_var_max through a parameter t from 0 to
// 1. The owner gives it the range and step, the setter and the feedback, and
// calls one of its input methods every frame: Slide while its row is
// selected, Drag and Drop for the pointer, Tick while it has the focus. A
// finished change writes the save file.
//
// The owner is to set a step and a range before any input. A slider nobody
// set up has a step and a range of 0: Drag then follows the pointer without
// snapping and SetDefault puts the knob at the start, rather than dividing
// by zero.

#include "game/input/InputConstants.h"
#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::widgets::slider {

Var shadow_off{"shadow_off"}, confirmed{"confirmed"}, param_t_value{"param_t_value"},
    new_param_t_value{"new_param_t_value"}, seq_inst_ui_slider{"seq_inst_ui_slider"},
    seq_inst_ui_slider_handle{"seq_inst_ui_slider_handle"}, lockout_time{"lockout_time"}, min_x_pos{"min_x_pos"},
    max_x_pos{"max_x_pos"}, slide_held{"slide_held"}, moved{"moved"}, on_moved_callback{"on_moved_callback"},
    AdjustPos{"AdjustPos"}, SetValue{"SetValue"}, SetDefault{"SetDefault"}, GetXPos{"GetXPos"},
    GetValue{"GetValue"}, Slide{"Slide"}, Drag{"Drag"}, Drop{"Drop"}, instanceID{"instanceID"},
    sequence_instance{"sequence_instance"}, reset_focus{"reset_focus"}, image_xscale{"image_xscale"},
    image_yscale{"image_yscale"}, image_angle{"image_angle"}, image_alpha{"image_alpha"}, Save{"Save"};
Builtin sprite_get_width{"sprite_get_width"}, clamp{"clamp"}, sign{"sign"}, max{"max"}, round{"round"},
    is_struct{"is_struct"}, draw_sprite_ext{"draw_sprite_ext"}, draw_self{"draw_self"};

// The track's margin sprites: their widths keep the knob inside the track.
constexpr int kMarginSprite = 475;
constexpr int kEndSprite = 477;
constexpr double kShadowColour = 1381653; // red, green and blue 21
constexpr double kRepeatLockout = 4;      // frames between held steps
constexpr double kHeldFast = 60;          // frames held before every frame steps

// A change of the live value made final: the feedback, then the setting.
void Commit()
{
    param_t_value = new_param_t_value;
    moved = true;
    on_moved_callback();
    SetValue(GetValue());
}

// The shadow of an instance's sprite as the slider draws it in a sequence.
void Shadow(const Value& owner, double offset)
{
    draw_sprite_ext(owner[sprite_index], owner[image_index], owner[x] + offset, owner[y] + offset,
                    owner[image_xscale], owner[image_yscale], owner[image_angle], kShadowColour,
                    owner[image_alpha] * 0.5);
}

} // namespace ui::widgets::slider

void Object_obj_ui_slider_Create_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    line(1);
    event_inherited();
    line(2);
    has_focus = false;
    shadow_off = 2;
    confirmed = false;
    line(3);
    const Value m = (sprite_get_width(kMarginSprite) - 3) / 2 + sprite_get_width(kEndSprite) / 2;
    line(4);
    param_t_value = 0.5;
    new_param_t_value = param_t_value;
    seq_inst_ui_slider = noone;
    seq_inst_ui_slider_handle = noone;
    lockout_time = 0;
    line(5);
    if (in_sequence.get().Truth()) {
        // The sequence places and scales the slider later: AdjustPos ends this.
        min_x_pos = m;
        max_x_pos = -m;
    } else {
        min_x_pos = x - sprite_width / 2 + m;
        max_x_pos = x + sprite_width / 2 - m;
    }
    line(6);
    on_moved_callback = method(anon_40_959_40_qvl_Object_obj_ui_slider_Create_0);
    AdjustPos = method(anon_40_990_40_qvl_Object_obj_ui_slider_Create_0);
    SetValue = method(anon_40_1136_40_qvl_Object_obj_ui_slider_Create_0);
    SetDefault = method(anon_40_1177_40_qvl_Object_obj_ui_slider_Create_0);
    GetXPos = method(anon_40_1334_40_qvl_Object_obj_ui_slider_Create_0);
    GetValue = method(anon_40_1438_40_qvl_Object_obj_ui_slider_Create_0);
    slide_held = 0;
    moved = false;
    Slide = method(anon_40_1653_40_qvl_Object_obj_ui_slider_Create_0);
    Drag = method(anon_40_2311_40_qvl_Object_obj_ui_slider_Create_0);
    Drop = method(anon_40_2688_40_qvl_Object_obj_ui_slider_Create_0);
    Tick = method(anon_40_2797_40_qvl_Object_obj_ui_slider_Create_0);
}

// In a sequence: the slider's shadow, the slider, the knob's shadow (the
// knob draws itself).
void Object_obj_ui_slider_Draw_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    line(1);
    if (!in_sequence.get().Truth()) {
        event_inherited();
        return;
    }
    const double offset = Value(shadow_off).Real();
    line(2);
    Shadow(self, offset);
    line(3);
    draw_self();
    line(4);
    const Value handle = seq_inst_ui_slider_handle;
    if (is_struct(handle)) Shadow(handle[instanceID], offset);
}

// on_moved_callback(): the owner puts its feedback here.
kit::Value Script_anon_40_959_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    return kit::Value();
}

// AdjustPos(): the travel range, once the sequence has placed and scaled the
// slider. Each call shifts it again.
kit::Value Script_anon_40_990_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    line(1);
    min_x_pos = min_x_pos + x;
    max_x_pos = max_x_pos + x;
    line(2);
    min_x_pos = min_x_pos - sprite_width / 2;
    max_x_pos = max_x_pos + sprite_width / 2;
    return Value();
}

// SetValue(value): the owner puts the setting's setter here.
kit::Value Script_anon_40_1136_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    return kit::Value();
}

// SetDefault(value): the knob at the setting's current value, without
// feedback, setter or save.
kit::Value Script_anon_40_1177_40_qvl_Object_obj_ui_slider_Create_0(kit::Args args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    const Value value = args[0];
    line(1);
    const Value range = ref_var_max - ref_var_min;
    param_t_value = range == 0 ? Value(0) : clamp((value - ref_var_min) / range, 0, 1);
    line(2);
    new_param_t_value = param_t_value;
    return Value();
}

// GetXPos(): the room x of the knob's centre.
kit::Value Script_anon_40_1334_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    line(1);
    return parametric_approach(min_x_pos, max_x_pos, new_param_t_value);
}

// GetValue(): the live value in the setting's units.
kit::Value Script_anon_40_1438_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    line(1);
    return parametric_approach(ref_var_min, ref_var_max, new_param_t_value);
}

// Slide(): left and right step the value while the row is selected: on the
// first frame held, then every fifth, and every frame from the 60th; letting
// go saves.
kit::Value Script_anon_40_1653_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    line(1);
    const Value dir = sign(InputX(input::INPUT_CLUSTER::NAVIGATION));
    line(2);
    if (dir == 0) {
        slide_held = 0;
        lockout_time = 0;
        if (Value(moved).Truth()) Drop();
        return Value();
    }
    line(3);
    slide_held = slide_held + 1;
    if (lockout_time > 0 && slide_held < kHeldFast) {
        lockout_time = lockout_time - 1;
        return Value();
    }
    line(4);
    lockout_time = kRepeatLockout;
    const Value old = new_param_t_value;
    new_param_t_value = clamp(old + dir * ref_var_incr, 0, 1);
    line(5);
    if (new_param_t_value != old) Commit();
    return Value();
}

// Drag(px): the value follows the pointer in whole steps.
kit::Value Script_anon_40_2311_40_qvl_Object_obj_ui_slider_Create_0(kit::Args args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    const Value px = args[0];
    line(1);
    const Value old = new_param_t_value;
    line(2);
    const Value t = clamp((px - min_x_pos) / max(1, max_x_pos - min_x_pos), 0, 1);
    line(3);
    const Value incr = ref_var_incr;
    new_param_t_value = incr > 0 ? clamp(round(t / incr) * incr, 0, 1) : t;
    line(4);
    if (new_param_t_value != old) Commit();
    return Value();
}

// Drop(): a change made by sliding or dragging is saved.
kit::Value Script_anon_40_2688_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    line(1);
    if (!Value(moved).Truth()) return Value();
    moved = false;
    confirmed = true;
    line(2);
    static_get(SaveFile)[Save]();
    return Value();
}

// Tick(): with the focus, left and right change a live value the setting
// follows; accept keeps it and saves, cancel or pause puts the committed
// value back. Either gives the focus back to the owner.
kit::Value Script_anon_40_2797_40_qvl_Object_obj_ui_slider_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::slider;
    using namespace input;
    line(1);
    if (!(Value(has_focus).Truth() && in_sequence.get().Truth())) return Value();
    const Value dir = sign(InputX(INPUT_CLUSTER::NAVIGATION));
    line(2);
    const bool accept = InputPressedMany(INPUT_VERB::ACCEPT).Truth();
    const bool back = InputCheckMany(Array(INPUT_VERB::CANCEL, INPUT_VERB::PAUSE)).Truth();
    const bool long_left = InputLong(INPUT_VERB::LEFT, 0, kHeldFast).Truth();
    const bool long_right = InputLong(INPUT_VERB::RIGHT, 0, kHeldFast).Truth();
    line(3);
    InputVerbConsume(INPUT_VERB::PAUSE);
    InputVerbConsume(INPUT_VERB::CANCEL);
    InputVerbConsume(INPUT_VERB::ACCEPT);
    line(4);
    if (long_left || long_right) lockout_time = 0;
    line(5);
    const Value old = new_param_t_value;
    if (lockout_time == 0) new_param_t_value = clamp(new_param_t_value + dir * ref_var_incr, 0, 1);
    line(6);
    if (new_param_t_value != old) on_moved_callback();
    line(7);
    if (dir != 0) {
        const Value before = lockout_time;
        lockout_time = lockout_time - 1;
        if (before == 0) lockout_time = kRepeatLockout;
    }
    line(8);
    if (accept) {
        param_t_value = new_param_t_value;
        confirmed = true;
        has_focus = false;
        sequence_instance.get()[reset_focus]();
        static_get(SaveFile)[Save]();
    }
    line(9);
    if (back) {
        new_param_t_value = param_t_value;
        has_focus = false;
        sequence_instance.get()[reset_focus]();
    }
    line(10);
    SetValue(GetValue());
    return Value();
}

} // namespace game
