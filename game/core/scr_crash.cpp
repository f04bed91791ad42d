// The script asset scr_crash: the trail of the player's last thirty seconds,
// the crash record "crash.txt" written when a script error escapes every
// guard, and on the next start the report's pick-up, its copy to
// "crash_send.txt" and its upload as one envelope to the crash-report
// service (whose endpoint is a run setting, LANTERNHOP_CRASH_DSN; empty, the
// envelope is only logged). The page that asks whether to send it is
// scr_crash_page.cpp.

#include <string>

#include "game/core/BuildIdentity.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::crash {

namespace {

using namespace kit;

GlobalVar crash_page{"crash_page"}, crash_sel{"crash_sel"}, crash_req{"crash_req"}, crash_raw{"crash_raw"},
    crash_shown{"crash_shown"}, crash_room{"crash_room"}, crash_buf{"crash_buf"}, crash_buf_i{"crash_buf_i"},
    crash_buf_t{"crash_buf_t"}, save_data{"save_data"};

Var x{"x"}, y{"y"}, state{"state"}, j_left{"j_left"}, j_right{"j_right"}, j_up{"j_up"}, j_down{"j_down"},
    j_jump_held{"j_jump_held"}, j_action_held{"j_action_held"}, current_time{"current_time"}, room{"room"},
    program_directory{"program_directory"}, selected_lang{"selected_lang"}, os_type{"os_type"};
Var message{"message"}, longMessage{"longMessage"}, script{"script"}, line_of{"line"}, stacktrace{"stacktrace"};
Var stack{"stack"}, trail{"trail"}, raw{"raw"}, built{"built"}, build{"build"}, kind{"kind"}, os{"os"},
    lang{"lang"}, input{"input"}, fullscreen{"fullscreen"}, steam_build{"steam_build"},
    video_adapter_description{"video_adapter_description"};
Var event_id{"event_id"}, level{"level"}, platform{"platform"}, release{"release"}, environment{"environment"},
    exception{"exception"}, tags{"tags"}, breadcrumbs{"breadcrumbs"}, values{"values"}, type{"type"},
    value{"value"}, frames{"frames"}, function{"function"}, filename{"filename"}, lineno{"lineno"},
    category{"category"}, config{"config"}, gpu{"gpu"}, dsn{"dsn"};

Builtin string_of{"string"}, string_replace_all{"string_replace_all"}, string_pos{"string_pos"},
    string_copy{"string_copy"}, string_length{"string_length"}, string_digits{"string_digits"},
    string_trim{"string_trim"}, string_split{"string_split"}, string_byte_length{"string_byte_length"},
    string_delete{"string_delete"}, string_last_pos{"string_last_pos"}, md5_string_utf8{"md5_string_utf8"},
    random{"random"}, floor{"floor"}, real{"real"}, is_struct{"is_struct"}, is_array{"is_array"},
    array_length{"array_length"}, array_push{"array_push"}, array_create{"array_create"},
    variable_struct_set{"variable_struct_set"}, json_stringify{"json_stringify"};
Builtin file_exists{"file_exists"}, file_delete{"file_delete"}, file_text_open_read{"file_text_open_read"},
    file_text_open_write{"file_text_open_write"}, file_text_read_string{"file_text_read_string"},
    file_text_readln{"file_text_readln"}, file_text_eof{"file_text_eof"}, file_text_write_string{"file_text_write_string"},
    file_text_writeln{"file_text_writeln"}, file_text_close{"file_text_close"};
Builtin room_exists{"room_exists"}, room_get_name{"room_get_name"}, room_goto{"room_goto"},
    instance_exists{"instance_exists"}, is_method{"is_method"}, script_get_name{"script_get_name"}, round{"round"};
Builtin os_get_info{"os_get_info"}, ds_exists{"ds_exists"}, ds_map_find_first{"ds_map_find_first"},
    ds_map_find_next{"ds_map_find_next"}, ds_map_find_value{"ds_map_find_value"}, ds_map_destroy{"ds_map_destroy"},
    ds_map_create{"ds_map_create"}, ds_map_add{"ds_map_add"}, http_request{"http_request"};
Builtin window_get_fullscreen{"window_get_fullscreen"}, display_get_width{"display_get_width"},
    display_get_height{"display_get_height"}, window_get_width{"window_get_width"},
    window_get_height{"window_get_height"}, show_debug_message{"show_debug_message"},
    environment_get_variable{"environment_get_variable"}, steam_get_app_id{"steam_get_app_id"},
    date_get_year{"date_get_year"}, date_get_month{"date_get_month"}, date_get_day{"date_get_day"},
    date_get_hour{"date_get_hour"}, date_get_minute{"date_get_minute"}, file_rename{"file_rename"};

constexpr double kRing = 300;
constexpr double ds_type_map = 1;

// The value as the record writes it: the text, carriage returns removed,
// line feeds shown as " | ".
Value Cleaned(const Value& v)
{
    return string_replace_all(string_replace_all(string_of(v), "\r"_s, ""_s), "\n"_s, " | "_s);
}

// An error member, "" where it is missing, undefined or null.
Value MemberOrEmpty(const Value& error, const Var& member)
{
    const Value v = struct_get_from_hash(error, member);
    return is_nullish(v) ? Value(""_s) : v;
}

// Two digits, a leading "0" below ten.
Value TwoDigits(const Value& n)
{
    return n < Value(10) ? "0"_s + string_of(n) : string_of(n);
}

// The build date and time: year-month-day hour:minute.
Value BuiltText()
{
    const Value d = kBuildDayNumber;
    return string_of(date_get_year(d)) + "-"_s + TwoDigits(date_get_month(d)) + "-"_s + TwoDigits(date_get_day(d)) +
           " "_s + TwoDigits(date_get_hour(d)) + ":"_s + TwoDigits(date_get_minute(d));
}

// The build value: the day number with two decimals, a comma, the
// configuration.
Value BuildText()
{
    return Value::String(std::to_string(static_cast<long long>(kBuildDayNumber)) + "." +
                         std::to_string(static_cast<long long>(kBuildDayNumber * 100 + 0.5) % 100 / 10) +
                         std::to_string(static_cast<long long>(kBuildDayNumber * 100 + 0.5) % 10) + "," +
                         kBuildConfiguration);
}

// One player's group of a trail entry.
Value PlayerGroup()
{
    const Value st = state;
    const Value name = is_method(st) ? Value("anon"_s) : script_get_name(st);
    const Value bits = integer(Value(j_left).Truth() ? 1 : 0) + integer(Value(j_right).Truth() ? 2 : 0) +
                       integer(Value(j_up).Truth() ? 4 : 0) + integer(Value(j_down).Truth() ? 8 : 0) +
                       integer(Value(j_jump_held).Truth() ? 16 : 0) + integer(Value(j_action_held).Truth() ? 32 : 0);
    return " "_s + string_of(round(x)) + ","_s + string_of(round(y)) + " "_s + name + " in"_s + string_of(bits);
}

// The part of a "build" value: the pieces between its commas.
Value BuildParts(const Value& record)
{
    const Value b = struct_get_from_hash(record, build);
    return string_split(is_nullish(b) ? Value(","_s) : b, ","_s);
}

// A record member, "" where it is absent.
Value Tag(const Value& record, const Var& member)
{
    const Value v = struct_get_from_hash(record, member);
    return is_nullish(v) ? Value(""_s) : v;
}

// The crash endpoint: scheme://key@host/project.
struct Endpoint {
    Value whole, scheme, key, host, project;
};

Endpoint ParseEndpoint(const Value& setting)
{
    Endpoint e;
    e.whole = setting;
    const Value at_scheme = string_pos("://"_s, setting);
    e.scheme = string_copy(setting, 1, at_scheme - Value(1));
    const Value rest = string_delete(setting, 1, at_scheme + Value(2));
    const Value at = string_pos("@"_s, rest);
    e.key = string_copy(rest, 1, at - Value(1));
    const Value after = string_delete(rest, 1, at);
    const Value slash = string_last_pos("/"_s, after);
    e.host = string_copy(after, 1, slash - Value(1));
    e.project = string_delete(after, 1, slash);
    return e;
}

// Opens a record for reading; a record that cannot be opened stops the
// reading with a script error, which the start's guard takes.
Value OpenRecord(const Value& path)
{
    const Value f = file_text_open_read(path);
    if (f < Value(0)) Throw(Value("it cannot be opened"_s));
    return f;
}

// A pending record whose reading failed is set aside as <name>.bad (or
// .bad.1, .bad.2 and on, beside those set aside before), as a damaged save
// is, so that the next start does not meet it again; the start goes on
// without it.
void SetAside(const Value& path, const Value& error)
{
    Value why = struct_get_from_hash(error, message);
    if (is_nullish(why)) why = string_of(error);
    Value kept = path + ".bad"_s;
    for (int n = 1; file_exists(kept).Truth(); ++n) kept = path + ".bad."_s + string_of(n);
    const bool moved = file_rename(path, kept).Truth();
    show_debug_message(path + ": not read ("_s + why + "); "_s +
                       (moved ? "it is set aside as "_s + kept : Value("it could not be set aside"_s)));
}

// The line number of a stack line's "(line N)": its digits, as a 64-bit
// integer; none when it has no digits or more than that integer holds.
Value LineNumber(const Value& rest)
{
    const Value digits = string_digits(rest);
    if (digits == Value(""_s)) return Value();
    const double n = real(digits).Real();
    // 2^63, the first value the integer cannot hold.
    if (!(n < 9223372036854775808.0)) return Value();
    return integer(static_cast<int64_t>(n));
}

} // namespace

} // namespace core::crash

