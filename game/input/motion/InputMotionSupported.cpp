// InputMotionSupported([playerIndex]): whether the player's gamepad delivers
// motion data.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputMotionSupported(Args args)
{
    line(1);
    const Value record = InputMotionGetDirect(InputPlayerGetDevice(args.opt(0, 0)));
    if (is_undefined(record)) return false;
    return record[__hasData];
}

} // namespace game
