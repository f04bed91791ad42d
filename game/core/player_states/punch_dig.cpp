// punch_dig(dx, dy, need_pop_in = false): an attack enters the ground
// sideways or upwards through a directional hole that its attack area
// touches and that may be entered from the attack's side; whether it did.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_punch_dig(kit::Args args)
{
    using namespace player_dig;
    const Value dx = args[0], dy = args[1];
    line(1);
    const bool need_pop_in = args.opt(2, false).Truth();
    line(2);
    const Value side = dy < 0 ? "up"_s : (dx < 0 ? "left"_s : "right"_s);
    line(3);
    Value hole = noone;
    line(4);
    const Value list = ds_list_create();
    line(5);
    with(my_hitbox, [&] { instance_place_list(x, y, obj_hole_dir, list, false); });
    line(6);
    for (int32_t i = 0; Value(i) < ds_list_size(list); ++i) {
        const Value entry = ds_list_find_value(list, i);
        if (entry[enter_dir] == side) {
            hole = entry;
            break;
        }
    }
    line(7);
    ds_list_destroy(list);
    line(8);
    if (hole == Value(noone)) return false;
    line(9);
    if (need_pop_in && !hole[pop_in].get().Truth()) return false;
    line(10);
    start_digging(hole, dx, dy);
    line(11);
    return true;
}

} // namespace game
