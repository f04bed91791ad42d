// The script assets screenshake and update_screenshake: an impact's weight.
// screenshake, screenpause and hitstop only ever raise the game manager's
// shake and freeze counters; update_screenshake turns the shake into this
// step's camera offsets and a pad vibration, once a step from QV's Step.

#include "game/fx/PresentationNames.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::screen_shake {

namespace {

using namespace kit;
using namespace presentation;

Var xscale{"xscale"}, last_hit_face{"last_hit_face"}, hitstop_turn{"hitstop_turn"}, save{"save"},
    screenshake_factor{"screenshake_factor"};
GlobalVar tune{"tune"};

Builtin random_range{"random_range"}, max_of{"max"}, floor_of{"floor"}, sign_of{"sign"}, round_of{"round"};

} // namespace

} // namespace fx::screen_shake

// qvl_Script_screenshake(time, magnitude): time and magnitude are raised
// independently, never lowered.
kit::Value Script_screenshake(kit::Args args)
{
    using namespace fx::screen_shake;
    line(1);
    const Value time = args[0], magnitude = args[1];
    with(QV, [&] {
        line(2);
        ss_t = max_of(ss_t, time);
        line(3);
        ss_mag = max_of(ss_mag, magnitude);
    });
    return Value();
}

// qvl_Script_screenpause(frames): a freeze is only ever lengthened; an idle
// counter has run below zero, so a new pause starts at exactly frames.
kit::Value Script_screenpause(kit::Args args)
{
    using namespace fx::screen_shake;
    line(1);
    const Value frames = args[0];
    with(QV, [&] { pause_frames = max_of(frames, pause_frames); });
    return Value();
}

// qvl_Script_hitstop(frames): the screen pause of a landed hit, a step
// shorter for every tune.hitstop_turn hits of a combo fought on both sides.
kit::Value Script_hitstop(kit::Args args)
{
    using namespace fx::screen_shake;
    line(1);
    Value n = args[0];
    if (instance_exists(obj_tumbo)) {
        with(obj_tumbo, [&] {
            line(2);
            // The conditions are tested in turn: QV.combo is read only while
            // the turn rule is on.
            if (tune[hitstop_turn] > Value(0) && Value(QV)[combo].get() > Value(0) && Value(last_hit_face) != Value(0) &&
                Value(last_hit_face) != Value(xscale)) {
                line(3);
                n = max_of(1, n - floor_of(Value(QV)[combo].get() / tune[hitstop_turn].get()));
            }
            line(4);
            last_hit_face = xscale;
        });
    }
    line(5);
    screenpause(n);
    return Value();
}

// qvl_Script_update_screenshake(), on QV: fresh offsets every step of a
// shake, no decay; the step after it runs out recentres the view.
kit::Value Script_update_screenshake(kit::Args)
{
    using namespace fx::screen_shake;
    line(1);
    if (Value(ss_t) > Value(0)) {
        line(2);
        const Value f = static_get(SaveFile)[save][screenshake_factor];
        line(3);
        ss_x = random_range(-Value(ss_mag), ss_mag) * f;
        ss_y = random_range(-Value(ss_mag), ss_mag) * f;
        line(4);
        ss_t -= 1;
        line(5);
        // A shake of magnitude 0 moves nothing, and its strength would be
        // 0 / 0: such a step queues no vibration.
        if (Value(ss_mag) != Value(0)) {
            InputVibrateConstant(Value(ss_y) / (Value(2) * ss_mag) + Value(1), sign_of(round_of(ss_x)), 16, 0,
                                 undefined);
        }
    } else {
        line(6);
        InputVibrateStop(0);
        line(7);
        ss_x = 0;
        ss_y = 0;
        ss_mag = 0;
    }
    return Value();
}

} // namespace game
