// obj_seal_ball's answer to a hit, and to its seal's throw: refused while
// respawning, ignored from another team unless its own seal threw it,
// otherwise counted: a launch with a hitbox of the hitter's side and its
// feedback, or, on the fourth quick hit or a popping hit, the pop that sends
// it back to its seal.

#include "game/enemies/seal/RollingBall.h"

namespace game {

namespace enemies::seal_ball {

using namespace balls;

// The launch: its speed (slower when thrown by its own seal), the hop of a
// sideways launch, the impact effect's damping.
constexpr double kHitSpeed = 5, kThrowSpeed = 3, kHitHop = -1, kThrowHop = -2, kImpactDamping = 0.92;
// The hits that can pile up before the next one pops the ball; the squash
// steps beyond which no more are queued.
constexpr double kHitLimit = 3, kSquashLimit = 3;
// The player's feedback: hit stop, screen shake.
constexpr double kHitStop = 2, kShakeTime = 6, kShakeSize = 5;
// The ball's hitbox is its idle shape at this scale.
constexpr double kHitboxScale = 2;

} // namespace enemies::seal_ball

// on_hit(direction): the results struct, true for a pop, nothing for a
// hit of another team.
kit::Value Script_anon_40_8_40_qvl_Object_obj_seal_ball_Create_0(kit::Args args)
{
    using namespace enemies::seal_ball;
    const Value direction = args[0];
    line(1);
    const Value result = Value(HURTBOX)[get_on_hit_results_struct]();
    result[skip_hit] = true;
    line(2);
    if (Value(state) == Value(respawn_state)) return result;
    line(3);
    result[skip_hit] = false;
    result[force_hit] = true;
    line(4);
    const Value shown_at = PlayerLayerDepth();
    if (!shown_at.IsUndefined()) draw_depth = shown_at;
    line(5);
    const bool own_seal = hit_owner == owning_seal;
    if (hit_team != Value(kPlayerTeam) && !own_seal) return kit::Value();
    line(6);
    state = hit_state;
    hits += 1;
    timr = kWearOffDelay;
    grounded = false;
    line(7);
    if (hit_flags == Value(kPopFlags) || hits > kHitLimit) {
        state = respawn_state;
        ImpactBurst();
        // The hitter may have no attack area of its own (a throw, a hit
        // handed over by code): only one that exists is spent.
        SpendAttackerHitbox();
        hits = 0;
        iindex = 0;
        return true;
    }
    line(8);
    PlatterPlay("e_bounce"_s);
    line(9);
    const Value attacker = hit_owner;
    if (IsLive(attacker) && attacker[object_index] == Value(obj_tumbo)) {
        hitstop(kHitStop);
        screenshake(kShakeTime, kShakeSize);
        ImpactBurst();
    }
    line(10);
    xscale = Value(xscale) * kHitboxScale;
    yscale = Value(yscale) * kHitboxScale;
    create_hitbox(x, y, spr_seal_ball, integer(kBallFlags), direction, integer(own_seal ? kEnemyTeam : kPlayerTeam),
                  undefined);
    xscale = Value(xscale) / kHitboxScale;
    yscale = Value(yscale) / kHitboxScale;
    line(11);
    const bool squash = SquashSteps() <= kSquashLimit && !AttackerPounds(attacker);
    line(13);
    Launch(own_seal ? kThrowSpeed : kHitSpeed, direction, squash, own_seal ? kThrowHop : kHitHop, kImpactDamping);
    return result;
}

} // namespace game
