// What the door and the manhole cover do alike: the direction a hit sends
// them, who struck them, what ends their flight at once, and the flight's
// blink and timer.

#include <cmath>

#include "game/level/destructibles/DoorNames.h"

namespace game::level::door {

namespace {

// Half the flight blinks, in runs of this many updates, between full alpha
// and this one.
constexpr double kBlinkRun = 8, kBlinkDim = 0.8;
// The launch speed, the squash of a hit and its share along the hit's axis,
// the spring's frames and hold, the pause and the shake.
constexpr double kLaunch = 5, kSquash = 2, kAlong = 0.4, kSpringFrames = 7, kSpringHold = 8, kPause = 8,
                 kShakeTime = 8, kShakeSize = 5;
// The flight's hitbox: a strong hit, direction 0, team 0, kept on hit.
constexpr int64_t kFlightFlags = 2, kFlightTeam = 0;
// The reappear animation's frame rate.
constexpr double kReappearSpeed = 0.25;

bool Live(const Value& instance)
{
    return !instance.IsUndefined() && instance_exists(instance).Truth();
}

} // namespace

Value LaunchDirection(const Value& hit_dir)
{
    Value dir = hit_dir;
    if (OwnerIs(obj_explosion)) {
        // The direction is taken in single precision and truncated to whole
        // degrees, so a blast a hair off the vertical still counts as it.
        const Value owner_at = hit_owner;
        const float d = static_cast<float>(point_direction(owner_at[x], owner_at[y], x, y).Real());
        dir = div(Value(std::trunc(static_cast<double>(d))), 90) * Value(90);
    }
    return div(dir, 90) * Value(90);
}

bool OwnerIs(const Value& object)
{
    // The attack's owner may be gone by the time its hit is answered.
    const Value by = hit_owner;
    return Live(by) && by[object_index] == object;
}

bool PlayerPounding(bool swumbo_too)
{
    bool pounding = false;
    with(obj_tumbo, [&] {
        const Value s = state;
        pounding = s == Value(actor_state_ground_pound) || (swumbo_too && s == Value(swumbo_state_ground_pound));
    });
    return pounding;
}

bool StrikesBlock(const Value& hurtbox)
{
    if (!Live(hurtbox)) return false;
    const Value struck = hurtbox[owner];
    if (!Live(struck)) return false;
    const Value kind = struck[object_index];
    return kind == Value(obj_destructible_block) || kind == Value(obj_destructible_block_oneway);
}

bool FlightTick()
{
    if (rez_timer > Value(rez_max) / 2) {
        ialpha = Value(1) - (floor_of(Value(rez_timer) / kBlinkRun) % Value(2)) * kBlinkDim;
    }
    const Value before = rez_timer;
    rez_timer += 1;
    return before >= Value(rez_max);
}

void TakeOwnBoxes()
{
    ini_team = integer(3);
    has_ini_hurtbox = false;
    forces_gp_hit = true;
}

void RegisterPhases()
{
    AddToUpdateEvents(update);
    AddToSelfResurrectedEvents(respawn);
    AddToSelfDyingEvents(dying_state);
}

void ClearFlightBoxes()
{
    with(my_hitbox, [] { instance_destroy(); });
    with(my_hurtbox, [] { death_state = integer(ALIVE); });
}

void LaunchAlong(const Value& dir, Value& sx, Value& sy)
{
    hspd = lengthdir_x(kLaunch, dir);
    vspd = lengthdir_y(kLaunch, dir);
    sx = kSquash;
    sy = kSquash;
    // The remainder keeps the sign of dir, so a negative one squashes neither.
    if (dir % Value(180) == 0) {
        sx = sx * kAlong;
    } else if (dir % Value(180) == 90) {
        sy = sy * kAlong;
    }
}

void ThrowImpactDebris()
{
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) + Value(1));
}

void FeelHit(const Value& sx, const Value& sy)
{
    AddGummy(sx, sy, kSpringFrames, kSpringHold);
    screenpause(kPause);
    screenshake(kShakeTime, kShakeSize);
}

void StartFlight(kit::SpriteAsset sprite)
{
    sprite_index = sprite;
    // The flight starts before its hitbox is made: a hitbox strikes as it
    // is made, and a piece knocked into a destructible block must end its
    // flight there, not fly on.
    iindex = 0;
    death_state = integer(DYING);
    create_hitbox(x, y, sprite_index, integer(kFlightFlags), 0, integer(kFlightTeam), false);
}

void ShowMotion(kit::SpriteAsset moving, kit::SpriteAsset resting)
{
    if (vspd != 0 || hspd != 0) {
        sprite_index = moving;
        ispeed = kLaunch / point_distance(0, 0, hspd, vspd);
    } else {
        sprite_index = resting;
    }
    animate_actor();
}

void BackToRest()
{
    x = xorig;
    y = yorig;
    vspd = 0;
    hspd = 0;
    rez_timer = 0;
    ialpha = 1;
    ispeed = kReappearSpeed;
    sprite_index = kReappear;
}

} // namespace game::level::door
