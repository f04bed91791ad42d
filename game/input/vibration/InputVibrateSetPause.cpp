// InputVibrateSetPause(state, [playerIndex]): pauses or resumes a player's
// events (-3: every player); stored as passed.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputVibrateSetPause(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputVibrateSystem()[__playerArray]; });
    const Value state = args[0];
    const Value playerIndex = args.opt(1, 0);
    line(1);
    if (playerIndex == INPUT_ALL_PLAYERS) {
        for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) InputVibrateSetPause(state, p);
        return undefined;
    }
    line(2);
    st[_playerArray][playerIndex][__paused] = state;
    return undefined;
}

} // namespace game
