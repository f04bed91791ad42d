// __InputIconConfigEdgeCases: the icons for no binding and for a binding no
// table has, and the table of pads of the generic type, whose extra buttons
// and paddles show their names.

#include "game/input/Input.h"
#include "gen/AssetIds.h"

namespace game {
using namespace kit;
using namespace input;

Value GlobalScript___InputIconConfigEdgeCases(Args)
{
    line(1);
    InputIconDefineEmpty("empty"_s);
    InputIconDefineUnsupported("unsupported"_s);
    line(2);
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32769, spr_control_icon_548); // face south
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32770, spr_control_icon_546); // face east
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32771, spr_control_icon_549); // face west
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32772, spr_control_icon_547); // face north
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32773, spr_control_icon_579); // shoulder l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32774, spr_control_icon_580); // shoulder r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32775, spr_control_icon_607); // trigger l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32776, spr_control_icon_608); // trigger r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32777, spr_control_icon_575); // select
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32778, spr_control_icon_586); // start
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32799, spr_control_icon_550); // home
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32781, "dpad up"_s); // dpad up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32782, spr_control_icon_542); // dpad down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32783, spr_control_icon_543); // dpad left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32784, spr_control_icon_544); // dpad right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, -32785, spr_control_icon_592); // thumbstick l left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32785, spr_control_icon_593); // thumbstick l right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, -32786, spr_control_icon_594); // thumbstick l up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32786, spr_control_icon_590); // thumbstick l down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32779, spr_control_icon_589); // thumbstick l click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, -32787, spr_control_icon_598); // thumbstick r left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32787, spr_control_icon_599); // thumbstick r right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, -32788, spr_control_icon_600); // thumbstick r up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32788, spr_control_icon_596); // thumbstick r down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32780, spr_control_icon_595); // thumbstick r click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32808, spr_control_icon_602); // touchpad
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32800, "extra 1"_s); // extra 1
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32801, "extra 2"_s); // extra 2
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32802, "extra 3"_s); // extra 3
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32803, "extra 4"_s); // extra 4
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32809, "extra 5"_s); // extra 5
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32810, "extra 6"_s); // extra 6
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32804, "paddle r"_s); // paddle r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32805, "paddle l"_s); // paddle l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32806, "paddle rb"_s); // paddle rb
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::OTHER, 32807, "paddle lb"_s); // paddle lb
    return undefined;
}

} // namespace game
