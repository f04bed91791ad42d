// The rival's questions to the live level before its take goes on: a
// segment's named pieces (built once), whether a condition list holds,
// whether to wait at a segment's border, whether an exploding block that
// still stands bars a row, where a take passes portcullises and flip walls,
// whether such a piece bars the way, and the first row a fully shut one
// stops. Looks that must see underground pieces wake them for the look only.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

bool IsBlast(const Value& object)
{
    return object == Value(obj_chain_reaction_block) || object == Value(obj_tnt) ||
           object == Value(obj_tnt_triggered);
}

BodyBox BodyOffsets()
{
    const double ox = Value(sprite_get_xoffset(kBody)).Real(), oy = Value(sprite_get_yoffset(kBody)).Real();
    return {Value(sprite_get_bbox_left(kBody)).Real() - ox, Value(sprite_get_bbox_top(kBody)).Real() - oy,
            Value(sprite_get_bbox_right(kBody)).Real() - ox, Value(sprite_get_bbox_bottom(kBody)).Real() - oy};
}

namespace {

// The widened box of a standing blocker: 5 left, 6 up, 6 right, 5 down.
bool InBlockerBox(const Value& w, const Value& px_, const Value& py_)
{
    return point_in_rectangle(px_, py_, Value(w[bbox_left_v]) - 5, Value(w[bbox_top_v]) - 6,
                              Value(w[bbox_right_v]) + 6, Value(w[bbox_bottom_v]) + 5)
        .Truth();
}

} // namespace


// smap(segment): the segment's condition names bound to the instances the
// manifest's lookup table names, built on the first call.
kit::Value DoSmap(kit::Args args)
{
    const Value segment = args[0];
    line(1);
    if (!Value(segment[map_]).IsUndefined()) return segment[map_];
    line(2);
    const Value m = Struct({});
    segment[map_] = m;
    const Value sv = segment[vars];
    const Value names = struct_get_names(sv);
    line(3);
    const Value table = nullish(Value(variable_struct_get(Value(man), "lookup"_s)), Struct({}));
    line(4);
    WithUnderground([&] {
        const int32_t n = names.ArrayLength();
        for (int32_t k = 0; k < n; ++k) {
            const Value name = names[k];
            const Value ref = variable_struct_get(table, Value(variable_struct_get(sv, name)));
            const Value inst = ref.IsUndefined() ? Value(noone) : world_find(ref);
            if (inst != Value(noone)) variable_struct_set(m, name, inst);
        }
    });
    line(6);
    return m;
}

// holds(text, segment): every condition of the list holds in the segment's
// named pieces, underground ones included.
kit::Value DoHolds(kit::Args args)
{
    const Value text = args[0], segment = args[1];
    line(1);
    const Value m = smap(segment);
    line(2);
    Value r = false;
    WithUnderground([&] { r = world_holds(text, m); });
    line(3);
    return r;
}

// waits(segment): its wait list holds and names a live piece that is no
// exploding block (those bar rows one by one instead).
kit::Value DoWaits(kit::Args args)
{
    const Value segment = args[0];
    line(1);
    const Value list = segment[wt];
    if (list == ""_s) return false;
    line(2);
    if (!holds(list, segment).Truth()) return false;
    line(3);
    const Value conds = world_conds(list);
    const Value m = smap(segment);
    line(4);
    const int32_t n = conds.ArrayLength();
    for (int32_t k = 0; k < n; ++k) {
        const Value inst = variable_struct_get(m, Value(Value(conds[k])[0]));
        if (!inst.IsUndefined() && instance_exists(inst).Truth() && !IsBlast(inst[object_index])) return true;
    }
    return false;
}

// blocked(j): row j comes near a standing exploding block of a cluster the
// segment's wait list names, and the list still holds.
kit::Value DoBlocked(kit::Args args)
{
    const Value j = args[0];
    line(1);
    if (Value(sg) < Value(0)) return false;
    const Value segment = Value(sgs)[Value(sg)];
    if (Value(segment[wt]) == ""_s) return false;
    const Value take = variable_struct_get(Value(clips), Value(cur));
    if (!is_struct(take).Truth()) return false;
    line(3);
    if (Value(variable_struct_get(take, "wb"_s)).IsUndefined()) {
        const Value list = Array();
        take[wb] = list;
        const Value m = smap(segment);
        const Value conds = world_conds(Value(segment[wt]));
        const Value trows = take[rows];
        const int32_t nrows = trows.ArrayLength();
        WithUnderground([&] {
            const int32_t n = conds.ArrayLength();
            for (int32_t k = 0; k < n; ++k) {
                const Value inst = variable_struct_get(m, Value(Value(conds[k])[0]));
                if (inst.IsUndefined() || !instance_exists(inst).Truth() || !IsBlast(inst[object_index])) continue;
                const Value cl = world_cluster(inst);
                const int32_t nm = cl.ArrayLength();
                for (int32_t c = 0; c < nm; ++c) {
                    const Value member = cl[c];
                    for (int32_t r = 0; r < nrows; ++r) {
                        const Value row = trows[r];
                        if (InBlockerBox(member, row[0], row[1])) {
                            array_push(list, Value(member[id]));
                            break;
                        }
                    }
                }
            }
        });
    }
    line(4);
    const Value r = Value(rows)[j];
    const Value rx = r[0], ry = r[1];
    bool hit = false;
    line(5);
    const Value list = take[wb];
    const int32_t n = list.ArrayLength();
    for (int32_t k = 0; k < n && !hit; ++k) {
        const Value w = list[k];
        hit = instance_exists(w).Truth() && Value(w[death_state]) == Value(0) && InBlockerBox(w, rx, ry);
    }
    line(6);
    if (!hit) return false;
    return holds(Value(segment[wt]), segment);
}

