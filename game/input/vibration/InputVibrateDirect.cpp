// InputVibrateDirect(device, left, right): sends two motor speeds to a
// device at once: through Steam Input as 65535 × each speed, unrounded and
// unclamped, when the device has a Steam Input handle, else to the engine's
// gamepad, which clamps them. No pause or strength applies.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"
#include "game/input/devices/SteamHandleRead.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace vibrate_direct {
constexpr double kFullSpeed = 65535;
} // namespace vibrate_direct

Value Script_InputVibrateDirect(Args args)
{
    const Value device = args[0];
    const Value left = args[1];
    const Value right = args[2];
    line(1);
    const Value handle = SteamHandleOf(device);
    line(2);
    if (!is_undefined(handle)) {
        steam_input_trigger_vibration(handle, vibrate_direct::kFullSpeed * left, vibrate_direct::kFullSpeed * right);
    } else {
        gamepad_set_vibration(device, left, right);
    }
    return undefined;
}

} // namespace game
