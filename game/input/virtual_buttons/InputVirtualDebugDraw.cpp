// InputVirtualDebugDraw(): every listed button draws its debug picture, in
// list order (a destroyed one still listed draws nothing).

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputVirtualDebugDraw(Args)
{
    const Value st = statics([](const Value& s) { s[_virtualButtonArray] = __InputSystem()[__virtualButtonArray]; });
    const Value buttons = st[_virtualButtonArray];
    const int count = array_length(buttons).Int();
    for (int i = 0; i < count; ++i) {
        line(1);
        buttons[i][DebugDraw]();
    }
    return undefined;
}

} // namespace game
