// __InputGetKeyboardActive(): whether the keyboard reports a key that counts.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGetKeyboardActive(Args)
{
    line(1);
    return !is_undefined(__InputGetKeyboardOutput());
}

} // namespace game
