// InputCursorLimitRemove([playerIndex]): no limit; the former limit's values
// stay in the record.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorLimitRemove(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    st[_playerArray][args.opt(0, 0)][__limitType] = INPUT_CURSOR_LIMIT::NONE;
    return undefined;
}

} // namespace game
