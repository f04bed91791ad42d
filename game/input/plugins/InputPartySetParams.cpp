// InputPartySetParams(joinVerb, minPlayers, maxPlayers, fillEmpty, [leaveVerb],
// [abortCallback], [hotswapOnAbort]): the party's parameters. The two counts
// are made numbers and held within the player slots; the rest are stored as
// given, a missing one as undefined.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPartySetParams(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputPartySystem(); });
    const Value system = st[_system];
    line(1);
    system[__minPlayers] = clamp(real(args.opt(1, undefined)), 0, INPUT_PLAYER_COUNT);
    line(2);
    system[__maxPlayers] = clamp(real(args.opt(2, undefined)), 0, INPUT_PLAYER_COUNT);
    line(3);
    system[__fillEmpty] = args.opt(3, undefined);
    system[__joinVerb] = args.opt(0, undefined);
    system[__leaveVerb] = args.opt(4, undefined);
    system[__abortCallback] = args.opt(5, undefined);
    system[__hotswapOnAbort] = args.opt(6, undefined);
    return undefined;
}

} // namespace game
