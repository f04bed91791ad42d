// The root update object's spring queue (GummyGus entries, push_gummy_stack,
// AddGummy) and its periodic counter Clock.

#include "game/core/RootUpdateFunctions.h"
#include "game/core/UpdateNames.h"

namespace game {

// GummyGus(xgum_target, ygum_target, xspd, yspd, freeze_time).
kit::Value Script_anon_40_1_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    xgum_target = args[0];
    ygum_target = args[1];
    xspd = args.opt(2, 1.0);
    yspd = args.opt(3, 1.0);
    freeze_time = args.opt(4, 0.0);
    return Value();
}

// push_gummy_stack(...): a new entry at the back of the queue, the five
// arguments as given.
kit::Value Script_anon_40_2_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    array_push(gummies, New(Value(GummyGus), args[0], args[1], args[2], args[3], args[4]));
    return Value();
}

// AddGummy(xgum_target, ygum_target, frames, freeze_time): a target reached
// in frames frames from the last queued one (or the current scales).
kit::Value Script_anon_40_3_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    const Value xt = args[0], yt = args[1];
    line(1);
    const Value hold = args.opt(3, 0.0);
    // A count of no frames (or none at all) reaches the target at once
    // rather than dividing by zero.
    Value frames = args[2];
    if (!(frames.IsReal() && frames > 0)) frames = 1;
    line(2);
    Value start = array_last(gummies);
    if (start.IsUndefined()) start = Struct({{xgum_target, xgum}, {ygum_target, ygum}});
    line(3);
    const Value sx = max(abs_of(start[xgum_target] - xt) / frames, kEpsilon);
    line(4);
    const Value sy = max(abs_of(start[ygum_target] - yt) / frames, kEpsilon);
    line(5);
    push_gummy_stack(xt, yt, sx, sy, hold);
    return Value();
}

// Clock(max_period): a counter within its period, its methods shared.
kit::Value Script_anon_40_4_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    statics([](const Value& s) {
        s[Tick] = method(undefined, ClockTickFn);
        s[GetState] = method(undefined, ClockGetStateFn);
    });
    line(2);
    max_period = args[0];
    current_val = 0.0;
    return Value();
}

// Tick(amount): true when the period was completed during this tick.
kit::Value Script_anon_40_5_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args args)
{
    using namespace core::update;
    line(1);
    const Value amount = args.opt(0, 1.0);
    line(2);
    Value next = current_val + amount;
    next %= Value(max_period);
    current_val = next;
    line(3);
    // An amount beyond the period always completes one.
    if (amount > max_period) return true;
    return current_val < amount;
}

// GetState(): at the start of the period.
kit::Value Script_anon_40_6_40_qvl_Object_ROOT_UPDATEABLE_Create_0(kit::Args)
{
    using namespace core::update;
    line(1);
    return current_val == 0;
}

} // namespace game
