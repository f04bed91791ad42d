// InputCursorX([playerIndex], [coordSpace]):
// the cursor's x, in coordSpace.

#include "game/input/cursor/CursorReading.h"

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
    return CursorInSpace(st[_playerArray], args, false)[x];
}

} // namespace game
