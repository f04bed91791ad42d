// The game manager QV: its variable definitions, its Create event (the
// game's start-up in a fixed order, every variable others read as QV.<name>,
// the methods it binds) and its onion statistics. The first QV, made before
// the save file is loaded, starts the loader and leaves for the boot room;
// the one made in the title room runs the full start-up; any later one
// destroys itself.

#include "game/core/ManagerNames.h"
#include "game/race/Recorder.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::manager_create {

namespace {

using namespace core::manager;

Var onions{"onions"}, time{"time"}, room_to_enter{"room_to_enter"}, image_speed{"image_speed"}, depth{"depth"};
// Used as keys, not as variables of the manager: the first four name arrays in data, selected_lang
// a field of save_data.
Var onions_collected{"onions_collected"}, onions_cashout{"onions_cashout"}, onions_spawned{"onions_spawned"},
    total_onions{"total_onions"}, selected_lang{"selected_lang"};

Builtin exception_unhandled_handler{"exception_unhandled_handler"}, steam_init{"steam_init"};
Builtin gpu_set_zwriteenable{"gpu_set_zwriteenable"}, gpu_set_ztestenable{"gpu_set_ztestenable"},
    gpu_set_alphatestenable{"gpu_set_alphatestenable"}, gpu_set_alphatestref{"gpu_set_alphatestref"};

// The ten outline-and-shadow bakes, in their order.
struct Bake {
    // References, so a row copies no string; whatever they name must outlive the row.
    const ConstString& from;
    const ConstString& to;
};

void BakeFonts()
{
    // fnt_japanese is the source of two rows, so a bake must leave its source usable. No target is
    // also a source, so no row builds on an earlier one.
    const Bake bakes[] = {
        {"fnt_small"_s, "fnt_small_shadow"_s},  {"fnt_japanese"_s, "fnt_small_shadow_jp"_s},
        {"fnt_chinese"_s, "fnt_small_shadow_ch"_s}, {"fnt_russian"_s, "fnt_small_shadow_ru"_s},
        {"fnt_big_korean"_s, "fnt_shadow_ko"_s}, {"fnt_pixel"_s, "fnt_shadow"_s},
        {"fnt_japanese_pixel"_s, "fnt_shadow_jp"_s}, {"fnt_wacky_small"_s, "fnt_combo"_s},
        {"fnt_japanese"_s, "fnt_combo_jp"_s},   {"fnt_jellostone"_s, "fnt_wack"_s},
    };
    for (const Bake& b : bakes) {
        dozadovi_font_bake_outline_and_shadow(Value(b.from), Value(b.to), 2, 2, 2, 0.5, false, undefined);
    }
    dozadovi_font_bake_outline_8dir_2px("fnt_jellostone_credits"_s, "fnt_wack_credits"_s, 1381653, false, undefined);
}

// The sum of one of the level data's arrays, the first element the start.
Value SumOf(const Var& list)
{
    // With no initial value given, array_reduce starts from element 0: for 3, 0, 5 it starts at 3
    // and calls ReduxSum twice. data is read anew on each call, so the result follows whichever
    // level data is held at that moment.
    return array_reduce(Value(data)[list], ReduxSum);
}

} // namespace

} // namespace core::manager_create

// The variable definitions.
void Object_QV_PreCreate_0()
{
    using namespace core::manager_create;
    line(1);
    // A placeholder until Create puts a LevelDataPack here; it has none of the arrays the onion
    // statistics sum.
    data = Struct({{onions, 0}, {time, 0}});
}

