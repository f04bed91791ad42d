// Takes through the run recorder and lead mode: world_rec starts a take
// with its header lines, ending or throwing away the one that runs;
// world_lead and world_lead_off switch lead mode; world_rec_back lets the
// automatic take run again; world_take_close and world_take_drop end and
// throw away the segment take; world_slug names a key in file names.

#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

// The header of a lead take: "#lead," and the boost text.
Value LeadHeader() { return Array("#lead,"_s + world_hdr_boost()); }

} // namespace

} // namespace race::tools

// world_rec(lines): a running take of another file with 300 frames or more
// is ended and kept; anything shorter, or the segment take itself, is
// closed and thrown away; then the new take starts with lines at its top.
kit::Value Script_world_rec(kit::Args a)
{
    using namespace race::tools;
    const Value lines = a[0];
    line(1);
    const Value r = Rec(), w = world;
    if (r[active].Truth() && r[path] != w[base] && r[frames] >= 300) {
        rec_stop(true);
    }
    line(2);
    const Value p = world_take_close();
    if (p != ""_s && file_exists(p).Truth()) file_delete(p);
    line(3);
    rec_hdr = lines;
    line(4);
    const Value reply = rec_start();
    line(5);
    rec_hdr = Array();
    return reply;
}

// world_lead(): the rival hidden, the boost on and a lead take started.
kit::Value Script_world_lead(kit::Args)
{
    using namespace race::tools;
    line(1);
    if (!instance_exists(obj_tumbo).Truth()) return "no tumbo"_s;
    line(2);
    const Value w = world;
    w[lead] = true;
    w[lead_rm] = room;
    w[lead_dead] = false;
    line(3);
    world_shadow(false);
    world_boost(true);
    line(4);
    world_say("REC LEAD"_s, 120);
    line(5);
    const Value started_reply = world_rec(LeadHeader());
    line(6);
    return "rec lead (velocity off, boost "_s + world_hdr_boost() + ") "_s + string_of(started_reply);
}

// world_lead_off(): the lead take kept; outside a session the boost goes
// off, the rival comes back and the automatic take resumes.
kit::Value Script_world_lead_off(kit::Args)
{
    using namespace race::tools;
    line(1);
    const Value w = world;
    if (!w[lead].Truth()) return "rec lead not on"_s;
    line(2);
    w[lead] = false;
    line(3);
    if (w[st] == 0) {
        world_boost(false);
        world_shadow(true);
    }
    line(4);
    const Value r = rec_stop(true);
    line(5);
    if (w[st] == 0) world_rec_back();
    line(6);
    return "rec lead off "_s + string_of(r);
}

// world_rec_back(): the automatic take again, when the recorder is idle,
// replays nothing and keeps one.
kit::Value Script_world_rec_back(kit::Args)
{
    using namespace race::tools;
    line(1);
    const Value r = Rec();
    if (r[auto_].Truth() && !r[active].Truth() && Value(r[replay]).IsUndefined()) {
        rec_start();
        rec_event("devstart"_s);
    }
    return Value();
}

// world_take_close(): the current take's file closed where it is; its path,
// or "" when nothing records.
kit::Value Script_world_take_close(kit::Args)
{
    using namespace race::tools;
    line(1);
    const Value r = Rec();
    if (!r[active].Truth()) return ""_s;
    line(2);
    file_text_close(Value(r[file]));
    r[file] = -1;
    r[active] = false;
    line(3);
    return Value(r[path]);
}

// world_take_drop(): the segment take and its variants deleted. Without a
// segment take there is nothing to drop: the variants' names would be
// bare "_cut.csv" and the like in the save folder, someone else's files.
kit::Value Script_world_take_drop(kit::Args)
{
    using namespace race::tools;
    const Value w = world;
    const Value b = w[base];
    if (b == ""_s) return Value();
    line(1);
    if (Value(Rec()[path]) == b) world_take_close();
    line(2);
    const Value stem = string_replace(b, ".csv"_s, ""_s);
    line(3);
    const Value names = Array(b, stem + "_cut.csv"_s, stem + "_died.csv"_s, stem + "_ok.csv"_s);
    for (int32_t k = 0; k < 4; ++k) {
        const Value n = names[k];
        if (n != ".csv"_s && file_exists(n).Truth()) file_delete(n);
    }
    line(4);
    w[base] = ""_s;
    return Value();
}

// world_slug(key): "def" for the default key, otherwise the key with "="
// as "-" and "," as "+".
kit::Value Script_world_slug(kit::Args a)
{
    using namespace race::tools;
    const Value k = string_of(a[0]);
    line(1);
    if (k == "*"_s || k == ""_s) return "def"_s;
    line(2);
    return string_replace_all(string_replace_all(k, "="_s, "-"_s), ","_s, "+"_s);
}

} // namespace game
