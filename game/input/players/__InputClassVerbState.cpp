// __InputClassVerbState(verbIndex): one verb of one player: held now and in
// the last frame, this frame's values and the frame of its last press.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputClassVerbState(Args args)
{
    __verbIndex = args[0];
    __prevHeld = false;
    __held = false;
    __valueRaw = 0;
    __valueClamp = 0;
    __pressFrame = -infinity;
    return undefined;
}

} // namespace game
