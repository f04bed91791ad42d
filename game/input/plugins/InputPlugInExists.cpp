// InputPlugInExists(alias): whether a plug-in of that alias is defined.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlugInExists(Args args)
{
    const Value st = statics([](const Value& s) { s[_plugInDict] = __InputSystem()[__plugInDict]; });
    line(1);
    return variable_struct_exists(st[_plugInDict], args[0]);
}

} // namespace game
