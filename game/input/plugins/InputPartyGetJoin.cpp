// InputPartyGetJoin(): the joining state as InputPartySetJoin stored it.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPartyGetJoin(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputPartySystem(); });
    return st[_system][__joining];
}

} // namespace game
