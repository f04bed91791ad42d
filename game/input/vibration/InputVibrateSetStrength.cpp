// InputVibrateSetStrength(strength, [playerIndex]): the factor of the
// player's mixed speeds, kept within 0 to 1.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateSetStrength(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputVibrateSystem()[__playerArray]; });
    const Value playerIndex = args.opt(1, 0);
    line(1);
    st[_playerArray][playerIndex][__strength] = clamp(args[0], 0, 1);
    return undefined;
}

} // namespace game
