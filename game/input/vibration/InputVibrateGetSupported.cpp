// InputVibrateGetSupported([playerIndex]): whether the player's device can
// rumble: false when it has no device record (no gamepad, or one whose
// connection has not been seen).

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateGetSupported(Args args)
{
    const Value st = statics([](const Value& s) { s[_deviceMap] = __InputVibrateSystem()[__deviceMap]; });
    const Value playerIndex = args.opt(0, 0);
    line(1);
    const Value record = ds_map_find_value(st[_deviceMap], InputPlayerGetDevice(playerIndex));
    if (is_undefined(record)) return false;
    return record[__supported];
}

} // namespace game
