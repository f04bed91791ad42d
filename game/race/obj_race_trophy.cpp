// The race trophy obj_race_trophy: it stands on its podium and rides it.
// Once the player has won, touching it or punching it sets off the
// celebration (hit-stop, cash-out sound, confetti, the podium's rise); a
// punch also sends it flying, bouncing off walls, floors and ceilings and
// knocking over the crowd it meets, until it comes to rest. An unclaimed
// trophy is knocked off by the rival's hop and tumbles out of sight; the
// player's death puts it back.

#include <cmath>

#include "game/race/RacePropsNames.h"

namespace game {

namespace race::trophy_detail {

using namespace race::props;

const kit::Script& FindFn = anon_40_1_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& WonFn = anon_40_2_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& FinishedFn = anon_40_3_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& TouchFn = anon_40_4_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& BumpFn = anon_40_5_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& OnHitFn = anon_40_6_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& ResetFn = anon_40_7_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& SolidAtFn = anon_40_8_40_qvl_Object_obj_race_trophy_Create_0;
const kit::Script& TickFn = anon_40_9_40_qvl_Object_obj_race_trophy_Create_0;

// The states: on the podium, touched, knocked off, gone, punched.
constexpr double kStanding = 0, kTouched = 1, kKnocked = 2, kGone = 3, kPunched = 4;

constexpr double kPunchSpeed = 4, kBounce = 0.6;
constexpr double kHitstop = 4;
// The confetti a claim bursts and the rain it keeps up at least.
constexpr double kBurstCount = 40, kBurstAbove = 20, kRainAtLeast = 120;
// A podium this far beyond either side still counts as under the trophy.
constexpr double kPodiumReach = 8;
// The knock-off: its launch, its fall, its spin, and when it is gone.
constexpr double kKnockHspd = 2.5, kKnockVspd = -4, kKnockGravity = 0.25, kKnockSpin = 15, kKnockFrames = 300,
                 kOutOfView = 64;
// The punched flight: its gravity, the extra upward speed of a punch, the
// landing's slow-down, the least bounce, when it comes to rest, the spin.
constexpr double kGravity = 0.25, kPunchLift = 2, kLandingSlow = 0.8, kLeastBounce = 1.5, kRestSpeed = 0.3,
                 kSpin = 6;
// The collision box about the trophy's foot, and the crowd's hit box.
constexpr double kHalfWidth = 5, kBoxHeight = 12, kCrowdHalfWidth = 6;
// The animation: the two cycles, the start of the second run in each, the
// first run's frames.
constexpr double kIdleCycle = 100, kClaimedCycle = 40, kIdleSecondRun = 60, kClaimedSecondRun = 16,
                 kFirstRunTicks = 12;

bool OnPodium()
{
    return Value(state) <= kTouched;
}

// The celebration's confetti from every finish line.
void Confetti()
{
    const Value fx_x = x, fx_y = Value(y) - kBurstAbove;
    with(obj_race_finish, [&] {
        burst(fx_x, fx_y, kBurstCount);
        rain = max(rain, kRainAtLeast);
    });
}

// Steps a pixel at a time, up against the solid ahead, at most the move's
// length: from a clear start the solid lies within it, and a trophy that
// starts inside a solid of these types would otherwise step away from it
// for ever.
void StepUpToX(const Value& move, const Value& types)
{
    const Value step = sign(move);
    const double most = std::ceil(std::fabs(move.Real()));
    for (double k = 0; k < most && !solid_at(Value(x) + step, y, types).Truth(); ++k) x += step;
}

void StepUpToY(const Value& move, const Value& types)
{
    const Value step = sign(move);
    const double most = std::ceil(std::fabs(move.Real()));
    for (double k = 0; k < most && !solid_at(x, Value(y) + step, types).Truth(); ++k) y += step;
}

// The punched flight's collisions, rest and spin (steps 3 to 6).
void FlyAndCollide()
{
    const Value walls = get_wall_types();
    if (solid_at(Value(x) + hspd, y, walls).Truth()) {
        StepUpToX(hspd, walls);
        hspd = -Value(hspd) * bounce;
        PlatterPlay("e_bounce"_s);
    }
    x += hspd;
    const Value ground = get_ground_types();
    if (solid_at(x, Value(y) + vspd, ground).Truth()) {
        StepUpToY(vspd, ground);
        if (Value(vspd) > 0) hspd = Value(hspd) * kLandingSlow;
        vspd = abs(vspd) > kLeastBounce ? -Value(vspd) * bounce : Value(0);
        if (Value(vspd) != 0) PlatterPlay("e_bounce"_s);
    }
    y += vspd;
    if (Value(vspd) == 0 && abs(hspd) < kRestSpeed && solid_at(x, Value(y) + 1, ground).Truth()) {
        rest = true;
        hspd = 0;
        ang = 0;
        x = round(x);
        y = floor(y);
        while (solid_at(x, y, ground).Truth()) y -= 1;
    }
}

// The crowd members the flying trophy runs into.
void HitCrowd()
{
    const Value x1 = Value(x) - kCrowdHalfWidth, y1 = Value(y) - sprite_get_height(sprite_index);
    const Value x2 = Value(x) + kCrowdHalfWidth, y2 = y;
    const Value blow = Value(hspd) >= 0 ? Value(0) : Value(180);
    with(obj_race_crowd, [&] {
        if (!hittable().Truth() || !hurtbox_exists().Truth()) return;
        const Value box = my_hurtbox;
        if (rectangle_in_rectangle(x1, y1, x2, y2, box[bbox_left], box[bbox_top], box[bbox_right], box[bbox_bottom]) !=
            0)
            hit(blow);
    });
}

// The punched flight (step 7 of the tick).
void Flight()
{
    vspd += kGravity;
    if (Value(ghost).Truth()) {
        x += hspd;
        y += vspd;
        ghost = solid_at(x, y);
    } else {
        FlyAndCollide();
    }
    ang -= Value(hspd) * kSpin;
    if (Value(y) > Value(room_height) + kOutOfView) rest = true;
    if (!Value(rest).Truth()) HitCrowd();
}

} // namespace race::trophy_detail

void Object_obj_race_trophy_PreCreate_0()
{
    using namespace race::trophy_detail;
    line(1);
    event_inherited();
    line(2);
    punch_spd = kPunchSpeed;
    bounce = kBounce;
}

void Object_obj_race_trophy_Create_0()
{
    using namespace race::trophy_detail;
    line(1);
    event_inherited();
    line(2);
    image_speed = 0;
    depth = Value(depth) - 1;
    podium = -1;
    ox = 0;
    state = kStanding;
    timr = 0;
    hspd = 0;
    vspd = 0;
    ang = 0;
    ghost = false;
    rest = false;
    xscale = 1;
    yscale = 1;
    line(3);
    find = method(FindFn);
    won = method(WonFn);
    finished = method(FinishedFn);
    touch = method(TouchFn);
    bump = method(BumpFn);
    on_hit = method(OnHitFn);
    reset = method(ResetFn);
    solid_at = method(SolidAtFn);
    tick = method(TickFn);
}

// Begin Step: the tick for the main update, and the reset for the respawn
// while the player is being restored.
void Object_obj_race_trophy_Step_1()
{
    using namespace race::trophy_detail;
    line(1);
    array_push(Value(QV)[main_update_cbs], tick);
    line(2);
    if (PlayerRespawning()) array_push(Value(QV)[player_respawn_cbs], reset);
}

void Object_obj_race_trophy_Draw_0()
{
    using namespace race::trophy_detail;
    line(1);
    if (Value(state) == kGone) return;
    line(2);
    const bool fin = Value(state) == kTouched || Value(state) == kPunched;
    const Value c = Value(timr) % Value(fin ? kClaimedCycle : kIdleCycle);
    const double n = fin ? kClaimedSecondRun : kIdleSecondRun;
    Value f = 0;
    if (c < kFirstRunTicks) {
        f = 1 + floor(c / 2);
    } else if (c >= n && c < n + (Value(image_number) - 7) * 4) {
        f = 7 + floor((c - n) / 4);
    }
    line(3);
    if (Value(state) == kKnocked || (Value(state) == kPunched && Value(ang) != 0)) {
        const Value h = sprite_get_height(sprite_index) / 2;
        const Value a = Value(ang) + 90;
        const Value frame = Value(state) == kKnocked ? Value(0) : f;
        draw_sprite_ext(sprite_index, frame, Value(x) - lengthdir_x(h, a), Value(y) - h - lengthdir_y(h, a), 1, 1, ang,
                        kWhite, 1);
        return;
    }
    line(4);
    draw_sprite(sprite_index, f, round(x), round(y));
}

// find(): the podium under the trophy (the last in instance order), else
// the nearest one; and the trophy's offset from it.
kit::Value Script_anon_40_1_40_qvl_Object_obj_race_trophy_Create_0(kit::Args)
{
    using namespace race::trophy_detail;
    line(1);
    podium = noone;
    line(2);
    const Value at = x;
    Value under = noone;
    with(obj_race_podium, [&] {
        if (at >= Value(bbox_left) - kPodiumReach && at <= Value(bbox_right) + kPodiumReach) under = id;
    });
    podium = under;
    line(3);
    if (Value(podium) == noone) podium = instance_nearest(x, y, obj_race_podium);
    line(4);
    if (Value(podium) != noone) ox = Value(x) - Value(podium)[x];
    return Value();
}

// won(): whether the first finish line says the player won.
kit::Value Script_anon_40_2_40_qvl_Object_obj_race_trophy_Create_0(kit::Args)
{
    using namespace race::trophy_detail;
    line(1);
    const Value judge = instance_find(obj_race_finish, 0);
    return judge != noone && judge[won].get() == true;
}

// finished(frames): claimed at least that many ticks ago.
kit::Value Script_anon_40_3_40_qvl_Object_obj_race_trophy_Create_0(kit::Args args)
{
    using namespace race::trophy_detail;
    line(1);
    const bool claimed = Value(state) == kTouched || Value(state) == kPunched;
    return claimed && Value(timr) >= args[0];
}

// touch(): the celebration.
kit::Value Script_anon_40_4_40_qvl_Object_obj_race_trophy_Create_0(kit::Args)
{
    using namespace race::trophy_detail;
    line(1);
    state = kTouched;
    timr = 0;
    line(2);
    hitstop(kHitstop);
    line(3);
    PlatterPlay("cashout"_s);
    line(4);
    Confetti();
    line(5);
    if (instance_exists(podium).Truth()) {
        const Value stand = podium;
        stand[rise]();
    }
    return Value();
}

// bump(): the rival's knock-off of an unclaimed trophy.
kit::Value Script_anon_40_5_40_qvl_Object_obj_race_trophy_Create_0(kit::Args)
{
    using namespace race::trophy_detail;
    line(1);
    if (Value(state) != kStanding) return Value();
    line(2);
    state = kKnocked;
    timr = 0;
    hspd = kKnockHspd;
    vspd = kKnockVspd;
    PlatterPlay("impact"_s);
    return Value();
}

// on_hit(dir): the punch of a won race's trophy on its podium; any other
// is refused.
kit::Value Script_anon_40_6_40_qvl_Object_obj_race_trophy_Create_0(kit::Args args)
{
    using namespace race::trophy_detail;
    line(1);
    const Value result = Struct({{hit_fail, false}, {should_combo, false}, {force_hit, false}, {skip_hit, false}});
    line(2);
    if (Value(state) > kTouched || !won().Truth()) {
        result[hit_fail] = true;
        result[skip_hit] = true;
        return result;
    }
    line(3);
    if (Value(state) == kStanding) {
        touch();
    } else {
        hitstop(kHitstop);
    }
    line(4);
    state = kPunched;
    line(5);
    const Value d = args[0];
    hspd = lengthdir_x(punch_spd, d);
    vspd = lengthdir_y(punch_spd, d) - kPunchLift;
    line(6);
    if (abs(hspd) < 1 && instance_exists(obj_tumbo).Truth()) hspd = Value(obj_tumbo)[xscale].get();
    line(7);
    ghost = solid_at(x, y);
    line(8);
    PlatterPlay("impact"_s);
    return result;
}

// reset(): a knocked-off trophy back to standing.
kit::Value Script_anon_40_7_40_qvl_Object_obj_race_trophy_Create_0(kit::Args)
{
    using namespace race::trophy_detail;
    line(1);
    if (Value(state) != kKnocked && Value(state) != kGone) return Value();
    line(2);
    state = kStanding;
    timr = 0;
    ang = 0;
    hspd = 0;
    vspd = 0;
    return Value();
}

// solid_at(x, y, types): a solid of the types (ground and walls when none
// are given) in the trophy's box just above the point.
kit::Value Script_anon_40_8_40_qvl_Object_obj_race_trophy_Create_0(kit::Args args)
{
    using namespace race::trophy_detail;
    line(1);
    Value types = args[2];
    if (types.IsUndefined()) types = array_concat(get_ground_types(), get_wall_types());
    line(2);
    const Value px = args[0], py = args[1];
    return collision_rectangle(px - kHalfWidth, py - kBoxHeight, px + kHalfWidth, py - 1, types, false, true) != noone;
}

// tick(): the podium look-up, the hurtbox, riding the podium and the touch,
// the knock-off's tumble, the punched flight.
kit::Value Script_anon_40_9_40_qvl_Object_obj_race_trophy_Create_0(kit::Args)
{
    using namespace race::trophy_detail;
    line(1);
    if (Value(QV)[is_system_paused].get().Truth()) return Value();
    line(2);
    if (Value(podium) == -1) find();
    line(3);
    timr += 1;
    line(4);
    if (OnPodium() && won().Truth()) {
        if (!hurtbox_exists().Truth()) create_hurtbox(x, y, sprite_index, integer(3));
        const Value box = my_hurtbox;
        box[x] = x;
        box[y] = y;
    } else if (hurtbox_exists().Truth()) {
        destroy_hurtbox();
    }
    line(5);
    if (OnPodium()) {
        if (instance_exists(podium).Truth()) {
            const Value p = podium;
            x = p[x].get() + ox;
            y = p[bbox_top].get() + p[lip].get();
        }
        if (Value(state) == kStanding && won().Truth() && instance_exists(obj_tumbo).Truth() &&
            place_meeting(x, y, obj_tumbo).Truth())
            touch();
        return Value();
    }
    line(6);
    if (Value(state) == kKnocked) {
        vspd += kKnockGravity;
        x += hspd;
        y += vspd;
        ang -= kKnockSpin;
        const Value manager = QV;
        if (Value(timr) > kKnockFrames || Value(y) > manager[cam_y].get() + manager[cam_h].get() + kOutOfView ||
            Value(x) > manager[cam_x].get() + manager[cam_w].get() + kOutOfView)
            state = kGone;
        return Value();
    }
    line(7);
    if (Value(state) == kPunched && !Value(rest).Truth()) Flight();
    return Value();
}

} // namespace game
