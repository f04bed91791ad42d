// InputCursorLimitGet([playerIndex]): the cursor's limit, in the one result
// struct every call fills: its type and the values of that type, every other
// field undefined.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

// Reads the player's cursor record, settles which kind of limit it holds, and copies out the
// values belonging to that kind. The result struct lives in the function's statics and is shared
// by all players, so a caller that needs the values past the next call must copy them.
Value Script_InputCursorLimitGet(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_playerArray] = __InputCursorSystem()[__playerArray];
        s[_result] = Struct({{type, 0},
                             {x, 0},
                             {y, 0},
                             {radius, 0},
                             {left, 0},
                             {top, 0},
                             {right, 0},
                             {bottom, 0},
                             {margin, 0}});
    });
    line(1);
    const Value record = st[_playerArray][args.opt(0, 0)];
    const Value result = st[_result];
    const Value limitType = record[__limitType];
    // A stored type matching none of the three kinds is reported as NONE.
    Value limit = INPUT_CURSOR_LIMIT::NONE;
    if (limitType == INPUT_CURSOR_LIMIT::CIRCLE) limit = INPUT_CURSOR_LIMIT::CIRCLE;
    else if (limitType == INPUT_CURSOR_LIMIT::BOUNDARY) limit = INPUT_CURSOR_LIMIT::BOUNDARY;
    else if (limitType == INPUT_CURSOR_LIMIT::AABB) limit = INPUT_CURSOR_LIMIT::AABB;
    const bool circle = limit == INPUT_CURSOR_LIMIT::CIRCLE;
    const bool boundary = limit == INPUT_CURSOR_LIMIT::BOUNDARY;
    const bool aabb = limit == INPUT_CURSOR_LIMIT::AABB;
    result[type] = limit;
    // Every field is rewritten on each call, since the shared struct still holds the last answer.
    // The record also keeps values of former limits: after a circle is replaced by a rectangle,
    // __limitRadius is still set, but radius comes back undefined.
    result[x] = circle ? Value(record[__limitX]) : Value();
    result[y] = circle ? Value(record[__limitY]) : Value();
    result[radius] = circle ? Value(record[__limitRadius]) : Value();
    result[left] = aabb ? Value(record[__limitLeft]) : Value();
    result[top] = aabb ? Value(record[__limitTop]) : Value();
    result[right] = aabb ? Value(record[__limitRight]) : Value();
    result[bottom] = aabb ? Value(record[__limitBottom]) : Value();
    result[margin] = boundary ? Value(record[__limitMargin]) : Value();
    return result;
}

} // namespace game
