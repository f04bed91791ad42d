// InputPlugInGetAllVerbs(): a copy of the defined verb indices, in the order
// of their first definition.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInGetAllVerbs(Args)
{
    const Value st = statics([](const Value& s) { s[_verbDefIndexArray] = __InputSystem()[__verbDefIndexArray]; });
    return variable_clone(st[_verbDefIndexArray]);
}

} // namespace game
