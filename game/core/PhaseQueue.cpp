#include "game/core/PhaseQueue.h"

#include "game/kit/ArrayEdits.h"

namespace game::core::update {

namespace phase_queue {

const kit::Builtin array_push{"array_push"};

} // namespace phase_queue

void QueuePhase(const kit::Value& phase)
{
    // Only the shared list: nothing to append.
    const int32_t length = phase.ArrayLength();
    if (length <= 1) return;
    // One callable, the usual phase of an actor, is pushed as the built-in
    // pushes it, without the call.
    if (length == 2) {
        kit::array_push(kit::Value(phase[0]), kit::Value(phase[1]));
        return;
    }
    (void)phase_queue::array_push.CallWithArray(phase);
}

} // namespace game::core::update
