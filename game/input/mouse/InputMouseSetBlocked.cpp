// InputMouseSetBlocked(state): the game blocks (or frees) the pointer; the checks
// follow from the next library update, a release reads at once.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseSetBlocked(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    st[_system][__pointerBlockedByUser] = args[0];
    st[_system][__pointerBlockedByUserThisFrame] = args[0];
    return undefined;
}

} // namespace game
