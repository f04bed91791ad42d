// InputCursorElasticGet([playerIndex]): the elastic anchor, in the one
// result struct every call fills.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

// Copies the anchor fields of the player's cursor record into a struct held in the statics, so a
// later call, for whichever player, overwrites the values an earlier caller still holds.
Value Script_InputCursorElasticGet(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputCursorSystem()[__playerArray];
        s[_result] = Struct({{enabled, false}, {x, 0}, {y, 0}, {strength, 0}});
    });
    line(1);
    const Value record = st[_playerArray][args.opt(0, 0)];
    const Value result = st[_result];
    // Both coordinates must be defined; after InputCursorElasticRemove, x and y come back
    // undefined, not 0, so check enabled first.
    result[enabled] = !is_undefined(record[__elasticX]) && !is_undefined(record[__elasticY]);
    result[x] = record[__elasticX];
    result[y] = record[__elasticY];
    result[strength] = record[__elasticStrength];
    return result;
}

} // namespace game
