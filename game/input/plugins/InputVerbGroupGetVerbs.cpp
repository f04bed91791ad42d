// InputVerbGroupGetVerbs(groupIndex): the verb indices in the group,
// ascending, in the function's own array (refilled by every call).

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGroupGetVerbs(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_verbGroupLookupArray] = __InputVerbGroupSystem()[__verbGroupLookupArray];
        s[_verbArray] = Array();
    });
    const Value result = st[_verbArray];
    const Value lookup = st[_verbGroupLookupArray];
    const int64_t bit = VerbGroupBit(args[0]);
    line(1);
    array_resize(result, 0);
    const int count = array_length(lookup).Int();
    for (int i = 0; i < count; ++i) {
        line(2);
        if ((VerbGroupMask(lookup[i]) & bit) != 0) array_push(result, i);
    }
    return result;
}

} // namespace game
