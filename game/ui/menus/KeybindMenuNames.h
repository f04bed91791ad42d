#pragma once
// The names the key-binding menu's sources share: the menu state it keeps on
// its sequence instance struct, the tracks and glyph instances of its rows,
// the draw record's fields, the save data's binding members and the
// built-ins they call, each declared once.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"

namespace game::keybind_menu {

using namespace kit;

// ---- the menu state ------------------------------------------------------------------------
inline Var seqid_ref{"seqid_ref"}, flattened_status{"flattened_status"}, show_flipped{"show_flipped"},
    gp_bindings{"gp_bindings"}, kb_bindings{"kb_bindings"}, selected_id{"selected_id"},
    element_has_focus{"element_has_focus"}, reset_focus{"reset_focus"}, pause_onion_bounce{"pause_onion_bounce"},
    align_onion_to_selection{"align_onion_to_selection"}, set_focus{"set_focus"}, binding{"binding"},
    dump_bindings{"dump_bindings"}, remap_button{"remap_button"}, remap_nav_cluster{"remap_nav_cluster"},
    bind_shake{"bind_shake"}, glyph_x{"glyph_x"}, bind_juice{"bind_juice"}, lockout_time{"lockout_time"},
    token_root{"token_root"}, tokens{"tokens"}, verb_map{"verb_map"}, closing{"closing"}, close_menu{"close_menu"},
    prompt_box{"prompt_box"}, accept_box{"accept_box"}, prompt_hover{"prompt_hover"}, hover_was{"hover_was"},
    menu_text_names{"menu_text_names"}, menu_text_tokens{"menu_text_tokens"}, menu_labels{"menu_labels"},
    menu_parts{"menu_parts"}, splat_t{"splat_t"}, splat_ang{"splat_ang"}, text_callbacks{"text_callbacks"};
inline GlobalVar stats_hold{"stats_hold"};

// The rows: each token names the row's glyph instance member, and the
// verb_map member of the row's verb.
inline Var jump{"jump"}, action{"action"}, cancel{"cancel"}, flip_scheme{"flip_scheme"};

// ---- the sequence's tracks and what the engine gives them --------------------------------------
inline Var seqid_keybinds_jump{"seqid_keybinds_jump"}, seqid_keybinds_action{"seqid_keybinds_action"},
    seqid_keybinds_cancel{"seqid_keybinds_cancel"}, seqid_keybinds_flip_scheme{"seqid_keybinds_flip_scheme"},
    seqid_onion_left{"seqid_onion_left"}, seqid_onion_right{"seqid_onion_right"}, obj{"obj"};
// The checker track some menu sequences have (named like the sprite it shows).
inline Var checker_track{"spr_checker_16x16"};
inline Var elementID{"elementID"}, instanceID{"instanceID"}, imageindex{"imageindex"}, posx{"posx"}, posy{"posy"},
    frameSizeX{"frameSizeX"}, headPosition{"headPosition"};

// ---- a glyph instance ---------------------------------------------------------------------------
inline Var sprite_index{"sprite_index"}, x{"x"}, y{"y"}, Tick{"Tick"};

// ---- the draw record and its items ------------------------------------------------------------
inline Var items{"items"}, sprs{"sprs"}, splat{"splat"}, str{"str"}, col{"col"}, sh{"sh"}, spr{"spr"}, fr{"fr"},
    s{"s"};
inline GlobalVar seq_menu_draw{"seq_menu_draw"}, small_font{"small_font"}, current_time{"current_time"};

// ---- the game manager, the fader and the save data -----------------------------------------------
inline Var DestroySettingsMenu{"DestroySettingsMenu"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"},
    cam_h{"cam_h"}, cam_w_orig{"cam_w_orig"}, cam_h_orig{"cam_h_orig"}, state{"state"}, save{"save"},
    reverse_binds_enabled{"reverse_binds_enabled"};

// ---- the Input library's find entries and the binding sets' export names ----------------------------
inline Var verbIndex{"verbIndex"}, alternate{"alternate"}, up{"up"}, down{"down"}, left{"left"}, right{"right"},
    pause{"pause"};

// ---- the text library -----------------------------------------------------------------------------
inline Var get_width{"get_width"}, get_height{"get_height"};

inline Builtin sprite_exists{"sprite_exists"}, sprite_get_bbox_left{"sprite_get_bbox_left"},
    sprite_get_bbox_right{"sprite_get_bbox_right"}, sprite_get_bbox_top{"sprite_get_bbox_top"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, layer_sequence_get_x{"layer_sequence_get_x"},
    layer_sequence_get_y{"layer_sequence_get_y"}, layer_sequence_get_instance{"layer_sequence_get_instance"},
    instance_exists{"instance_exists"}, random_range{"random_range"}, irandom_range{"irandom_range"},
    choose{"choose"}, variable_struct_get{"variable_struct_get"}, variable_clone{"variable_clone"},
    array_length{"array_length"}, array_push{"array_push"}, array_pop{"array_pop"}, array_concat{"array_concat"},
    is_struct{"is_struct"}, is_array{"is_array"}, string_of{"string"}, string_replace_all{"string_replace_all"},
    max_of{"max"}, round_of{"round"}, abs_of{"abs"}, sign_of{"sign"}, point_in_rectangle{"point_in_rectangle"},
    keyboard_check_pressed{"keyboard_check_pressed"}, static_get{"static_get"};

// The game's verbs (their indices in the Input configuration).
inline constexpr double kVerbUp = 0, kVerbDown = 1, kVerbLeft = 2, kVerbRight = 3, kVerbAccept = 4,
                        kVerbCancel = 5, kVerbAction = 6, kVerbSpecial = 7, kVerbPause = 8, kVerbJump = 9;
// Device ids: keyboard and mouse, and no device.
inline constexpr double kKeyboardMouse = -1, kNoDevice = -666;
// The pink of a highlighted text, and plain white.
inline constexpr double kPink = 13533951, kWhite = 16777215;

// Whether a value names a sprite. An icon may come as text (a key's name)
// or as nothing at all, which sprite_exists refuses with an error: only a
// number or an asset reference can name one.
inline bool IsSprite(const Value& v)
{
    const uint32_t kind = v.Kind();
    const bool may_be = kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64 || kind == KIND_REF;
    return may_be && sprite_exists(v).Truth();
}

// The font tag every text of the menu starts with: "[<small font>]".
inline Value FontTag()
{
    return string_of("[{0}]"_s, small_font);
}

// The member of the menu state named by a text.
inline Value Member(const Value& name)
{
    return variable_struct_get(self, name);
}

// The layout's per-frame quantities, shared by the frame's stretches
// (layout.cpp, prompts.cpp).
struct Frame {
    Value sx, sy;
    bool keyboard_mode = false;
};
// Steps L1 to L5: places the row labels, fills glyph_x.
Frame LayoutRows();
// Steps G1 to G5: the glyph pass; the glyphs' sprite items.
Value GlyphPass(const Frame& f);
// Steps P1 to P11: the prompt bar.
void PromptBar(const Frame& f, const Value& glyph_sprs);

} // namespace game::keybind_menu
