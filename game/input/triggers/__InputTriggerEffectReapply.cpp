// __InputTriggerEffectReapply([playerIndex]): sends a player's remembered
// effects again (-3: every player's), unless the player is paused.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

// Replays both stored effects through the player's own __SetTriggerEffect, so its device and
// handler checks run again and the current __strength applies.
Value Script___InputTriggerEffectReapply(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputTriggerEffectSystem()[__playerArray]; });
    const Value playerIndex = args.opt(0, 0);
    line(1);
    if (playerIndex == INPUT_ALL_PLAYERS) {
        for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) __InputTriggerEffectReapply(p);
        return undefined;
    }
    line(2);
    const Value player = st[_playerArray][playerIndex];
    // Tested here because __SetTriggerEffect would refuse each effect while paused and trace a
    // warning for it.
    if (player[__paused]) return undefined;
    line(3);
    // Passing false leaves the stored effect and its intercepted flag as they were.
    player[__SetTriggerEffect](gamepad_left_trigger, player[__effectLeft], false);
    player[__SetTriggerEffect](gamepad_right_trigger, player[__effectRight], false);
    return undefined;
}

} // namespace game
