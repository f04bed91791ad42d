// obj_rock_n_roach curled up: a hit on the curled roach kicks it into a
// ball of the player's side that rolls, bounces, can be ridden and shoved;
// hits pile up and wear off, and the fourth in quick succession (or a
// popping hit) kills it. A roach that is not curled takes hits as any enemy.

#include "game/enemies/seal/RollingBall.h"

namespace game {

namespace enemies::roach {

using namespace balls;

// The kick: the speed it gives, the hop of a sideways kick, the impact
// effect's damping; the hits that can pile up before the next one kills.
constexpr double kKickSpeed = 3, kKickHop = -2, kImpactDamping = 0.08;
constexpr double kHitLimit = 3, kSquashLimit = 4;

} // namespace enemies::roach

// hit_state(): the kicked roach's free physics.
kit::Value Script_anon_40_5_40_qvl_Object_obj_rock_n_roach_Create_0(kit::Args)
{
    using namespace enemies::roach;
    RollFrame(Roller::Roach);
    return kit::Value();
}

// on_hit(hit_dir): a curled roach takes the hit itself: refused from another
// team unless its own seal sent it, otherwise counted, then a kick or, at the
// limit, the kill. Anything else is the enemy's ordinary reaction.
kit::Value Script_anon_40_7_40_qvl_Object_obj_rock_n_roach_Create_0(kit::Args args)
{
    using namespace enemies::roach;
    const Value hit_dir = args[0];
    line(1);
    const Value current = state;
    const bool curled = current == Value(drop_state) || current == Value(hit_state);
    if (!curled || IsDead().Truth() || IsDying().Truth()) return parent_on_hit(hit_dir);
    line(2);
    const Value result = Value(HURTBOX)[get_on_hit_results_struct]();
    result[force_hit] = true;
    line(3);
    const Value shown_at = PlayerLayerDepth();
    if (!shown_at.IsUndefined()) depth = shown_at;
    line(4);
    if (hit_team != Value(kPlayerTeam) && hit_owner != owning_seal) {
        result[skip_hit] = true;
        return result;
    }
    line(5);
    state = hit_state;
    hits += 1;
    timr = kWearOffDelay;
    grounded = false;
    line(6);
    if (hit_flags != Value(kPopFlags) && hits <= kHitLimit) {
        line(7);
        create_hitbox(x, y, spr_seal_ball, integer(kBallFlags), hit_dir, integer(kPlayerTeam), undefined);
        line(8);
        const bool squash = SquashSteps() < kSquashLimit && !AttackerPounds(hit_owner);
        Launch(kKickSpeed, hit_dir, squash, kKickHop, kImpactDamping);
        return result;
    }
    line(13);
    KillActor();
    line(14);
    ImpactBurst();
    line(15);
    SpendAttackerHitbox();
    line(16);
    hits = 0;
    iindex = 0;
    return result;
}

} // namespace game
