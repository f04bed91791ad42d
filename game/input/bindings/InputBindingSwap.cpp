// InputBindingSwap(forGamepad, verbA, alternateA, verbB, alternateB, [playerIndex]):
// the two slots exchange their bindings, each write as InputBindingSet makes it.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingSwap(Args args)
{
    const Value forGamepad = args[0];
    const Value playerIndex = args.opt(5, 0);
    line(1);
    const Value first = InputBindingGet(forGamepad, args[1], args[2], playerIndex);
    const Value second = InputBindingGet(forGamepad, args[3], args[4], playerIndex);
    line(2);
    InputBindingSet(forGamepad, args[1], second, args[2], playerIndex);
    InputBindingSet(forGamepad, args[3], first, args[4], playerIndex);
    return undefined;
}

} // namespace game
