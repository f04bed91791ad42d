// InputTriggerEffectSetStrength(strength, [playerIndex]): the factor of the
// player's effect strengths, kept within 0 to 1; a change sends the
// remembered effects again. -3: every player.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputTriggerEffectSetStrength(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputTriggerEffectSystem()[__playerArray]; });
    const Value playerIndex = args.opt(1, 0);
    line(1);
    if (playerIndex == INPUT_ALL_PLAYERS) {
        for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) InputTriggerEffectSetStrength(args[0], p);
        return undefined;
    }
    line(2);
    const Value strength = clamp(args[0], 0, 1);
    const Value player = st[_playerArray][playerIndex];
    if (player[__strength] != strength) {
        player[__strength] = strength;
        line(3);
        __InputTriggerEffectReapply(playerIndex);
    }
    return undefined;
}

} // namespace game
