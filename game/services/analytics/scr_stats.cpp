// The script asset scr_stats: the analytics client's state, enablement and
// start-up, its sessions, event records and queue file. The client is off
// unless a run is a test run ("stats_test.txt", -statstest, -statsprod); the
// service's keys and addresses are run settings (LANTERNHOP_STATS_*), empty
// by default, so no init request is sent and no event leaves the machine.
// The signing, upload, reporters and the consent question are in
// game/services/stats.

#include "game/core/BuildIdentity.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace services::stats {

namespace {

using namespace kit;

// Keeps an event client's whole state in globals and runs it from start-up to exit. stats_boot
// decides whether the run is a test run, loads the stored consent and then opens the question page
// or calls stats_start. stats_start fixes the ids, reloads the events the previous session left
// and queues the first new ones. stats_design and stats_prog build events and pass them to
// stats_add, which stamps and queues them only while stats_live holds and stats_quiet does not.
// stats_end queues the closing event and writes what is left to stats_q.json, which the next
// stats_start reads back.
GlobalVar stats_test{"stats_test"}, stats_prod{"stats_prod"}, stats_page{"stats_page"}, stats_menu{"stats_menu"},
    stats_sel{"stats_sel"}, stats_shown{"stats_shown"}, stats_prompt_on{"stats_prompt_on"},
    stats_consent{"stats_consent"}, stats_id{"stats_id"}, stats_sid{"stats_sid"}, stats_snum{"stats_snum"},
    stats_t0{"stats_t0"}, stats_started{"stats_started"}, stats_ready{"stats_ready"}, stats_off{"stats_off"},
    stats_q{"stats_q"}, stats_fly{"stats_fly"}, stats_req{"stats_req"}, stats_init_req{"stats_init_req"},
    stats_flush_t{"stats_flush_t"}, stats_set_cache{"stats_set_cache"}, stats_in{"stats_in"},
    stats_binds{"stats_binds"}, stats_hold{"stats_hold"}, stats_splat_kick{"stats_splat_kick"};
GlobalVar all_levels_unlocked{"all_levels_unlocked"}, save_data{"save_data"};

// os_version_of and os_version carry the same name, "os_version": the first is the member written
// into events, the second is the runtime's own variable, which stats_os reads.
Var category{"category"}, event_id{"event_id"}, value{"value"}, score{"score"}, length{"length"}, v{"v"},
    user_id{"user_id"}, client_ts{"client_ts"}, sdk_version{"sdk_version"}, os_version_of{"os_version"},
    manufacturer{"manufacturer"}, device{"device"}, platform{"platform"}, session_id{"session_id"},
    session_num{"session_num"}, build{"build"}, current_time{"current_time"}, os_version{"os_version"};
Var save{"save"}, music_gain{"music_gain"}, sfx_gain{"sfx_gain"}, screenshake_factor{"screenshake_factor"},
    selected_lang{"selected_lang"};

Builtin variable_global_exists{"variable_global_exists"}, file_exists{"file_exists"}, file_delete{"file_delete"},
    file_text_open_read{"file_text_open_read"}, file_text_open_write{"file_text_open_write"},
    file_text_read_string{"file_text_read_string"}, file_text_readln{"file_text_readln"},
    file_text_eof{"file_text_eof"}, file_text_write_string{"file_text_write_string"},
    file_text_close{"file_text_close"}, string_pos{"string_pos"}, parameter_count{"parameter_count"},
    parameter_string{"parameter_string"}, ini_open{"ini_open"}, ini_close{"ini_close"},
    ini_read_real{"ini_read_real"}, ini_read_string{"ini_read_string"}, ini_write_real{"ini_write_real"},
    ini_write_string{"ini_write_string"}, environment_get_variable{"environment_get_variable"};
Builtin date_current_datetime{"date_current_datetime"}, floor{"floor"}, string_of{"string"}, get_timer{"get_timer"},
    int64_of{"int64"}, window_handle{"window_handle"}, irandom{"irandom"}, md5_string_utf8{"md5_string_utf8"},
    string_copy{"string_copy"}, string_format{"string_format"}, string_replace{"string_replace"},
    date_get_year{"date_get_year"}, date_get_month{"date_get_month"}, date_get_day{"date_get_day"},
    date_get_hour{"date_get_hour"}, date_get_minute{"date_get_minute"}, json_parse{"json_parse"},
    json_stringify{"json_stringify"}, is_array{"is_array"}, array_push{"array_push"}, array_length{"array_length"},
    array_delete{"array_delete"}, array_concat{"array_concat"}, clamp{"clamp"}, static_get{"static_get"},
    is_struct{"is_struct"}, is_method{"is_method"}, is_string{"is_string"}, is_numeric{"is_numeric"},
    show_debug_message{"show_debug_message"};

// A run setting: the environment variable's text, "" when it is not set.
Value Setting(const ConstString& name)
{
    return environment_get_variable(Value(name));
}

// Two digits, the first " " of the two-place form made "0".
Value TwoPlaces(const Value& n)
{
    // A 7 is formatted as " 7" and becomes "07"; a 12 has no space and stays "12".
    return string_replace(string_format(n, 2, 0), " "_s, "0"_s);
}

// The members every queued event record holds, with whether each is a
// text (else a number): the upload reads them, and adds to client_ts.
struct Common {
    const Var* member;
    bool text;
};
// Apart from category, which the event's maker sets, these are the members stats_add writes. The
// two lists must agree: a member added here but not there would make NotARecord refuse each
// reloaded record.
const Common kCommon[] = {{&category, true},     {&v, false},           {&user_id, true},
                          {&client_ts, false},   {&sdk_version, true},  {&os_version_of, true},
                          {&manufacturer, true}, {&device, true},       {&platform, true},
                          {&session_id, true},   {&session_num, false}, {&build, true}};

// Why a reloaded element is not an event record as stats_add makes one;
// undefined when it is one.
Value NotARecord(const Value& e)
{
    if (!is_struct(e).Truth() || is_method(e).Truth()) return "it is not a struct"_s;
    for (const Common& c : kCommon) {
        // A missing member reads as undefined, which is neither text nor number, so it fails the
        // same test as one of the wrong type.
        const Value m = struct_get_from_hash(e, *c.member);
        if (!(c.text ? is_string(m) : is_numeric(m)).Truth()) {
            return Value::String(c.member->name()) + " is not "_s + (c.text ? "a text"_s : "a number"_s);
        }
    }
    // The loop has already proved category to be a text. Other kinds, such as "user", need no
    // further member, and the optional value and score are not checked.
    const Value kind = struct_get_from_hash(e, category);
    if ((kind == "design"_s || kind == "progression"_s) && !is_string(struct_get_from_hash(e, event_id)).Truth()) {
        return "event_id is not a text"_s;
    }
    if (kind == "session_end"_s && !is_numeric(struct_get_from_hash(e, length)).Truth()) return "length is not a number"_s;
    return Value();
}

// The event records of a reloaded queue, in their order; anything else is
// dropped with a debug line, since the upload could not send it.
Value EventRecords(const Value& reloaded)
{
    const Value kept = Array();
    for (int32_t i = 0; i < reloaded.ArrayLength(); ++i) {
        const Value e = reloaded[i];
        const Value why = NotARecord(e);
        if (why.IsUndefined()) {
            array_push(kept, e);
        } else {
            show_debug_message("stats_q.json: element "_s + string_of(i) + " dropped ("_s + why + ")"_s);
        }
    }
    return kept;
}

} // namespace

} // namespace services::stats

