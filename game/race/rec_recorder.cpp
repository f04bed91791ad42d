// The developers' run recorder (script file scr_recorder): the game
// manager's `rec` struct, present only with the run option "-devrec", and
// the takes it writes: "recs/take_<n>.csv" in the save folder, the header
// texts of `rec_hdr` first, then per frame the events that happened in it
// and one data row of the player (frame, x, y, hspd, vspd, state name, 0, 0,
// 0, underground flag, 0, 0, sprite name, image index, xscale). The columns
// the rival's loader skips are written as 0 so the positions hold. Whenever
// nothing else records, an automatic take runs from the first frame with a
// player until its room goes, and is kept.

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/Kit.h"
#include "game/race/Recorder.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace race::recorder {

namespace {

using namespace kit;

// The struct's fields: the ones the recording tools read, then the
// recorder's own (whether the take is the automatic one, the room it was
// started in, the level-complete flag as last seen).
Var rec{"rec"}, active{"active"}, path{"path"}, file{"file"}, frames{"frames"}, auto_take{"auto"}, replay{"replay"},
    died{"died"}, by_auto{"by_auto"}, take_room{"take_room"}, seen_complete{"seen_complete"};
Var level_complete{"level_complete"}, room{"room"}, x{"x"}, y{"y"}, hspd{"hspd"}, vspd{"vspd"}, state{"state"},
    xscale{"xscale"}, sprite_index{"sprite_index"}, image_index{"image_index"}, object_index{"object_index"};
GlobalVar rec_hdr{"rec_hdr"};

Builtin parameter_count{"parameter_count"}, parameter_string{"parameter_string"},
    file_text_open_write{"file_text_open_write"}, file_text_write_string{"file_text_write_string"},
    file_text_writeln{"file_text_writeln"}, file_text_close{"file_text_close"}, file_exists{"file_exists"},
    file_delete{"file_delete"}, file_rename{"file_rename"}, directory_exists{"directory_exists"},
    directory_create{"directory_create"}, instance_exists{"instance_exists"}, instance_find{"instance_find"},
    script_get_name{"script_get_name"}, sprite_get_name{"sprite_get_name"}, object_get_name{"object_get_name"},
    object_is_ancestor{"object_is_ancestor"}, layer_exists{"layer_exists"}, layer_get_visible{"layer_get_visible"},
    variable_global_exists{"variable_global_exists"}, is_array{"is_array"}, is_struct{"is_struct"},
    string_of{"string"};

constexpr const char* kFolder = "recs";
constexpr const char* kStem = "recs/take_";

// Whether the game runs with the recorder: the hooks' cheap test.
bool g_on = false;
// The files of the takes written, oldest first: the latest that is still
// there is the one to replay when the tools have deleted the newest.
std::vector<std::string> g_written;

void NoteWritten(const std::string& name)
{
    std::erase(g_written, name);
    g_written.push_back(name);
}

// A number as the take writes it: whole numbers plain, others in the
// shortest form that reads back as the same double.
std::string Num(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, d);
    return std::string(text, end.ptr);
}

std::string Text(const Value& v) { return v.Text(); }

// The manager's recorder struct, or undefined.
Value Recorder()
{
    if (!g_on || !instance_exists(QV)) return undefined;
    const Value r = Value(QV)[rec];
    return is_struct(r).Truth() ? r : Value();
}

void WriteLine(const Value& r, const std::string& text)
{
    file_text_write_string(r[file], Value::String(text));
    file_text_writeln(r[file]);
}

// An event row of the current take at the frame being recorded.
void WriteEvent(const Value& r, const std::string& name, const std::string& more = "")
{
    WriteLine(r, "E," + Num(Value(r[frames]).Real()) + ",0,0," + name + more);
}

// The first take number with no file of its own or of its variants.
int32_t FreeTake()
{
    for (int32_t n = 0;; ++n) {
        const std::string stem = kStem + std::to_string(n);
        if (!file_exists(Value::String(stem + ".csv")).Truth() && !file_exists(Value::String(stem + "_died.csv")).Truth())
            return n;
    }
}

Value Start(const Value& r, bool automatic);

Value Stop(const Value& r, bool keep)
{
    if (!r[active].get().Truth()) return "rec not on"_s;
    file_text_close(r[file]);
    r[file] = -1;
    r[active] = false;
    r[by_auto] = false;
    const Value was = r[path];
    std::string reply;
    if (!keep) {
        file_delete(was);
        reply = "rec dropped " + Text(was);
    } else if (r[died].get().Truth()) {
        std::string stem = Text(was);
        if (stem.size() > 4) stem.resize(stem.size() - 4);
        const Value now = Value::String(stem + "_died.csv");
        if (file_exists(now).Truth()) file_delete(now);
        file_rename(was, now);
        r[path] = now;
        NoteWritten(Text(now));
        reply = "rec kept " + Text(now);
    } else {
        reply = "rec kept " + Text(was);
    }
    r[died] = false;
    return Value::String(reply);
}

Value Start(const Value& r, bool automatic)
{
    if (r[active].get().Truth()) Stop(r, true);
    if (!directory_exists(Value::String(kFolder)).Truth()) directory_create(Value::String(kFolder));
    const Value name = Value::String(kStem + std::to_string(FreeTake()) + ".csv");
    const Value handle = file_text_open_write(name);
    if (handle.Real() < 0) return Value::String("rec cannot write " + Text(name));
    r[file] = handle;
    r[path] = name;
    NoteWritten(Text(name));
    r[active] = true;
    r[frames] = 0;
    r[by_auto] = automatic;
    r[take_room] = room;
    r[seen_complete] = Value(QV)[level_complete].get().Truth();
    if (variable_global_exists("rec_hdr"_s).Truth() && is_array(rec_hdr).Truth()) {
        const Value header = rec_hdr;
        for (int32_t i = 0; i < header.ArrayLength(); ++i) WriteLine(r, string_of(header[i]).Text());
    }
    return Value::String("rec " + Text(name));
}

