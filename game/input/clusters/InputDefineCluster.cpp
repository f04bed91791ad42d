// InputDefineCluster(clusterIndex, verbUp, verbRight, verbDown, verbLeft,
//                    [axisBiasFactor], [axisBiasDiagonals], [metadata]):
// defines a cluster at its index (factor 0, no diagonals and a new empty
// struct when not given).

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputDefineCluster(Args args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    const Value factor = args.opt(5, 0);
    const Value diagonals = args.opt(6, false);
    Value metadata = args[7];
    if (is_undefined(metadata)) metadata = Struct({});
    line(1);
    const Value definition = New(__InputClassClusterDefinition, args[0], args[1], args[2], args[3], args[4], factor,
                                 diagonals, metadata);
    line(2);
    st[_system][__clusterDefinitionArray][args[0]] = definition;
    return undefined;
}

} // namespace game
