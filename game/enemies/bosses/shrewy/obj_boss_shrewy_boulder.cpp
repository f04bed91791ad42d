// obj_boss_shrewy_boulder: a rock of the shrewy fight. It slides down to
// the top of the view, shakes and flickers there while a loose rock falls
// ahead of it, drops with a hitbox, bounces once on landing, lies spinning,
// flickers and breaks. The player can strike an ordinary one back: it flies
// through the arena with a larger hitbox of the player's side that hurts
// the boss and strikes other boulders back, and breaks on its third floor
// contact. A mega boulder warns longer, falls slower and cannot be struck.
// Every boulder breaks when the player dies.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::boulder {

using namespace shrewy;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_boss_shrewy_boulder_Create_0;
const kit::Script& StartFn = anon_40_2_40_qvl_Object_obj_boss_shrewy_boulder_Create_0;
const kit::Script& FallingFn = anon_40_3_40_qvl_Object_obj_boss_shrewy_boulder_Create_0;
const kit::Script& PlayerHitFn = anon_40_4_40_qvl_Object_obj_boss_shrewy_boulder_Create_0;
const kit::Script& OnDeadFn = anon_40_5_40_qvl_Object_obj_boss_shrewy_boulder_Create_0;
const kit::Script& OnHitFn = anon_40_6_40_qvl_Object_obj_boss_shrewy_boulder_Create_0;
const kit::Script& OnHitOtherFn = anon_40_7_40_qvl_Object_obj_boss_shrewy_boulder_Create_0;

// The hurtbox's team: one no enemy attack strikes.
constexpr int64_t kHurtTeam = 3;
// The warning's shake, flicker step and alpha; the final flicker's.
constexpr double kShake = 2, kWarnFlicker = 0.25, kWarnAlpha = 0.6, kEndFlicker = 0.4, kEndAlpha = 0.2;
// Gravity while falling and after landing; the landing bounce.
constexpr double kFallGravity = 0.08, kRestGravity = 0.1, kLandBounce = 1.2;
// The final flicker starts with this many frames of rest left.
constexpr double kFlickerFrames = 30;
// A struck boulder: its gravity, top fall speed, bounce, speeds and
// hitbox scale.
constexpr double kStruckGravity = 0.3, kStruckMaxFall = 4, kStruckBounce = 0.8, kStruckHspd = 4.5,
                 kStruckVspd = -3, kStruckScale = 1.5;
// The reward's pop after a boss hit.
constexpr double kRewardPop = -5;

// The flicker: frame 0 at full alpha in one half of the phase, frame 1
// faded in the other.
void Flicker(double faded)
{
    if (Value(ialpha_mod) % 2 > 0.5) {
        image_alpha = 1;
        iindex = 0;
    } else {
        iindex = 1;
        image_alpha = faded;
    }
}

} // namespace enemies::bosses::shrewy::boulder

void Object_obj_boss_shrewy_boulder_PreCreate_0()
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    event_inherited();
    line(2);
    is_mega = false;
}

void Object_obj_boss_shrewy_boulder_Create_0()
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    event_inherited();
    // Without the game manager the parents have destroyed it already.
    if (!QV_exists.get().Truth()) return;
    line(2);
    hurt_sprite = spr_shrewy_boulder_hurt;
    dying_time = 120;
    bounced = false;
    has_ini_hitbox = true;
    has_ini_hurtbox = false;
    bounces = 3;
    spawn_timer = 0;
    shrewy_hit = false;
    gravel_spawn_frame = 26;
    fall_delay_frames = 30;
    max_fall_speed = 2;
    ignore_owp = false;
    spin_dir = choose(-8, 8, -6, 6);
    force_no_owp_displace = true;
    if (Value(is_mega).Truth()) {
        sprite_index = spr_shrewy_boulder_mega;
        fall_delay_frames = Value(fall_delay_frames) * 1.6;
        max_fall_speed = 1.4;
    }
    ialpha_mod = 0;
    still_in_spawn_collision = true;
    y = Value(y) - Value(sprite_height) / 2;
    line(3);
    ini = method(IniFn);
    start_state = method(StartFn);
    state = start_state;
    falling_state = method(FallingFn);
    player_hit = method(PlayerHitFn);
    on_dead = method(OnDeadFn);
    line(4);
    AddToPlayerDeathEvents(on_dead);
    AddToSelfDeathEvents(on_dead);
    line(5);
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
}

