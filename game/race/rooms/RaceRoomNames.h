/*
 * Gives the race rooms' creation code one shared set of variable references and sprite constants,
 * so that a room's functions can write an assignment such as seg = 1 without declaring anything
 * themselves. A function opens this namespace next to kit and uses the names directly. Nothing
 * here holds a room's values: a Var only carries the name that an assignment goes to.
 */
#pragma once
// The names the race rooms' creation code shares: the variables its
// statements assign and the sprites it names by a fixed index whose name is
// still free. Declared once here, each one reference record.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::race_rooms {

// Each string is the variable's name at run time, so changing one changes which variable the rooms
// set, while the C++ name is free to differ. It does so only for asm_on, because asm is a C++
// keyword. Being inline, each is a single object however many files include the header. A name
// that kit also declares would be ambiguous in functions that open both namespaces.
inline const kit::Var amp{"amp"}, art{"art"}, asm_on{"asm"}, asm_far{"asm_far"}, asm_max{"asm_max"}, asm_near{"asm_near"},
    aura_amt{"aura_amt"}, aura_steps{"aura_steps"}, aura_tint{"aura_tint"}, big_scale{"big_scale"},
    big_spr{"big_spr"}, blend{"blend"}, blend_y{"blend_y"}, bounds_left{"bounds_left"}, bump_px{"bump_px"},
    button_inst{"button_inst"}, cam_factor{"cam_factor"}, clear_wait{"clear_wait"},
    continuous_turn{"continuous_turn"}, cycle_spd{"cycle_spd"}, delay{"delay"}, distance{"distance"},
    draw_special_hole{"draw_special_hole"}, edge{"edge"}, enter_dir{"enter_dir"}, erode{"erode"},
    exit_dir{"exit_dir"}, factor{"factor"}, fling_angle{"fling_angle"}, fling_scale{"fling_scale"},
    fling_speed{"fling_speed"}, flip{"flip"}, flip_dir{"flip_dir"}, flip_time{"flip_time"}, fly{"fly"},
    grab_angle{"grab_angle"}, hide{"hide"}, hinge{"hinge"}, ignore_cull_test{"ignore_cull_test"},
    keys{"keys"}, kind{"kind"}, label{"label"}, launch{"launch"}, launch_spd{"launch_spd"}, lead{"lead"},
    life{"life"}, lock{"lock"}, lock_time{"lock_time"}, lyr{"lyr"}, max_n{"max_n"}, max_wait{"max_wait"},
    min_spd{"min_spd"}, mode{"mode"}, move_duration_seconds{"move_duration_seconds"},
    movement_axis{"movement_axis"}, offset{"offset"}, on_time{"on_time"}, open{"open"}, period{"period"},
    ph{"ph"}, pop_in{"pop_in"}, pull{"pull"}, radius{"radius"}, rail_accel{"rail_accel"}, rate{"rate"},
    rise_delay{"rise_delay"}, rise_time{"rise_time"}, run{"run"}, scale{"scale"}, seg{"seg"}, shape{"shape"},
    shove_x{"shove_x"}, shove_y{"shove_y"}, skim_top{"skim_top"}, slack{"slack"}, slope_grav{"slope_grav"},
    slot{"slot"}, spd{"spd"}, start_shut{"start_shut"}, streak{"streak"}, sweep{"sweep"}, text{"text"},
    tiles_tall{"tiles_tall"}, tint{"tint"}, tint_mode{"tint_mode"}, top_speed{"top_speed"},
    trigger_button{"trigger_button"}, trigger_type{"trigger_type"}, tumbo_speed_incr{"tumbo_speed_incr"},
    v_percent{"v_percent"}, variable_down_offset{"variable_down_offset"},
    variable_up_offset{"variable_up_offset"}, variable_x_offset{"variable_x_offset"}, vars{"vars"},
    view_direction{"view_direction"}, wait{"wait"}, wait_period{"wait_period"},
    warble_bottom{"warble_bottom"}, warble_left{"warble_left"}, warble_right{"warble_right"},
    warble_top{"warble_top"};

// The decoration layer's art and the big speed star.
inline constexpr kit::SpriteAsset deco_art{179}, big_star_art{420};

} // namespace game::race_rooms
