// obj_brimble_wall: one piece of the shield ring that orbits the Brimble
// boss. Each frame a whole piece places itself at the middle of its arc of
// the boss's ring and pushes the player outward; the boss asks it whether
// its gap faces forward. The player's plane only makes it flash; any other
// attacker breaks it, and the attacker goes, leaving a bonus onion. A broken
// piece waits, hidden, until the hurt boss calls every piece back: then
// metal bits gather into the boss for two seconds and the piece is whole.

#include "game/enemies/bosses/brimble/BrimblePartsNames.h"

namespace game {

namespace enemies::brimble_parts::wall {

const kit::Script& CircleStateFn = anon_40_1_40_qvl_Object_obj_brimble_wall_Create_0;
const kit::Script& IsOpenForwardFn = anon_40_2_40_qvl_Object_obj_brimble_wall_Create_0;
const kit::Script& OnHitFn = anon_40_3_40_qvl_Object_obj_brimble_wall_Create_0;
const kit::Script& OnHitOtherFn = anon_40_4_40_qvl_Object_obj_brimble_wall_Create_0;
const kit::Script& DeathFn = anon_40_5_40_qvl_Object_obj_brimble_wall_Create_0;
const kit::Script& ReturnFn = anon_40_6_40_qvl_Object_obj_brimble_wall_Create_0;
const kit::Script& GatherFn = anon_40_7_40_qvl_Object_obj_brimble_wall_Create_0;

// A gap counts as forward within this many degrees of straight left.
constexpr double kForwardSlack = 4, kForward = 180;
// The hurt flash, in frames.
constexpr double kFlash = 12;
// The return: one gathering bit every 8 frames, spawned this far outside
// the ring, and the sound's gap in milliseconds.
constexpr double kGatherEvery = 8, kGatherOut = 16, kReturnSoundGap = 200;
// The bonus onion a spent attacker leaves drifts left.
constexpr double kOnionDrift = -2;

Value ExplosionSetup(const Value& t)
{
    return Struct({{ignore_cull_test, true}, {sprite_index, spr_train}, {hb_team, t}, {triggers_combo, false}});
}

} // namespace enemies::brimble_parts::wall

void Object_obj_brimble_wall_PreCreate_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    event_inherited();
    line(2);
    piece_number = 0;
    ignore_cull_test = true;
}

void Object_obj_brimble_wall_Create_0()
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::wall;
    line(1);
    event_inherited();
    line(2);
    RemoveComponent(death_component);
    RemoveComponent(dying_component);
    line(3);
    has_ini_hitbox = false;
    has_ini_hurtbox = false;
    hitbox_enabled = true;
    max_hits = 1;
    respawn_timer = 0;
    respawn_ticks = 120;
    r_offset = irandom_range(-2, 2);
    node_i = Value(piece_number) % Value(4);
    hurt_t = 0;
    line(4);
    circle_state = method(CircleStateFn);
    IsOpenForward = method(IsOpenForwardFn);
    ini_state = circle_state;
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
    line(5);
    AddToSelfDeathEvents(method(DeathFn));
    AddToSelfResurrectedEvents(method(ReturnFn));
}

// Draw: the piece's sprite and its shadow, the hurt look while the flash
// runs; a piece that is not whole hides once its flash has ended.
void Object_obj_brimble_wall_Draw_0()
{
    using namespace enemies::brimble_parts;
    line(1);
    Value spr = spr_brimble_wall;
    line(2);
    if (hurt_t > 0) {
        hurt_t -= 1;
        spr = spr_brimble_wall_hurt;
        if (hurt_t == 0 && death_state != Value(ALIVE)) visible = false;
    }
    line(3);
    node_i = (Value(node_i) + sprite_get_speed(spr) / game_get_speed(0)) % sprite_get_number(spr);
    line(4);
    draw_sprite_ext(spr, node_i, Value(x) + Value(2), Value(y) + Value(2), xscale, yscale, 0, kShadowColour, 0.5);
    line(5);
    draw_sprite_ext(spr, node_i, x, y, xscale, yscale, 0, kWhite, 1);
}