// qvl_GlobalScript_scr_crash: the reporter's globals, in their order.
kit::Value GlobalScript_scr_crash(kit::Args)
{
    using namespace core::crash;
    line(1);
    crash_page = false;
    crash_sel = 0;
    crash_req = -1;
    crash_raw = ""_s;
    crash_shown = false;
    crash_room = -1;
    crash_buf = array_create(kRing, ""_s);
    crash_buf_i = 0;
    crash_buf_t = 0;
    return Value();
}

// crash_buf_step(): one trail sample at most every 100 ms.
kit::Value Script_crash_buf_step(kit::Args)
{
    using namespace core::crash;
    line(1);
    const Value now = current_time;
    if (now - crash_buf_t < Value(100)) return Value();
    line(2);
    crash_buf_t = now;
    line(3);
    const Value r = room;
    Value entry = string_of(floor(now / Value(100)) / Value(10)) + " "_s + (room_exists(r) ? room_get_name(r) : Value(""_s));
    line(4);
    if (instance_exists(obj_tumbo)) {
        try_catch([&] { with(obj_tumbo, [&] { entry = entry + PlayerGroup(); }); }, [](const Value&) {});
    }
    line(5);
    crash_buf[Value(crash_buf_i)] = entry;
    crash_buf_i = (Value(crash_buf_i) + Value(1)) % Value(kRing);
    return Value();
}

