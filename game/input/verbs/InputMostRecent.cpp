// InputMostRecent([verbs], [playerIndex]): the element of the verbs whose verb, among those held, was pressed most recently;
// undefined when none was pressed.

#include "game/input/verbs/MostRecent.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputMostRecent(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
        s[_verbDefIndexArray] = s[_system][__verbDefIndexArray];
    });
    return MostRecentVerb(st[_verbDefIndexArray], st[_playerArray], args, true);
}

} // namespace game