// circle_state(): placed at the middle of its arc, a little inside the
// ring, with fresh boxes when they were taken; the player inside is pushed
// outward through the piece's middle.
kit::Value Script_anon_40_1_40_qvl_Object_obj_brimble_wall_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    line(1);
    const Value boss = obj_boss_brimble;
    const Value sa = boss[shield_angle], n = boss[shield_pieces], r = boss[shield_radii];
    line(2);
    x = boss[x];
    y = boss[y];
    line(3);
    const Value slice = Value(360) / n;
    const Value a1 = sa + Value(piece_number) * slice, a2 = sa + (Value(piece_number) + Value(1)) * slice;
    line(4);
    iangle = (a1 + a2) / Value(2) + Value(90);
    image_angle = 0;
    line(5);
    const Value mid = Value(iangle) - Value(90);
    const Value d = r * boss[shield_orbit] - Value(sprite_height) / Value(2);
    line(6);
    x += lengthdir_x(d, mid);
    y += lengthdir_y(d, mid);
    line(7);
    if (Value(hitbox_enabled).Truth() && !hitbox_exists().Truth()) {
        create_hitbox(x, y, spr_brimble_wall, undefined, undefined, ini_team, false);
    }
    line(8);
    if (!hurtbox_exists().Truth()) create_hurtbox(x, y, spr_brimble_wall, ini_team);
    line(9);
    const Value p = instance_place(x, y, obj_tumbo);
    if (p != Value(noone)) {
        const Value out = Value(iangle) + Value(90);
        p[hspd] = p[hspd] - lengthdir_x(1, out);
        p[vspd] = p[vspd] - lengthdir_y(1, out);
    }
    line(10);
    update_bboxes();
    return Value();
}

// IsOpenForward(base, slice): whether this piece's arc, laid from base in
// arcs of slice degrees, is a gap facing forward; if so the ring is turned
// to face it exactly.
kit::Value Script_anon_40_2_40_qvl_Object_obj_brimble_wall_Create_0(kit::Args args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::wall;
    const Value base = args[0], slice = args[1];
    line(1);
    const Value a1 = base + Value(piece_number) * slice, a2 = base + (Value(piece_number) + Value(1)) * slice;
    const Value mid = (a1 + a2) / Value(2);
    line(2);
    const Value diff = angle_difference(kForward, mid);
    line(3);
    const bool open = abs_of(diff) <= Value(kForwardSlack) && death_state != Value(integer(ALIVE));
    line(4);
    if (!open) return false;
    const Value boss = obj_boss_brimble;
    boss[shield_angle] = boss[shield_angle] + diff;
    return true;
}

// on_hit(hit_dir): the plane is refused with a flash; any other attacker
// breaks the piece and is spent, leaving a bonus onion behind.
kit::Value Script_anon_40_3_40_qvl_Object_obj_brimble_wall_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::wall;
    line(1);
    if (death_state != Value(ALIVE)) return true;
    line(2);
    const Value owner = hit_owner;
    if (IsLive(owner) && owner[object_index] != Value(obj_tumbo) &&
        variable_instance_exists_b(owner, "max_hits"_s).Truth() && owner[hits] >= owner[max_hits]) {
        return true;
    }
    line(3);
    const bool ready = hurt_t <= 0;
    if (ready) {
        hurt_t = kFlash;
        node_i = 0;
    }
    line(4);
    if (Value(hit_flags) != Value(integer(kPlayerFlags))) {
        hurt_t = kFlash;
        hits += 1;
        if (hits >= max_hits) {
            static_get(DebrisTypes)[fx::debris::MetalDebris][fx::debris::CreateAt](x, y, Value(depth) - Value(1));
            instance_create_depth(x, y, Value(depth) - Value(2), obj_explosion, ExplosionSetup(integer(3)));
            PlatterPlay("explosion"_s, undefined, undefined, undefined, undefined, undefined);
            screenpause(8);
            screenshake(6, 3);
            with(obj_boss_brimble, [&] {
                xgum = 1.35;
                ygum = 0.75;
                AddGummy(0.85, 1.15, 5);
                AddGummy(1, 1, 7);
                rock_spd += choose(-3.5, 3.5);
                return false;
            });
            KillActor(true);
        }
        // The attacker is spent whether or not the piece broke.
        with(owner, [&] {
            destroy_hitbox();
            destroy_hurtbox();
            hits = max_hits;
            timr = 100000;
            const Value onion = create_actor_instance(x, y, layer, obj_onion_bonus, Struct({{spawned, true}}));
            onion[hspeed] = kOnionDrift;
            KillActor(true);
        });
        return Value();
    }
    line(5);
    if (ready) {
        PlayOnce("coin_sweat"_s);
        static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateSilentAt](x, y, Value(depth) - Value(1));
    }
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[force_hit] = true;
    res[hit_fail] = true;
    return res;
}

