// __InputColorClassPlayer(playerIndex): one player's light colour, kept as
// the caller gave it (undefined: none, the light's default). Only a device
// with a Steam Input handle is sent it.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

namespace color_class_player {
// The flags of steam_input_set_led_color: show the colour, or restore the
// light's default.
constexpr double kShowColor = 0;
constexpr double kRestoreDefault = 1;
} // namespace color_class_player

Value Script___InputColorClassPlayer(Args args)
{
    statics([](const Value& s) {
        s[__SetColor] = method(undefined, anon_40_1_40_qvl_Script___InputColorClassPlayer);
        s[__SupportedByDevice] = method(undefined, anon_40_2_40_qvl_Script___InputColorClassPlayer);
    });
    line(1);
    __playerIndex = args[0];
    __color = undefined;
    return undefined;
}

// __SetColor(color): stored first, sent when there is a way to the light.
Value Script_anon_40_1_40_qvl_Script___InputColorClassPlayer(Args args)
{
    using namespace color_class_player;
    const Value color = args[0];
    line(1);
    __color = color;
    const Value device = InputPlayerGetDevice(__playerIndex);
    line(2);
    if (!InputGetSteamInfo(INPUT_STEAM_INFO::USING_STEAMWORKS)) return undefined;
    const Value handle = InputDeviceGetSteamHandle(device);
    if (is_undefined(handle)) return undefined;
    line(3);
    Value value = color;
    Value flags = kShowColor;
    if (is_undefined(color)) {
        value = 0;
        flags = kRestoreDefault;
    }
    line(4);
    steam_input_set_led_color(handle, value, flags);
    return undefined;
}

// __SupportedByDevice(): a PlayStation-type pad under Steam Input.
Value Script_anon_40_2_40_qvl_Script___InputColorClassPlayer(Args)
{
    line(1);
    const Value device = InputPlayerGetDevice(__playerIndex);
    if (!InputGetSteamInfo(INPUT_STEAM_INFO::USING_STEAMWORKS)) return false;
    if (is_undefined(InputDeviceGetSteamHandle(device))) return false;
    line(2);
    const Value type = InputDeviceGetGamepadType(device);
    return Value(type == INPUT_GAMEPAD_TYPE::PS4 || type == INPUT_GAMEPAD_TYPE::PS5);
}

} // namespace game