// qvl_GlobalScript_scr_stats: the client's globals, in their order.
kit::Value GlobalScript_scr_stats(kit::Args)
{
    using namespace services::stats;
    line(1);
    // GameMaker runs this body at game start, so the globals exist before stats_boot or a draw
    // function reads them.
    stats_test = false;
    stats_prod = false;
    stats_page = false;
    stats_menu = false;
    stats_sel = 0;
    stats_shown = false;
    stats_prompt_on = false;
    // -1 means the question is unanswered, 0 is a no and 1 a yes; stats_boot opens the page only
    // on -1.
    stats_consent = -1;
    stats_id = ""_s;
    stats_sid = ""_s;
    stats_snum = 0;
    stats_t0 = 0;
    stats_started = false;
    stats_ready = false;
    stats_off = 0;
    stats_q = Array();
    stats_fly = Array();
    stats_req = -1;
    stats_init_req = -1;
    stats_flush_t = 0;
    // Stays undefined until stats_start fills it, and also afterwards if reading the save's
    // settings fails there.
    stats_set_cache = undefined;
    stats_in = ""_s;
    stats_binds = false;
    stats_hold = false;
    stats_splat_kick = false;
    return Value();
}

// stats_on(): the build's analytics switch is off, so only a test run.
kit::Value Script_stats_on(kit::Args)
{
    using namespace services::stats;
    return Value(stats_test).Truth();
}

