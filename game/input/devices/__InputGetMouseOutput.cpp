// __InputGetMouseOutput(): the mouse binding in use now: the button held,
// a wheel turn, or a tap-click as the left button; undefined otherwise,
// without focus, and while the pointer waits after the window's defocus.

#include "game/input/devices/MouseInUse.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGetMouseOutput(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value system = st[_system];
    line(1);
    if (!InputGameHasFocus()) return undefined;
    if (system[__pointerBlockedByWindowDefocus]) return undefined;
    return MouseInUse(system);
}

} // namespace game
