// InputCursorSetSpeed(speed, [playerIndex]): the cursor's speed, stored as given.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorSetSpeed(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    st[_playerArray][args.opt(1, 0)][__speed] = args[0];
    return undefined;
}

} // namespace game
