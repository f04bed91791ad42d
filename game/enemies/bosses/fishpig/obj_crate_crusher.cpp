// obj_crate_crusher: a heavy crate hanging in the fishpig boss's room. Sent
// down, it falls with a slowly growing speed, blinks a marker where it will
// land, lands on the floor or on an earlier crate and stands there as a
// solid. A player caught under it is pushed down with it and dies against
// another solid, or at once when still inside it on landing. A hit of one
// kind breaks it; the final crusher falls on the boss and breaks there.

#include "game/enemies/bosses/fishpig/FishpigNames.h"

namespace game {

namespace enemies::bosses::fishpig {

const kit::Script& BreakDebrisFn = anon_40_1_40_qvl_Object_obj_crate_crusher_Create_0;
const kit::Script& AwaitingFn = anon_40_2_40_qvl_Object_obj_crate_crusher_Create_0;
const kit::Script& FallingFn = anon_40_3_40_qvl_Object_obj_crate_crusher_Create_0;
const kit::Script& BeginFn = anon_40_4_40_qvl_Object_obj_crate_crusher_Create_0;
const kit::Script& CrateOnHitFn = anon_40_5_40_qvl_Object_obj_crate_crusher_Create_0;
const kit::Script& CrushFn = anon_40_6_40_qvl_Object_obj_crate_crusher_Create_0;

// The solid's sprites are 16 pixels square.
constexpr double kSolidSize = 16;
constexpr double kFallAccel = 0.03, kCrushAccel = 0.3, kCrushMax = 10, kBossReach = 32;
// The blink of the landing marker and of the first crate's beep, in ms.
constexpr double kBlinkMs = 150;
// Only this hitter, with these flags, breaks a crate.
constexpr double kBreakFlags = 2;
constexpr double kWhite = 16777215;

// The crate's own solid, 201 scaled to the crate, on "front_layer".
Value MakeSolid()
{
    return instance_create_layer(Value(x) + solid_xoff, Value(y) + solid_yoff, "front_layer"_s, obj_solid,
                                 Struct({{image_xscale, Value(solid_width) / kSolidSize},
                                         {image_yscale, Value(solid_height) / kSolidSize}}));
}

bool Blink()
{
    return std::fmod(std::floor(Value(current_time).Real() / kBlinkMs), 2.0) == 0;
}

} // namespace enemies::bosses::fishpig

using namespace enemies::bosses::fishpig;

void Object_obj_crate_crusher_PreCreate_0()
{
    line(1);
    event_inherited();
    line(2);
    // The crate keeps the sprite it was placed with.
    const Value placed = sprite_index;
    sprite_index = placed;
}

void Object_obj_crate_crusher_Create_0()
{
    line(1);
    event_inherited();
    line(2);
    solid_width = sprite_width;
    solid_height = sprite_height;
    solid_xoff = Value(solid_width) / 2;
    solid_yoff = Value(solid_height) / 2;
    timr = 0;
    has_ini_hitbox = false;
    my_solid = MakeSolid();
    collision_dist = -1;
    first_faller = false;
    blink_prev = false;
    line(3);
    break_debris = method(BreakDebrisFn);
    awaiting_state = method(AwaitingFn);
    ini_state = awaiting_state;
    falling_state = method(FallingFn);
    Begin = method(BeginFn);
    on_hit = method(CrateOnHitFn);
    crush_fishpig_state = method(CrushFn);
}

// break_debris(): three silent bursts across the crate's middle.
kit::Value Script_anon_40_1_40_qvl_Object_obj_crate_crusher_Create_0(kit::Args)
{
    line(1);
    const Value left = Value(x) - Value(sprite_xoffset) * image_xscale;
    const Value middle = Value(y) - Value(sprite_yoffset) * image_yscale + Value(sprite_height) / 2;
    line(2);
    const Value impact = static_get(DebrisTypes)[fx::debris::ImpactDebris];
    const Value d = Value(depth) - 1;
    impact[fx::debris::CreateSilentAt](left, middle, d);
    impact[fx::debris::CreateSilentAt](left + Value(sprite_width) / 2, middle, d);
    impact[fx::debris::CreateSilentAt](left + sprite_width, middle, d);
    return kit::Value();
}

// awaiting_state(): hanging or landed, the solid kept under the crate (its
// mask back too, after a break). A crusher that lost its solid on the boss
// gets a new one after the player's resurrection has put it back.
kit::Value Script_anon_40_2_40_qvl_Object_obj_crate_crusher_Create_0(kit::Args)
{
    line(1);
    timr = 0;
    line(2);
    iindex = image_index;
    line(3);
    if (!IsLive(my_solid)) my_solid = MakeSolid();
    const Value solid = my_solid;
    solid[sprite_index] = spr_solid;
    solid[mask_index] = spr_solid;
    line(4);
    solid[y] = Value(y) + solid_yoff;
    return kit::Value();
}

// falling_state(): the fall, its marker and beep, the landing, and the
// player caught under it.
kit::Value Script_anon_40_3_40_qvl_Object_obj_crate_crusher_Create_0(kit::Args)
{
    line(1);
    if (collision_dist == -1) {
        first_faller = true;
        const Value floor_inst =
            collision_rectangle(bbox_left, bbox_bottom, bbox_right, Value(room_height) + 1000, obj_crate_floor, false,
                                true);
        const Value d = floor_inst != noone ? Value(floor_inst[bbox_top]) - 1 - bbox_bottom
                                            : Value(distance_to_object(obj_crate_floor));
        with(obj_crate_crusher, [&] { collision_dist = d; });
    }
    line(2);
    vspd += kFallAccel;
    line(3);
    const bool blink = Blink();
    line(4);
    if (Value(first_faller).Truth() && blink && !Value(blink_prev).Truth()) PlatterPlay(snd_sfx_151);
    line(5);
    blink_prev = blink;
    line(6);
    Value caught = noone;
    with(my_solid, [&] { caught = instance_place(x, y, obj_tumbo); });
    line(7);
    const Value found = instance_place(x, Value(y) + vspd, Array(obj_crate_floor, obj_crate_crusher));
    if (found != noone) {
        y += Value(found[bbox_top]) - 1 - bbox_bottom;
        vspd = 0;
        state = awaiting_state;
        PlatterPlay(snd_sfx_137);
        const Value impact = static_get(DebrisTypes)[fx::debris::ImpactDebris];
        const Value line_y = Value(y) + sprite_height, d = Value(depth) - 1;
        impact[fx::debris::CreateAt](x, line_y, d);
        impact[fx::debris::CreateAt](Value(x) + Value(sprite_width) / 2, line_y, d);
        impact[fx::debris::CreateAt](Value(x) + sprite_width, line_y, d);
    }
    line(8);
    y += vspd;
    line(9);
    const Value solid = my_solid;
    if (IsLive(solid)) solid[y] = Value(y) + solid_yoff;
    line(10);
    const Value crate = id;
    const Value step_x = sign(hspd), step_y = sign(vspd);
    const bool landed = vspd == 0;
    with(caught, [&] {
        if (death_state != Value(ALIVE)) return;
        if (landed) {
            KillActor();
            return;
        }
        // Any solid but the crate's own squashes the player, not only the
        // plain solid object: a floor of another kind would let the push
        // walk the player through it.
        const Value solids = get_solid_types();
        bool squashed = false;
        while (!squashed && place_meeting(x, y, crate).Truth()) {
            x += step_x;
            y += step_y;
            const Value hit = instance_place(x, y, solids);
            squashed = hit != noone && hit != solid;
        }
        if (squashed) KillActor();
    });
    return kit::Value();
}

// Begin(): sent down.
kit::Value Script_anon_40_4_40_qvl_Object_obj_crate_crusher_Create_0(kit::Args)
{
    line(1);
    state = falling_state;
    return kit::Value();
}

// on_hit(): every hit is skipped; object 240's hit with flags 2 breaks the
// crate, whose solid stays with the empty mask.
kit::Value Script_anon_40_5_40_qvl_Object_obj_crate_crusher_Create_0(kit::Args)
{
    line(1);
    const Value r = Value(HURTBOX)[get_on_hit_results_struct]();
    line(2);
    r[skip_hit] = true;
    line(3);
    const Value attacker = hit_owner;
    if (IsLive(attacker) && attacker[object_index] == Value(obj_crate_wrecking_ball) && hit_flags == kBreakFlags) {
        death_state = integer(DEACTIVATED);
        const Value solid = my_solid;
        // The solid's object has a mask of its own, which the sprite alone
        // would leave standing in the way.
        if (IsLive(solid)) {
            solid[sprite_index] = spr_empty_mask;
            solid[mask_index] = spr_empty_mask;
        }
        static_get(DebrisTypes)[fx::debris::MetalDebris][fx::debris::CreateAt](x, y, Value(depth) - 1);
        break_debris();
        visible = false;
        destroy_hurtbox();
    }
    line(4);
    return r;
}

// crush_fishpig_state(): the final crusher's fast fall without a solid,
// breaking on the boss and starting its death.
kit::Value Script_anon_40_6_40_qvl_Object_obj_crate_crusher_Create_0(kit::Args)
{
    line(1);
    vspd = clamp(Value(vspd) + kCrushAccel, 0, kCrushMax);
    line(2);
    with(my_solid, [] { instance_destroy(); });
    line(3);
    collide(undefined, undefined);
    line(4);
    if (place_meeting(x, Value(y) - kBossReach, obj_boss_fishpig).Truth()) {
        death_state = integer(DEACTIVATED);
        visible = false;
        destroy_hurtbox();
        const Value left = Value(x) - Value(sprite_xoffset) * image_xscale;
        const Value metal = static_get(DebrisTypes)[fx::debris::MetalDebris];
        for (int32_t i = 0; i < 5; ++i) metal[fx::debris::CreateAt](left + random_of(sprite_width), y, Value(depth) - 1);
        break_debris();
        screenshake(4, 5);
        with(obj_boss_fishpig, [] {
            if (Value(state) != Value(dying_like_a_pig)) start_death();
        });
    }
    return kit::Value();
}

// Draw: the landing marker blinks while the crate falls, then the crate.
void Object_obj_crate_crusher_Draw_0()
{
    line(1);
    if (Value(state) == Value(falling_state) && Blink()) {
        draw_sprite_ext(spr_crate_marker, 0, xstart, Value(ystart) + collision_dist, image_xscale, image_yscale, 0,
                        kWhite, 1);
    }
    line(2);
    event_inherited();
}

} // namespace game
