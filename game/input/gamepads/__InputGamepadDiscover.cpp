// __InputGamepadDiscover(gamepad): fills in a new pad's identity: GUID,
// description, vendor and product, whether it is an XInput pad, and its type
// (the vendor-and-product table first, then the description, then the Xbox
// layout), then lets the Steam and quirk transforms correct it.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

namespace gamepad_discover {
// The first four slots are the XInput slots.
constexpr double kXInputSlots = 4;
// A GUID with this text is a DirectInput device even on an XInput slot.
constexpr const char* kNotXInputMark = "000000007801";
} // namespace gamepad_discover

Value Script___InputGamepadDiscover(Args args)
{
    using namespace gamepad_discover;
    const Value st = statics([](const Value& s) { s[_typeLookupStruct] = __InputCreateTypeLookup(); });
    const Value gamepad = args[0];

    with(gamepad, [&] {
        const Value i = __gamepadIndex;
        line(1);
        __InputTrace("Discovering gamepad "_s, i, ", desc="_s, "\""_s, gamepad_get_description(i), "\""_s,
                     ", GUID="_s, "\""_s, gamepad_get_guid(i), "\""_s, ", buttons = "_s, gamepad_button_count(i),
                     ", axes = "_s, gamepad_axis_count(i), ", hats = "_s, gamepad_hat_count(i));

        line(2);
        __guid = gamepad_get_guid(i);
        __description = gamepad_get_description(i);
        __type = INPUT_GAMEPAD_TYPE::OTHER;

        line(3);
        const Value parsed = __InputGamepadGUIDParse(__guid);
        __vendor = parsed[__vendor];
        __product = parsed[__product];

        line(4);
        __xinput = i < kXInputSlots && !__InputStringContains(__guid, Value::String(kNotXInputMark));

        if (__xinput) {
            line(5);
            __description = "XInput"_s;
            __type = INPUT_GAMEPAD_TYPE::XBOX;
        } else {
            line(6);
            __InputTrace("Identifying gamepad type using VID + PID "_s, "\""_s, __vendor, __product, "\""_s);
            line(7);
            __type = variable_struct_get(st[_typeLookupStruct], Value(__vendor) + Value(__product));
            if (is_undefined(__type)) {
                line(8);
                __InputTrace("Unsuccessful; identifying gamepad using description "_s, "\""_s, __description,
                             "\""_s);
                __type = __InputGamepadIdentifyDescriptionType(__description);
            }
            if (is_undefined(__type)) {
                line(9);
                __InputTrace("Unsuccessful; using fallback type"_s);
                __type = INPUT_GAMEPAD_TYPE::XBOX;
            }
            line(10);
            __InputTrace("Gamepad type decided as "_s, __type);
        }

        line(11);
        __InputGamepadTransformSteam(gamepad);
        __InputGamepadTransformQuirks(gamepad);
    });
    return undefined;
}

} // namespace game
