// The actor parent ACTOR: the common state of everything in a level that
// moves, fights or breaks, its re-initialisation ini and room set-up, the
// death state machine, the boxes that follow it, the one-shot forced move,
// the combo hook, the floor-break kill, and its shadowed drawing.

#include "game/core/UpdateNames.h"
#include "game/kit/Maths.h"
#include "game/kit/Primitives.h"

namespace game {

namespace core::actor {

using namespace core::update;

Builtin event_inherited{"event_inherited"}, sprite_get_speed{"sprite_get_speed"},
    sprite_get_speed_type{"sprite_get_speed_type"}, sprite_exists{"sprite_exists"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"},
    instance_place_list{"instance_place_list"};

// The actor's functions, by what they are.
const kit::Script& PowerstateDataHolderFn = anon_40_1_40_qvl_Object_ACTOR_Create_0;
const kit::Script& ComboPredicateFn = anon_40_2_40_qvl_Object_ACTOR_Create_0;
const kit::Script& IniStateFn = anon_40_3_40_qvl_Object_ACTOR_Create_0;
const kit::Script& UpdateBboxesFn = anon_40_4_40_qvl_Object_ACTOR_Create_0;
const kit::Script& RootIniFn = anon_40_5_40_qvl_Object_ACTOR_Create_0;
const kit::Script& IniFn = anon_40_6_40_qvl_Object_ACTOR_Create_0;
const kit::Script& ForceMoveFn = anon_40_7_40_qvl_Object_ACTOR_Create_0;
const kit::Script& KillActorFn = anon_40_8_40_qvl_Object_ACTOR_Create_0;
const kit::Script& DeactivateActorFn = anon_40_9_40_qvl_Object_ACTOR_Create_0;
const kit::Script& IsDeadFn = anon_40_10_40_qvl_Object_ACTOR_Create_0;
const kit::Script& IsDyingFn = anon_40_11_40_qvl_Object_ACTOR_Create_0;
const kit::Script& JustDiedFn = anon_40_12_40_qvl_Object_ACTOR_Create_0;
const kit::Script& IncreaseComboFn = anon_40_13_40_qvl_Object_ACTOR_Create_0;
const kit::Script& Chew5GumFn = anon_40_14_40_qvl_Object_ACTOR_Create_0;
const kit::Script& KillAboveOnDeathFn = anon_40_15_40_qvl_Object_ACTOR_Create_0;

// A box turned to face as the actor does: each scale's sign follows the
// actor's, its size stays; the angle is the actor's. Every actor turns both
// its boxes each frame, so the signs come from the kit's sign, which works
// reals out in place.
void FaceLikeOwner(const Value& box, const Value& owner_xscale, const Value& owner_yscale, const Value& angle)
{
    with(box, [&] {
        const Value box_xscale = image_xscale;
        if (kit::sign(box_xscale) != kit::sign(owner_xscale)) image_xscale = -box_xscale;
        const Value box_yscale = image_yscale;
        if (kit::sign(box_yscale) != kit::sign(owner_yscale)) image_yscale = -box_yscale;
        image_angle = angle;
    });
}

} // namespace core::actor

void Object_ACTOR_Create_0()
{
    using namespace core::actor;
    line(1);
    event_inherited();
    line(2);
    ignore_owp = false;
    update_gum = true;
    ialpha = 1;
    hit_cooldown = 0;
    gum_default = Struct({{x_spd, 0.1}, {y_spd, 0.1}, {x_orig, 0.1}, {y_orig, 0.1}});
    PowerstateDataHolder = method(undefined, PowerstateDataHolderFn);
    starting_layer = layer;
    old_iindex = 0;
    actor_team = integer(0);
    powerlevel = integer(0);
    x_last = x;
    y_last = y;
    starting_x = x;
    starting_y = y;
    gummy_freeze_timer = 0;
    xgum = 1;
    ygum = 1;
    xscale = 1;
    yscale = 1;
    move_dir = 0;
    spd = 0;
    accel = 0;
    sprite_override_timer = 0;
    hspd = 0;
    vspd = 0;
    destroys_on_dying = false;
    scale_factor = 1;
    my_hitbox = noone;
    my_hurtbox = noone;
    timr = 0;
    timr2 = 0;
    can_start_combo = false;
    starts_combo = can_start_combo;
    combo_added = 1;
    combo_predicate = method(ComboPredicateFn);
    has_ini_hitbox = false;
    has_ini_hurtbox = true;
    hitbox_destroy_on_hit = false;
    revive_state = integer(3);
    idle_sprite = sprite_index;
    line(3);
    // A sprite-less actor keeps the default speed rather than asking a
    // sprite that is not there.
    ini_ispeed = 0.1;
    if (sprite_exists(sprite_index).Truth() && sprite_get_speed_type(sprite_index) == 1) {
        ini_ispeed = sprite_get_speed(sprite_index);
    }
    line(4);
    ini_state = method(IniStateFn);
    ini_team = integer(2);
    ini_hurt_team = ini_team;
    ini_hit_team = ini_team;
    hit_x_offset = 0;
    hit_y_offset = 0;
    hurt_x_offset = 0;
    hurt_y_offset = 0;
    update_bboxes = method(UpdateBboxesFn);
    __root_ini = method(RootIniFn);
    forced_to_move = false;
    ini = method(IniFn);
    ForceMove = method(ForceMoveFn);
    KillActor = method(KillActorFn);
    DeactivateActor = method(DeactivateActorFn);
    IsDead = method(IsDeadFn);
    IsDying = method(IsDyingFn);
    JustDied = method(JustDiedFn);
    IncreaseCombo = method(IncreaseComboFn);
    RoomIni = __root_ini;
    Chew5Gum = method(Chew5GumFn);
    kill_above_on_death = method(KillAboveOnDeathFn);
}

// Draw: a shadow 2 pixels right and below at half alpha, then the actor,
// both through the kit's draw_sprite_ext: every actor in a level draws twice
// a frame, and its reals need no call through the built-in table.
void Object_ACTOR_Draw_0()
{
    using namespace core::actor;
    line(1);
    if (sprite_index <= -1) return;
    const Value sx = xscale * xgum, sy = yscale * ygum;
    line(2);
    kit::draw_sprite_ext(sprite_index, iindex, x + 2, y + 2, sx, sy, iangle, 0x151515, 0.5);
    line(3);
    kit::draw_sprite_ext(sprite_index, iindex, x, y, sx, sy, iangle, 0xFFFFFF, ialpha);
}

// Clean Up: the boxes go with the actor (when the root made it for real).
void Object_ACTOR_CleanUp_0()
{
    using namespace core::actor;
    line(1);
    if (QV_exists.get().Truth()) {
        destroy_hitbox();
        destroy_hurtbox();
    }
}

// PowerstateDataHolder(on_enter, on_update, on_leave).
kit::Value Script_anon_40_1_40_qvl_Object_ACTOR_Create_0(kit::Args args)
{
    using namespace core::actor;
    line(1);
    on_enter = args[0];
    on_update = args[1];
    on_leave = args[2];
    return Value();
}

// combo_predicate(dir, attacker): no hit on a plain actor counts.
kit::Value Script_anon_40_2_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    return false;
}

// ini_state(): the empty state.
kit::Value Script_anon_40_3_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    return kit::Value();
}

