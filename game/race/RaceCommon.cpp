// The per-frame queuing the race objects share.

#include "game/race/RaceNames.h"

namespace game::race {

void QueueTickAndReset()
{
    const Value manager = Value(QV);
    array_push(manager[main_update_cbs], tick);
    if (instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == kRespawning) {
        array_push(manager[player_respawn_cbs], reset);
    }
}

} // namespace game::race
