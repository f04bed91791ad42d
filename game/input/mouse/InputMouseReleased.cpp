// InputMouseReleased([button]): whether the button (the left one when not
// given) went up this frame. In the frame the game blocks the pointer (or the
// window regains focus) a button held reads as released.

#include "game/input/mouse/MouseButton.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseReleased(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value button = args.opt(0, 1);
    const Value system = st[_system];
    line(1);
    if (system[__pointerBlockedByUserThisFrame]) return __InputMouseCheckRaw(button);
    if (system[__pointerBlocked]) return false;
    return ResolveMouseButton(device_mouse_check_button_released, system, button);
}

} // namespace game
