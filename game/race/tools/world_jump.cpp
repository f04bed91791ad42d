// The segment jump: the job at the head of the session queue carried out.
// The level is put into the job's preset, the rival taken out and the
// finish lines disarmed, the player placed at the segment's start (its
// drop-in place, or before the marker on the ground), the boost switched on,
// the lives restored, and a take started whose headers name the segment and
// the boost.

#include <cmath>
#include <string>
#include <vector>

#include "game/race/tools/TakeText.h"
#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

// Only rows that pass the field test in ReadHeading count towards this limit; event rows, "#" rows
// and short rows do not.
constexpr int kDataRowsRead = 31;

// The run direction the segment's take gives, from its first rows.
struct Heading {
    // Rightward is the answer when there is no take to read.
    double direction = 1;
    double first_speed = 0;
    // Tells a real first row from the defaults, so that the speed test in world_seg_go is left out
    // when no row was read.
    bool have_row = false;
};

Heading ReadHeading(const Value& take)
{
    Heading h;
    if (!file_exists(take).Truth()) return h;
    const std::string whole = FileText(take);
    std::vector<std::string_view> f;
    double first_x = 0;
    int counted = 0;
    for (const std::string_view raw : TakeLines(whole)) {
        SplitFields(TrimText(raw), f);
        // Field 14, the facing, is the last one read, so a row needs at least 15 fields.
        if (f.size() <= 14 || f[0] == "E" || (!f[0].empty() && f[0][0] == '#')) continue;
        double px = 0;
        if (!ReadNumber(f[1], px)) {
            show_debug_message("world: bad row in "_s + take);
            // A bad row ends the reading, but what the earlier rows gave is kept.
            return h;
        }
        if (!h.have_row) {
            double speed = 0, facing = 0;
            if (!ReadNumber(f[3], speed) || !ReadNumber(f[14], facing)) {
                show_debug_message("world: bad row in "_s + take);
                return h;
            }
            first_x = px;
            h.first_speed = speed;
            h.direction = facing < 0 ? -1 : 1;
            h.have_row = true;
        } else if (px != first_x) {
            // The last row read whose x differs from the first decides, over the facing: with x
            // 100, 104, 97 the direction ends as -1.
            h.direction = px > first_x ? 1 : -1;
        }
        if (++counted >= kDataRowsRead) break;
    }
    return h;
}

// Zero gives 0, which never equals a direction of 1 or -1, so a take that began standing still
// starts in the middle of the segment.
double SignOf(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

} // namespace

} // namespace race::tools

