// The crow's states: hiding until a chase kind comes within 80 pixels, the
// startled reveal, the flapping chase that steers at a sample of its quarry
// refreshed every track_max frames, and the rebound after a strike.

#include "game/enemies/AirEnemyNames.h"

namespace game {

namespace enemies::crowly_states {

using namespace air;

constexpr double kWakeRadius = 80;
constexpr double kHideAnimation = 0.1;
constexpr double kRevealFrame = 2;
constexpr double kRevealFrames = 30;
constexpr double kChaseAnimation = 0.16;
constexpr double kReboundAnimation = 0.7;
// The target height: this share of the crow's own height above the bottom
// of the quarry's box.
constexpr double kTargetRaise = 0.75;
constexpr double kHitboxDrop = 18;
constexpr int64_t kCrowTeam = 1, kStrikeFlags = 1;

} // namespace enemies::crowly_states

kit::Value Script_crowly_hide_state(kit::Args)
{
    using namespace enemies::crowly_states;
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    const Value list = s[c_list];
    line(1);
    ds_list_clear(list);
    line(2);
    ispeed = kHideAnimation;
    line(3);
    const Value found = collision_circle_list(x, y, kWakeRadius, crowly_chase_objs, false, true, list, true);
    line(4);
    if (found > 0) {
        xgum = 3;
        ygum = 3;
        PlatterPlay("bird"_s);
        state = crowly_reveal;
        following = ds_list_find_value(list, 0);
        create_hurtbox(x, y, flying_sprite, integer(kCrowTeam));
    }
    line(5);
    animate_actor();
    return kit::Value();
}

kit::Value Script_crowly_reveal(kit::Args)
{
    using namespace enemies::crowly_states;
    line(1);
    iindex = kRevealFrame;
    ispeed = 0;
    sprite_index = hurt_sprite;
    mask_index = hide_sprite;
    iindex = kRevealFrame;
    line(2);
    timr += 1;
    line(3);
    if (timr > kRevealFrames) {
        timr = 0;
        state = crowly_player_harass_state;
    }
    line(4);
    animate_actor();
    return kit::Value();
}

kit::Value Script_crowly_player_harass_state(kit::Args)
{
    using namespace enemies::crowly_states;
    line(1);
    ispeed = kChaseAnimation;
    sprite_index = flying_sprite;
    mask_index = hide_sprite;
    line(2);
    const Value samples = tracking_array;
    const Value popped = array_pop(samples);
    Value tx, ty;
    if (!popped.IsUndefined() && array_length(samples) >= 1) {
        tx = popped[xpos];
        ty = popped[ypos];
    } else {
        // A quarry destroyed during the chase leaves the crow steering at
        // the last sample it took (or where it is, when it has none).
        const Value quarry = following;
        Value record = popped;
        if (IsLive(quarry)) {
            tx = quarry[x];
            ty = quarry[bbox_bottom] - Value(sprite_height) * kTargetRaise;
            record = Struct({{xpos, tx}, {ypos, ty}});
        } else if (popped.IsUndefined()) {
            tx = x;
            ty = y;
            record = Struct({{xpos, tx}, {ypos, ty}});
        } else {
            tx = popped[xpos];
            ty = popped[ypos];
        }
        tracking_array = array_create(track_max, record);
    }
    line(3);
    const Value next_y = approach(y, ty, flying_vspd);
    line(4);
    if (tx - x != 0) xscale = -sign(tx - x);
    line(5);
    const Value frame = floor_of(iindex);
    if (frame == 0) {
        vspd = next_y - y;
        facing = -Value(xscale);
        hspd = approach(hspd, facing * flying_hspd, appr_spd);
    } else {
        vspd = Value(vspd) / 2;
    }
    line(6);
    if (frame == 1 && frac(iindex) < ispeed) {
        ygum = 1.4;
        xgum = 0.5;
    }
    if (frame == 2) {
        ygum = 0.7;
        xgum = 1.2;
    }
    line(7);
    create_hitbox(x, y + kHitboxDrop, hide_sprite, integer(kStrikeFlags), darctan2(-Value(vspd), hspd),
                  integer(kCrowTeam));
    line(8);
    collide_bounce();
    line(9);
    animate_actor();
    line(10);
    vspd += flying_grav;
    return kit::Value();
}

kit::Value Script_crowly_player_harass_cooldown_state(kit::Args)
{
    using namespace enemies::crowly_states;
    line(1);
    collide_bounce();
    line(2);
    animate_actor();
    line(3);
    ispeed = kReboundAnimation;
    line(4);
    if (hspd == 0 && vspd == 0) state = crowly_player_harass_state;
    line(5);
    hspd = approach(hspd, 0, abs_of(lengthdir_x(knockback_spd_falloff, direction)));
    vspd = approach(vspd, 0, abs_of(lengthdir_y(knockback_spd_falloff, direction)));
    return kit::Value();
}

} // namespace game
