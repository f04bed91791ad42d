#include "game/level/destructibles/DestructibleHits.h"

namespace game::level::destructibles {

namespace {

// The swell of a break, and the factor its hit's axis is squashed by.
constexpr double kSwell = 2, kThin = 0.4;
// How fast the squash spring moves and how long it holds.
constexpr double kSpringSpeed = 0.2, kSpringHold = 2;
// A refused attacker within this many pixels of the block's top stands on it.
constexpr double kStandingGap = 3;

// No solid, no hurtbox, the squash on its way.
void Break(const Squash& s)
{
    instance_deactivate_object(my_solid);
    destroy_hurtbox();
    push_gummy_stack(s.xs, s.ys, kSpringSpeed, kSpringSpeed, kSpringHold);
}

} // namespace

Squash SquashFor(const Value& dir)
{
    Squash s{kSwell, kSwell};
    const Value r = dir % 180;
    if (r == 0) {
        s.xs = kSwell * kThin;
    } else if (r == 90) {
        s.ys = kSwell * kThin;
    }
    return s;
}

Value RefusedHit()
{
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[hit_fail] = true;
    res[should_combo] = false;
    return res;
}

void StandardHit(const Value& dir, const Var& gp_hold)
{
    if (death_state != 0) return;
    Value debris_depth = Value(depth) - 1;
    if (instance_place(x, y, obj_water) != noone) debris_depth = Value(QV)[background_depth] - 1;
    // A pound by the player ends here unless it holds the input that lets it
    // plough on; nobody else's hit touches the rule.
    const Value owner = hit_owner;
    if (instance_exists(owner).Truth() && owner[object_index] == Value(obj_tumbo) && !owner[gp_hold].get().Truth()) {
        forces_gp_hit = true;
    }
    Break(SquashFor(dir));
    const Value kinds = static_get(DebrisTypes);
    kinds[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, debris_depth);
    kinds[fx::debris::RockDebris][fx::debris::CreateAt](x, y, debris_depth);
    death_state = integer(DYING);
}

Value StrongHit(const Value& dir, bool standing_counts)
{
    // The attacker may be gone by the time its hit arrives: a vanished
    // attacker stands on nothing and digs nothing.
    const Value owner = hit_owner;
    const bool owner_here = instance_exists(owner).Truth();
    if (hit_flags != 2) {
        const Value res = RefusedHit();
        if (standing_counts && owner_here) {
            res[force_hit] =
                owner[grounded].get().Truth() && abs_of(owner[bbox_bottom] - Value(bbox_top)) < kStandingGap;
        }
        return res;
    }
    if (owner_here && owner[object_index] == Value(obj_tumbo) && owner[state] == Value(actor_state_dig)) return true;
    Break(SquashFor(dir));
    const Value kinds = static_get(DebrisTypes);
    kinds[fx::debris::ImpactDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    kinds[fx::debris::MetalDebris][fx::debris::CreateAt](x, y, Value(depth) + 1);
    death_state = integer(DYING);
    return Value();
}

} // namespace game::level::destructibles
