// InputVerbGroupSetActive(groupIndex, state, [playerIndex], [exclusive]):
// switches a group on or off for a player; switched on exclusively, every
// other group goes off. A player index past the table extends it.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGroupSetActive(Args args)
{
    const Value st = statics(
        [](const Value& s) { s[_verbGroupInactiveArray] = __InputVerbGroupSystem()[__verbGroupInactiveArray]; });
    const Value group = args[0];
    const Value state = args[1];
    const Value playerIndex = nullish(args.opt(2, 0), 0);
    const Value exclusive = nullish(args.opt(3, false), false);
    const Value inactive = st[_verbGroupInactiveArray];
    const int64_t bit = VerbGroupBit(group);
    line(1);
    // A write past the table extends it, so a missing entry reads as 0.
    const int64_t old = array_length(inactive) > playerIndex ? VerbGroupMask(inactive[playerIndex]) : 0;
    if (state && exclusive) {
        inactive[playerIndex] = integer(~bit);
    } else if (state) {
        inactive[playerIndex] = integer(old & ~bit);
    } else {
        inactive[playerIndex] = integer(old | bit);
    }
    return undefined;
}

} // namespace game
