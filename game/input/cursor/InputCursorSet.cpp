// InputCursorSet(x, y, [playerIndex], [relative]): places the cursor, in room
// space, or moves it by (x, y); neither the limit nor the last movement is
// touched until the next step or limit setter.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorSet(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    const Value record = st[_playerArray][args.opt(2, 0)];
    if (args.opt(3, false)) {
        record[__x] += args[0];
        record[__y] += args[1];
    } else {
        record[__x] = args[0];
        record[__y] = args[1];
    }
    return undefined;
}

} // namespace game
