// The rival's takes and its manifest: the room's segment manifest read once
// in Create (segments normalised and sorted, rekey areas boxed, the start
// take chosen and every clip preloaded), or the one run it plays without a
// usable manifest; and the three take methods: load a file directly, the
// cached take of a file, and switching to a cached take at a row.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

const kit::Script& SegmentOrderFn = anon_40_3602_40_qvl_Object_obj_shadow_Create_0;

namespace {

Value BoxOf(const Value& r)
{
    const Value bx = r[x], by = r[y];
    return Array(bx, by, bx + Value(r[w_]), by + Value(r[h_]));
}

// A record the course needs its number and area for: seg, x, y, w and h
// are numbers.
bool Usable(const Value& s)
{
    if (!is_struct(s).Truth()) return false;
    for (const Var* f : {&seg, &x, &y, &w_, &h_}) {
        if (!variable_struct_exists(s, Value::String(f->name())).Truth()) return false;
        if (!Value(s[*f]).IsReal()) return false;
    }
    return true;
}

// The records of a manifest array that the course can use; a record
// without its numbers goes with a line naming the file.
Value Records(const Value& list, const Value& file)
{
    if (!is_array(list).Truth()) return Array();
    const int32_t n = list.ArrayLength();
    bool all = true;
    for (int32_t k = 0; k < n && all; ++k) all = Usable(list[k]);
    if (all) return list;
    const Value kept = Array();
    for (int32_t k = 0; k < n; ++k) {
        const Value s = list[k];
        if (Usable(s)) {
            array_push(kept, s);
        } else {
            show_debug_message("shadow: bad segment in "_s + file);
        }
    }
    return kept;
}

Value KeyText(const Value& e)
{
    return is_array(e).Truth() ? string_join_ext(","_s, e) : string(e);
}

} // namespace

void ReadManifest()
{
    line(1);
    const Value file = "shadow_"_s + room_get_name(room) + ".json"_s;
    line(2);
    if (file_exists(file).Truth()) {
        const Value b = buffer_load(file);
        try_catch([&] { man = json_parse(read_buffer(b, kBufferText)); },
                  [&](const Value&) {
                      man = undefined;
                      show_debug_message("shadow: bad "_s + file);
                  });
        buffer_delete(b);
    }
    line(3);
    if (Value(man).IsStructNotInstance()) {
        const Value m = man;
        sgs = Records(nullish(Value(variable_struct_get(m, "segments"_s)), Array()), file);
        rks = Records(nullish(Value(variable_struct_get(m, "rekeys"_s)), Array()), file);
        const Value list = sgs;
        const int32_t n = list.ArrayLength();
        for (int32_t k = 0; k < n; ++k) {
            const Value s = list[k];
            const Value ks_in = nullish(Value(variable_struct_get(s, "keys"_s)), Array());
            const Value wait_in = nullish(Value(variable_struct_get(s, "wait"_s)), Array());
            s[br] = nullish(Value(variable_struct_get(s, "branch"_s)), ""_s);
            s[target_id] = string(Value(s[seg])) + Value(s[br]);
            s[box] = BoxOf(s);
            const Value out = Array();
            const int32_t nk = ks_in.ArrayLength();
            if (is_array(ks_in).Truth()) {
                for (int32_t j = 0; j < nk; ++j) array_push(out, KeyText(ks_in[j]));
            }
            s[ks] = out;
            s[wt] = KeyText(wait_in);
            s[rt] = nullish(Value(variable_struct_get(s, "rate"_s)), 1);
            s[tm] = nullish(Value(variable_struct_get(s, "timed"_s)), false);
            const Value v = variable_struct_get(s, "vars"_s);
            s[vars] = is_struct(v).Truth() ? v : Struct({});
            const Value c = variable_struct_get(s, "clips"_s);
            s[clips] = is_struct(c).Truth() ? c : Struct({});
            s[map_] = undefined;
        }
        array_sort(list, Value(method(undefined, SegmentOrderFn)));
        const Value areas = rks;
        const int32_t nr_ = areas.ArrayLength();
        for (int32_t k = 0; k < nr_; ++k) {
            const Value r = areas[k];
            r[br] = nullish(Value(variable_struct_get(r, "branch"_s)), ""_s);
            r[box] = BoxOf(r);
        }
        src = n > 0 ? nullish(Value(variable_struct_get(Value(Value(list[0])[clips]), "*"_s)), ""_s) : Value(""_s);
        if (use(src, 0).Truth()) {
            show_debug_message("shadow: "_s + string(n) + " segments from "_s + file);
        } else {
            show_debug_message("shadow: no seg 1 clip in "_s + file + ", plays the run"_s);
            man = undefined;
        }
        if (!Value(man).IsUndefined()) {
            for (int32_t k = 0; k < n; ++k) {
                const Value sc = Value(list[k])[clips];
                const Value names = struct_get_names(sc);
                const int32_t nn = names.ArrayLength();
                for (int32_t j = 0; j < nn; ++j) clip(variable_struct_get(sc, names[j]));
            }
        }
    } else {
        line(4);
        man = undefined;
    }
    line(5);
    if (Value(man).IsUndefined()) {
        sgs = Array();
        rks = Array();
        if (file_exists(run).Truth()) {
            load(run);
        } else {
            const Value p = rec_latest_path();
            if (p != ""_s) load(p);
        }
        src = cur;
    }
}


