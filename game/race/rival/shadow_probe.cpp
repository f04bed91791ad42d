// Where a take touches the level: the span of rows in which the recorded
// player was in contact with a target (a torv rail by its own projection,
// anything else by its box), cached in the take; how far ahead of a row a
// take next reaches the pieces a route key names; and whether one row of the
// current take still fits the level. A probe leaves a surface's projection
// values as it found them.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

namespace {

// A torv surface's projection values, kept and put back.
struct Projection {
    Value v[5];
    void Save()
    {
        v[0] = px;
        v[1] = py;
        v[2] = pa;
        v[3] = pt;
        v[4] = pd;
    }
    void Restore() const
    {
        px = v[0];
        py = v[1];
        pa = v[2];
        pt = v[3];
        pd = v[4];
    }
};

bool IsTorvRail(const Value& o)
{
    return o == Value(obj_rail_torv) || object_is_ancestor(o, obj_rail_torv).Truth();
}

// The torv test of a grinding row on the surface that is self: projects
// within the row's speed plus 2 pixels of the path's ends and lies 22
// pixels (within 4) from the point it projects to.
bool FitsTorv(const Value& rx, const Value& ry, const Value& tol)
{
    touch(rx, ry);
    if (!(Value(pt) >= -tol && Value(pt) <= Value(len) + tol)) return false;
    at(pt);
    return abs(point_distance(rx, ry, px, py) - 22) <= Value(4);
}

} // namespace


// near(take, target): [first, last] rows of contact with the target's
// instances, -1 without; computed once per take and target.
kit::Value DoNear(kit::Args args)
{
    const Value take = args[0], target = args[1];
    line(1);
    if (is_nullish(Value(variable_struct_get(take, "nr"_s)))) take[nr] = Struct({});
    line(2);
    const Value cache = take[nr];
    const Value name = string(target);
    const Value known = variable_struct_get(cache, name);
    if (!known.IsUndefined()) return known;
    line(3);
    const Value span = Array(-1, -1);
    line(4);
    const Value trows = take[rows];
    const int32_t last = std::min(Value(take[fin]).Int(), trows.ArrayLength() - 1);
    WithUnderground([&] {
        if (!instance_exists(target).Truth()) return;
        with(target, [&] {
            const bool rail = IsTorvRail(object_index);
            Projection saved;
            if (rail) saved.Save();
            const Value l = bbox_left_v, t = bbox_top_v, r = bbox_right_v, b = bbox_bottom_v;
            for (int32_t k = 0; k <= last; ++k) {
                const Value row = trows[k];
                const Value rx = row[0], ry = row[1];
                bool contact = false;
                if (rail) {
                    if (string_starts_with(Value(row[3]), "actor_state_grind"_s).Truth()) {
                        touch(rx, ry);
                        contact = Value(pt) >= Value(-8) && Value(pt) <= Value(len) + 8 && Value(pd) <= Value(30);
                    }
                } else {
                    const Value dx = max(l - rx, 0, rx - r), dy = max(t - ry, 0, ry - b);
                    contact = dx * dx + dy * dy <= Value(256);
                }
                if (contact) {
                    if (Value(span[0]) < Value(0)) span[0] = k;
                    span[1] = k;
                }
            }
            if (rail) saved.Restore();
        });
    });
    line(7);
    variable_struct_set(cache, name, span);
    return span;
}

// ahead(key, segment, take, row): rows from row to the nearest contact
// still ahead with the pieces the key names; -1 when every named piece that
// exists was passed, infinity when none lies ahead.
kit::Value DoAhead(kit::Args args)
{
    const Value route = args[0], segment = args[1], take = args[2], row = args[3];
    line(1);
    const Value conds = world_conds(route);
    const Value m = smap(segment);
    Value best = infinity;
    int present = 0, behind = 0;
    line(2);
    const int32_t n = conds.ArrayLength();
    for (int32_t k = 0; k < n; ++k) {
        const Value inst = variable_struct_get(m, Value(Value(conds[k])[0]));
        if (inst.IsUndefined()) continue;
        ++present;
        const Value span = near(take, inst);
        if (Value(span[0]) < Value(0)) continue;
        if (Value(span[1]) < row) {
            ++behind;
        } else {
            best = min(best, max(0, Value(span[0]) - row));
        }
    }
    line(3);
    if (present > 0 && behind == present) return -1;
    return best;
}

// bad(k): "" when row k fits the level, else what is wrong: "air" (ground
// gone under a standing or running row), "rail" (no rail fits a grinding
// row), "solid" (the row lies in a wall). The mask is the body's for the
// tests only.
kit::Value DoBad(kit::Args args)
{
    const Value k = args[0];
    line(1);
    const Value r = Value(rows)[k];
    Value o = ""_s;
    const Value m = mask_index;
    line(2);
    if (Value(r[7]).Truth()) return ""_s;
    line(3);
    mask_index = kBody;
    const Value rx = r[0], ry = r[1];
    const Value state_name = r[3];
    line(4);
    try_finally(
        [&] {
            const Value sprite = r[4];
            if (state_name == "actor_state_normal"_s && Value(r[8]) == Value(0) &&
                (sprite == Value(kBody) || sprite == Value(spr_run))) {
                if (!place_meeting(rx, ry + 2, get_ground_types()).Truth()) o = "air"_s;
            } else if (string_starts_with(state_name, "actor_state_grind"_s).Truth()) {
                bool ok = false;
                const Value tol = point_distance(0, 0, Value(r[2]), Value(r[8])) + 2;
                // A torv rail's projection values are put back too: its own
                // grinding reads them after the rival's step.
                with(obj_rail_torv, [&] {
                    Projection saved;
                    saved.Save();
                    ok = FitsTorv(rx, ry, tol);
                    saved.Restore();
                    return !ok;
                });
                if (!ok) {
                    with(obj_water_torv, [&] {
                        if (!Value(skim_top).Truth() || !variable_instance_exists(id, "len"_s).Truth()) return true;
                        Projection saved;
                        saved.Save();
                        ok = FitsTorv(rx, ry, tol);
                        saved.Restore();
                        return !ok;
                    });
                }
                if (!ok) {
                    with(obj_rail, [&] {
                        if (Value(object_index) != Value(obj_rail)) return true;
                        ok = collision_rectangle(rx - 4, ry + 19, rx + 4, ry + 27, id, false, false) != Value(noone);
                        return !ok;
                    });
                }
                if (!ok) o = "rail"_s;
            }
            if (o == ""_s && place_meeting(rx, ry, get_wall_types()).Truth()) o = "solid"_s;
        },
        [&] { mask_index = m; });
    line(8);
    return o;
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_10800_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoNear(args);
}

kit::Value Script_anon_40_11857_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoAhead(args);
}

kit::Value Script_anon_40_20120_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoBad(args);
}

} // namespace game
