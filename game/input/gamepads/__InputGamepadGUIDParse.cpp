// __InputGamepadGUIDParse(guid): vendor and product out of the engine's
// GUID text, in the byte order the GUID holds them ("4c05" for vendor 054C).
// Both stay "" when the GUID does not hold them where an SDL GUID does. The
// result struct is shared by every call: a caller copies its members out.

#include "game/input/Input.h"
#include "game/input/gamepads/GamepadNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGamepadGUIDParse(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_result] = Struct({{__vendor, ""_s}, {__product, ""_s}});
    });
    const Value result = st[_result];
    const Value guid = args[0];

    line(1);
    result[__vendor] = ""_s;
    result[__product] = ""_s;

    line(2);
    if (guid == "00000000000000000000000000000000"_s) {
        __InputTrace("Warning! GUID was empty"_s);
        return result;
    }
    line(3);
    if (string_copy(guid, 13, 4) != "0000"_s) return result;
    line(4);
    if (string_copy(guid, 21, 4) != "0000"_s) {
        __InputTrace("Warning! GUID "_s, "\""_s, guid, "\""_s,
                     " does not fit expected pattern. VID+PID cannot be extracted"_s);
        return result;
    }
    line(5);
    const Value driver = string_copy(guid, 1, 4);
    if (driver != "0300"_s && driver != "0500"_s) {
        __InputTrace("Warning! GUID "_s, "\""_s, guid, "\""_s, " driver ID does not match expected (Found "_s,
                     driver, ", expect either 0300 or 0500)"_s);
    }
    line(6);
    result[__vendor] = string_copy(guid, 9, 4);
    result[__product] = string_copy(guid, 17, 4);
    return result;
}

} // namespace game
