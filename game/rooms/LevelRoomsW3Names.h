/*
 * Declares the kit::Var constants through which creation code assigns instance variables by name.
 * Each constant ties a C++ identifier to the string of the same spelling. Being inline, each is
 * one object shared by all the sources that include the header. Several names, next_room and
 * v_percent among them, are also declared in game::rooms, so code that opens both namespaces with
 * using directives cannot use those names unqualified.
 */
#pragma once
// The names the creation code of world 3's levels shares: the variables its
// statements assign. Declared once here, each one reference record.

#include "game/kit/Kit.h"

namespace game::rooms_w3 {

// The string is what names the variable, so a misspelling in it still compiles but refers to a
// different variable. Odd spellings such as variable_endd therefore have to match the name used by
// the code that reads the variable.
inline const kit::Var args_list{"args_list"}, bounds_left{"bounds_left"}, bounds_right{"bounds_right"},
    button_inst{"button_inst"}, can_spawn_onions{"can_spawn_onions"}, col_objs{"col_objs"}, dist_x{"dist_x"},
    distance{"distance"}, emitter_type{"emitter_type"}, enabled_on_press{"enabled_on_press"},
    exit_portal{"exit_portal"}, fire_speed{"fire_speed"}, fx_count{"fx_count"}, fx_obj{"fx_obj"},
    grow_speed{"grow_speed"}, h_percent{"h_percent"}, has_solid{"has_solid"}, idle_move_time{"idle_move_time"},
    idle_time{"idle_time"}, ignore_cull_test{"ignore_cull_test"}, ignore_owp{"ignore_owp"}, instance{"instance"},
    is_entrance{"is_entrance"}, is_steel{"is_steel"}, launch_spd{"launch_spd"}, leash_dist{"leash_dist"},
    lock_y_inst{"lock_y_inst"}, max_delay{"max_delay"}, max_speed{"max_speed"},
    max_time_before_auto_erupt{"max_time_before_auto_erupt"}, min_speed{"min_speed"}, mount_obj{"mount_obj"},
    move_duration_seconds{"move_duration_seconds"}, movement_axis{"movement_axis"}, next_room{"next_room"},
    off_direction{"off_direction"}, on_destroy_callback{"on_destroy_callback"}, on_direction{"on_direction"},
    on_time{"on_time"}, owning_seal{"owning_seal"}, period{"period"}, pressed_toggles{"pressed_toggles"},
    rail_sprite{"rail_sprite"}, return_to_start{"return_to_start"}, reverse_on_retrigger{"reverse_on_retrigger"},
    rotation_amt{"rotation_amt"}, sag{"sag"}, shrink_speed{"shrink_speed"}, signal_name{"signal_name"},
    spd_max{"spd_max"}, spd_ramp{"spd_ramp"}, time_frames{"time_frames"},
    time_to_max_pressure{"time_to_max_pressure"}, toggle_layer{"toggle_layer"}, top_max_time{"top_max_time"},
    trigger_button{"trigger_button"}, trigger_inst{"trigger_inst"}, trigger_type{"trigger_type"},
    tumbo_speed_incr{"tumbo_speed_incr"}, v_percent{"v_percent"}, variable_down_offset{"variable_down_offset"},
    variable_endd{"variable_endd"}, variable_x_offset{"variable_x_offset"}, view_direction{"view_direction"},
    wait_period{"wait_period"};

} // namespace game::rooms_w3
