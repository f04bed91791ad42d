#pragma once
// What the feedback plug-ins that keep one record per gamepad (vibration and
// motion) do alike when a gamepad goes: every record of it leaves their list,
// the others keeping their order.

#include "game/input/InputBuiltins.h"
#include "game/input/InputNames.h"
#include "game/kit/Value.h"

namespace game::input_feedback {

inline void RemoveRecordsOf(const kit::Value& records, const kit::Value& device)
{
    using namespace input;
    int i = 0;
    const int count = array_length(records).Int();
    for (int n = 0; n < count; ++n) {
        if (records[i][__device] == device) {
            array_delete(records, i, 1);
        } else {
            ++i;
        }
    }
}

} // namespace game::input_feedback
