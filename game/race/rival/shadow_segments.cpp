// The rival's choice of takes along the course: the route key it plays in a
// segment, the segment a point lies in, entering a segment, going on to the
// next one or waiting at its border, switching away from a take that runs
// into a shut piece, and choosing again at a rekey area or a gate. Every
// change of take keeps the schedule lag (due - i).

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

namespace {

// The row of take t nearest to the rival, the lowest on a tie.
Value NearestRow(const Value& t)
{
    const Value list = t[rows];
    const int32_t last = Value(t[fin]).Int();
    const Value rx = x, ry = y;
    Value best = infinity;
    int32_t row = 0;
    for (int32_t j = 0; j <= last; ++j) {
        const Value r = list[j];
        const Value d = point_distance(rx, ry, Value(r[0]), Value(r[1]));
        if (d < best) {
            best = d;
            row = j;
        }
    }
    return row;
}

Value ClipName(const Value& segment, const Value& k)
{
    return variable_struct_get(Value(segment[clips]), k);
}

} // namespace


// pick(segment): the holding key whose take reaches its named pieces
// soonest; else the key being played, else the first holding key never
// touched, else "*".
kit::Value DoPick(kit::Args args)
{
    const Value segment = args[0];
    line(1);
    const Value sc = segment[clips];
    const Value names = struct_get_names(sc);
    const Value playing = cur;
    bool belongs = false;
    const int32_t nn = names.ArrayLength();
    for (int32_t k = 0; k < nn; ++k) {
        if (Value(variable_struct_get(sc, names[k])) == playing) belongs = true;
    }
    line(2);
    const Value ref_take = belongs ? clip(playing) : clip(variable_struct_get(sc, "*"_s));
    const Value ref_row = belongs ? floor(i_) : Value(0);
    line(3);
    Value best_key = ""_s, best = infinity, current = ""_s, open = ""_s;
    bool has_best = false, has_current = false, has_open = false;
    line(4);
    const Value list = segment[ks];
    const int32_t n = list.ArrayLength();
    const Value playing_key = key;
    for (int32_t k = 0; k < n; ++k) {
        const Value kk = list[k];
        if (!holds(kk, segment).Truth()) continue;
        const Value d = ref_take.IsUndefined() ? Value(infinity) : ahead(kk, segment, ref_take, ref_row);
        if (belongs && kk == playing_key && !has_current) {
            current = kk;
            has_current = true;
        }
        if (d >= Value(0) && d < best) {
            best_key = kk;
            best = d;
            has_best = true;
        } else if (d == Value(infinity) && !has_open) {
            open = kk;
            has_open = true;
        }
    }
    line(5);
    if (has_best) return best_key;
    if (has_current) return current;
    if (has_open) return open;
    return "*"_s;
}

// segat(qx, qy): the first segment other than the current one whose area
// holds the point, edges included; -1 when none does.
kit::Value DoSegat(kit::Args args)
{
    const Value qx = args[0], qy = args[1];
    line(1);
    const Value list = sgs;
    const int32_t n = list.ArrayLength();
    const int32_t now = Value(sg).Int();
    for (int32_t k = 0; k < n; ++k) {
        if (k == now) continue;
        const Value b = Value(list[k])[box];
        if (point_in_rectangle(qx, qy, Value(b[0]), Value(b[1]), Value(b[2]), Value(b[3])).Truth()) return k;
    }
    return -1;
}

// enter(n, snap): segment n current with its picked key's take (or its
// default take), joined at row 0 or, with snap, at the row nearest the
// rival; the rival stands when neither take can be had.
kit::Value DoEnter(kit::Args args)
{
    const Value n = args[0];
    const bool snap_to = args[1].Truth();
    line(1);
    const Value segment = Value(sgs)[n];
    const Value lag = Value(due) - Value(i_);
    line(2);
    sg = n;
    key = pick(segment);
    line(3);
    rkd = Array();
    gkd = Array();
    hst = 0;
    hold = noone;
    line(4);
    Value name = ClipName(segment, key);
    if (clip(name).IsUndefined()) name = ClipName(segment, "*"_s);
    line(5);
    if (use(name, 0).Truth()) {
        if (snap_to) use(name, NearestRow(clip(name)));
        rt = segment[rt];
        tm = segment[tm];
        due = Value(i_) + lag;
        meet();
    } else {
        stand = true;
    }
    return Value();
}

