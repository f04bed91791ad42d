// InputMotionGetDirect(device): the live motion record of a gamepad, or
// undefined.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputMotionGetDirect(Args args)
{
    const Value st = statics([](const Value& s) { s[_deviceMap] = __InputMotionSystem()[__deviceMap]; });
    line(1);
    return ds_map_find_value(st[_deviceMap], args[0]);
}

} // namespace game
