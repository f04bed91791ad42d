// InputVirtualCreate(): a new virtual button, last in the library's list
// until the list is next re-sorted.

#include "game/input/CursorNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVirtualCreate(Args)
{
    line(1);
    return New(__InputClassVirtualButton);
}

} // namespace game