// next(n): the path reached segment n: entered at once, or, while it makes
// the rival wait, its take made ready and the entry put off (sw).
kit::Value DoNext(kit::Args args)
{
    const Value n = args[0];
    line(1);
    const Value segment = Value(sgs)[n];
    line(2);
    if (waits(segment).Truth()) {
        sw = n;
        const Value name = nullish(ClipName(segment, pick(segment)), ClipName(segment, "*"_s));
        if (!clip(name).IsUndefined()) {
            use(name, 0);
            meet();
        }
        return Value();
    }
    line(3);
    enter(n);
    return Value();
}

// late(): when a piece further along the take is shut, another take of the
// segment that does not pass that piece, joined at its row nearest the
// rival; true when it switched.
kit::Value DoLate(kit::Args)
{
    line(1);
    if (Value(sg) < Value(0)) return false;
    const Value take = variable_struct_get(Value(clips), Value(cur));
    if (!is_struct(take).Truth()) return false;
    line(2);
    const Value list = obs(take);
    const int32_t n = list.ArrayLength();
    const Value row = floor(i_);
    Value piece = noone;
    for (int32_t k = 0; k < n; ++k) {
        const Value o = list[k];
        if (Value(o[1]) > row && shuts(Value(o[0])).Truth()) {
            piece = o[0];
            break;
        }
    }
    if (piece == Value(noone)) return false;
    line(3);
    const Value segment = Value(sgs)[Value(sg)];
    const Value cands = Array(pick(segment));
    const Value segment_keys = segment[ks];
    const int32_t nk = segment_keys.ArrayLength();
    for (int32_t k = 0; k < nk; ++k) {
        const Value kk = segment_keys[k];
        if (!array_contains(cands, kk).Truth()) array_push(cands, kk);
    }
    if (!array_contains(cands, "*"_s).Truth()) array_push(cands, "*"_s);
    line(4);
    const int32_t nc = cands.ArrayLength();
    Value chosen, chosen_name, chosen_take;
    for (int32_t k = 0; k < nc && chosen.IsUndefined(); ++k) {
        const Value c = cands[k];
        const Value name = ClipName(segment, c);
        const Value t = clip(name);
        if (t.IsUndefined() || name == Value(cur)) continue;
        const Value other = obs(t);
        const int32_t no = other.ArrayLength();
        bool meets = false;
        for (int32_t j = 0; j < no && !meets; ++j) meets = Value(Value(other[j])[0]) == piece;
        if (meets) continue;
        chosen = c;
        chosen_name = name;
        chosen_take = t;
    }
    line(5);
    if (chosen.IsUndefined()) return false;
    line(6);
    const Value row_near = NearestRow(chosen_take);
    const Value lag = Value(due) - Value(i_);
    key = chosen;
    use(chosen_name, row_near);
    due = Value(i_) + lag;
    hst = 0;
    hold = noone;
    meet();
    return true;
}

// rekey(row, area): when the segment's best key has changed, its take
// joined at the row nearest the old row among those within 16 pixels of the
// area; the lag counts from row.
kit::Value DoRekey(kit::Args args)
{
    const Value row = args[0], area = args[1];
    line(1);
    const Value segment = Value(sgs)[Value(sg)];
    const Value fresh = pick(segment);
    if (fresh == Value(key)) return Value();
    line(2);
    const Value name = nullish(ClipName(segment, fresh), ClipName(segment, "*"_s));
    const Value t = clip(name);
    if (t.IsUndefined() || name == Value(cur)) return Value();
    line(3);
    const Value old = Value(rows)[row];
    const Value rx = old[0], ry = old[1];
    line(4);
    const Value al = area[0], at_ = area[1], ar = area[2], ab = area[3];
    const Value list = t[rows];
    const int32_t last = Value(t[fin]).Int();
    Value best = infinity;
    int32_t found = -1;
    for (int32_t j = 0; j <= last; ++j) {
        const Value r = list[j];
        const Value xj = r[0], yj = r[1];
        const Value dx = max(al - xj, 0, xj - ar);
        const Value dy = max(at_ - yj, 0, yj - ab);
        if (dx * dx + dy * dy > Value(256)) continue;
        const Value d = point_distance(rx, ry, xj, yj);
        if (d < best) {
            best = d;
            found = j;
        }
    }
    line(5);
    if (found < 0) return Value();
    const Value lag = Value(due) - row;
    key = fresh;
    use(name, found);
    due = Value(i_) + lag;
    catchup();
    return Value();
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_12377_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoPick(args);
}

kit::Value Script_anon_40_13325_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSegat(args);
}

kit::Value Script_anon_40_13623_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoEnter(args);
}

kit::Value Script_anon_40_19011_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoNext(args);
}

kit::Value Script_anon_40_17781_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoLate(args);
}

kit::Value Script_anon_40_19388_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoRekey(args);
}

} // namespace game
