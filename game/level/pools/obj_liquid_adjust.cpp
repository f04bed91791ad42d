// obj_liquid_adjust: raises the level's liquid while its trigger is pressed
// (or, inverted, while it is not) by a number of tiles over a time, one
// step at a time with a screen shake, carrying the fish in it along, and
// lowers it back the same way when the request ends. Once up it raises its
// own "pressed" for on_time. With no target it moves every water and slime
// pool, the water's children (torv surfaces) among them: a room that holds
// both aims its adjusters at the pools it means.

#include "game/level/pools/PoolNames.h"

namespace game {

namespace level::pools::liquid_adjust {

const kit::Script& IniFn = anon_40_297_40_qvl_Object_obj_liquid_adjust_Create_0;
const kit::Script& PressedFn = anon_40_722_40_qvl_Object_obj_liquid_adjust_Create_0;
const kit::Script& StepFn = anon_40_830_40_qvl_Object_obj_liquid_adjust_Create_0;

// The screen shake of every moving step: its length and size.
constexpr double kShakeSteps = 4, kShakeSize = 2;

// The fish list all adjusters share, a static of the per-step function,
// made by its first call (the one place that asks for it).
Value SharedList()
{
    return statics([](const Value& s) { s[c_list] = ds_list_create(); })[c_list];
}

// One liquid body moved: the fish overlapping it are listed before it moves.
Value MoveBody(const Value& list, double amount)
{
    const Value found = instance_place_list(x, y, obj_phwish, list, false);
    y = Value(y) - amount;
    return found;
}

// Moves the target (or every pool) up by amount, and the fish they held.
void MoveBy(double amount)
{
    const Value list = SharedList();
    line(1);
    Value found = 0;
    line(2);
    if (Value(target).Truth()) {
        with(target, [&] { found = found + MoveBody(list, amount); });
    } else {
        with(obj_water, [&] { found = found + MoveBody(list, amount); });
        with(obj_slime_pool, [&] { found = found + MoveBody(list, amount); });
    }
    line(3);
    for (int64_t i = 0; Value(i) < found; ++i) {
        with(ds_list_find_value(list, i), [&] { y = Value(y) - amount; });
    }
}

} // namespace level::pools::liquid_adjust

void Object_obj_liquid_adjust_PreCreate_0()
{
    using namespace level::pools;
    line(1);
    event_inherited();
    line(2);
    target = noone;
    tile_amount = 0;
    time_duration = 1;
    trigger = noone;
    invert_test = false;
    on_time = infinity;
}

void Object_obj_liquid_adjust_Create_0()
{
    using namespace level::pools;
    using namespace level::pools::liquid_adjust;
    line(1);
    event_inherited();
    line(2);
    time_duration = Value(time_duration) * kStepsPerSecond;
    line(3);
    // A move of no steps moves nothing: the rate is 0 rather than a division
    // by nothing, which a later lengthened move would carry into every y.
    tick_amount = time_duration == 0 ? Value(0) : TileToDist(tile_amount) / time_duration;
    line(4);
    current = 0;
    activated = false;
    has_ini_hurtbox = false;
    on_ticks = 0;
    on_time = Value(on_time) * kStepsPerSecond;
    line(5);
    parent_ini = ini;
    ini = method(IniFn);
    line(6);
    const Value bus = static_get(Signals)[AddBus](string_of("liquid_adjust:{0}"_s, id));
    SignalBus = bus;
    line(7);
    bus[AddSignalType]("pressed"_s, method(PressedFn));
    line(8);
    AddToAlwaysUpdateEvents(method(StepFn));
}

// ini: the framework's reset, then the liquid back at its room level.
kit::Value Script_anon_40_297_40_qvl_Object_obj_liquid_adjust_Create_0(kit::Args)
{
    using namespace level::pools;
    line(1);
    parent_ini();
    line(2);
    current = 0;
    on_ticks = 0;
    visible = false;
    line(3);
    if (Value(target).Truth()) {
        with(target, [] { y = ystart; });
    } else {
        with(obj_slime_pool, [] { y = ystart; });
        with(obj_water, [] { y = ystart; });
    }
    return kit::Value();
}

// "pressed": up, and within the signal's time.
kit::Value Script_anon_40_722_40_qvl_Object_obj_liquid_adjust_Create_0(kit::Args)
{
    using namespace level::pools;
    line(1);
    return Value(activated).Truth() && on_ticks > 0 && on_ticks < on_time;
}

// Every step, paused, culled or in hit-stop alike.
kit::Value Script_anon_40_830_40_qvl_Object_obj_liquid_adjust_Create_0(kit::Args)
{
    using namespace level::pools;
    using namespace level::pools::liquid_adjust;
    line(1);
    ds_list_clear(SharedList());
    line(2);
    const bool status = Value(static_get(Signals)[GetBus](trigger)[GetSignalStatus]("pressed"_s)).Truth();
    line(3);
    activated = Value(invert_test).Truth() ? !status : status;
    line(4);
    if (Value(activated).Truth() && current < time_duration) {
        current = Value(current) + 1;
        screenshake(kShakeSteps, kShakeSize);
        MoveBy(Value(tick_amount).Real());
        return kit::Value();
    }
    line(5);
    if (!Value(activated).Truth() && current > 0) {
        on_ticks = 0;
        current = Value(current) - 1;
        screenshake(kShakeSteps, kShakeSize);
        MoveBy(-Value(tick_amount).Real());
        return kit::Value();
    }
    line(6);
    if (Value(activated).Truth()) on_ticks = Value(on_ticks) + 1;
    return kit::Value();
}

} // namespace game
