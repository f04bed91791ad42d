#pragma once
// The names the race objects' sources share: their fields and methods, the
// fields they read of the player, the rival and the game manager, and the
// built-ins they call, each declared once here on top of the updating
// objects' names.

#include "game/core/UpdateNames.h"

namespace game::race {

using namespace core::update;

// ---- fields of the start line, the gates and the finish line --------------------------------
inline Var post_spr{"post_spr"}, tape_spr{"tape_spr"}, go{"go"}, snap{"snap"}, reset{"reset"}, gx1{"gx1"},
    gy1{"gy1"}, gx2{"gx2"}, gy2{"gy2"}, start_line{"start_line"}, tick{"tick"};
inline Var alt_run{"alt_run"}, shadow_ok{"shadow_ok"}, first{"first"}, swapped{"swapped"}, SignalBus{"SignalBus"},
    flip{"flip"}, pass{"pass"}, gate_line{"gate_line"}, AddBus{"AddBus"}, AddSignalType{"AddSignalType"};
inline Var banner_spr{"banner_spr"}, confetti_spr{"confetti_spr"}, tiles_tall{"tiles_tall"}, run_on{"run_on"},
    max_wait{"max_wait"}, clear_wait{"clear_wait"}, sax_wait{"sax_wait"}, won{"won"}, t_end{"t_end"}, wipe{"wipe"}, rain{"rain"}, wave{"wave"}, confetti{"confetti"}, cols{"cols"},
    scratch{"scratch"}, cross{"cross"}, burst{"burst"}, cull{"cull"}, cull_in{"cull_in"}, cull_t{"cull_t"},
    cull_on{"cull_on"}, cull_wake{"cull_wake"}, cull_all{"cull_all"}, cull_tick{"cull_tick"};
// A confetti piece's fields.
inline Var hs{"hs"}, vs{"vs"}, f{"f"}, a{"a"}, b{"b"};
// The confetti zone's fields.
inline Var amount{"amount"}, acc{"acc"};

// ---- the results screen ----------------------------------------------------------------------
inline Var art{"art"}, win_art{"win_art"}, cart{"cart"}, you{"you"}, him{"him"}, rm{"rm"}, sel{"sel"},
    lock{"lock"}, picked{"picked"}, opts{"opts"}, rap{"rap"}, restart{"restart"}, to_select{"to_select"},
    to_title{"to_title"};
inline Var sax_v{"sax_v"}, sax_t{"sax_t"}, sax_lk{"sax_lk"}, sax_li{"sax_li"}, sax_next{"sax_next"},
    sax_licks{"sax_licks"}, sax_note{"sax_note"}, sax_fall{"sax_fall"}, sax_play{"sax_play"};
// The race texts of the language table.
inline Var race_texts{"race"}, clear_text{"clear"}, velocity_wins{"velocity_wins"}, tumbo_time{"tumbo_time"},
    velocity_time{"velocity_time"}, new_cartridge{"new_cartridge"}, opts_restart{"opts_restart"},
    opts_level_select{"opts_level_select"}, opts_main_menu{"opts_main_menu"}, selected_lang{"selected_lang"};
inline GlobalVar big_font{"big_font"}, small_font{"small_font"};
// The text elements' methods and the fader's fields.
inline Var get_animation_time{"get_animation_time"}, set_animation_time{"set_animation_time"}, blend{"blend"},
    draw{"draw"}, fade_pct{"fade_pct"}, fade_pct_t{"fade_pct_t"};

// ---- what the race objects read of others ------------------------------------------------------
// The player.
inline Var is_swole{"is_swole"}, pre_transform_state{"pre_transform_state"}, combo_has_onions{"combo_has_onions"}, xprevious{"xprevious"}, yprevious{"yprevious"};
// The rival.
inline Var done{"done"}, t0{"t0"}, tv{"tv"}, place{"place"};
// The trophy.
inline Var finished{"finished"};
// The wipe.
inline Var dark{"dark"}, i_xscale{"i_xscale"}, i_yscale{"i_yscale"}, gone{"gone"};
// The game manager's cartridge record and the music player.
inline Var x_pos{"x_pos"}, y_pos{"y_pos"}, time{"time"}, swumbo_voice{"swumbo_voice"},
    ducked_voice{"ducked_voice"};

// ---- built-in variables ------------------------------------------------------------------------
inline Var image_speed{"image_speed"}, bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_top{"bbox_top"},
    bbox_bottom{"bbox_bottom"}, depth{"depth"}, current_time{"current_time"};

// ---- built-ins ---------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, place_meeting{"place_meeting"},
    collision_line{"collision_line"}, collision_rectangle{"collision_rectangle"},
    position_meeting{"position_meeting"}, dcos{"dcos"}, dsin{"dsin"}, abs{"abs"}, floor{"floor"}, round{"round"}, sin{"sin"}, cos{"cos"}, dot_product{"dot_product"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    point_distance{"point_distance"}, random{"random"}, random_range{"random_range"}, irandom{"irandom"},
    string{"string"}, string_length{"string_length"}, string_copy{"string_copy"},
    string_digits{"string_digits"}, string_replace{"string_replace"}, real{"real"},
    asset_get_index{"asset_get_index"}, room_exists{"room_exists"}, struct_exists{"struct_exists"},
    instance_find{"instance_find"}, layer_get_visible{"layer_get_visible"}, layer_get_all_elements{"layer_get_all_elements"}, layer_get_element_type{"layer_get_element_type"},
    layer_sequence_destroy{"layer_sequence_destroy"}, sprite_get_height{"sprite_get_height"},
    sprite_get_yoffset{"sprite_get_yoffset"}, sprite_get_xoffset{"sprite_get_xoffset"},
    sprite_get_number{"sprite_get_number"}, draw_sprite{"draw_sprite"}, draw_sprite_ext{"draw_sprite_ext"},
    draw_sprite_part{"draw_sprite_part"}, draw_sprite_part_ext{"draw_sprite_part_ext"},
    draw_line_colour{"draw_line_colour"}, draw_rectangle{"draw_rectangle"}, draw_set_colour{"draw_set_colour"},
    gpu_set_depth{"gpu_set_depth"}, int64{"int64"},
    audio_sound_set_track_position{"audio_sound_set_track_position"};

// ---- shared constants --------------------------------------------------------------------------
inline constexpr double kTicksPerSecond = 60;
// The player's death state while the level is restored for the respawn.
inline constexpr double kRespawning = 3;
inline constexpr double kWhite = 16777215, kGreen = 65280, kRed = 255, kYellow = 65535;

// The racer tags.
inline Value Tumbo()
{
    return "tumbo"_s;
}
inline Value Shadow()
{
    return "shadow"_s;
}

// Queues the instance's tick on the manager's main list and, while the player
// is being restored for the respawn, its reset on the respawn list.
void QueueTickAndReset();

} // namespace game::race
