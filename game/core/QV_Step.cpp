// The game manager's Step event: Steam, the crash and consent pages, the
// services' steps, the text animation, the level test and the pause, the
// update callback lists, the hit-stop count, the HUD scales, the camera and
// the signal bus, and the combo feedback; and clear_callbacks.

#include "game/core/DebugConsole.h"
#include "game/core/ManagerNames.h"
#include "game/input/InputConstants.h"
#include "game/race/Recorder.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::manager_step {

namespace {

using namespace core::manager;

Var drawx{"drawx"}, drawy{"drawy"}, xprevious{"xprevious"}, yprevious{"yprevious"}, get_speed{"get_speed"},
    state{"state"}, death_state{"death_state"}, hurt_timer{"hurt_timer"};
Var docks{"docks"}, secondary_info_dock{"secondary_info_dock"}, top_ui_control{"top_ui_control"}, slots{"slots"},
    renderer{"renderer"}, scale{"scale"}, onion_hud{"onion_hud"}, timer{"timer"}, can_draw{"can_draw"};
Var spd_x{"x"}, spd_y{"y"}, level_time{"time"};

Builtin steam_initialised{"steam_initialised"}, steam_update{"steam_update"}, event_perform{"event_perform"},
    distance_to_object{"distance_to_object"};

constexpr double ev_other = 7, ev_room_start = 4;

// The lists the step runs, in order, and whether the hit-stop skips them.
struct Phase {
    const Var& list;
    bool pausable;
};
const Phase kPhases[] = {
    {first_update_cbs, false},    {always_update_cbs, false},          {on_wake_cbs, true},
    {tumbo_update, true},         {hitbox_update_cbs, false},          {player_respawn_cbs, false},
    {player_dying_cbs, false},    {player_dead_cbs, false},            {hurtbox_update_cbs, true},
    {respawn_cbs, true},          {premain_update_cbs, true},          {main_update_cbs, true},
    {movement_update_cbs, true},  {forced_movement_update_cbs, true},  {post_move_update_cbs, true},
    {dying_cbs, true},            {death_cbs, true},
};

// Algorithm 2. True when the step ends here (a menu is open).
bool PauseHandling()
{
    line(30);
    if (is_system_paused) {
        if (is_array(__settings_menu_stack) && array_length(__settings_menu_stack) >= Value(1)) {
            line(31);
            if (layer_exists("Checker"_s)) layer_set_visible("Checker"_s, true);
            line(32);
            for (const Phase& phase : kPhases) {
                if (&phase.list != &first_update_cbs) array_resize(phase.list, 0);
            }
            line(33);
            const Value camera = view_get_camera(0);
            camera_set_view_pos(camera, cam_x + (cam_w - cam_w_orig) / Value(2), cam_y + (cam_h - cam_h_orig) / Value(2));
            camera_set_view_size(camera, cam_w_orig, cam_h_orig);
            return true;
        }
        line(34);
        is_system_paused = false;
        // The paused branch tests the layer before it touches it; so does this.
        if (layer_exists("Checker"_s)) layer_set_visible("Checker"_s, false);
        return false;
    }
    line(35);
    if (!in_zone_transition && !instance_exists(obj_cage_scene_end)) {
        const bool alive = !instance_exists(obj_tumbo) || Value(obj_tumbo)[death_state].get() == Value(0);
        is_system_paused = InputPressed(input::INPUT_VERB::PAUSE, undefined).Truth() && alive;
        line(36);
        if (is_system_paused) {
            const Value page = room == Value(rm_lvl_select) ? Value(seq_pause_level_select_page) : Value(seq_pause_first_page);
            CreateSettingsMenu(0, 0, page);
        }
    }
    return false;
}

// Algorithm 4: the camera follows its state's target through the dead
// zones, or eases to the look-at position; then the view and the signals.
void Camera()
{
    line(50);
    const Value st = GetCameraState();
    camera_mode = st[mode];
    follow_target = st[target];
    Value sx = 0, sy = 0;
    const Value m = camera_mode;
    line(51);
    if (m == integer(FOLLOW) || m == integer(SIDE_SCROLL)) {
        if (instance_exists(follow_target)) {
            line(52);
            if (Value(pause_frames) < Value(0)) {
                with(follow_target, [&] {
                    sx = Value(x) - Value(xprevious);
                    sy = Value(y) - Value(yprevious);
                });
                const Value mx = clamp(power(-sx, 3), -32, 32), my = clamp(power(-sy, 3), -32, 32);
                shift_deadzone(-mx, mx, -my, my);
            }
            line(53);
            if (m == integer(FOLLOW)) {
                const Value hdz = horizontal_dz;
                with(follow_target, [&] {
                    const Value qv = QV;
                    qv[cam_xtar] = qv[cam_x] - distance_to_object(hdz) * sign(hdz[x] - x);
                });
            } else {
                cam_xtar += 0.8;
            }
            line(54);
            const Value vdz = vertical_dz;
            with(follow_target, [&] {
                const Value qv = QV;
                qv[cam_ytar] = qv[cam_y] - distance_to_object(vdz) * sign(vdz[y] - y);
            });
        } else {
            follow_target = obj_tumbo_cam;
        }
        line(55);
        if (struct_get_from_hash(follow_target, get_speed)) {
            const Value spd = follow_target[get_speed](sx, sy, Value(obj_tumbo)[state]);
            sx = spd[spd_x];
            sy = spd[spd_y];
        }
        line(56);
        sx = min(sx * scroll_mult, 1);
    } else if (m == integer(FIXED) || m == integer(LOOK_AT)) {
        line(57);
        sx = 0.35;
        sy = 0.35;
        cam_xtar = st[fixed_pos][x];
        cam_ytar = st[fixed_pos][y];
    }
    line(58);
    cam_x_prev = cam_x;
    cam_y_prev = cam_y;
    line(59);
    // A target without get_speed leaves its own movement as the rates, and
    // one moving left or up would make them negative: a lerp that far
    // pushes the view away from its target, further every step, without
    // end. The rates are kept from 0 (the view waits) to 1.
    cam_xtar = clamp(cam_xtar, 0, Value(room_width) - cam_w);
    cam_x = lerp(cam_x, cam_xtar, clamp(sx, 0, 1));
    line(60);
    cam_ytar = clamp(cam_ytar, 0, Value(room_height) - cam_h);
    cam_y = lerp(cam_y, cam_ytar, clamp(sy, 0, 1));
    line(61);
    const Value camera = view_get_camera(0);
    camera_set_view_pos(camera, cam_x + ss_x, cam_y + ss_y);
    camera_set_view_size(camera, cam_w, cam_h);
    line(62);
    static_get(Signals)[Update]();
}

// Algorithm 5: the combo's feedback and what the HUD may draw.
void ComboAndHud()
{
    line(70);
    if (combo_lost) {
        combo_lost = false;
        with(obj_tumbo, [] {
            const Value qv = QV;
            qv[combo_lost] = Value(hurt_timer) > Value(0);
        });
    }
    line(71);
    if (in_level && !level_complete) data[level_time] = data[level_time].get() + Value(delta_time);
    line(72);
    if (Value(combo) > Value(combo_prev) || combo_lost) {
        hud_combo_scale = 2;
        if (!combo_lost) PlayOnce("combo_stab"_s, undefined, undefined, undefined);
    }
    line(73);
    combo_prev = combo;
    line(74);
    if (in_level) {
        const Value ui = root_ui;
        const Value top = ui[docks][top_ui_control][slots], secondary = ui[docks][secondary_info_dock][slots];
        secondary[combo][renderer][scale](hud_combo_scale);
        const bool shown = !is_system_paused;
        top[onion_hud][can_draw] = Value(draw_gui).Truth() && shown;
        top[timer][can_draw] = Value(draw_gui).Truth() && shown;
        secondary[combo][can_draw] = Value(draw_combo).Truth() && shown;
    }
}

// The Step's body; the run recorder samples after it, whichever way it ends.
void Step()
{
    line(1);
    if (steam_initialised()) steam_update();
    line(2);
    if (!(loaded && ran_room_start)) {
        event_perform(ev_other, ev_room_start);
        return;
    }
    line(3);
    if (crash_page_up()) {
        if (stats_page) {
            stats_page_step();
        } else {
            crash_page_step();
        }
        return;
    }
    core::OpenDebugConsoleOnKey();
    line(4);
    stats_step();
    crash_buf_step();
    line(5);
    dozadovi_anim_wobble(16, 0.01);
    dozadovi_anim_wave(2, 0.05, 0.08);
    dozadovi_anim_blink(2, 2, 0);
    dozadovi_anim_rainbow(0.5, 0.01);
    line(6);
    static_get(SoundPlayer)[UpdateSwumboTrack]();
    line(7);
    if (!IsMenuRoom(room)) {
        in_level = true;
    } else {
        in_level = false;
        const Value w = Value(QV)[cam_w], h = Value(QV)[cam_h];
        with(FADER, [&] {
            drawx = w / Value(2);
            drawy = h / Value(2);
        });
    }
    line(8);
    update_screenshake();
    update_sound_buses();
    line(9);
    in_zone_transition = Value(in_zone_transition).Truth() || Value(level_complete).Truth();
    line(10);
    const Value r = room;
    if (r != Value(rm_title) && r != Value(rm_minigame_punching) && r != Value(rm_lvl_clear)) {
        if (PauseHandling()) return;
    }
    line(11);
    revert_deadzones();
    line(12);
    if (!in_level_transition) {
        // Each list runs as its runner would over it: every callback it held
        // when its turn came, in order; the pausable ones only while no
        // hit-stop is on. What a callback pushes into its own list, or into
        // one already run, waits for the next step (or is dropped here).
        // The hit-stop is read before every pausable call, as a callback may
        // start one.
        LoopVar hit_stop(pause_frames);
        for (const Phase& phase : kPhases) {
            const Value list = phase.list;
            CallEachDropped(list, phase.pausable ? &hit_stop : nullptr);
            array_empty(list);
        }
    }
    line(13);
    pause_frames -= 1;
    line(14);
    hud_onion_scale = approach(hud_onion_scale, 1, 0.05);
    hud_combo_scale = approach(hud_combo_scale, 1, 0.05);
    line(15);
    Camera();
    line(16);
    ComboAndHud();
}

} // namespace

} // namespace core::manager_step

void Object_QV_Step_0()
{
    core::manager_step::Step();
    race::rec_step();
}

// clear_callbacks(): fifteen lists emptied in place (first_update_cbs,
// player_respawn_cbs and room_start_cbs stay).
kit::Value Script_anon_40_23_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_step;
    line(1);
    const Var* lists[] = {&always_update_cbs,   &on_wake_cbs,        &hitbox_update_cbs,          &tumbo_update,
                          &player_dying_cbs,    &player_dead_cbs,    &hurtbox_update_cbs,         &respawn_cbs,
                          &premain_update_cbs,  &main_update_cbs,    &movement_update_cbs,        &forced_movement_update_cbs,
                          &post_move_update_cbs, &dying_cbs,         &death_cbs};
    for (const Var* list : lists) array_resize(*list, 0);
    return Value();
}

} // namespace game
