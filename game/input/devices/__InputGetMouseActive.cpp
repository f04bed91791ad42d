// __InputGetMouseActive(): whether the left mouse button went down this
// frame (other buttons, the wheel and movement do not count).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputGetMouseActive(Args)
{
    line(1);
    if (!InputGameHasFocus()) return false;
    return mouse_check_button_pressed(1);
}

} // namespace game
