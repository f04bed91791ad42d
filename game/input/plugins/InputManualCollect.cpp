// InputManualCollect(): one collection step, only where the collect mode is 2;
// with this game's mode 1 it is always refused.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputManualCollect(Args)
{
    line(1);
    if (INPUT_COLLECT_MODE != 2) {
        __InputError("Cannot call InputManualCollect(), INPUT_COLLECT_MODE must be set to 2 (="_s, INPUT_COLLECT_MODE,
                     ")"_s);
        return undefined;
    }
    line(2);
    __InputCollect();
    return undefined;
}

} // namespace game
