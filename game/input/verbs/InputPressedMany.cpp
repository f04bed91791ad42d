// InputPressedMany(verbs, [players]): InputPressed over several verbs, several players or both.

#include "game/input/verbs/ManyCheck.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPressedMany(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefIndexArray] = __InputSystem()[__verbDefIndexArray]; });
    return ManyCheck(InputPressedMany, InputPressed, st[_verbDefIndexArray], args);
}

} // namespace game
