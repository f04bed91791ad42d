// The text holder obj_ui_text_holder: a widget showing the string its text
// method returns, asked again every Step, laid out by the text library and
// drawn with a black shadow and outline, scaled from the 256 × 144 base view
// to the camera. It eases in and out like a container, without the
// one-frame flags, and announces its phase on a bus of its own. Its set-up
// waits for the game manager, whose view it scales by.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "game/ui/widgets/WidgetEasing.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::widgets::text_holder {

Var text{"text"}, awaiting_QV{"awaiting_QV"}, renderer{"renderer"};
// The text element's methods.
Var scale{"scale"}, transform{"transform"}, shadow{"shadow"}, outline{"outline"}, draw{"draw"};
Builtin gpu_get_ztestenable{"gpu_get_ztestenable"}, gpu_set_ztestenable{"gpu_set_ztestenable"};

// The element's size at scale 1, without the view's fit, becomes the
// holder's.
void Measure()
{
    const Value element = renderer;
    element[scale](1);
    element[transform](1, 1, 0);
    height_px = element[get_height]();
    width_px = element[get_width]();
}

} // namespace ui::widgets::text_holder

// Pre-create: the base's, then the definitions; a holder eases in as soon
// as a container ticks it, and never out until its creator says.
void Object_obj_ui_text_holder_PreCreate_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::text_holder;
    line(1);
    event_inherited();
    line(2);
    text = method(anon_40_30_40_qvl_Object_obj_ui_text_holder_PreCreate_0);
    line(3);
    ease_in = "BounceIn"_s;
    ease_in_time = 1;
    ease_in_x = 0;
    ease_in_y = 0;
    ease_out = "LinearOut"_s;
    ease_out_time = 1;
    ease_out_x = 0;
    ease_out_y = 0;
    line(4);
    trigger_out_signal = method(anon_40_256_40_qvl_Object_obj_ui_text_holder_PreCreate_0);
    trigger_in_signal = method(anon_40_306_40_qvl_Object_obj_ui_text_holder_PreCreate_0);
    line(5);
    effect = integer(0);
}

// text()
kit::Value Script_anon_40_30_40_qvl_Object_obj_ui_text_holder_PreCreate_0(kit::Args)
{
    using namespace ui::widgets;
    return ""_s;
}

// trigger_out_signal()
kit::Value Script_anon_40_256_40_qvl_Object_obj_ui_text_holder_PreCreate_0(kit::Args)
{
    return false;
}

// trigger_in_signal()
kit::Value Script_anon_40_306_40_qvl_Object_obj_ui_text_holder_PreCreate_0(kit::Args)
{
    return true;
}

void Object_obj_ui_text_holder_Create_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::text_holder;
    line(1);
    event_inherited();
    line(2);
    awaiting_QV = true;
    if (instance_exists(QV).Truth()) awaiting_QV = false;
    line(3);
    // The Step runs this again until the game manager is there.
    if (awaiting_QV.get().Truth()) return;
    line(4);
    renderer = dozadovi(text());
    Measure();
    line(5);
    has_begun = false;
    in_channel = animcurve_get_channel(kEasingCurve, ease_in);
    out_channel = animcurve_get_channel(kEasingCurve, ease_out);
    line(6);
    refresh = method(anon_40_702_40_qvl_Object_obj_ui_text_holder_Create_0);
    line(7);
    can_draw = true;
    iter = 0;
    incr = 0;
    state = integer(0);
    phase = integer(1);
    line(8);
    bus_key = string_(id) + "EaseBus"_s;
    entering_key = "Entering"_s;
    ending_key = "Ending"_s;
    easein_key = "EaseIn"_s;
    easeout_key = "EaseOut"_s;
    awaiting_key = "Await"_s;
    completed_key = "Completed"_s;
    line(9);
    xoff = ease_in_x;
    yoff = ease_in_y;
    line(10);
    RegisterEasingBus({{&anon_40_1307_40_qvl_Object_obj_ui_text_holder_Create_0,
                        &anon_40_1400_40_qvl_Object_obj_ui_text_holder_Create_0,
                        &anon_40_1494_40_qvl_Object_obj_ui_text_holder_Create_0,
                        &anon_40_1585_40_qvl_Object_obj_ui_text_holder_Create_0,
                        &anon_40_1677_40_qvl_Object_obj_ui_text_holder_Create_0,
                        &anon_40_1776_40_qvl_Object_obj_ui_text_holder_Create_0}});
    line(11);
    Tick = method(anon_40_2005_40_qvl_Object_obj_ui_text_holder_Create_0);
}

// Step: the set-up tried again while it waits, and the element for the
// current text (measured only by Create and refresh).
void Object_obj_ui_text_holder_Step_0()
{
    using namespace ui::widgets;
    using namespace ui::widgets::text_holder;
    line(1);
    if (awaiting_QV.get().Truth()) event_perform(kEventCreate, 0);
    line(2);
    renderer = dozadovi(text());
}

// Draw End: the text with its shadow and outline at the holder's place plus
// the easing offsets, both scaled to the camera view, with the depth test
// off while it draws. The view's fit goes on as the element's transform, on
// top of its scale: the game manager pops the combo's text by that scale
// each Step, and a scale set here would put it back to the view's before it
// ever showed.
void Object_obj_ui_text_holder_Draw_73()
{
    using namespace ui::widgets;
    using namespace ui::widgets::text_holder;
    using core::manager::cam_h;
    using core::manager::cam_w;
    line(1);
    // A holder still waiting for the game manager has neither its drawing
    // switch nor a view to scale by: it draws nothing yet.
    if (!awaiting_QV.get().Truth() && can_draw.get().Truth()) {
        const Value zt = gpu_get_ztestenable();
        if (zt.Truth()) gpu_set_ztestenable(false);
        line(2);
        const Value manager = Value(QV);
        const Value sx = manager[cam_w] / Value(256), sy = manager[cam_h] / Value(144);
        line(3);
        Value element = renderer;
        element = element[shadow](0, 0.5);
        element = element[outline](0);
        element = element[transform](sx, sx, 0);
        element[draw](x + xoff * sx, y + yoff * sy);
        line(4);
        gpu_set_ztestenable(zt);
    }
    line(5);
    event_inherited();
}

// refresh(): the current element measured again.
kit::Value Script_anon_40_702_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    using namespace ui::widgets::text_holder;
    line(1);
    Measure();
    return kit::Value();
}

// Tick(): one frame of the easing.
kit::Value Script_anon_40_2005_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    TickEasing(false);
    return Value();
}

// The signal tests: "Entering" and "Ending" read state, which the holder
// never changes; "EaseIn", "EaseOut", "Await", "Completed" read phase.
kit::Value Script_anon_40_1307_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(state) == Value(0);
}

kit::Value Script_anon_40_1400_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(state) == Value(2);
}

kit::Value Script_anon_40_1494_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(0);
}

kit::Value Script_anon_40_1585_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(2);
}

kit::Value Script_anon_40_1677_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(1);
}

kit::Value Script_anon_40_1776_40_qvl_Object_obj_ui_text_holder_Create_0(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    return Value(phase) == Value(3);
}

} // namespace game
