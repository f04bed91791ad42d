// InputPartySetJoin(state, [hotswap]): switches joining on or off. Joining
// on turns hot swapping off; joining off turns it on when asked, or, when
// not asked, when at most one player is connected. The state is stored as
// given.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPartySetJoin(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputPartySystem(); });
    const Value state = args[0];
    line(1);
    if (state) {
        InputSetHotswap(false);
    } else {
        line(2);
        Value hotswap = args.opt(1, undefined);
        if (is_undefined(hotswap)) hotswap = InputPlayerConnectedCount() <= 1;
        if (hotswap) InputSetHotswap(true);
    }
    st[_system][__joining] = state;
    return undefined;
}

} // namespace game
