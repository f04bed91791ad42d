// Which sides of a torv water surface lie against a pool body: the water
// runs on into the pool there, so those sides must not warble.

#include <cstdint>

#include "game/level/torv/TorvNames.h"

namespace game {

namespace level::torv::joins {

using namespace level::torv;

// The probes lie this far outside a side, the outer two this far in from
// its corners.
constexpr double kProbeOut = 2, kCornerIn = 3;

} // namespace level::torv::joins

// water_torv_join(): the join mask of self, a bit per side (top 1, bottom
// 2, start end 4, far end 8) whose three probes all meet a pool body,
// tested on the straight frame.
kit::Value Script_water_torv_join(kit::Args)
{
    using namespace level::torv::joins;
    line(1);
    const Value me = id;
    const Value l = HalfLength(me), h = HalfThickness(me);
    const struct {
        Value bu, bv, du, dv;
    } probes[] = {
        {0, -h - kProbeOut, l - kCornerIn, 0},
        {0, h + kProbeOut, l - kCornerIn, 0},
        {-l - kProbeOut, 0, 0, h - kCornerIn},
        {l + kProbeOut, 0, 0, h - kCornerIn},
    };
    line(2);
    int64_t mask = 0;
    line(3);
    for (int side = 0; side < 4; ++side) {
        const auto& p = probes[side];
        bool joined = true;
        for (int s = -1; s <= 1 && joined; ++s) {
            const Value u = p.bu + p.du * s, v = p.bv + p.dv * s;
            const Value q = water_torv_world(me, u, v);
            if (collision_point(q[0], q[1], obj_water, true, true) == Value(noone)) joined = false;
        }
        if (joined) mask |= int64_t{1} << side;
    }
    line(4);
    return mask == 0 ? Value(0) : integer(mask);
}

} // namespace game
