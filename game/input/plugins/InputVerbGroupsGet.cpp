// InputVerbGroupsGet(verbIndex): the groups the verb belongs to, ascending,
// in the function's own array (refilled by every call). A verb index outside
// the lookup fails as any array read does.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGroupsGet(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_verbGroupLookupArray] = __InputVerbGroupSystem()[__verbGroupLookupArray];
        s[_groupArray] = Array();
    });
    const Value result = st[_groupArray];
    line(1);
    array_resize(result, 0);
    const int64_t mask = VerbGroupMask(st[_verbGroupLookupArray][args[0]]);
    for (int g = 0; g < INPUT_VERB_GROUP_COUNT; ++g) {
        line(2);
        if ((mask & (int64_t{1} << g)) != 0) array_push(result, g);
    }
    return result;
}

} // namespace game