// The gate for stats_add: a test run, a yes and a started session are all needed. stats_start
// therefore sets stats_started before it queues its first event.
kit::Value Script_stats_live(kit::Args)
{
    using namespace services::stats;
    line(1);
    return stats_on().Truth() && Value(stats_consent) == Value(1) && Value(stats_started).Truth();
}

kit::Value Script_stats_quiet(kit::Args)
{
    using namespace services::stats;
    line(1);
    // The existence test comes first because reading a global that was never set is an error in
    // GameMaker. While this holds, stats_add drops new events, the session's end included.
    return variable_global_exists("all_levels_unlocked"_s).Truth() && Value(all_levels_unlocked) == Value(true);
}

// stats_now(): whole seconds of Unix time.
kit::Value Script_stats_now(kit::Args)
{
    using namespace services::stats;
    line(1);
    // GameMaker dates count days, and 25569 is the day number of 1 January 1970. A date of 25570.5
    // gives 1.5 days, so 129600 seconds.
    return floor((date_current_datetime() - Value(25569)) * Value(86400));
}

// stats_uuid(): 36 characters in 8-4-4-4-12 from an MD5 digest.
kit::Value Script_stats_uuid(kit::Args)
{
    using namespace services::stats;
    line(1);
    // Two ids are made back to back in a first session, so the seed mixes the microsecond timer
    // and a random number with the slower-changing date, window handle and running time.
    const Value seed = string_of(get_timer()) + "|"_s + string_of(int64_of(date_current_datetime() * Value(864000000))) +
                       "|"_s + string_of(window_handle()) + "|"_s + string_of(current_time) + "|"_s +
                       string_of(irandom(999999));
    line(2);
    const Value h = md5_string_utf8(seed);
    line(3);
    // string_copy counts from 1. The pieces of 8, 4, 4, 4 and 12 use up the digest's 32 hex
    // digits, and four hyphens bring the length to 36.
    return string_copy(h, 1, 8) + "-"_s + string_copy(h, 9, 4) + "-"_s + string_copy(h, 13, 4) + "-"_s +
           string_copy(h, 17, 4) + "-"_s + string_copy(h, 21, 12);
}

// stats_os(): "windows " and the major and minor version.
kit::Value Script_stats_os(kit::Args)
{
    using namespace services::stats;
    line(1);
    const int64_t version = Value(os_version).Int64();
    // The major version sits above the low 16 bits and the minor version in them: 655360 is 10 *
    // 65536 and gives "windows 10.0".
    return "windows "_s + string_of(integer(version >> 16)) + "."_s + string_of(integer(version & 65535));
}

kit::Value Script_stats_device(kit::Args)
{
    using namespace services::stats;
    line(1);
    return environment_get_variable("SteamDeck"_s) == Value("1"_s) ? Value("steam deck"_s) : Value("pc"_s);
}

// stats_build(): the build's date and time.
kit::Value Script_stats_build(kit::Args)
{
    using namespace services::stats;
    line(1);
    const Value d = core::kBuildDayNumber;
    return string_of(date_get_year(d)) + "-"_s + TwoPlaces(date_get_month(d)) + "-"_s + TwoPlaces(date_get_day(d)) +
           " "_s + TwoPlaces(date_get_hour(d)) + ":"_s + TwoPlaces(date_get_minute(d));
}

// stats_keys(): [game key, secret key] of the run's environment.
kit::Value Script_stats_keys(kit::Args)
{
    using namespace services::stats;
    line(1);
    // The sandbox pair serves a test run that did not ask for prod. stats_host makes the same
    // choice and must keep doing so, or keys and host would belong to different environments.
    if (Value(stats_test).Truth() && !Value(stats_prod).Truth()) {
        return Array(Setting("LANTERNHOP_STATS_SANDBOX_GAME_KEY"_s), Setting("LANTERNHOP_STATS_SANDBOX_SECRET_KEY"_s));
    }
    return Array(Setting("LANTERNHOP_STATS_GAME_KEY"_s), Setting("LANTERNHOP_STATS_SECRET_KEY"_s));
}

kit::Value Script_stats_host(kit::Args)
{
    using namespace services::stats;
    line(1);
    if (Value(stats_test).Truth() && !Value(stats_prod).Truth()) return Setting("LANTERNHOP_STATS_SANDBOX_HOST"_s);
    return Setting("LANTERNHOP_STATS_HOST"_s);
}

