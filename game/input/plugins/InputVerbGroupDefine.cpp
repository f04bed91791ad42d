// InputVerbGroupDefine(groupIndex, verbArray): adds the verbs to the group;
// memberships are only ever added. A verb index past the end of the lookup
// extends it.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGroupDefine(Args args)
{
    const Value st = statics(
        [](const Value& s) { s[_verbGroupLookupArray] = __InputVerbGroupSystem()[__verbGroupLookupArray]; });
    const Value group = args[0];
    const Value verbs = args[1];
    line(1);
    if (group < 0) InputPlugInError("Verb group index must be greater than 0"_s);
    line(2);
    if (group >= INPUT_VERB_GROUP_COUNT) InputPlugInError("Verb group index must be less than "_s, INPUT_VERB_GROUP_COUNT);
    if (!is_array(verbs)) return undefined;
    const Value lookup = st[_verbGroupLookupArray];
    const int64_t bit = VerbGroupBit(group);
    const int count = array_length(verbs).Int();
    for (int i = 0; i < count; ++i) {
        line(3);
        const Value verb = verbs[i];
        lookup[verb] = integer(VerbGroupMask(array_length(lookup) > verb ? Value(lookup[verb]) : Value(0)) | bit);
    }
    return undefined;
}

} // namespace game
