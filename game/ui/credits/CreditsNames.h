#pragma once
// The names the credits' sources share: the roll's variables, its row,
// line, splat and style records' members, and the built-ins they call,
// each declared once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::credits {

// The credits rows and column blocks.
inline kit::Var type{"type"}, text{"text"}, sprite{"sprite"}, frame{"frame"}, scale{"scale"}, px{"px"},
    names{"names"}, columns{"columns"}, header{"header"};

// The roll's measures, in the order its Create sets them.
inline kit::Var credits_track{"credits_track"}, track_length{"track_length"}, title_wait{"title_wait"},
    saved{"saved"}, end_hold{"end_hold"}, elapsed{"elapsed"}, view_width{"view_width"},
    view_height{"view_height"}, sprite_scale_mult{"sprite_scale_mult"}, column_gap{"column_gap"},
    group_stack_gap{"group_stack_gap"}, max_name_columns{"max_name_columns"}, splat_sprite{"splat_sprite"},
    splat_spacing{"splat_spacing"}, splat_scale_min{"splat_scale_min"}, splat_scale_max{"splat_scale_max"},
    splat_alpha_min{"splat_alpha_min"}, splat_alpha_max{"splat_alpha_max"}, splat_jitter_x{"splat_jitter_x"},
    splat_jitter_y{"splat_jitter_y"}, splat_colour{"splat_colour"}, header_subline_gap{"header_subline_gap"},
    backdrop_alpha_max{"backdrop_alpha_max"}, backdrop_fade_rate{"backdrop_fade_rate"},
    side_margin{"side_margin"}, sprite_pad{"sprite_pad"}, sprite_pad_top{"sprite_pad_top"},
    endcard_clear{"endcard_clear"};

// The roll's state, its records and its methods.
inline kit::Var styles{"styles"}, roll_surface{"roll_surface"}, scroll{"scroll"}, backdrop_alpha{"backdrop_alpha"},
    endcard_y{"endcard_y"}, accent_map{"accent_map"}, FontSafe{"FontSafe"}, LayoutNames{"LayoutNames"},
    SplatRandom{"SplatRandom"}, AddHeaderSplats{"AddHeaderSplats"}, splats{"splats"}, lines{"lines"},
    scroll_max{"scroll_max"}, music_voice{"music_voice"};

// Style records and the style table's entries.
inline kit::Var font{"font"}, colour{"colour"}, line_height{"line_height"}, title{"title"}, role{"role"},
    endcard{"endcard"};

// Line and splat records (x and y are plain members of a struct).
inline kit::Var x{"x"}, y{"y"}, height{"height"}, origin_offset_x{"origin_offset_x"},
    origin_offset_y{"origin_offset_y"}, bbox_top_offset{"bbox_top_offset"}, dozadovi_text{"dozadovi_text"},
    wrap_width{"wrap_width"}, angle{"angle"}, alpha{"alpha"};

// What the roll reads of the game manager, its liquid renderer and the save data.
inline kit::Var cam_w_orig{"cam_w_orig"}, slime_controls{"slime_controls"}, surface_cap_color{"surface_cap_color"},
    body_color{"body_color"}, surface_bottom_color{"surface_bottom_color"}, glow_color{"glow_color"},
    GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"}, completed{"completed"};
inline kit::GlobalVar delta_time{"delta_time"};

// The text library's element methods.
inline kit::Var get_width{"get_width"}, get_height{"get_height"}, get_line_count{"get_line_count"},
    wrap{"wrap"}, align{"align"}, blend{"blend"}, draw{"draw"};

inline kit::Builtin array_length{"array_length"}, array_push{"array_push"}, string_of{"string"},
    string_length{"string_length"}, string_char_at{"string_char_at"}, string_replace_all{"string_replace_all"},
    ord{"ord"}, variable_struct_get{"variable_struct_get"}, variable_struct_set{"variable_struct_set"},
    show_debug_message{"show_debug_message"}, sprite_exists{"sprite_exists"},
    sprite_get_number{"sprite_get_number"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, sprite_get_xoffset{"sprite_get_xoffset"},
    sprite_get_yoffset{"sprite_get_yoffset"}, sprite_get_bbox_top{"sprite_get_bbox_top"},
    audio_sound_length{"audio_sound_length"}, colour_get_hue{"colour_get_hue"},
    colour_get_saturation{"colour_get_saturation"}, colour_get_value{"colour_get_value"}, round_of{"round"},
    max_of{"max"}, min_of{"min"}, ceil_of{"ceil"}, floor_of{"floor"}, sin_of{"sin"}, clamp{"clamp"},
    lerp{"lerp"}, display_get_gui_width{"display_get_gui_width"},
    display_get_gui_height{"display_get_gui_height"}, gpu_set_ztestenable{"gpu_set_ztestenable"},
    draw_set_colour{"draw_set_colour"}, draw_set_alpha{"draw_set_alpha"}, draw_rectangle{"draw_rectangle"},
    surface_exists{"surface_exists"}, surface_create{"surface_create"}, surface_free{"surface_free"},
    surface_set_target{"surface_set_target"}, surface_reset_target{"surface_reset_target"},
    draw_clear_alpha{"draw_clear_alpha"}, draw_sprite_ext{"draw_sprite_ext"},
    draw_surface_stretched{"draw_surface_stretched"}, event_perform{"event_perform"}, room_goto{"room_goto"},
    static_get{"static_get"};

// The credits' fixed measures the events share.
inline constexpr double kEdgeFade = 16;     // width of the fades at the view's top and bottom
inline constexpr double kSplatMargin = 32;  // how far outside the view a splat's centre may lie and draw
inline constexpr double kTextLineSpan = 32; // the height a line without one is drawn for

} // namespace game::credits

namespace game::credits {

// The roll's accent table: the decimal code point of each letter it can
// stand in for, as text, with the plain Latin letters that replace it.
kit::Value MakeAccentMap();

} // namespace game::credits
