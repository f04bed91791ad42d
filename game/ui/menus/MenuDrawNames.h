#pragma once
// The names the menus' text drawing shares: the draw record and its items,
// the text-effect state of a menu, the prompt tracks and their icons, the
// pointer and prompt helpers' inputs and the built-ins these sources call,
// each declared once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::menu_draw {

// The record a menu publishes for its texts, and its items.
inline kit::Var items{"items"}, sprs{"sprs"}, seq_layer{"seq_layer"}, el{"el"}, parts{"parts"}, splat{"splat"},
    str{"str"}, x{"x"}, y{"y"}, col{"col"}, sh{"sh"}, spr{"spr"}, fr{"fr"}, s{"s"}, ang{"ang"};

// A menu's state (its sequence instance struct).
inline kit::Var splat_sel{"splat_sel"}, splat_t{"splat_t"}, splat_ang{"splat_ang"}, splat_fr{"splat_fr"},
    fx_focus{"fx_focus"}, menu_parts{"menu_parts"}, menu_labels{"menu_labels"}, menu_text_names{"menu_text_names"},
    menu_text_tokens{"menu_text_tokens"}, elementID{"elementID"};

// A flattened track and the track data behind it.
inline kit::Var posx{"posx"}, posy{"posy"}, frameSizeX{"frameSizeX"}, frameSizeY{"frameSizeY"},
    xorigin{"xorigin"}, track{"track"}, keyframes{"keyframes"}, channels{"channels"}, text{"text"},
    instanceID{"instanceID"};

// The prompt row: its two text tracks and their icon tracks.
inline kit::Var seqid_keybinds_cancel{"seqid_keybinds_cancel"}, seqid_keybinds_accept{"seqid_keybinds_accept"},
    cancel_ui{"cancel_ui"}, accept_ui{"accept_ui"};

// The game manager's camera and the pause menu's layer.
inline kit::Var pause_menu_layer{"pause_menu_layer"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"},
    cam_h{"cam_h"}, cam_w_orig{"cam_w_orig"}, cam_h_orig{"cam_h_orig"};

// Built-in variables of an instance.
inline kit::Var sprite_index{"sprite_index"}, image_index{"image_index"}, visible{"visible"};

// The text element's methods.
inline kit::Var get_width{"get_width"}, get_height{"get_height"}, get_animation_time{"get_animation_time"},
    set_animation_time{"set_animation_time"}, blend{"blend"}, z{"z"}, draw{"draw"};

inline kit::GlobalVar seq_menu_draw{"seq_menu_draw"}, small_font{"small_font"}, menu_mouse_last{"menu_mouse_last"},
    current_time{"current_time"}, delta_time{"delta_time"}, event_type{"event_type"}, event_number{"event_number"};

inline kit::Builtin layer_exists{"layer_exists"}, layer_sequence_exists{"layer_sequence_exists"},
    layer_sequence_get_x{"layer_sequence_get_x"}, layer_sequence_get_y{"layer_sequence_get_y"},
    layer_get_element_layer{"layer_get_element_layer"}, layer_get_id{"layer_get_id"}, layer_create{"layer_create"},
    layer_get_depth{"layer_get_depth"}, layer_script_begin{"layer_script_begin"},
    layer_sprite_create{"layer_sprite_create"}, layer_sprite_alpha{"layer_sprite_alpha"},
    variable_struct_get{"variable_struct_get"}, array_push{"array_push"}, array_length{"array_length"},
    array_get_index{"array_get_index"}, string_of{"string"}, random_range{"random_range"}, choose{"choose"},
    irandom{"irandom"}, exp_of{"exp"}, cos_of{"cos"}, abs_of{"abs"}, max_of{"max"}, is_struct{"is_struct"},
    instance_exists{"instance_exists"}, sprite_exists{"sprite_exists"},
    sprite_get_bbox_left{"sprite_get_bbox_left"}, sprite_get_bbox_right{"sprite_get_bbox_right"},
    sprite_get_bbox_top{"sprite_get_bbox_top"}, sprite_get_bbox_bottom{"sprite_get_bbox_bottom"},
    sprite_get_xoffset{"sprite_get_xoffset"}, sprite_get_yoffset{"sprite_get_yoffset"},
    draw_sprite_ext{"draw_sprite_ext"}, gpu_set_ztestenable{"gpu_set_ztestenable"},
    gpu_get_depth{"gpu_get_depth"}, point_in_rectangle{"point_in_rectangle"};

// The colours of a menu's rows.
inline constexpr double kWhite = 16777215;
inline constexpr double kPink = 13533951;
// The dark grey of the splat's and the icons' shadows.
inline constexpr double kShadowGrey = 1381653;

// The active-track struct a menu holds under a track's name.
inline kit::Value TrackOf(const kit::Value& name)
{
    return variable_struct_get(kit::self, name);
}

// The font tag the menus' labels start with: "[<small font>]".
inline kit::Value FontTag()
{
    using kit::operator""_s;
    return string_of("[{0}]"_s, small_font);
}

// The label of the row whose track has that name.
inline kit::Value LabelOfTrack(const kit::Value& name)
{
    return kit::Value(menu_labels)[array_get_index(menu_text_names, name)];
}

// The published record a layer script draws in this event: in the ordinary
// Draw event only, of its kind (with or without a splat), and while its
// sequence lives (a stale one is dropped); undefined otherwise
// (seq_menu_fx_draw.cpp).
kit::Value RecordToDraw(bool with_splat);
// The texts and small sprites of a record, drawn as both layer scripts
// draw them.
void DrawRecordTexts(const kit::Value& d);
// The sprite a prompt's icon instance shows for the verb's glyph on the
// current device, or -1 when the glyph is no sprite (seq_menu_icon_spr.cpp).
kit::Value PromptGlyph(double verb);

} // namespace game::menu_draw
