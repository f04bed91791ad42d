// obj_crowly: a crow that hides until the player comes near, bursts out
// startled and then chases the player in a flapping flight, bouncing off
// each time it strikes. Its Create keeps the tuning; its four states are in
// obj_crowly_states.cpp.

#include "game/enemies/AirEnemyNames.h"

namespace game {

namespace enemies::crowly {

using namespace air;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_crowly_Create_0;
const kit::Script& OnHitOtherFn = anon_40_2_40_qvl_Object_obj_crowly_Create_0;

// The chase's sample of where to go, as the record the chase refills.
inline Value PositionRecord(const Value& px, const Value& py)
{
    return Struct({{xpos, px}, {ypos, py}});
}

} // namespace enemies::crowly

void Object_obj_crowly_Create_0()
{
    using namespace enemies::crowly;
    line(1);
    event_inherited();
    line(2);
    ini_state = crowly_hide_state;
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    line(4);
    crowly_chase_objs = Array(obj_tumbo);
    following = noone;
    track_max = 40;
    facing = xscale;
    knockback_spd_falloff = 0.07;
    knockback_max = 3;
    tracking_array = Array(PositionRecord(xstart, ystart));
    timr = 0;
    line(5);
    hide_sprite = spr_crowly_hide;
    flying_sprite = spr_crowly_fly;
    hurt_sprite = spr_crowly_startled;
    line(6);
    flying_vspd = 1.6;
    flying_hspd = 1.6;
    appr_spd = 0.4;
    flying_grav = 1;
    gummy_hurt_scale = 0.25;
    line(7);
    on_hit_other = method(OnHitOtherFn);
}

// ini(): the actor's re-initialisation, then back into hiding, unmirrored,
// chasing nobody, with one sample at the start.
kit::Value Script_anon_40_1_40_qvl_Object_obj_crowly_Create_0(kit::Args)
{
    using namespace enemies::crowly;
    line(1);
    parent_ini();
    line(2);
    xscale = 1;
    facing = xscale;
    following = noone;
    line(3);
    sprite_index = hide_sprite;
    line(4);
    tracking_array = Array(PositionRecord(xstart, ystart));
    return kit::Value();
}

// on_hit_other(hurtbox, flags, hit_dir): a strike on an actor that can be
// hurt sends the crow back off it; it returns nothing, so the hitbox keeps
// its default results.
kit::Value Script_anon_40_2_40_qvl_Object_obj_crowly_Create_0(kit::Args args)
{
    using namespace enemies::crowly;
    const Value hurtbox = args[0];
    line(1);
    if (Value(state) != Value(crowly_player_harass_state)) return kit::Value();
    line(2);
    const Value struck = hurtbox[owner];
    if (!IsLive(struck)) return kit::Value();
    if (!object_is_ancestor(struck[object_index], ACTOR).Truth() || struck[invul] != 0) return kit::Value();
    line(3);
    direction = point_direction(hurtbox[x], hurtbox[y], x, y);
    line(4);
    hspd = lengthdir_x(knockback_max, direction);
    vspd = lengthdir_y(knockback_max, direction);
    line(5);
    state = crowly_player_harass_cooldown_state;
    return kit::Value();
}

} // namespace game
