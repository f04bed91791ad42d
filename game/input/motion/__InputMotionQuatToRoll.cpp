// __InputMotionQuatToRoll(x, y, z, w): the roll of a quaternion in degrees.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputMotionQuatToRoll(Args args)
{
    const Value x = args[0], y = args[1], z = args[2], w = args[3];
    line(1);
    return darctan2(Value(2) * (w * x + y * z), Value(1) - Value(2) * (x * x + y * y));
}

} // namespace game
