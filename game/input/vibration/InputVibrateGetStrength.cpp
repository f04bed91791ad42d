// InputVibrateGetStrength([playerIndex]): the player's strength factor.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateGetStrength(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputVibrateSystem()[__playerArray]; });
    line(1);
    // InputVibrateSetStrength clamps before it stores, so after a call with 1.5 this reads 1;
    // without an index it reads player 0.
    return st[_playerArray][args.opt(0, 0)][__strength];
}

} // namespace game
