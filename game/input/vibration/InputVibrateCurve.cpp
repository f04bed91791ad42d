// InputVibrateCurve(strength, curve, pan, duration, [playerIndex], [force]):
// queues speeds read from an animation curve asset; refused while the player
// is paused unless forced.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateCurve(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputVibrateSystem()[__playerArray]; });
    const Value playerIndex = args.opt(4, 0);
    const Value force = args.opt(5, false);
    const Value curve = args[1];
    line(1);
    const Value strength = clamp(args[0], 0, 1);
    line(2);
    if (!animcurve_exists(curve)) {
        __InputError("Animation curve doesn't exist ("_s, curve, ")"_s);
        // The report returned: an event of a curve that is not there would
        // fail in every frame it plays, so none is queued.
        return undefined;
    }
    line(3);
    const Value pan = clamp(args[2], -1, 1);
    const Value duration = max(args[3], 0);
    line(4);
    const Value player = st[_playerArray][playerIndex];
    if (player[__paused] && !force) return undefined;
    line(5);
    array_push(player[__eventArray], New(__InputVibrateClassCurve, strength, animcurve_get(curve), pan, duration, force));
    return undefined;
}

} // namespace game
