// ALWAYS_UPDATE: an updated object outside the root's culling and life
// states, whose Update runs in the manager's always-run list, hit-stop or
// not.

#include "game/core/PhaseQueue.h"
#include "game/core/UpdateNames.h"

namespace game {

namespace core::always_update {

kit::Builtin event_inherited{"event_inherited"};

} // namespace core::always_update

void Object_ALWAYS_UPDATE_Create_0()
{
    using namespace core::update;
    using namespace core::always_update;
    line(1);
    event_inherited();
    hspd = 0;
    vspd = 0;
}

void Object_ALWAYS_UPDATE_Step_1()
{
    using namespace core::update;
    line(1);
    array_push(Value(QV)[always_update_cbs], Update);
    line(2);
    QueuePhase(forced_movement_updates);
    line(3);
    if (pause_frames <= 0) {
        x_last = x;
        y_last = y;
    }
}

} // namespace game
