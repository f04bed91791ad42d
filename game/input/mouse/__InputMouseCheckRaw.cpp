// __InputMouseCheckRaw(button): whether the button is held, a tap-click
// counting as the left button, without regard to any block.

#include "game/input/mouse/MouseButton.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputMouseCheckRaw(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    line(1);
    return ResolveMouseButton(device_mouse_check_button, st[_system], args[0]);
}

} // namespace game
