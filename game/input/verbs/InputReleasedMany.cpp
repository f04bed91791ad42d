// InputReleasedMany(verbs, [players]): InputReleased over several verbs, several players or both.

#include "game/input/verbs/ManyCheck.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputReleasedMany(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefIndexArray] = __InputSystem()[__verbDefIndexArray]; });
    return ManyCheck(InputReleasedMany, InputReleased, st[_verbDefIndexArray], args);
}

} // namespace game
