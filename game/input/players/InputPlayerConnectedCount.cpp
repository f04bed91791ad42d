// InputPlayerConnectedCount(): the number of connected players.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

// Counts stored statuses without asking the devices, so the result is as fresh as each player's
// last __UpdateStatus; a ghost is included once that call has marked it connected.
Value Script_InputPlayerConnectedCount(Args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputSystemPlayerArray(); });
    int count = 0;
    for (int i = 0; i < INPUT_PLAYER_COUNT; ++i) {
        line(1);
        const Value status = st[_playerArray][i][__status];
        if (status == INPUT_PLAYER_STATUS::CONNECTED_THIS_FRAME || status == INPUT_PLAYER_STATUS::CONNECTED) ++count;
    }
    return count;
}

} // namespace game