// update_bboxes(with_cooldown): the boxes placed, flipped and turned as the actor.
kit::Value Script_anon_40_4_40_qvl_Object_ACTOR_Create_0(kit::Args args)
{
    using namespace core::actor;
    const bool with_cooldown = args.opt(0, false).Truth();
    line(1);
    // The actor's place and scales are read once: placing a box moves only
    // the box, never its owner.
    const Value ax = x, ay = y, sx = xscale, sy = yscale;
    game::set_hitbox_position(ax + Value(hit_x_offset) * sx, ay + Value(hit_y_offset) * sy);
    line(2);
    game::set_hurtbox_position(ax + Value(hurt_x_offset) * sx, ay + Value(hurt_y_offset) * sy);
    line(3);
    const Value angle = image_angle;
    FaceLikeOwner(my_hitbox, sx, sy, angle);
    line(4);
    FaceLikeOwner(my_hurtbox, sx, sy, angle);
    if (with_cooldown) {
        const Value cooldown = hit_cooldown;
        with(my_hurtbox, [&] { pause_frames = cooldown; });
    }
    return Value();
}

// __root_ini(), the actor's RoomIni: ini registered for the events its
// revive_state names, then the room-start components.
kit::Value Script_anon_40_5_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    using namespace core::actor;
    line(1);
    if (variable_instance_exists(id, "ini"_s).Truth()) {
        const int64_t flags = Value(revive_state).Int64();
        if ((flags & 1) != 0) AddToRoomStartEvents(ini);
        if ((flags & 2) != 0) AddToPlayerResurrectedEvents(ini);
        if ((flags & 4) != 0) AddToSelfResurrectedEvents(ini);
    }
    line(2);
    RoomStart();
    return Value();
}

