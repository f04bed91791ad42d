// InputGameHasFocus(): whether the library counts the window as focused and
// the operating system has not paused the game.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputGameHasFocus(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    line(1);
    if (!ReadPath(st, {_system, __windowFocus}).Truth()) return false;
    return !os_is_paused();
}

} // namespace game
