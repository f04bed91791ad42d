// InputPlugInGetFrame(): the library frame counter.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGetFrame(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    return st[_system][__frame];
}

} // namespace game
