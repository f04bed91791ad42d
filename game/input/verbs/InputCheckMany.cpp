// InputCheckMany(verbs, [players]): InputCheck over several verbs, several players or both.

#include "game/input/verbs/ManyCheck.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputCheckMany(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefIndexArray] = __InputSystem()[__verbDefIndexArray]; });
    return ManyCheck(InputCheckMany, InputCheck, st[_verbDefIndexArray], args);
}

} // namespace game
