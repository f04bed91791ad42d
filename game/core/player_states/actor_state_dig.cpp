// actor_state_dig: the player tunnels through the underground at a fixed
// speed on one axis, steered by the held directions and going on in its last
// direction when none is held. It drops dirt puffs and dig debris, carries a
// hitbox aimed the way it moved, and leaves through the first hole under it
// that it does not move against.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace player_dig::dig_state {

// Whether the dig may leave through this hole: any hole but a directional
// one, and a directional one only when the player does not move against its
// exit.
inline bool MayLeaveThrough(const Value& h)
{
    if (h[object_index] != Value(obj_hole_dir)) return true;
    return hspd * h[exit_x] + vspd * h[exit_y] >= 0;
}

// The hole under the player that ends the dig, or noone.
inline Value ExitHole()
{
    Value h = instance_place(x, y, obj_hole);
    if (h == Value(noone) || MayLeaveThrough(h)) return h;
    h = noone;
    const Value list = ds_list_create();
    instance_place_list(x, y, obj_hole, list, false);
    for (int32_t i = 0; Value(i) < ds_list_size(list); ++i) {
        const Value entry = ds_list_find_value(list, i);
        if (MayLeaveThrough(entry)) {
            h = entry;
            break;
        }
    }
    ds_list_destroy(list);
    return h;
}

} // namespace player_dig::dig_state

kit::Value Script_actor_state_dig(kit::Args)
{
    using namespace player_dig;
    using namespace player_dig::dig_state;
    line(1);
    const Value debris = static_get(DebrisTypes);
    line(2);
    if (invul < 100) create_hitbox(x, y, spr_dig_hitbox, integer(2), point_direction(0, 0, hspd, vspd), integer(0), false);
    line(3);
    if (invul.get().Truth() && hspd != Value(0) && vspd != Value(0)) {
        hspd = sign(hspd) * kDigSpeed;
        vspd = 0;
    }
    line(4);
    sprite_index = spr_hitbox_jump;
    if (is_swole.get().Truth()) sprite_index = spr_swumbo_dig;
    ispeed = 0.5;
    line(5);
    timr += 1;
    timr2 += 1;
    line(6);
    if (j_down.get().Truth()) {
        vspd = kDigSpeed;
        hspd = 0;
    } else if (j_up.get().Truth()) {
        vspd = -kDigSpeed;
        hspd = 0;
    } else if (j_right.get().Truth()) {
        vspd = 0;
        hspd = kDigSpeed;
    } else if (j_left.get().Truth()) {
        vspd = 0;
        hspd = -kDigSpeed;
    }
    line(7);
    if (timr > 3) {
        timr = 0;
        instance_create_depth(x, y, depth - 1, obj_dirt);
    }
    line(8);
    if (timr2 > 30) {
        timr2 = 0;
        debris[fx::debris::DigDebris][fx::debris::CreateAt](x, y, depth - 1);
    }
    line(9);
    collide_no_grav();
    line(10);
    animate_actor();
    line(11);
    const Value h = ExitHole();
    line(12);
    if (h != Value(noone)) stop_digging(h);
    return Value();
}

} // namespace game
