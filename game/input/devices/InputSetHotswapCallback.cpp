// InputSetHotswapCallback(callback): what the hot swap calls after moving
// player 0; anything that cannot be called means nothing.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputSetHotswapCallback(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    st[_system][__hotswapCallback] = args[0];
    return undefined;
}

} // namespace game