// The name of the function a state variable holds, or "".
std::string StateName(const Value& s)
{
    if (!is_method(s) && s.Kind() != KIND_REF) return "";
    return Text(script_get_name(s));
}

void WriteRow(const Value& r, const Value& p)
{
    const bool under = layer_exists("TilesUnderground"_s).Truth() && layer_get_visible("TilesUnderground"_s).Truth();
    std::string row = Num(Value(r[frames]).Real());
    // Appended a piece at a time: GCC 12 took `"," + text` for a copy of
    // unbounded length (a false -Wstringop-overflow in Release builds).
    for (const Var* v : {&x, &y, &hspd, &vspd}) {
        row += ',';
        row += Num(Value(p[*v]).Real());
    }
    row += ',';
    row += StateName(p[state]);
    row += ",0,0,0,";
    row += under ? '1' : '0';
    row += ",0,0,";
    row += Text(sprite_get_name(p[sprite_index])) + "," + Num(Value(p[image_index]).Real()) + "," +
           Num(Value(p[xscale]).Real());
    WriteLine(r, row);
    r[frames] = Value(r[frames]).Real() + 1;
}

void Attach()
{
    bool wanted = false;
    const int32_t n = parameter_count().Int();
    for (int32_t i = 1; i < n && !wanted; ++i) wanted = string_of(parameter_string(i)) == Value("-devrec"_s);
    g_on = wanted;
    if (!wanted) return;
    rec = Struct({{active, false},
                  {path, ""_s},
                  {file, -1},
                  {frames, 0},
                  {auto_take, true},
                  {replay, undefined},
                  {died, false},
                  {by_auto, false},
                  {take_room, -1},
                  {seen_complete, false}});
}

void Sample()
{
    if (!g_on) return;
    const Value r = Recorder();
    if (r.IsUndefined()) return;
    const bool player = instance_exists(obj_tumbo).Truth();
    if (r[active].get().Truth() && r[by_auto].get().Truth() && r[take_room] != room) Stop(r, true);
    if (!r[active].get().Truth()) {
        if (!r[auto_take].get().Truth() || !player) return;
        Start(r, true);
        if (!r[active].get().Truth()) return;
    }
    const bool complete = Value(QV)[level_complete].get().Truth();
    if (complete && !r[seen_complete].get().Truth()) WriteEvent(r, "level_complete");
    r[seen_complete] = complete;
    if (player) WriteRow(r, instance_find(obj_tumbo, 0));
}

void Hit(const Value& attacker, const Value& target)
{
    if (!g_on) return;
    const Value r = Recorder();
    if (r.IsUndefined() || !r[active].get().Truth()) return;
    const Value kind = attacker[object_index];
    if (kind != Value(obj_tumbo) && !object_is_ancestor(kind, obj_tumbo).Truth()) return;
    const std::string name = Text(object_get_name(target[object_index]));
    const bool piece = name == "obj_button" || name == "obj_cloud_platform" || name == "obj_action_block" ||
                       std::string_view(name).starts_with("obj_destructible");
    if (!piece) return;
    WriteEvent(r, "hit_block", "," + name + "," + Num(Value(target[x]).Real()) + "," + Num(Value(target[y]).Real()));
}

} // namespace

} // namespace race::recorder

void race::rec_attach() { recorder::Attach(); }
void race::rec_step() { recorder::Sample(); }
void race::rec_hit(const kit::Value& attacker, const kit::Value& target) { recorder::Hit(attacker, target); }

// rec_start(): starts a take (ending a running one, kept); the reply text.
kit::Value Script_rec_start(kit::Args)
{
    using namespace race::recorder;
    line(1);
    const Value r = Recorder();
    if (r.IsUndefined()) return "rec off"_s;
    return Start(r, false);
}

// rec_stop(keep = true): ends the take; a take of a run the player died in
// is kept as its "_died.csv" variant, and `died` clears.
kit::Value Script_rec_stop(kit::Args args)
{
    using namespace race::recorder;
    line(1);
    const Value r = Recorder();
    if (r.IsUndefined()) return "rec off"_s;
    return Stop(r, args.opt(0, true).Truth());
}

// rec_event(name): an event row at the frame being recorded.
kit::Value Script_rec_event(kit::Args args)
{
    using namespace race::recorder;
    line(1);
    const Value r = Recorder();
    if (r.IsUndefined() || !r[active].get().Truth()) return undefined;
    WriteEvent(r, Text(string_of(args[0])));
    return undefined;
}

// rec_latest_path(): the most recent take file that is there, or "": a
// take deleted since (a segment's raw take, once cut) is passed over.
kit::Value Script_rec_latest_path(kit::Args)
{
    using namespace race::recorder;
    line(1);
    const Value r = Recorder();
    if (r.IsUndefined()) return ""_s;
    const Value last = r[path];
    if (!Text(last).empty() && file_exists(last).Truth()) return last;
    for (auto it = g_written.rbegin(); it != g_written.rend(); ++it) {
        const Value name = Value::String(*it);
        if (file_exists(name).Truth()) return name;
    }
    return ""_s;
}

} // namespace game
