// InputMousePressed([button]): whether the button (the left one when not
// given) went down this frame; false while the pointer is blocked.

#include "game/input/mouse/MouseButton.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMousePressed(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    line(1);
    if (st[_system][__pointerBlocked]) return false;
    return ResolveMouseButton(device_mouse_check_button_pressed, st[_system], args.opt(0, 1));
}

} // namespace game
