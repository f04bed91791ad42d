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

} // namespace game::level::door
