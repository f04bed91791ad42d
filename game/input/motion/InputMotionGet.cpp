// InputMotionGet([playerIndex]): the live motion record of the player's
// gamepad, or undefined.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputMotionGet(Args args)
{
    line(1);
    return InputMotionGetDirect(InputPlayerGetDevice(args.opt(0, 0)));
}

} // namespace game
