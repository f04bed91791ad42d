// The springboard obj_springboard: a spring pad, placed at any rotation,
// that throws the player away from its face when the player's spring check
// finds it. An ordinary contact gives a regular bounce and starts the
// recoil, during which only a ground pound (a power bounce) is accepted.
// Here: its distances, its speeds fixed at creation, the per-frame recoil,
// the launch and the drawing.

#include "game/level/movers/SpringNames.h"

namespace game {

namespace level::springboard {

using namespace level::springs;

const kit::Script& UpdateFn = anon_40_1_40_qvl_Object_obj_springboard_Create_0;
const kit::Script& BounceFn = anon_40_2_40_qvl_Object_obj_springboard_Create_0;

// The recoil's animation speed after a regular bounce, and how fast it
// dies out per update.
constexpr double kRecoilSpeed = 0.4, kRecoilFade = 0.015;
// Above this animation speed the spring refuses regular bounces.
constexpr double kActiveBelow = 0.1;
// The impact effect sits this far out along the launch direction.
constexpr double kImpactOut = 10;
// The hop a sideways spring adds, regular and power.
constexpr double kRegularHop = -2, kPowerHop = -3;
// The action verb, and the frames it must be held for a hard landing.
constexpr double kActionVerb = 6, kHardHeld = 3;

bool InGroundPound(const Value& s)
{
    return s == Value(actor_state_ground_pound) || s == Value(swumbo_state_ground_pound);
}

} // namespace level::springboard

void Object_obj_springboard_PreCreate_0()
{
    using namespace level::springboard;
    line(1);
    event_inherited();
    line(2);
    regular_distance = 7;
    power_bounce_distance = 8;
}

void Object_obj_springboard_Create_0()
{
    using namespace level::springboard;
    line(1);
    event_inherited();
    line(2);
    is_active = true;
    forces_gp_hit = true;
    line(3);
    regular_speed = sqrt(TileToDist(regular_distance) * 0.2);
    power_speed = sqrt(TileToDist(power_bounce_distance) * 0.2);
    line(4);
    Update = method(UpdateFn);
    // The framework's phase runner only runs what is registered with it; a
    // method in Update alone merely marks the update phase as wanted.
    AddToUpdateEvents(Update);
    Bounce = method(BounceFn);
    line(5);
    ispeed = 0;
    iindex = 0;
}

// Draw: the spring at its recoil frame, squashed only by the framework's springs.
void Object_obj_springboard_Draw_0()
{
    using namespace level::springboard;
    line(1);
    draw_sprite_ext(sprite_index, iindex, x, y, Value(xscale) * xgum, Value(yscale) * ygum, iangle, kWhite, 1);
}

// Update(): the drawn rotation follows the instance; the recoil plays and
// dies out, and the spring is ready again once it has.
kit::Value Script_anon_40_1_40_qvl_Object_obj_springboard_Create_0(kit::Args)
{
    using namespace level::springboard;
    line(1);
    iangle = image_angle;
    line(2);
    animate_actor();
    line(3);
    ispeed = approach(ispeed, 0, kRecoilFade);
    line(4);
    if (ispeed == 0) {
        is_active = true;
        iindex = 0;
    } else if (ispeed > kActiveBelow) {
        is_active = false;
    }
    return Value();
}

// Bounce(player): the launch away from the spring's face; false, changing
// nothing, when the spring refuses.
kit::Value Script_anon_40_2_40_qvl_Object_obj_springboard_Create_0(kit::Args args)
{
    using namespace level::springboard;
    const Value player = args[0];
    line(1);
    const bool power_ok = ispeed > 0 && InGroundPound(player[state]);
    if (!is_active.get().Truth() && !power_ok) return false;
    line(2);
    is_active = false;
    line(3);
    PlatterStop(snd_float_loop);
    PlatterPlay("spring"_s);
    line(4);
    const Value dx = lengthdir_x(1, Value(image_angle) + 90), dy = lengthdir_y(1, Value(image_angle) + 90);
    line(5);
    instance_create_depth(Value(x) + dx * kImpactOut, Value(y) + dy * kImpactOut, depth, obj_impact);
    line(6);
    const Value spring = id;
    const Value regular = regular_speed, power = power_speed;
    with(player, [&] {
        if (InGroundPound(state)) {
            const bool hard = j_action_held.get().Truth() && InputDuration(kActionVerb) > kHardHeld;
            tumbo_groundpound_hit(hard);
            spring[ispeed] = 0;
            hitstop(2);
            screenshake(2, 2);
            hspd = dx * power;
            vspd = dy * power;
            if (vspd == 0) vspd = kPowerHop;
        } else {
            screenpause(2);
            screenshake(1, 2);
            spring[ispeed] = kRecoilSpeed;
            if (is_swole.get().Truth()) {
                xgum = 0.7;
                ygum = 1.2;
            } else {
                xgum = 0.1;
                ygum = 3;
            }
            hspd = dx * regular;
            vspd = dy * regular;
            if (vspd == 0) vspd = kRegularHop;
        }
        line(7);
        state = is_swole ? Value(swumbo_state_normal) : Value(actor_state_normal);
        grounded = false;
        floating = false;
    });
    line(8);
    return true;
}

} // namespace game
