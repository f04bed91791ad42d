// The script asset fade_out, which binds fade_out and fade_in: start the
// screen fader's closing or opening wipe, only while it is at rest with no
// callback pending. A request made while a wipe runs or holds changes
// nothing, and its callback never runs.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::fade {

namespace {

using namespace kit;

Var fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"}, wait{"wait"}, drawx{"drawx"}, drawy{"drawy"},
    callback{"callback"}, state{"state"};

Builtin instance_exists{"instance_exists"}, instance_find{"instance_find"};

// Starts a wipe towards target in the given state on the first fader;
// whether its state is 0 afterwards, undefined without a fader.
Value StartFade(const Args& args, int64_t to_state, double target, const Script& no_callback)
{
    line(1);
    const Value x = args.opt(0, 128), y = args.opt(1, 72), cb = args.opt(2, method(undefined, no_callback));
    line(2);
    if (!instance_exists(FADER)) return Value();
    const Value fader = instance_find(FADER, 0);
    Value idle_state;
    with(fader, [&] {
        line(3);
        if (Value(fade_pct) == Value(fade_pct_t) && Value(wait) < Value(0)) {
            state = integer(to_state);
            drawx = x;
            drawy = y;
            fade_pct_t = target;
            wait = 40;
            callback = cb;
        }
        line(4);
        idle_state = Value(state) == Value(0);
    });
    return idle_state;
}

} // namespace

} // namespace fx::fade

// qvl_Script_fade_out(x = 128, y = 72, callback = an empty function)
kit::Value Script_fade_out(kit::Args args)
{
    return fx::fade::StartFade(args, 1, 0, anon_40_1_40_fade_out);
}

kit::Value Script_anon_40_1_40_fade_out(kit::Args)
{
    return kit::Value();
}

// qvl_Script_fade_in(x = 128, y = 72, callback = an empty function)
kit::Value Script_fade_in(kit::Args args)
{
    return fx::fade::StartFade(args, 2, 1, anon_40_2_40_fade_out);
}

kit::Value Script_anon_40_2_40_fade_out(kit::Args)
{
    return kit::Value();
}

} // namespace game
