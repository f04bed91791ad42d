// obj_squabber_missile: a pigeon that serves as a homing missile. A coop's
// pigeon perches until it is fired; one made already fired drops for a
// moment first. In flight it turns halfway at its target each update under
// a speed cap that grows over 40 updates, is drawn off course by an intact
// breakable block or TNT box within 24 pixels, and explodes on arrival, on
// touching the player, when a solid stops it or when the player starts
// dying. A player's hit knocks it away spinning. Its Begin Step, the update
// runner, is in obj_squabber_missile_runner.cpp.

#include "game/enemies/pigeon/MissileNames.h"

namespace game {

namespace enemies::missile {

const kit::Script& PullFindFn = anon_40_1_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& IniFn = anon_40_2_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& RespawnFn = anon_40_3_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& IdleFn = anon_40_4_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& OffRoomFn = anon_40_5_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& KnockedFn = anon_40_6_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& FireAtTargetFn = anon_40_7_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& SeekFn = anon_40_8_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& DropFn = anon_40_9_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& SteerFn = anon_40_10_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& ExplodeFn = anon_40_11_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& DeathEventFn = anon_40_12_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& PlayerDyingFn = anon_40_13_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& OnHitFn = anon_40_14_40_qvl_Object_obj_squabber_missile_Create_0;
const kit::Script& OnHitOtherFn = anon_40_15_40_qvl_Object_obj_squabber_missile_Create_0;

// The flight: the share of the remaining turn taken each update, the thrust
// along the heading, the cap's growth from its start to its top over the
// ramp's updates, and the two tests that end a flight (arrival and a change
// of the speed vector's length across one move).
constexpr double kTurnShare = 0.5, kThrust = 0.3, kCapStart = 0.6, kCapTop = 1.8, kCapRamp = 40;
constexpr double kArrival = 2, kStopJolt = 0.2;
// Blocks and boxes within this radius draw the missile.
constexpr double kPullRadius = 24;
// The launch drop: its forward speed, its gravity and its length.
constexpr double kDropSpeed = 0.8, kDropGravity = 0.1, kDropUpdates = 12;
// The knock: its speed, its spin per moving axis and how long it lasts.
constexpr double kKnockSpeed = 8, kKnockSpin = 10, kKnockUpdates = 60;
// The explosion: placed this far ahead while the missile still moves
// faster than the threshold; the missile rests this many frames after it.
constexpr double kBlastLead = 16, kStillSpeed = 0.1, kBlastRest = 10;
// A dust puff every this many updates; the glide sound on this flight frame,
// at most once in this many milliseconds.
constexpr double kPuffEvery = 10, kGlideFrame = 3, kGlideGap = 30;
// How far outside the room the missile may go before it is put away.
constexpr double kRoomMargin = 32;
// The value hit_team starts with: a hit of that team is no real one.
constexpr int64_t kNoTeam = 3;

} // namespace enemies::missile

void Object_obj_squabber_missile_PreCreate_0()
{
    using namespace enemies::missile;
    line(1);
    event_inherited();
    line(2);
    missile_target = noone;
    x_targ = xstart;
    y_targ = ystart;
    type = 2;
    r_offset = 2;
    spawn_fired = false;
}

void Object_obj_squabber_missile_Create_0()
{
    using namespace enemies::missile;
    line(1);
    event_inherited();
    line(2);
    has_ini_hitbox = false;
    launch_timr = 0;
    timr = 0;
    timr2 = 0;
    pull = noone;
    squab_fr = -1;
    pull_types = Array(obj_destructible_block, obj_destructible_multiblock, obj_destructible_steel_multiblock,
                       obj_destructible_block_swumbo, obj_destructible_block_mega,
                       obj_destructible_triggered_multiblock, obj_tnt, obj_tnt_triggered);
    pull_find = method(PullFindFn);
    idle_sprite = asset_get_index(string_of("spr_squabber_{0}_idle"_s, type));
    missile_sprite = asset_get_index(string_of("spr_squabber_{0}_glide"_s, type));
    respawn_sprite = asset_get_index(string_of("spr_squabber_{0}_spawn"_s, type));
    line(3);
    parent_ini = ini;
    ini = method(IniFn);
    respawn_cb = method(RespawnFn);
    idle_state = method(IdleFn);
    off_room = method(OffRoomFn);
    dying_special_state = method(KnockedFn);
    FireAtTarget = method(FireAtTargetFn);
    seek_and_destroy = method(SeekFn);
    droppin_loads = method(DropFn);
    steer_n_move = method(SteerFn);
    explode = method(ExplodeFn);
    line(4);
    AddToSelfDeathEvents(method(DeathEventFn));
    AddToPlayerDyingEvents(method(PlayerDyingFn));
    AddToSelfResurrectedEvents(respawn_cb);
    line(5);
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
    line(6);
    ini_state = idle_state;
    if (spawn_fired) ini_state = droppin_loads;
}

// pull_find(): the intact block or TNT box the missile is drawn to. A chosen
// one holds it while it stands; otherwise the nearest intact one within the
// radius, found through one list all missiles share.
kit::Value Script_anon_40_1_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    const Value s = statics([](const Value& st) { st[pull_list] = ds_list_create(); });
    const Value list = s[pull_list];
    line(1);
    const Value held = pull;
    if (IsLive(held) && held[death_state] == 0) return held;
    line(2);
    pull = noone;
    ds_list_clear(list);
    line(3);
    const Value n = collision_circle_list(x, y, kPullRadius, pull_types, false, true, list, true);
    line(4);
    for (int64_t i = 0; Value(i) < n; ++i) {
        const Value candidate = ds_list_find_value(list, i);
        if (candidate[death_state] == 0) {
            pull = candidate;
            break;
        }
    }
    line(5);
    ds_list_clear(list);
    return pull;
}

