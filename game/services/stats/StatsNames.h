#pragma once
// The names the analytics client's signing, upload and reporters share: the
// client's globals, the event and reply members, the built-ins they call and
// the engine constants their steps name, each declared once.

#include "game/kit/Kit.h"

namespace game::services::stats {

using namespace kit;

// The client's state (declared and set to its start values by scr_stats's
// top-level body).
inline kit::GlobalVar stats_q{"stats_q"}, stats_fly{"stats_fly"}, stats_req{"stats_req"},
    stats_init_req{"stats_init_req"}, stats_ready{"stats_ready"}, stats_off{"stats_off"},
    stats_flush_t{"stats_flush_t"}, stats_started{"stats_started"}, stats_in{"stats_in"},
    stats_set_cache{"stats_set_cache"};

inline kit::Var client_ts{"client_ts"}, async_load{"async_load"}, current_time{"current_time"}, room{"room"};

inline kit::Builtin buffer_create{"buffer_create"}, buffer_delete{"buffer_delete"}, buffer_fill{"buffer_fill"},
    buffer_copy{"buffer_copy"}, buffer_poke{"buffer_poke"}, buffer_seek{"buffer_seek"}, buffer_write{"buffer_write"},
    buffer_base64_encode{"buffer_base64_encode"}, string_byte_length{"string_byte_length"};
inline kit::Builtin ds_map_create{"ds_map_create"}, ds_map_set{"ds_map_set"}, ds_map_destroy{"ds_map_destroy"},
    ds_map_find_value{"ds_map_find_value"}, http_request{"http_request"};
inline kit::Builtin array_create{"array_create"}, array_copy{"array_copy"}, array_delete{"array_delete"},
    array_push{"array_push"}, array_length{"array_length"}, array_concat{"array_concat"}, is_array{"is_array"},
    is_struct{"is_struct"}, variable_clone{"variable_clone"}, json_stringify{"json_stringify"},
    json_parse{"json_parse"}, int64_of{"int64"}, string_of{"string"}, floor{"floor"},
    show_debug_message{"show_debug_message"}, room_get_name{"room_get_name"};

// Buffer kinds and value types as the buffer built-ins number them.
inline constexpr int buffer_fixed = 0;
inline constexpr int buffer_u8 = 1;
inline constexpr int buffer_text = 13;
inline constexpr int buffer_seek_start = 0;

} // namespace game::services::stats
