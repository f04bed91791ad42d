#pragma once
// The names the player's sources share: its fields beyond the actor's, the
// methods its Create builds, and the built-ins more than one of them calls.
// The actor's and the game manager's names come from UpdateNames.h.

#include "game/core/UpdateNames.h"

namespace game::core::player {

using namespace kit;
using namespace core::update;

// ---- state machine and movement ----------------------------------------------------------
inline Var last_state{"last_state"}, pre_transform_state{"pre_transform_state"}, acch{"acch"}, acc{"acc"},
    grav{"grav"}, float_{"float"}, floating{"floating"}, copter_hold{"copter_hold"}, dash_spd{"dash_spd"},
    dash_timer{"dash_timer"}, dash_timer_max{"dash_timer_max"}, dash_timer_vert_max{"dash_timer_vert_max"},
    swmspd{"swmspd"}, swmdash{"swmdash"}, loop_me{"loop_me"}, planespd{"planespd"}, motor_p{"motor_p"},
    motor_p_min{"motor_p_min"}, motor_p_max{"motor_p_max"};

// ---- the sampled input ---------------------------------------------------------------------
inline Var j_left{"j_left"}, j_right{"j_right"}, j_up{"j_up"}, j_down{"j_down"}, j_left_pressed{"j_left_pressed"},
    j_right_pressed{"j_right_pressed"}, j_up_pressed{"j_up_pressed"}, j_down_pressed{"j_down_pressed"},
    j_hor{"j_hor"}, j_ver{"j_ver"}, j_dir{"j_dir"}, j_jump_pressed{"j_jump_pressed"}, j_jump_held{"j_jump_held"},
    j_action_pressed{"j_action_pressed"}, j_action_held{"j_action_held"}, j_jump_buffer{"j_jump_buffer"},
    j_action_buffer{"j_action_buffer"}, jump_buffered{"jump_buffered"}, punch_buffered{"punch_buffered"};

// ---- timers, combat, drawing, forms ----------------------------------------------------------
inline Var timrp{"timrp"}, timrgp{"timrgp"}, gp_frames{"gp_frames"}, gp_blocks0{"gp_blocks0"}, stimr{"stimr"},
    hurt_timer{"hurt_timer"}, hurt_timer_max{"hurt_timer_max"}, death_timer{"death_timer"},
    invul_blink{"invul_blink"}, last_footstep{"last_footstep"}, sleep_duration{"sleep_duration"},
    defualt_wait{"defualt_wait"}, min_wait{"min_wait"}, timrw{"timrw"}, air_punches{"air_punches"},
    last_hit_face{"last_hit_face"}, cashout_obj{"cashout_obj"}, skip_draw{"skip_draw"}, anim_scale{"anim_scale"},
    dig{"dig"}, keep_dig_layers{"keep_dig_layers"}, is_swole{"is_swole"}, from_cannon{"from_cannon"},
    last_cannon{"last_cannon"}, level_started{"level_started"}, pool_type{"pool_type"};

// ---- the player's methods -----------------------------------------------------------------
inline Var brimble_outro{"brimble_outro"}, brimble_plane_entry{"brimble_plane_entry"},
    brimble_plane_start{"brimble_plane_start"}, brimble_plane_rescue{"brimble_plane_rescue"},
    clear_combo_onions{"clear_combo_onions"}, combo_has_onions{"combo_has_onions"}, main_func{"main_func"},
    on_hit_other{"on_hit_other"};

} // namespace game::core::player
