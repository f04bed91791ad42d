// A race spectator obj_race_crowd: sunk below its ground line while the
// room has a podium, it rises when the podium does (later the farther it
// stands), then plays its picture's animation. Once half up it can be
// knocked over by an attack or the flying trophy: it holds still, flies off
// the way it was struck, bounces, puffs dust, and bursts into four sparks.
// The player's respawn puts it back.

#include <cmath>

#include "game/race/RacePropsNames.h"

namespace game {

namespace race::crowd {

using namespace race::props;

const kit::Script& UpFn = anon_40_1_40_qvl_Object_obj_race_crowd_Create_0;
const kit::Script& HittableFn = anon_40_2_40_qvl_Object_obj_race_crowd_Create_0;
const kit::Script& HitFn = anon_40_3_40_qvl_Object_obj_race_crowd_Create_0;
const kit::Script& OnHitFn = anon_40_4_40_qvl_Object_obj_race_crowd_Create_0;
const kit::Script& IncreaseComboFn = anon_40_5_40_qvl_Object_obj_race_crowd_Create_0;
const kit::Script& ResetFn = anon_40_6_40_qvl_Object_obj_race_crowd_Create_0;
const kit::Script& HitsFn = anon_40_7_40_qvl_Object_obj_race_crowd_Create_0;
const kit::Script& TickFn = anon_40_8_40_qvl_Object_obj_race_crowd_Create_0;

constexpr double kRiseTime = 2.5;
// The sink spares two rows below the lowest drawn one.
constexpr double kSinkSpare = 2;
// The knock-over: the tick of the launch, of the last flight tick, and the
// dust-puff period (also the flicker's).
constexpr double kLaunchTick = 6, kLastTick = 66, kPuffEvery = 6;
constexpr double kGravity = 0.3, kWallDamp = 1.5, kFloorDamp = 1.1;
constexpr double kSparkSpeed = 0.9;
constexpr double kSparkAngles[] = {45, 135, 225, 315};
// The square the flying figure tests the ground and walls with, about its
// centre.
constexpr double kHitHalf = 5;
// The placeholder: its fill's alpha, the caption's line separation.
constexpr double kBoxAlpha = 0.5, kCaptionSep = 8;

bool IsSprite(const Value& s)
{
    return s != noone && sprite_exists(s).Truth();
}

// The launch velocity of a blow from ddir: sideways to the struck side, or
// straight up or down with twice the player's facing as drift.
void Launch()
{
    const Value d = ddir;
    const Value drift = instance_exists(obj_tumbo).Truth() ? Value(obj_tumbo)[xscale].get() * 2 : Value(0);
    if (d == 0) {
        hspd = 6;
        vspd = -4;
    } else if (d == 180) {
        hspd = -6;
        vspd = -4;
    } else if (d == 90) {
        hspd = drift;
        vspd = -8;
    } else {
        hspd = drift;
        vspd = 8;
    }
}

// One flight tick of the knocked-over figure.
void Fly(const Value& ground, const Value& walls, const Value& both)
{
    ang += Value(vspd) + Value(hspd) * 3;
    vspd += kGravity;
    if (Value(ghost).Truth()) {
        dx += hspd;
        dy += vspd;
        ghost = hits(dx, dy, both);
        return;
    }
    if (hits(Value(dx) + hspd, dy, walls).Truth()) {
        hspd = -Value(hspd) / kWallDamp;
        PlatterPlay("e_bounce"_s);
    }
    dx += hspd;
    if (hits(dx, Value(dy) + vspd, ground).Truth()) {
        vspd = -Value(vspd) / kFloorDamp;
        PlatterPlay("e_bounce"_s);
    }
    dy += vspd;
}

// The figure's end: four sparks, then gone.
void Burst()
{
    for (double a : kSparkAngles) {
        // A spark made out of the camera's view removes itself at once.
        const Value spark = instance_create_depth(dx, dy, Value(depth) - 1, obj_impact);
        with(spark, [&] {
            dir = a;
            spd = kSparkSpeed;
        });
    }
    dead = -1;
    visible = false;
}

} // namespace race::crowd

void Object_obj_race_crowd_PreCreate_0()
{
    using namespace race::crowd;
    line(1);
    event_inherited();
    line(2);
    art = noone;
    label = "crowd art"_s;
    hide = true;
    flip = false;
    rise_time = kRiseTime;
    rise_delay = 0;
    phase = -1;
}

void Object_obj_race_crowd_Create_0()
{
    using namespace race::crowd;
    line(1);
    event_inherited();
    line(2);
    gy = Value(bbox_bottom) + 1;
    sink = -1;
    sink0 = 0;
    rt = 0;
    dl = 0;
    rlen = 60;
    line(3);
    // A random point in one cycle of the animation, so that neighbours do
    // not cheer in step.
    if (Value(phase) >= 0) {
        ph = phase;
    } else if (IsSprite(art)) {
        ph = random(sprite_get_number(art) / max(1, sprite_get_speed(art)));
    } else {
        ph = 0;
    }
    line(4);
    xscale = Value(flip).Truth() ? -1 : 1;
    yscale = 1;
    dead = 0;
    ddir = 0;
    dx = 0;
    dy = 0;
    hspd = 0;
    vspd = 0;
    ang = 0;
    ghost = false;
    line(5);
    dspr = noone;
    if (IsSprite(art)) {
        const Value knocked = asset_get_index(string_of("{0}_dead"_s, sprite_get_name(art)));
        if (knocked >= 0) dspr = knocked;
    }
    line(6);
    up = method(UpFn);
    hittable = method(HittableFn);
    hit = method(HitFn);
    on_hit = method(OnHitFn);
    IncreaseCombo = method(IncreaseComboFn);
    reset = method(ResetFn);
    hits = method(HitsFn);
    tick = method(TickFn);
}

// Begin Step: the tick for the main update, and the reset for the respawn
// while the player is being restored.
void Object_obj_race_crowd_Step_1()
{
    using namespace race::crowd;
    line(1);
    array_push(Value(QV)[main_update_cbs], tick);
    line(2);
    if (PlayerRespawning()) array_push(Value(QV)[player_respawn_cbs], reset);
}

void Object_obj_race_crowd_Draw_0()
{
    using namespace race::crowd;
    line(1);
    if (Value(dead) != 0) {
        if (Value(dead) < 0 || std::fmod(Value(dead).Real(), kPuffEvery) == 0) return;
        const Value s = Value(dspr) == noone ? Value(art) : Value(dspr);
        const Value h = sprite_get_height(s) / 2;
        const Value a = Value(ang) - 90;
        draw_sprite_ext(s, 0, Value(dx) + lengthdir_x(h, a), Value(dy) + lengthdir_y(h, a), xscale, 1, ang, kWhite, 1);
        return;
    }
    line(2);
    if (Value(sink) < 0 || (Value(sink0) > 0 && Value(sink) >= sink0)) return;
    line(3);
    if (Value(art) != noone) {
        const Value ox = sprite_get_xoffset(art);
        const Value top = Value(gy) + sink - sprite_get_yoffset(art);
        const Value rows = min(sprite_get_height(art), Value(gy) - top);
        const Value w = sprite_get_width(art);
        if (rows > 0) {
            // In doubles the clock times the speed stays exact for ages; a
            // 32-bit product would wrap after some ten hours.
            const double clock = (Value(current_time).Real() + Value(ph).Real() * 1000) * sprite_get_speed(art).Real();
            const double frame = std::trunc(clock / 1000);
            const bool mirrored = Value(flip).Truth();
            const Value left = mirrored ? Value(x) - ox + w : Value(x) - ox;
            draw_sprite_part_ext(art, frame, 0, 0, w, rows, left, top, mirrored ? -1 : 1, 1, kWhite, 1);
        }
    } else {
        line(4);
        const Value top = Value(bbox_top) + sink;
        draw_set_alpha(kBoxAlpha);
        draw_set_colour(kBlack);
        draw_rectangle(bbox_left, top, bbox_right, bbox_bottom, false);
        draw_set_alpha(1);
        draw_set_colour(kYellow);
        draw_rectangle(bbox_left, top, bbox_right, bbox_bottom, true);
        draw_set_font(kPlaceholderFont);
        draw_set_halign(1);
        if (Value(sink) == 0)
            draw_text_ext(x, Value(bbox_top) + 4, label, kCaptionSep, Value(bbox_right) - bbox_left - 2);
        draw_set_halign(0);
        draw_set_colour(kWhite);
    }
    DrawDebugMask();
}

// up(delay): the rise, after delay ticks and rise_delay seconds.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_crowd_Create_0(kit::Args args)
{
    using namespace race::crowd;
    line(1);
    if (Value(rt) > 0 || Value(sink) <= 0) return Value();
    line(2);
    rt = 1;
    dl = round(args[0] + Value(rise_delay) * kTicksPerSecond);
    rlen = max(1, round(Value(rise_time) * kTicksPerSecond));
    return Value();
}

// hittable(): standing, with a picture, and at least half up.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_crowd_Create_0(kit::Args)
{
    using namespace race::crowd;
    line(1);
    const bool ok = Value(dead) == 0 && Value(art) != noone && Value(sink) >= 0 &&
                    (Value(sink0) <= 0 || Value(sink) <= Value(sink0) / 2);
    return ok;
}

// hit(dir): the blow, snapped to a right angle, from the picture's centre.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_crowd_Create_0(kit::Args args)
{
    using namespace race::crowd;
    line(1);
    if (!hittable().Truth()) return Value();
    line(2);
    dead = 1;
    line(3);
    const double quarter = round(args[0] / 90).Real();
    ddir = 90 * std::fmod(std::fmod(quarter, 4) + 4, 4);
    line(4);
    dx = x;
    dy = Value(gy) + sink - sprite_get_yoffset(art) + sprite_get_height(art) / 2;
    line(5);
    hspd = 0;
    vspd = 0;
    ang = 0;
    line(6);
    PlatterPlay("e_bounce"_s);
    line(7);
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](dx, dy, Value(depth) - 1);
    return Value();
}

