// InputPartyGetParams(): the party's parameters, in the function's own
// struct, refreshed from the party state by every call; what a caller
// writes into it never reaches the party.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPartyGetParams(Args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputPartySystem();
        s[_params] = Struct({});
    });
    const Value system = st[_system];
    const Value params = st[_params];
    line(1);
    params[minPlayers] = system[__minPlayers];
    params[maxPlayers] = system[__maxPlayers];
    params[fillEmpty] = system[__fillEmpty];
    params[joinVerb] = system[__joinVerb];
    params[leaveVerb] = system[__leaveVerb];
    params[abortCallback] = system[__abortCallback];
    params[hotswapOnAbort] = system[__hotswapOnAbort];
    return params;
}

} // namespace game
