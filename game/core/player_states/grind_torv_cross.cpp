// The loop crossing of the arc grind state: after a move along a full
// circle, the stretch just ridden is sampled in the direction of travel for
// another arc rail that passes under the rider, faces the same side and
// lies within the loop's grab angle; the rider goes onto it at the crossing
// and the rest of the move carries on there.

#include <cmath>
#include <numbers>
#include <vector>

#include "game/level/rails/RailNames.h"

namespace game::level::rails {

namespace cross_steps {

// The stretch is kept this far inside the loop's ends; candidates are
// looked for this far around it; a rail through the loop's start within
// this much is never taken; the samples lie at most this far apart.
constexpr double kInset = 0.5, kSearchMargin = 6, kStartGuard = 4, kSampleGap = 2;
// Projections may land this far past a candidate's ends; a crossing must
// pass nearer than this; at least this much must be left ahead.
constexpr double kEndSlack = 2, kNearest = 4, kLeastAhead = 1;
// The grab limit is at most this steep.
constexpr double kSteepest = 89;
constexpr double kSeam = 2;

} // namespace cross_steps

Value LoopCross(const Value& r, const Value& t0)
{
    using namespace cross_steps;
    const double c = std::cos(std::min(r[grab_angle].get().Real(), kSteepest) * std::numbers::pi / 180);
    const Value lo = clamp(min(t0, rail_t), kInset, r[len] - kInset);
    const Value hi = clamp(max(t0, rail_t), kInset, r[len] - kInset);
    r[at]((lo + hi) / 2);
    const Value mx = r[px], my = r[py];
    const Value rad = (hi - lo) / 2 + kSearchMargin;
    const Value sx = r[starting_x], sy = r[starting_y];
    const Value prev = rail_prev;
    std::vector<Value> list;
    with(obj_rail_torv, [&] {
        if (Value(id) == r || Value(id) == prev) return;
        PieceTouch(mx, my);
        if (Value(pd) > rad) return;
        PieceTouch(sx, sy);
        if (Value(pd) < kStartGuard && Value(pt) >= -kEndSlack && Value(pt) <= Value(len) + kEndSlack) return;
        list.push_back(id);
    });
    Value best = noone, bt = 0, bdir = 1, bs = 0;
    const Value dir = rail_dir;
    if (!list.empty() && hi > lo) {
        const Value steps = ceil((hi - lo) / kSampleGap);
        for (int64_t i = 0; i <= steps.Int64() && best == Value(noone); ++i) {
            const Value f = Value(static_cast<double>(i)) / steps;
            const Value tt = dir > 0 ? lerp(lo, hi, f) : lerp(hi, lo, f);
            r[at](tt + dir);
            const Value ax = r[px], ay = r[py];
            r[at](tt);
            const Value bx = r[px], by = r[py];
            const Value tx = lengthdir_x(dir, r[pa]), ty = lengthdir_y(dir, r[pa]);
            const Value nx = lengthdir_x(1, r[pa] + 90), ny = lengthdir_y(1, r[pa] + 90);
            Value bestd = kNearest;
            for (const Value& cand : list) {
                with(cand, [&] {
                    PieceTouch(ax, ay);
                    const Value d0 = pd;
                    PieceTouch(bx, by);
                    if (!(Value(pt) >= -kEndSlack && Value(pt) <= Value(len) + kEndSlack && Value(pd) < bestd &&
                          d0 >= Value(pd))) {
                        return;
                    }
                    Value ot = clamp(pt, 0, len);
                    PieceAt(ot);
                    if (lengthdir_x(1, Value(pa) + 90) * nx + lengthdir_y(1, Value(pa) + 90) * ny <= 0) return;
                    const Value dp = lengthdir_x(1, pa) * tx + lengthdir_y(1, pa) * ty;
                    if (abs(dp) < c) return;
                    if (abs(sweep) >= 360 && (ot < kSeam || ot > Value(len) - kSeam)) {
                        ot = dp > 0 ? Value(0) : Value(len);
                    }
                    if ((dp > 0 ? Value(len) - ot : ot) < kLeastAhead) return;
                    bestd = pd;
                    best = id;
                    bt = ot;
                    bdir = dp > 0 ? 1 : -1;
                    bs = tt;
                });
            }
        }
    }
    if (best == Value(noone)) {
        r[at](rail_t);
        return r;
    }
    r[tr_head] = bs;
    rail_prev = r;
    torv_rail = best;
    rail_t = bt + bdir * abs(Value(rail_t) - bs);
    rail_dir = bdir;
    best[at](rail_t);
    x = RideX(best);
    y = RideY(best);
    best[tr_head] = rail_t;
    best[tr_dir] = rail_dir;
    best[tr_od] = rail_od;
    return best;
}

} // namespace game::level::rails
