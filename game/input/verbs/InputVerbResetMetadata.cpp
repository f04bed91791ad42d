// InputVerbResetMetadata(verb, [playerIndex]): the player's metadata of the
// verb becomes a fresh copy of the definition's.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputVerbResetMetadata(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_verbDefinitionArray] = __InputSystem()[__verbDefinitionArray];
        s[_playerArray] = __InputSystemPlayerArray();
    });
    line(1);
    const Value metadataArray = st[_playerArray][args.opt(1, 0)][__verbMetadataArray];
    const Value definition = st[_verbDefinitionArray][args[0]];
    line(2);
    metadataArray[args[0]] = variable_clone(definition[__metadata]);
    return undefined;
}

} // namespace game
