// InputCursorLimitCircle(x, y, radius, [playerIndex]): a circle limit, applied
// at once.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

// Stores the centre and radius in the player's cursor record, then has __Limit pull an outside
// cursor onto the rim.
Value Script_InputCursorLimitCircle(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    const Value record = st[_playerArray][args.opt(3, 0)];
    record[__limitType] = INPUT_CURSOR_LIMIT::CIRCLE;
    record[__limitX] = args[0];
    record[__limitY] = args[1];
    record[__limitRadius] = args[2];
    line(2);
    // With centre (0, 0) and radius 5, a cursor at (6, 8) is 10 away, so it scales by 0.5 to (3,
    // 4).
    record[__Limit]();
    return undefined;
}

} // namespace game
