#pragma once
// The search of InputMostRecent and InputLast: the element of the verbs (an
// array, or -1 for every defined verb) whose verb was pressed latest, among
// the held ones only when heldOnly; an earlier element wins a tie.

#include "game/input/Input.h"

namespace game::input {

inline kit::Value MostRecentVerb(const kit::Value& definedVerbs, const kit::Value& playerArray, const kit::Args& args,
                                 bool heldOnly)
{
    using kit::Value;
    Value verbs = args.opt(0, INPUT_VERB_ALL);
    kit::line(1);
    const Value player = playerArray[args.opt(1, 0)];
    if (is_numeric(verbs) && verbs == INPUT_VERB_ALL) verbs = definedVerbs;
    const int count = is_array(verbs) ? array_length(verbs).Int() : 0;
    Value bestFrame = -1;
    Value result = kit::undefined;
    for (int i = 0; i < count; ++i) {
        kit::line(2);
        const Value verb = verbs[i];
        const Value state = player[__verbStateArray][verb];
        if ((!heldOnly || state[__held]) && state[__pressFrame] > bestFrame) {
            bestFrame = state[__pressFrame];
            result = verb;
        }
    }
    return result;
}

} // namespace game::input