// crash_line(file, key, value): key, comma, cleaned value, line break.
kit::Value Script_crash_line(kit::Args args)
{
    using namespace core::crash;
    line(1);
    file_text_write_string(args[0], args[1] + ","_s + Cleaned(args[2]));
    file_text_writeln(args[0]);
    return Value();
}

// crash_write(error): the whole record to "crash.txt".
kit::Value Script_crash_write(kit::Args args)
{
    using namespace core::crash;
    Value error = args[0];
    line(1);
    if (!is_struct(error)) error = Struct({{message, string_of(error)}});
    line(2);
    const Value f = file_text_open_write("crash.txt"_s);
    line(3);
    crash_line(f, "message"_s, MemberOrEmpty(error, message));
    crash_line(f, "long"_s, MemberOrEmpty(error, longMessage));
    crash_line(f, "script"_s, MemberOrEmpty(error, script));
    crash_line(f, "line"_s, MemberOrEmpty(error, line_of));
    const Value frames_of = struct_get_from_hash(error, stacktrace);
    if (is_array(frames_of)) {
        for (int32_t i = 0; i < frames_of.ArrayLength(); ++i) crash_line(f, "stack"_s, frames_of[i]);
    }
    const Value r = room;
    crash_line(f, "room"_s, room_exists(r) ? room_get_name(r) : Value(""_s));
    crash_line(f, "build"_s, BuildText());
    crash_line(f, "os"_s, os_type);
    crash_line(f, "runtime"_s, Value::String(core::kRuntimeVersion));
    crash_line(f, "built"_s, BuiltText());
    line(4);
    auto guarded = [&](const auto& row) { try_catch(row, [](const Value&) {}); };
    guarded([&] { crash_line(f, "steam_build"_s, crash_steam_build()); });
    guarded([&] { crash_line(f, "secs"_s, floor(Value(current_time) / Value(1000))); });
    guarded([&] { crash_line(f, "lang"_s, Value(save_data)[selected_lang]); });
    guarded([&] { crash_line(f, "input"_s, InputPlayerUsingGamepad(0) ? Value("gamepad"_s) : Value("kbm"_s)); });
    guarded([&] { crash_line(f, "fullscreen"_s, window_get_fullscreen() ? 1 : 0); });
    guarded([&] { crash_line(f, "display"_s, string_of(display_get_width()) + "x"_s + string_of(display_get_height())); });
    guarded([&] { crash_line(f, "window"_s, string_of(window_get_width()) + "x"_s + string_of(window_get_height())); });
    line(5);
    guarded([&] {
        const Value info = os_get_info();
        if (!ds_exists(info, ds_type_map)) return;
        for (Value key = ds_map_find_first(info); !key.IsUndefined(); key = ds_map_find_next(info, key)) {
            if (string_pos("video_adapter"_s, key) == Value(1) || string_pos("video_driver"_s, key) == Value(1)) {
                crash_line(f, key, ds_map_find_value(info, key));
            }
        }
        ds_map_destroy(info);
    });
    line(6);
    guarded([&] {
        const Value ring = crash_buf;
        for (int32_t i = 0; i < 300; ++i) {
            const Value entry = ring[(Value(crash_buf_i) + Value(i)) % Value(kRing)];
            if (entry != Value(""_s)) crash_line(f, "trail"_s, entry);
        }
    });
    line(7);
    file_text_close(f);
    return Value();
}

