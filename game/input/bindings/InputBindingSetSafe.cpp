// InputBindingSetSafe(forGamepad, verb, binding, [alternate], [playerIndex]):
// sets a binding as InputBindingSet does, unless another slot of the player
// holds it already: then the two slots exchange their bindings. False when
// the slot itself holds the binding.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingSetSafe(Args args)
{
    const Value forGamepad = args[0];
    const Value verb = args[1];
    const Value binding = args[2];
    const Value alternate = args.opt(3, 0);
    const Value playerIndex = args.opt(4, 0);

    line(1);
    const Value collisions = InputBindingFindCollisions(forGamepad, binding, verb, playerIndex, alternate);
    if (array_length(collisions) <= 0) {
        line(2);
        InputBindingSet(forGamepad, verb, binding, alternate, playerIndex);
        return true;
    }
    line(3);
    if (array_length(collisions) > 1) {
        __InputTrace("Warning! More than one binding collision found, resolution may not be desirable"_s);
    }
    const Value collisionVerb = collisions[0][verbIndex];
    const Value collisionAlternate = collisions[0][alternate_];
    line(4);
    if (verb == collisionVerb && alternate == collisionAlternate) {
        __InputTrace("New binding ("_s, binding, ") is the same as existing binding (forGamepad="_s, forGamepad,
                     ", verb="_s, InputVerbGetExportName(verb), ", alternate="_s, alternate, ")"_s);
        return false;
    }
    line(5);
    __InputTrace("Collision found in (forGamepad="_s, forGamepad, ", verb="_s, InputVerbGetExportName(collisionVerb),
                 ", alternate="_s, collisionAlternate, ")"_s);
    InputBindingSwap(forGamepad, verb, alternate, collisionVerb, collisionAlternate, playerIndex);
    return true;
}

} // namespace game
