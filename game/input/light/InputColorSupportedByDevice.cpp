// InputColorSupportedByDevice([playerIndex]): whether the player's device
// shows a colour.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputColorSupportedByDevice(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputColorSystem()[__playerArray]; });
    line(1);
    return st[_playerArray][args.opt(0, 0)][__SupportedByDevice]();
}

} // namespace game
