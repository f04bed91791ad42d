// obj_credits_roll's Create: the roll's measures and styles, and the whole
// layout at once. Every credits row becomes positioned lines (texts,
// pictures, columns of names) of one vertical strip that starts below a
// virtual view of 384 x 216 pixels, with splats scattered behind the
// headings; the scroll at which the end card rests mid-view is worked out,
// and the credits music starts. Also the layout's methods LayoutNames,
// SplatRandom and AddHeaderSplats.

#include <cmath>

#include "game/ui/credits/CreditsNames.h"

namespace game {

namespace credits::roll_layout {

using namespace kit;

// The prefix of a style's markup: its font in brackets, then its colour tag.
Value StylePrefix(const Value& st)
{
    return string_of("[{0}]{1}"_s, st[font], st[colour]);
}

// The heading tag that cycles through the hues of the liquid renderer's
// four colours; sets the library's cycle to their mean saturation and value.
Value HeaderColourCycle()
{
    const Value liquid = Value(QV)[slime_controls];
    const Value colours[] = {liquid[surface_cap_color], liquid[body_color], liquid[surface_bottom_color],
                             liquid[glow_color]};
    Value tag = "[cycle"_s;
    Value saturation = 0, value = 0;
    for (const Value& c : colours) {
        tag += ","_s + string_of(max_of(1, round_of(colour_get_hue(c))));
        saturation += colour_get_saturation(c);
        value += colour_get_value(c);
    }
    tag += "]"_s;
    dozadovi_anim_cycle(0.1, saturation / 4, value / 4);
    return tag;
}

Value StyleRecord(const ConstString& font_name, const Value& colour_tag, double height)
{
    return Struct({{font, font_name}, {colour, colour_tag}, {line_height, height}});
}

// The number of lines a markup text takes wrapped at a width (at least one).
Value WrappedLines(const Value& markup, const Value& width)
{
    const Value element = dozadovi(markup);
    element[wrap](width);
    return max_of(1, element[get_line_count]());
}

// An optional member of a row: undefined when the row has none.
Value Optional(const Value& row, const ConstString& member)
{
    return variable_struct_get(row, member);
}

// A picture row: its line, and the y below it.
Value LayOutPicture(const Value& entry, const Value& s, int32_t i, Value y)
{
    line(7);
    const Value n = sprite_get_number(s);
    Value f = nullish(Optional(entry, "frame"_s), 0);
    if (f < Value(0)) f += n;
    f = clamp(f, 0, n - 1);
    const Value w = sprite_get_width(s);
    const Value given = Optional(entry, "scale"_s);
    const Value sc = given.IsUndefined() ? min_of(1, (Value(QV)[cam_w_orig] / 2) / w) * sprite_scale_mult : given;
    const Value h = sprite_get_height(s) * sc;
    if (i > 0) y += sprite_pad_top;
    array_push(lines, Struct({{credits::y, y},
                              {height, h},
                              {sprite, s},
                              {frame, f},
                              {scale, sc},
                              {origin_offset_x, (sprite_get_xoffset(s) - w / 2) * sc},
                              {origin_offset_y, sprite_get_yoffset(s) * sc},
                              {bbox_top_offset, sprite_get_bbox_top(s) * sc},
                              {credits::x, Value(view_width) / 2}}));
    return y + h + sprite_pad;
}

// A group row: its columns side by side, each a stack of headed name
// blocks; the y below its tallest column.
Value LayOutGroupRow(const Value& entry, const Value& y)
{
    line(8);
    const Value cols = entry[columns];
    const int32_t k = cols.ArrayLength();
    const Value cw = (Value(view_width) - Value(side_margin) * 2 - Value(column_gap) * (k - 1)) / k;
    const Value head = Value(styles)[header];
    const Value prefix = StylePrefix(head);
    Value row_bottom = y;
    for (int32_t c = 0; c < k; ++c) {
        const Value cx = Value(side_margin) + Value(c) * (cw + column_gap);
        Value cy = y;
        const Value groups = cols[c];
        const int32_t count = groups.ArrayLength();
        for (int32_t g = 0; g < count; ++g) {
            const Value group = groups[g];
            if (g > 0) cy += group_stack_gap;
            const Value heading = prefix + FontSafe(group[header], head[font]);
            AddHeaderSplats(group[header], heading, cx + cw / 2, cy);
            array_push(lines, Struct({{credits::y, cy}, {credits::x, cx + cw / 2}, {dozadovi_text, heading}}));
            cy = LayoutNames(group[names], cx, cw, cy + head[line_height], Value(styles)[names]);
        }
        row_bottom = max_of(row_bottom, cy);
    }
    return row_bottom;
}

// Lays out every row; the end card's y is kept in endcard_y.
void LayOutRows(const Value& entries)
{
    Value y = Value(view_height) + 8;
    Value last = y;
    const int32_t count = entries.ArrayLength();
    for (int32_t i = 0; i < count; ++i) {
        line(6);
        const Value entry = entries[i];
        const Value t = entry[type];
        if (t == "gap"_s) {
            y += entry[px];
            continue;
        }
        const Value s = nullish(Optional(entry, "sprite"_s), -1);
        if (sprite_exists(s).Truth()) {
            y = LayOutPicture(entry, s, i, y);
            last = y;
            continue;
        }
        if (t == "group_row"_s) {
            y = LayOutGroupRow(entry, y);
            last = y;
            continue;
        }
        line(9);
        const Value own = variable_struct_get(styles, t);
        const Value st = own.IsUndefined() ? Value(Value(styles)[credits::text]) : own;
        const Value prefix = StylePrefix(st);
        if (t != "names"_s) {
            if (t == "endcard"_s) {
                y = max_of(y, last + Value(view_height) / 2 + endcard_clear);
                endcard_y = y;
            }
            const Value shown = prefix + FontSafe(entry[credits::text], st[font]);
            const Value wrap_at = Value(view_width) - Value(side_margin) * 2;
            if (t == "header"_s) {
                // Measured as drawn, wrapped: the cached element keeps its wrap, so a
                // heading measured unwrapped the first time would measure wrapped in
                // any later roll and get other splats.
                dozadovi(shown)[wrap](wrap_at);
                AddHeaderSplats(entry[credits::text], shown, Value(view_width) / 2, y);
            }
            array_push(lines, Struct({{credits::y, y},
                                      {credits::x, Value(view_width) / 2},
                                      {dozadovi_text, shown},
                                      {wrap_width, wrap_at}}));
            y += st[line_height] * WrappedLines(shown, wrap_at);
            last = y;
            if (t == "header"_s && i + 1 < count && Value(Value(entries[i + 1])[type]) == "role"_s) {
                y += header_subline_gap;
            }
            continue;
        }
        line(10);
        y = LayoutNames(entry[names], side_margin, Value(view_width) - Value(side_margin) * 2, y, st);
        last = y;
    }
}

} // namespace credits::roll_layout

void Object_obj_credits_roll_Create_0()
{
    using namespace kit;
    using namespace credits;
    using namespace credits::roll_layout;
    line(1);
    credits_track = mu_credits;
    track_length = audio_sound_length(credits_track);
    // Audio off (or not started) answers a length of 0 or less.
    if (Value(track_length) <= Value(0)) track_length = 76.02;
    title_wait = 5;
    saved = false;
    end_hold = 4;
    elapsed = 0;
    view_width = 384;
    view_height = 216;
    sprite_scale_mult = Value(view_width) / Value(QV)[cam_w_orig];
    column_gap = 8;
    group_stack_gap = 16;
    max_name_columns = 3;
    splat_sprite = spr_credits_splat;
    splat_spacing = 14;
    splat_scale_min = 0.25;
    splat_scale_max = 0.4;
    splat_alpha_min = 0.6;
    splat_alpha_max = 0.6;
    splat_jitter_x = 4;
    splat_jitter_y = 3;
    splat_colour = 13421772;
    header_subline_gap = 6;
    backdrop_alpha_max = 0.3;
    backdrop_fade_rate = 0.01;
    side_margin = 8;
    sprite_pad = 6;
    sprite_pad_top = 10;
    endcard_clear = 16;
    line(2);
    const Value white = "[c_white]"_s, light = "[c_ltgray]"_s;
    styles = Struct({{title, StyleRecord("fnt_wack_credits"_s, white, 24)},
                     {header, StyleRecord("fnt_wack_credits"_s, white, 16)},
                     {role, StyleRecord("fnt_small_shadow"_s, light, 10)},
                     {names, StyleRecord("fnt_small_shadow"_s, white, 11)},
                     {credits::text, StyleRecord("fnt_small_shadow"_s, light, 11)},
                     {endcard, StyleRecord("fnt_wack_credits"_s, white, 24)}});
    line(3);
    const Value heading_style = Value(styles)[header];
    heading_style[colour] = HeaderColourCycle();
    line(4);
    roll_surface = -1;
    scroll = 0;
    backdrop_alpha = 0;
    endcard_y = 0;
    line(5);
    accent_map = MakeAccentMap();
    FontSafe = method(anon_40_1_40_qvl_Object_obj_credits_roll_Create_0);
    LayoutNames = method(anon_40_2_40_qvl_Object_obj_credits_roll_Create_0);
    SplatRandom = method(anon_40_3_40_qvl_Object_obj_credits_roll_Create_0);
    AddHeaderSplats = method(anon_40_4_40_qvl_Object_obj_credits_roll_Create_0);
    splats = ConstArray();
    lines = ConstArray();
    line(6);
    LayOutRows(credits_get_data());
    line(11);
    scroll_max = max_of(0, Value(endcard_y) - (Value(view_height) / 2 - Value(styles)[endcard][line_height] / 2));
    line(12);
    music_voice = PlatterPlay(credits_track, false);
}

// LayoutNames(names, x, width, y, style): a names block in up to
// max_name_columns columns, filled top to bottom; the y below it.
kit::Value Script_anon_40_2_40_qvl_Object_obj_credits_roll_Create_0(kit::Args args)
{
    using namespace kit;
    using namespace credits;
    const Value list = args[0], left = args[1], width = args[2], top = args[3], style = args[4];
    line(1);
    const Value prefix = roll_layout::StylePrefix(style);
    const int32_t n = list.ArrayLength();
    const Value shown = ConstArray();
    Value widest = 0;
    for (int32_t i = 0; i < n; ++i) {
        const Value t = prefix + FontSafe(list[i], style[font]);
        array_push(shown, t);
        widest = max_of(widest, dozadovi(t)[get_width]());
    }
    line(2);
    int32_t cols = 1;
    if (n >= 8) {
        for (int32_t c = Value(max_name_columns).Int(); c >= 2; --c) {
            if ((width - Value(column_gap) * (c - 1)) / c >= widest) {
                cols = c;
                break;
            }
        }
    }
    line(3);
    const Value cw = (width - Value(column_gap) * (cols - 1)) / cols;
    const int32_t rows = (n + cols - 1) / cols;
    line(4);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t column = i / rows, row = i % rows;
        array_push(lines, Struct({{credits::y, top + Value(row) * style[line_height]},
                                  {credits::x, left + Value(column) * (cw + column_gap) + cw / 2},
                                  {dozadovi_text, shown[i]}}));
    }
    line(5);
    return top + Value(rows) * style[line_height];
}