// crash_steam_build(): the store's build id of the installed game, or "".
kit::Value Script_crash_steam_build(kit::Args)
{
    using namespace core::crash;
    line(1);
    const Value app = steam_get_app_id();
    line(2);
    const Value path = Value(program_directory) + "../../appmanifest_"_s + string_of(app) + ".acf"_s;
    line(3);
    if (!file_exists(path)) return ""_s;
    line(4);
    const Value f = file_text_open_read(path);
    Value digits = ""_s;
    while (!file_text_eof(f)) {
        const Value text = file_text_read_string(f);
        file_text_readln(f);
        if (string_pos("\"buildid\""_s, text) > Value(0)) {
            digits = string_digits(text);
            break;
        }
    }
    line(5);
    file_text_close(f);
    return digits;
}

// crash_handler(error): the record, whatever fails on the way; then 0.
kit::Value Script_crash_handler(kit::Args args)
{
    using namespace core::crash;
    line(1);
    const Value error = args[0];
    try_catch([&] { crash_write(error); }, [](const Value&) {});
    return 0;
}

// crash_boot(): the record of an earlier crash sets the page; a pending
// upload is sent again. A record that cannot be read is set aside.
kit::Value Script_crash_boot(kit::Args)
{
    using namespace core::crash;
    line(1);
    crash_page = false;
    line(2);
    if (file_exists("crash.txt"_s)) {
        try_catch(
            [] {
                const Value f = OpenRecord("crash.txt"_s);
                while (!file_text_eof(f)) {
                    const Value text =
                        string_replace_all(string_replace_all(file_text_read_string(f), "\r"_s, ""_s), "\n"_s, ""_s);
                    file_text_readln(f);
                    crash_raw = Value(crash_raw) + text + "\n"_s;
                }
                file_text_close(f);
                crash_page = Value(crash_raw) != Value(""_s);
                if (Value(crash_raw) == Value(""_s)) file_delete("crash.txt"_s);
            },
            [](const Value& e) {
                crash_raw = ""_s;
                SetAside("crash.txt"_s, e);
            });
    }
    line(3);
    if (file_exists("crash_send.txt"_s)) try_catch([] { crash_send(); }, [](const Value& e) { SetAside("crash_send.txt"_s, e); });
    return Value();
}

// crash_read(path): the record in the file, or the empty record when there
// is none; a file that cannot be opened raises a script error.
kit::Value Script_crash_read(kit::Args args)
{
    using namespace core::crash;
    line(1);
    const Value record = Struct({{stack, Array()}, {trail, Array()}, {raw, ""_s}});
    line(2);
    if (!file_exists(args[0])) return record;
    line(3);
    const Value f = OpenRecord(args[0]);
    while (!file_text_eof(f)) {
        const Value text = string_replace_all(string_replace_all(file_text_read_string(f), "\r"_s, ""_s), "\n"_s, ""_s);
        file_text_readln(f);
        record[raw] = record[raw] + text + "\n"_s;
        const Value comma = string_pos(","_s, text);
        if (comma == Value(0)) continue;
        const Value key = string_copy(text, 1, comma - Value(1));
        const Value v = string_trim(string_delete(text, 1, comma));
        if (key == Value("stack"_s)) {
            array_push(record[stack], v);
        } else if (key == Value("trail"_s)) {
            array_push(record[trail], v);
        } else {
            variable_struct_set(record, key, v);
        }
    }
    line(4);
    file_text_close(f);
    return record;
}

