// InputVerbStateArray([fresh], [playerIndex]): the player's verb states as
// plain structs, one per verb: a new array by default, or with fresh false
// the function's own array, refilled by every such call.

#include "game/input/Input.h"
#include "game/input/verbs/VerbStateRecord.h"

namespace game {
using namespace kit;
using namespace input;

namespace verb_state_array {
constexpr const Script& Generate = anon_40_1_40_qvl_Script_InputVerbStateArray;
} // namespace verb_state_array

Value Script_InputVerbStateArray(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputSystem();
        s[_playerArray] = __InputSystemPlayerArray();
        s[_funcGenerate] = method(undefined, verb_state_array::Generate);
        s[_staticArray] = array_create_ext(InputVerbCount(), s[_funcGenerate]);
    });
    const Value fresh = nullish(args.opt(0, true), true);
    const Value playerIndex = nullish(args.opt(1, 0), 0);
    line(1);
    const Value states = fresh ? array_create_ext(InputVerbCount(), st[_funcGenerate]) : Value(st[_staticArray]);
    line(2);
    const Value frame = st[_system][__frame];
    const Value verbStates = st[_playerArray][playerIndex][__verbStateArray];
    const int count = array_length(states).Int();
    for (int i = 0; i < count; ++i) {
        line(3);
        const Value snapshot = states[i];
        const Value state = verbStates[i];
        snapshot[prevHeld] = state[__prevHeld];
        snapshot[held] = state[__held];
        snapshot[valueRaw] = state[__valueRaw];
        snapshot[valueClamp] = state[__valueClamp];
        snapshot[duration] = frame - state[__pressFrame];
    }
    return states;
}

// The generator: a snapshot with its starting values, whatever the index.
Value Script_anon_40_1_40_qvl_Script_InputVerbStateArray(Args)
{
    return Struct({{prevHeld, false}, {held, false}, {valueRaw, 0}, {valueClamp, 0}, {duration, infinity}});
}

} // namespace game
