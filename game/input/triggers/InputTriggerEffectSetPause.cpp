// InputTriggerEffectSetPause(state, [playerIndex]): pauses (the gamepad's
// triggers are freed) or resumes (the remembered effects are sent again) a
// player's effects, every call anew; -3: every player.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputTriggerEffectSetPause(Args args)
{
    const Value st = statics([](const Value& s) { s[_playerArray] = __InputTriggerEffectSystem()[__playerArray]; });
    const Value state = args[0];
    const Value playerIndex = args.opt(1, 0);
    line(1);
    if (playerIndex == INPUT_ALL_PLAYERS) {
        for (int p = 0; p < INPUT_PLAYER_COUNT; ++p) InputTriggerEffectSetPause(state, p);
        return undefined;
    }
    line(2);
    st[_playerArray][playerIndex][__SetPause](state);
    return undefined;
}

} // namespace game
