/*
 * Gives C++ handles to things the game's scripts know by name, so a source that includes it writes
 * carts or room_goto directly and a misspelt handle fails to compile. Var stands for an instance
 * variable or struct member, GlobalVar for a global and Builtin for an engine function. Being
 * inline, each handle is one object shared by all the sources that include it. The handles hold no
 * game state: a read or write through one goes to the instance or struct it is used on. Two small
 * helpers turn a camera mode into a script value and tell menu rooms from level rooms.
 */
#pragma once
// The names the game manager QV's sources share: its variables, the members
// of the structs it keeps, the methods it binds and the built-ins several of
// its events call. Declared once here, each one reference record.

#include "game/kit/Collision.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::core::manager {

using namespace kit;

// ---- QV's variables --------------------------------------------------------------------
inline Var reset_vibration{"reset_vibration"}, saveid{"saveid"}, loaded{"loaded"},
    pause_menu_seq_inst{"pause_menu_seq_inst"}, is_system_paused{"is_system_paused"},
    in_zone_transition{"in_zone_transition"}, save_buffer{"save_buffer"}, qv_cam_state_stack{"qv_cam_state_stack"},
    no_hit{"no_hit"}, pacifist{"pacifist"}, background_depth{"background_depth"}, swim_layer{"swim_layer"},
    show_hud{"show_hud"}, pause_frames{"pause_frames"}, ss_x{"ss_x"}, ss_y{"ss_y"}, ss_t{"ss_t"}, ss_mag{"ss_mag"};
// A bare use of one of these resolves on the instance that is self at that moment. Inside a with
// body that is the visited instance, so a value of QV's needed there is copied to a local first,
// as OneWayDisplace does with the caller's vspd and bbox_bottom.
inline Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, cam_w_orig{"cam_w_orig"},
    cam_h_orig{"cam_h_orig"}, cam_xtar{"cam_xtar"}, cam_ytar{"cam_ytar"}, cam_x_prev{"cam_x_prev"},
    cam_y_prev{"cam_y_prev"}, fixed_pos{"fixed_pos"}, def_cam_dzl{"def_cam_dzl"}, def_cam_dzr{"def_cam_dzr"},
    def_cam_dzt{"def_cam_dzt"}, def_cam_dzb{"def_cam_dzb"}, cam_deadzone_left{"cam_deadzone_left"},
    cam_deadzone_right{"cam_deadzone_right"}, cam_deadzone_top{"cam_deadzone_top"},
    cam_deadzone_bottom{"cam_deadzone_bottom"}, scroll_mult{"scroll_mult"}, in_level_transition{"in_level_transition"},
    in_bossfight{"in_bossfight"}, biggest_combo{"biggest_combo"}, old_carts{"old_carts"},
    level_cam_start_x{"level_cam_start_x"}, level_cam_start_y{"level_cam_start_y"}, default_cam_pos{"default_cam_pos"},
    horizontal_dz{"horizontal_dz"}, vertical_dz{"vertical_dz"}, player_lives_base{"player_lives_base"},
    player_lives{"player_lives"}, carts{"carts"}, zone_index{"zone_index"}, in_level{"in_level"},
    level_complete{"level_complete"}, combo_lost{"combo_lost"}, combo{"combo"}, combo_prev{"combo_prev"},
    hud_combo_scale{"hud_combo_scale"}, hud_onion_scale{"hud_onion_scale"}, ran_room_start{"ran_room_start"},
    default_cam_state{"default_cam_state"}, camera_mode{"camera_mode"}, working_tiles{"working_tiles"},
    current_level{"current_level"}, water_controls{"water_controls"}, slime_controls{"slime_controls"},
    should_draw_water{"should_draw_water"}, data{"data"}, __settings_menu_stack{"__settings_menu_stack"},
    pause_menu_layer{"pause_menu_layer"}, menu_bg{"menu_bg"}, boot_goto{"boot_goto"}, devroom_goto{"devroom_goto"},
    follow_target{"follow_target"}, root_ui{"root_ui"}, rl_async{"rl_async"};

