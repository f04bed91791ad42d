// InputColorSet(color, [playerIndex]): the player's light colour, kept as
// given and sent to its device when Steam Input reaches it.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputColorSet(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputColorSystem()[__playerArray]; });
    line(1);
    st[_playerArray][args.opt(1, 0)][__SetColor](args[0]);
    return undefined;
}

} // namespace game
