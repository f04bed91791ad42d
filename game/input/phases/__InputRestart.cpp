// __InputRestart(): the library's clean state at game end: the restart's
// time, every verb of every player consumed, the RESTART callbacks.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputRestart(Args)
{
    const Value st = statics([](const Value& s) { s[_system] = __InputSystem(); });
    line(1);
    st[_system][__restartTime] = st[_system][__time];
    line(2);
    for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) InputVerbConsumeAll(p);
    line(3);
    __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::RESTART);
    return undefined;
}

} // namespace game
