// The segment session: the "seg" command lists, fills and ends the queue
// of segment jobs; world_seg_done ends a session and gives the rival, the
// boost and the automatic take back to normal play.

#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

void StartSession(const Value& w)
{
    // A session already waiting (1) or recording (2) keeps its state and room, so queuing another
    // job does not disturb it.
    if (Value(w[st]) == Value(0)) {
        w[st] = 1;
        w[rm] = Value(room);
    }
}

// The listing: the queued jobs, the state and the letters of the current
// marker's variables.
Value Listing(const Value& w)
{
    Value jobs = ""_s;
    const Value queue = w[q];
    for (int32_t k = 0; k < queue.ArrayLength(); ++k) {
        const Value job = queue[k];
        jobs = jobs + " "_s + string_of(Value(job[id_])) + ":"_s + string_of(Value(job[key]));
    }
    Value letters = ""_s;
    const Value marker = w[seg];
    // The marker of the last jump may be gone by now; the letters are then left out.
    if (instance_exists(marker).Truth()) {
        world_ug(true);
        const Value map = world_vars(marker);
        const Value names = variable_struct_get_names(map);
        for (int32_t k = 0; k < names.ArrayLength(); ++k) {
            const Value nm = names[k];
            letters = letters + " "_s + nm + "="_s + world_letter(variable_struct_get(map, nm));
        }
        world_ug(false);
    }
    // With one job waiting, id 3a and the default preset, this reads "seg queue 3a:* st 1".
    Value reply = "seg queue"_s + (jobs == ""_s ? " empty"_s : jobs) + " st "_s + string_of(Value(w[st]));
    if (letters != ""_s) reply = reply + " now"_s + letters;
    return reply;
}

} // namespace

} // namespace race::tools

// world_seg_cmd(args): the "seg" command.
kit::Value Script_world_seg_cmd(kit::Args a)
{
    using namespace race::tools;
    const Value text = a[0];
    line(1);
    const Value w = world;
    // Empty pieces are removed, so extra spaces do not shift the words, and a blank command gives
    // the listing.
    const Value words = string_split(string_trim(string_of(text)), " "_s, true);
    const int32_t n = words.ArrayLength();
    if (n == 0) return Listing(w);
    const Value first_word = words[0];
    line(2);
    if (first_word == "again"_s) {
        const Value prior = w[last];
        if (prior.IsUndefined()) return con_err("no take yet"_s);
        // The unfinished take is deleted before its segment is run again, and the state goes back
        // to waiting.
        if (Value(w[st]) == Value(2)) {
            world_take_drop();
            w[st] = 1;
        }
        const Value kept_note = is_struct(prior).Truth() ? variable_struct_get(prior, "note"_s) : Value();
        const Value prior_note = kept_note.IsUndefined() ? Value(""_s) : kept_note;
        // Put at the front because world_seg_go takes job 0; jobs already queued follow after it.
        array_insert(Value(w[q]), 0, Struct({{id_, Value(prior[id_])}, {key, Value(prior[key])}, {note, prior_note}}));
        StartSession(w);
        return "seg again "_s + string_of(Value(prior[id_])) + " "_s + string_of(Value(prior[key]));
    }
    line(3);
    if (first_word == "off"_s) {
        world_seg_done("session off"_s);
        return "seg off"_s;
    }
    line(4);
    // "3a b=1 try late" gives id 3a, preset b=1 and the note "try late"; "3a" alone gets the
    // preset "*" and no note.
    const Value preset = n > 1 ? Value(words[1]) : Value("*"_s);
    Value job_note = ""_s;
    for (int32_t k = 2; k < n; ++k) job_note = k == 2 ? Value(words[k]) : job_note + " "_s + Value(words[k]);
    // The id is not checked here; world_seg_go reports an unknown one when the job's turn comes.
    array_push(Value(w[q]), Struct({{id_, first_word}, {key, preset}, {note, job_note}}));
    StartSession(w);
    line(5);
    return "seg queued "_s + first_word + " "_s + preset + " ("_s +
           string_of(array_length(Value(w[q]))) + ")"_s;
}

// world_seg_done(message): the session over; the finish lines armed again.
kit::Value Script_world_seg_done(kit::Args a)
{
    using namespace race::tools;
    const Value text = a[0];
    line(1);
    const Value w = world;
    // Must come before the state is reset, since only state 2 shows that a segment take is there
    // to drop.
    if (Value(w[st]) == Value(2)) world_take_drop();
    line(2);
    w[st] = 0;
    w[q] = Array();
    line(3);
    world_say(text, 90);
    line(4);
    // Lead mode needs the boost on and the rival hidden too, so they stay as they are.
    // world_lead_off makes the matching test on the session state, and whichever ends last
    // restores normal play.
    if (!Value(w[lead]).Truth()) {
        world_boost(false);
        world_shadow(true);
    }
    line(5);
    with(obj_race_finish, [&] {
        // Undoes just what the jump did: lines with any value other than -1 are not touched.
        if (Value(timr) == Value(-1)) timr = 0;
    });
    line(6);
    // Comes after the drop above, because world_rec_back starts the automatic take only when the
    // recorder is idle.
    if (!Value(w[lead]).Truth()) world_rec_back();
    return Value();
}

} // namespace game
