#pragma once
// The names the menu core's sources share: the menu state members every
// menu keeps on its sequence instance struct, the members flattening reads
// and writes on the sequence engine's structs, the title scene's members,
// and the built-ins they call. Declared once here, each one reference record.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::menu_core {

// ---- the sequence engine's structs ---------------------------------------------------------
inline kit::Var activeTracks{"activeTracks"}, track{"track"}, name{"name"}, type{"type"}, keyframes{"keyframes"},
    channels{"channels"}, text{"text"}, frameSizeX{"frameSizeX"}, xorigin{"xorigin"}, elementID{"elementID"},
    headPosition{"headPosition"}, sequence{"sequence"}, playbackSpeed{"playbackSpeed"}, soundIndex{"soundIndex"},
    emitterIndex{"emitterIndex"}, gain{"gain"}, frame{"frame"}, length{"length"};

// ---- the menu state ------------------------------------------------------------------------
inline kit::Var text_callbacks{"text_callbacks"}, flattened_status{"flattened_status"}, txt_layer{"txt_layer"},
    el{"el"}, lockout_time{"lockout_time"};
inline kit::GlobalVar seq_menu_draw{"seq_menu_draw"}, menu_mouse_last{"menu_mouse_last"};

// A text callback's record.
inline kit::Var channel{"channel"}, active_track{"active_track"}, cb{"cb"};

// ---- the game manager and the title's main menu ---------------------------------------------
inline kit::Var selected_lang{"selected_lang"}, DestroySettingsMenu{"DestroySettingsMenu"}, IsInMenu{"IsInMenu"},
    PopCameraState{"PopCameraState"}, cam_x{"cam_x"}, page_idx{"page_idx"}, wait{"wait"}, x{"x"}, xstart{"xstart"},
    iindex{"iindex"}, anim_finished{"anim_finished"}, death_state{"death_state"};

// ---- the title sequence ------------------------------------------------------------------
// (The audio tracks' members are named apart from the sounds they play.)
inline kit::Var is_flat{"is_flat"}, head_prev{"head_prev"}, intro_done{"intro_done"}, mu_title_track{"mu_title"},
    mu_title_tumbo_track{"mu_title_tumbo"}, save{"save"}, music_gain{"music_gain"};

// ---- built-ins -----------------------------------------------------------------------------
inline kit::Builtin array_length{"array_length"}, array_push{"array_push"}, is_array{"is_array"},
    is_struct{"is_struct"}, string_split{"string_split"}, variable_struct_get{"variable_struct_get"},
    variable_struct_set{"variable_struct_set"}, variable_clone{"variable_clone"}, array_delete{"array_delete"},
    layer_exists{"layer_exists"}, layer_destroy{"layer_destroy"}, instance_exists{"instance_exists"},
    layer_sequence_get_instance{"layer_sequence_get_instance"},
    audio_sound_get_track_position{"audio_sound_get_track_position"},
    audio_sound_set_track_position{"audio_sound_set_track_position"}, audio_is_playing{"audio_is_playing"},
    audio_emitter_exists{"audio_emitter_exists"}, audio_listener_position{"audio_listener_position"},
    audio_emitter_position{"audio_emitter_position"}, show_error{"show_error"}, max_of{"max"},
    variable_global_exists{"variable_global_exists"};

// The text of a dotted localisation key in the language in use, or nullish
// when its last part is missing there. A part before the last that is
// missing leaves the walk where it is.
kit::Value LocalisedText(const kit::Value& key);

} // namespace game::menu_core
