// InputPartyGetReady(): whether the number of connected players lies within
// the party's minimum and maximum.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPartyGetReady(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputPartySystem(); });
    line(1);
    const Value count = InputPlayerConnectedCount();
    return count >= st[_system][__minPlayers] && count <= st[_system][__maxPlayers];
}

} // namespace game
