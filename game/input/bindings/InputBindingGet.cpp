// InputBindingGet(forGamepad, verb, [alternate], [playerIndex]): the binding
// in a slot of the player's chosen set; undefined for an empty slot and for
// any alternate outside the verb's list.

#include "game/input/bindings/BindingSet.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingGet(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value alternate = args.opt(2, 0);
    line(1);
    const Value player = st[_playerArray][args.opt(3, 0)];
    return BindingInSlot(player, args[0], args[1], alternate);
}

} // namespace game