// The 18 update callback lists, in the order the Create event makes them.
inline Var first_update_cbs{"first_update_cbs"}, always_update_cbs{"always_update_cbs"}, tumbo_update{"tumbo_update"},
    hitbox_update_cbs{"hitbox_update_cbs"}, hurtbox_update_cbs{"hurtbox_update_cbs"}, respawn_cbs{"respawn_cbs"},
    premain_update_cbs{"premain_update_cbs"}, main_update_cbs{"main_update_cbs"},
    movement_update_cbs{"movement_update_cbs"}, forced_movement_update_cbs{"forced_movement_update_cbs"},
    post_move_update_cbs{"post_move_update_cbs"}, dying_cbs{"dying_cbs"}, death_cbs{"death_cbs"},
    player_dying_cbs{"player_dying_cbs"}, player_dead_cbs{"player_dead_cbs"},
    player_respawn_cbs{"player_respawn_cbs"}, room_start_cbs{"room_start_cbs"}, on_wake_cbs{"on_wake_cbs"};

// ---- QV's methods ------------------------------------------------------------------------
inline Var GetStageLevelCollectedOnions{"GetStageLevelCollectedOnions"},
    GetStageTotalCashoutOnions{"GetStageTotalCashoutOnions"}, GetStageTotalSpawnedOnions{"GetStageTotalSpawnedOnions"},
    GetStageTotalCollectedOnions{"GetStageTotalCollectedOnions"}, is_starting_deadzone{"is_starting_deadzone"},
    shift_deadzone{"shift_deadzone"}, set_deadzones{"set_deadzones"}, revert_deadzones{"revert_deadzones"},
    zero_deadzones{"zero_deadzones"}, ChangeLevel{"ChangeLevel"}, RestartLevel{"RestartLevel"},
    normalize_carts{"normalize_carts"}, SetSideScrollMode{"SetSideScrollMode"},
    PushNewCameraState{"PushNewCameraState"}, PopCameraState{"PopCameraState"}, PushLookat{"PushLookat"},
    PopLookatPos{"PopLookatPos"}, LookatStart{"LookatStart"}, IsUsingDefault{"IsUsingDefault"},
    ResetCamera{"ResetCamera"}, GetCameraState{"GetCameraState"}, on_gameover{"on_gameover"},
    clear_callbacks{"clear_callbacks"}, MenuLayer{"MenuLayer"}, CreateSettingsMenu{"CreateSettingsMenu"},
    DestroySettingsMenu{"DestroySettingsMenu"}, MenuBackdrop{"MenuBackdrop"}, IsInMenu{"IsInMenu"};

// ---- members of the structs QV keeps and calls ---------------------------------------------
inline Var mode{"mode"}, target{"target"}, old_state{"old_state"}, old_look{"old_look"};
// A local variable or parameter called world or level hides the handle. An index such as
// list[level] then uses the local's value and no longer the member name, as the SaveFile methods
// do on purpose.
inline Var game_carts_found{"game_carts_found"}, subzone{"subzone"}, world{"world"}, level{"level"};
inline Var RenderSDF{"RenderSDF"}, SetStencilTesting{"SetStencilTesting"}, Reload{"Reload"}, ClearMasks{"ClearMasks"};
// Short names like Update and Flush are not tied to one struct: the same handle calls the method
// of whichever struct it indexes.
inline Var RoomIni{"RoomIni"}, Update{"Update"}, Flush{"Flush"}, bus_insts{"bus_insts"};
// GetMutableLevelDataViewV2 gives the record kept in the slot, GetLevelDataV2 a deep copy, so a
// change meant to last goes through the first. Arguments left out fall back to the cursor,
// world_id and level_id, which count from 0: with a level count of 3, level_id runs from 0 to 2.
inline Var GetLevelDataV2{"GetLevelDataV2"}, GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"},
    ForceEnterLevel{"ForceEnterLevel"}, Save{"Save"}, Serialize{"Serialize"}, active_slot{"active_slot"},
    world_id{"world_id"}, level_id{"level_id"}, GetCurrentWorldLevelCount{"GetCurrentWorldLevelCount"};
inline Var StopLevelTrack{"StopLevelTrack"}, EnableLPFTrackBus{"EnableLPFTrackBus"},
    PlayLevelTrack{"PlayLevelTrack"}, UpdateSwumboTrack{"UpdateSwumboTrack"};
