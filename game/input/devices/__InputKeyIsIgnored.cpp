// __InputKeyIsIgnored(key): whether a key never counts as keyboard activity
// or as a binding: no key, the mouse-button codes, Alt and the Windows keys,
// language, browser and media keys.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace key_is_ignored {
// Windows virtual-key codes, in the order they are entered.
constexpr double kIgnored[] = {
    0x12, 0xA5, 0xA4, 0x5B, 0x5C, 0xFF, 0xE6, 0x90, 0x91, 0x15, 0x16, 0x17, 0x18,
    0x19, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F, 0xE5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB,
    0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xFB,
};
} // namespace key_is_ignored

Value Script___InputKeyIsIgnored(Args args)
{
    const Value st = statics([](const Value& s) {
        const Value map = ds_map_create();
        for (double code : key_is_ignored::kIgnored) ds_map_set(map, code, true);
        s[_map] = map;
    });
    const Value key = args[0];
    line(1);
    if (is_undefined(key)) return true;
    if (key < 8) return true;
    if (key > 57343) return true;
    return ds_map_exists(st[_map], key);
}

} // namespace game
