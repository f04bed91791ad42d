// InputPlayerLowestConnectedIndex(): the lowest index of a connected player as the last
// library update found it, or undefined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerLowestConnectedIndex(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__lowestConnectedPlayerIndex];
}

} // namespace game