// Begin Step: the update runner of the actors, in which the arena room
// culls no boulder and the hurtbox keeps its own culling flag.
void Object_obj_boss_shrewy_boulder_Step_1()
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    if (!booted.get().Truth()) return;
    line(2);
    ForgetNoOpFamilies();
    line(3);
    QueuePlayerPhases();
    line(4);
    if (Value(NoDelayUpdate).Truth()) QueuePhase(always_updates);
    line(5);
    skip_update = false;
    const Value manager = QV;
    if (!ignore_cull_test.get().Truth() && Value(room) != Value(kArenaRoom) &&
        !manager[level_complete].get().Truth() && manager[in_level].get().Truth()) {
        const Value pad = cull_padding;
        const Value left = manager[cam_x] - pad[x], top = manager[cam_y] - pad[y];
        const Value right = manager[cam_x] + manager[cam_w] + pad[x];
        const Value bottom = manager[cam_y] + manager[cam_h] + pad[y];
        if (!point_in_rectangle(x, y, left, top, right, bottom).Truth()) skip_update = true;
    }
    line(6);
    pause_frames -= 1;
    QueueDuePhases();
    line(7);
    if (pause_frames <= 0) {
        x_last = x;
        y_last = y;
    }
}

// Step: a boulder still entering slides down to the view's top edge and
// comes alive there; where it does is the centre of its shake.
void Object_obj_boss_shrewy_boulder_Step_0()
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    event_inherited();
    line(2);
    if (death_state == DEACTIVATED) {
        y += 1;
        if (Value(y) >= Value(QV)[cam_y]) {
            death_state = integer(ALIVE);
            xstart = x;
            ystart = y;
        }
    }
}

// Destroy: dig debris where the boulder went.
void Object_obj_boss_shrewy_boulder_Destroy_0()
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    event_inherited();
    line(2);
    static_get(DebrisTypes)[fx::debris::DigDebris][fx::debris::CreateAt](x, y, Value(depth) - 1);
}

// ini(): the hurtbox, and parked until the boulder has entered the view.
kit::Value Script_anon_40_1_40_qvl_Object_obj_boss_shrewy_boulder_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    create_hurtbox(x, y, sprite_index, integer(kHurtTeam));
    line(2);
    death_state = integer(DEACTIVATED);
    return kit::Value();
}

// start_state(): the warning: flicker and shake, the loose rock, then the
// fall from the unshaken place.
kit::Value Script_anon_40_2_40_qvl_Object_obj_boss_shrewy_boulder_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    ispeed = 0;
    line(2);
    ialpha_mod += kWarnFlicker;
    Flicker(kWarnAlpha);
    line(3);
    x = Value(xstart) + irandom_range(-kShake, kShake);
    y = Value(ystart) + irandom_range(-kShake, kShake);
    line(4);
    if (spawn_timer == gravel_spawn_frame) instance_create_layer(x, y, "Instances"_s, kRockDebris);
    line(5);
    const Value counted = spawn_timer;
    spawn_timer += 1;
    if (counted >= fall_delay_frames) {
        ispeed = sprite_get_speed(sprite_index);
        ialpha_mod = 0;
        x = xstart;
        y = ystart;
        image_alpha = 1;
        PlatterPlay("digdive"_s);
        static_get(DebrisTypes)[fx::debris::RockDebris][fx::debris::CreateAt](x, Value(y) + 16, depth);
        state = falling_state;
    }
    return kit::Value();
}

// falling_state(): the fall with its hitbox, through the solid it began
// in; the landing bounce; the rest, spinning; the flicker and the break.
kit::Value Script_anon_40_3_40_qvl_Object_obj_boss_shrewy_boulder_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    vspd += Value(bounced).Truth() ? kRestGravity : kFallGravity;
    vspd = clamp(vspd, -100, max_fall_speed);
    line(2);
    if (Value(still_in_spawn_collision).Truth()) {
        still_in_spawn_collision = place_meeting(x, y, kPlainSolid);
        const Value manager = QV;
        if (Value(y) > manager[cam_y] + manager[cam_h]) bounced = true;
    } else if (!Value(bounced).Truth()) {
        create_hitbox(x, y, sprite_index, undefined, undefined, integer(kEnemyTeam), undefined);
    }
    line(3);
    if (!Value(bounced).Truth()) {
        bool landed = false;
        if (!Value(still_in_spawn_collision).Truth()) {
            const Value contact = collide_bounce(0, kLandBounce);
            landed = Value(contact[collide_y]).Truth();
        }
        if (landed) {
            iindex = 0;
            PlatterPlay("bbounce"_s);
            screenshake(2, abs_of(vspd));
            destroy_hitbox();
            ignore_owp = true;
            bounced = true;
        } else {
            y += vspd;
        }
        animate_actor(undefined);
    } else {
        collide(undefined, undefined);
        if (y != 0) iangle += spin_dir;
    }
    line(4);
    if (Value(bounced).Truth()) {
        const Value left = dying_time;
        dying_time -= 1;
        if (left <= 0) {
            iindex = 0;
            image_alpha = 1;
            KillActor();
        }
    }
    line(5);
    if (dying_time < kFlickerFrames) {
        Flicker(kEndAlpha);
        ialpha_mod += kEndFlicker;
    }
    return kit::Value();
}

