// InputCursorElasticRemove([playerIndex]): no elastic anchor; the cursor stays.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

// Clears the anchor fields in the player's cursor record and leaves its position fields untouched.
Value Script_InputCursorElasticRemove(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    const Value record = st[_playerArray][args.opt(0, 0)];
    // Undefined, not 0, marks a missing anchor: the next InputCursorElasticSet then skips its
    // cursor shift.
    record[__elasticX] = undefined;
    record[__elasticY] = undefined;
    record[__elasticStrength] = 0;
    return undefined;
}

} // namespace game
