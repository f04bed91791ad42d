// InputMouseDeviceX(): the pointer's x relative to the window, in display pixels.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseDeviceX(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__pointerDeviceX];
}

} // namespace game
