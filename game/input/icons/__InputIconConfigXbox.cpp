// __InputIconConfigXbox: the icons of Xbox-layout pads.

#include "game/input/Input.h"
#include "gen/AssetIds.h"

namespace game {
using namespace kit;
using namespace input;

Value GlobalScript___InputIconConfigXbox(Args)
{
    line(1);
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32769, spr_control_icon_530); // face south
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32770, spr_control_icon_531); // face east
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32771, spr_control_icon_610); // face west
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32772, spr_control_icon_611); // face north
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32773, spr_control_icon_556); // shoulder l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32774, spr_control_icon_573); // shoulder r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32775, spr_control_icon_557); // trigger l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32776, spr_control_icon_574); // trigger r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32777, spr_control_icon_609); // select
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32778, spr_control_icon_558); // start
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32781, spr_control_icon_545); // dpad up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32782, spr_control_icon_542); // dpad down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32783, spr_control_icon_543); // dpad left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32784, spr_control_icon_544); // dpad right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, -32785, spr_control_icon_592); // thumbstick l left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32785, spr_control_icon_593); // thumbstick l right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, -32786, spr_control_icon_594); // thumbstick l up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32786, spr_control_icon_590); // thumbstick l down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32779, spr_control_icon_589); // thumbstick l click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, -32787, spr_control_icon_598); // thumbstick r left
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32787, spr_control_icon_599); // thumbstick r right
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, -32788, spr_control_icon_600); // thumbstick r up
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32788, spr_control_icon_596); // thumbstick r down
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32780, spr_control_icon_595); // thumbstick r click
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32800, spr_control_icon_576); // extra 1
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32804, "P1"_s); // paddle r
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32805, "P2"_s); // paddle l
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32806, "P3"_s); // paddle rb
    InputIconDefineGamepad(INPUT_GAMEPAD_TYPE::XBOX, 32807, "P4"_s); // paddle lb
    return undefined;
}

} // namespace game
