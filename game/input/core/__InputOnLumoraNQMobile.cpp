// __InputOnLumoraNQMobile(): whether the game runs in the browser's mobile
// version; worked out once, and never so on this program's platform.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script___InputOnLumoraNQMobile(Args)
{
    const Value statics_ = statics([](const Value& s) { s[_result] = false; });
    return statics_[_result];
}

} // namespace game
