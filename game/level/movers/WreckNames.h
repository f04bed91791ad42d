#pragma once
// The names the wrecking ball's, the settling chain's, the subway train's
// and the train smasher's sources share: their fields and methods, the hit
// framework's names they read, the built-ins they call and the sprites they
// name by number, declared once here on top of the updating objects' names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::wreck {

using namespace core::update;

// ---- the wrecking ball's designer parameters and fields -------------------------------------
inline Var mount_x{"mount_x"}, mount_y{"mount_y"}, chain_length{"chain_length"}, mass{"mass"},
    mount_obj{"mount_obj"}, has_drag{"has_drag"}, rider{"rider"}, hit_cd{"hit_cd"}, roll{"roll"},
    roll_t{"roll_t"}, safe_x{"safe_x"}, safe_y{"safe_y"}, ball_sol{"ball_sol"}, ball_gnd{"ball_gnd"},
    last_hb{"last_hb"}, node_rest_length{"node_rest_length"}, chain_count{"chain_count"}, rope_len{"rope_len"},
    rectify{"rectify"}, verlet{"verlet"}, mount_verlet{"mount_verlet"}, verlets{"verlets"}, on_ball{"on_ball"},
    self_verlet{"self_verlet"}, on_hit_other{"on_hit_other"}, last_mount_x{"last_mount_x"},
    last_mount_y{"last_mount_y"};

// ---- the chain node's fields and methods ----------------------------------------------------
inline Var xprevious{"xprevious"}, yprevious{"yprevious"}, drag{"drag"}, grav{"grav"}, pinned{"pinned"},
    XSpd{"XSpd"}, YSpd{"YSpd"}, SolveConstraint{"SolveConstraint"};

// ---- the settling chain's fields ---------------------------------------------------------------
inline Var start_sign{"start_sign"}, ini_yscale{"ini_yscale"}, settled{"settled"}, chain_hits{"chain_hits"};

// ---- the train's and the smasher's fields ---------------------------------------------------------
inline Var blnd{"blnd"}, release_t{"release_t"}, release_x{"release_x"}, exit_spd{"exit_spd"},
    hittimr{"hittimr"}, kb_pending{"kb_pending"}, kb_target{"kb_target"}, main_update{"main_update"},
    death_dir{"death_dir"}, in_collision{"in_collision"}, x_off{"x_off"},
    can_kill{"can_kill"};

// ---- what they meet: the hit framework, the player, the boss, the falling walls -----------------
inline Var hit_flags{"hit_flags"}, get_on_hit_results_struct{"get_on_hit_results_struct"}, skip_hit{"skip_hit"},
    owner{"owner"}, flags{"flags"}, is_swole{"is_swole"}, FakeHit{"FakeHit"}, path_state{"path_state"},
    mve{"mve"}, lnd{"lnd"}, collide_x{"collide_x"}, collide_y{"collide_y"}, pushed{"pushed"};

// ---- built-in variables --------------------------------------------------------------------
inline Var depth{"depth"}, bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"},
    image_alpha{"image_alpha"}, view_camera{"view_camera"}, image_index{"image_index"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, distance_to_object{"distance_to_object"},
    distance_to_point{"distance_to_point"}, floor_of{"floor"}, point_distance{"point_distance"},
    point_direction{"point_direction"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    rectangle_in_rectangle{"rectangle_in_rectangle"}, angle_difference{"angle_difference"},
    place_meeting{"place_meeting"}, instance_place{"instance_place"}, draw_sprite_ext{"draw_sprite_ext"},
    sprite_get_height{"sprite_get_height"}, sprite_get_speed{"sprite_get_speed"},
    collision_rectangle{"collision_rectangle"}, choose{"choose"}, darctan2{"darctan2"}, round_of{"round"},
    array_concat{"array_concat"}, array_unique{"array_unique"};

// The drawing colours: white, and the dark grey of a train that leaves.
inline constexpr double kWhite = 16777215, kDarkGrey = 4210752, kBlack = 0;

// ---- assets the pieces name by number ------------------------------------------------------
// The two-frame chain link drawn between the ball's nodes.
inline constexpr kit::SpriteAsset kChainLink{206};
// The train's normal look and the look of its hit reaction.
inline constexpr kit::SpriteAsset kTrainNormal{209}, kTrainHit{210};
// The player riding a ball: rolling it and standing on it, in the normal
// form and in the Swumbo form.
inline constexpr kit::SpriteAsset kTumboBallRoll{213}, kTumboBallStand{214}, kSwumboBallRoll{215},
    kSwumboBallStand{216};

// The ball's contacts with other balls, players and attacks, run with self
// the ball; in obj_wrecking_ball_contacts.cpp. The steps share what the
// update found of the standing player.
struct Standing {
    kit::Value player;  // the standing player or noone
    kit::Value dist;    // its distance to the mount, 0 without one
    kit::Value dir;     // its direction from the ball's centre, 0 without one
    kit::Value hs, vs;  // the ball's speeds after the clamp, for the launch and the carry
};
void BallAgainstBalls();
Standing FindStandingPlayer();
void HopAndLaunch(Standing& s);
void BalanceAndRoll(const Standing& s);
void DecayRoll();
void PushLiftCrush();
void HitboxKindAndSpin();
kit::Value BallOnHit(const kit::Value& direction);

} // namespace game::level::wreck