kit::Value Script_stats_ini_save(kit::Args)
{
    using namespace services::stats;
    line(1);
    // GameMaker works on one open ini file at a time, so each ini_open needs its ini_close before
    // another is opened. Callers change the globals first, then save.
    ini_open("stats.ini"_s);
    ini_write_real("stats"_s, "consent"_s, stats_consent);
    ini_write_string("stats"_s, "id"_s, stats_id);
    ini_write_real("stats"_s, "sessions"_s, stats_snum);
    ini_close();
    return Value();
}

// stats_boot(): the test switches; in a test run the consent store, then
// the consent page or the session.
kit::Value Script_stats_boot(kit::Args)
{
    using namespace services::stats;
    line(1);
    stats_test = file_exists("stats_test.txt"_s);
    line(2);
    if (stats_test) {
        const Value f = file_text_open_read("stats_test.txt"_s);
        // string_pos counts from 1 and gives 0 for no match, so "prod" anywhere in the file's
        // first line counts.
        stats_prod = string_pos("prod"_s, file_text_read_string(f)) > Value(0);
        file_text_close(f);
    }
    line(3);
    const int32_t n = parameter_count().Int();
    // Parameter 0 is the program itself. The switches only turn things on: -statstest does not
    // undo a "prod" found in the file.
    for (int32_t i = 1; i <= n; ++i) {
        const Value p = parameter_string(i);
        if (p == Value("-statstest"_s)) stats_test = true;
        if (p == Value("-statsprod"_s)) {
            stats_test = true;
            stats_prod = true;
        }
    }
    line(4);
    // Leaving here keeps an ordinary run from reading stats.ini, opening the page or starting a
    // session.
    if (!stats_on()) return Value();
    line(5);
    ini_open("stats.ini"_s);
    // A missing file or key yields -1, so a first test run counts as unanswered. A stored 0 leads
    // to neither page nor session.
    stats_consent = ini_read_real("stats"_s, "consent"_s, -1);
    stats_id = ini_read_string("stats"_s, "id"_s, ""_s);
    stats_snum = ini_read_real("stats"_s, "sessions"_s, 0);
    ini_close();
    line(6);
    if (Value(stats_consent) == Value(-1)) {
        stats_page = true;
        stats_sel = 0;
    }
    line(7);
    if (Value(stats_consent) == Value(1)) stats_start();
    return Value();
}

// stats_start(): one session per consent.
kit::Value Script_stats_start(kit::Args)
{
    using namespace services::stats;
    line(1);
    // A repeated yes during a running session must not count a second session or reload the queue.
    if (stats_started) return Value();
    line(2);
    // The id is made once and kept in stats.ini across sessions. A no clears it, so a later yes
    // gets a new one.
    if (Value(stats_id) == Value(""_s)) stats_id = stats_uuid();
    line(3);
    stats_started = true;
    stats_sid = stats_uuid();
    // With 4 sessions stored this one is number 5. It is saved at once below, so a run that ends
    // without stats_end does not hand the same number out again.
    stats_snum = Value(stats_snum) + Value(1);
    stats_t0 = current_time;
    line(7);
    stats_ini_save();
    line(8);
    if (file_exists("stats_q.json"_s)) {
        // A file that cannot be read or parsed must not stop the session; the queue then stays as
        // it was.
        try_catch(
            [] {
                const Value f = file_text_open_read("stats_q.json"_s);
                Value s = ""_s;
                while (!file_text_eof(f)) s = s + file_text_readln(f);
                file_text_close(f);
                const Value a = json_parse(s);
                // Replacing the queue loses nothing added through stats_add, which refuses events
                // until the session has started.
                if (is_array(a)) stats_q = EventRecords(a);
            },
            [](const Value&) {});
        // Deleted even when reading failed, so a bad file is not tried again and good records are
        // not loaded twice. From here the reloaded events exist only in memory until stats_end
        // writes the rest back.
        file_delete("stats_q.json"_s);
    }
    line(9);
    try_catch(
        [] {
            const Value saved = static_get(SaveFile)[save];
            stats_set_cache = Array(saved[music_gain], saved[sfx_gain], saved[screenshake_factor]);
        },
        [](const Value&) {});
    line(10);
    stats_add(Struct({{category, "user"_s}}));
    line(11);
    // Has its own guard so that an unreadable language costs only this event. A selected "en"
    // gives the id "lang:en", and undefined means the event carries no value.
    try_catch([] { stats_design("lang:"_s + Value(save_data)[selected_lang], undefined); }, [](const Value&) {});
    line(12);
    const Value k = stats_keys();
    // With an empty game key nothing is posted and stats_init_req keeps the value it had.
    if (k[Value(0)].get() != Value(""_s)) {
        stats_init_req = stats_post("/init"_s, json_stringify(Struct({{platform, "windows"_s},
                                                                      {os_version_of, stats_os()},
                                                                      {sdk_version, "rest api v2"_s}})));
    }
    return Value();
}

