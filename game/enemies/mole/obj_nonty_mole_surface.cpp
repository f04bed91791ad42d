// obj_nonty_mole_surface: a mole that digs back and forth under the ground
// along its leash, bursts out when it hears a player moving on the ground
// or feels one touch it, attacks above ground while it keeps seeing the
// player, then dives back in. Each burst and each hit leaves a hole pair
// (mole_holes.cpp); a linked underground body dies with it.

#include "game/enemies/mole/MoleNames.h"

namespace game {

namespace enemies::mole::surface {

using namespace mole;

const kit::Script& DeathFn = anon_40_1_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& HoleFn = anon_40_2_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& IniFn = anon_40_3_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& PerceptionFn = anon_40_4_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& PopoutFn = anon_40_5_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& IdleAboveFn = anon_40_6_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& PopinFn = anon_40_7_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& DigFn = anon_40_8_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& IdleBelowFn = anon_40_9_40_qvl_Object_obj_nonty_mole_surface_Create_0;
const kit::Script& OnHitFn = anon_40_10_40_qvl_Object_obj_nonty_mole_surface_Create_0;

// The pop-out frame past which the attack area appears.
constexpr double kStrikeFrame = 3.5;
// How far a hit lifts the mole before the enemy's reaction flings it.
constexpr double kHitLift = 8;
// The digging speed, pixels a frame.
constexpr double kDigSpeed = 1;

// A state stored under its name, carrying the sprite it shows.
void StoreState(const Var& slot, const kit::Script& fn, const ConstString& name, const Value& sprite)
{
    slot = method(fn);
    generate_binding_with_sdata(name, sprite, undefined, undefined);
}

} // namespace enemies::mole::surface

void Object_obj_nonty_mole_surface_PreCreate_0()
{
    using namespace enemies::mole::surface;
    line(1);
    event_inherited();
    line(2);
    vision_range = 2;
    hearing_range = 6;
    leash_dist = 8;
    idle_time = 2;
    idle_move_time = 1;
    max_holes = 1;
    underground_body = noone;
}

void Object_obj_nonty_mole_surface_Create_0()
{
    using namespace enemies::mole::surface;
    line(1);
    event_inherited();
    line(2);
    idle_sprite = spr_nonty_mole_idle;
    hurt_sprite = spr_nonty_mole_hurt;
    vision_range = TileToDist(vision_range);
    hearing_range = TileToDist(hearing_range);
    leash_dist = TileToDist(leash_dist);
    line(3);
    has_ini_hitbox = false;
    is_digging = true;
    holes = Array();
    lights = Array();
    ignore_cull_test = true;
    gummy_hurt_scale = 0.4;
    line(4);
    if (underground_body != noone) AddToSelfDeathEvents(method(DeathFn));
    line(5);
    try_and_create_hole = method(HoleFn);
    line(6);
    parent_ini = ini;
    ini = method(IniFn);
    ini();
    line(7);
    AddToPreUpdateEvents(method(PerceptionFn));
    line(8);
    StoreState(mole_state_popout, PopoutFn, "mole_state_popout"_s, spr_nonty_mole_popout);
    StoreState(mole_state_idle_above_ground, IdleAboveFn, "mole_state_idle_above_ground"_s, spr_nonty_mole_idle);
    StoreState(mole_state_popin, PopinFn, "mole_state_popin"_s, spr_nonty_mole_popin);
    StoreState(mole_state_dig_surface, DigFn, "mole_state_dig_surface"_s, spr_nonty_mole_dig);
    StoreState(mole_state_idle_below_ground, IdleBelowFn, "mole_state_idle_below_ground"_s, spr_nonty_mole_buried);
    line(9);
    ini_state = mole_state_dig_surface;
    line(10);
    AddToMovementFinishedEvents(Value(set_sprite_data));
    line(11);
    parent_hit = on_hit;
    on_hit = method(OnHitFn);
}

// The death callback: the underground body marked dead, stripped of its
// boxes and frozen with it.
kit::Value Script_anon_40_1_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    if (!ActivateLinkedBody(underground_body)) return kit::Value();
    const Value body = underground_body;
    line(2);
    body[death_state] = integer(DEAD);
    line(3);
    instance_destroy(body[my_hitbox]);
    instance_destroy(body[my_hurtbox]);
    line(4);
    instance_deactivate_object(body);
    return kit::Value();
}

// ini(): back at the start, buried, digging toward the far end of the
// leash, with the holes of the last life cleared away. The attack area of
// a mole that was above ground goes too: a buried mole has none.
kit::Value Script_anon_40_3_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    sprite_index = idle_sprite;
    destroy_hitbox();
    line(2);
    parent_ini();
    line(3);
    ini_x = xstart;
    ini_xscale = xscale;
    is_digging = true;
    line(4);
    leash_x_max = ini_x + leash_dist * ini_xscale;
    target_x = leash_x_max;
    spd = kDigSpeed;
    timr = 0;
    line(5);
    ClearMoleHoles();
    return kit::Value();
}

