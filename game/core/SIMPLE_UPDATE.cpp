// SIMPLE_UPDATE: a root update object with one plain per-frame function,
// handed with its forced-movement components to the game manager every
// frame, without culling, pause countdown or life states.

#include "game/core/PhaseQueue.h"
#include "game/core/UpdateNames.h"

namespace game {

void Object_SIMPLE_UPDATE_Step_1()
{
    using namespace core::update;
    line(1);
    array_push(Value(QV)[main_update_cbs], Update);
    line(2);
    QueuePhase(forced_movement_updates);
    line(3);
    if (pause_frames <= 0) {
        x_last = x;
        y_last = y;
    }
}

} // namespace game
