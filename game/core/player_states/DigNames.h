#pragma once
// The names the digging sources share beyond the player's and the dive's:
// the holes' and direction objects' fields, the signal system's members the
// holes and the autodigger register with, the zone exit's room and the
// built-ins the digging states call. Declared once here.

#include "game/core/player_states/PoundDashNames.h"

namespace game::player_dig {

using namespace core::player_pound_dash;
using core::movement::instance_place_list, core::movement::ds_list_create, core::movement::ds_list_clear,
    core::movement::ds_list_destroy, core::movement::ds_list_find_value, core::movement::point_direction;
using core::hits::event_inherited;

// The holes' fields.
inline Var draw_special_hole{"draw_special_hole"}, exit_dir{"exit_dir"}, launch{"launch"}, lock{"lock"},
    pop_in{"pop_in"}, exit_x{"exit_x"}, exit_y{"exit_y"}, exit_ang{"exit_ang"};

// The direction objects' fields and the autodigger's own.
inline Var xdir{"xdir"}, ydir{"ydir"}, disabled{"disabled"}, testname{"testname"}, DisabledTestBus{"DisabledTestBus"},
    off_direction{"off_direction"}, on_direction{"on_direction"}, instance{"instance"},
    pressed_toggles{"pressed_toggles"}, TriggerBus{"TriggerBus"}, previous_mode{"previous_mode"},
    current_direction{"current_direction"}, on_last_frame{"on_last_frame"}, mask_index{"mask_index"};

// The signal system's members.
inline Var SignalBus{"SignalBus"}, AddBus{"AddBus"}, GetBus{"GetBus"}, AddSignalType{"AddSignalType"},
    GetSignalStatus{"GetSignalStatus"}, NullBus{"NullBus"};

// The zone exit's room, the manager's transition flags and the fader's room.
inline Var next_room{"next_room"}, metadata_room{"metadata_room"}, exit_dig_room{"exit_dig_room"};
inline Var last{"last"};

// Built-in motion of the impact effects, and the effects' own fields.
inline Var speed{"speed"}, dir{"dir"};

inline Builtin ds_list_size{"ds_list_size"}, instance_find{"instance_find"}, draw_sprite{"draw_sprite"},
    draw_self{"draw_self"};

// The dig's fixed speeds and the frames of its effects.
inline constexpr double kDigSpeed = 2;
inline constexpr double kNodeSpeed = 3;
inline constexpr double kDebrisSpeed = 5;
// The rock fan's angles, from up-left to up-right.
inline constexpr double kRockFan[] = {135, 112.5, 90, 67.5, 45};
// The impact effects' diagonals.
inline constexpr double kImpactAngles[] = {45, 135, 225, 315};

// Both views of a room with holes: the surface's tiles and instances, or
// the underground's.
void ShowUnderground();
void ShowSurface();
// An impact effect at the player on the "decals" layer, or at the player's
// depth in a room without one. An effect made off camera removes itself at
// once, so callers check that it is still there before they set it moving.
Value MakeImpact();
// The five rock chunks thrown upwards in a fan from (at_x, at_y).
void ThrowRockFan(const Value& at_x, const Value& at_y, const Value& at_depth);
// The automatic digs' boxes and trail: the dig hitbox, or no boxes at all in
// the shrew room, and a dirt puff every fourth frame.
void AutodigBoxesAndTrail();
// The automatic dig's frame from the direction objects on (both forms'
// states share it): the turn at a direction object of the given kind, the
// move, the hold at a live block and the way out through a hole or out of
// the ground. The state's statics hold c_list and last.
void AutodigOnward(const Value& statics, const Value& direction_kind);

} // namespace game::player_dig
