// InputVerbGroupGetActive(groupIndex, [playerIndex]): whether the group is
// switched on for the player.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGroupGetActive(Args args)
{
    const Value st = statics(
        [](const Value& s) { s[_verbGroupInactiveArray] = __InputVerbGroupSystem()[__verbGroupInactiveArray]; });
    const Value playerIndex = nullish(args.opt(1, 0), 0);
    line(1);
    const Value mask = st[_verbGroupInactiveArray][playerIndex];
    return (VerbGroupMask(mask) & VerbGroupBit(args[0])) == 0;
}

} // namespace game
