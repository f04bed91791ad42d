// The settings menu's layout in its end step: the rows placed from where the
// sequence first put them, the key-binding row lifted clear of the back
// prompt, the menu's own text layer, the text items of rows and prompts, and
// the selection splat that sits behind the highlight and bounces when it
// moves.

#include "game/ui/menus/SettingsMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace settings_menu::layout {

// Places the settings menu's labels and the splat behind the highlighted one. Rows get their
// positions first, then the key-binding row is raised if it would meet the back prompt; the text
// items and the splat read the resulting positions, so they belong after both. The text layer is
// made once and remembered in txt_layer. Track positions are relative to the sequence, and adding
// ox and oy turns them into room positions.
constexpr double kWhite = 16777215;
constexpr double kPink = 13533951;

Value TrackNamed(const Value& name)
{
    return variable_struct_get(self, name);
}

// A label's text element in the small font.
Value LabelElement(const Value& label)
{
    return dozadovi(string_of("[{0}]"_s, small_font) + label, undefined);
}

} // namespace settings_menu::layout

void settings_menu::PlaceRows()
{
    using namespace settings_menu::layout;
    line(1);
    const Value checker = struct_get_from_hash(Value(self), checker_track);
    if (!checker.IsUndefined()) checker[posy] = 100000;
    line(2);
    // The five rows are the first five text tracks; the prompts are not moved.
    const Value first = track_y;
    const Value names = menu_text_names;
    for (int i = 0; i < 5; ++i) {
        const Value track_name = names[i];
        const Value t = TrackNamed(track_name);
        Value at = variable_struct_get(first, track_name);
        // The position found on the first call is kept under the track's name, and later calls
        // start from it. Taken from posy each time, a row at 100 could go to 107, then 114, and
        // keep sinking.
        if (at.IsUndefined()) {
            at = t[posy];
            variable_struct_set(first, track_name, at);
        }
        if (i == 0) {
            t[posy] = at - Value(3);
            t[posx] = 0;
        } else {
            t[posy] = at + row_drop;
        }
    }
}

void settings_menu::LiftKeybindRow(const Value& oy)
{
    using namespace settings_menu::layout;
    line(1);
    const Value kb = seqid_keybinds_menu, cn = seqid_keybinds_cancel;
    const Value labels = menu_labels;
    const Value kbe = LabelElement(labels[4]), cne = LabelElement(labels[5]);
    const Value kbw = kbe[get_width](), cnw = cne[get_width]();
    line(2);
    // Both texts are centred on posx, so half a width reaches each edge. If they don't meet
    // sideways, the row stays where it is whatever the heights.
    if (!(Value(kb[posx]) + kbw / Value(2) + Value(4) > Value(cn[posx]) - cnw / Value(2))) return;
    line(3);
    const Value kbh = kbe[get_height](), cnh = cne[get_height]();
    const Value kb_mid = Value(kb[posy]) + Value(kb[frameSizeY]) / Value(2);
    const Value overlap = (kb_mid + kbh / Value(2)) -
                          (Value(cn[posy]) + Value(cn[frameSizeY]) / Value(2) - cnh / Value(2)) + Value(2);
    line(4);
    // bbox_bottom is a room position, so oy comes off before it is set against track positions.
    const Value room = (kb_mid - kbh / Value(2)) - (Value(ss_strength[bbox_bottom]) - oy) - Value(2);
    line(5);
    // The lift is the overlap, but no more than the gap below the ss_strength slider: overlap 10
    // with room 6 lifts by 6, and with room -3 not at all.
    if (overlap > Value(0)) kb[posy] = Value(kb[posy]) - min_of(max_of(0, room), overlap);
}

void settings_menu::EnsureTextLayer()
{
    line(1);
    // Later calls stop here, so the layer and its one element aren't made again.
    if (Value(txt_layer) != Value(-1)) return;
    seq_layer = layer_get_element_layer(elementID);
    // A smaller depth draws nearer the viewer, which puts the text over the sequence's own layer.
    txt_layer = layer_create(layer_get_depth(seq_layer) - Value(1));
    layer_script_begin(txt_layer, seq_game_menu_draw_text);
    // The layer draws only while it holds an element.
    layer_sprite_alpha(layer_sprite_create(txt_layer, 0, 0, spr_solid), 0);
}

