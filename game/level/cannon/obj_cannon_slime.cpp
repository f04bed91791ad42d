// obj_cannon_slime: a cannon that hunts the player. It slides along the
// floor under the player between two bounds, swallows the living player on
// touch (hitting them first when set to), carries them to the nearest spot
// with a free column above, waits there and fires by itself; it trails
// slime drips while it moves and sprays a burst with each shot. The launch
// cycle, bus, puff and firing are the cannon's, which this object wraps.

#include <cmath>

#include "game/fx/DebrisNames.h"
#include "game/level/cannon/CannonNames.h"

namespace game {

namespace level::slime_cannon {

using namespace level::cannon;
using core::update::hit_owner;
using core::update::invul;
using core::update::KillActor;
using core::manager::data;
using core::movement::abs;
using fx::debris::random_range;
using fx::debris::collision_rectangle;

// ---- variable definitions ------------------------------------------------------------------
inline Var follow_spd{"follow_spd"}, catch_wait{"catch_wait"}, area_left{"area_left"}, area_right{"area_right"},
    hurts{"hurts"}, back_dir{"back_dir"}, min_height{"min_height"}, pad{"pad"}, slide_spd{"slide_spd"},
    drip_obj{"drip_obj"}, drip_rate{"drip_rate"}, fire_drips{"fire_drips"};

// ---- members ------------------------------------------------------------------------------------
inline Var catch_timr{"catch_timr"}, cool_timr{"cool_timr"}, slide_x{"slide_x"}, area_lo{"area_lo"},
    area_hi{"area_hi"}, drip_timr{"drip_timr"}, last_x{"last_x"}, parent_fire{"parent_fire"}, shot_h{"shot_h"},
    clear_at{"clear_at"}, find_spot{"find_spot"}, drip{"drip"}, slime_fx{"slime_fx"},
    slime_update{"slime_update"}, grav_reported{"grav_reported"};

// What the drip sets on its drop, and the onions of the manager's data.
inline Var SetScale{"SetScale"}, fhspd{"fhspd"}, fvspd{"fvspd"}, fdamping{"fdamping"}, onions{"onions"};

inline Builtin object_exists{"object_exists"}, sqr{"sqr"};
inline GlobalVar room_wide{"room_width"};

const kit::Script& SlimeFireFn = anon_40_395_40_qvl_Object_obj_cannon_slime_Create_0;
const kit::Script& SlimeShotHeightFn = anon_40_490_40_qvl_Object_obj_cannon_slime_Create_0;
const kit::Script& SlimeClearAtFn = anon_40_625_40_qvl_Object_obj_cannon_slime_Create_0;
const kit::Script& SlimeFindSpotFn = anon_40_815_40_qvl_Object_obj_cannon_slime_Create_0;
const kit::Script& SlimeDripFn = anon_40_1508_40_qvl_Object_obj_cannon_slime_Create_0;
const kit::Script& SlimeFxFn = anon_40_1863_40_qvl_Object_obj_cannon_slime_Create_0;
const kit::Script& SlimeUpdateFn = anon_40_2417_40_qvl_Object_obj_cannon_slime_Create_0;

// The follow: up to four times the base speed with the player just above,
// no boost from this height up; the falling rule's spare share.
constexpr double kBoostHeight = 180, kBoostFactor = 3, kFallSpare = 1.25;
// Steps without a catch after a shot, and after a touch that killed.
constexpr double kCoolAfterShot = 40, kCoolAfterKill = 60;
// The hit of a swallow: its direction, and the invulnerability it leaves.
constexpr double kSwallowHitDir = 270, kSwallowInvul = 120;
// The computed free height: steps of rise per unit of launch speed.
constexpr double kRiseSteps = 90;
// The spot search's step.
constexpr double kSearchStep = 2;
// The trail: moves of at most this are standing still; the throw-back share,
// the scatter and the lift.
constexpr double kStillMove = 0.5, kTrailThrow = 0.3, kTrailScatter = 6, kTrailLift = 2;
// The burst's fan half-width and speeds.
constexpr double kBurstFan = 35, kBurstMin = 1.5, kBurstMax = 3.5;
// What a drip's drop keeps of its fling a step.
constexpr double kDripDamping = 0.97;
// The tints of the drawing.
constexpr double kShadow = 0x151515, kSlimeTint = 0x5AFF7C, kWhite = 0xFFFFFF;

// The player is there and alive.
bool PlayerAlive()
{
    return instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == 0;
}

// Swallowing the touched player: a hit first when set to, or death for a
// small player with nothing to lose; then in, unless that killed them.
void Swallow()
{
    const Value player = Value(obj_tumbo);
    const Value half = (player[bbox_right] - player[bbox_left]) / 2 + pad;
    const Value cannon = id;
    if (Value(hurts).Truth() && player[invul] <= 0) {
        with(obj_tumbo, [&] {
            hit_owner = cannon;
            on_hit(kSwallowHitDir);
            hurt_timer = 0;
            invul = kSwallowInvul;
        });
    } else if (Value(hurts).Truth() && !player[is_swole].get().Truth() && Value(QV)[data][onions] <= 0) {
        with(obj_tumbo, [&] { KillActor(); });
    }
    if (Value(obj_tumbo)[death_state] != 0) {
        cool_timr = kCoolAfterKill;
        return;
    }
    with(obj_tumbo, [&] {
        if (Value(is_swole).Truth()) {
            swumbo_enter_cannon(cannon);
        } else {
            enter_cannon(cannon);
        }
    });
    catch_timr = Value(catch_wait) * 60;
    slide_x = find_spot(half, shot_h());
}

// The trail drip of a moving step, when it is due.
void Trail()
{
    if (!(drip_rate > 0) || !(abs(Value(x) - last_x) > kStillMove)) return;
    drip_timr += 1;
    if (Value(drip_timr) < Value(drip_rate)) return;
    drip_timr = 0;
    const Value px = Value(x) + random_range(-kTrailScatter, kTrailScatter);
    const Value vs = random_range(-1.2, -0.4);
    drip(px, Value(y) - kTrailLift, -(Value(x) - last_x) * kTrailThrow, vs, Value(depth) + 1);
}

// The burst of the shot, from the mouth in a fan about the barrel.
void Burst()
{
    const Value mx = Value(x) + lengthdir_x(mouth_offset, iangle);
    const Value my = Value(y) + lengthdir_y(mouth_offset, iangle);
    const int64_t n = static_cast<int64_t>(std::floor(Value(fire_drips).Real()));
    for (int64_t i = 0; i < n; ++i) {
        const Value dir = Value(iangle) + random_range(-kBurstFan, kBurstFan);
        const Value spd = random_range(kBurstMin, kBurstMax);
        drip(mx, my, lengthdir_x(spd, dir), lengthdir_y(spd, dir), Value(depth) - 1);
    }
}

} // namespace level::slime_cannon

void Object_obj_cannon_slime_PreCreate_0()
{
    using namespace level::slime_cannon;
    line(1);
    event_inherited();
    line(2);
    follow_spd = 0.5;
    catch_wait = 0.5;
    area_left = -1;
    area_right = -1;
    hurts = true;
    back_dir = -1;
    min_height = -1;
    pad = 8;
    slide_spd = 3;
    drip_obj = obj_slime_node;
    drip_rate = 6;
    fire_drips = 8;
    fire_speed = 3.5;
    rotation_amt = 0;
    continuous_turn = false;
}

void Object_obj_cannon_slime_Create_0()
{
    using namespace level::slime_cannon;
    line(1);
    if (image_angle == 0) image_angle = 90;
    line(2);
    event_inherited();
    line(3);
    catch_timr = -1;
    cool_timr = 0;
    slide_x = x;
    line(4);
    area_lo = area_left >= 0 ? Value(area_left) : Value(sprite_width) / 2;
    area_hi = area_right >= 0 ? Value(area_right) : Value(room_wide) - Value(sprite_width) / 2;
    line(5);
    x = clamp(x, area_lo, area_hi);
    starting_x = x;
    ending_x = x;
    line(6);
    parent_fire = fire_ze_cannons;
    fire_ze_cannons = method(SlimeFireFn);
    shot_h = method(SlimeShotHeightFn);
    clear_at = method(SlimeClearAtFn);
    find_spot = method(SlimeFindSpotFn);
    line(7);
    drip_timr = 0;
    last_x = x;
    drip = method(SlimeDripFn);
    slime_fx = method(SlimeFxFn);
    slime_update = method(SlimeUpdateFn);
    grav_reported = false;
    line(8);
    AddToUpdateEvents(slime_update);
    AddToAlwaysUpdateEvents(slime_fx);
}

// Draw: the cannon's muzzle puff, then the body tinted slime green over its
// shadow.
void Object_obj_cannon_slime_Draw_0()
{
    using namespace level::slime_cannon;
    line(1);
    if (poof_t >= 0) {
        const Value reach = Value(mouth_offset) + 8;
        const Value mx = Value(x) + lengthdir_x(reach, iangle), my = Value(y) + lengthdir_y(reach, iangle);
        const Value f = floor(poof_t);
        draw_sprite_ext(spr_cannon_poof, f, mx + 2, my + 2, 1, 1, iangle, kShadow, 0.5);
        draw_sprite_ext(spr_cannon_poof, f, mx, my, 1, 1, iangle, kWhite, ialpha);
    }
    line(2);
    if (sprite_index > -1) {
        const Value xs = Value(xscale) * Value(xgum), ys = Value(yscale) * Value(ygum);
        draw_sprite_ext(sprite_index, iindex, Value(x) + 2, Value(y) + 2, xs, ys, iangle, kShadow, 0.5);
        draw_sprite_ext(sprite_index, iindex, x, y, xs, ys, iangle, kSlimeTint, ialpha);
    }
}

// fire_ze_cannons(): refused while the player is still being carried.
kit::Value Script_anon_40_395_40_qvl_Object_obj_cannon_slime_Create_0(kit::Args)
{
    using namespace level::slime_cannon;
    line(1);
    if (catch_timr >= 0 && x != slide_x) return undefined;
    line(2);
    parent_fire();
    return undefined;
}

// shot_h(): the free height the spot needs: the set one, else the launch's
// rise. A player without a positive gravity would never come down; the rise
// is then the launch's steps alone, and the cannon says so once.
kit::Value Script_anon_40_490_40_qvl_Object_obj_cannon_slime_Create_0(kit::Args)
{
    using namespace level::slime_cannon;
    line(1);
    if (min_height > 0) return min_height;
    line(2);
    const Value g = Value(obj_tumbo)[grav];
    const Value rise = Value(fire_speed) * kRiseSteps;
    if (!(g > 0)) {
        if (!Value(grav_reported).Truth()) {
            grav_reported = true;
            show_debug_message(string_of(
                "obj_cannon_slime {0}: the player's grav {1} is not positive; the shot height leaves out the fall"_s,
                id, g));
        }
        return rise;
    }
    return rise + sqr(fire_speed) / (g * 2);
}

// clear_at(px, hw, h): no ground in the column of 2 hw centred on px, from
// h above the cannon's origin down to just above its top.
kit::Value Script_anon_40_625_40_qvl_Object_obj_cannon_slime_Create_0(kit::Args args)
{
    using namespace level::slime_cannon;
    const Value px = args[0], hw = args[1], h = args[2];
    line(1);
    const Value hit = collision_rectangle(px - hw, Value(y) - h, px + hw, Value(bbox_top) - 1, get_ground_types(),
                                          false, true);
    return hit == Value(noone);
}

// find_spot(hw, h): here when free, else the nearest free x on the
// preferred side (or, with no preference, the nearer of both, right first).
kit::Value Script_anon_40_815_40_qvl_Object_obj_cannon_slime_Create_0(kit::Args args)
{
    using namespace level::slime_cannon;
    const Value hw = args[0], h = args[1];
    line(1);
    if (clear_at(x, hw, h).Truth()) return x;
    line(2);
    const Value prefer = core::movement::sign(back_dir);
    const bool preferred = back_dir != 0;
    const Value dirs[2] = {preferred ? prefer : Value(1), preferred ? -prefer : Value(-1)};
    line(3);
    Value best = x;
    Value bd = infinity;
    line(4);
    for (const Value& d : dirs) {
        Value cx = x;
        for (;;) {
            cx = cx + d * kSearchStep;
            if (cx < area_lo || cx > area_hi || abs(cx - Value(x)) >= bd) break;
            if (clear_at(cx, hw, h).Truth()) {
                best = cx;
                bd = abs(cx - Value(x));
                break;
            }
        }
        if (preferred && bd < infinity) break;
    }
    line(5);
    return best;
}

// drip(px, py, hs, vs, depth): one drop of drip_obj, flung.
kit::Value Script_anon_40_1508_40_qvl_Object_obj_cannon_slime_Create_0(kit::Args args)
{
    using namespace level::slime_cannon;
    const Value px = args[0], py = args[1], hs = args[2], vs = args[3], at_depth = args[4];
    line(1);
    if (drip_obj == Value(noone) || !object_exists(drip_obj).Truth()) return undefined;
    line(2);
    const Value drop = instance_create_depth(px, py, at_depth, drip_obj);
    with(drop, [&] {
        if (variable_instance_exists(id, "SetScale"_s).Truth()) SetScale(random_range(0.5, 0.9));
        fhspd = hs;
        fvspd = vs;
        fdamping = kDripDamping;
        timr = 0;
    });
    return undefined;
}

// slime_fx(): the trail while moving and the burst of the shot, every step.
kit::Value Script_anon_40_1863_40_qvl_Object_obj_cannon_slime_Create_0(kit::Args)
{
    using namespace level::slime_cannon;
    line(1);
    Trail();
    line(2);
    last_x = x;
    line(3);
    if (Value(launching).Truth() && timr == 11) Burst();
    return undefined;
}

// slime_update(): follow the player, swallow on touch, carry to the spot,
// wait and fire.
kit::Value Script_anon_40_2417_40_qvl_Object_obj_cannon_slime_Create_0(kit::Args)
{
    using namespace level::slime_cannon;
    line(1);
    if (cool_timr > 0) cool_timr -= 1;
    line(2);
    if (!PlayerAlive()) {
        // A hold outlives no death: the player it swallowed is gone, so the
        // carry and the countdown would move and fire whoever comes next.
        if (catch_timr >= 0) {
            catch_timr = -1;
            loaded = false;
        }
        return undefined;
    }
    const Value player = Value(obj_tumbo);
    line(3);
    if (catch_timr >= 0) {
        if (Value(launching).Truth()) {
            catch_timr = -1;
            cool_timr = kCoolAfterShot;
            return undefined;
        }
        if (x != slide_x) {
            x = approach(x, slide_x, slide_spd);
            starting_x = x;
            ending_x = x;
            const Value cx = x, cy = y;
            with(obj_tumbo, [&] {
                x = cx;
                y = cy;
            });
            return undefined;
        }
        const Value left = catch_timr;
        catch_timr -= 1;
        if (left <= 0) {
            catch_timr = -1;
            cool_timr = kCoolAfterShot;
            fire_ze_cannons();
        }
        return undefined;
    }
    line(4);
    const Value tx = clamp(player[x], area_lo, area_hi);
    const Value dy = Value(y) - player[y];
    Value spd = follow_spd;
    line(5);
    if (dy > 0) {
        spd = spd * (1 + kBoostFactor * max(0, 1 - dy / kBoostHeight));
        const Value fall = player[vspd];
        if (fall > 0) spd = max(spd, abs(tx - Value(x)) / max(dy / fall, 1) * kFallSpare);
    }
    line(6);
    x = approach(x, tx, spd);
    starting_x = x;
    ending_x = x;
    line(7);
    if (!Value(launching).Truth() && cool_timr <= 0 && place_meeting(x, y, obj_tumbo).Truth()) Swallow();
    return undefined;
}

} // namespace game
