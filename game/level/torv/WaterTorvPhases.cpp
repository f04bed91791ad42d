// The wave phases of the torv water surfaces: a pair of offsets per surface
// (top edge, bottom edge) so that the travelling wave runs on without a
// jump where surfaces meet end to end. One surface of each connected group
// is seeded from its place in the room and the group is flooded from it.

#include <vector>

#include "game/level/torv/TorvNames.h"

namespace game {

namespace level::torv::phases {

using namespace level::torv;

// Below this angle between two meeting surfaces their phases run on the
// same way; above the other, reversed. Between them is a bend, which passes
// nothing on.
constexpr double kSameWay = 30, kReversed = 150;

bool HasPair(const Value& surface)
{
    return variable_instance_exists(surface, "wd_ph"_s).Truth() && is_array(surface[wd_ph]).Truth();
}

// The coordinate of a point along a heading: straight surfaces of one
// heading get seeds that agree wherever they lie.
Value Seed(const Value& corner, const Value& heading)
{
    return corner[0] * dcos(heading) - corner[1] * dsin(heading);
}

} // namespace level::torv::phases

// water_torv_phase(): self's phase pair, worked out for the whole room when
// a torv surface lacks one; a segment with its owner answers [0, 0] (its
// quad takes the owner's pair).
kit::Value Script_water_torv_phase(kit::Args)
{
    using namespace level::torv::phases;
    line(1);
    const Value me = id;
    if (HasLiveOwner(me)) return ConstArray(0, 0);
    line(2);
    if (Value(object_index) == Value(obj_water_torv) && !HasPair(me)) water_torv_phase_all();
    line(3);
    if (!HasPair(me)) {
        const Value p = water_torv_world(me, -HalfLength(me), -HalfThickness(me));
        const Value ph = Seed(p, image_angle);
        wd_ph = ConstArray(ph, ph);
    }
    line(4);
    return wd_ph;
}

// water_torv_phase_all(): every placed torv surface's pair again, a seed
// for each group and a depth-first spread over the ends that meet.
kit::Value Script_water_torv_phase_all(kit::Args)
{
    using namespace level::torv::phases;
    line(1);
    std::vector<Value> list;
    line(2);
    with(obj_water_torv, [&] {
        if (variable_instance_exists(id, "wd_owner"_s).Truth()) return;
        wd_ph = undefined;
        list.push_back(id);
    });
    line(3);
    const Value q = ds_list_create();
    line(4);
    for (size_t i = 0; i < list.size(); ++i) {
        const Value a = list[i];
        if (HasPair(a)) continue;
        const Value corner = water_torv_ends(a, 0)[0];
        const Value ph = Seed(corner, a[image_angle]);
        a[wd_ph] = ConstArray(ph, ph);
        std::vector<Value> stack{a};
        while (!stack.empty()) {
            const Value c = stack.back();
            stack.pop_back();
            for (int e = 0; e <= 1; ++e) {
                const Value ends = water_torv_ends(c, e);
                const Value t = ends[0], b = ends[1], o = ends[2];
                ds_list_clear(q);
                collision_point_list(o[0], o[1], obj_water_torv, true, false, q, false);
                // A segment stands for its curved surface; c's own segments
                // and c itself are passed over.
                Value best = noone;
                for (int32_t k = 0; k < ds_list_size(q).Int(); ++k) {
                    Value found = ds_list_find_value(q, k);
                    if (HasLiveOwner(found)) found = found[wd_owner];
                    if (found != c) {
                        best = found;
                        break;
                    }
                }
                if (best == Value(noone)) continue;
                if (HasPair(best)) continue;
                const Value d = abs_of(angle_difference(water_torv_heading(c, t[0], t[1]),
                                                        water_torv_heading(best, o[0], o[1])));
                const Value pair = c[wd_ph];
                const Value p0 = pair[0] + water_torv_along(c, t[0], t[1], false);
                const Value p1 = pair[1] + water_torv_along(c, b[0], b[1], true);
                if (d < kSameWay) {
                    best[wd_ph] = ConstArray(p0 - water_torv_along(best, t[0], t[1], false),
                                             p1 - water_torv_along(best, b[0], b[1], true));
                } else if (d > kReversed) {
                    best[wd_ph] = ConstArray(-p1 - water_torv_along(best, b[0], b[1], false),
                                             -p0 - water_torv_along(best, t[0], t[1], true));
                } else {
                    continue;
                }
                stack.push_back(best);
            }
        }
    }
    line(5);
    ds_list_destroy(q);
    return Value();
}

} // namespace game
