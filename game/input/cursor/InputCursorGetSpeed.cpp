// InputCursorGetSpeed([playerIndex]): the cursor's speed, room units per step.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorGetSpeed(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputCursorSystem()[__playerArray]; });
    line(1);
    return st[_playerArray][args.opt(0, 0)][__speed];
}

} // namespace game
