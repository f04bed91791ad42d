// InputVerbGetExportName(verb): the export name of the verb defined at the
// index, undefined where none is.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbGetExportName(Args args)
{
    const Value st = statics([](const Value& s) { s[_verbDefinitionArray] = __InputSystem()[__verbDefinitionArray]; });
    line(1);
    const Value definition = st[_verbDefinitionArray][args[0]];
    if (is_undefined(definition)) return undefined;
    return definition[__exportName];
}

} // namespace game