// ini(): the actor's re-initialisation, no block held, and the hurtbox in
// the perched shape.
kit::Value Script_anon_40_2_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    parent_ini();
    line(2);
    pull = noone;
    line(3);
    create_hurtbox(x, y, idle_sprite, ini_team);
    return kit::Value();
}

// respawn_cb(): the revival, hidden until timr reaches r_offset, then the
// revival animation at the perch; its end makes the pigeon alive again.
kit::Value Script_anon_40_3_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    sprite_index = respawn_sprite;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    const Value taken = timr;
    timr += 1;
    if (taken >= r_offset) {
        visible = true;
        x = xstart;
        y = ystart;
        if (animate_actor().Truth()) ini();
    }
    return kit::Value();
}

// idle_state(): perched, animating.
kit::Value Script_anon_40_4_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    sprite_index = idle_sprite;
    ispeed = sprite_get_speed(sprite_index);
    animate_actor();
    return kit::Value();
}

// off_room(): true when the missile was beyond the room's margin and has
// just been put away (destroyed, when it was made fired); no explosion.
kit::Value Script_anon_40_5_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    if (-kRoomMargin < x && x < room_width + kRoomMargin && -kRoomMargin < y && y < room_height + kRoomMargin) {
        return false;
    }
    line(2);
    visible = false;
    death_state = integer(DEACTIVATED);
    destroy_hitbox();
    destroy_hurtbox();
    if (spawn_fired) instance_destroy();
    return true;
}

// dying_special_state(): knocked away, spinning at its knock speed without
// gravity; it explodes when both axes have stopped or the knock ends.
kit::Value Script_anon_40_6_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    if (off_room().Truth()) return kit::Value();
    line(2);
    sprite_index = missile_sprite;
    ispeed = sprite_get_speed(sprite_index);
    animate_actor();
    line(3);
    timr += 1;
    timr2 += 1;
    line(4);
    collide();
    line(5);
    iangle += kKnockSpin * sign(hspd) + kKnockSpin * sign(vspd);
    line(6);
    if (timr >= kPuffEvery) {
        timr = 0;
        instance_create_depth(x, y, Value(depth) - 1, obj_dust);
    }
    line(7);
    if (timr2 > kKnockUpdates || (hspd == 0 && vspd == 0)) {
        timr2 = 0;
        explode();
    }
    return kit::Value();
}

