// The script file seq_level_complete_Events: the level-complete screen's
// sequence events. The create event lays out the screen state on the
// sequence instance; the step event runs the screen: it waits for the save
// data, builds the result rows once, and uses the timeline as a loop, one
// pass per row (land with a splat, count up with a rising tick, hold at the
// gutter until a verb is held), then writes the records, reports the level
// and fades out to the level select. Five moments knock the block columns
// away; a frame event holds the title figure's pose.

#include "game/input/InputConstants.h"
#include "game/ui/levelclear/LevelClearNames.h"
#include "game/ui/levelclear/LevelCompleteRows.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level_clear::events {

// Setting the play head is writing headPosition of the instance the
// sequence's layer element holds (which is this same instance).
void SetHead(const Value& frame)
{
    Value(layer_sequence_get_instance(elementID))[headPosition] = frame;
}

// The instance a track of this sequence instance holds.
Value TrackInstance(const Var& track)
{
    return Value(self[track])[instanceID];
}

// The block tracks in the order the dead ones are looked at.
const Var* const kBlockTracks[] = {&bl0, &bl1, &bl2, &bl3, &bl4, &br0, &br1, &br2, &br3, &br4};

// Puts element under name in the container, unless it is there already.
// The set-up runs in every step of the intro; the container keeps every
// element it is given in its packing list, so a second add of the same
// element would be packed beside the first.
void AddElementOnce(const Value& container, const ConstString& name, const Value& element)
{
    if (variable_struct_get(container[slots], name) != element) container[add_element](name, element);
}

// The pose of the figure the screen shows.
void HoldPose()
{
    with(obj_tumbo_title, [&] { sprite_index = spr_tumbo_clear; });
}

// Moment k: the blocks of row k of both columns hit.
void HitBlocks(const Var& left, const Var& right)
{
    Value(TrackInstance(left))[on_hit](180);
    Value(TrackInstance(right))[on_hit](0);
}

} // namespace level_clear::events

// qvl_Script_seq_level_complete_create_event()
kit::Value Script_seq_level_complete_create_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    statics([](const Value& s) {
        s[Refresh] = method(undefined, anon_40_2_40_qvl_Script_seq_level_complete_create_event);
        s[Clear] = method(undefined, anon_40_3_40_qvl_Script_seq_level_complete_create_event);
    });
    line(2);
    ran_cheevo_check = false;
    flattened = false;
    line(3);
    PresentationStartPoint = 60;
    PresentationTextUpdateBegin = 120;
    PresentationGutterStart = 150;
    PresentationGutterEnd = 160;
    line(4);
    const Value save_file = static_get(SaveFile);
    save_data = save_file[GetMutableLevelDataViewV2](save_file[world_id], save_file[level_id]);
    line(5);
    structs = ConstArray();
    struct_count = 0;
    presentation_idx = 0;
    started_presenting = false;
    line(6);
    thumbs_presenter = instance_create_layer(0, 0, "Assets_1"_s, obj_ui_text_holder, New(default_ui_param_pack));
    thumbs_presenter[visible] = false;
    thumbs_presenter[text] = method(anon_40_1_40_qvl_Script_seq_level_complete_create_event);
    line(7);
    image_presenter = instance_create_layer(0, 0, "Assets_1"_s, obj_ui_base);
    image_presenter[visible] = false;
    image_presenter[valign] = 2;
    line(8);
    text_presenter = instance_create_layer(0, 0, "Assets_1"_s, obj_ui_text_holder, New(default_ui_param_pack));
    text_presenter[visible] = false;
    line(9);
    begin_fade = false;
    prev_thumbs_val = 0;
    coin_prev = -1;
    coin_t = 0;
    coin_voice = undefined;
    line(10);
    PresentationLandPoint = 85;
    splat_idx = -1;
    splat_ang = choose(0, 90, 180, 270);
    splat_inst = noone;
    splat_t = 0;
    return Value();
}

// The badge's text: the new-record words in the combo font, rainbow, waving
// and blinking.
kit::Value Script_anon_40_1_40_qvl_Script_seq_level_complete_create_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    return string_of("[{0}][rainbow][wave][blink]{1}"_s, combo_font,
                     Value(Value(Value(QV)[selected_lang])[lang_ui])[new_record]);
}

// Refresh(): the layout control's refresh.
kit::Value Script_anon_40_2_40_qvl_Script_seq_level_complete_create_event(kit::Args)
{
    using namespace level_clear;
    using namespace level_clear::events;
    line(1);
    Value(TrackInstance(track_obj_ui_control))[refresh]();
    return Value();
}

// Clear(): the layout control emptied, then refreshed.
kit::Value Script_anon_40_3_40_qvl_Script_seq_level_complete_create_event(kit::Args)
{
    using namespace level_clear;
    using namespace level_clear::events;
    line(1);
    const Value control = TrackInstance(track_obj_ui_control);
    control[Clear]();
    control[refresh]();
    return Value();
}

