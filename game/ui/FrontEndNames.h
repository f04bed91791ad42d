#pragma once
// The names the title and transition screens' decorations and the
// punching-bag scene's bag and figure share: their variables, the game
// manager's camera fields they read, and the built-ins they call, each
// declared once.

#include "game/kit/Collision.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::ui::front {

// The actor framework's drawn state and breathing.
inline kit::Var ispeed{"ispeed"}, iindex{"iindex"}, xscale{"xscale"}, yscale{"yscale"}, i_xscale{"i_xscale"},
    i_yscale{"i_yscale"}, timr2{"timr2"}, frequency{"frequency"}, amplitude{"amplitude"},
    my_hurtbox{"my_hurtbox"}, death_state{"death_state"}, Update{"Update"}, ini{"ini"},
    AddToAlwaysUpdateEvents{"AddToAlwaysUpdateEvents"}, main_update_cbs{"main_update_cbs"};

// Background shapes and their spawner.
inline kit::Var x_count{"x_count"}, y_count{"y_count"}, x_margin{"x_margin"}, y_margin{"y_margin"},
    x_offset{"x_offset"}, y_offset{"y_offset"}, x_incr{"x_incr"}, y_incr{"y_incr"}, Spawn{"Spawn"}, rot{"rot"},
    vspd{"vspd"}, hspd{"hspd"}, rotspd{"rotspd"}, been_in_view{"been_in_view"};

// The slime transition.
inline kit::Var starting_room{"starting_room"}, dark{"dark"}, iblend{"iblend"}, anim_finished{"anim_finished"};

// The title logo and slimes.
inline kit::Var ox{"ox"}, ohspd{"ohspd"}, armed{"armed"}, ox_start{"ox_start"}, spd_max{"spd_max"},
    damping{"damping"}, start_head{"start_head"}, wait{"wait"}, wait_t{"wait_t"}, logo_update{"logo_update"},
    slime_update{"slime_update"}, IsInMenu{"IsInMenu"}, headPosition{"headPosition"};

// The arcade characters.
inline kit::Var kid_i{"kid_i"}, rob_i{"rob_i"}, GetWorldCompletion{"GetWorldCompletion"};

// The shoot-'em-up spawner.
inline kit::Var regular_distance{"regular_distance"}, power_bounce_distance{"power_bounce_distance"},
    is_active{"is_active"}, active_instances{"active_instances"}, timr{"timr"}, tumbo_rez_updates{"tumbo_rez_updates"};

// The game manager's camera.
inline kit::Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"}, cam_x_prev{"cam_x_prev"},
    cam_y_prev{"cam_y_prev"};

// Built-in variables.
inline kit::Var x{"x"}, y{"y"}, xstart{"xstart"}, layer{"layer"}, visible{"visible"}, in_sequence{"in_sequence"},
    sequence_instance{"sequence_instance"}, sprite_index{"sprite_index"}, image_index{"image_index"},
    image_blend{"image_blend"}, image_angle{"image_angle"}, image_xscale{"image_xscale"},
    image_yscale{"image_yscale"}, image_number{"image_number"}, sprite_width{"sprite_width"},
    sprite_height{"sprite_height"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"},
    bbox_bottom{"bbox_bottom"}, view_camera{"view_camera"}, room{"room"};
inline kit::GlobalVar current_time{"current_time"};

inline kit::Builtin event_inherited{"event_inherited"}, instance_create_layer{"instance_create_layer"},
    instance_destroy{"instance_destroy"}, random{"random"}, random_range{"random_range"}, irandom{"irandom"},
    irandom_range{"irandom_range"}, floor_of{"floor"}, lerp{"lerp"}, clamp{"clamp"}, cos_of{"cos"},
    sin_of{"sin"}, dsin{"dsin"}, dcos{"dcos"}, abs_of{"abs"}, sprite_get_number{"sprite_get_number"},
    sprite_get_speed{"sprite_get_speed"}, draw_sprite_ext{"draw_sprite_ext"},
    camera_get_view_x{"camera_get_view_x"}, camera_get_view_y{"camera_get_view_y"},
    camera_get_view_width{"camera_get_view_width"}, camera_get_view_height{"camera_get_view_height"},
    rectangle_in_rectangle{"rectangle_in_rectangle"}, merge_color{"merge_color"}, room_goto{"room_goto"},
    array_push{"array_push"}, script_execute_ext{"script_execute_ext"}, layer_get_depth{"layer_get_depth"},
    layer_hspeed{"layer_hspeed"}, layer_vspeed{"layer_vspeed"}, array_length{"array_length"},
    static_get{"static_get"};
// The shapes' bounce test, each step for each shape: asked at self's place,
// the kit answers it without the built-in's call.
inline kit::MeetingBuiltin place_meeting;

} // namespace game::ui::front

namespace game::ui::punching {

// The bag, the figure and what they reach of the scene's controller.
inline kit::Var state{"state"}, t{"t"}, angle{"angle"}, bagscale{"bagscale"}, powerbar_percent{"powerbar_percent"},
    shake_x{"shake_x"}, shake_y{"shake_y"}, mag{"mag"}, ang_vel{"ang_vel"}, ang_accel{"ang_accel"},
    IdleState{"IdleState"}, Hit{"Hit"}, Spin{"Spin"}, HitShakeState{"HitShakeState"}, SpinState{"SpinState"},
    StartTally{"StartTally"}, Recover{"Recover"}, timeslow_factor{"timeslow_factor"}, shake_mag{"shake_mag"},
    WalkOnState{"WalkOnState"}, WindUpState{"WindUpState"}, PunchState{"PunchState"},
    RecoverState{"RecoverState"}, Punch{"Punch"}, phase{"phase"}, PhaseInput{"PhaseInput"},
    cam_w_tar{"cam_w_tar"}, layers{"layers"}, original_values{"original_values"},
    EnableLPFTrackBus{"EnableLPFTrackBus"}, ImpactDebris{"ImpactDebris"}, CreateAt{"CreateAt"};

} // namespace game::ui::punching
