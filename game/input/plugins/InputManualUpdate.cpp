// InputManualUpdate(): one update step, only where collection is not followed
// by an update; with this game's setting it is always refused.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

Value Script_InputManualUpdate(Args)
{
    line(1);
    if (INPUT_UPDATE_AFTER_COLLECT) {
        __InputError("Cannot call InputManualUpdate(), INPUT_UPDATE_AFTER_COLLECT must be set to `false` (="_s,
                     INPUT_UPDATE_AFTER_COLLECT, ")"_s);
        return undefined;
    }
    line(2);
    __InputPlugInExecuteCallbacks(INPUT_PLUG_IN_CALLBACK::UPDATE);
    return undefined;
}

} // namespace game
