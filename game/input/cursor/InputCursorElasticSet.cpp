// InputCursorElasticSet(x, y, strength, [playerIndex], [moveCursor]): the
// elastic anchor. With moveCursor (the default) and an anchor already set,
// the cursor first shifts by the old anchor less the new one.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorElasticSet(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    const Value record = st[_playerArray][args.opt(3, 0)];
    if (args.opt(4, true) && !is_undefined(record[__elasticX]) && !is_undefined(record[__elasticY])) {
        line(2);
        record[__x] += record[__elasticX] - args[0];
        record[__y] += record[__elasticY] - args[1];
    }
    record[__elasticX] = args[0];
    record[__elasticY] = args[1];
    record[__elasticStrength] = args[2];
    return undefined;
}

} // namespace game
