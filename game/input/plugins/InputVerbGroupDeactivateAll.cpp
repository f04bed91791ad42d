// InputVerbGroupDeactivateAll([playerIndex]): every one of the fifty groups
// off for the player.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGroupDeactivateAll(Args args)
{
    const Value st = statics(
        [](const Value& s) { s[_verbGroupInactiveArray] = __InputVerbGroupSystem()[__verbGroupInactiveArray]; });
    const Value playerIndex = nullish(args.opt(0, 0), 0);
    line(1);
    st[_verbGroupInactiveArray][playerIndex] = integer((int64_t{1} << INPUT_VERB_GROUP_COUNT) - 1);
    return undefined;
}

} // namespace game
