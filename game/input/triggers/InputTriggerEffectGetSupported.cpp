// InputTriggerEffectGetSupported([playerIndex]): whether the player's device
// takes trigger effects: a PlayStation 5 pad while Steam Input is in use.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputTriggerEffectGetSupported(Args args)
{
    line(1);
    const Value device = InputPlayerGetDevice(args.opt(0, 0));
    if (device < 0) return false;
    line(2);
    if (InputDeviceGetGamepadType(device) != INPUT_GAMEPAD_TYPE::PS5) return false;
    line(3);
    return Value(InputGetSteamInfo(INPUT_STEAM_INFO::USING_STEAMWORKS).Truth());
}

} // namespace game