void Object_QV_Create_0()
{
    using namespace core::manager_create;
    line(1);
    // Installed before anything else, so an unhandled exception in any later step, the early exits
    // included, reaches crash_handler.
    exception_unhandled_handler(crash_handler);
    line(2);
    if (!booted) {
        // instance_destroy does not end the running event: the lines after it still run, and the
        // return is what keeps the full start-up from following.
        instance_destroy();
        steam_init();
        // The struct's fields are set on the new instance before its Create event, so the loader
        // can read room_to_enter there.
        instance_create_depth(0, 0, 0, LOADEROBJ, Struct({{room_to_enter, rm_title}}));
        room_goto(rm_boot);
        return;
    }
    line(3);
    // The count includes this instance, so a newcomer beside one living manager sees 2 and leaves.
    // Without the return it would go on to make a second fader and second dead-zone markers.
    if (instance_number(QV) > Value(1)) {
        instance_destroy();
        return;
    }
    line(10);
    reset_vibration = false;
    line(11);
    crash_boot();
    line(12);
    stats_boot();
    line(13);
    // A lower depth draws in front, so -100 puts the fader over instances of higher depth.
    instance_create_depth(0, 0, -100, FADER);
    line(14);
    gpu_set_zwriteenable(true);
    gpu_set_ztestenable(true);
    gpu_set_alphatestenable(true);
    // Pixels with alpha of 32 or less out of 255 are dropped. With depth writes on, a transparent
    // pixel would otherwise still write its depth and hide what is drawn behind it later.
    gpu_set_alphatestref(32);
    line(15);
    saveid = -1;
    loaded = false;
    pause_menu_seq_inst = noone;
    is_system_paused = false;
    in_zone_transition = false;
    line(16);
    fade_in(undefined, undefined, undefined);
    line(17);
    BakeFonts();
    // fnt_shadow is the target of the fnt_pixel row, so this has to follow BakeFonts.
    dozadovi_font_set_default("fnt_shadow"_s);
    line(18);
    save_buffer = static_get(SaveFile)[save_buffer];
    hitbox_visible = false;
    draw_dead_zones = false;
    draw_gui = true;
    draw_combo = true;
    line(19);
    // The number in each anon name leads to its body: 1 to 4 end this file, 5 to 9 and 13 to 21
    // are in QV_Camera.cpp, 10 to 12 and 22 in QV_LevelFlow.cpp.
    GetStageLevelCollectedOnions = method(anon_40_1_40_qvl_Object_QV_Create_0);
    GetStageTotalCashoutOnions = method(anon_40_2_40_qvl_Object_QV_Create_0);
    GetStageTotalSpawnedOnions = method(anon_40_3_40_qvl_Object_QV_Create_0);
    GetStageTotalCollectedOnions = method(anon_40_4_40_qvl_Object_QV_Create_0);
    line(20);
    // Empty means the default state: the camera methods then fall back to default_cam_state.
    qv_cam_state_stack = Array();
    no_hit = false;
    pacifist = false;
    line(21);
    background_depth = 10000;
    swim_layer = layer_create(background_depth);
    line(22);
    init_sound_buses();
    line(23);
    image_speed = 0.3;
    show_hud = true;
    pause_frames = 0;
    ss_x = 0;
    ss_y = 0;
    ss_t = 0;
    ss_mag = 0;
    line(24);
    // Read before the values derived from it: cam_x_prev, level_cam_start_x and default_cam_pos
    // all copy this position.
    cam_x = camera_get_view_x(view_get_camera(0));
    cam_y = camera_get_view_y(view_get_camera(0));
    cam_w = 256;
    cam_h = 144;
    cam_w_orig = cam_w;
    cam_h_orig = cam_h;
    cam_xtar = 0;
    cam_ytar = 0;
    cam_x_prev = cam_x;
    cam_y_prev = cam_y;
    fixed_pos = Array();
    def_cam_dzl = 16;
    def_cam_dzr = 16;
    def_cam_dzt = 0;
    def_cam_dzb = 24;
    cam_deadzone_left = 0;
    cam_deadzone_right = 0;
    cam_deadzone_top = 0;
    cam_deadzone_bottom = 0;
    scroll_mult = 1;
    in_level_transition = false;
    in_zone_transition = false;
    in_bossfight = false;
    biggest_combo = 0;
    old_carts = Array();
    level_cam_start_x = cam_x;
    level_cam_start_y = cam_y;
    // The fallback while fixed_pos is empty. LookatStart pushes this very struct and
    // GetCameraState stores it in a state, so writing to its fields changes it for every holder.
    default_cam_pos = Struct({{x, level_cam_start_x}, {y, level_cam_start_y}});
    line(25);
    // A manager made by depth has no layer (-1): its markers go to its depth.
    if (Value(layer) != Value(-1)) {
        horizontal_dz = instance_create_layer(x, y, layer, obj_deadzone_horz);
        vertical_dz = instance_create_layer(x, y, layer, obj_deadzone_vert);
    } else {
        horizontal_dz = instance_create_depth(x, y, depth, obj_deadzone_horz);
        vertical_dz = instance_create_depth(x, y, depth, obj_deadzone_vert);
    }
    is_starting_deadzone = method(anon_40_5_40_qvl_Object_QV_Create_0);
    shift_deadzone = method(anon_40_6_40_qvl_Object_QV_Create_0);
    set_deadzones = method(anon_40_7_40_qvl_Object_QV_Create_0);
    revert_deadzones = method(anon_40_8_40_qvl_Object_QV_Create_0);
    // Needs the def_cam values, the camera's position and size, and both markers, all set above.
    // With 16, 16, 0 and 24 in a 256 by 144 view, the horizontal marker lands at cam_x + 112 with
    // scales 2 and 9, the vertical one at cam_y + 72 with scales 16 and 1.5.
    revert_deadzones();
    zero_deadzones = method(anon_40_9_40_qvl_Object_QV_Create_0);
    line(26);
    ChangeLevel = method(anon_40_10_40_qvl_Object_QV_Create_0);
    RestartLevel = method(anon_40_11_40_qvl_Object_QV_Create_0);
    line(27);
    player_lives_base = 3;
    player_lives = player_lives_base;
    carts = Array();
    line(28);
    // save_data must already be loaded here.
    change_language(Value(save_data)[selected_lang]);
    line(29);
    normalize_carts = method(anon_40_12_40_qvl_Object_QV_Create_0);
    loaded = true;
    carts = normalize_carts(static_get(SaveFile)[GetLevelDataV2]()[game_carts_found]);
    // A deep copy, so later changes to carts leave it alone; on_gameover puts it back as the run's
    // carts.
    old_carts = variable_clone(carts);
    line(30);
    zone_index = 0;
    in_level = false;
    level_complete = false;
    combo_lost = false;
    combo = 0;
    combo_prev = 0;
    hud_combo_scale = 1;
    hud_onion_scale = 1;
    ran_room_start = false;
    line(31);
    // GetCameraState writes the look-at position into this struct while no state is pushed, so it
    // gains a field beyond these two.
    default_cam_state = Struct({{mode, integer(FOLLOW)}, {target, obj_tumbo_cam}});
    SetSideScrollMode = method(anon_40_13_40_qvl_Object_QV_Create_0);
    PushNewCameraState = method(anon_40_14_40_qvl_Object_QV_Create_0);
    PopCameraState = method(anon_40_15_40_qvl_Object_QV_Create_0);
    PushLookat = method(anon_40_16_40_qvl_Object_QV_Create_0);
    PopLookatPos = method(anon_40_17_40_qvl_Object_QV_Create_0);
    LookatStart = method(anon_40_18_40_qvl_Object_QV_Create_0);
    IsUsingDefault = method(anon_40_19_40_qvl_Object_QV_Create_0);
    ResetCamera = method(anon_40_20_40_qvl_Object_QV_Create_0);
    GetCameraState = method(anon_40_21_40_qvl_Object_QV_Create_0);
    camera_mode = integer(FOLLOW);
    working_tiles = Array();
    current_level = noone;
    line(32);
    water_controls = New(WaterControls);
    // The same constructor serves both liquids, only the slime naming its objects. The Draw event
    // renders both under the one switch should_draw_water.
    slime_controls = New(WaterControls, obj_slime_pool, obj_slime_node);
    should_draw_water = true;
    line(33);
    on_gameover = method(anon_40_22_40_qvl_Object_QV_Create_0);
    // Replaces the placeholder from PreCreate; the four onion sums work only from here on.
    data = New(LevelDataPack);
    clear_callbacks = method(anon_40_23_40_qvl_Object_QV_Create_0);
    first_update_cbs = Array();
    always_update_cbs = Array();
    tumbo_update = Array();
    hitbox_update_cbs = Array();
    hurtbox_update_cbs = Array();
    respawn_cbs = Array();
    premain_update_cbs = Array();
    main_update_cbs = Array();
    movement_update_cbs = Array();
    forced_movement_update_cbs = Array();
    post_move_update_cbs = Array();
    dying_cbs = Array();
    death_cbs = Array();
    player_dying_cbs = Array();
    player_dead_cbs = Array();
    player_respawn_cbs = Array();
    room_start_cbs = Array();
    on_wake_cbs = Array();
    line(34);
    __settings_menu_stack = Array();
    pause_menu_layer = -1;
    MenuLayer = method(anon_40_24_40_qvl_Object_QV_Create_0);
    CreateSettingsMenu = method(anon_40_25_40_qvl_Object_QV_Create_0);
    DestroySettingsMenu = method(anon_40_26_40_qvl_Object_QV_Create_0);
    menu_bg = -1;
    MenuBackdrop = method(anon_40_27_40_qvl_Object_QV_Create_0);
    IsInMenu = method(anon_40_28_40_qvl_Object_QV_Create_0);
    line(35);
    boot_goto = -1;
    boot_goto = rm_title;
    devroom_goto = -1;
    line(36);
    race::rec_attach();
}

// The onion statistics: sums of the level data's arrays.
kit::Value Script_anon_40_1_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_create;
    line(1);
    return SumOf(onions_collected);
}

kit::Value Script_anon_40_2_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_create;
    line(1);
    return SumOf(onions_cashout);
}

kit::Value Script_anon_40_3_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_create;
    line(1);
    return SumOf(onions_spawned);
}

kit::Value Script_anon_40_4_40_qvl_Object_QV_Create_0(kit::Args)
{
    using namespace core::manager_create;
    line(1);
    // Easily confused with GetStageLevelCollectedOnions: this one, bound as
    // GetStageTotalCollectedOnions, sums total_onions, while that one sums onions_collected.
    return SumOf(total_onions);
}

} // namespace game