// SplatRandom(a, b): a pseudo-random real in [0, 1) that depends only on a and b.
kit::Value Script_anon_40_3_40_qvl_Object_obj_credits_roll_Create_0(kit::Args args)
{
    kit::line(1);
    const double v = std::sin(args[0].Real() * 12.9898 + args[1].Real() * 78.233) * 43758.5453;
    return v - std::floor(v);
}

// AddHeaderSplats(seed, text, cx, y): the splats behind one heading, spread
// evenly across its width and jittered by a hash of its plain text.
kit::Value Script_anon_40_4_40_qvl_Object_obj_credits_roll_Create_0(kit::Args args)
{
    using namespace kit;
    using namespace credits;
    const Value seed = args[0], shown = args[1], cx = args[2], top = args[3];
    line(1);
    int64_t h = 0;
    const int32_t n = string_length(seed).Int();
    for (int32_t i = 1; i <= n; ++i) h = (h * 31 + ord(string_char_at(seed, i)).Int64()) % 65521;
    line(2);
    const Value element = dozadovi(shown);
    const Value w = element[get_width]();
    const int32_t count = max_of(2, ceil_of(w / splat_spacing)).Int();
    const Value cy = top + element[get_height]() / 2;
    line(3);
    const Value hash = static_cast<double>(h);
    for (int32_t k = 0; k < count; ++k) {
        const double s = 5.0 * k;
        const Value t = Value((k + 0.5) / count - 0.5);
        const auto r = [&](double j) { return SplatRandom(hash, s + j); };
        array_push(splats, Struct({{credits::x, cx + t * w + (Value(2) * r(0) - 1) * splat_jitter_x},
                                   {credits::y, cy + (Value(2) * r(1) - 1) * splat_jitter_y},
                                   {scale, lerp(splat_scale_min, splat_scale_max, r(2))},
                                   {angle, Value(360) * r(3)},
                                   {alpha, lerp(splat_alpha_min, splat_alpha_max, r(4))}}));
    }
    return kit::Value();
}

} // namespace game
