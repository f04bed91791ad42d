// InputVerbCount(): the number of verb slots, fixed when the players were made.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbCount(Args)
{
    const Value st = statics([](const Value& s) {
        __InputSystemPlayerArray();
        s[_system] = __InputSystem();
    });
    return st[_system][__verbCount];
}

} // namespace game
