// InputIconDefineUnsupported(icon): the icon shown for a binding no table has.

#include "game/input/Input.h"
#include "game/input/icons/IconNames.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputIconDefineUnsupported(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputIconSystem(); });
    line(1);
    st[_system][__unsupported] = args[0];
    return undefined;
}

} // namespace game
