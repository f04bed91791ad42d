// InputOpposingPressed(negative, positive, [playerIndex], [mostRecent]): -1,
// 0 or 1 for a press of one verb of the pair this frame. With mostRecent
// (true when not given) a press counts whatever the other verb does; without
// it, a press while the other verb is held gives 0.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputOpposingPressed(Args args)
{
    const Value negative = args[0];
    const Value positive = args[1];
    const Value playerIndex = args.opt(2, 0);
    const bool mostRecent = args.opt(3, true).Truth();
    line(1);
    const bool negativePressed = InputPressed(negative, playerIndex).Truth();
    const bool positivePressed = InputPressed(positive, playerIndex).Truth();
    if (mostRecent) {
        Value result = 0;
        if (positivePressed) result += 1;
        if (negativePressed) result -= 1;
        return result;
    }
    line(2);
    if (!negativePressed && !positivePressed) return 0;
    if (positivePressed && !InputCheck(negative, playerIndex)) return 1;
    if (negativePressed && !InputCheck(positive, playerIndex)) return -1;
    return 0;
}

} // namespace game
