// InputPlugInGetTime(): the library clock in milliseconds.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGetTime(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__time];
}

} // namespace game
