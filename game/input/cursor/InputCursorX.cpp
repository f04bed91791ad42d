// InputCursorX([playerIndex], [coordSpace]): the cursor's x, converted
// from room space into coordSpace (room space when it is left out).

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorX(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputCursorSystem();
        s[_playerArray] = Value(s[_system])[__playerArray];
    });
    line(1);
    const Value record = st[_playerArray][args.opt(0, 0)];
    const Value space = nullish(args[1], INPUT_COORD_SPACE::ROOM);
    line(2);
    const Value point = __InputCursorTransformCoordinate(record[__x], record[__y], INPUT_COORD_SPACE::ROOM, space, undefined);
    return point[x];
}

} // namespace game