// on_hit_other(hurtbox, flags, hit_dir): the piece's hitbox hurts only the
// player.
kit::Value Script_anon_40_4_40_qvl_Object_obj_brimble_wall_Create_0(kit::Args args)
{
    using namespace enemies::brimble_parts;
    const Value hurtbox = args[0];
    line(1);
    const Value res = Value(HITBOX)[get_on_hit_other_results_struct](hurtbox);
    line(2);
    const Value owner = hurtbox[owner_v];
    if (!(IsLive(owner) && owner[object_index] == Value(obj_tumbo))) res[hit_success] = false;
    line(3);
    return res;
}

// The death callback, once when the piece breaks: no boxes, visible only
// for the rest of its flash, then out of play until the boss calls it back.
kit::Value Script_anon_40_5_40_qvl_Object_obj_brimble_wall_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    line(1);
    destroy_hitbox();
    destroy_hurtbox();
    line(2);
    visible = hurt_t > 0;
    line(3);
    death_state = integer(DEACTIVATED);
    return Value();
}

// The return, once a frame: hidden, one sound for all the pieces that start
// together, a gathering bit every 8 frames from the piece's own offset, and
// after 120 frames the piece whole again and every bit gone.
kit::Value Script_anon_40_6_40_qvl_Object_obj_brimble_wall_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    using namespace enemies::brimble_parts::wall;
    line(1);
    if (hurt_t <= 0) visible = false;
    line(2);
    if (respawn_timer == 0) PlayOnce(snd_sfx_134, kReturnSoundGap);
    line(3);
    const Value since = Value(respawn_timer) - Value(r_offset);
    if (since >= Value(0) && since % Value(kGatherEvery) == Value(0)) {
        const Value ang = random_b(360);
        Value dx, dy, p;
        with(obj_boss_brimble, [&] {
            dx = lengthdir_x(Value(shield_radii) + Value(kGatherOut), ang);
            dy = lengthdir_y(Value(shield_radii) + Value(kGatherOut), ang);
            p = instance_create_depth(Value(x) + dx, Value(y) + dy, Value(depth) - Value(1), obj_metal,
                                      Struct({{ignore_cull_test, true}}));
            return false;
        });
        const Value rot = random_range(-6, 6);
        with(p, [&] {
            AddGummy(2, 2, 8);
            AddGummy(0, 0, 30, 100);
        });
        const Value m = Struct({{xo, dx}, {yo, dy}, {inst, p}, {rot_spd, rot}});
        m[func] = method(m, GatherFn);
        p[Update] = m[func];
    }
    line(4);
    respawn_timer += 1;
    if (respawn_timer >= respawn_ticks) {
        instance_destroy(obj_metal);
        hits = 0;
        respawn_timer = 0;
        visible = true;
        death_state = integer(ALIVE);
    }
    return Value();
}

// The gathering bit's update, bound to its controller: it spins and closes
// in on the boss, each axis by its share of the start offset over the
// distance left, so it speeds up and never overshoots; it rides along with
// the boss's vertical movement and goes once it reaches the boss.
kit::Value Script_anon_40_7_40_qvl_Object_obj_brimble_wall_Create_0(kit::Args)
{
    using namespace enemies::brimble_parts;
    line(1);
    const Value c = self;
    const Value ox = c[xo], oy = c[yo], spin = c[rot_spd];
    with(c[inst], [&] {
        const Value boss = obj_boss_brimble;
        const Value d = distance_to_object(obj_boss_brimble);
        line(2);
        iangle += spin;
        line(3);
        if (d < Value(1)) {
            instance_destroy();
            return false;
        }
        x = approach(x, boss[x], abs_of(ox) / d);
        y = approach(y, boss[y], abs_of(oy) / d);
        line(4);
        y += boss[y] - boss[yprevious];
        return false;
    });
    return Value();
}

} // namespace game
