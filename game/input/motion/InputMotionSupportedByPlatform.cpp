// InputMotionSupportedByPlatform(): whether motion can be read here: with
// Steam Input, as the first call finds it, for good.

#include "game/input/FeedbackNames.h"
#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;
using namespace input_feedback;

Value Script_InputMotionSupportedByPlatform(Args)
{
    const Value st = statics([](const Value& s) {
        s[_result] = Value(InputGetSteamInfo(INPUT_STEAM_INFO::USING_STEAMWORKS).Truth());
    });
    return st[_result];
}

} // namespace game
