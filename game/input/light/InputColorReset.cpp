// InputColorReset([playerIndex]): the player has no colour; its device's
// light is asked for its default.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputColorReset(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputColorSystem()[__playerArray]; });
    line(1);
    st[_playerArray][args.opt(0, 0)][__SetColor](undefined);
    return undefined;
}

} // namespace game
