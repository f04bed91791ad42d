// InputBindingFindCollisions(forGamepad, binding, verb, [playerIndex], [alternate]):
// the slots that collide with giving the binding to the verb's slot, as the
// FIND_BINDING_COLLISIONS callbacks report them, in the function's own array.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputBindingFindCollisions(Args args)
{
    const Value st = statics([](const Value& s) { s[_array] = Array(); });
    const Value found = st[_array];
    line(1);
    array_resize(found, 0);
    __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::FIND_BINDING_COLLISIONS, found, args[0], args[1], args[2],
                                  args.opt(4, 0), args.opt(3, 0));
    return found;
}

} // namespace game
