// InputClusterSetMetadata(cluster, metadata, [playerIndex], [clone]): replaces
// the player's metadata of the cluster with the value itself or a deep copy.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputClusterSetMetadata(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value metadata = args.opt(3, false).Truth() ? variable_clone(args[1]) : args[1];
    line(1);
    st[_playerArray][args.opt(2, 0)][__clusterMetadataArray][args[0]] = metadata;
    return undefined;
}

} // namespace game