// qvl_Script_seq_level_complete_step_event()
kit::Value Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    using namespace level_clear::events;
    const Value seq = self;
    line(1);
    if (!Value(ran_cheevo_check).Truth()) {
        ran_cheevo_check = true;
        if (Value(Value(QV)[no_hit]).Truth()) set_achievement("ACH_DAMAGELESS"_s);
        if (Value(Value(QV)[pacifist]).Truth()) set_achievement("ACH_PACIFIST"_s);
    }
    line(2);
    if (!Value(flattened).Truth()) flattened = new_sequence_instance_flatten(undefined, undefined);
    line(3);
    HoldPose();
    line(4);
    if (!instance_exists(QV).Truth() || !Value(Value(QV)[loaded]).Truth()) {
        SetHead(-1);
        return Value();
    }
    line(5);
    if (Value(structs).ArrayLength() == 0) {
        records = Value(save_data)[GenerateRecordWriter]();
        const Value thumbs_track = self[track_thumbs];
        structs = BuildResultRows(records, thumbs_track,
                                  Value(variable_struct_get(boss_checker, Value(save_data)[level_id])).Truth());
        struct_count = array_length(structs);
    }
    line(6);
    for (const Var* track : kBlockTracks) {
        const Value block = TrackInstance(*track);
        if (instance_exists(block).Truth() && block[IsDead]().Truth()) instance_destroy(block);
    }
    line(7);
    Value row_thumbs = 0;
    const bool input = InputCheckMany(Array(input::INPUT_VERB::ACCEPT, input::INPUT_VERB::ACTION,
                                            input::INPUT_VERB::CANCEL),
                                      undefined)
                           .Truth();
    const bool started = Value(headPosition) > PresentationStartPoint;
    Value row = Value(structs)[presentation_idx < struct_count ? Value(presentation_idx) : presentation_idx - 1];
    line(8);
    const Value control = TrackInstance(track_obj_ui_control);
    if (!Value(started_presenting).Truth()) {
        started_presenting = started;
        control[width_px] = 0;
        control[height_px] = 0;
        control[halign] = 1;
        AddElementOnce(control, "text"_s, text_presenter);
        AddElementOnce(control, "image"_s, image_presenter);
        if (variable_struct_get(control[docks], "records"_s).IsUndefined()) control[add_dock]("records"_s, 0.5);
        const Value dock = variable_struct_get(control[docks], "records"_s);
        if (!dock.IsUndefined()) AddElementOnce(dock, "record"_s, thumbs_presenter);
        row[tick](false);
        Value(Value(control[slots])[slot_text])[text] = row[text];
        Value(Value(control[slots])[slot_image])[sprite_index] = row[image];
    }
    line(9);
    control[refresh]();
    Value(Value(control[slots])[slot_text])[height_px] -= 6;
    control[pack_elements](control[halign]);
    thumbs_presenter[x] = Value(Value(image_presenter)[x]) - Value(Value(thumbs_presenter)[width_px]);
    thumbs_presenter[y] -= 18;
    line(10);
    if (instance_exists(splat_inst).Truth() && !Value(Value(splat_inst)[death]).Truth()) {
        splat_t += 1;
        Value scale = Value(splat_t) / 5;
        if (splat_t >= 5) {
            const Value t = Value(splat_t) - 5;
            scale = Value(1) + Value(0.5) * exp_of(Value(-0.3) * t) * cos_of(Value(1.1) * t);
        }
        const Value splat = splat_inst;
        splat[start_scale] = scale;
        splat[xscale] = scale;
        splat[yscale] = scale;
    }
    line(11);
    Value result = Struct({{finished, false}});
    if (Value(headPosition) < PresentationGutterEnd) {
        if (input) SetHead(Value(headPosition) + 2);
        if (presentation_idx < struct_count) {
            row = Value(structs)[Value(presentation_idx)];
            line(12);
            if (Value(headPosition) >= PresentationLandPoint && splat_idx != presentation_idx) {
                splat_idx = presentation_idx;
                PlatterPlay(snd_lvlclear_land, false, 1, random_range(0.9, 1.2), undefined, undefined);
                if (layer_exists("front_layer"_s).Truth()) {
                    with(obj_screen_splat, [&] { death = true; });
                    const Value cam = view_camera[Value(0)];
                    const Value sx = camera_get_view_x(cam) + camera_get_view_width(cam) / 2 + 4;
                    const Value sy = camera_get_view_y(cam) + camera_get_view_height(cam) / 2 + 6;
                    const Value splat = instance_create_layer(sx, sy, "front_layer"_s, obj_screen_splat);
                    splat[start_scale] = 0;
                    splat[xscale] = 0;
                    splat[yscale] = 0;
                    splat_inst = splat;
                    splat_t = 0;
                    splat[amplitude] = 0;
                    splat[ialpha] = 1;
                    splat[shadow] = true;
                    splat_ang = (splat_ang + choose(90, 180, 270)) % 360;
                    splat[iangle] = splat_ang;
                    splat[iindex] = irandom(2);
                }
            }
            line(13);
            if (Value(started_presenting).Truth()) {
                text_presenter[visible] = true;
                image_presenter[visible] = true;
                if (Value(headPosition) > PresentationTextUpdateBegin) {
                    result = row[tick](input);
                    line(14);
                    Value v = struct_get_from_hash(result, value);
                    if (is_numeric(v).Truth()) {
                        v = floor_of(v);
                        coin_t += 1;
                        if (v != coin_prev && coin_t >= 3) {
                            coin_t = 0;
                            coin_prev = v;
                            Value p = 1;
                            const Value shown = row[presenter];
                            if (shown.IsStruct() && !Value(result[finished]).Truth()) {
                                p = nullish(struct_get_from_hash(shown, current_t), 1);
                            }
                            if (!Value(coin_voice).IsUndefined()) PlatterStop(coin_voice);
                            coin_voice = PlatterPlay(snd_lvlclear_tick, false, 1,
                                                     power(2, clamp(p, 0, 1) - 1), undefined, undefined);
                        }
                    }
                    line(15);
                    row_thumbs = result[thumbs];
                    if (row_thumbs != prev_thumbs_val) {
                        const Value counter = TrackInstance(track_thumbs);
                        counter[thumbs_up_count] += row_thumbs - prev_thumbs_val;
                        prev_thumbs_val = row_thumbs;
                        if (Value(counter[thumbs_up_count]) < 5) {
                            counter[xgum] = 0;
                            counter[ygum] = 0;
                            counter[AddGummy](1, 1, 30);
                        }
                    }
                    line(16);
                    text_presenter[text] = row[text];
                    image_presenter[sprite_index] = row[image];
                    thumbs_presenter[visible] = result[record];
                }
            }
            line(17);
            if (Value(result[finished]).Truth() && input) SetHead(PresentationGutterEnd);
        }
    }
    line(18);
    if (Value(headPosition) + 2 >= PresentationGutterStart && Value(headPosition) < PresentationGutterEnd) {
        SetHead(PresentationGutterStart);
    }
    line(19);
    if (Value(headPosition) + 2 >= Value(Value(sequence)[length])) {
        SetHead(PresentationStartPoint - 1);
        control[x] = 300;
        control[y] = -100;
        control[refresh]();
        // Once the last row is done the timeline keeps looping while the
        // fade runs: the index stays at the row count, so no pass reads a
        // row past the end.
        if (presentation_idx < struct_count) presentation_idx += 1;
        line(20);
        const Value shown = row[presenter];
        if (!shown.IsUndefined() && shown != self[track_thumbs]) shown[Reset]();
        line(21);
        if (presentation_idx < struct_count) {
            row = Value(structs)[Value(presentation_idx)];
            row[tick](false);
            prev_thumbs_val = 0;
            text_presenter[text] = row[text];
            image_presenter[sprite_index] = row[image];
        } else if (!Value(begin_fade).Truth()) {
            line(22);
            records[SetThumbsCount]();
            stats_level_done(Value(records)[GetThumbsCount]());
            const Value pose = self[track_tumbo_clear];
            const Value fx = Value(pose[posx]) + 128;
            const Value fy = Value(pose[posy]) + 72;
            begin_fade = true;
            fade_out(fx, fy, method(seq, anon_40_1_40_qvl_Script_seq_level_complete_step_event));
        }
    }
    line(23);
    if (Value(headPosition) + 5 >= Value(Value(sequence)[length])) {
        thumbs_presenter[visible] = false;
        image_presenter[visible] = false;
        text_presenter[visible] = false;
    }
    return Value();
}

