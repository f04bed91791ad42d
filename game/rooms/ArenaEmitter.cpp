/*
 * Writes one fixed set of emitter values onto the instance whose creation code is running, and
 * returns nothing. The calling rooms pass no arguments, so a change to a number here alters every
 * emitter set up through it.
 */
#include "game/rooms/ArenaEmitter.h"

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"

namespace game::rooms {

namespace arena_emitter {
// The two emitter fields the rooms' shared names lack.
inline const kit::Var duration{"duration"}, spd_damping{"spd_damping"};
} // namespace arena_emitter

void ImpactEmitter()
{
    using namespace kit;
    using arena_emitter::duration;
    using arena_emitter::spd_damping;
    line(1);
    sprite = spr_arena_dust;
    line(2);
    fx_obj = obj_plant_part;
    line(3);
    duration = integer(0);
    line(4);
    emitter_type = integer(1);
    line(5);
    fx_count = integer(20);
    line(6);
    min_speed = integer(3);
    line(7);
    max_speed = integer(6);
    line(8);
    spd_damping = 0.033;
    line(9);
    fx_sound = "impact"_s;
}

} // namespace game::rooms
