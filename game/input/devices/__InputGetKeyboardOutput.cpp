// __InputGetKeyboardOutput(): the virtual-key code of the key held (the most
// recently pressed one), unless it is a key the library ignores; undefined
// when none counts or the game has no focus.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGetKeyboardOutput(Args)
{
    line(1);
    if (!keyboard_check(1)) return undefined;
    if (!InputGameHasFocus()) return undefined;
    const Value key = keyboard_key;
    if (key <= 1) return undefined;
    if (__InputKeyIsIgnored(key)) return undefined;
    return key;
}

} // namespace game
