// The script asset scr_world: the developer recording tools' shared state
// (the `world` struct, the boost factors, the take header and the message
// line), set up once at start-up with the boost file and the time source
// that runs world_tick every frame; and the rival's view of the level: the
// manifest's lookup table, instance references, state letters, block
// clusters, condition lists, the underground switch and the rival switch.
// The recording tools themselves live with the race code (game/race/tools).

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::world_state {

namespace {

using namespace kit;

Var run{"run"}, jump{"jump"}, hover{"hover"};
Var on{"on"}, spd0{"spd0"}, spd_id{"spd_id"}, lead{"lead"}, lead_rm{"lead_rm"}, lead_dead{"lead_dead"}, q{"q"},
    st{"st"}, cell{"cell"}, last{"last"}, rm{"rm"}, seg{"seg"}, seg_box{"seg_box"}, ends{"ends"}, base{"base"},
    crossed{"crossed"}, vt{"vt"}, fresh{"fresh"}, watch{"watch"}, watch_t{"watch_t"};

GlobalVar rec_boost{"rec_boost"}, rec_boost_jump{"rec_boost_jump"}, rec_hdr{"rec_hdr"}, world_msg{"world_msg"},
    world_msg_t{"world_msg_t"}, world{"world"};

Builtin file_exists{"file_exists"}, file_text_open_read{"file_text_open_read"},
    file_text_read_string{"file_text_read_string"}, file_text_close{"file_text_close"};
Builtin string_trim{"string_trim"}, string_split{"string_split"}, is_array{"is_array"}, array_length{"array_length"},
    real{"real"};
Builtin time_source_create{"time_source_create"}, time_source_start{"time_source_start"};

Var vars{"vars"}, obj{"obj"}, x{"x"}, y{"y"}, sx{"sx"}, sy{"sy"}, xstart{"xstart"}, ystart{"ystart"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"}, object_index{"object_index"}, id{"id"},
    first{"first"}, death_state{"death_state"}, shut{"shut"}, percent{"percent"}, loaded{"loaded"},
    ignite{"ignite"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"},
    bbox_bottom{"bbox_bottom"}, rode{"rode"}, room{"room"};
// The rival's fields and methods that world_shadow sets and calls.
Var man{"man"}, src{"src"}, cur{"cur"}, rows{"rows"}, hits{"hits"}, show{"show"}, started{"started"},
    done{"done"}, load{"load"}, reset{"reset"};
Builtin room_get_name{"room_get_name"}, buffer_load{"buffer_load"}, buffer_delete{"buffer_delete"},
    json_parse{"json_parse"}, is_struct{"is_struct"}, variable_struct_get{"variable_struct_get"},
    variable_struct_set{"variable_struct_set"}, variable_struct_exists{"variable_struct_exists"},
    variable_instance_exists{"variable_instance_exists"}, asset_get_index{"asset_get_index"}, abs{"abs"},
    instance_exists{"instance_exists"}, object_is_ancestor{"object_is_ancestor"},
    object_get_name{"object_get_name"}, string_starts_with{"string_starts_with"},
    array_contains{"array_contains"}, array_push{"array_push"}, layer_exists{"layer_exists"},
    layer_get_visible{"layer_get_visible"}, instance_activate_layer{"instance_activate_layer"},
    instance_deactivate_layer{"instance_deactivate_layer"};

constexpr int32_t kBufferText = 13;

} // namespace

} // namespace core::world_state

// qvl_GlobalScript_scr_world: the functions are bound, then the state is made.
kit::Value GlobalScript_scr_world(kit::Args)
{
    using namespace core::world_state;
    line(1);
    rec_boost = Struct({{run, 1.15}, {jump, 1.15}, {hover, 1.15}});
    line(2);
    if (file_exists("boost.txt"_s)) {
        const Value file = file_text_open_read("boost.txt"_s);
        const Value parts = string_split(string_trim(file_text_read_string(file)), ","_s);
        file_text_close(file);
        if (is_array(parts) && array_length(parts) == Value(3)) {
            // A part that is not a number keeps the defaults whole.
            try_catch(
                [&] {
                    const Value r = real(parts[0]), j = real(parts[1]), h = real(parts[2]);
                    rec_boost = Struct({{run, r}, {jump, j}, {hover, h}});
                },
                [](const Value&) {});
        }
    }
    line(3);
    rec_boost_jump = 1;
    line(4);
    rec_hdr = Array();
    line(5);
    world_msg = ""_s;
    line(6);
    world_msg_t = 0;
    line(7);
    world = Struct({{on, false},     {spd0, -1},       {spd_id, noone},  {lead, false},
                    {lead_rm, -1},   {lead_dead, false}, {q, Array()},   {st, 0},
                    {cell, undefined}, {last, undefined}, {rm, -1},      {seg, noone},
                    {seg_box, ConstArray(0, 0, 0, 0)}, {ends, Array()}, {base, ""_s}, {crossed, false},
                    {vt, 0},         {fresh, false},   {watch, noone},   {watch_t, 0}});
    line(8);
    const Value source = time_source_create(1, 1, 1, world_tick, Array(), -1);
    time_source_start(source);
    return Value();
}

// ---- the rival's view of the level ---------------------------------------------------------

// world_lookup(): the lookup table of the room's rival manifest, read anew;
// an empty struct without the file or its table. The buffer goes before the
// text is parsed, so a manifest that is no JSON (its parse error raised as
// the parser gives it) leaves nothing behind.
kit::Value Script_world_lookup(kit::Args)
{
    using namespace core::world_state;
    line(1);
    const Value path = "shadow_"_s + room_get_name(room) + ".json"_s;
    line(2);
    if (!file_exists(path).Truth()) return Struct({});
    line(3);
    const Value b = buffer_load(path);
    const Value text = read_buffer(b, kBufferText);
    buffer_delete(b);
    const Value parsed = json_parse(text);
    line(4);
    const Value table = is_struct(parsed).Truth() ? variable_struct_get(parsed, "lookup"_s) : Value();
    return is_nullish(table) ? Struct({}) : table;
}

// world_vars(marker): the marker's "name=instance" list turned into a map
// from condition names to the live instances the lookup table names.
kit::Value Script_world_vars(kit::Args args)
{
    using namespace core::world_state;
    const Value marker = args[0];
    line(1);
    const Value map = Struct({});
    const Value table = world_lookup();
    line(2);
    const Value pieces = string_split(Value(marker[vars]), ","_s, true);
    line(3);
    const int32_t n = pieces.ArrayLength();
    for (int32_t k = 0; k < n; ++k) {
        const Value parts = string_split(string_trim(pieces[k]), "="_s);
        if (parts.ArrayLength() != 2) continue;
        const Value name = string_trim(parts[0]);
        const Value iname = string_trim(parts[1]);
        const Value ref = variable_struct_get(table, iname);
        const Value inst = ref.IsUndefined() ? Value(noone) : world_find(ref);
        if (inst != Value(noone)) variable_struct_set(map, name, inst);
    }
    line(4);
    return map;
}

// world_find(ref): the instance of exactly ref.obj that started within a
// pixel of (ref.x, ref.y) on each axis, the closest start first, a scale
// other than ref's costing 1; noone when none scores below 3.
kit::Value Script_world_find(kit::Args args)
{
    using namespace core::world_state;
    const Value ref = args[0];
    line(1);
    const Value object = asset_get_index(Value(ref[obj]));
    if (object == Value(-1)) return Value(noone);
    line(2);
    Value best = noone;
    Value best_score = 3;
    const Value rx = ref[x], ry = ref[y];
    const bool scaled = variable_struct_exists(ref, "sx"_s).Truth() && !is_nullish(Value(ref[sx]));
    const Value rsx = scaled ? Value(ref[sx]) : Value();
    const Value rsy = scaled && variable_struct_exists(ref, "sy"_s).Truth() ? Value(ref[sy]) : Value();
    line(3);
    with(object, [&] {
        if (Value(object_index) != object) return;
        const Value dx = abs(Value(xstart) - rx);
        if (dx > Value(1)) return;
        const Value dy = abs(Value(ystart) - ry);
        if (dy > Value(1)) return;
        Value score = dx + dy;
        if (scaled) {
            const Value want_y = is_nullish(rsy) ? Value(image_yscale) : rsy;
            if (abs(Value(image_xscale) - rsx) + abs(Value(image_yscale) - want_y) > Value(0.01)) score += 1;
        }
        if (score < best_score) {
            best = id;
            best_score = score;
        }
    });
    line(4);
    return best;
}

namespace core::world_state {

bool IsBlast(const Value& o)
{
    return o == Value(obj_chain_reaction_block) || o == Value(obj_tnt) || o == Value(obj_tnt_triggered);
}

bool IsRail(const Value& o)
{
    return o == Value(obj_rail) || object_is_ancestor(o, obj_rail).Truth();
}

} // namespace core::world_state

// world_letter(inst): one letter for the instance's state: a gate's first
// passer, a button, a portcullis, a flip wall, a rail's travel, an action
// block's reward, a blast cluster, a destructible; "?" for anything else or
// a missing instance.
kit::Value Script_world_letter(kit::Args args)
{
    using namespace core::world_state;
    const Value inst = args[0];
    line(1);
    if (!instance_exists(inst).Truth()) return "?"_s;
    line(2);
    const Value o = inst[object_index];
    if (o == Value(obj_race_gate)) {
        const Value who = inst[first];
        if (who == ""_s) return "f"_s;
        return who == "tumbo"_s ? "t"_s : "s"_s;
    }
    if (o == Value(obj_button)) return inst[death_state] == 0 ? "0"_s : "1"_s;
    if (o == Value(obj_portcullis)) return inst[shut].Truth() ? "c"_s : "o"_s;
    if (o == Value(obj_flip_wall)) return inst[shut].Truth() ? "u"_s : "f"_s;
    if (IsRail(o)) {
        const Value p = inst[percent];
        if (p <= Value(0)) return "0"_s;
        return p >= Value(1) ? "e"_s : "m"_s;
    }
    if (o == Value(obj_action_block)) return inst[loaded].Truth() ? "1"_s : "x"_s;
    line(3);
    if (IsBlast(o)) {
        const Value cluster = world_cluster(inst);
        const int32_t n = cluster.ArrayLength();
        int32_t alive = 0;
        for (int32_t k = 0; k < n; ++k) {
            const Value m = cluster[k];
            if (!instance_exists(m).Truth()) continue;
            if (m[death_state] != 0) continue;
            if (m[ignite].Truth()) return "b"_s;
            ++alive;
        }
        return alive == n ? "1"_s : "x"_s;
    }
    line(4);
    if (string_starts_with(object_get_name(o), "obj_destructible"_s).Truth()) {
        return inst[death_state] == 0 ? "1"_s : "x"_s;
    }
    return "?"_s;
}

// world_cluster(block): the block, then every active chain-reaction block
// and TNT whose box comes within 2 pixels of a member's, breadth first.
kit::Value Script_world_cluster(kit::Args args)
{
    using namespace core::world_state;
    const Value start = args[0];
    line(1);
    const Value result = Array(start);
    int32_t k = 0;
    line(2);
    while (k < result.ArrayLength()) {
        const Value c = result[k];
        ++k;
        const Value left = c[bbox_left] - 2, top = c[bbox_top] - 2;
        const Value right = c[bbox_right] + 2, bottom = c[bbox_bottom] + 2;
        with(BLOCK, [&] {
            if (!IsBlast(object_index)) return;
            if (array_contains(result, Value(id)).Truth()) return;
            if (Value(bbox_left) <= right && Value(bbox_right) >= left && Value(bbox_top) <= bottom &&
                Value(bbox_bottom) >= top) {
                array_push(result, Value(id));
            }
        });
    }
    line(3);
    return result;
}

// world_rode(inst): whether the tools marked the rail as ridden.
kit::Value Script_world_rode(kit::Args args)
{
    using namespace core::world_state;
    const Value inst = args[0];
    line(1);
    if (!variable_instance_exists(inst, "rode"_s).Truth()) return false;
    return inst[rode].Truth();
}

// world_conds(text): the "name=value" pieces of a condition list as
// [name, value] pairs; a piece without exactly one "=", or named "*", makes
// none.
kit::Value Script_world_conds(kit::Args args)
{
    using namespace core::world_state;
    const Value text = args[0];
    line(1);
    const Value pieces = string_split(string_trim(text), ","_s, true);
    const Value out = Array();
    line(2);
    const int32_t n = pieces.ArrayLength();
    for (int32_t k = 0; k < n; ++k) {
        const Value parts = string_split(string_trim(pieces[k]), "="_s);
        if (parts.ArrayLength() != 2 || Value(parts[0]) == "*"_s) continue;
        array_push(out, Array(string_trim(parts[0]), string_trim(parts[1])));
    }
    line(3);
    return out;
}

// world_holds(text, map): every condition of the list holds for the map's
// instances; on a rail "t" and "f" ask whether it was ridden.
kit::Value Script_world_holds(kit::Args args)
{
    using namespace core::world_state;
    const Value text = args[0], map = args[1];
    line(1);
    const Value conds = world_conds(text);
    line(2);
    const int32_t n = conds.ArrayLength();
    for (int32_t k = 0; k < n; ++k) {
        const Value c = conds[k];
        const Value name = c[0], value = c[1];
        if (!variable_struct_exists(map, name).Truth()) return false;
        const Value inst = variable_struct_get(map, name);
        if ((value == "t"_s || value == "f"_s) && instance_exists(inst).Truth() && IsRail(inst[object_index])) {
            if ((value == "t"_s) != world_rode(inst).Truth()) return false;
            continue;
        }
        if (world_letter(inst) != value) return false;
    }
    line(3);
    return true;
}

// world_ug(on): the underground instances woken (on) or put back to sleep,
// unless the player's digging shows the underground already.
kit::Value Script_world_ug(kit::Args args)
{
    using namespace core::world_state;
    const Value on = args[0];
    line(1);
    if (!layer_exists("UndergroundInstances"_s).Truth()) return Value();
    line(2);
    if (layer_get_visible("TilesUnderground"_s).Truth()) return Value();
    line(3);
    if (on.Truth()) {
        instance_activate_layer("UndergroundInstances"_s);
    } else {
        instance_deactivate_layer("UndergroundInstances"_s);
    }
    return Value();
}

// world_shadow(on): every rival emptied and hidden (off), or given its take
// again from the start and shown (on).
kit::Value Script_world_shadow(kit::Args args)
{
    using namespace core::world_state;
    const Value on = args[0];
    line(1);
    with(obj_shadow, [&] {
        if (on.Truth()) {
            if (Value(man).IsUndefined() && !file_exists(src).Truth()) {
                src = rec_latest_path();
                cur = src;
            }
            if (Value(src) != ""_s) load(src);
            reset();
            show = true;
        } else {
            rows = Array();
            hits = Array();
            show = false;
            started = false;
            done = false;
            if (hurtbox_exists().Truth()) destroy_hurtbox();
        }
    });
    return Value();
}

} // namespace game