// crash_send(): the pending record as one envelope, posted to the service.
kit::Value Script_crash_send(kit::Args)
{
    using namespace core::crash;
    line(1);
    const Value record = crash_read("crash_send.txt"_s);
    line(2);
    const Value setting = environment_get_variable("LANTERNHOP_CRASH_DSN"_s);
    const bool configured = setting != Value(""_s);
    const Endpoint e = configured ? ParseEndpoint(setting) : Endpoint{setting, ""_s, ""_s, ""_s, ""_s};
    const Value url = e.scheme + "://"_s + e.host + "/api/"_s + e.project + "/envelope/"_s;
    line(3);
    const Value stack_of = record[stack];
    const Value frame_list = Array();
    for (int32_t i = stack_of.ArrayLength() - 1; i >= 0; --i) {
        const Value text = stack_of[i];
        const Value frame = Struct({{function, text}});
        const Value at = string_pos(" (line "_s, text);
        if (at > Value(0)) {
            frame[filename] = string_copy(text, 1, at - Value(1));
            const Value n = LineNumber(string_delete(text, 1, at));
            if (!n.IsUndefined()) frame[lineno] = n;
        }
        array_push(frame_list, frame);
    }
    line(4);
    const Value parts = BuildParts(record);
    const Value first = array_length(parts) >= Value(1) ? parts[Value(0)].get() : Value(""_s);
    const Value second = array_length(parts) >= Value(2) ? parts[Value(1)].get() : Value(""_s);
    const Value built_or_first = is_nullish(struct_get_from_hash(record, built)) ? first : Value(record[built]);
    line(5);
    const Value id = md5_string_utf8(string_of(current_time) + string_of(random(1)) + record[raw]);
    Value exception_value = struct_get_from_hash(record, message);
    if (is_nullish(exception_value)) exception_value = struct_get_from_hash(record, kind);
    if (is_nullish(exception_value)) exception_value = "crash"_s;
    const Value event = Struct({
        {event_id, id},
        {level, "fatal"_s},
        {platform, "other"_s},
        {release, array_length(parts) >= Value(2) ? built_or_first + " "_s + second : built_or_first},
        {environment, second},
        {exception,
         Struct({{values, Array(Struct({{type, "QVLException"_s},
                                        {value, exception_value},
                                        {stacktrace, Struct({{frames, frame_list}})}}))}})},
        {tags, Struct({{build, built_or_first},
                       {config, second},
                       {platform, Tag(record, os)},
                       {lang, Tag(record, lang)},
                       {input, Tag(record, input)},
                       {fullscreen, Tag(record, fullscreen)},
                       {gpu, Tag(record, video_adapter_description)},
                       {steam_build, Tag(record, steam_build)}})},
    });
    // "room" names the built-in variable, so that tag is set by its text.
    const Value room_tag = struct_get(record, "room"_s);
    variable_struct_set(event[tags], "room"_s, is_nullish(room_tag) ? Value(""_s) : room_tag);
    line(6);
    const Value trail_of = record[trail];
    const int32_t count = trail_of.ArrayLength();
    if (count > 0) {
        const Value crumbs = Array();
        for (int32_t i = count > 100 ? count - 100 : 0; i < count; ++i) {
            array_push(crumbs, Struct({{category, "trail"_s}, {message, trail_of[i]}}));
        }
        event[breadcrumbs] = Struct({{values, crumbs}});
    }
    line(7);
    const Value event_text = json_stringify(event);
    const Value body = json_stringify(Struct({{event_id, id}, {dsn, setting}})) + "\n"_s +
                       "{\"type\":\"event\",\"length\":"_s + string_of(string_byte_length(event_text)) + "}\n"_s +
                       event_text + "\n"_s + "{\"type\":\"attachment\",\"length\":"_s +
                       string_of(string_byte_length(record[raw])) +
                       ",\"filename\":\"crash.txt\",\"content_type\":\"text/plain\"}\n"_s + record[raw];
    line(8);
    if (configured) {
        const Value headers = ds_map_create();
        ds_map_add(headers, "Content-Type"_s, "application/x-sentry-envelope"_s);
        ds_map_add(headers, "X-Sentry-Auth"_s,
                   "Sentry sentry_version=7, sentry_key="_s + e.key + ", sentry_client=tumbo/0.1"_s);
        crash_req = http_request(url, "POST"_s, headers, body);
        ds_map_destroy(headers);
        line(9);
        show_debug_message("crash send "_s + id + " -> "_s + url);
    } else {
        show_debug_message("crash send "_s + id + " (no crash endpoint set; not sent):\n"_s + body);
    }
    return Value();
}

} // namespace game
