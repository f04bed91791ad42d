// obj_seal: a stationary enemy balancing its ball on its nose. A player in
// the zone in front of it and above it while the ball balances gets the ball
// thrown at them; the seal hops back twice and balances again once the ball
// is back on its nose. Dying, it knocks the ball off forwards.

#include "game/enemies/seal/BallNames.h"

namespace game {

namespace enemies::seal {

using namespace balls;

const kit::Script& BalanceFn = anon_40_1_40_qvl_Object_obj_seal_Create_0;
const kit::Script& ThrowingFn = anon_40_2_40_qvl_Object_obj_seal_Create_0;
const kit::Script& ThrownFn = anon_40_3_40_qvl_Object_obj_seal_Create_0;
const kit::Script& DyingFn = anon_40_4_40_qvl_Object_obj_seal_Create_0;

// Where the ball sits: ahead of the seal's origin and above it.
constexpr double kBallAhead = 13, kBallAbove = 32;
// The zone the seal watches, in tiles ahead and above.
constexpr double kZoneAhead = 7, kZoneAbove = 4;
// The throw: the lift of the ball each frame, and the range the aim keeps to.
constexpr double kLift = 1.5, kAimLow = 10, kAimHigh = 170, kAimTurn = 270;
// The hop after the throw, and its gravity.
constexpr double kHopUp = -1, kHopBack = -0.5, kHopGravity = 0.1;
// The ball knocked off by the seal's death.
constexpr double kKnockSpeed = 3, kKnockUp = -2;

} // namespace enemies::seal

void Object_obj_seal_Create_0()
{
    using namespace enemies::seal;
    line(1);
    event_inherited();
    line(2);
    hurt_sprite = spr_seal_hurt;
    idle_sprite = spr_seal_idle;
    dodge_hops = 0;
    dodge_hops_max = 2;
    gummy_hurt_scale = 0.6;
    line(3);
    ball = instance_create_layer(Value(x) + kBallAhead * Value(image_xscale), Value(y) - kBallAbove, layer, obj_seal_ball,
                                 Struct({{owning_seal, Value(id)}}));
    line(4);
    hspd = 0;
    vspd = 0;
    balance_ball = method(BalanceFn);
    ini_state = balance_ball;
    throwing_state = method(ThrowingFn);
    thrown_state = method(ThrownFn);
    line(5);
    AddToSelfDyingEvents(method(DyingFn));
}

// balance_ball(): the idle animation nudging the ball round a one-pixel
// square, one pixel at each new frame, until a player in the zone starts
// the throw.
kit::Value Script_anon_40_1_40_qvl_Object_obj_seal_Create_0(kit::Args)
{
    using namespace enemies::seal;
    line(1);
    sprite_index = idle_sprite;
    const Value shown = floor_of(iindex);
    animate_actor();
    line(2);
    const Value held = ball;
    const bool has_ball = IsLive(held);
    const Value near = x, far = Value(x) + TileToDist(kZoneAhead) * xscale;
    const Value seen =
        collision_rectangle(min(near, far), Value(y) - TileToDist(kZoneAbove), max(near, far), y, obj_tumbo, false, true);
    if (seen != Value(noone) && has_ball && held[is_balancing]().Truth()) {
        iindex = 0;
        state = throwing_state;
        return kit::Value();
    }
    line(3);
    // The nudge goes with each new frame of the animation. A test of the
    // fraction of iindex against ispeed would fire twice whenever iindex
    // lands on a whole frame (as sums of its speed do), and the ball would
    // creep off its square; the frame shown before the advance tells it
    // once.
    const int32_t f = floor_of(iindex).Int();
    if (f != shown.Int() && has_ball && held[state] == held[ini_state]) {
        if (f == 1) held[x] = held[x] - Value(1);
        if (f == 2) held[y] = held[y] - Value(1);
        if (f == 3) held[x] = held[x] + Value(1);
        if (f == 0) held[y] = held[y] + Value(1);
    }
    return kit::Value();
}

// throwing_state(): the ball lifted and lowered over the throw animation,
// then thrown at the player, aimed into the upper half-plane, and a hop back.
kit::Value Script_anon_40_2_40_qvl_Object_obj_seal_Create_0(kit::Args)
{
    using namespace enemies::seal;
    line(1);
    sprite_index = spr_seal_throw;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    const Value s = statics([](const Value& st) { st[period] = Value(M_PI) / sprite_get_number(spr_seal_throw); });
    const Value held = ball;
    const bool has_ball = IsLive(held);
    if (has_ball) held[y] = held[y] - cos_of(s[period] * iindex) * kLift;
    line(3);
    if (!animate_actor().Truth()) return kit::Value();
    const Value player = Player();
    // With no player left to aim at, the throw ends without a launch.
    if (has_ball && player != Value(noone)) {
        line(4);
        held[hit_owner] = id;
        held[hit_team] = integer(kEnemyTeam);
        held[hit_flags] = integer(kBallFlags);
        line(5);
        Value aim = static_cast<double>(static_cast<float>(point_direction(x, y, player[x], player[y]).Real()));
        line(6);
        if (aim > kAimHigh) {
            aim = aim < kAimTurn ? kAimHigh : kAimLow;
        } else if (aim < kAimLow) {
            aim = kAimLow;
        }
        line(7);
        held[on_hit](aim);
    }
    line(8);
    vspd = kHopUp;
    hspd = kHopBack * Value(xscale);
    state = thrown_state;
    return kit::Value();
}

// thrown_state(): hops in place until two landings, or until the ball has
// come to rest with the seal on the ground.
kit::Value Script_anon_40_3_40_qvl_Object_obj_seal_Create_0(kit::Args)
{
    using namespace enemies::seal;
    line(1);
    sprite_index = spr_seal_idle;
    ispeed = sprite_get_speed(sprite_index);
    line(2);
    check_grounded();
    line(3);
    const Value held = ball;
    Value ball_speed = 0;
    if (IsLive(held)) ball_speed = point_distance(0, 0, held[hspd], held[vspd]);
    line(4);
    const Value contact = collide_bounce(0, 0);
    line(5);
    if (grounded) vspd = kHopUp;
    line(6);
    vspd += kHopGravity;
    line(7);
    if (contact[collide_y].get().Truth()) dodge_hops += 1;
    line(8);
    animate_actor();
    line(9);
    if (dodge_hops >= dodge_hops_max) {
        dodge_hops = 0;
        state = ini_state;
        hspd = 0;
        vspd = 0;
    } else if (ball_speed == 0) {
        hspd = approach(hspd, 0, 1);
        if (grounded) {
            state = ini_state;
            hspd = 0;
            vspd = 0;
        }
    }
    return kit::Value();
}

// The dying handler: a ball still balancing falls off forwards, free.
kit::Value Script_anon_40_4_40_qvl_Object_obj_seal_Create_0(kit::Args)
{
    using namespace enemies::seal;
    line(1);
    const Value held = ball;
    if (!IsLive(held)) return kit::Value();
    const Value its = held[state];
    if (its != held[hit_state] && its != held[respawn_state]) {
        held[state] = held[hit_state];
        held[hspd] = Value(kKnockSpeed) * xscale;
        held[vspd] = kKnockUp;
    }
    return kit::Value();
}

} // namespace game
