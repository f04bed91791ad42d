#pragma once
// The names the UI widgets' sources share: the keys and parameter packs of
// the control tree, the variables every widget inherits from the base, the
// container's layout and easing variables, and the built-ins several of
// them call. Declared once here, each one reference record.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::ui::widgets {

using namespace kit;

// ---- a key of the control tree, and a pack of easing parameters ------------------------
inline Var full_path{"full_path"}, name{"name"}, immediate_ancestor_name{"immediate_ancestor_name"},
    toString{"toString"};
inline Var ease_in{"ease_in"}, ease_in_time{"ease_in_time"}, ease_in_x{"ease_in_x"}, ease_in_y{"ease_in_y"},
    ease_out{"ease_out"}, ease_out_time{"ease_out_time"}, ease_out_x{"ease_out_x"}, ease_out_y{"ease_out_y"},
    trigger_in_signal{"trigger_in_signal"}, trigger_out_signal{"trigger_out_signal"}, effect{"effect"},
    ui_key{"ui_key"};

// ---- every widget's variables and methods ------------------------------------------------
inline Var ref_to_target{"ref_to_target"}, ref_var_name{"ref_var_name"}, ref_var_min{"ref_var_min"},
    ref_var_max{"ref_var_max"}, ref_var_incr{"ref_var_incr"}, has_focus{"has_focus"}, width_px{"width_px"},
    height_px{"height_px"}, halign{"halign"}, valign{"valign"};
inline Var get_width{"get_width"}, get_height{"get_height"}, ui_overlaps_other{"ui_overlaps_other"},
    refresh{"refresh"}, Tick{"Tick"};
inline GlobalVar show_ui_frame{"show_ui_frame"};

// ---- the layout container ------------------------------------------------------------------
inline Var orientation{"orientation"}, used_space{"used_space"}, docks{"docks"}, slots{"slots"},
    __array_view{"__array_view"}, parent{"parent"}, can_draw{"can_draw"};
inline Var add_dock{"add_dock"}, Clear{"Clear"}, add_element{"add_element"}, pack_elements{"pack_elements"},
    align_elements{"align_elements"};

// ---- easing state and signal names (the container's and the text holder's) -----------------
inline Var has_begun{"has_begun"}, phase{"phase"}, iter{"iter"}, incr{"incr"}, in_channel{"in_channel"},
    out_channel{"out_channel"}, xoff{"xoff"}, yoff{"yoff"}, entering{"entering"}, ending{"ending"},
    bus_key{"bus_key"}, entering_key{"entering_key"}, ending_key{"ending_key"}, easein_key{"easein_key"},
    easeout_key{"easeout_key"}, awaiting_key{"awaiting_key"}, completed_key{"completed_key"}, state{"state"};
// The bus a widget registered last, so that a Create run again (Clear)
// replaces it in the signal library's list instead of adding a second one.
inline Var __easing_bus{"__easing_bus"};
inline Var AddBus{"AddBus"}, AddSignalType{"AddSignalType"}, bus_insts{"bus_insts"};

// ---- built-in variables ------------------------------------------------------------------
inline Var x{"x"}, y{"y"}, xstart{"xstart"}, ystart{"ystart"}, xprevious{"xprevious"}, yprevious{"yprevious"},
    layer{"layer"}, id{"id"}, sprite_index{"sprite_index"}, sprite_width{"sprite_width"},
    sprite_height{"sprite_height"}, sprite_xoffset{"sprite_xoffset"}, sprite_yoffset{"sprite_yoffset"},
    image_index{"image_index"}, in_sequence{"in_sequence"};

// ---- built-ins ---------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, event_perform{"event_perform"},
    animcurve_get_channel{"animcurve_get_channel"}, animcurve_channel_evaluate{"animcurve_channel_evaluate"},
    game_get_speed{"game_get_speed"}, instance_create_layer{"instance_create_layer"},
    instance_destroy{"instance_destroy"}, instance_exists{"instance_exists"}, array_push{"array_push"},
    array_delete{"array_delete"}, string_{"string"}, static_get{"static_get"};

// The animation curve whose channels ("Linear", "LinearIn", "LinearOut",
// "BounceIn") shape every widget's easing.
inline constexpr int kEasingCurve = 1;
// Event type and number of Create, for event_perform.
inline constexpr int kEventCreate = 0;

} // namespace game::ui::widgets
