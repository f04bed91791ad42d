// __InputIconConfigPlayStation: the icons of PlayStation 5 and PlayStation 4
// pads, which differ in select, start, the microphone button and the paddles.

#include "game/input/Input.h"
#include "gen/AssetIds.h"

namespace game {
using namespace kit;
using namespace input;

Value GlobalScript___InputIconConfigPlayStation(Args)
{
    line(1);
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32769, spr_control_icon_537); // face south
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32770, spr_control_icon_534); // face east
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32771, spr_control_icon_583); // face west
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32772, spr_control_icon_606); // face north
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32773, spr_control_icon_552); // shoulder l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32774, spr_control_icon_569); // shoulder r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32775, spr_control_icon_553); // trigger l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32776, spr_control_icon_570); // trigger r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32777, spr_control_icon_535); // select
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32778, spr_control_icon_560); // start
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32781, spr_control_icon_545); // dpad up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32782, spr_control_icon_565); // dpad down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32783, spr_control_icon_566); // dpad left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32784, spr_control_icon_567); // dpad right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, -32785, spr_control_icon_592); // thumbstick l left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32785, spr_control_icon_593); // thumbstick l right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, -32786, spr_control_icon_594); // thumbstick l up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32786, spr_control_icon_590); // thumbstick l down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32779, spr_control_icon_554); // thumbstick l click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, -32787, spr_control_icon_598); // thumbstick r left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32787, spr_control_icon_599); // thumbstick r right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, -32788, spr_control_icon_600); // thumbstick r up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32788, spr_control_icon_596); // thumbstick r down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32780, spr_control_icon_571); // thumbstick r click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32808, spr_control_icon_604); // touchpad
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32800, "mic"_s); // extra 1
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32804, "RB"_s); // paddle r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS5, 32805, "LB"_s); // paddle l
    line(2);
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32769, spr_control_icon_537); // face south
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32770, spr_control_icon_534); // face east
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32771, spr_control_icon_583); // face west
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32772, spr_control_icon_606); // face north
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32773, spr_control_icon_552); // shoulder l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32774, spr_control_icon_569); // shoulder r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32775, spr_control_icon_553); // trigger l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32776, spr_control_icon_570); // trigger r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32777, spr_control_icon_577); // select
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32778, spr_control_icon_562); // start
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32781, spr_control_icon_545); // dpad up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32782, spr_control_icon_565); // dpad down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32783, spr_control_icon_566); // dpad left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32784, spr_control_icon_567); // dpad right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, -32785, spr_control_icon_592); // thumbstick l left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32785, spr_control_icon_593); // thumbstick l right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, -32786, spr_control_icon_594); // thumbstick l up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32786, spr_control_icon_590); // thumbstick l down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32779, spr_control_icon_554); // thumbstick l click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, -32787, spr_control_icon_598); // thumbstick r left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32787, spr_control_icon_599); // thumbstick r right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, -32788, spr_control_icon_600); // thumbstick r up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32788, spr_control_icon_596); // thumbstick r down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32780, spr_control_icon_571); // thumbstick r click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::PS4, 32808, spr_control_icon_604); // touchpad
    return undefined;
}

} // namespace game
