// InputPlayerSetMetadata(metadata, [playerIndex], [clone]): the player's metadata becomes
// the value itself or a deep copy.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputPlayerSetMetadata(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    const Value metadata = args.opt(2, false).Truth() ? variable_clone(args[0]) : args[0];
    line(1);
    st[_playerArray][args.opt(1, 0)][__metadata] = metadata;
    return undefined;
}

} // namespace game
