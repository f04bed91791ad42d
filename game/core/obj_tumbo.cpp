// The player object obj_tumbo: its Create (every field with its first value,
// its methods, the hooks into the update phases with the main phase routed to
// the game manager's player queue, the companion objects), ini, and the frame
// events: the Begin Step that hands its phases to the manager, the Step, the
// fall out of the level, the drawing and the Clean Up.

#include "game/core/PhaseQueue.h"
#include "game/core/PlayerCompanions.h"
#include "game/core/PlayerNames.h"

namespace game {

namespace core::obj_tumbo {

using namespace core::player;

Builtin event_inherited{"event_inherited"}, draw_sprite_ext{"draw_sprite_ext"}, gpu_set_depth{"gpu_set_depth"},
    draw_set_alpha{"draw_set_alpha"}, draw_rectangle_colour{"draw_rectangle_colour"},
    place_meeting{"place_meeting"}, asset_has_tags{"asset_has_tags"};
Var reset{"reset"}, depth{"depth"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"},
    bbox_bottom{"bbox_bottom"};

// The player's functions, in the order the Create builds them.
const kit::Script& BrimbleOutroFn = anon_40_1_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& BrimblePlaneEntryFn = anon_40_2_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& BrimblePlaneStartFn = anon_40_3_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& BrimblePlaneRescueFn = anon_40_4_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& KillActorFn = anon_40_5_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& ClearComboOnionsFn = anon_40_6_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& ComboHasOnionsFn = anon_40_7_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& InputCallbackFn = anon_40_8_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& WakeCallbackFn = anon_40_9_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& MainFuncFn = anon_40_10_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& OnHitFn = anon_40_11_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& OnHitOtherFn = anon_40_12_40_qvl_Object_obj_tumbo_Create_0;
const kit::Script& IniFn = anon_40_13_40_qvl_Object_obj_tumbo_Create_0;

// The engine's kind number of rooms, for the query of the tag "plane_start"
// that marks the room the player enters riding the plane; and the sprite of
// a fall into a pit.
constexpr double asset_room = 3;
constexpr kit::SpriteAsset pit_death_sprite = spr_tumbo_pitfall;

// A companion made beside the player: on its layer, or at its depth when
// the player was made at a depth and so has no layer.
Value CreateBeside(const Value& px, const Value& py, const Value& object)
{
    if (Value(layer) == -1) return instance_create_depth(px, py, depth, object);
    return instance_create_layer(px, py, layer, object);
}

// The collision-box overlay's colour: green 128.
constexpr double kHitboxGreen = 32768;

} // namespace core::obj_tumbo

void Object_obj_tumbo_Create_0()
{
    using namespace core::obj_tumbo;
    line(1);
    event_inherited();
    // Without a game manager the root has destroyed the player already, and
    // the manager's view below is not there to read.
    if (!Value(QV_exists).Truth()) return;
    line(2);
    ignore_cull_test = true;
    has_ini_hurtbox = false;
    line(3);
    loop_me = false;
    line(4);
    sleep_duration = 0;
    line(5);
    const Value manager = Value(QV);
    const Value cx = manager[cam_x], cy = manager[cam_y], cw = manager[cam_w];
    line(6);
    cashout_obj = CreateBeside(cx + cw - 10, cy + 34, obj_cashout);
    line(7);
    // The framework put the manager's general main queue last; the player's
    // main phase goes to the manager's player queue instead.
    const Value main_updates = Components[main][raw_updates];
    array_pop(main_updates);
    core::manager::array_push(main_updates, manager[tumbo_update]);
    line(8);
    pre_transform_state = undefined;
    line(9);
    if (!instance_exists(obj_tumbo_cam).Truth()) CreateBeside(x, y, obj_tumbo_cam);
    line(10);
    brimble_outro = method(BrimbleOutroFn);
    brimble_plane_entry = method(BrimblePlaneEntryFn);
    brimble_plane_start = method(BrimblePlaneStartFn);
    brimble_plane_rescue = method(BrimblePlaneRescueFn);
    KillActor = method(KillActorFn);
    clear_combo_onions = method(ClearComboOnionsFn);
    combo_has_onions = method(ComboHasOnionsFn);
    line(11);
    AddToAlwaysUpdateEvents(method(InputCallbackFn));
    line(12);
    AddToOnWakeEvents(method(WakeCallbackFn));
    line(13);
    main_func = method(MainFuncFn);
    AddToUpdateEvents(main_func);
    line(14);
    AddToSelfDyingEvents(Value(tumbo_state_dead));
    line(15);
    on_hit = method(OnHitFn);
    on_hit_other = method(OnHitOtherFn);
    ini = method(IniFn);
    line(16);
    my_hurtbox = noone;
    ialpha = 1;
    level_started = false;
    combo = 0;
    stimr = 0;
    xgum = 1;
    ygum = 1;
    state = Value(tumbo_state_spawn);
    iindex = 0;
    ispeed = 0.1;
    iangle = 0;
    xscale = 1;
    yscale = 1;
    skip_draw = false;
    anim_scale = 1;
    hspd = 0;
    vspd = 0;
    spd = 2;
    acch = 0.3;
    acc = 0.1;
    grav = 0.3;
    float_ = 0.1;
    floating = false;
    grounded = false;
    ignore_owp = false;
    copter_hold = false;
    dash_spd = 4;
    dash_timer = 0;
    dash_timer_max = 20;
    dash_timer_vert_max = 20;
    swmspd = 2;
    swmdash = false;
    loop_me = false;
    j_left = false;
    j_right = false;
    j_up = false;
    j_down = false;
    j_left_pressed = false;
    j_right_pressed = false;
    j_up_pressed = false;
    j_down_pressed = false;
    j_hor = 0;
    j_ver = 0;
    j_dir = 0;
    j_jump_pressed = false;
    j_jump_held = false;
    j_action_pressed = false;
    j_action_held = false;
    j_jump_buffer = integer(0);
    j_action_buffer = integer(0);
    jump_buffered = 0;
    punch_buffered = 0;
    timr = 0;
    timr2 = 0;
    timrp = 0;
    timrgp = 0;
    gp_frames = 0;
    gp_blocks0 = 0;
    hurt_timer = 0;
    hurt_timer_max = 15;
    death_timer = 30;
    invul = 0;
    invul_blink = false;
    sprite_override_timer = 0;
    last_footstep = 0;
    defualt_wait = 10;
    wait = defualt_wait;
    min_wait = 1;
    timrw = 45;
    my_hitbox = noone;
    air_punches = 0;
    last_hit_face = 0;
    dig = false;
    is_swole = false;
    from_cannon = false;
    last_cannon = noone;
    pool_type = noone;
    last_state = ini_state;
    planespd = 3;
    motor_p = 0.8;
    motor_p_min = 0.8;
    motor_p_max = 1.5;
    keep_dig_layers = false;
}

// Begin Step: the phases due this frame, handed to the manager's queues.
// Unlike the framework's runner there is no culling and no movement phases.
void Object_obj_tumbo_Step_1()
{
    using namespace core::obj_tumbo;
    line(1);
    const Value player_rez = tumbo_rez_updates, player_dying = tumbo_dying_updates,
                player_death = tumbo_death_updates;
    with(obj_tumbo, [&] {
        const Value s = death_state;
        if (s == integer(REZ)) {
            QueuePhase(player_rez);
        } else if (s == integer(DYING)) {
            QueuePhase(player_dying);
        } else if (s == integer(DEAD)) {
            QueuePhase(player_death);
        }
    });
    line(2);
    QueuePhase(always_updates);
    line(3);
    pause_frames -= 1;
    line(4);
    if (!pause_frames.get().Truth()) {
        const Value s = death_state;
        if (s == integer(REZ)) {
            QueuePhase(rez_updates);
            death_time = 0;
        }
        if (s == integer(REZ) || s == integer(ALIVE)) {
            if (death_state == integer(ALIVE)) QueuePhase(Components[main][raw_updates]);
            if (Value(QV)[pause_frames] == 0 || pause_frames == 0) QueuePhase(Components[wake_up][raw_updates]);
        } else if (s == integer(DYING)) {
            QueuePhase(Components[dying][raw_updates]);
        } else if (s == integer(DEAD)) {
            QueuePhase(Components[death][raw_updates]);
        }
    }
    line(5);
    if (pause_frames <= 0) {
        x_last = x;
        y_last = y;
    }
}

// Step: the framework's springs and clocks, the length of the pause being
// slept through, and the plane's rescue after the outro.
void Object_obj_tumbo_Step_0()
{
    using namespace core::obj_tumbo;
    line(1);
    event_inherited();
    line(2);
    if (!sleep_duration.get().Truth()) sleep_duration = Value(QV)[pause_frames];
    line(3);
    if (brimble_outro().Truth() && y > Value(QV)[cam_y] + Value(QV)[cam_h] + 24) brimble_plane_rescue();
}

// Outside View 0: a fall four tiles below the room kills the player, whose
// pit-death sprite is then lifted onto the view's bottom edge.
void Object_obj_tumbo_Other_40()
{
    using namespace core::obj_tumbo;
    line(1);
    if (IsDead().Truth() || IsDying().Truth()) return;
    const Value s = state;
    if (s == Value(tumbo_state_spawn) || s == Value(tumbo_state_exit_dig)) return;
    line(2);
    if (y < room_height + TileToDist(4)) return;
    line(3);
    if (brimble_outro().Truth()) {
        brimble_plane_rescue();
        return;
    }
    KillActor();
    sprite_index = pit_death_sprite;
    y = y - (bbox_bottom - (Value(QV)[cam_y] + Value(QV)[cam_h]));
}

// Draw: shadow and body with the blink's alpha, in front of the background
// while in water, and the collision-box overlay when debugging.
void Object_obj_tumbo_Draw_0()
{
    using namespace core::obj_tumbo;
    line(1);
    const bool show_box = hitbox_visible.get().Truth();
    line(2);
    ialpha = 1;
    if (invul_blink.get().Truth()) ialpha = 0.5;
    line(3);
    if (skip_draw.get().Truth()) {
        skip_draw = false;
        return;
    }
    line(4);
    if (state != Value(tumbo_collect)) {
        const Value types = get_water_types();
        if (types.ArrayLength() > 0 && place_meeting(x, y, types[0]).Truth()) {
            gpu_set_depth(Value(QV)[background_depth] - 1);
        }
    }
    const Value sx = xscale * xgum, sy = yscale * ygum;
    line(5);
    draw_sprite_ext(sprite_index, iindex, x + 2, y + 2, sx, sy, iangle, 0, ialpha / 2);
    line(6);
    draw_sprite_ext(sprite_index, iindex, x, y, sx, sy, iangle, 0xFFFFFF, ialpha);
    line(7);
    gpu_set_depth(layer_get_depth(layer));
    line(8);
    if (show_box) {
        draw_set_alpha(0.4);
        draw_rectangle_colour(bbox_left, bbox_top, bbox_right, bbox_bottom, kHitboxGreen, kHitboxGreen, kHitboxGreen,
                              kHitboxGreen, false);
        draw_set_alpha(1);
    }
}

// Clean Up: the companions go with the player; the actor's boxes are not
// the player's to destroy here.
void Object_obj_tumbo_CleanUp_0()
{
    using namespace core::obj_tumbo;
    line(1);
    instance_destroy(obj_cashout);
    line(2);
    instance_destroy(obj_tumbo_cam);
}

// ini(): the player back at its start, in the spawn state and normal form.
kit::Value Script_anon_40_13_40_qvl_Object_obj_tumbo_Create_0(kit::Args)
{
    using namespace core::obj_tumbo;
    line(1);
    death_state = integer(ALIVE);
    line(2);
    x = xstart;
    y = ystart;
    image_angle = 0;
    line(3);
    with(obj_parallax_control, [] { reset(); });
    line(4);
    combo = 0;
    stimr = 0;
    xgum = 1;
    ygum = 1;
    line(5);
    state = Value(tumbo_state_spawn);
    iindex = 0;
    ispeed = 0.1;
    iangle = 0;
    xscale = 1;
    yscale = 1;
    hspd = 0;
    vspd = 0;
    line(6);
    acch = 0.3;
    spd = 2;
    swmspd = 2;
    grav = 0.3;
    float_ = 0.1;
    grounded = false;
    timrp = 0;
    floating = false;
    timrgp = 0;
    line(7);
    dash_spd = 4;
    dash_timer = 0;
    dig = false;
    my_hitbox = noone;
    timr = 0;
    loop_me = false;
    acc = 0.1;
    line(8);
    last_footstep = 0;
    timr2 = 0;
    min_wait = 1;
    timrw = 45;
    defualt_wait = 10;
    wait = defualt_wait;
    line(9);
    invul = 0;
    invul_blink = false;
    hurt_timer = 0;
    hurt_timer_max = 15;
    death_timer = 30;
    ignore_owp = false;
    is_swole = false;
    sprite_override_timer = 0;
    line(10);
    pool_type = noone;
    anim_scale = 1;
    line(11);
    if (asset_has_tags(room, "plane_start"_s, asset_room).Truth()) brimble_plane_start();
    return Value();
}

} // namespace game
