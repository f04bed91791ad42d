#pragma once
// The names the gates' sources share (the chain-reaction block, the corner
// bumper, the portcullis, the flip wall, and the button and explosion they
// meet): their variables and methods, the assets they name by number and
// the built-ins they call, declared once here on top of the updating
// objects' names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::gates {

using namespace core::update;

// ---- the chain-reaction block ------------------------------------------------------------
inline Var ticker{"ticker"}, ignite{"ignite"}, trigger{"trigger"}, trigger_other_in_facing{"trigger_other_in_facing"};

// ---- the corner bumper -------------------------------------------------------------------
inline Var launch_spd{"launch_spd"}, lock{"lock"}, art{"art"}, nx{"nx"}, ny{"ny"}, cool{"cool"}, flash{"flash"},
    tick{"tick"};

// ---- the gates: the portcullis and the flip wall ---------------------------------------------
inline Var button_inst{"button_inst"}, drop_time{"drop_time"}, start_shut{"start_shut"}, delay{"delay"}, w{"w"},
    h{"h"}, shut{"shut"}, t{"t"}, hold{"hold"}, set_solid{"set_solid"}, reset{"reset"};
inline Var flip_time{"flip_time"}, flip_dir{"flip_dir"}, hinge{"hinge"}, latch{"latch"}, shove_x{"shove_x"},
    shove_y{"shove_y"}, hide{"hide"}, sgx{"sgx"}, sgy{"sgy"}, hx{"hx"}, hy{"hy"}, flat_solid{"flat_solid"},
    fired{"fired"}, set_flat{"set_flat"}, shove{"shove"}, unstick{"unstick"};

// ---- the race rival's knock-back -------------------------------------------------------------
inline Var fly{"fly"}, kx{"kx"}, ky{"ky"}, kt{"kt"};

// ---- the button and the explosion --------------------------------------------------------------
inline Var on_time{"on_time"}, SignalBus{"SignalBus"}, triggers_combo{"triggers_combo"};
inline Var AddBus{"AddBus"}, GetBus{"GetBus"}, AddSignalType{"AddSignalType"}, GetSignalStatus{"GetSignalStatus"};

// ---- built-in variables --------------------------------------------------------------------
inline Var mask_index{"mask_index"}, image_speed{"image_speed"}, image_index{"image_index"}, depth{"depth"},
    bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, place_meeting{"place_meeting"},
    collision_point{"collision_point"}, collision_rectangle{"collision_rectangle"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"}, sprite_get_width{"sprite_get_width"}, sprite_exists{"sprite_exists"},
    draw_sprite{"draw_sprite"}, draw_sprite_ext{"draw_sprite_ext"}, draw_sprite_part{"draw_sprite_part"},
    gpu_set_fog{"gpu_set_fog"}, round{"round"}, sqr{"sqr"};

// ---- assets the pieces name by number ------------------------------------------------------
// The wedge mask the bounce blocks share: the bumper's shape and its solid's.
inline constexpr kit::SpriteAsset kWedgeMask{121};
// The bump.
inline constexpr kit::SoundAsset kBumpSound{50};

// Colours as the script writes them (blue-green-red).
inline constexpr double kWhite = 16777215;

} // namespace game::level::gates
