#include "game/core/PhaseQueue.h"

namespace game::core::update {

namespace phase_queue {

const kit::Builtin array_push{"array_push"};

} // namespace phase_queue

void QueuePhase(const kit::Value& phase)
{
    // Only the shared list: nothing to append.
    if (phase.ArrayLength() <= 1) return;
    (void)phase_queue::array_push.CallWithArray(phase);
}

} // namespace game::core::update
