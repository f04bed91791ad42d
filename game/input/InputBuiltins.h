/*
 * Lets the library's sources call engine functions under their script names, so
 * array_delete(records, i, 1) in C++ is a call through an object declared here. Most objects are a
 * kit::Builtin made from the function's name; array_length, is_struct, is_undefined,
 * ds_map_find_value and os_is_paused have types of their own and are given no name. Being inline,
 * each is one object shared by the sources that include it, and using namespace input brings the
 * names into reach. Calls belong after the game data has loaded, since the names are resolved
 * then.
 */
#pragma once
// The engine built-ins and the Steam extension functions the library calls,
// each resolved once when the game data loads (kit::Builtin).

#include "game/kit/Calls.h"
#include "game/kit/DeviceBuiltins.h"
#include "game/kit/ValueQueries.h"

namespace game::input {

// Texts and debug output.
inline const kit::Builtin show_debug_message{"show_debug_message"};
inline const kit::Builtin show_error{"show_error"};
// With using namespace input in force a bare string means this object, so the C++ type has to be
// written std::string. JoinTexts turns each argument into text with it before appending.
inline const kit::Builtin string{"string"};
// The text sought comes first and positions count from 1: string_pos("b", "abc") gives 2, and 0
// means not found.
inline const kit::Builtin string_pos{"string_pos"};
inline const kit::Builtin real{"real"};
inline const kit::Builtin ord{"ord"};
inline const kit::Builtin chr{"chr"};
inline const kit::Builtin string_foreach{"string_foreach"};
inline const kit::Builtin string_concat_ext{"string_concat_ext"};
inline const kit::Builtin string_copy{"string_copy"};
inline const kit::Builtin string_lower{"string_lower"};

// Arrays.
inline const kit::Builtin array_get_index{"array_get_index"};
inline const kit::Builtin array_resize{"array_resize"};
inline const kit::Builtin array_push{"array_push"};
// Answered at once: the library tests its lists and records every frame.
inline const kit::ArrayLengthBuiltin array_length;
inline const kit::Builtin array_create{"array_create"};
// Calls a function for each index to make the element. Nested lists need that, as array_create
// given an array for its value puts that same array in every slot.
inline const kit::Builtin array_create_ext{"array_create_ext"};
inline const kit::Builtin array_map_ext{"array_map_ext"};
inline const kit::Builtin array_sort{"array_sort"};
// The elements behind the deleted ones move down, which is why RemoveRecordsOf keeps its index
// after a deletion: in [A, A, B], deleting at 0 brings the second A to 0, where it is tested next.
inline const kit::Builtin array_delete{"array_delete"};
inline const kit::Builtin array_copy{"array_copy"};
inline const kit::Builtin array_get{"array_get"};

// Values, structs and calls.
inline const kit::Builtin is_array{"is_array"};
inline const kit::IsStructBuiltin is_struct;
inline const kit::Builtin is_callable{"is_callable"};
inline const kit::Builtin is_numeric{"is_numeric"};
inline const kit::Builtin is_string{"is_string"};
inline const kit::IsUndefinedBuiltin is_undefined;
// The trailing underscore keeps the C++ name apart from typeof, a keyword to some compilers; the
// engine is still asked for "typeof".
inline const kit::Builtin typeof_{"typeof"};
inline const kit::Builtin variable_clone{"variable_clone"};
inline const kit::Builtin variable_struct_exists{"variable_struct_exists"};
inline const kit::Builtin variable_struct_get{"variable_struct_get"};
inline const kit::Builtin variable_struct_set{"variable_struct_set"};
inline const kit::Builtin method_call{"method_call"};

// Numbers.
inline const kit::Builtin sign{"sign"};
// Several names from here to sqrt match C math functions. Under using namespace input the bare
// name is the engine's function, so arithmetic on plain doubles needs std::abs and the like.
inline const kit::Builtin abs{"abs"};
inline const kit::Builtin min{"min"};
inline const kit::Builtin max{"max"};
inline const kit::Builtin clamp{"clamp"};
inline const kit::Builtin floor{"floor"};
// Halves go to the even neighbour, unlike std::round: 2.5 gives 2 and 3.5 gives 4.
inline const kit::Builtin round{"round"};
inline const kit::Builtin sqrt{"sqrt"};
inline const kit::Builtin point_direction{"point_direction"};
inline const kit::Builtin point_distance{"point_distance"};
inline const kit::Builtin lengthdir_x{"lengthdir_x"};
inline const kit::Builtin lengthdir_y{"lengthdir_y"};

// Maps and the environment.
inline const kit::Builtin ds_map_create{"ds_map_create"};
inline const kit::Builtin ds_map_set{"ds_map_set"};
// Answered at once for a live map: the players find their pads' records every frame.
inline const kit::MapFindValueBuiltin ds_map_find_value;
inline const kit::Builtin ds_map_exists{"ds_map_exists"};
inline const kit::Builtin ds_map_delete{"ds_map_delete"};
inline const kit::Builtin ds_map_destroy{"ds_map_destroy"};
// Asks whether the data structure itself is alive, where ds_map_exists asks whether a live map has
// a key.
inline const kit::Builtin ds_exists{"ds_exists"};
inline const kit::Builtin environment_get_variable{"environment_get_variable"};

// The window and the operating system.
inline const kit::Builtin os_get_info{"os_get_info"};
// Answered at once: the focus test asks it for every pad every frame.
inline const kit::OsIsPausedBuiltin os_is_paused;
inline const kit::Builtin window_has_focus{"window_has_focus"};
inline const kit::Builtin window_get_x{"window_get_x"};
inline const kit::Builtin window_get_y{"window_get_y"};
inline const kit::Builtin display_mouse_get_x{"display_mouse_get_x"};
inline const kit::Builtin display_mouse_get_y{"display_mouse_get_y"};

// Time sources.
inline const kit::Builtin time_source_create{"time_source_create"};
// A time source that was only created does not run; this call sets it going.
inline const kit::Builtin time_source_start{"time_source_start"};

// Keyboard.
inline const kit::Builtin keyboard_check{"keyboard_check"};
inline const kit::Builtin keyboard_check_pressed{"keyboard_check_pressed"};
inline const kit::Builtin keyboard_key_release{"keyboard_key_release"};
inline const kit::Builtin keyboard_virtual_hide{"keyboard_virtual_hide"};
inline const kit::Builtin keyboard_virtual_show{"keyboard_virtual_show"};
inline const kit::Builtin keyboard_virtual_status{"keyboard_virtual_status"};

// Mouse.
inline const kit::Builtin mouse_check_button{"mouse_check_button"};
inline const kit::Builtin mouse_check_button_pressed{"mouse_check_button_pressed"};
inline const kit::Builtin mouse_wheel_up{"mouse_wheel_up"};
inline const kit::Builtin mouse_wheel_down{"mouse_wheel_down"};
inline const kit::Builtin device_mouse_dbclick_enable{"device_mouse_dbclick_enable"};
inline const kit::Builtin device_mouse_check_button{"device_mouse_check_button"};
inline const kit::Builtin device_mouse_check_button_pressed{"device_mouse_check_button_pressed"};
inline const kit::Builtin device_mouse_check_button_released{"device_mouse_check_button_released"};
inline const kit::Builtin device_mouse_x{"device_mouse_x"};
inline const kit::Builtin device_mouse_y{"device_mouse_y"};
inline const kit::Builtin device_mouse_x_to_gui{"device_mouse_x_to_gui"};
inline const kit::Builtin device_mouse_y_to_gui{"device_mouse_y_to_gui"};

// Gamepads.
inline const kit::Builtin gamepad_get_device_count{"gamepad_get_device_count"};
// The device count is a number of slots, empty ones included, so a loop over it has to ask this
// for each index before reading a pad.
inline const kit::Builtin gamepad_is_connected{"gamepad_is_connected"};
inline const kit::Builtin gamepad_button_value{"gamepad_button_value"};
inline const kit::Builtin gamepad_axis_value{"gamepad_axis_value"};
inline const kit::Builtin gamepad_get_guid{"gamepad_get_guid"};
inline const kit::Builtin gamepad_get_description{"gamepad_get_description"};
inline const kit::Builtin gamepad_button_count{"gamepad_button_count"};
inline const kit::Builtin gamepad_axis_count{"gamepad_axis_count"};
inline const kit::Builtin gamepad_hat_count{"gamepad_hat_count"};

// The Steam extension's functions.
inline const kit::Builtin steam_input_init{"steam_input_init"};
inline const kit::Builtin steam_utils_is_steam_running_on_steam_deck{"steam_utils_is_steam_running_on_steam_deck"};
inline const kit::Builtin steam_get_app_id{"steam_get_app_id"};
inline const kit::Builtin steam_input_run_frame{"steam_input_run_frame"};
inline const kit::Builtin steam_is_overlay_activated{"steam_is_overlay_activated"};
inline const kit::Builtin steam_input_get_connected_controllers{"steam_input_get_connected_controllers"};
inline const kit::Builtin steam_input_get_controller_for_gamepad_index{"steam_input_get_controller_for_gamepad_index"};
// The reverse of the lookup above: from a Steam controller handle back to the gamepad index.
inline const kit::Builtin steam_input_get_gamepad_index_for_controller{"steam_input_get_gamepad_index_for_controller"};
inline const kit::Builtin steam_input_get_input_type_for_handle{"steam_input_get_input_type_for_handle"};

// The built-in "method": makes a method value of a function id, as the
// library keeps a built-in where a callable is stored (kit::Builtin::id()).
inline const kit::Builtin make_method{"method"};

} // namespace game::input
