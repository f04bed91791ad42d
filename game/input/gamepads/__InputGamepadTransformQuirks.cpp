// __InputGamepadTransformQuirks(gamepad): device-specific rules for a new
// pad: duplicate or broken device entries are blocked, one pad's type is
// corrected. At most the first rule that matches applies.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

// Runs as the last step of discovery, so the description and type it sees may already be Steam
// Input's. It joins vendor and product into a key and, for most rules, also tests button, axis or
// hat counts, because one key can cover devices that need different treatment.
Value Script___InputGamepadTransformQuirks(Args args)
{
    const Value gamepad = args[0];
    with(gamepad, [&] {
        line(1);
        const Value i = __gamepadIndex;
        const Value d = string_lower(__description);
        const Value b = gamepad_button_count(i);
        const Value a = gamepad_axis_count(i);
        const Value h = gamepad_hat_count(i);
        const Value k = Value(__vendor) + Value(__product);

        line(2);
        // The lookup table lists this key as PS4, so the counts and the name must all agree before
        // the type is changed to Switch.
        if (k == "63257505"_s && b == 13 && h == 1 &&
            __InputStringContains(d, "switch co.,ltd. retro-bit controller"_s)) {
            __InputTrace("Overriding gamepad type: Switch (Saturn Wireless Pro)"_s);
            __type = INPUT_GAMEPAD_TYPE::SWITCH;
        } else if (k == "7e050920"_s && b > 21 && !(b == 30 && h == 0)) {
            // With this key, 21 buttons or fewer pass, and so does exactly 30 with no hat; 22
            // buttons, or 30 with a hat, are blocked.
            line(3);
            __InputTrace("Blocking gamepad: Switch USB Controller"_s);
            __blocked = true;
        } else if (k == "4c056802"_s && b == 19 && a == 4) {
            line(4);
            __InputTrace("Blocking gamepad: PS3 Controller (bad driver)"_s);
            __blocked = true;
        } else if (k == "4c056802"_s && b == 0 && a == 8) {
            line(5);
            __InputTrace("Blocking gamepad: DSHidMini Gyro"_s);
            __blocked = true;
        } else if (__InputStringMatches(k, "71011904"_s, "5e04050b"_s, "5e04130b"_s, "5e04220b"_s, "5e04200b"_s)) {
            line(6);
            __InputTrace("Blocking gamepad: DInput duplicate"_s);
            __blocked = true;
        } else if (k == "31730100"_s) {
            line(7);
            __InputTrace("Blocking gamepad: DSHIDMini DS4W mode"_s);
            __blocked = true;
        }
    });
    return undefined;
}

} // namespace game
