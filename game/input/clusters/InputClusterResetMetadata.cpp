// InputClusterResetMetadata(cluster, [playerIndex]): the player's metadata of
// the cluster becomes a fresh copy of the definition's.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputClusterResetMetadata(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_clusterDefinitionArray] = __InputSystem()[__clusterDefinitionArray];
        s[_playerArray] = __InputSystemPlayerArray();
    });
    line(1);
    const Value definition = st[_clusterDefinitionArray][args[0]];
    const Value metadataArray = st[_playerArray][args.opt(1, 0)][__clusterMetadataArray];
    line(2);
    metadataArray[args[0]] = variable_clone(definition[__metadata]);
    return undefined;
}

} // namespace game
