// InputMotionCalibrate([playerIndex]): the player's gamepad's last
// orientation becomes its reference.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

// Finds the motion record of the player's current device and makes its last-read orientation the
// zero for later angles.
Value Script_InputMotionCalibrate(Args args)
{
    const Value st = statics([](const Value& s) { s[_deviceMap] = __InputMotionSystem()[__deviceMap]; });
    line(1);
    const Value record = ds_map_find_value(st[_deviceMap], InputPlayerGetDevice(args.opt(0, 0)));
    // The map stays empty where motion is unsupported, so the call then does nothing.
    if (!is_undefined(record)) record[__Calibrate]();
    return undefined;
}

} // namespace game
