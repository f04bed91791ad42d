// obj_tv: the level-select screen's television. A ring of one set per world
// turns so that the selected world's set faces the player; it follows the
// save's cursor every frame, shows static while the selection changes, and
// alone enters the chosen level: a splat on the screen, the level-enter
// sound, then the fade into the level's room.

#include "game/ui/LevelSelectNames.h"

namespace game {

namespace level_select {

using namespace kit;

Value WorldSets()
{
    return Array(spr_tv_world_1, spr_tv_world_2, spr_tv_world_3, spr_tv_world_4);
}

Value SelectedLevelAddress()
{
    const Value save = static_get(SaveFile);
    const Value w = save[world_id], l = save[level_id];
    const Value table = worlds;
    if (!is_array(table).Truth() || !(w >= Value(0)) || !(w < array_length(table))) return Value();
    const Value world = table[w].get();
    if (!is_struct(world).Truth()) return Value();
    const Value list = struct_get_from_hash(world, levels);
    if (!is_array(list).Truth() || !(l >= Value(0)) || !(l < array_length(list))) return Value();
    return list[l].get();
}

} // namespace level_select

namespace level_select_tv {

using namespace kit;
using namespace level_select;

// The fade's end: the fade back in, then the level's room.
Value EnterCallback()
{
    return method(anon_40_6_40_qvl_Object_obj_tv_Create_0);
}

} // namespace level_select_tv

void Object_obj_tv_PreCreate_0()
{
    using namespace level_select;
    line(1);
    event_inherited();
    line(2);
    // The placed instance keeps the sprite it was given.
    const Value own = sprite_index;
    sprite_index = own;
}

void Object_obj_tv_Create_0()
{
    using namespace level_select;
    line(1);
    event_inherited();
    line(2);
    Update = method(anon_40_1_40_qvl_Object_obj_tv_Create_0);
    line(3);
    j_action_buffer = 0;
    j_jump_buffer = 0;
    real_current_time = current_time;
    button_pressed_timer = 0;
    prev_world = 0;
    line(4);
    entering = false;
    enter_started = false;
    enter_t = 0;
    enter_address = undefined;
    splat_ang = 0;
    splat_fr = 0;
    line(5);
    enter_tick = method(anon_40_2_40_qvl_Object_obj_tv_Create_0);
    main_update = method(anon_40_3_40_qvl_Object_obj_tv_Create_0);
    line(6);
    // A cursor outside the world table has no level to count collectables
    // of; the arrow buttons rebuild the data once the cursor moves.
    const Value address = SelectedLevelAddress();
    const Value save = static_get(SaveFile);
    level_data = address.IsUndefined() ? Value() : ini_level_data(save[world_id], save[level_id]);
    line(7);
    swap_left = method(anon_40_4_40_qvl_Object_obj_tv_Create_0);
    swap_right = method(anon_40_5_40_qvl_Object_obj_tv_Create_0);
    line(8);
    skew_matrix = matrix_build(0, 0, 0, 92, 0, 0, 1, 1, Value(1) / Value(QV)[cam_w]);
    line(9);
    state = main_update;
    ispeed = 0;
    iindex = 0;
    static_timer = 0;
    current_level = undefined;
    level_name = ""_s;
    line(10);
    null_level_struct =
        Struct({{level_name, "???"_s}, {uses_thumbs, false}, {unlock_requirement, 1337}, {background, -1}});
    level_struct = null_level_struct;
    line(11);
    level_address = address;
    line(12);
    param_t = 0;
    t_frames = Value(0.5) * 60;
    line(13);
    carousel = Array(spr_tv_world_1);
    rotate_amt = Value(360) / array_length(carousel);
    line(14);
    positions = Array();
    depth_pos = Array();
}

// Update(): the current state.
kit::Value Script_anon_40_1_40_qvl_Object_obj_tv_Create_0(kit::Args)
{
    using namespace level_select;
    line(1);
    state();
    return Value();
}

// enter_tick(): the splat shows for 18 frames, then the fade starts as soon
// as the fader is idle; a fader busy past 240 frames enters directly.
kit::Value Script_anon_40_2_40_qvl_Object_obj_tv_Create_0(kit::Args)
{
    using namespace level_select;
    using namespace level_select_tv;
    line(1);
    enter_t += 1;
    line(2);
    if (Value(enter_t) >= 18 && !enter_started) {
        const Value fader = Value(FADER);
        if (fader[state] == Value(0) && fader[wait] < Value(0)) {
            line(3);
            fade_out(128, 72, EnterCallback());
            enter_started = Value(FADER)[state] == Value(1);
        } else if (Value(enter_t) > 240) {
            line(4);
            enter_started = true;
            static_get(SaveFile)[EnterLevel](enter_address);
        }
    }
    return Value();
}

// main_update(): follows the cursor, shows static on a change, and enters
// an open level on accept or a click on the front screen.
kit::Value Script_anon_40_3_40_qvl_Object_obj_tv_Create_0(kit::Args)
{
    using namespace level_select;
    line(1);
    update_input();
    animate_actor();
    line(2);
    if (entering) {
        enter_tick();
        return Value();
    }
    line(3);
    level_address = SelectedLevelAddress();
    line(4);
    if (!Value(level_address).IsUndefined()) {
        const Value record = variable_struct_get(leveldat, level_address);
        level_struct = record.IsUndefined() ? Value(null_level_struct) : record;
        Value name = struct_get_from_hash(level_struct, level_name);
        if (name.IsUndefined()) name = struct_get_from_hash(level_struct, boss_name);
        if (name.IsUndefined()) name = "???"_s;
        level_name = name;
        if (name == Value("???"_s) || Value(current_level) != Value(level_address)) {
            layer_set_visible("tv_static"_s, true);
            if (static_timer <= 1) static_timer = 10;
        }
        current_level = level_address;
    } else if (static_timer <= 1) {
        static_timer = 10;
    }
    line(5);
    if (static_timer == 0) layer_set_visible("tv_static"_s, false);
    line(6);
    const Value manager = Value(QV);
    const Value cx = manager[cam_w] / 2, cy = manager[cam_h] / 2;
    const bool clicked = InputMousePressed(1).Truth() &&
                         point_in_rectangle(InputMouseRoomX(), InputMouseRoomY(), cx - 57, cy - 38, cx + 58, cy + 30)
                             .Truth();
    line(7);
    const bool pressed = j_action_pressed.get().Truth() || j_jump_pressed.get().Truth() ||
                         InputPressed(4, undefined).Truth() || clicked;
    if (pressed && Value(static_get(SaveFile)[CanEnterLevel](level_address)[success]).Truth()) {
        line(8);
        entering = true;
        enter_started = false;
        enter_t = 0;
        enter_address = level_address;
        line(9);
        splat_ang = irandom(3) * 90;
        splat_fr = irandom(sprite_get_number(splat_sprite) - 1);
        line(10);
        const Value manager_now = Value(QV);
        manager_now[in_zone_transition] = true;
        line(11);
        PlatterPlay(snd_level_enter, false, 1, random_range(0.9, 1.2), undefined, undefined);
    }
    return Value();
}

// swap_left(), swap_right(): the ring turns 3 degrees a frame; each 30-frame
// step ends the turn when the selected world faces the player.
namespace level_select_tv {

void Swap(double sign)
{
    line(1);
    direction += Value(sign) * (Value(rotate_amt) / 30);
    line(2);
    static_timer = 3;
    line(3);
    param_t += 1;
    if (param_t == t_frames) {
        if (Value(direction) / 90 == Value(static_get(SaveFile)[world_id])) {
            state = main_update;
        } else {
            param_t = 0;
        }
    }
}

} // namespace level_select_tv

kit::Value Script_anon_40_4_40_qvl_Object_obj_tv_Create_0(kit::Args)
{
    level_select_tv::Swap(-1);
    return kit::Value();
}

kit::Value Script_anon_40_5_40_qvl_Object_obj_tv_Create_0(kit::Args)
{
    level_select_tv::Swap(1);
    return kit::Value();
}

// The fade-out's callback: the fade back in, then the level.
kit::Value Script_anon_40_6_40_qvl_Object_obj_tv_Create_0(kit::Args)
{
    using namespace level_select;
    line(1);
    fade_in(undefined, undefined, undefined);
    line(2);
    static_get(SaveFile)[EnterLevel](enter_address);
    return Value();
}

// Begin Step: the ring's points from the current angle, seen almost edge-on
// through the skew matrix; while idle the angle snaps to the selected world
// and the points' depths are kept for the drawing's scale.
void Object_obj_tv_Step_1()
{
    using namespace level_select;
    line(1);
    event_inherited();
    line(2);
    carousel = WorldSets();
    rotate_amt = Value(360) / array_length(carousel);
    const Value n = array_length(carousel);
    line(3);
    positions = Array();
    const Value radius = Value(Value(QV)[cam_w]) / 1.2;
    line(4);
    for (i = 0; Value(i) < n; i += 1) {
        const Value k = i;
        const Value angle = Value(direction) - 90 - Value(rotate_amt) * k;
        const Value v = Array(lengthdir_x(radius, angle), lengthdir_y(radius, angle), 0, 0);
        matrix_transform_vertex(skew_matrix, v[0], v[1], 0, 1, v);
        array_push(positions, v);
    }
    line(5);
    if (Value(state) == Value(main_update)) {
        direction = Value(rotate_amt) * static_get(SaveFile)[world_id];
        const Value list = positions;
        const Value depths = Array();
        for (int32_t k = 0; k < list.ArrayLength(); ++k) array_push(depths, list[k].get()[2]);
        depth_pos = depths;
    }
}

} // namespace game
