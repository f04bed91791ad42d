#pragma once
// The names the hit exchange's sources share: the owners' box slots, the
// boxes' variables, the members of the result and reply structs, the hooks
// looked up on the instances, and the game manager's queue and combo flag.
// Declared once here.

#include "game/core/MovementNames.h"
#include "game/kit/Kit.h"

namespace game::core::hits {

// The owners' variables.
inline const kit::Var my_hitbox{"my_hitbox"}, my_hurtbox{"my_hurtbox"}, xscale{"xscale"}, yscale{"yscale"};

// The boxes' variables and methods.
inline const kit::Var owner{"owner"}, team{"team"}, flags{"flags"}, hit_dir{"hit_dir"},
    destroy_on_hit{"destroy_on_hit"}, hits_owner{"hits_owner"}, is_dead{"is_dead"}, c_list{"c_list"},
    was_cleaned{"was_cleaned"}, working_results{"working_results"}, Update{"Update"},
    get_on_hit_other_results_struct{"get_on_hit_other_results_struct"}, death_state{"death_state"},
    pause_frames{"pause_frames"}, rez{"rez"}, on_hit{"on_hit"}, get_on_hit_results_struct{"get_on_hit_results_struct"};

// The attack result's and the reply's members.
inline const kit::Var combo_handled{"combo_handled"}, hit_success{"hit_success"}, hits_multiple{"hits_multiple"},
    instance_destroyed{"instance_destroyed"}, hit_target{"hit_target"},
    on_hit_success_callback{"on_hit_success_callback"}, on_hit_fail_callback{"on_hit_fail_callback"},
    hit_fail{"hit_fail"}, should_combo{"should_combo"}, force_hit{"force_hit"}, skip_hit{"skip_hit"};

// What the exchange writes on and calls of the target and the attacker.
inline const kit::Var hit_team{"hit_team"}, hit_owner{"hit_owner"}, hit_flags{"hit_flags"},
    IncreaseCombo{"IncreaseCombo"}, on_hit_other{"on_hit_other"};

// The game manager's queue of hitbox updates and its combo flag.
inline const kit::Var hitbox_update_cbs{"hitbox_update_cbs"}, combo_lost{"combo_lost"};
inline const kit::GlobalVar hitbox_visible{"hitbox_visible"};

// (is_struct, is_array and array_length come from CoreNames.h.)
inline const kit::Builtin event_inherited{"event_inherited"}, is_bool{"is_bool"};

// The debugging outlines' colours.
inline constexpr double kRed = 255, kWhite = 16777215;

} // namespace game::core::hits
