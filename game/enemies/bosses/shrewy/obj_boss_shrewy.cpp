// obj_boss_shrewy: the boss of the shrewy arena. It idles, stomps boulders
// down, kicks, dodges, digs, teleports and spins as a tornado (its states
// live beside this file); boulders struck back at it cost it its hit
// points. Every frame it keeps the fight flag up, breaks the ordinary
// boulders it touches while it cannot be hit and frees itself from solids;
// its death ends the fight and releases the cage.

#include "game/enemies/bosses/shrewy/ShrewyNames.h"

namespace game {

namespace enemies::bosses::shrewy::boss {

using namespace shrewy;

const kit::Script& StompFn = anon_40_1_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& TargetFn = anon_40_2_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& JumpParamsFn = anon_40_3_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& KickFn = anon_40_4_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& IdleFn = anon_40_5_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& HarmedFn = anon_40_6_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& SpinSndFn = anon_40_7_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& AvoidFn = anon_40_8_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& DigFn = anon_40_9_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& TeleportFn = anon_40_10_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& ExitDigFn = anon_40_11_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& TornadoFn = anon_40_12_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& TornadoLandFn = anon_40_13_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& EnterTornadoFn = anon_40_14_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& AlwaysFn = anon_40_15_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& IniFn = anon_40_16_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& PlayerDyingFn = anon_40_17_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& OnHitFn = anon_40_18_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& SelfDyingFn = anon_40_19_40_qvl_Object_obj_boss_shrewy_Create_0;
const kit::Script& DeathCallbackFn = anon_40_20_40_qvl_Object_obj_boss_shrewy_Create_0;

// Whether this dying phase has run the fight's end (camera, achievement,
// music): the dying frames repeat, and a camera state pushed after the
// first would be popped by the next.
inline Var ended_fight{"ended_fight"};

// Frees the boss from the solids it overlaps (the set of the state): one
// pixel at a time towards the room's middle, sideways when a whole sprite
// width that way is free, else up or down when a whole sprite height is.
// With both blocked it looks along the vertical line, up to the room's
// edge, for the nearest free place, so that a boss walled in on both
// sides is not left inside for good; with none free it stays.
void PushOutOfSolids(const Value& solids)
{
    if (!place_meeting(x, y, solids).Truth()) return;
    const Value dx = sign(Value(room_width) / 2 - x), dy = sign(Value(room_height) / 2 - y);
    if (!place_meeting(Value(x) + Value(sprite_width) * dx, y, solids).Truth()) {
        while (place_meeting(x, y, solids).Truth()) x += dx;
        return;
    }
    if (!place_meeting(x, Value(y) + Value(sprite_height) * dy, solids).Truth()) {
        while (place_meeting(x, y, solids).Truth()) y += dy;
        return;
    }
    if (dy == 0) return;
    const double from = Value(y).Real(), step = dy.Real(), top = 0, bottom = Value(room_height).Real();
    for (double at = from + step; at >= top && at <= bottom; at += step) {
        if (!place_meeting(x, at, solids).Truth()) {
            y = at;
            return;
        }
    }
}

} // namespace enemies::bosses::shrewy::boss

void Object_obj_boss_shrewy_PreCreate_0()
{
    using namespace enemies::bosses::shrewy::boss;
    line(1);
    event_inherited();
    line(2);
    ignore_cull_test = true;
}

void Object_obj_boss_shrewy_Create_0()
{
    using namespace enemies::bosses::shrewy::boss;
    line(1);
    event_inherited();
    // Without the game manager the parents have destroyed it already.
    if (!QV_exists.get().Truth()) return;
    line(2);
    has_ini_hitbox = false;
    has_ini_hurtbox = true;
    hurt_sprite = spr_shrewy_hurt;
    idle_sprite = spr_shrewy_idle;
    can_start_combo = false;
    forces_dash = true;
    hit_cooldown = 0;
    is_panicked = false;
    panicked_multi = 1.5;
    kick_started = false;
    rocks_to_drop = 7;
    starting_hp = 5;
    hp = starting_hp;
    panicked_hp = 2;
    avoid_hspd = 0;
    jump_start_x = x;
    target_x = x;
    spin_timer = 0;
    exit_timer = 0;
    opts = Array();
    last_state = undefined;
    tornado_count = 1;
    tornado_select = 1;
    rocks_select = 1;
    idle_time = 0;
    windup_count = 0;
    windup_speed_base = 5;
    in_tornado = false;
    avoid_cooldown = 0;
    harm_bounce_timer = 0;
    harm_bounce_max_time = 180;
    off_screen_teleport_delay = 15;
    can_hit = true;
    avoid_target = noone;
    ended_fight = false;
    line(3);
    shrewy_stomp_state = method(StompFn);
    shrewy_get_target_state = method(TargetFn);
    set_jump_params = method(JumpParamsFn);
    shrewy_kick_state = method(KickFn);
    shrewy_idle_state = method(IdleFn);
    shrewy_harmed_state = method(HarmedFn);
    spin_snd = method(SpinSndFn);
    shrewy_avoid_state = method(AvoidFn);
    shrewy_dig = method(DigFn);
    shrewy_teleport = method(TeleportFn);
    shrewy_exit_dig = method(ExitDigFn);
    shrewy_tornado_state = method(TornadoFn);
    shrewy_tornado_land_state = method(TornadoLandFn);
    shrewy_enter_tornado_state = method(EnterTornadoFn);
    line(4);
    AddToAlwaysUpdateEvents(method(AlwaysFn));
    line(5);
    parent_ini = ini;
    ini = method(IniFn);
    line(6);
    AddToPlayerDyingEvents(method(PlayerDyingFn));
    line(7);
    ini_state = shrewy_idle_state;
    line(8);
    parent_on_hit = on_hit;
    on_hit = method(OnHitFn);
    line(9);
    AddToSelfDyingEvents(method(SelfDyingFn));
    line(10);
    on_death_callback = method(DeathCallbackFn);
}

// The always-run function: the level object's reset, the fight flag, the
// ordinary boulders broken while the boss cannot be hit, the push out of
// solids and the dig debris on entering ground.
kit::Value Script_anon_40_15_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boss;
    line(1);
    with(obj_parallax_control, [] { reset(); });
    line(2);
    const Value manager = QV;
    manager[in_bossfight] = true;
    line(3);
    const Value boulder = instance_place(x, y, obj_boss_shrewy_boulder);
    if (!Value(can_hit).Truth() && boulder != noone && !Value(boulder[is_mega]).Truth()) boulder[KillActor]();
    line(4);
    const Value st = state;
    const bool through_ground =
        InState(st, shrewy_dig) || InState(st, shrewy_exit_dig) || InState(st, shrewy_tornado_land_state);
    const Value solids = through_ground ? Value(kPlainSolid) : get_solid_types(undefined);
    line(5);
    PushOutOfSolids(solids);
    line(6);
    const Value ground = get_ground_types();
    if (place_meeting(x, y, ground).Truth() && !place_meeting(x - hspd, y - vspd, ground).Truth()) {
        static_get(DebrisTypes)[fx::debris::DigDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    }
    return kit::Value();
}

// ini(): the fight from its start: the boss idle at its place, no
// boulders, full health, the camera on the arena.
kit::Value Script_anon_40_16_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boss;
    line(1);
    destroy_hitbox();
    line(2);
    parent_ini();
    line(3);
    instance_destroy(obj_boss_shrewy_boulder);
    line(4);
    is_panicked = false;
    tornado_count = 1;
    panicked_multi = 1.8;
    rocks_to_drop = 7;
    hp = starting_hp;
    jump_start_x = x;
    spin_timer = 0;
    windup_count = 0;
    in_tornado = false;
    ended_fight = false;
    line(5);
    PlatterStop(kSpinSound);
    line(6);
    target_x = x;
    xscale = 1;
    idle_time = 0;
    last_state = undefined;
    line(7);
    const Value manager = QV;
    manager[LookatStart]();
    return kit::Value();
}