// on_hit(dir): a landed blow that counts for the combo, or a miss.
kit::Value Script_anon_40_4_40_qvl_Object_obj_race_crowd_Create_0(kit::Args args)
{
    using namespace race::crowd;
    line(1);
    const Value result = Struct({{hit_fail, false}, {should_combo, true}, {force_hit, false}, {skip_hit, false}});
    line(2);
    if (!hittable().Truth()) {
        result[hit_fail] = true;
        result[should_combo] = false;
        result[skip_hit] = true;
        return result;
    }
    line(3);
    hit(args[0]);
    return result;
}

// IncreaseCombo(...): one more on the combo, whatever it is passed.
kit::Value Script_anon_40_5_40_qvl_Object_obj_race_crowd_Create_0(kit::Args)
{
    using namespace race::crowd;
    line(1);
    const Value manager = QV;
    manager[combo] = manager[combo].get() + 1;
    return Value();
}

// reset(): a knocked-over or vanished member back in its place; its rise
// goes on where it was.
kit::Value Script_anon_40_6_40_qvl_Object_obj_race_crowd_Create_0(kit::Args)
{
    using namespace race::crowd;
    line(1);
    if (Value(dead) == 0) return Value();
    line(2);
    dead = 0;
    ang = 0;
    hspd = 0;
    vspd = 0;
    visible = true;
    return Value();
}