// world_seg_go(): the head job's segment set up and its take started.
kit::Value Script_world_seg_go(kit::Args)
{
    using namespace race::tools;
    line(1);
    const Value w = world;
    const Value job = Value(w[q])[0];
    const Value job_id = string_of(Value(job[id_]));
    Value marker = noone;
    with(obj_seg, [&] {
        if (Value(kind) == "seg"_s && SegmentId(Value(id)) == job_id) marker = id;
    });
    line(2);
    if (marker == Value(noone)) {
        // The job leaves the queue here, or the next call would meet the same missing segment
        // again.
        array_shift(Value(w[q]));
        world_say("no seg "_s + job_id, 90);
        return Value();
    }
    line(3);
    // world_take_save later names the file from this job and cuts the take by seg_box and ends, so
    // all three must belong to this jump.
    w[cell] = job;
    w[seg] = marker;
    w[crossed] = false;
    w[seg_box] = BoxOf(marker);
    line(4);
    const Value finish_boxes = Array();
    // Stored while still empty: the pushes below fill this same array.
    w[ends] = finish_boxes;
    line(5);
    with(obj_seg, [&] {
        if (Value(kind) == "seg"_s && Value(id) != marker) array_push(finish_boxes, BoxOf(Value(id)));
    });
    with(obj_race_finish, [&] {
        array_push(finish_boxes, BoxOf(Value(id)));
        // Only a line at 0 is set to -1, the value world_seg_done turns back to 0; a line with
        // another value is left alone.
        if (Value(timr) == Value(0)) timr = -1;
    });
    line(6);
    world_shadow(false);
    line(7);
    const Value preset = job[key];
    world_ug(true);
    // A preset that fails in part does not stop the jump; its error text joins the message shown
    // at the end.
    const Value result = world_set(preset, world_vars(marker));
    world_ug(false);
    line(8);
    bool fell_back = false;
    Value take = SegStem(job_id, preset) + ".csv"_s;
    if (!file_exists(take).Truth()) {
        // The default take may run differently from the preset asked for, so its use also moves
        // the start to the middle of the segment.
        fell_back = preset != "*"_s && preset != ""_s;
        take = SegStem(job_id, "*"_s) + ".csv"_s;
    }
    line(9);
    const Heading h = ReadHeading(take);
    line(10);
    const double lead_in = Value(marker[lead]).Real();
    const double left = Value(marker[bbox_left]).Real(), right = Value(marker[bbox_right]).Real();
    // bbox_right is the last pixel inside, hence the 1. With left 100, right 163 and a lead of 24,
    // a run to the right starts at 76 and one to the left at 188.
    double start_x = h.direction > 0 ? left - lead_in : right + 1 + lead_in;
    if (fell_back || (h.have_row && SignOf(h.first_speed) != h.direction)) {
        start_x = std::floor((left + right) / 2);
    }
    line(11);
    const Value entry = world_drop(marker);
    line(12);
    const Value ground = get_ground_types();
    const double bottom = Value(marker[bbox_bottom]).Real();
    with(obj_tumbo, [&] {
        const Value kept_mask = mask_index;
        // The ground tests below use the idle mask whatever sprite the player has now; both
        // branches put the old mask back.
        mask_index = spr_idle;
        const auto hits = [&](double dy) { return place_meeting(Value(x), Value(y) + dy, ground).Truth(); };
        if (!entry.IsUndefined()) {
            x = Value(entry[0]);
            y = Value(entry[1]);
            // Lifts the player out of the ground by at most 32 pixels. It is not lowered
            // afterwards, so a drop-in may begin in the air.
            for (int k = 0; k < 32 && hits(0); ++k) y = Value(y) - 1;
            grounded = hits(1);
            mask_index = kept_mask;
            hspd = 0;
            vspd = 0;
            xscale = Value(entry[2]);
            floating = false;
            state = Value(actor_state_normal);
        } else {
            x = start_x;
            y = bottom - 8;
            for (int k = 0; k < 32 && hits(0); ++k) y = Value(y) - 1;
            // Still stuck after 32 pixels up: go back to the first height and move in the run
            // direction, by no more than the lead, until free.
            if (hits(0)) {
                y = bottom - 8;
                for (int k = 0; k < static_cast<int>(lead_in) && hits(0); ++k) x = Value(x) + h.direction;
            }
            // Then down until ground lies one pixel below, 128 pixels at most.
            for (int k = 0; k < 128 && !hits(1); ++k) y = Value(y) + 1;
            mask_index = kept_mask;
            hspd = 0;
            vspd = 0;
            xscale = h.direction;
            floating = false;
            grounded = true;
            state = Value(actor_state_normal);
        }
    });
    line(13);
    world_boost(true);
    line(14);
    const Value manager = instance_find(QV, 0);
    manager[player_lives] = Value(manager[player_lives_base]);
    line(15);
    const Value kept_note = variable_struct_get(job, "note"_s);
    // A job without a note gives undefined here, which would otherwise end up in the shown text.
    const Value job_note = is_nullish(kept_note) ? Value(""_s) : string_of(kept_note);
    Value shown = "SEG "_s + job_id + " "_s + string_of(preset);
    if (result != "ok"_s) shown = shown + " "_s + result;
    if (job_note != ""_s) shown = shown + "\n"_s + job_note;
    world_say(shown, job_note == ""_s ? 60 : 240);
    line(16);
    // Rows starting with "#" pass through world_take_save whatever the cut, so these headers reach
    // the filed take.
    world_rec(Array("#seg,"_s + room_get_name(room) + ","_s + job_id + ","_s + string_of(preset),
                    "#boost,"_s + world_hdr_boost()));
    line(17);
    // Set only after world_rec, which compares the old base with the running take's path to tell a
    // segment take, thrown away, from another take, kept from 300 frames on.
    w[base] = Value(Rec()[path]);
    line(18);
    // State 2 means a segment take is under way; "again" and world_seg_done drop the take only in
    // this state.
    w[st] = 2;
    return Value();
}

} // namespace game
