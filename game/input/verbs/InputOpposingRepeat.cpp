// InputOpposingRepeat(negative, positive, [playerIndex], [interval], [delay]):
// InputRepeat of the one held verb of the pair, negated for the negative
// verb; 0 when both or neither are held.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputOpposingRepeat(Args args)
{
    const Value negative = args[0];
    const Value positive = args[1];
    const Value playerIndex = args.opt(2, 0);
    const Value interval = args.opt(3, 9);
    const Value delay = args.opt(4, 25);
    line(1);
    if (InputCheck(negative, playerIndex)) {
        if (InputCheck(positive, playerIndex)) return 0;
        return -1 * InputRepeat(negative, playerIndex, interval, delay);
    }
    line(2);
    if (InputCheck(positive, playerIndex)) return InputRepeat(positive, playerIndex, interval, delay);
    return 0;
}

} // namespace game
