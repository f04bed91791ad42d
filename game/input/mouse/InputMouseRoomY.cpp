// InputMouseRoomY(): the pointer's room y: the engine's at the call, or the last
// one taken while the pointer is blocked.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseRoomY(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    if (st[_system][__pointerBlocked]) return st[_system][__pointerRoomY];
    return device_mouse_y(0);
}

} // namespace game
