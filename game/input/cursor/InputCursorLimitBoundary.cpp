// InputCursorLimitBoundary([margin], [playerIndex]): the shown view (or the
// room) less a margin as the limit, applied at once.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorLimitBoundary(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    const Value record = st[_playerArray][args.opt(1, 0)];
    record[__limitType] = INPUT_CURSOR_LIMIT::BOUNDARY;
    record[__limitMargin] = args.opt(0, 0);
    line(2);
    record[__Limit]();
    return undefined;
}

} // namespace game
