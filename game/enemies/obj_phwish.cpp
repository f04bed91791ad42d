// obj_phwish: a fish that swims back and forth in its liquid, one tail
// beat per loop of its swim animation; after every fourth beat it stops,
// trembles while blowing bubbles and leaps straight up, turning over at the
// top and diving back in. Stranded, it flops and hops where it lands.

#include "game/enemies/SeaEnemyNames.h"

namespace game {

namespace enemies::phwish {

using namespace sea;

const kit::Script& SwimFn = anon_40_1_40_qvl_Object_obj_phwish_Create_0;
const kit::Script& PrejumpFn = anon_40_2_40_qvl_Object_obj_phwish_Create_0;
const kit::Script& JumpFn = anon_40_3_40_qvl_Object_obj_phwish_Create_0;
const kit::Script& SurfaceFn = anon_40_4_40_qvl_Object_obj_phwish_Create_0;

constexpr double kBeatFade = 0.05;
constexpr double kFallLimit = 5, kGravity = 0.3;
constexpr double kWobbleDecay = 0.05;
constexpr double kHopSpeed = -3;
constexpr double kBeatsPerJump = 4;
constexpr double kLeapSpeed = -7;
constexpr double kTellFrames = 40, kBubbleEvery = 6, kLastBubble = 36, kBubbleSpread = 3;
constexpr double kTurnOverStep = 10, kTurnOverAngle = -180;
constexpr double kJumpBounce = 0.2;
constexpr double kSplashDepth = 4;

// Whether v is a liquid instance (not noone).
bool IsLiquid(const Value& v)
{
    return instance_exists(v).Truth();
}

// Back in the swim state, the swim sprite from its start, upright.
void BackToSwim()
{
    iindex = 0;
    iangle = 0;
    sprite_index = spr_phwish_swim;
    state = state_swim;
}

// In its liquid with its top at least a tile under the surface point above it.
bool DeepInLiquid()
{
    const Value pool = water_inst;
    return IsLiquid(pool) && distance_to_point(x, pool[bbox_top]) >= TileToDist(1);
}

} // namespace enemies::phwish

void Object_obj_phwish_PreCreate_0()
{
    using namespace enemies::phwish;
    line(1);
    event_inherited();
    line(2);
    should_ignore_owp = true;
    liquid_type = obj_water;
    can_jump = true;
    enter_from_below = false;
    pulse_spd = 2;
    min_spd = 0.5;
}

void Object_obj_phwish_Create_0()
{
    using namespace enemies::phwish;
    line(1);
    event_inherited();
    line(2);
    ignore_owp = should_ignore_owp;
    wag_count = 0;
    water_inst = instance_place(x, y, liquid_type);
    hurt_sprite = spr_phwish_hurt;
    max_ang = 7;
    oscillation_dir = 1;
    oscillation_max_spd = 5;
    oscillation_spd = 0;
    tell_t = 0;
    tell_x = x;
    line(3);
    state_swim = method(SwimFn);
    state_prejump = method(PrejumpFn);
    state_jump = method(JumpFn);
    ini_state = state_swim;
    line(4);
    AddToAlwaysUpdateEvents(method(SurfaceFn));
}

// state_swim(): beats and depth in liquid, a flop when stranded, then the
// move, the turns and hops it brings, and the jump after the fourth beat.
kit::Value Script_anon_40_1_40_qvl_Object_obj_phwish_Create_0(kit::Args)
{
    using namespace enemies::phwish;
    line(1);
    const Value pool = water_inst;
    if (IsLiquid(pool)) {
        oscillation_spd = 0;
        iangle = 0;
        sprite_index = spr_phwish_swim;
        // Once per loop: the first frame after the animation reached frame 1.
        if (pulse_spd != Value(0) && iindex >= Value(1) && iindex - Value(1) < ispeed) {
            hspd = xscale * pulse_spd;
            wag_count = wag_count + can_jump;
            AddGummy(0.8, 1.1, 1);
            AddGummy(1.1, 0.7, 3, 10);
        } else {
            hspd = approach(hspd, xscale * min_spd, kBeatFade);
        }
        if (Value(enter_from_below).Truth() && distance_to_point(x, pool[bbox_top]) > TileToDist(1)) {
            vspd = -1;
        } else {
            vspd = 0;
        }
    } else {
        line(2);
        hspd = xscale * min_spd;
        sprite_index = spr_phwish_stranded;
        vspd = approach(vspd, kFallLimit, kGravity);
        wag_count = 0;
        oscillation_spd = approach(oscillation_spd, 0, kWobbleDecay);
        const Value tilt = max_ang * oscillation_dir;
        iangle = approach(iangle, tilt, oscillation_spd);
        if (iangle == tilt) oscillation_dir = -Value(oscillation_dir);
    }
    line(3);
    const Value contact = collide_bounce(1, 1);
    line(4);
    if (contact[collide_x].get().Truth()) xscale = -Value(xscale);
    line(5);
    if (contact[collide_y].get().Truth() && !IsLiquid(water_inst)) {
        oscillation_spd = oscillation_max_spd;
        AddGummy(1.2, 0.8, 4);
        AddGummy(0.8, 1.2, 4);
        vspd = kHopSpeed;
    }
    line(6);
    if (animate_actor().Truth() && wag_count == Value(kBeatsPerJump)) {
        wag_count = 0;
        if (distance_to_object(obj_solid) > TileToDist(1)) {
            AddGummy(2, 0.3, 4);
            AddGummy(0.3, 2, 2);
            tell_t = 0;
            tell_x = x;
            state = state_prejump;
        }
    }
    return Value();
}

// state_prejump(): the tremble with its bubbles, then the leap.
kit::Value Script_anon_40_2_40_qvl_Object_obj_phwish_Create_0(kit::Args)
{
    using namespace enemies::phwish;
    line(1);
    tell_t += 1;
    line(2);
    sprite_index = spr_phwish_jump;
    iindex = 0;
    iangle = 0;
    line(3);
    const int64_t t = Value(tell_t).Int64();
    const double offset = (t / 2) % 2 == 1 ? -1 : 1;
    x = tell_x + offset;
    line(4);
    if (t % static_cast<int64_t>(kBubbleEvery) == 0 && Value(tell_t) <= Value(kLastBubble)) {
        instance_create_depth(x + random_range(-kBubbleSpread, kBubbleSpread), bbox_top, depth - Value(1), obj_bubble,
                              Struct({{liquid, liquid_type}}));
        if (in_camera_view().Truth()) PlatterPlay("bubble"_s, false, 1, 1.41);
    }
    line(5);
    if (Value(tell_t) >= Value(kTellFrames) && array_length(gummies) == Value(0)) {
        x = tell_x;
        vspd = kLeapSpeed;
        sprite_index = spr_phwish_jump;
        state = state_jump;
    }
    return Value();
}

// state_jump(): straight up and down, turning over past the top, until it
// is back a tile deep in liquid (or meets a ceiling while still rising).
kit::Value Script_anon_40_3_40_qvl_Object_obj_phwish_Create_0(kit::Args)
{
    using namespace enemies::phwish;
    line(1);
    vspd = approach(vspd, kFallLimit, kGravity);
    hspd = 0;
    line(2);
    const Value contact = collide_bounce(0, kJumpBounce);
    line(3);
    animate_actor();
    line(4);
    if (vspd >= Value(-1)) {
        iangle = approach(iangle, sign(xscale) * kTurnOverAngle, kTurnOverStep);
        if (DeepInLiquid()) BackToSwim();
    } else if (contact[collide_y].get().Truth()) {
        line(5);
        BackToSwim();
    }
    return Value();
}

// The surface check (always phase): a splash where the fish crosses a
// surface outside the swim state.
kit::Value Script_anon_40_4_40_qvl_Object_obj_phwish_Create_0(kit::Args)
{
    using namespace enemies::phwish;
    line(1);
    const Value current = instance_place(x, y, liquid_type);
    line(2);
    const Value before = water_inst;
    if (Value(state) != Value(state_swim) && current != before) {
        const Value surface = IsLiquid(before) ? before[bbox_top].get() : current[bbox_top].get();
        const Value options = Struct({{geyser_spawned, false}});
        const Value kinds = static_get(DebrisTypes);
        if (liquid_type == Value(obj_water)) {
            kinds[fx::debris::WaterDebris1][fx::debris::CreateAt](x, surface, depth + Value(kSplashDepth), options);
        } else if (liquid_type == Value(obj_slime_pool)) {
            kinds[fx::debris::SlimeLiquidDebris][fx::debris::CreateAt](x, surface, depth + Value(kSplashDepth), options);
        }
    }
    line(3);
    water_inst = current;
    return Value();
}

} // namespace game
