// __InputRegisterUpdatePlayer(): the library's UPDATE_PLAYER callback: every
// verb state of the player takes this frame's collected values; a verb is
// held while its clamped value is above 0 and stamps the frame its hold began.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

namespace register_update_player {
constexpr const Script& UpdatePlayer = anon_40_1_40_qvl_Script___InputRegisterUpdatePlayer;
} // namespace register_update_player

Value Script___InputRegisterUpdatePlayer(Args)
{
    line(1);
    __InputPlugInRegisterCallbackInternal(INPUT_PLUG_IN_CALLBACK::UPDATE_PLAYER, 0,
                                          method(self, register_update_player::UpdatePlayer));
    return undefined;
}

// (player index), bound to the system struct.
Value Script_anon_40_1_40_qvl_Script___InputRegisterUpdatePlayer(Args args)
{
    const Value st = statics([](const Value& s) {
        s[_system] = self;
        s[_playerArray] = __InputSystemPlayerArray();
        s[_verbCount] = self[__verbCount];
    });
    const int verbCount = Value(st[_verbCount]).Int();
    line(1);
    const Value frame = st[_system][__frame];
    const Value player = st[_playerArray][args[0]];
    const Value states = player[__verbStateArray];
    const Value raw = player[__valueRawArray];
    const Value clamped = player[__valueClampArray];
    bool anyInput = false;
    for (int i = 0; i < verbCount; ++i) {
        line(2);
        const Value state = states[i];
        state[__prevHeld] = state[__held];
        state[__valueRaw] = raw[i];
        state[__valueClamp] = clamped[i];
        if (state[__valueClamp] > 0) {
            anyInput = true;
            state[__held] = true;
            if (!state[__prevHeld]) state[__pressFrame] = frame;
        } else {
            state[__held] = false;
        }
    }
    player[__anyInput] = anyInput;
    return undefined;
}

} // namespace game
