// InputCursorLimitAABB(left, top, right, bottom, [playerIndex]): a rectangle
// limit, applied at once.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

// Stores the rectangle's type and four edges in the player's cursor record, then has the record's
// own __Limit clamp the current position.
Value Script_InputCursorLimitAABB(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    const Value record = st[_playerArray][args.opt(4, 0)];
    record[__limitType] = INPUT_CURSOR_LIMIT::AABB;
    record[__limitLeft] = args[0];
    record[__limitTop] = args[1];
    record[__limitRight] = args[2];
    record[__limitBottom] = args[3];
    line(2);
    // Runs last because __Limit reads the edges from the record: with edges 0 and 100, an x of 120
    // becomes 100.
    record[__Limit]();
    return undefined;
}

} // namespace game
