// InputMouseGetBlocked(): the game's own block of the pointer as last set.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseGetBlocked(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__pointerBlockedByUser];
}

} // namespace game