// stats_set(yes): the consent answer.
kit::Value Script_stats_set(kit::Args args)
{
    using namespace services::stats;
    const bool yes = args[0].Truth();
    line(1);
    // Must be set before stats_start, whose events pass through stats_live and would be dropped
    // without a consent of 1.
    stats_consent = yes ? 1 : 0;
    line(2);
    if (yes) {
        // Saved here as well, because stats_start returns before its own save when a session is
        // already running.
        stats_ini_save();
        stats_start();
        return Value();
    }
    line(3);
    // A no forgets the id, the queue and the queue file, and clearing stats_started lets a later
    // yes begin a new session. The session count is kept and saved.
    stats_id = ""_s;
    stats_q = Array();
    stats_started = false;
    stats_ready = false;
    file_delete("stats_q.json"_s);
    stats_ini_save();
    return Value();
}

// stats_add(event): the common members, then the queue (the newest 500).
kit::Value Script_stats_add(kit::Args args)
{
    using namespace services::stats;
    const Value event = args[0];
    line(1);
    // An event refused here is lost, not held back for later.
    if (!stats_live() || stats_quiet()) return Value();
    line(2);
    event[v] = integer(2);
    event[user_id] = stats_id;
    // This is the time of queueing, not of sending, so a record reloaded in a later session still
    // carries its old time.
    event[client_ts] = int64_of(stats_now());
    event[sdk_version] = "rest api v2"_s;
    event[os_version_of] = stats_os();
    event[manufacturer] = "unknown"_s;
    event[device] = stats_device();
    event[platform] = "windows"_s;
    event[session_id] = stats_sid;
    event[session_num] = int64_of(stats_snum);
    event[build] = stats_build();
    line(3);
    array_push(stats_q, event);
    line(4);
    const Value n = array_length(stats_q);
    // The oldest records go first. A reloaded queue can be longer than the limit: 620 records plus
    // the new one make 621, and the first 121 are deleted.
    if (n > Value(500)) array_delete(stats_q, 0, n - Value(500));
    return Value();
}

kit::Value Script_stats_design(kit::Args args)
{
    using namespace services::stats;
    line(1);
    const Value event = Struct({{category, "design"_s}, {event_id, args[0]}});
    line(2);
    // The member is left out altogether when no value is given, rather than stored as undefined.
    if (!args[1].IsUndefined()) event[value] = args[1];
    line(3);
    stats_add(event);
    return Value();
}

kit::Value Script_stats_prog(kit::Args args)
{
    using namespace services::stats;
    line(1);
    // The two parts are joined with a colon, so "start" and "level1" give "start:level1". A score
    // is added below only when one is passed.
    const Value event = Struct({{category, "progression"_s}, {event_id, args[0] + ":"_s + args[1]}});
    line(2);
    if (!args[2].IsUndefined()) event[score] = int64_of(args[2]);
    line(3);
    stats_add(event);
    return Value();
}

// stats_end(): the session's end, and the unsent events kept for the next.
kit::Value Script_stats_end(kit::Args)
{
    using namespace services::stats;
    line(1);
    if (!stats_started) return Value();
    line(2);
    // current_time counts milliseconds: 95400 of them give 95 seconds. The clamp keeps the length
    // between 0 and 172800 seconds, which is 48 hours.
    const Value seconds = clamp(floor((Value(current_time) - stats_t0) / Value(1000)), 0, 172800);
    stats_add(Struct({{category, "session_end"_s}, {length, int64_of(seconds)}}));
    line(3);
    // Joined after the session's end is queued, so that event is saved too. stats_fly goes in
    // front, and the reload keeps this order.
    const Value all = array_concat(stats_fly, stats_q);
    line(4);
    // With nothing left no file is written, so the next stats_start finds none to reload.
    if (array_length(all) >= Value(1)) {
        const Value f = file_text_open_write("stats_q.json"_s);
        file_text_write_string(f, json_stringify(all));
        file_text_close(f);
    }
    return Value();
}

} // namespace game
