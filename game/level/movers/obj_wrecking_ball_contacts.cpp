// What the wrecking ball does with what it touches: other balls, kept apart
// and knocked away elastically; the player, who stands on it, rolls it, is
// carried and launched by it, shoved aside or crushed against a solid;
// attacks that knock its swing; and its own hitbox, whose attack kind
// follows its speed and which makes it spin.

#include "game/level/movers/WreckNames.h"

namespace game::level::wreck {

namespace {

// Equal masses with restitution 0.9: the closing speed's share each ball
// takes; faster than this a meeting throws debris and shakes the screen.
constexpr double kImpulse = 1.9, kLoudImpact = 1;
// The rider: counted while at most this far above the ball; the hop of a
// resting ball it lands on; the share of the ball's speeds it takes on
// jumping off, and the most upward speed that adds.
constexpr double kRiderReach = 4, kRestingBelow = 0.3, kHop = -1.5, kLaunchX = 1.8, kLaunchY = 1.2,
                 kLaunchYMost = -2;
// Balancing: within this angle of the top; the drift towards the top and
// its limit; the drift that shows the rolling sprite and holds the roll;
// the settle's reach.
constexpr double kTopCone = 60, kDrift = 0.04, kDriftMost = 0.4, kRollingDrift = 0.15, kRollHold = 2;
constexpr int kSettleSteps = 8;
constexpr double kPi = 3.141592653589793;
// Roll decay per update, and the roll that counts as none.
constexpr double kRollEase = 0.075, kRollNone = 0.5;
// Side push and the bound on pushing a player free.
constexpr double kSideShove = 2;
constexpr int kPushSteps = 64;
// The hitbox's kinds by speed, and the spin's run-out.
constexpr double kFast = 6, kSlow = 3, kStill = 0.5, kNearBottom = 25, kSpinDivisor = 3, kRunOutTurns = 10,
                 kRunOutEase = 0.08, kRunOutLeast = 0.1;
constexpr int64_t kStrongHit = 2, kNoHit = 0;
// Knocks: the cool-down, the strengths, the kept share of the swing, the
// vertical share of a knock and the limit.
constexpr double kKnockCooldown = 12, kKnock = 6, kSwumboKnock = 12, kKeptSwing = 0.3, kKnockLift = 0.4,
                 kKnockMost = 10, kBossKnock = 4, kBossPush = 10, kNoVelocityKind = 3;

Builtin instance_find{"instance_find"}, variable_instance_exists_b{"variable_instance_exists"};

bool Live(const Value& inst)
{
    return inst != noone && instance_exists(inst).Truth();
}

void ImpactAt(const Value& px, const Value& py, const Value& at_depth)
{
    static_get(DebrisTypes)[fx::debris::ImpactDebris][fx::debris::CreateAt](px, py, at_depth);
    screenshake(1, 2);
}

// The swing takes over the ball's position and speeds as its velocity.
void SwingTakesOver(const Value& ball)
{
    const Value sv = ball[self_verlet];
    sv[x] = ball[x];
    sv[y] = ball[y];
    sv[xprevious] = ball[x] - ball[hspd];
    sv[yprevious] = ball[y] - ball[vspd];
}

} // namespace

// Each pair of balls is handled once an update, by the one of smaller id.
void BallAgainstBalls()
{
    const Value r = Value(sprite_width) / 2;
    const int32_t count = instance_number(obj_wrecking_ball).Int();
    for (int32_t i = 0; i < count; ++i) {
        const Value b = instance_find(obj_wrecking_ball, i);
        if (!(b[id] > id)) continue;
        const Value rr = r + b[sprite_width] / 2;
        const Value dx = b[x] - x, dy = b[y] - y;
        const Value d = point_distance(0, 0, dx, dy);
        // Two balls at one spot have no line to part along.
        if (!(d < rr) || d < 0.001) continue;
        const Value nx = dx / d, ny = dy / d, push = (rr - d) / 2;
        with(b, [&] {
            if (!place_meeting(Value(x) + nx * push, Value(y) + ny * push, ball_sol).Truth()) {
                x += nx * push;
                y += ny * push;
            }
        });
        if (!place_meeting(Value(x) - nx * push, Value(y) - ny * push, ball_sol).Truth()) {
            x -= nx * push;
            y -= ny * push;
        }
        const Value rel = (b[hspd] - hspd) * nx + (b[vspd] - vspd) * ny;
        if (rel < 0) {
            const Value imp = -kImpulse * rel / 2;
            b[hspd] = b[hspd] + imp * nx;
            b[vspd] = b[vspd] + imp * ny;
            hspd -= imp * nx;
            vspd -= imp * ny;
            if (point_distance(0, 0, rel * nx, rel * ny) > kLoudImpact) {
                ImpactAt(b[x] - nx * b[sprite_width] / 2, b[y] - ny * b[sprite_width] / 2, b[depth] - 1);
            }
        }
        // The other ball's swing takes its new state now; this one's changed
        // speeds move it, and its next update reads its real displacement.
        SwingTakesOver(b);
    }
}

Standing FindStandingPlayer()
{
    Standing s{noone, 0, 0, 0, 0};
    const Value ball = id;
    Value player = instance_place(x, Value(y) - 1, obj_tumbo);
    const Value was = rider;
    if (player == noone && Live(was) && Value(was[vspd]) >= 0) {
        bool near = false;
        with(was, [&] { near = place_meeting(x, Value(y) + kRiderReach, ball).Truth(); });
        if (near) player = was;
    }
    s.player = player;
    if (player != noone) {
        const Value mv = mount_verlet;
        with(player, [&] { s.dist = distance_to_point(mv[x], mv[y]); });
        s.dir = point_direction(x, y, player[x], player[y]);
    }
    return s;
}

void HopAndLaunch(Standing& s)
{
    const Value was = rider;
    if (s.player != noone && was == noone && abs_of(hspd) < kRestingBelow && abs_of(vspd) < kRestingBelow &&
        place_meeting(x, Value(y) + 1, ball_gnd).Truth()) {
        vspd = kHop;
    }
    s.hs = hspd;
    s.vs = vspd;
    if (was != noone && s.player == noone && instance_exists(was).Truth() && Value(was[vspd]) < 0) {
        was[hspd] = was[hspd] + s.hs * kLaunchX;
        if (s.vs < 0) was[vspd] = was[vspd] + max(s.vs * kLaunchY, kLaunchYMost);
    }
    rider = s.player;
}

void BalanceAndRoll(const Standing& s)
{
    if (s.player == noone || !(s.dist > 0) || !(abs_of(s.dir - 90) < kTopCone) || !(Value(s.player[vspd]) >= 0)) {
        return;
    }
    const Value ball = id;
    with(s.player, [&] {
        x = xprevious;
        hspd = 0;
        const Value shift = clamp((ball[x] - x) * kDrift, -kDriftMost, kDriftMost);
        x += shift;
        ball[roll] = ball[roll] + shift / (ball[sprite_width] / 2) * 180 / kPi;
        const bool swole = Value(is_swole).Truth();
        const kit::SpriteAsset rolling = swole ? kSwumboBallRoll : kTumboBallRoll;
        const kit::SpriteAsset standing = swole ? kSwumboBallStand : kTumboBallStand;
        if (abs_of(shift) > kRollingDrift) {
            ball[roll_t] = kRollHold;
            sprite_index = rolling;
            xscale = sign(shift);
        } else if (Value(sprite_index) == Value(rolling)) {
            sprite_index = standing;
        }
        const Value own_h = hspd, own_v = vspd;
        hspd = s.hs;
        vspd = s.vs;
        collide(undefined, undefined);
        hspd = own_h;
        vspd = own_v;
        for (int i = 0; i < kSettleSteps && !place_meeting(x, Value(y) - 2, ball).Truth(); ++i) y += 1;
    });
}

void DecayRoll()
{
    if (Value(roll_t) > 0) {
        roll_t -= 1;
    } else {
        roll = lerp(angle_difference(roll, 0), 0, kRollEase);
        if (abs_of(roll) < kRollNone) roll = 0;
    }
    iangle = Value(image_angle) + roll;
}

void PushLiftCrush()
{
    // Without a player there is nobody to push.
    if (!instance_exists(obj_tumbo).Truth()) return;
    // The ball by its id: what instance_place answers is compared with it.
    const Value ball = id;
    const Value solids = get_solid_types();
    with(obj_tumbo, [&] {
        if (!(Value(vspd) >= 0) || !place_meeting(x, Value(y) + 1, ball).Truth()) return;
        const Value dir = point_direction(ball[x], ball[y], x, y);
        if (!(abs_of(angle_difference(dir, 90)) > kTopCone)) return;
        Value side = sign(Value(x) - ball[x]);
        if (side == 0) side = 1;
        if (!place_meeting(Value(x) + side * kSideShove, y, solids).Truth()) x += side * kSideShove;
    });
    if (Value(Value(obj_tumbo)[bbox_bottom]) <= Value(y)) {
        with(obj_tumbo, [&] {
            for (int i = 0; i < kPushSteps && place_meeting(x, Value(y) - 1, ball).Truth(); ++i) y -= 1;
        });
        return;
    }
    const Value move = darctan2(vspd, hspd);
    with(obj_tumbo, [&] {
        for (int i = 0; i < kPushSteps && place_meeting(x, y, ball).Truth(); ++i) {
            x += lengthdir_x(1, move);
            y -= lengthdir_y(1, move);
            // Caught between the ball and a solid: another ball counts as
            // one, this one does not.
            bool caught = false;
            const Value hit = instance_place(x, y, solids);
            if (hit != noone && hit != ball) caught = true;
            if (!caught && hit == ball) {
                const Value without = ball[ball_gnd];
                caught = place_meeting(x, y, without).Truth();
                const int32_t balls = instance_number(obj_wrecking_ball).Int();
                for (int32_t k = 0; !caught && k < balls; ++k) {
                    const Value other_ball = instance_find(obj_wrecking_ball, k);
                    caught = other_ball != ball && place_meeting(x, y, other_ball).Truth();
                }
            }
            if (caught) {
                if (death_state == ALIVE) KillActor();
                break;
            }
        }
    });
}

void HitboxKindAndSpin()
{
    const Value spd_now = point_distance(0, 0, hspd, vspd);
    const Value hb = my_hitbox;
    const bool has_hitbox = instance_exists(hb).Truth();
    if (has_hitbox) {
        if (spd_now > kFast) {
            hb[flags] = integer(kStrongHit);
        } else if (spd_now < kSlow && (abs_of(image_angle) < kNearBottom || spd_now < kStill)) {
            hb[flags] = integer(kNoHit);
        }
    }
    if (has_hitbox && Value(hb[flags]) == kStrongHit) {
        ispeed = sprite_get_speed(sprite_index) * max(spd_now, 1) / kSpinDivisor;
    } else if (Value(ispeed) > 0) {
        Value left = Value(image_number) - iindex;
        if (left < Value(ispeed) * kRunOutTurns && Value(ispeed) > kRunOutLeast) left += image_number;
        ispeed = max(min(ispeed, left * kRunOutEase), kRunOutLeast);
        if (left <= Value(ispeed)) {
            iindex = 0;
            ispeed = 0;
        }
    }
}

Value BallOnHit(const Value& direction)
{
    const Value res = Value(HURTBOX)[get_on_hit_results_struct]();
    res[skip_hit] = true;
    // An attacker gone by the time its hit is answered still knocks, as
    // one without a hitbox of its own.
    const Value by = hit_owner;
    const bool live = Live(by);
    const Value kind = live ? Value(by[object_index]) : Value(noone);
    if (kind == obj_wrecking_ball) return res;
    const Value sv = self_verlet;
    if (kind == obj_boss_fishpig) {
        const Value dir = point_direction(by[x], by[y], x, y);
        sv[xprevious] = sv[x] - lengthdir_x(kBossKnock, dir);
        sv[yprevious] = sv[y] - lengthdir_y(kBossKnock, dir);
        with(by, [&] { FakeHit(dir + 180, kBossPush, Value(path_state) == 1); });
        return res;
    }
    const Value hb =
        live && variable_instance_exists_b(by, "my_hitbox"_s).Truth() ? Value(by[my_hitbox]) : Value(noone);
    if (Value(hit_cd) > 0 || (hb != noone && hb == last_hb)) return res;
    last_hb = hb;
    hit_cd = kKnockCooldown;
    if (Value(hit_flags) != kNoVelocityKind) {
        const bool player = kind == obj_tumbo;
        const Value strength = player && Value(by[is_swole]).Truth() ? kSwumboKnock : kKnock;
        Value dir = direction;
        if (player) {
            const Value s = by[state];
            if (s == Value(actor_state_ground_pound) || s == Value(swumbo_state_ground_pound)) dir = 270;
        }
        const Value vx = (sv[x] - sv[xprevious]) * kKeptSwing + lengthdir_x(strength, dir);
        const Value vy = (sv[y] - sv[yprevious]) * kKeptSwing + lengthdir_y(strength, dir) * kKnockLift;
        sv[xprevious] = sv[x] - clamp(vx, -kKnockMost, kKnockMost);
        sv[yprevious] = sv[y] - clamp(vy, -kKnockMost, kKnockMost);
    }
    ImpactAt(x, y, Value(depth) - 1);
    screenpause(1);
    return res;
}

} // namespace game::level::wreck
