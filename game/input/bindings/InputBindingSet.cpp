// InputBindingSet(forGamepad, verb, binding, [alternate], [playerIndex]):
// stores a binding in a slot of the player's chosen set, the list growing
// with empty slots to reach it; a gamepad stick binding coming or going
// makes the player work out its clusters' thresholds again.
//
// A list grows to at most INPUT_MAX_BINDING_SLOTS slots: an alternate from
// saved data or arithmetic beyond that is refused with the library error
// before anything changes, rather than growing a list without bound.

#include "game/input/bindings/BindingSet.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingSet(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value forGamepad = args[0];
    const Value verb = args[1];
    const Value binding = args[2];
    const Value alternate = args.opt(3, 0);
    line(1);
    const Value player = st[_playerArray][args.opt(4, 0)];
    const Value set = ChosenBindingSet(player, forGamepad);
    line(2);
    if (alternate >= INPUT_MAX_BINDING_SLOTS) {
        __InputError("Cannot set binding alternate "_s, alternate, " (a verb has at most "_s, INPUT_MAX_BINDING_SLOTS,
                     " binding slots)"_s);
    }
    // Only an imported struct can leave a verb without a list; the write then
    // starts a new one.
    if (!is_array(set[verb])) set[verb] = Array();
    const Value list = set[verb];

    line(3);
    Value previous = undefined;
    if (alternate >= array_length(list)) {
        while (array_length(list) < alternate) array_push(list, undefined);
    } else {
        previous = list[alternate];
    }
    line(4);
    list[alternate] = binding;

    line(5);
    if (forGamepad.Truth() && previous != binding &&
        (__InputBindingIsThumbstick(previous) || __InputBindingIsThumbstick(binding))) {
        player[__UpdateClusterThresholds]();
    }
    return undefined;
}

} // namespace game
