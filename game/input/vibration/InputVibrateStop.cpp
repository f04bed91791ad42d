// InputVibrateStop([playerIndex]): drops every queued event of the player,
// forced ones too; the motors fall to 0 on the next frame.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateStop(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputVibrateSystem()[__playerArray]; });
    const Value playerIndex = args.opt(0, 0);
    line(1);
    array_resize(st[_playerArray][playerIndex][__eventArray], 0);
    return undefined;
}

} // namespace game
