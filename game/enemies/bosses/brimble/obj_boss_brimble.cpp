// obj_boss_brimble: the mascot boss fought over water from the plane. It
// floats up and down inside a ring of shield pieces that throws the player
// back, sends attackers across the view, turns a broken piece's gap forward
// to fire its slime laser through it, and can be hit only once every piece
// is broken; each landed hit rebuilds a larger ring, the fifth kills it and
// its cage scene ends the level. This file holds its set-up: the defaults,
// the fields, the "pressed" test of its bus and the ini that rebuilds the
// arena; the other files of this folder hold its update, attack, hits,
// drawing, death and cage scene.

#include "game/enemies/bosses/brimble/BrimbleMethods.h"

namespace game {

void Object_obj_boss_brimble_PreCreate_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    event_inherited();
    line(2);
    moves_n_tiles = 6;
    line(3);
    ignore_cull_test = true;
}

void Object_obj_boss_brimble_Create_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    const Value signals = static_get(Signals);
    line(2);
    event_inherited();
    line(3);
    shield_angle = 0;
    shield_start = 2;
    shield_pieces = shield_start;
    shield_radii = 74;
    shield_orbit = 0.707;
    smoke_t = 0;
    tilt = 0;
    tilt_spd = 0;
    tilt_max = 8;
    tilt_spring = 0.035;
    tilt_damp = 0.92;
    tilt_bob = 1.5;
    bob_amt = 2;
    push_pad = 24;
    push_max = 9;
    push_up = 3;
    zap_hold = 30;
    flee_spd = 1.6;
    flee_ispeed = 2;
    zap_t = 0;
    rock = 0;
    puff_i = -1;
    blaster_scale = 0.4;
    puff_off = 6;
    blaster_back_x = 0.7;
    blaster_back_off = 5;
    rock_spd = 0;
    push_was = false;
    bob_y = 0;
    shake = 0;
    smoke_x = 26;
    smoke_y = 14;
    max_hits = 5;
    moving_dir = 1;
    spd_base = 0.5;
    move_dist = TileToDist(moves_n_tiles);
    timr = 0;
    active_instances = Array();
    hurt_sprite = kHurtSprite;
    anim_count = 0;
    has_ini_hitbox = false;
    count = shield_pieces;
    {
        const Value manager = QV;
        shield_surf = surface_create(manager[cam_w_orig] * 1.5, manager[cam_h] * 1.5);
    }
    shield_clear = true;
    tink_t = 0;
    shield_was_up = true;
    laser_x = -4;
    laser_y = 12;
    level_fade_out_ticks = 0;
    cage = noone;
    friends = Array();
    cage_stage = 0;
    cage_t = 0;
    cage_i = 0;
    rob_t = 0;
    line(4);
    parent_ini = ini;
    line(5);
    RemoveComponent(dying_component);
    RemoveComponent(death_component);
    line(6);
    SignalBus = signals[AddBus]("brimble"_s);
    line(7);
    const Value bus = SignalBus;
    bus[AddSignalType]("pressed"_s, method(PressedFn));
    line(8);
    ini = method(IniFn);
    line(9);
    AddToAlwaysUpdateEvents(method(AlwaysUpdateFn));
    line(10);
    main_state = method(MainStateFn);
    slazer_beam_align_state = method(AlignStateFn);
    slazer_beam_fire_state = method(FireStateFn);
    brimble_harmed_state = method(HarmedStateFn);
    line(11);
    ini_state = main_state;
    line(12);
    parent_on_hit = on_hit;
    on_hit = method(OnHitFn);
    line(13);
    AddToUpdateEvents(method(BreathFn));
    line(14);
    KillActor = method(KillActorFn);
    line(15);
    AddToSelfDyingEvents(method(DyingFn));
    line(16);
    cage_start = method(CageStartFn);
    cage_hit = method(CageHitFn);
    cage_update = method(CageUpdateFn);
    line(17);
    AddToSelfDeathEvents(method(DeathFn));
}

// Clean Up: the shield trail's surface goes with the boss.
void Object_obj_boss_brimble_CleanUp_0()
{
    using namespace enemies::bosses::brimble;
    line(1);
    event_inherited();
    line(2);
    if (surface_exists(shield_surf).Truth()) surface_free(shield_surf);
}

// "pressed": two landed hits and still alive; the level's water is drawn
// while it holds.
kit::Value Script_anon_40_1302_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    line(1);
    const bool v = Value(hits) >= 2 && Value(death_state) == 0;
    line(2);
    const Value manager = QV;
    manager[should_draw_water] = v;
    line(3);
    return v;
}

// ini(): the actor's reset, the HUD back, the cage scene, the old ring and
// lasers and the attackers gone, and a fresh ring of shield_start pieces.
kit::Value Script_anon_40_1478_40_qvl_Object_obj_boss_brimble_Create_0(kit::Args)
{
    using namespace enemies::bosses::brimble;
    line(1);
    parent_ini();
    line(2);
    {
        const Value manager = QV;
        manager[show_hud] = true;
    }
    line(3);
    level_fade_out_ticks = 0;
    line(4);
    if (IsLive(cage)) instance_destroy(cage);
    cage = noone;
    line(5);
    {
        const Value list = friends;
        for (int32_t i = 0; i < array_length(list).Int(); ++i) {
            const Value f = list[i];
            if (IsLive(f)) instance_destroy(f);
        }
        friends = Array();
    }
    line(6);
    cage_stage = 0;
    line(7);
    instance_destroy(obj_brimble_wall);
    instance_destroy(obj_brimble_slime_laser);
    line(8);
    shield_angle = 0;
    shield_pieces = shield_start;
    timr = 0;
    timr2 = 0;
    line(9);
    const int64_t n = static_cast<int64_t>(Value(shield_start).Real());
    for (int64_t i = 0; i < n; ++i) {
        create_actor_instance(x, y, layer, obj_brimble_wall, Struct({{piece_number, integer(i)}}));
    }
    line(10);
    {
        const Value list = active_instances;
        for (int32_t i = 0; i < array_length(list).Int(); ++i) instance_destroy(list[i]);
        line(11);
        array_resize(list, 0);
    }
    return kit::Value();
}

} // namespace game
