// InputBindingFind(forGamepad, binding, [playerIndex]): every slot of the
// player's chosen set that holds the binding, in the function's own array,
// emptied and refilled at every call.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingFind(Args args)
{
    const Value st = statics([](const Value& s) { s[_array] = Array(); });
    const Value found = st[_array];
    line(1);
    array_resize(found, 0);
    __InputBindingFindInternal(found, args[0], args[1], args.opt(2, 0));
    return found;
}

} // namespace game
