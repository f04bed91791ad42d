// InputMouseCheck([button]): whether the button (the left one when not given)
// is held; false while the pointer is blocked.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMouseCheck(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    line(1);
    if (st[_system][__pointerBlocked]) return false;
    return __InputMouseCheckRaw(args.opt(0, 1));
}

} // namespace game
