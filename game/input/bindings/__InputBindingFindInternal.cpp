// __InputBindingFindInternal(results, forGamepad, binding, playerIndex):
// appends a location record {verbIndex, alternate} for every slot of the
// player's chosen set that holds the binding, verb by verb, slot by slot.

#include "game/input/bindings/BindingSet.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputBindingFindInternal(Args args)
{
    // The player array first: making it fixes the verb count.
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputSystemPlayerArray();
        s[_verbCount] = __InputSystem()[__verbCount];
    });
    const Value results = args[0];
    const Value binding = args[2];
    line(1);
    const Value set = ChosenBindingSet(st[_playerArray][args[3]], args[1]);
    const int verbs = Value(st[_verbCount]).Int();
    for (int v = 0; v < verbs; ++v) {
        line(2);
        const Value list = set[v];
        const int slots = BindingListLength(list).Int();
        for (int a = 0; a < slots; ++a) {
            if (list[a] == binding) array_push(results, Struct({{verbIndex, v}, {alternate_, a}}));
        }
    }
    return undefined;
}

} // namespace game
