// The rival on the level as its take went: buttons its body passes are
// pressed, the take's recorded block hits are replayed on the pieces found
// at their places, race gates on its rows are claimed (and, racing one run,
// a gate the player claimed first may hand it another take), and the race
// order is kept for the HUD.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

namespace {

Value HitDir(const Value& row)
{
    return Value(row[6]) < Value(0) ? 180 : 0;
}

// The nearest instance of object to (hx, hy) when it lies within 8 pixels.
Value NearWithin8(const Value& hx_, const Value& hy_, const Value& object)
{
    const Value o = instance_nearest(hx_, hy_, object);
    if (o == Value(noone)) return noone;
    if (point_distance(Value(o[x]), Value(o[y]), hx_, hy_) > Value(8)) return noone;
    return o;
}

} // namespace


// gates(from): the rival claims the free gates on the rows it passed; one
// the player claimed first may swap a lone run for the gate's other take.
kit::Value DoGates(kit::Args args)
{
    const Value from = args[0];
    line(1);
    const int32_t last = Value(floor(i_)).Int();
    const bool single = Value(man).IsUndefined();
    for (int32_t k = from.Int(); k <= last; ++k) {
        const Value row = Value(rows)[k];
        const Value rx = row[0], ry = row[1];
        Value swap_gate = noone;
        with(obj_race_gate, [&] {
            if (!point_in_rectangle(rx, ry, bbox_left_v, bbox_top_v, bbox_right_v, bbox_bottom_v).Truth()) return true;
            if (Value(first) == ""_s) {
                if (Value(shadow_ok).Truth()) pass(Shadow());
                return true;
            }
            if (Value(first) == Tumbo() && !Value(swapped).Truth() && single &&
                Value(alt_run) != ""_s && file_exists(alt_run).Truth()) {
                swap_gate = id;
                return false;
            }
            return true;
        });
        if (swap_gate == Value(noone)) continue;
        line(2);
        const Value g = swap_gate;
        g[swapped] = true;
        const Value l = g[bbox_left_v], t = g[bbox_top_v], r = g[bbox_right_v], b = g[bbox_bottom_v];
        const Value left = Value(due) - Value(i_);
        line(3);
        load(Value(g[alt_run]));
        if (Value(rows).ArrayLength() == 0) {
            load(src);
            return Value();
        }
        line(4);
        const Value list = rows;
        const int32_t n = list.ArrayLength();
        int32_t best = -1;
        for (int32_t j = 0; j < n && best < 0; ++j) {
            const Value rj = list[j];
            if (point_in_rectangle(Value(rj[0]), Value(rj[1]), l, t, r, b).Truth()) best = j;
        }
        if (best < 0) {
            Value d = infinity;
            const int32_t end = Value(fin).Int();
            for (int32_t j = 0; j <= end; ++j) {
                const Value rj = list[j];
                const Value dj = point_distance(x, y, Value(rj[0]), Value(rj[1]));
                if (dj < d) {
                    d = dj;
                    best = j;
                }
            }
        }
        line(5);
        i_ = best;
        const Value hl_ = hits;
        const int32_t nh = hl_.ArrayLength();
        int32_t h = Value(hi).Int();
        while (h < nh && Value(Value(hl_[h])[0]) <= Value(i_)) ++h;
        hi = h;
        line(6);
        due = Value(i_) + left;
        catchup();
        return Value();
    }
    return Value();
}

// presses(from): every button the body box overlaps on the rows passed,
// pressed once.
kit::Value DoPresses(kit::Args args)
{
    const Value from = args[0];
    line(1);
    if (!Value(press).Truth()) return Value();
    line(2);
    const BodyBox bb = BodyOffsets();
    line(3);
    const int32_t last = Value(floor(i_)).Int();
    const Value done_list = pressed;
    for (int32_t k = std::max(0, from.Int()); k <= last; ++k) {
        const Value row = Value(rows)[k];
        const double rx = Col(row, 0), ry = Col(row, 1);
        const Value dir = HitDir(row);
        with(obj_button, [&] {
            if (array_contains(done_list, Value(id)).Truth()) return;
            if (rectangle_in_rectangle(rx + bb.l, ry + bb.t, rx + bb.r, ry + bb.b, bbox_left_v, bbox_top_v,
                                       bbox_right_v, bbox_bottom_v) == Value(0)) {
                return;
            }
            array_push(done_list, Value(id));
            on_hit(dir);
        });
    }
    return Value();
}