// load(f): the take read straight from its file, current from row 0.
kit::Value DoLoad(kit::Args args)
{
    const Value f = args[0];
    line(1);
    cur = f;
    line(2);
    const Value t = rec_rows_load(f);
    line(3);
    rows = t[rows];
    hits = t[hits];
    hi = 0;
    line(4);
    const Value tf = t[fin];
    const Value last = Value(Value(rows).ArrayLength() - 1);
    fin = !(tf < Value(0)) ? min(tf, last) : last;
    line(5);
    i_ = 0;
    done = false;
    won = undefined;
    line(6);
    show_debug_message("shadow: "_s + string(Value(rows).ArrayLength()) + " frames from "_s + f + " fin "_s +
                       string(fin));
    return Value();
}

// clip(f): the take of f from the cache, read and cached on first use; a
// file without rows is remembered as 0 and said once.
kit::Value DoClip(kit::Args args)
{
    const Value f = args[0];
    line(1);
    if (f.IsUndefined() || f == ""_s) return Value();
    line(2);
    const Value cache = clips;
    if (Value(variable_struct_get(cache, f)).IsUndefined()) {
        if (!file_exists(f).Truth()) return Value();
        const Value t = rec_rows_load(f);
        const Value r = t[rows];
        if (is_array(r).Truth() && r.ArrayLength() >= 1) {
            const Value last = Value(r.ArrayLength() - 1);
            t[fin] = Value(t[fin]) < Value(0) ? last : clamp(Value(t[fin]), 0, last);
            variable_struct_set(cache, f, t);
        } else {
            variable_struct_set(cache, f, 0);
            show_debug_message("shadow: no rows in "_s + f);
            return Value();
        }
    }
    line(3);
    const Value e = variable_struct_get(cache, f);
    return is_struct(e).Truth() ? e : Value();
}

// use(f, at): the cached take of f current at row at; the hits before that
// row count as played.
kit::Value DoUse(kit::Args args)
{
    const Value f = args[0], at_row = args[1];
    line(1);
    const Value t = clip(f);
    if (t.IsUndefined()) return false;
    line(2);
    cur = f;
    rows = t[rows];
    hits = t[hits];
    fin = t[fin];
    line(3);
    i_ = clamp(at_row, 0, fin);
    line(4);
    const Value list = hits;
    const int32_t n = list.ArrayLength();
    int32_t k = 0;
    const Value pos = i_;
    while (k < n && Value(Value(list[k])[0]) < pos) ++k;
    hi = k;
    return true;
}

// The segments' order: by number, then by branch with the main line first.
kit::Value DoSegmentOrder(kit::Args args)
{
    const Value a = args[0], b = args[1];
    line(1);
    if (Value(a[seg]) != Value(b[seg])) return Value(a[seg]) - Value(b[seg]);
    line(2);
    if (Value(a[br]) != Value(b[br])) return Value(a[br]) < Value(b[br]) ? -1 : 1;
    return 0;
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_1359_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoLoad(args);
}

kit::Value Script_anon_40_1739_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoClip(args);
}

kit::Value Script_anon_40_2253_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoUse(args);
}

kit::Value Script_anon_40_3602_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSegmentOrder(args);
}

} // namespace game
