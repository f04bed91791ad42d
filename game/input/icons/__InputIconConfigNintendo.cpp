// __InputIconConfigNintendo: the icons of Switch pads, whose face buttons
// use the Xbox glyphs crosswise, and of a single left or right Joy-Con.

#include "game/input/Input.h"
#include "gen/AssetIds.h"

namespace game {
using namespace kit;
using namespace input;

Value GlobalScript___InputIconConfigNintendo(Args)
{
    line(1);
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32769, spr_control_icon_531); // face south
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32770, spr_control_icon_530); // face east
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32771, spr_control_icon_611); // face west
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32772, spr_control_icon_610); // face north
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32773, spr_control_icon_551); // shoulder l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32774, spr_control_icon_568); // shoulder r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32775, spr_control_icon_612); // trigger l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32776, spr_control_icon_613); // trigger r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32777, spr_control_icon_559); // select
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32778, spr_control_icon_564); // start
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32799, spr_control_icon_550); // home
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32781, spr_control_icon_541); // dpad up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32782, spr_control_icon_538); // dpad down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32783, spr_control_icon_539); // dpad left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32784, spr_control_icon_540); // dpad right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, -32785, spr_control_icon_592); // thumbstick l left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32785, spr_control_icon_593); // thumbstick l right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, -32786, spr_control_icon_594); // thumbstick l up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32786, spr_control_icon_590); // thumbstick l down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32779, spr_control_icon_589); // thumbstick l click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, -32787, spr_control_icon_598); // thumbstick r left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32787, spr_control_icon_599); // thumbstick r right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, -32788, spr_control_icon_600); // thumbstick r up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32788, spr_control_icon_596); // thumbstick r down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32780, spr_control_icon_595); // thumbstick r click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32800, spr_control_icon_533); // extra 1
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32801, spr_control_icon_532); // extra 2
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32804, "GR"_s); // paddle r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::SWITCH, 32805, "GL"_s); // paddle l
    line(2);
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32769, spr_control_icon_548); // face south
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32770, spr_control_icon_546); // face east
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32771, spr_control_icon_549); // face west
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32772, spr_control_icon_547); // face north
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32773, spr_control_icon_581); // shoulder l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32774, spr_control_icon_584); // shoulder r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32777, spr_control_icon_533); // select
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32778, spr_control_icon_559); // start
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, -32785, spr_control_icon_591); // thumbstick l left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32785, spr_control_icon_597); // thumbstick l right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, -32786, spr_control_icon_601); // thumbstick l up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32786, spr_control_icon_588); // thumbstick l down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_LEFT, 32779, spr_control_icon_587); // thumbstick l click
    line(3);
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32769, spr_control_icon_548); // face south
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32770, spr_control_icon_546); // face east
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32771, spr_control_icon_549); // face west
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32772, spr_control_icon_547); // face north
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32773, spr_control_icon_581); // shoulder l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32774, spr_control_icon_584); // shoulder r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32777, spr_control_icon_550); // select
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32778, spr_control_icon_564); // start
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, -32785, spr_control_icon_591); // thumbstick l left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32785, spr_control_icon_597); // thumbstick l right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, -32786, spr_control_icon_601); // thumbstick l up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32786, spr_control_icon_588); // thumbstick l down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32779, spr_control_icon_587); // thumbstick l click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::JOYCON_RIGHT, 32801, spr_control_icon_532); // extra 2
    return undefined;
}

} // namespace game
