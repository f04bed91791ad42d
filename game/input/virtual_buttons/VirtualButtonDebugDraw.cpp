// DebugDraw() (a method of __InputClassVirtualButton, the button as self):
// an outline picture of the button in the current colour and alpha: its
// shape twice, then a held indicator for a plain button or a stick figure
// whose knob shows player 0's values of the direction verbs. An inactive
// button is one faint outline.
//
// A direction verb the button does not drive (a horizontal or vertical pad
// keeps one pair undefined) counts 0: asking the library for the value of
// an undefined verb is an error.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

namespace virtual_button_debug_draw {
constexpr double kInset = 4;
constexpr double kIndicatorInset = 8;
constexpr double kKnobSize = 0.25;
constexpr double kInactiveAlpha = 0.33;
constexpr int kRingCircles = 4;

Value VerbValue(const Value& verb)
{
    if (is_undefined(verb)) return 0;
    return InputValue(verb);
}

// The indicator circle or rectangle of a plain button (and the circle's
// third ring), filled while held.
void Indicator(bool circle)
{
    const Value outline = !__held;
    if (circle) {
        draw_circle(__x, __y, __radius - kIndicatorInset, outline);
    } else {
        draw_rectangle(__left + kIndicatorInset, __top + kIndicatorInset, __right - kIndicatorInset,
                       __bottom - kIndicatorInset, outline);
    }
}
} // namespace virtual_button_debug_draw

Value Script_anon_40_2_40_qvl_Script___InputClassVirtualButton(Args)
{
    using namespace virtual_button_debug_draw;
    if (__destroyed) return undefined;
    const bool circle = __circular == true;
    const bool rectangle = __circular == false;

    if (!__active) {
        line(1);
        const Value a = draw_get_alpha();
        draw_set_alpha(kInactiveAlpha * a);
        if (circle) draw_circle(__x, __y, __radius, true);
        else if (rectangle) draw_rectangle(__left, __top, __right, __bottom, true);
        draw_set_alpha(a);
        return undefined;
    }

    line(2);
    if (circle) {
        draw_circle(__x, __y, __radius, true);
        draw_circle(__x, __y, __radius - kInset, true);
        Indicator(true);
    } else if (rectangle) {
        draw_rectangle(__left, __top, __right, __bottom, true);
        draw_rectangle(__left + kInset, __top + kInset, __right - kInset, __bottom - kInset, true);
    }

    if (__type == INPUT_VIRTUAL_BUTTON_KIND::SINGLE_BUTTON) {
        line(3);
        if (circle || rectangle) Indicator(circle);
        return undefined;
    }

    // A control without a shape has no box to draw its figure in.
    if (!circle && !rectangle) return undefined;

    line(4);
    const Value cx = 0.5 * (__left + __right);
    const Value cy = 0.5 * (__top + __bottom);
    const Value r = 0.5 * (min(__right - __left, __bottom - __top) - 2 * kInset);
    for (int i = 0; i < kRingCircles; ++i) draw_circle(cx, cy, r - i, true);
    draw_circle(cx, cy, r, false);

    line(5);
    const Value dx = VerbValue(__verbRight) - VerbValue(__verbLeft);
    const Value dy = VerbValue(__verbDown) - VerbValue(__verbUp);
    const Value distance = point_distance(0, 0, dx, dy);
    const Value direction = point_direction(0, 0, dx, dy);
    const Value ox = lengthdir_x(distance, direction);
    const Value oy = lengthdir_y(distance, direction);
    draw_circle(cx + r * ox, cy + r * oy, kKnobSize * r, false);
    return undefined;
}

} // namespace game