// hits(px, py, types): an instance of the types in the 10 x 10 square
// about the point.
kit::Value Script_anon_40_7_40_qvl_Object_obj_race_crowd_Create_0(kit::Args args)
{
    using namespace race::crowd;
    line(1);
    const Value px = args[0], py = args[1];
    return collision_rectangle(px - kHitHalf, py - kHitHalf, px + kHitHalf, py + kHitHalf, args[2], false, true) !=
           noone;
}

// tick(): the set-up, the knock-over's flight, the rise and the hurtbox.
kit::Value Script_anon_40_8_40_qvl_Object_obj_race_crowd_Create_0(kit::Args)
{
    using namespace race::crowd;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(sink) < 0) {
        if (Value(hide).Truth() && instance_exists(obj_race_podium).Truth()) {
            const Value tall = IsSprite(art) ? sprite_get_height(art) : Value(0);
            sink0 = max(Value(gy) - bbox_top, tall) + kSinkSpare;
        } else {
            sink0 = 0;
        }
        sink = sink0;
    }
    line(3);
    if (Value(dead) > 0) {
        if (hurtbox_exists().Truth()) destroy_hurtbox();
        dead += 1;
        const Value ground = get_ground_types(), walls = get_wall_types();
        const Value both = array_concat(ground, walls);
        if (Value(dead) == kLaunchTick) {
            Launch();
            ghost = hits(dx, dy, both);
        }
        if (Value(dead) > kLaunchTick) {
            Fly(ground, walls, both);
            if (std::fmod(Value(dead).Real(), kPuffEvery) == 0) instance_create_depth(dx, dy, depth, obj_dust);
            if (Value(dead) > kLastTick) Burst();
        }
        return Value();
    }
    line(4);
    if (Value(dead) < 0) return Value();
    line(5);
    if (Value(rt) > 0 && Value(sink) > 0) {
        if (Value(dl) > 0) {
            dl -= 1;
        } else {
            rt += 1;
            const Value q = 1 - min(1, Value(rt) / rlen);
            sink = round(Value(sink0) * q * q);
        }
    }
    line(6);
    const Value foot = Value(gy) + sink;
    if (hittable().Truth()) {
        if (!hurtbox_exists().Truth()) create_hurtbox(x, foot, art, integer(1));
        const Value box = my_hurtbox;
        box[x] = x;
        box[y] = foot;
    } else if (hurtbox_exists().Truth()) {
        destroy_hurtbox();
    }
    return Value();
}

} // namespace game
