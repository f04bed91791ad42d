// swumbo_state_autodig: the swole form's automatic dig along the direction
// nodes. It differs from the normal form's in its counters, its hitbox and
// its nodes; from the nodes on, the frame is the automatic dig's.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_swumbo_state_autodig(kit::Args)
{
    using namespace player_dig;
    line(1);
    const Value s = statics([](const Value& st) {
        st[c_list] = ds_list_create();
        st[last] = noone;
    });
    line(2);
    sprite_index = spr_swumbo_dig;
    ispeed = 0.5;
    timr += 1;
    timr2 += 1;
    xscale = 1;
    line(3);
    AutodigBoxesAndTrail();
    line(5);
    if (timr2 > 10) {
        PlatterPlay("digdive"_s);
        timr2 = 0;
        ThrowRockFan(x, y, depth - 1);
    }
    line(6);
    AutodigOnward(s, obj_direction_node);
    return Value();
}

} // namespace game