// core::movement declares x, y, layer, image_xscale and image_yscale as well, so a function with
// using directives for both namespaces cannot use those names unqualified: the compiler finds them
// ambiguous.
inline Var x{"x"}, y{"y"}, layer{"layer"}, image_xscale{"image_xscale"}, image_yscale{"image_yscale"},
    room{"room"}, room_width{"room_width"}, room_height{"room_height"}, delta_time{"delta_time"};

// ---- globals -------------------------------------------------------------------------------
inline GlobalVar booted{"booted"}, save_data{"save_data"}, hitbox_visible{"hitbox_visible"},
    draw_dead_zones{"draw_dead_zones"}, draw_gui{"draw_gui"}, draw_combo{"draw_combo"}, leveldat{"leveldat"},
    boss_checker{"boss_checker"}, crash_room{"crash_room"}, crash_req{"crash_req"}, stats_page{"stats_page"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin array_resize{"array_resize"}, array_push{"array_push"}, array_pop{"array_pop"},
    array_last{"array_last"}, array_length{"array_length"}, array_delete{"array_delete"},
    array_reduce{"array_reduce"}, array_filter_ext{"array_filter_ext"}, is_array{"is_array"},
    is_string{"is_string"}, is_struct{"is_struct"}, is_instanceof{"is_instanceof"};
// This handle has a type of its own and takes no name, unlike the plain Builtin called
// instance_exists in core::movement.
inline ExistsBuiltin instance_exists;
inline Builtin instance_number{"instance_number"},
    instance_destroy{"instance_destroy"}, instance_create_depth{"instance_create_depth"},
    instance_create_layer{"instance_create_layer"};
// room_goto only requests the change: the rest of the running event still executes in the old
// room. variable_struct_get gives undefined for a missing member, which callers test before using
// the result.
inline Builtin room_goto{"room_goto"}, room_get_name{"room_get_name"}, static_get{"static_get"},
    variable_clone{"variable_clone"}, variable_struct_exists{"variable_struct_exists"},
    variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"},
    show_debug_message{"show_debug_message"};
// The view position is the top left corner and not the centre: centring a 400 wide view on x 500
// means setting x to 300.
inline Builtin camera_get_view_x{"camera_get_view_x"}, camera_get_view_y{"camera_get_view_y"},
    view_get_camera{"view_get_camera"}, camera_set_view_pos{"camera_set_view_pos"},
    camera_set_view_size{"camera_set_view_size"};
// instance_create_layer needs a layer that exists, so a layer that may be absent is tested with
// layer_exists and made with layer_create first. Lower depths draw in front of higher ones.
inline Builtin layer_exists{"layer_exists"}, layer_get_id{"layer_get_id"}, layer_create{"layer_create"},
    layer_set_visible{"layer_set_visible"}, layer_get_depth{"layer_get_depth"};
// lerp does not limit its amount: lerp(10, 20, 1.5) gives 25. string_of is the one handle here
// whose C++ name differs from the name it is bound to.
inline Builtin clamp{"clamp"}, lerp{"lerp"}, min{"min"}, power{"power"}, sign{"sign"}, string_of{"string"};

// Values of CameraMode, stored as 64-bit integers.
inline Value CameraModeValue(int64_t m)
{
    // m is wrapped as given, with no range test: CameraModeValue(LOOK_AT) gives the integer 3.
    return integer(m);
}
// Plain numbers, not script values; CameraModeValue makes the stored form. Renumbering them
// changes what a mode already stored as a number means.
inline constexpr int64_t FOLLOW = 0, SIDE_SCROLL = 1, FIXED = 2, LOOK_AT = 3;

// The rooms where the game is not in a level.
inline bool IsMenuRoom(const Value& r)
{
    // r is a room asset, as the variable room holds it, and not the text room_get_name gives. A
    // room outside these four counts as a level room, so a new menu screen has to be added here.
    return r == Value(game::rm_title) || r == Value(game::rm_lvl_select) || r == Value(game::rm_lvl_clear) ||
           r == Value(game::rm_minigame_punching);
}

} // namespace game::core::manager