// ini(): back to the starting condition, with fresh boxes.
kit::Value Script_anon_40_6_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    using namespace core::actor;
    line(1);
    x = xstart;
    y = ystart;
    line(2);
    powerlevel = integer(0);
    line(3);
    x_last = x;
    y_last = y;
    starting_x = x;
    starting_y = y;
    line(4);
    gummy_freeze_timer = 0;
    array_resize(gummies, 0);
    line(5);
    move_dir = 0;
    accel = 0;
    sprite_override_timer = 0;
    grounded = false;
    line(6);
    xscale = image_xscale;
    yscale = image_yscale;
    line(7);
    starts_combo = can_start_combo;
    line(8);
    timr = 0;
    timr2 = 0;
    wait = 100;
    hspd = 0;
    vspd = 0;
    xgum = 1;
    ygum = 1;
    hits = 0;
    super_dead = false;
    iangle = 0;
    line(9);
    ispeed = ini_ispeed;
    visible = true;
    sprite_index = idle_sprite;
    line(10);
    const Value rest = gum_default;
    rest[x_spd] = rest[x_orig];
    rest[y_spd] = rest[y_orig];
    line(11);
    forced_to_move = false;
    line(12);
    if (has_ini_hitbox.get().Truth()) {
        create_hitbox(x, y, sprite_index, undefined, undefined, ini_team, hitbox_destroy_on_hit);
    }
    line(13);
    if (has_ini_hurtbox.get().Truth()) create_hurtbox(x, y, sprite_index, ini_team);
    line(14);
    state = ini_state;
    line(15);
    death_state = integer(ALIVE);
    death_time = -1;
    return Value();
}

// ForceMove(h, v): one move by (h, v) through collide per step, the speeds kept.
kit::Value Script_anon_40_7_40_qvl_Object_ACTOR_Create_0(kit::Args args)
{
    using namespace core::actor;
    line(1);
    if (forced_to_move.get().Truth()) return Value();
    line(2);
    const Value kept_h = hspd, kept_v = vspd;
    hspd = args[0];
    vspd = args[1];
    line(3);
    collide(undefined, undefined);
    line(4);
    hspd = kept_h;
    vspd = kept_v;
    forced_to_move = true;
    return Value();
}

// KillActor(skip_dying): alive to dying, dying (or skipped) to dead.
kit::Value Script_anon_40_8_40_qvl_Object_ACTOR_Create_0(kit::Args args)
{
    using namespace core::actor;
    const bool skip_dying = args.opt(0, false).Truth();
    line(1);
    ignore_cull_test = true;
    line(2);
    if (!skip_dying && death_state != DYING) {
        if (death_state == ALIVE) {
            visible = true;
            ran_first_death_trigger = false;
            death_state = integer(DYING);
        }
    } else {
        line(3);
        death_state = integer(DEAD);
        ran_first_death_trigger = true;
    }
    line(4);
    if (destroys_on_dying.get().Truth()) instance_destroy();
    return Value();
}

// DeactivateActor(): out of every phase, hidden, without boxes.
kit::Value Script_anon_40_9_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    using namespace core::actor;
    line(1);
    death_state = integer(DEACTIVATED);
    visible = false;
    destroy_hitbox();
    destroy_hurtbox();
    return Value();
}

kit::Value Script_anon_40_10_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    using namespace core::actor;
    line(1);
    return IsAsleep();
}

kit::Value Script_anon_40_11_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    using namespace core::actor;
    line(1);
    return IsGoingToSleep();
}

kit::Value Script_anon_40_12_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    using namespace core::actor;
    line(1);
    return JustSlept();
}

// IncreaseCombo(dir, attacker): the combo grows by combo_added when the
// predicate accepts the hit.
kit::Value Script_anon_40_13_40_qvl_Object_ACTOR_Create_0(kit::Args args)
{
    using namespace core::actor;
    line(1);
    if (!combo_added.get().Truth()) return Value();
    line(2);
    if (combo_predicate(args[0], args[1]).Truth()) {
        const Value added = combo_added;
        const Value manager = Value(QV);
        manager[combo] = manager[combo] + added;
    }
    return Value();
}

// Chew5Gum(gum): nothing beyond taking its default.
kit::Value Script_anon_40_14_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    return kit::Value();
}

// kill_above_on_death(): what stands on the actor and dies with its floor
// is hit from below, or destroyed when it cannot be hit.
kit::Value Script_anon_40_15_40_qvl_Object_ACTOR_Create_0(kit::Args)
{
    using namespace core::actor;
    line(1);
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    const Value list = s[c_list];
    line(2);
    ds_list_clear(list);
    line(3);
    const Value n = instance_place_list(x, y - 2, get_killed_when_floor_breaks(), list, false);
    line(4);
    for (int32_t i = 0; i < n.Int(); ++i) {
        const Value inst = ds_list_find_value(list, i);
        if (variable_instance_exists(inst, "on_hit"_s).Truth()) {
            inst[on_hit](90);
        } else {
            instance_destroy(inst);
        }
    }
    return Value();
}

} // namespace game
