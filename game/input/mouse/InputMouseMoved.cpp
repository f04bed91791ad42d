// InputMouseMoved(): whether the pointer moved more than 2 pixels at the last update.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseMoved(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__pointerMoved];
}

} // namespace game
