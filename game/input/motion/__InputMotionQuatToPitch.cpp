// __InputMotionQuatToPitch(x, y, z, w): the pitch of a quaternion in degrees,
// its arcsine argument clamped for a quaternion not quite of unit length.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script___InputMotionQuatToPitch(Args args)
{
    const Value x = args[0], y = args[1], z = args[2], w = args[3];
    line(1);
    return darcsin(clamp(Value(2) * (w * y - z * x), -1, 1));
}

} // namespace game
