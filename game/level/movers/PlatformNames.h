#pragma once
// The names the button's, the moving platform's, its riders' and the
// platform portal's sources share: their fields and methods, the signal
// system's names they call, the built-ins and the sprites they name by
// number, declared once here on top of the updating objects' names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::movers {

using namespace core::update;

// ---- the button ------------------------------------------------------------------------------
inline Var on_time{"on_time"}, timr_max{"timr_max"}, SignalBus{"SignalBus"}, attach_point{"attach_point"};

// ---- the moving platform -------------------------------------------------------------------
inline Var movement_axis{"movement_axis"}, movement_type{"movement_type"}, distance{"distance"},
    move_duration_seconds{"move_duration_seconds"}, button_inst{"button_inst"}, trigger{"trigger"},
    trigger_type{"trigger_type"}, finished{"finished"}, ending_x{"ending_x"}, ending_y{"ending_y"},
    modes{"modes"}, percent{"percent"}, factor{"factor"}, simulate_last_move_x{"simulate_last_move_x"},
    simulate_last_move_y{"simulate_last_move_y"}, move_func{"move_func"}, respawn_reset{"respawn_reset"},
    duration_reported{"duration_reported"};
inline Var in{"in"}, out{"out"}, inout{"inout"};

// ---- the platform portal -------------------------------------------------------------------
inline Var is_entrance{"is_entrance"}, exit_portal{"exit_portal"}, custom_values{"custom_values"},
    signalling_inst{"signalling_inst"}, on_press{"on_press"}, resets_inst{"resets_inst"},
    teleports_to{"teleports_to"}, movers{"movers"};

// ---- the signal system ---------------------------------------------------------------------
inline Var AddBus{"AddBus"}, AddSignalType{"AddSignalType"}, GetSignalStatus{"GetSignalStatus"};

// ---- built-in variables --------------------------------------------------------------------
inline Var depth{"depth"}, bbox_bottom{"bbox_bottom"}, xprevious{"xprevious"}, yprevious{"yprevious"},
    mask_index{"mask_index"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, event_perform{"event_perform"},
    point_distance{"point_distance"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    instance_place{"instance_place"}, instance_place_list{"instance_place_list"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"},
    asset_has_tags{"asset_has_tags"}, tag_get_asset_ids{"tag_get_asset_ids"}, sprite_get_speed{"sprite_get_speed"},
    is_nan{"is_nan"};

// ---- assets the pieces name by number ------------------------------------------------------
// The asset kind of the tag look-ups for objects.
inline constexpr double kObjectAssets = 0;
// Updates in one second: the pieces count their times in seconds.
inline constexpr double kUpdatesPerSecond = 60;
// The button's warning covers the last this many updates of its down phase.
inline constexpr double kWarningUpdates = 30;

// The riders of the platform that is self: found before it moves (the
// count), carried by its displacement after it moved. In
// platform_riders.cpp.
int64_t FindRiders();
void CarryRiders(int64_t n, const Value& dx, const Value& dy, bool launch);

} // namespace game::level::movers
