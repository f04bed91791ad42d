// InputVirtualDestroyAll(): every listed button is destroyed; they leave the
// list at the library's next update, so the walk reaches each of them.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_cursor;

Value Script_InputVirtualDestroyAll(Args)
{
    const Value st = statics([](const Value& s) { s[_virtualButtonArray] = __InputSystem()[__virtualButtonArray]; });
    const Value buttons = st[_virtualButtonArray];
    const int count = array_length(buttons).Int();
    for (int i = 0; i < count; ++i) {
        line(1);
        buttons[i][Destroy]();
    }
    return undefined;
}

} // namespace game