// player_hit(): the flight of a struck boulder, bouncing, rolling with its
// speed; dead on its third floor contact.
kit::Value Script_anon_40_4_40_qvl_Object_obj_boss_shrewy_boulder_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    bounced = true;
    vspd += kStruckGravity;
    vspd = clamp(vspd, -100, kStruckMaxFall);
    ialpha_mod = 0;
    image_alpha = 1;
    line(2);
    const Value contact = Value(QV)[in_bossfight].get().Truth()
                              ? arena_collide_bounce(1, kStruckBounce, undefined, undefined)
                              : collide_bounce(1, kStruckBounce);
    line(3);
    bounces -= Value(contact[collide_y]).Truth() ? 1 : 0;
    if (!Value(bounces).Truth()) death_state = integer(DEAD);
    line(4);
    iangle -= Value(hspd) * hspd * sign(hspd);
    line(5);
    const Value along = sign(hspd);
    with(my_hitbox, [&] { hit_dir = 90 - along * 90; });
    line(6);
    animate_actor(undefined);
    return kit::Value();
}

// on_dead(): debris, the reward a boss hit releases, and gone.
kit::Value Script_anon_40_5_40_qvl_Object_obj_boss_shrewy_boulder_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boulder;
    line(1);
    const Value kinds = static_get(DebrisTypes);
    kinds[fx::debris::RockDebris][fx::debris::CreateAt](x, y, depth);
    line(2);
    kinds[fx::debris::ImpactDebris][fx::debris::CreateSilentAt](x, y, depth);
    line(3);
    if (Value(shrewy_hit).Truth()) {
        const Value reward = instance_create_layer(x, y, "Instances"_s, kReward);
        reward[vspd] = kRewardPop;
    }
    line(4);
    instance_destroy();
    return kit::Value();
}

// on_hit(hit_dir): struck back by the player or by a struck boulder,
// unless still inside its spawn solid or a mega boulder.
kit::Value Script_anon_40_6_40_qvl_Object_obj_boss_shrewy_boulder_Create_0(kit::Args args)
{
    using namespace enemies::bosses::shrewy::boulder;
    const Value dir = args[0];
    line(1);
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    line(2);
    if (Value(still_in_spawn_collision).Truth() || Value(is_mega).Truth()) return res;
    line(3);
    res[skip_hit] = false;
    line(4);
    const Value owner = hit_owner;
    const bool by_player = IsLive(owner) && owner[object_index] == Value(obj_tumbo) && !Value(is_mega).Truth();
    if (by_player || hit_flags == kStruckFlags) {
        // The lift stops at the room's top edge.
        while (instance_place(x, y, kPlainSolid) != noone && Value(y) > 0) y -= 1;
        ignore_owp = false;
        destroy_hurtbox();
        create_hitbox(x, y, sprite_index, integer(kStruckFlags), dir, integer(kPlayerTeam), undefined);
        static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
        screenshake(4, 4);
        screenpause(2);
        const Value box = my_hitbox;
        box[image_xscale] = kStruckScale;
        box[image_yscale] = kStruckScale;
        box[destroy_on_hit] = false;
        const Value striker_x = IsLive(owner) ? Value(owner[x]) : Value(x);
        hspd = sign(Value(x) - striker_x) * kStruckHspd;
        vspd = kStruckVspd;
        state = player_hit;
        return kit::Value();
    }
    line(5);
    res[hit_fail] = true;
    res[should_combo] = false;
    res[force_hit] = true;
    return res;
}

// on_hit_other(target, flags, hit_dir): the hitbox's own results stand.
kit::Value Script_anon_40_7_40_qvl_Object_obj_boss_shrewy_boulder_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
