// The segment watch: the "watch" command restarts the rival on a segment
// of the room's manifest, its key's preset applied, and holds the camera
// on it; world_watch_off ends the watch and gives the camera back.

#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

// Looks up `which` in the table and hands the entry to the rival's own clip(). The call runs
// inside with(r) so that it executes as the rival. A table that is not a struct yields undefined
// as the file name, and the caller reads an undefined result as no clip.
Value ClipOf(const Value& r, const Value& clip_table, const Value& which)
{
    const Value file_name = is_struct(clip_table).Truth() ? variable_struct_get(clip_table, which) : Value();
    Value loaded_clip;
    with(r, [&] { loaded_clip = clip(file_name); });
    return loaded_clip;
}

} // namespace

} // namespace race::tools

// world_watch_cmd(args): the "watch" command.
kit::Value Script_world_watch_cmd(kit::Args a)
{
    using namespace race::tools;
    const Value text = a[0];
    line(1);
    const Value words = string_split(string_trim(string_of(text)), " "_s, true);
    const int32_t n = words.ArrayLength();
    if (n > 0 && Value(words[0]) == "off"_s) {
        world_watch_off();
        return "watch off"_s;
    }
    line(2);
    if (!instance_exists(obj_shadow).Truth())
        return con_err("no velocity here"_s);
    const Value r = instance_find(obj_shadow, 0);
    line(3);
    if (Value(r[man]).IsUndefined())
        return con_err("no shadow_"_s + room_get_name(room) + ".json, build first"_s);
    line(4);
    // No word, or "race", leaves the id empty, so the search below is skipped and index stays 0,
    // the first segment.
    const Value seg_id = n == 0 || Value(words[0]) == "race"_s ? Value(""_s) : Value(words[0]);
    const Value preset = n > 1 ? Value(words[1]) : Value("*"_s);
    int32_t index = 0;
    line(5);
    const Value segments = r[sgs];
    if (seg_id != ""_s) {
        index = -1;
        // Ids are compared as text, so a numeric id in the manifest matches a typed word. The loop
        // runs to its end, so the last of several equal ids wins.
        for (int32_t k = 0; k < segments.ArrayLength(); ++k) {
            if (string_of(Value(Value(segments[k])[target_id])) == seg_id)
                index = k;
        }
        if (index < 0)
            return con_err("no seg "_s + seg_id + " in the manifest"_s);
    }
    line(6);
    const Value sg = segments[index];
    const Value table = sg[clips];
    const bool has_default = !ClipOf(r, table, "*"_s).IsUndefined();
    const bool has_key = !ClipOf(r, table, preset).IsUndefined();
    // Either clip is enough: a preset without its own clip still goes ahead on "*", and only the
    // note says so.
    const bool found = has_default || has_key;
    Value note_text = ""_s;
    if (preset != "*"_s && !has_key)
        note_text = " (no "_s + preset + " clip, plays *)"_s;
    line(7);
    if (!found) {
        return con_err("seg "_s + string_of(Value(sg[target_id])) + " has no clip to watch, record it first"_s);
    }
    line(8);
    Value result = "ok"_s;
    if (preset != "*"_s) {
        // The body runs once per marker, and its return skips just that marker. With no match,
        // result stays "ok".
        with(obj_seg, [&] {
            if (Value(kind) != "seg"_s || SegmentId(Value(id)) != seg_id)
                return;
            const Value marker = id;
            world_ug(true);
            result = world_set(preset, world_vars(marker));
            world_ug(false);
        });
    }
    line(9);
    const Value manager = instance_find(QV, 0);
    with(r, [&] {
        reset();
        show = true;
        started = true;
        t0 = Value(Value(manager[data])[time_]);
        // The typed preset is not passed on here; pick(sg) chooses the key, with "*" as the
        // fallback. The clip's first row then gives the rival its starting position.
        const Value picked = pick(sg);
        Value c = is_struct(table).Truth() && is_string(picked).Truth() ? variable_struct_get(table, picked) : Value();
        if (c.IsUndefined())
            c = variable_struct_get(table, "*"_s);
        const Value got = clip(c);
        if (!got.IsUndefined()) {
            const Value first_row = Value(got[rows])[0];
            x = Value(first_row[0]);
            y = Value(first_row[1]);
        }
        pre = 0;
        enter(index);
        kx = 0;
        ky = 0;
        kt = 0;
        dsh = 0;
    });
    line(10);
    const Value w = world;
    // Tested before watch is overwritten: a second "watch" during a running one pushes nothing, so
    // the single pop in world_watch_off still balances.
    if (Value(w[watch]) == Value(noone)) {
        with(manager, [&] { PushLookat(Value(cam_x), Value(cam_y)); });
    }
    line(11);
    w[watch] = r;
    // world_tick counts this up once the rival is done and ends the watch when it passes 120.
    w[watch_t] = 0;
    line(12);
    Value reply = "watch seg "_s + string_of(Value(sg[target_id])) + " "_s + preset + note_text;
    if (result != "ok"_s)
        reply = reply + " "_s + result;
    return reply;
}

// world_watch_off(): the watch over, the camera state it saved popped.
kit::Value Script_world_watch_off(kit::Args)
{
    using namespace race::tools;
    line(1);
    const Value w = world;
    // Without this test a call with no watch running would pop a camera state that no watch had
    // pushed.
    if (Value(w[watch]) != Value(noone)) {
        w[watch] = noone;
        with(instance_find(QV, 0), [] { PopCameraState(); });
    }
    return Value();
}

} // namespace game
