// InputPlayerGetMetadata([playerIndex], [clone]): the player's metadata, itself or a deep copy.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerGetMetadata(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    line(1);
    const Value metadata = st[_playerArray][args.opt(0, 0)][__metadata];
    if (args.opt(1, false).Truth()) return variable_clone(metadata);
    return metadata;
}

} // namespace game
