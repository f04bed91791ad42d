#pragma once
// Names the library's asset services share beyond Dozadovi.h: the sound and
// sprite registries, the Markdown styles and conversion, sprite fonts,
// external fonts and superfonts. What only one source uses lives in that
// source's own nested namespace.

#include "game/dozadovi/Dozadovi.h"
#include "game/dozadovi/DozadoviModel.h"

namespace game::dz {

// ---- statics ------------------------------------------------------------------------------

inline const Var _registry{"_registry"};
inline const Var _whitelist_state{"_whitelist_state"};

// ---- members of the engine's information structs and of font descriptions ---------------

inline const Var character{"character"};
inline const Var lineHeight{"lineHeight"};
inline const Var usesSDF{"usesSDF"};
inline const Var x_offset{"x_offset"};
inline const Var crop_width{"crop_width"};
inline const Var crop_height{"crop_height"};

// ---- built-ins ----------------------------------------------------------------------------

inline const Builtin audio_exists{"audio_exists"};
inline const Builtin audio_play_sound{"audio_play_sound"};
inline const Builtin json_parse{"json_parse"};
inline const Builtin string_trim_start{"string_trim_start"};
inline const Builtin string_char_at{"string_char_at"};
inline const Builtin string_length{"string_length"};
inline const Builtin string_byte_length{"string_byte_length"};
inline const Builtin asset_get_type{"asset_get_type"};
inline const Builtin is_bool{"is_bool"};
inline const Builtin variable_clone{"variable_clone"};
inline const Builtin buffer_seek{"buffer_seek"};
inline const Builtin buffer_tell{"buffer_tell"};
inline const Builtin buffer_poke{"buffer_poke"};
inline const Builtin buffer_copy{"buffer_copy"};
inline const Builtin buffer_get_size{"buffer_get_size"};
inline const Builtin buffer_resize{"buffer_resize"};
inline const Builtin font_add_sprite{"font_add_sprite"};
inline const Builtin font_add_sprite_ext{"font_add_sprite_ext"};
inline const Builtin sprite_get_width{"sprite_get_width"};
inline const Builtin sprite_get_height{"sprite_get_height"};
inline const Builtin sprite_get_xoffset{"sprite_get_xoffset"};
inline const Builtin sprite_get_yoffset{"sprite_get_yoffset"};
inline const Builtin sprite_get_bbox_left{"sprite_get_bbox_left"};
inline const Builtin sprite_get_bbox_right{"sprite_get_bbox_right"};
inline const Builtin ds_grid_resize{"ds_grid_resize"};
inline const Builtin ds_grid_set_grid_region{"ds_grid_set_grid_region"};

// Buffer types of the text the conversion writes.
inline constexpr int buffer_string = 11;
inline constexpr int buffer_text = 13;
// buffer_seek's bases.
inline constexpr int buffer_seek_start = 0;
inline constexpr int buffer_seek_relative = 1;

} // namespace game::dz
