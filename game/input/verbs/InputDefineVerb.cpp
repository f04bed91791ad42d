// InputDefineVerb(verbIndex, exportName, kbmBinding, gamepadBinding, [metadata]):
// defines a verb at its index and under its export name (metadata: a new
// empty struct when not given).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDefineVerb(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    Value metadata = args[4];
    if (is_undefined(metadata)) metadata = Struct({});
    const Value verbIndex = args[0];
    const Value exportName = args[1];
    with(st[_system], [&] {
        line(1);
        const Value definition = New(__InputClassVerbDefinition, verbIndex, exportName, args[2], args[3], metadata);
        line(2);
        __verbDefinitionArray[verbIndex] = definition;
        line(3);
        variable_struct_set(__verbExportNameDict, exportName, definition);
        line(4);
        if (array_get_index(__verbDefIndexArray, verbIndex) < 0) array_push(__verbDefIndexArray, verbIndex);
    });
    return undefined;
}

} // namespace game
