// A widget's signal bus and its one-frame easing advance (WidgetEasing.h).

#include "game/ui/widgets/WidgetEasing.h"

#include "game/ui/WidgetNames.h"
#include "gen/CodeUnits.h"

namespace game::ui::widgets {

namespace widget_easing {

// One frame of an ease along channel: while the curve is not run through,
// the offsets follow it scaled by (ex, ey); once iter has passed 1 (or the
// ease takes no time) the widget waits again. The offsets keep their last
// values.
void EaseStep(const Value& time, const Value& ex, const Value& ey, const Value& channel)
{
    if (iter <= Value(1) && time > Value(0)) {
        incr = Value(1) / (time * game_get_speed(0));
        const Value along = animcurve_channel_evaluate(channel, iter);
        xoff = ex * along;
        yoff = ey * along;
        iter += incr;
    } else {
        iter = 0;
        phase = integer(1);
    }
}

} // namespace widget_easing

void RegisterEasingBus(const EasingSignalTests& tests)
{
    const Value library = static_get(Signals);
    // Create runs again on Clear: the bus it made the last time would stay
    // listed beside the new one, under the same name, until the room ends.
    const Value earlier = struct_get_from_hash(self, __easing_bus);
    if (earlier.IsStruct()) {
        const Value listed = library[bus_insts];
        for (int32_t i = listed.ArrayLength() - 1; i >= 0; --i) {
            if (listed[i].get() == earlier) array_delete(listed, i, 1);
        }
    }
    Value bus = library[AddBus](bus_key);
    const Var* names[6] = {&entering_key, &ending_key, &easein_key, &easeout_key, &awaiting_key, &completed_key};
    for (int i = 0; i < 6; ++i) bus = bus[AddSignalType](names[i]->get(), method(*tests.tests[i]));
    __easing_bus = bus;
}

void TickEasing(bool oneFrameFlags)
{
    using namespace widget_easing;
    if (oneFrameFlags) {
        entering = false;
        ending = false;
    }
    if (!has_begun.get().Truth() && trigger_in_signal().Truth()) {
        phase = integer(0);
        if (oneFrameFlags) entering = true;
        has_begun = true;
        iter = 0;
    }
    if (has_begun.get().Truth() && trigger_out_signal().Truth()) {
        has_begun = false;
        if (oneFrameFlags) ending = true;
        phase = integer(2);
        iter = 0;
    }
    if (Value(phase) == Value(0)) EaseStep(ease_in_time, ease_in_x, ease_in_y, in_channel);
    if (Value(phase) == Value(2)) EaseStep(ease_out_time, ease_out_x, ease_out_y, out_channel);
}

} // namespace game::ui::widgets
