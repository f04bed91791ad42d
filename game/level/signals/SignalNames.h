#pragma once
// The names the signal pieces' sources share (the sensor region, the signal
// bridge and the riding button): their fields, the signal system's names
// they call and the built-ins they use, declared once here on top of the
// updating objects' names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::signals {

using namespace core::update;

// ---- the sensor region -----------------------------------------------------------------------
inline Var col_objs{"col_objs"}, time_frames{"time_frames"}, time_falloff_percent{"time_falloff_percent"},
    follow_inst{"follow_inst"}, timer{"timer"};

// ---- the signal bridge -----------------------------------------------------------------------
inline Var signal_obj{"signal_obj"}, obj_to_target{"obj_to_target"}, variable_to_set{"variable_to_set"},
    value_on_true{"value_on_true"};

// ---- the riding button -----------------------------------------------------------------------
inline Var on_time{"on_time"}, timr_max{"timr_max"}, variable_following{"variable_following"},
    destroy_on_press{"destroy_on_press"}, gone{"gone"}, spawned{"spawned"};

// ---- the signal system -----------------------------------------------------------------------
inline Var SignalBus{"SignalBus"}, AddBus{"AddBus"}, AddSignalType{"AddSignalType"},
    GetSignalStatus{"GetSignalStatus"};

// ---- built-in variables ----------------------------------------------------------------------
inline Var depth{"depth"}, xprevious{"xprevious"}, yprevious{"yprevious"}, alarm{"alarm"};

// ---- built-ins -------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, instance_place_list{"instance_place_list"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_size{"ds_list_size"},
    ds_list_find_value{"ds_list_find_value"}, instance_find{"instance_find"};

// Updates in one second: the riding button counts its time down in seconds.
inline constexpr double kUpdatesPerSecond = 60;
// The riding button sits this far above the origin of what it rides.
inline constexpr double kRideHeight = 8;

} // namespace game::level::signals
