#pragma once
// The many-verb, many-player form of a single verb check: verbs a verb
// index, every defined verb (-1) or an array of these forms; players a
// player index (0 when not given), every player (-1) or an array of indices.
// True at the first pair for which the single check is. The verb arrays are
// searched verb by verb, each verb for every player.

#include "game/input/Input.h"

namespace game::input {

// definedVerbs: the system's __verbDefIndexArray, as the caller keeps it.
inline kit::Value ManyCheck(const kit::Script& many, const kit::Script& single, const kit::Value& definedVerbs,
                            const kit::Args& args)
{
    using kit::Value;
    Value verbs = args[0];
    Value players = args.opt(1, 0);
    kit::line(1);
    if (is_numeric(verbs) && verbs == INPUT_VERB_ALL) verbs = definedVerbs;
    if (is_array(verbs)) {
        const int count = array_length(verbs).Int();
        for (int i = 0; i < count; ++i) {
            kit::line(2);
            if (many(verbs[i], players)) return true;
        }
        return false;
    }
    if (is_array(players)) {
        const int count = array_length(players).Int();
        for (int i = 0; i < count; ++i) {
            kit::line(3);
            if (single(verbs, players[i])) return true;
        }
        return false;
    }
    if (players == INPUT_PLAYER_ALL) {
        for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) {
            kit::line(4);
            if (single(verbs, p)) return true;
        }
        return false;
    }
    kit::line(5);
    return single(verbs, players);
}

} // namespace game::input
