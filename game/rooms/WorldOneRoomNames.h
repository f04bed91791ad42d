#pragma once
// The names the creation code of the tutorial rooms, oldburrow and world 1's
// second and third levels shares: the variables its statements assign, and
// the two emitter set-ups many of its instances repeat. Declared once here,
// each one reference record.

#include "game/core/ManagerNames.h"
#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"

namespace game::rooms_w1 {

using core::manager::cam_h;
using rooms::emitter_fx;
using rooms::emitter_sprite;

// Shape spawners and parallax controls.
inline const kit::Var x_count{"x_count"}, y_count{"y_count"}, y_offset{"y_offset"}, v_percent{"v_percent"},
    h_percent{"h_percent"};
// Emitters.
inline const kit::Var signal_name{"signal_name"}, sprite{"sprite"}, fx_obj{"fx_obj"}, fx_count{"fx_count"},
    period{"period"}, duration{"duration"}, emitter_type{"emitter_type"}, min_speed{"min_speed"},
    max_speed{"max_speed"}, spd_ramp{"spd_ramp"}, spd_max{"spd_max"};
// Movers, rails, cannons, wrecking balls and water.
inline const kit::Var movement_axis{"movement_axis"}, movement_type{"movement_type"}, distance{"distance"},
    move_duration_seconds{"move_duration_seconds"}, ignore_cull_test{"ignore_cull_test"},
    wait_period{"wait_period"}, continuous_turn{"continuous_turn"}, rotation_amt{"rotation_amt"},
    rail_sprite{"rail_sprite"}, button_inst{"button_inst"}, trigger_type{"trigger_type"}, max_delay{"max_delay"},
    chain_length{"chain_length"}, mount_x{"mount_x"}, mount_y{"mount_y"}, mount_obj{"mount_obj"}, mass{"mass"},
    has_drag{"has_drag"}, ignore_owp{"ignore_owp"}, warble_bottom{"warble_bottom"}, sweep{"sweep"};
// Autodiggers.
inline const kit::Var off_direction{"off_direction"}, on_direction{"on_direction"}, instance{"instance"},
    pressed_toggles{"pressed_toggles"};
// Breakable regions.
inline const kit::Var on_destroy_callback{"on_destroy_callback"}, args_list{"args_list"}, is_steel{"is_steel"},
    trigger_inst{"trigger_inst"};
// Exits, enemies, camera zones and design notes.
inline const kit::Var next_room{"next_room"}, bounds_left{"bounds_left"}, bounds_right{"bounds_right"},
    leash_dist{"leash_dist"}, vision_range{"vision_range"}, view_direction{"view_direction"},
    variable_down_offset{"variable_down_offset"}, text{"text"};

// The particle emitter of world 1's third level, switched on: five of the
// effect object a second and a third apart, thrown slowly.
inline void Emitter()
{
    using namespace kit;
    line(1); signal_name = "on"_s;
    line(2); sprite = emitter_sprite;
    line(3); fx_obj = emitter_fx;
    line(4); fx_count = 5;
    line(5); period = 1.3;
    line(6); emitter_type = integer(1);
    line(7); min_speed = 1;
    line(8); max_speed = 2;
}

// The leaf emitter of world 1's second level, switched on: twelve leaves
// every `p` seconds, pushed along its direction.
inline void DirectedEmitter(double p)
{
    using namespace kit;
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_leaf;
    line(3); period = p;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    line(6); min_speed = 1.5;
    line(7); max_speed = 4;
    line(8); spd_ramp = 0.5;
    line(9); spd_max = 2.5;
}

} // namespace game::rooms_w1