// smash(): the take's recorded hits up to the current row replayed on the
// pieces at their places. A destructible counts off the level's tally only
// when the hit broke it, and the pause a hit asks for is undone.
kit::Value DoSmash(kit::Args)
{
    line(1);
    const Value manager = Value(QV);
    const Value pause = manager[pause_frames];
    line(2);
    const Value list = hits;
    const int32_t n = list.ArrayLength();
    while (Value(hi).Int() < n && Value(Value(list[Value(hi).Int()])[0]) <= Value(i_)) {
        const Value h = list[Value(hi).Int()];
        hi += 1;
        const Value dir = HitDir(Value(rows)[floor(i_)]);
        const Value name = h[1], hx_ = h[2], hy_ = h[3];
        if (string_starts_with(name, "obj_button"_s).Truth()) {
            const Value b = instance_nearest(hx_, hy_, obj_button);
            if (Value(press).Truth() && b != Value(noone) &&
                point_distance(Value(b[x]), Value(b[y]), hx_, hy_) <= Value(8) &&
                !array_contains(pressed, b).Truth()) {
                array_push(pressed, b);
                b[on_hit](dir);
            }
        } else if (name == "obj_cloud_platform"_s || name == "obj_action_block"_s) {
            const Value object = asset_get_index(name);
            const Value o = NearWithin8(hx_, hy_, object);
            if (o == Value(noone)) continue;
            const bool hittable = name == "obj_action_block"_s
                                      ? Value(o[death_state]) == Value(0) && Value(o[loaded]).Truth()
                                      : Value(o[respawn_timer]) < Value(0);
            if (hittable) {
                o[loaded] = false;
                o[on_hit](dir);
            }
        } else if (string_starts_with(name, "obj_destructible"_s).Truth()) {
            const Value object = asset_get_index(name);
            if (object < Value(0)) continue;
            with(obj_race_finish, [&] { cull_wake(hx_, hy_, 24); });
            const Value d = NearWithin8(hx_, hy_, object);
            if (d == Value(noone) || Value(d[death_state]) != Value(0)) continue;
            d[hit_owner] = Value(id);
            d[hit_flags] = integer(2);
            d[hit_team] = integer(0);
            if (variable_instance_exists(d, "dirt_hit"_s).Truth()) {
                d[dirt_hit](dir);
            } else {
                d[on_hit](dir);
            }
            // A block that took the hit and stands (steel, more hits to go)
            // was not counted, so nothing comes off.
            if (!instance_exists(d).Truth() || Value(d[death_state]) != Value(0)) {
                const Value stats = manager[data];
                stats[blocks_destroyed] = Value(stats[blocks_destroyed]) - 1;
            }
        }
    }
    line(3);
    manager[pause_frames] = pause;
    return Value();
}

// rank(): the player's place: from the finish once someone crossed it, else
// from the row of the rival's take nearest the player.
kit::Value DoRank(kit::Args)
{
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return Value();
    line(2);
    if (instance_exists(obj_race_finish).Truth()) {
        const Value f = instance_find(obj_race_finish, 0);
        const Value who = f[first];
        if (who != ""_s) {
            place = who == Tumbo() ? 1 : 2;
            return Value();
        }
    }
    line(3);
    const Value player = Value(obj_tumbo);
    const Value qx = player[x], qy = player[y];
    const Value list = rows;
    const int32_t n = list.ArrayLength() - 1;
    const int32_t v = Value(vi).Int();
    Value best = infinity;
    int32_t found = -1;
    for (int32_t k = std::max(0, v - 120); k <= std::min(n, v + 900); ++k) {
        const Value r = list[k];
        const Value d = point_distance(qx, qy, Value(r[0]), Value(r[1]));
        if (d < best) {
            best = d;
            found = k;
        }
    }
    line(4);
    if (found >= 0) vi = found;
    place = Value(vi) < floor(i_) ? 2 : 1;
    return Value();
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_6106_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoGates(args);
}

kit::Value Script_anon_40_7625_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoPresses(args);
}

kit::Value Script_anon_40_8333_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSmash(args);
}

kit::Value Script_anon_40_28318_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoRank(args);
}

} // namespace game