// FireAtTarget(target, tx = -1, ty = -1): the launch, turned at the target
// (an existing target's position wins over the point given); never culled
// again.
kit::Value Script_anon_40_7_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args args)
{
    using namespace enemies::missile;
    const Value target = args[0];
    Value tx = args.opt(1, -1);
    Value ty = args.opt(2, -1);
    line(1);
    launch_timr = 0;
    ignore_cull_test = true;
    pull = noone;
    squab_fr = -1;
    state = seek_and_destroy;
    missile_target = target;
    line(2);
    if (instance_exists(target).Truth()) {
        tx = target[x];
        ty = target[y];
    }
    line(3);
    x_targ = tx;
    y_targ = ty;
    line(4);
    direction = point_direction(x, y, tx, ty);
    iangle = direction;
    image_angle = direction;
    return kit::Value();
}

// seek_and_destroy(): the flight state. Its later steps run on after an
// explosion in the same update, so one update may make two explosions.
kit::Value Script_anon_40_8_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    if (death_state != 0) return kit::Value();
    line(2);
    if (off_room().Truth()) return kit::Value();
    line(3);
    sprite_index = missile_sprite;
    ispeed = sprite_get_speed(sprite_index);
    line(4);
    const Value p = pull_find();
    if (p != noone) {
        steer_n_move((p[bbox_left] + p[bbox_right]) / 2, (p[bbox_top] + p[bbox_bottom]) / 2);
    } else {
        const Value target = missile_target;
        if (instance_exists(target).Truth()) {
            steer_n_move(target[x], target[y]);
        } else if (x_targ != xstart || y_targ != ystart) {
            steer_n_move(x_targ, y_targ);
        }
    }
    line(5);
    iangle = direction;
    image_angle = direction;
    line(6);
    timr += 1;
    line(7);
    animate_actor();
    line(8);
    const Value f = floor_of(iindex);
    if (f == kGlideFrame && squab_fr != kGlideFrame) PlayOnce(snd_squabber_glide, kGlideGap);
    squab_fr = f;
    line(9);
    if (timr == kPuffEvery) {
        timr = 0;
        instance_create_depth(x, y, Value(depth) - 1, obj_dust);
    }
    line(10);
    if (place_meeting(x, y, obj_tumbo).Truth() || (hspd == 0 && vspd == 0)) explode();
    return kit::Value();
}

// droppin_loads(): the launch drop of a missile made fired: a slow glide
// along its heading under gravity, then the flight from the 13th update.
kit::Value Script_anon_40_9_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    if (off_room().Truth()) return kit::Value();
    line(2);
    timr += 1;
    line(3);
    hspd = lengthdir_x(kDropSpeed, direction);
    iangle = direction;
    yscale = direction == 0 ? 1 : -1;
    line(4);
    vspd += kDropGravity;
    line(5);
    sprite_index = missile_sprite;
    line(6);
    collide();
    line(7);
    if (timr > kDropUpdates) {
        timr = 0;
        state = seek_and_destroy;
    }
    return kit::Value();
}

