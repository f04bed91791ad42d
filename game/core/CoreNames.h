/*
 * Gives C++ code handles on script-side names, so that sources can use them almost like ordinary
 * identifiers. A Var used bare means a member of self, and used as an index, as in record[name], a
 * member of that record; a Builtin is called like a function. The quoted string selects the
 * target, while the C++ identifier only has to be unique in its namespace. Being inline, each
 * handle is one object shared by the sources that include it, where a plain const would give each
 * source its own.
 */
#pragma once
// The names the save data's sources share: the members of its records and
// of the save file object, the globals they read and the built-ins they
// call, each bound to its slot when the game data loads. Declared once here.

#include "game/kit/Kit.h"

namespace game::core {

// Globals.
inline const kit::GlobalVar leveldat{"leveldat"};
inline const kit::GlobalVar worlds{"worlds"};

// Members and variables.
inline const kit::Var CanEnterLevel{"CanEnterLevel"};
inline const kit::Var Decode{"Decode"};
inline const kit::Var DecrementWorld{"DecrementWorld"};
inline const kit::Var Deserialize{"Deserialize"};
inline const kit::Var Empty{"Empty"};
inline const kit::Var Encode{"Encode"};
inline const kit::Var GenerateRecordWriter{"GenerateRecordWriter"};
inline const kit::Var GenerateRoomCode{"GenerateRoomCode"};
inline const kit::Var GetActiveSlot{"GetActiveSlot"};
inline const kit::Var GetCurrentWorldLevelCount{"GetCurrentWorldLevelCount"};
inline const kit::Var GetLevelDataV2{"GetLevelDataV2"};
inline const kit::Var GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"};
inline const kit::Var GetWorldCompletion{"GetWorldCompletion"};
inline const kit::Var IncrementWorld{"IncrementWorld"};
inline const kit::Var Load{"Load"};
inline const kit::Var OnLoad{"OnLoad"};
inline const kit::Var RegenFromV1Save{"RegenFromV1Save"};
inline const kit::Var Serialize{"Serialize"};
inline const kit::Var Tick{"Tick"};
inline const kit::Var active_slot{"active_slot"};
inline const kit::Var best_thumbs_up{"best_thumbs_up"};
inline const kit::Var blocks{"blocks"};
inline const kit::Var blocks_count{"blocks_count"};
inline const kit::Var blocks_destroyed{"blocks_destroyed"};
inline const kit::Var boss_name{"boss_name"};
inline const kit::Var combo{"combo"};
inline const kit::Var completed{"completed"};
inline const kit::Var enemies_count{"enemies_count"};
inline const kit::Var game_carts_found{"game_carts_found"};
inline const kit::Var gp_bindings{"gp_bindings"};
inline const kit::Var kb_bindings{"kb_bindings"};
inline const kit::Var last_selected_stage{"last_selected_stage"};
inline const kit::Var last_selected_world{"last_selected_world"};
inline const kit::Var level_data{"level_data"};
inline const kit::Var level_id{"level_id"};
inline const kit::Var levels{"levels"};
inline const kit::Var loadid{"loadid"};
// Here max and min are members, not functions; the built-in maximum is max_of below.
inline const kit::Var max{"max"};
inline const kit::Var max_combo_potential{"max_combo_potential"};
inline const kit::Var min{"min"};
inline const kit::Var no_hit{"no_hit"};
inline const kit::Var onions{"onions"};
inline const kit::Var onions_collected{"onions_collected"};
inline const kit::Var op_type{"op_type"};
inline const kit::Var pacifist{"pacifist"};
inline const kit::Var record_blocks_destroyed{"record_blocks_destroyed"};
inline const kit::Var record_highest_combo{"record_highest_combo"};
inline const kit::Var record_level_time{"record_level_time"};
inline const kit::Var record_onions_collected{"record_onions_collected"};
inline const kit::Var ref{"ref"};
inline const kit::Var room{"room"};
inline const kit::Var room_to_enter{"room_to_enter"};
inline const kit::Var save{"save"};
inline const kit::Var subzone{"subzone"};
inline const kit::Var thumbs{"thumbs"};
inline const kit::Var time{"time"};
inline const kit::Var time_in_microseconds{"time_in_microseconds"};
// string() on a struct calls a method of exactly this name when the struct has one, so the
// spelling is fixed by the runtime.
inline const kit::Var toString{"toString"};
inline const kit::Var toValue{"toValue"};
inline const kit::Var total_cartridges{"total_cartridges"};
inline const kit::Var total_game_carts{"total_game_carts"};
inline const kit::Var total_onions{"total_onions"};
inline const kit::Var total_thumbs_up{"total_thumbs_up"};
inline const kit::Var world_id{"world_id"};

// Built-in functions.
inline const kit::Builtin array_length{"array_length"};
// game::core::console has its own array_push; a source that opens both namespaces with
// using-directives must qualify the name, or the lookup is ambiguous.
inline const kit::Builtin array_push{"array_push"};
// Gives -1 for a name that no asset has, so the result needs a check before it is used as a room.
inline const kit::Builtin asset_get_index{"asset_get_index"};
inline const kit::Builtin clamp{"clamp"};
// Rounds towards minus infinity: -0.5 becomes -1, not 0.
inline const kit::Builtin floor{"floor"};
inline const kit::Builtin is_array{"is_array"};
inline const kit::Builtin is_callable{"is_callable"};
inline const kit::Builtin is_numeric{"is_numeric"};
inline const kit::Builtin is_string{"is_string"};
inline const kit::Builtin is_struct{"is_struct"};
// Named apart from its string because the member max already holds that identifier in this
// namespace.
inline const kit::Builtin max_of{"max"};
inline const kit::Builtin real{"real"};
inline const kit::Builtin room_get_name{"room_get_name"};
// The room changes only after the current event ends, so statements behind the call still run in
// the old room.
inline const kit::Builtin room_goto{"room_goto"};
inline const kit::Builtin show_debug_message{"show_debug_message"};
inline const kit::Builtin struct_get_names{"struct_get_names"};
inline const kit::Builtin static_get{"static_get"};
inline const kit::Builtin string{"string"};
// Keeps digits only, so a sign or decimal point is lost: "-1.5" becomes "15".
inline const kit::Builtin string_digits{"string_digits"};
inline const kit::Builtin string_split{"string_split"};
// Copies nested structs and arrays too, whereas plain assignment of a struct shares the one
// object.
inline const kit::Builtin variable_clone{"variable_clone"};
// For keys known only at run time; a fixed name can use its Var as the index instead.
inline const kit::Builtin variable_struct_get{"variable_struct_get"};
inline const kit::Builtin variable_struct_set{"variable_struct_set"};

} // namespace game::core