// While the player dies the spin and the digging fall silent.
kit::Value Script_anon_40_17_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boss;
    line(1);
    PlatterStop(kSpinSound);
    PlatterStop(kDigSound);
    return kit::Value();
}

// The dying boss: drawn at its own size, the camera back (once), the
// fight flag down, the achievement and the music out (once), its boulders
// broken and a swole player turned back.
kit::Value Script_anon_40_19_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boss;
    line(1);
    xscale = 1;
    yscale = 1;
    line(2);
    const Value manager = QV;
    const bool first = !Value(ended_fight).Truth();
    ended_fight = true;
    if (first) manager[PopCameraState]();
    line(3);
    manager[in_bossfight] = false;
    if (first) {
        line(4);
        set_achievement("ACH_SHREWY"_s);
        line(5);
        static_get(SoundPlayer)[StopLevelTrack]();
    }
    line(6);
    with(obj_boss_shrewy_boulder, [] {
        shrewy_hit = true;
        instance_destroy();
    });
    line(7);
    with(obj_tumbo, [] {
        if (Value(is_swole).Truth()) {
            pre_transform_state = swumbo_state_normal;
            state = swumbo_state_transform;
            is_swole = false;
        }
    });
    return kit::Value();
}

// The end of the death sequence: the cage's sequence plays, when the room
// has the cage.
kit::Value Script_anon_40_20_40_qvl_Object_obj_boss_shrewy_Create_0(kit::Args)
{
    using namespace enemies::bosses::shrewy::boss;
    line(1);
    with(instance_ref(kCage), [] { play_seq(); });
    return kit::Value();
}

} // namespace game