// steer_n_move(tx, ty): one update of flight at the point: half the turn,
// the thrust under the growing cap (each axis capped alone), arrival, the
// move, and a jolt in the speed that means a solid stopped it.
kit::Value Script_anon_40_10_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args args)
{
    using namespace enemies::missile;
    const Value tx = args[0];
    const Value ty = args[1];
    line(1);
    const Value d = point_direction(x, y, tx, ty);
    direction += angle_difference(d, direction) * kTurnShare;
    line(2);
    yscale = (90 < direction && direction < 270) ? -1 : 1;
    line(3);
    launch_timr += 1;
    const Value cap = lerp(kCapStart, kCapTop, min(Value(launch_timr) / kCapRamp, 1));
    line(4);
    hspd += lengthdir_x(kThrust, direction);
    vspd += lengthdir_y(kThrust, direction);
    line(5);
    hspd = clamp(hspd, -cap, cap);
    vspd = clamp(vspd, -cap, cap);
    line(6);
    const Value before = point_distance(0, 0, hspd, vspd);
    line(7);
    if (distance_to_point(tx, ty) < kArrival) explode();
    line(8);
    collide();
    line(9);
    if (abs_of(before - point_distance(0, 0, hspd, vspd)) > kStopJolt) explode();
    return kit::Value();
}

// explode(): an explosion at the missile, or ahead of it while it still
// moves; then hidden, at rest for a while, and put away (destroyed when it
// was made fired). A second call in the same update (the flight runs on
// after its first) makes a second explosion but leaves the boxes and the
// instance of the first alone.
kit::Value Script_anon_40_11_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    const bool gone = !instance_exists(id).Truth();
    line(1);
    ignore_cull_test = true;
    line(2);
    Value ex = x;
    Value ey = y;
    if (point_distance(0, 0, hspd, vspd) > kStillSpeed) {
        ex += lengthdir_x(kBlastLead, direction);
        ey += lengthdir_y(kBlastLead, direction);
    }
    line(3);
    pause_frames = kBlastRest;
    line(4);
    visible = false;
    death_state = integer(DEACTIVATED);
    line(5);
    if (!gone) {
        destroy_hitbox();
        destroy_hurtbox();
    }
    line(6);
    instance_create_layer(ex, ey, "front_layer"_s, obj_explosion,
                          Struct({{sprite_index, Value(spr_squabber_missile_explosion)}}));
    line(7);
    if (spawn_fired && !gone) instance_destroy();
    return kit::Value();
}

// The death event: the enemy's death handling has just ended the death.
kit::Value Script_anon_40_12_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    if (death_state != integer(DEAD)) explode();
    return kit::Value();
}

// The player-dying event: every alive missile goes off once.
kit::Value Script_anon_40_13_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args)
{
    using namespace enemies::missile;
    line(1);
    if (death_state == 0) explode();
    return kit::Value();
}

// on_hit(dir): every hit makes debris, a pause and a shake; a real hit that
// is not an explosion's knocks the missile away; an explosion's lands
// without a combo and leaves it where it is.
kit::Value Script_anon_40_14_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args args)
{
    using namespace enemies::missile;
    const Value dir = args[0];
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    line(2);
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) - 1);
    screenpause(1);
    screenshake(1, 1);
    line(3);
    if (hit_team != kNoTeam && Value(state) != Value(dying_special_state)) {
        // An attacker destroyed since its hitbox struck is no explosion.
        const Value attacker = hit_owner;
        const bool by_explosion = IsLive(attacker) && attacker[object_index] == Value(obj_explosion);
        if (!by_explosion) {
            destroy_hurtbox();
            timr = 0;
            state = dying_special_state;
            hspd = lengthdir_x(kKnockSpeed, dir);
            vspd = lengthdir_y(kKnockSpeed, dir);
        } else {
            res[should_combo] = false;
            res[skip_hit] = false;
        }
    }
    line(4);
    return res;
}

// on_hit_other(hit): the missile's strikes never count as landed.
kit::Value Script_anon_40_15_40_qvl_Object_obj_squabber_missile_Create_0(kit::Args args)
{
    using namespace enemies::missile;
    const Value hit = args[0];
    line(1);
    const Value res = Value(HITBOX)[get_on_hit_other_results_struct](hit);
    res[hit_success] = false;
    res[combo_handled] = true;
    return res;
}

} // namespace game