kit::Value settings_menu::RowItems(const Value& ox, const Value& oy, const Value& hover_name)
{
    using namespace settings_menu::layout;
    const Value list = Array();
    const Value names = menu_text_names;
    const Value labels = menu_labels;
    const Value picker_open = Value(language_select[has_focus]).Truth();
    const bool on_keybinds = Value(tokens[Value(selected_id)].get()) == Value("keybinds_menu"_s);
    const Value n = array_length(names);
    for (Value i = 0; i < n; i += 1) {
        line(1);
        Value label = labels[i];
        const Value name = names[i];
        Value font = small_font;
        // While the picker has focus, the first row shows the chosen language's name in that
        // language's font instead of its label.
        if (i == Value(0) && picker_open.Truth()) {
            const Value pos = ShownLanguage();
            label = Value(loc_dict[language_name])[pos];
            font = get_localized_small_font(Value(lang[isoname])[pos]);
        }
        line(2);
        const Value t = TrackNamed(name);
        Value text_str = string_of("[{0}][fa_center]"_s, font);
        Value ty = oy + t[posy];
        line(3);
        // From index 4 on come the key-binding row and the two prompts, centred in their frames;
        // the rows before them hang from their top edge.
        if (i >= Value(4)) {
            text_str += "[fa_middle]"_s;
            ty += Value(t[frameSizeY]) / Value(2);
        } else {
            text_str += "[fa_top]"_s;
        }
        line(4);
        Value colour = kWhite, offset = 2;
        if (name == hover_name) {
            text_str += "[wave]"_s;
            colour = kPink;
            offset = 4;
        }
        line(5);
        if (name == Value("seqid_keybinds_accept"_s) && !on_keybinds) continue;
        line(6);
        array_push(list, Struct({{str, text_str + label}, {x, ox + t[posx]}, {y, ty}, {col, colour}, {sh, offset}}));
    }
    return list;
}

void settings_menu::MoveSplat(const Value& ox, const Value& oy, const Value& hover_name, const Value& key)
{
    using namespace settings_menu::layout;
    line(1);
    const Value track = struct_get_from_hash(Value(self), obj_screen_splat_track);
    // Leaving before the key is compared keeps the old splat_sel, so a move made while the splat
    // is missing still plays once it is there.
    if (track.IsUndefined()) return;
    const Value sp = track[instanceID];
    if (!instance_exists(sp).Truth()) return;
    line(2);
    if (Value(splat_sel) != key) {
        PlatterPlay(snd_splat, false, 1, random_range(0.9, 1.2));
        splat_sel = key;
        splat_t = 0;
        // None of the choices is 0, so the splat looks turned after each move; 270 plus 180 wraps
        // to 90.
        splat_ang = (splat_ang + choose(90, 180, 270)) % Value(360);
    }
    line(3);
    const Value t = TrackNamed(hover_name);
    const Value px = ox + t[posx], py = oy + t[posy] + Value(8);
    line(4);
    // True on the first frame after a reset, so this must come before splat_t is counted up.
    if (Value(splat_t) == Value(0)) slime_bits_spawn(menu_parts, px, py);
    line(5);
    splat_t += 1;
    const Value frames = splat_t;
    // Frames 1 to 4 grow from 0.2 to 0.8, and frame 5, where u is 0, jumps to 1.5. From there a
    // fading cosine in radians swings the scale about 1: roughly 1.17 at frame 6 and 0.84 at frame
    // 7.
    Value k = frames / Value(5);
    if (frames >= Value(5)) {
        const Value u = frames - Value(5);
        k = Value(1) + Value(0.5) * exp_of(Value(-0.3) * u) * cos_of(Value(1.1) * u);
    }
    line(6);
    sp[x] = px;
    sp[y] = py;
    sp[death] = false;
    sp[shadow] = true;
    sp[splat_in] = false;
    sp[ialpha] = 1;
    sp[amplitude] = 0;
    sp[start_scale] = k;
    sp[xscale] = k;
    sp[yscale] = k;
    sp[iangle] = splat_ang;
}

} // namespace game
