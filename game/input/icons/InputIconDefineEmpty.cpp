// InputIconDefineEmpty(icon): the icon shown for a verb with no binding.

#include "game/input/Input.h"
#include "game/input/icons/IconNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconDefineEmpty(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputIconSystem(); });
    line(1);
    st[_system][__empty] = args[0];
    return undefined;
}

} // namespace game