// obs(take): where the take's body box overlaps each portcullis, then each
// flip wall: [piece, first row, last row] per crossing, built once.
kit::Value DoObs(kit::Args args)
{
    const Value take = args[0];
    line(1);
    const Value known = variable_struct_get(take, "ob"_s);
    if (!known.IsUndefined()) return known;
    line(2);
    const Value out = Array();
    take[ob] = out;
    line(3);
    const BodyBox bb = BodyOffsets();
    line(4);
    const Value pieces = Array();
    WithUnderground([&] {
        for (const Value& kind_of : {Value(obj_portcullis), Value(obj_flip_wall)}) {
            with(kind_of, [&] {
                array_push(pieces, Array(Value(id), Value(bbox_left_v) + 1, Value(bbox_top_v) + 1,
                                         Value(bbox_right_v) - 1, Value(bbox_bottom_v) - 1));
            });
        }
    });
    line(7);
    const Value trows = take[rows];
    const int32_t last = Value(take[fin]).Int();
    const int32_t np = pieces.ArrayLength();
    for (int32_t k = 0; k < np; ++k) {
        const Value o = pieces[k];
        const Value o1 = o[1], o2 = o[2], o3 = o[3], o4 = o[4];
        int32_t f = -1;
        for (int32_t j = 0; j <= last; ++j) {
            const Value row = trows[j];
            const double rx = Col(row, 0), ry = Col(row, 1);
            const bool hit =
                rectangle_in_rectangle(rx + bb.l, ry + bb.t, rx + bb.r, ry + bb.b, o1, o2, o3, o4) > Value(0);
            if (hit && f < 0) f = j;
            if (f >= 0 && (!hit || j == last)) {
                array_push(out, Array(Value(o[0]), f, hit ? j : j - 1));
                f = -1;
            }
        }
    }
    line(8);
    return out;
}

// shuts(piece): shut or shutting, or a portcullis that started open and is
// counting its delay before it drops.
kit::Value DoShuts(kit::Args args)
{
    const Value piece = args[0];
    line(1);
    if (!instance_exists(piece).Truth()) return false;
    line(2);
    if (Value(piece[shut]).Truth()) return true;
    line(3);
    return Value(piece[object_index]) == Value(obj_portcullis) && Value(piece[wait_]) > Value(0) &&
           !Value(piece[start_shut]).Truth();
}

// wall(a, b): the smallest first row in (a, b] of a piece fully shut now,
// or -1.
kit::Value DoWall(kit::Args args)
{
    const Value a = args[0], b = args[1];
    line(1);
    const Value take = variable_struct_get(Value(clips), Value(cur));
    if (!is_struct(take).Truth()) return -1;
    line(2);
    const Value list = obs(take);
    Value best = -1;
    line(3);
    const int32_t n = list.ArrayLength();
    for (int32_t k = 0; k < n; ++k) {
        const Value o = list[k];
        const Value first_row = o[1];
        if (first_row > a && first_row <= b && instance_exists(Value(o[0])).Truth() &&
            Value(Value(o[0])[t_]) >= Value(1) && (best < Value(0) || first_row < best)) {
            best = first_row;
        }
    }
    return best;
}

} // namespace game::race::rival

namespace game {

kit::Value Script_anon_40_10222_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoSmap(args);
}

kit::Value Script_anon_40_10657_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoHolds(args);
}

kit::Value Script_anon_40_14302_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoWaits(args);
}

kit::Value Script_anon_40_14719_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoBlocked(args);
}

kit::Value Script_anon_40_16053_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoObs(args);
}

kit::Value Script_anon_40_17203_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoShuts(args);
}

kit::Value Script_anon_40_17376_40_qvl_Object_obj_shadow_Create_0(kit::Args args)
{
    return race::rival::DoWall(args);
}

} // namespace game
