// tumbo_state_autodig: the player tunnels along a path laid out by direction
// objects, without steering. Each armed direction object turns it once; live
// blocks hold it back; it leaves through a hole, or where its mask no longer
// overlaps ground. On the way it drops a dig trail and, every eleventh frame,
// a fan of rocks with the dig sound.

#include "game/core/player_states/DigNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace player_dig {

void AutodigBoxesAndTrail()
{
    if (room != Value(rm_shrewy)) {
        create_hitbox(x, y, spr_autodig_hitbox, integer(2), point_direction(0, 0, hspd, vspd), integer(0), false);
    } else {
        destroy_hitbox();
        destroy_hurtbox();
    }
    if (timr > 3) {
        timr = 0;
        instance_create_depth(x, y, depth, obj_dirt);
    }
}

void AutodigOnward(const Value& s, const Value& direction_kind)
{
    line(8);
    bool turned_again = false, used = false;
    line(9);
    const Value d = instance_place(x, y, direction_kind);
    if (d != Value(noone)) {
        const Value dx = sign(d[x] + 8 - x), dy = sign(d[y] + 8 - y);
        if (!d[disabled].get().Truth()) {
            turned_again = Value(s[last]) == d;
            used = true;
            if (dx == sign(hspd) && hspd != Value(0)) x = d[x] + 8;
            if (dy == sign(vspd) && vspd != Value(0)) y = d[y] + 8;
            hspd = d[xdir] * kNodeSpeed;
            vspd = d[ydir] * kNodeSpeed;
            d[disabled] = true;
            // Off both centre lines the turn takes the whole frame.
            if (dx != Value(0) && dy != Value(0) && !turned_again) {
                s[last] = d;
                return;
            }
        }
        image_angle = point_direction(0, 0, hspd, vspd);
        hspd = lengthdir_x(kNodeSpeed, image_angle);
        vspd = lengthdir_y(kNodeSpeed, image_angle);
        update_bboxes();
    }
    line(10);
    s[last] = noone;
    if (used) s[last] = d;
    line(11);
    x += hspd;
    y += vspd;
    line(12);
    const Value list = s[c_list];
    ds_list_clear(list);
    const Value n = instance_place_list(x, y, BLOCK, list, false);
    bool blocked = false;
    for (int32_t i = 0; Value(i) < n; ++i) {
        if (!ds_list_find_value(list, i)[IsDead]().Truth()) blocked = true;
    }
    if (blocked) {
        x -= hspd;
        y -= vspd;
    }
    line(13);
    const Value h = instance_place(x, y, obj_hole);
    if (h != Value(noone)) {
        image_angle = 0;
        stop_digging(h);
        if (h[object_index] == Value(obj_hole_dir)) return;
    }
    line(14);
    const Value angle = image_angle;
    image_angle = 0;
    const Value g = instance_place(x, y, get_ground_types());
    image_angle = angle;
    if (g == Value(noone)) {
        stop_digging(noone);
        image_angle = 0;
    }
    line(15);
    animate_actor();
}

} // namespace player_dig

kit::Value Script_tumbo_state_autodig(kit::Args)
{
    using namespace player_dig;
    line(1);
    const Value s = statics([](const Value& st) {
        st[c_list] = ds_list_create();
        st[last] = noone;
    });
    line(2);
    sprite_index = spr_hitbox_jump;
    if (is_swole.get().Truth()) sprite_index = spr_swumbo_dig;
    line(3);
    ispeed = 0.5;
    timr += 1;
    xscale = 1;
    line(4);
    AutodigBoxesAndTrail();
    line(6);
    const Value t = timr2;
    timr2 -= 1;
    if (t == Value(0)) {
        PlatterPlay("digdive"_s);
        timr2 = 10;
        ThrowRockFan(x, y, depth - 1);
    }
    line(7);
    mask_index = spr_dig_mask;
    AutodigOnward(s, __level_transition_direction);
    return Value();
}

} // namespace game