// The perception, before the state: a buried mole feels only a touch and
// hears a player moving on the ground within hearing_range; above ground it
// also looks up ahead of it within vision_range. Hearing or seeing the
// player keeps it above ground.
kit::Value Script_anon_40_4_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    Value range = is_digging ? Value(0) : Value(vision_range);
    line(2);
    const Value heard = hearing_range;
    with(obj_tumbo, [&] {
        if (grounded.get().Truth() && point_distance(0, 0, hspd, vspd) > 0) range = heard;
    });
    line(3);
    const bool looking = range == vision_range;
    line(4);
    if (distance_to_object(obj_tumbo) <= range) {
        const Value player = obj_tumbo;
        const Value dx = player[x] - x, dy = player[y] - y;
        if (is_digging) {
            is_digging = false;
            state = mole_state_popout;
            // A player exactly above keeps the facing: a sign of 0 would give
            // the mole and its attack area no width.
            if (dx != 0) xscale = sign(dx);
            timr = 0;
            try_and_create_hole();
        } else if (looking) {
            if (sign(dx * xscale) == 1 && sign(dot_product(dx, dy, 0, -1)) == 1) timr = 0;
        } else {
            timr = 0;
        }
    }
    line(5);
    set_sprite_data();
    return kit::Value();
}

// mole_state_popout(): the burst; the attack area comes once it is half out.
kit::Value Script_anon_40_5_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    if (iindex > kStrikeFrame && !hitbox_exists().Truth()) {
        create_hitbox(x, y, sprite_index, undefined, undefined, integer(kMoleTeam), undefined);
    }
    line(2);
    if (animate_actor().Truth()) state = mole_state_idle_above_ground;
    return kit::Value();
}

// mole_state_idle_above_ground(): attacking for idle_time seconds unless
// the perception keeps resetting the wait.
kit::Value Script_anon_40_6_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    create_hitbox(x, y, sprite_index, undefined, undefined, integer(kMoleTeam), undefined);
    line(2);
    animate_actor();
    line(3);
    timr += 1;
    if (timr >= Value(idle_time) * FramesPerSecond()) {
        destroy_hitbox();
        timr = 0;
        state = mole_state_popin;
    }
    return kit::Value();
}

// mole_state_popin(): the dive; buried again when it has played.
kit::Value Script_anon_40_7_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    if (animate_actor().Truth()) {
        is_digging = true;
        state = mole_state_idle_below_ground;
        set_sprite_data();
        iindex = 1;
    }
    return kit::Value();
}

// mole_state_dig_surface(): digging toward target_x, resting on arrival.
kit::Value Script_anon_40_8_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    animate_actor();
    line(2);
    if (x == target_x) {
        state = mole_state_idle_below_ground;
        return kit::Value();
    }
    line(3);
    xscale = sign(target_x - x);
    x = approach(x, target_x, spd);
    return kit::Value();
}

// mole_state_idle_below_ground(): a rest of idle_move_time seconds, then a
// turn toward the other end. The end is chosen by the facing's side, so a
// mole placed at a scale other than 1 (whose dig sets its facing to +-1)
// still goes back out to the far end.
kit::Value Script_anon_40_9_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args)
{
    using namespace enemies::mole::surface;
    line(1);
    timr += 1;
    if (timr > Value(idle_move_time) * FramesPerSecond()) {
        xscale = -Value(xscale);
        timr = 0;
        target_x = sign(xscale) == sign(ini_xscale) ? Value(leash_x_max) : Value(ini_x);
        state = mole_state_dig_surface;
    }
    return kit::Value();
}

// on_hit(hit): lifted, the enemy's reaction, no further hits until the
// next ini, and a hole pair where it was struck.
kit::Value Script_anon_40_10_40_qvl_Object_obj_nonty_mole_surface_Create_0(kit::Args args)
{
    using namespace enemies::mole::surface;
    const Value hit = args[0];
    line(1);
    y -= kHitLift;
    line(2);
    parent_hit(hit);
    line(3);
    destroy_hurtbox();
    line(4);
    try_and_create_hole();
    return kit::Value();
}

} // namespace game

namespace game::enemies::mole {

bool ActivateLinkedBody(const Var& link)
{
    const Value body = link.get();
    if (body == noone) return false;
    instance_activate_object(body);
    if (instance_exists(body).Truth()) return true;
    show_debug_message(core::manager::string_of(
        "{0}: its linked body no longer exists; the link is dropped"_s, object_get_name(object_index)));
    link = noone;
    return false;
}

} // namespace game::enemies::mole
