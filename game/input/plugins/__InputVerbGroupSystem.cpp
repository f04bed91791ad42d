// __InputVerbGroupSystem(): the verb-group plug-in's state, made once while
// the game boots (the file's body calls it) so that its plug-in is defined
// before plug-ins initialise. Its callbacks silence the verbs whose groups
// are all inactive for a player and drop the binding collisions between
// verbs that share no group.
//
// The lookup is sized from the verbs defined when the state is made, but a
// definition may write past it; only the entries of real verbs (below the
// verb count) are ever read as groups, so a written-past entry neither
// silences values beyond the player's verbs nor filters a record.

#include "game/input/Input.h"
#include "game/input/plugins/GroupNames.h"

namespace game {
using namespace kit;
using namespace input;

namespace verb_group_system {

constexpr const Script& Initialize = anon_40_1_40_qvl_Script___InputVerbGroupSystem;
constexpr const Script& Silence = anon_40_2_40_qvl_Script___InputVerbGroupSystem;
constexpr const Script& FilterCollisions = anon_40_3_40_qvl_Script___InputVerbGroupSystem;

// The number of lookup entries that stand for verbs.
int LiveLength(const Value& lookup, const Value& verbCount)
{
    return std::min(array_length(lookup).Int(), verbCount.Int());
}

// The groups of a verb index; none for an index that names no verb.
int64_t GroupsOf(const Value& lookup, const Value& verb, int liveLength)
{
    if (!verb.IsReal() && verb.Kind() != KIND_INT32 && verb.Kind() != KIND_INT64) return 0;
    const double index = std::trunc(verb.Real());
    if (!(index >= 0 && index < liveLength)) return 0;
    return VerbGroupMask(lookup[static_cast<int>(index)]);
}

} // namespace verb_group_system

Value Script___InputVerbGroupSystem(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = undefined; });
    if (is_struct(st[_system])) return st[_system];

    line(1);
    const Value verbs = InputPlugInGetAllVerbs();
    line(2);
    array_sort(verbs, false);
    const Value system = Struct({});
    st[_system] = system;
    with(system, [&] {
        line(3);
        const Value size = array_length(verbs) > 0 ? verbs[0] + 1 : Value(0);
        __verbGroupLookupArray = array_create(size, 0);
        __verbGroupInactiveArray = array_create(INPUT_PLAYER_COUNT, 0);
        line(4);
        InputPlugInDefine("VodivIror.VerbGroups"_s, "Vodiv Iror"_s, "1.0"_s, "10.0"_s,
                          method(system, verb_group_system::Initialize));
    });
    return system;
}

Value GlobalScript___InputVerbGroupSystem(Args)
{
    line(1);
    __InputVerbGroupSystem();
    return undefined;
}

// The initialisation: both callbacks at the plug-ins' default priority, so
// after the library's own collection and collision search.
Value Script_anon_40_1_40_qvl_Script___InputVerbGroupSystem(Args)
{
    line(1);
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::COLLECT_PLAYER, undefined,
                                method(self, verb_group_system::Silence));
    line(2);
    InputPlugInRegisterCallback(INPUT_PLUG_IN_CALLBACK::FIND_BINDING_COLLISIONS, undefined,
                                method(self, verb_group_system::FilterCollisions));
    return undefined;
}

// Silencing, for the player index: every verb whose groups are all inactive
// reads 0 for this frame.
Value Script_anon_40_2_40_qvl_Script___InputVerbGroupSystem(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value playerIndex = args[0];
    line(1);
    const int64_t inactive = VerbGroupMask(__verbGroupInactiveArray[playerIndex]);
    const Value lookup = __verbGroupLookupArray;
    const int length = verb_group_system::LiveLength(lookup, st[_system][__verbCount]);
    for (int i = 0; i < length; ++i) {
        line(2);
        const int64_t groups = VerbGroupMask(lookup[i]);
        if (groups != 0 && (groups & inactive) == groups) InputPlugInVerbSet(i, 0, 0, playerIndex);
    }
    return undefined;
}

// The collision filter: (found, forGamepad, binding, verb, alternate, player).
// A record stays when either verb is in no group or the two share one.
Value Script_anon_40_3_40_qvl_Script___InputVerbGroupSystem(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value found = args[0];
    line(1);
    const Value lookup = __verbGroupLookupArray;
    const int length = verb_group_system::LiveLength(lookup, st[_system][__verbCount]);
    const int64_t groups = verb_group_system::GroupsOf(lookup, args[3], length);
    if (groups == 0) return undefined;
    for (int k = array_length(found).Int() - 1; k >= 0; --k) {
        line(2);
        const int64_t other = verb_group_system::GroupsOf(lookup, found[k][verbIndex], length);
        if (other != 0 && (groups & other) == 0) array_delete(found, k, 1);
    }
    return undefined;
}

} // namespace game
