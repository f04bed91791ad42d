// InputGetHotswap(): whether hot swapping is on.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputGetHotswap(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__hotswap].get().Truth();
}

} // namespace game
