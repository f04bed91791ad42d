// __InputGamepadIdentifyDescriptionType(description): a gamepad type guessed
// from the words of a device description, or undefined. The rules are tried
// in order and the first whose fragments occur decides, so the more specific
// names come before the families they would also match.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGamepadIdentifyDescriptionType(Args args)
{
    line(1);
    const Value description = string_lower(args[0]);

    line(2);
    if (__InputStringContains(description, "joy-con (l)"_s, "left joy-con"_s)) return INPUT_GAMEPAD_TYPE::JOYCON_LEFT;
    line(3);
    if (__InputStringContains(description, "joy-con (r)"_s, "right joy-con"_s)) {
        return INPUT_GAMEPAD_TYPE::JOYCON_RIGHT;
    }
    line(4);
    if (__InputStringContains(description, "ps5"_s, "dualsense"_s, "backbone one playstation"_s)) {
        return INPUT_GAMEPAD_TYPE::PS5;
    }
    line(5);
    if (__InputStringContains(description, "ps4"_s, "ps3"_s, "ps2"_s, "ps1"_s, "psx"_s, "playstation"_s,
                              "dualshock"_s, "sony"_s, "8bitdo p30"_s)) {
        return INPUT_GAMEPAD_TYPE::PS4;
    }
    line(6);
    if (__InputStringContains(description, "xinput"_s, "xbox"_s, "stadia"_s, "luna"_s, "amazon game"_s, "steam"_s,
                              "nimbus"_s, "horipad ultimate"_s, "mfi"_s)) {
        return INPUT_GAMEPAD_TYPE::XBOX;
    }
    line(7);
    if (__InputStringContains(description, "joy-con (l/r)"_s, "for switch"_s, "for nintendo switch"_s,
                              "switch controller"_s, "switch pro"_s, "lic pro"_s, "mobapad"_s, "8bitdo"_s,
                              "retroid"_s, "odin"_s, "wii"_s, "snes"_s, "sfc"_s)) {
        return INPUT_GAMEPAD_TYPE::SWITCH;
    }
    return undefined;
}

} // namespace game
