// InputMouseGuiX(): the pointer's GUI x as the last library update took it.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseGuiX(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__pointerGuiX];
}

} // namespace game
