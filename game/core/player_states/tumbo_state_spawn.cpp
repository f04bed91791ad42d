// The script asset tumbo_state_spawn: the player digging itself up out of
// the ground at the level's start and after every revival, with the camera
// on the start view, and the burst out of it into the level: as the swole
// cannonball with enough onions, standing beside a rescue plane, or with an
// upward dash.

#include "game/core/player_states/DamageNames.h"

namespace game {

namespace core::state_spawn {

using namespace core::player;
using namespace core::player_damage;
using fx::debris::CreateAt;
using fx::debris::CreateSilentAt;
using fx::debris::DigDebris;
using fx::debris::ImpactDebris;
using fx::debris::RockDebris;

constexpr kit::SpriteAsset spawn_sprite = spr_tumbo_spawn, swole_spawn_sprite = spr_swumbo_spawn,
                           cannonball_sprite = spr_swumbo_cannonball, hurtbox_sprite = spr_idle;
constexpr kit::ObjectAsset dirt_object = obj_dirt;

// More onions than this and the player comes out swole.
constexpr double kSwoleOnions = 499;

// One of the shared debris kinds.
Value Debris(const Var& kind)
{
    return manager::static_get(DebrisTypes)[kind];
}

} // namespace core::state_spawn

// qvl_Script_tumbo_state_spawn()
kit::Value Script_tumbo_state_spawn(kit::Args)
{
    using namespace core::state_spawn;
    line(1);
    sprite_index = is_swole.get().Truth() ? Value(swole_spawn_sprite) : Value(spawn_sprite);
    line(2);
    level_started = false;
    line(3);
    ispeed = 0.5;
    line(4);
    timr += 1;
    line(5);
    const Value manager = Value(QV);
    manager[in_zone_transition] = true;
    line(6);
    if (timr > 3) {
        timr = 0;
        instance_create_depth(x, y, depth, dirt_object);
    }
    line(7);
    const Value sound_due = timr2;
    timr2 -= 1;
    if (sound_due == 0) {
        PlatterPlay("digdive"_s);
        timr2 = 10;
        Debris(DigDebris)[CreateAt](x, y, depth - 1);
    }
    line(8);
    if (manager[camera_mode] == 0) manager[LookatStart]();
    line(9);
    if (place_meeting(x, y, get_ground_types()).Truth()) {
        y -= 3;
    } else {
        line(10);
        manager[in_zone_transition] = false;
        level_started = true;
        line(11);
        screenshake(10, 5);
        screenpause(15);
        line(12);
        manager[PopCameraState]();
        line(13);
        is_swole = manager[data][onions] > kSwoleOnions;
        line(14);
        Debris(ImpactDebris)[CreateSilentAt](x, y, depth - 1);
        Debris(RockDebris)[CreateSilentAt](x, y, depth - 1);
        line(15);
        if (is_swole.get().Truth()) {
            sprite_index = cannonball_sprite;
            create_hitbox(x, y, cannonball_sprite, 2, point_direction(0, 0, hspd, vspd));
            y -= 16;
            vspd = -4;
            state = Value(swumbo_state_cannon_ball);
        } else if (instance_exists(obj_plane).Truth() && struct_get_from_hash(obj_plane, after_death).Truth()) {
            line(16);
            create_hurtbox(x, y, hurtbox_sprite, 0);
            hspd = 0;
            vspd = 0;
            state = Value(actor_state_normal);
        } else {
            line(17);
            create_hurtbox(x, y, hurtbox_sprite, 0);
            tumbo_dash(90);
        }
    }
    line(18);
    animate_actor();
    return Value();
}

} // namespace game
