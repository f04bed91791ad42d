// InputSetHotswap(state): turns hot swapping on or off; a state equal to the
// current one changes nothing.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputSetHotswap(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value state = args[0];
    line(1);
    if (state == st[_system][__hotswap]) return undefined;
    st[_system][__hotswap] = state.Truth();
    return undefined;
}

} // namespace game
