// InputCursorDX([playerIndex], [coordSpace]):
// the x of the cursor's last movement, in coordSpace.

#include "game/input/cursor/CursorReading.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputCursorDX(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = __InputCursorSystem();
        s[_playerArray] = Value(s[_system])[__playerArray];
    });
    return CursorInSpace(st[_playerArray], args, true)[x];
}

} // namespace game
