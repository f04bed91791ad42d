// InputClusterGetMetadata(cluster, [playerIndex], [clone]): the player's
// metadata of the cluster, itself or a deep copy.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputClusterGetMetadata(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value metadata = st[_playerArray][args.opt(1, 0)][__clusterMetadataArray][args[0]];
    if (args.opt(2, false).Truth()) return variable_clone(metadata);
    return metadata;
}

} // namespace game
