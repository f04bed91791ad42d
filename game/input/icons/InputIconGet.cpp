// InputIconGet(verb, [alternate], [playerIndex]): the icon of what a slot of
// the player's verb holds. The library has no icon tables yet, so every
// binding's icon is the empty text; callers show their own sprite for it.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconGet(Args)
{
    return ""_s;
}

} // namespace game