// The fade's end: on to the level select, fading in there.
kit::Value Script_anon_40_1_40_qvl_Script_seq_level_complete_step_event(kit::Args)
{
    using namespace level_clear;
    line(1);
    room_goto(rm_lvl_select);
    fade_in(undefined, undefined, undefined);
    return Value();
}

kit::Value Script_seq_level_complete_cleanup_event(kit::Args)
{
    return kit::Value();
}

kit::Value Script_seq_level_complete_Moment1(kit::Args)
{
    level_clear::events::HitBlocks(level_clear::bl0, level_clear::br0);
    return kit::Value();
}

kit::Value Script_seq_level_complete_Moment2(kit::Args)
{
    level_clear::events::HitBlocks(level_clear::bl1, level_clear::br1);
    return kit::Value();
}

kit::Value Script_seq_level_complete_Moment3(kit::Args)
{
    level_clear::events::HitBlocks(level_clear::bl2, level_clear::br2);
    return kit::Value();
}

kit::Value Script_seq_level_complete_Moment4(kit::Args)
{
    level_clear::events::HitBlocks(level_clear::bl3, level_clear::br3);
    return kit::Value();
}

kit::Value Script_seq_level_complete_Moment5(kit::Args)
{
    level_clear::events::HitBlocks(level_clear::bl4, level_clear::br4);
    return kit::Value();
}

kit::Value Script_seq_level_complete_frame20(kit::Args)
{
    level_clear::events::HoldPose();
    return kit::Value();
}

} // namespace game
