// The master gator's always-update, every frame of the fight (also while
// it is paused, dying or dead): the arena's camera and the boss-fight flag,
// the fish kept asleep but one for each lost hit point, the rolled-up
// ball's spin and trail, the landing after a fall, and a gator that ended
// up inside the ground pushed out of it (unless it is in its swimming
// cannon, which passes through the ground on purpose).

#include <cmath>

#include "game/enemies/bosses/gator/GatorNames.h"

namespace game {

namespace enemies::gator::upkeep {

// The fish sleep this many frames more at every run.
constexpr double kFishSleep = 10;
// The ball's spin: half its base speed standing, up to two and a half
// times at this many pixels a frame.
constexpr double kSpinFloor = 0.5, kSpinReach = 8, kSpinDivisor = 4;
// The trail: at most this many points; a point needs more movement than this.
constexpr int32_t kTrailMax = 6;
constexpr double kTrailMove = 0.5;
// A landing counts after more airborne frames than this.
constexpr double kAirborneMin = 6;
constexpr double kLandXGum = 1.4, kLandYGum = 0.6;
// The landing's dust at these offsets, drifting outwards at this speed.
constexpr double kDustOffsets[] = {-20, -9, 9, 20};
constexpr double kDustSpeedMin = 0.4, kDustSpeedMax = 1.1;

// Whether the state is one that stands on the ground.
bool GroundedState(const Value& s)
{
    for (const Var* b : {&cannon_binding, &daze_binding, &idle_binding, &walk_binding, &pushed_binding}) {
        if (s == Value(*b)) return true;
    }
    return false;
}

// Whether the gator is in its swimming cannon. That state moves it with no
// collision from start to end: the sink passes through a bank and out of
// the room, and a volley's travel runs along the view's border, whose end
// points may lie inside a bank or the wall. Freeing it there would lift it
// out of the ground every frame while the sink or the travel drives it back
// in, so that it never leaves the bank or never reaches the end point and
// the volley never finishes. The jump out of the slime that follows the
// state frees it as usual.
bool InSwimmingCannon()
{
    return Value(state) == Value(swim_cannon_binding);
}

// One axis of the unsticking: when the test position one sprite size away
// towards the view's middle is free, a pixel at a time that way until the
// gator is out of the ground. The walk ends at the test position at the
// latest, since that one is free.
bool Unstick(const Var& pos, double d, double size, const Value& ground)
{
    const bool horizontal = &pos == &x;
    const Value at_x = horizontal ? Value(x) + size * d : Value(x);
    const Value at_y = horizontal ? Value(y) : Value(y) + size * d;
    if (place_meeting(at_x, at_y, ground).Truth()) return false;
    const double steps = std::ceil(std::abs(size)) + 1;
    for (double k = 0; k < steps && place_meeting(x, y, ground).Truth(); ++k) pos += d;
    return true;
}

} // namespace enemies::gator::upkeep

kit::Value Script_anon_40_8017_40_qvl_Object_obj_boss_master_gator_Create_0(kit::Args)
{
    using namespace enemies::gator;
    using namespace enemies::gator::upkeep;
    line(1);
    const Value qv = QV;
    if (qv[IsUsingDefault]().Truth()) qv[LookatStart]();
    line(2);
    qv[in_bossfight] = true;
    line(3);
    const Value fish = phwishies;
    const int32_t n = array_length(fish).Int();
    for (int32_t i = static_cast<int32_t>((Value(starting_hp) - hp).Real()); i < n; ++i) {
        with(fish[i], [] { Sleep(kFishSleep); });
    }
    line(4);
    const Value ground = ignore_owp ? Value(obj_solid) : Array(obj_solid, obj_owp);
    const Value moving = point_distance(x, y, spin_x, spin_y);
    const bool spinning = Value(sprite_index) == Value(spr_gator_ball) && death_state == 0;
    line(5);
    if (spinning && Value(state) != Value(jump_exit_binding)) {
        ispeed = Value(state)[ispeed] * (kSpinFloor + min(moving, kSpinReach) / kSpinDivisor);
    }
    line(6);
    const Value taken = trail_t;
    trail_t += 1;
    if (taken % 2 == 0) {
        const Value points = trail;
        const int32_t len = array_length(points).Int();
        if (len >= 1 && (len >= kTrailMax || !spinning || moving <= kTrailMove)) array_shift(points);
        if (spinning && moving > kTrailMove) {
            array_push(points, Struct({{x, x},
                                       {y, y},
                                       {trail_i, iindex},
                                       {trail_xs, Value(xscale) * xgum},
                                       {trail_ys, Value(yscale) * ygum},
                                       {trail_a, iangle}}));
        }
    }
    line(7);
    spin_x = x;
    spin_y = y;
    line(8);
    if (death_state == 0 && GroundedState(state)) {
        if (place_meeting(x, Value(y) + 1, ground).Truth()) {
            if (land_air > kAirborneMin) {
                PlatterPlay(snd_sfx_137);
                xgum = kLandXGum;
                ygum = kLandYGum;
                AddGummy(0.9, 1.1, 5);
                AddGummy(1, 1, 7);
                for (double d : kDustOffsets) {
                    const Value puff = instance_create_depth(x + d, bbox_bottom, Value(depth) - 1, obj_dust);
                    const Value drift = sign(d) * random_range(kDustSpeedMin, kDustSpeedMax);
                    // A puff may be gone already (its Create can end it).
                    with(puff, [&] { hspeed = drift; });
                }
            }
            land_air = 0;
        } else {
            land_air += 1;
        }
    } else {
        line(9);
        land_air = 0;
    }
    line(10);
    if (place_meeting(x, y, ground).Truth() && !InSwimmingCannon()) {
        const Value cx = qv[cam_x] + qv[cam_w] / 2, cy = qv[cam_y] + qv[cam_h] / 2;
        const double dx = sign(cx - x).Real(), dy = sign(cy - y).Real();
        const bool moved = Unstick(x, dx, Value(sprite_width).Real(), ground);
        if (!moved) Unstick(y, dy, Value(sprite_height).Real(), ground);
    }
    return kit::Value();
}

} // namespace game
