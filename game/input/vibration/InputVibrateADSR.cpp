// InputVibrateADSR(peakStrength, sustainLevel, pan, attack, decay, sustain,
// release, [playerIndex], [force]): queues an envelope; refused while the
// player is paused unless forced.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateADSR(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputVibrateSystem()[__playerArray]; });
    const Value playerIndex = args.opt(7, 0);
    const Value force = args.opt(8, false);
    line(1);
    const Value peakStrength = clamp(args[0], 0, 1);
    // EnvelopeStep multiplies this level by each motor's strength, so 0.5 sustains at half the
    // peak.
    const Value sustainLevel = clamp(args[1], 0, 1);
    const Value pan = clamp(args[2], -1, 1);
    // A negative length becomes 0, and EnvelopeStep takes a phase of length 0 straight to its end
    // level: with attack 0 the first step is already at level 1.
    const Value attack = max(args[3], 0);
    const Value decay = max(args[4], 0);
    const Value sustain = max(args[5], 0);
    const Value release = max(args[6], 0);
    line(2);
    const Value player = st[_playerArray][playerIndex];
    // A refused envelope is dropped without a report, not kept until the pause ends.
    if (player[__paused] && !force) return undefined;
    line(3);
    // Events already queued stay in place; InputVibrateStop empties this same array.
    array_push(player[__eventArray], New(__InputVibrateClassADSR, peakStrength, sustainLevel, pan, attack, decay,
                                         sustain, release, force));
    return undefined;
}

} // namespace game
