// The consent question's layout (functions of scr_stats): the largest whole
// scale at which a form fits the GUI, searched once per GUI size (and, for
// the box, per language) and kept in _fit; the box, every text's place and
// the clickable rectangles with their ids; and the box's two button prompts.

#include "game/input/InputConstants.h"
#include "game/services/stats/ConsentNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace stats_consent::layout {

kit::Var _fit{"_fit"};

// The page's height at text scale s and base scale b, top to bottom.
Value PageHeight(const Value& parts, const Value& s, const Value& b)
{
    return Value(12) * b + (Value(2) * Value(parts[rh]) + Value(2) * s) + Value(10) * s + Value(parts[th]) +
           Value(10) * s + Value(parts[rh]) + Value(10) * b + Value(parts[u])[get_height]() + Value(5) * b;
}

// The box form's fit: the largest scale from b down whose box fits inside
// the GUI with a margin of 8 x scale (scale 1 when none does).
Value MenuFit(const Value& gw, const Value& gh, const Value& b, const Value& code)
{
    const Value width = floor_of(gw * Value(0.72));
    Value s = b, box_w = 0, box_h = 0;
    for (;; s -= 1) {
        const Value parts = stats_parts(true, s, code, width);
        box_w = Value(parts[cw]) + Value(28) * s;
        box_h = Value(12) * s + Value(parts[ch]) + Value(8) * s;
        if (s <= Value(1) || (box_h <= gh - Value(8) * s && box_w <= gw - Value(8) * s)) break;
    }
    return Struct({{sc, s}, {bw, box_w}, {bh, box_h}});
}

// The page form's fit, one for every language: a box of fixed size, each
// language's largest fitting text scale, and the largest band, row,
// selector and privacy line over all languages.
Value PageFit(const Value& gw, const Value& gh, const Value& b)
{
    const Value box_w = floor_of(gw * Value(0.9)), box_h = floor_of(gh * Value(0.88));
    const Value limit = box_w - Value(28) * b;
    const Value fit = Struct({{bw, box_w}, {bh, box_h}, {sc, Struct({})}, {band, 0}, {rh, 0}, {aw, 0}, {uh, 0}});
    const Value codes = Value(lang)[isoname];
    if (!is_array(codes).Truth()) return fit;
    for (int32_t i = 0; i < codes.ArrayLength(); ++i) {
        const Value code = codes[i];
        Value s = b, parts;
        for (;; s -= 1) {
            parts = stats_parts(false, s, code, limit);
            if (s <= Value(1) || (PageHeight(parts, s, b) <= box_h && Value(parts[cw]) <= limit)) break;
        }
        variable_struct_set(fit[sc], code, s);
        fit[band] = max_of(fit[band], Value(2) * Value(parts[rh]) + Value(2) * s);
        fit[rh] = max_of(fit[rh], parts[rh]);
        fit[aw] = max_of(fit[aw], parts[aw]);
        fit[uh] = max_of(fit[uh], Value(parts[u])[get_height]());
    }
    return fit;
}

// The members both forms start with: the fit's box centred on the GUI, the
// parts and their row height, and no rectangles yet.
Value NewLayout(const Value& s, const Value& b, bool for_menu, const Value& fit, const Value& gw, const Value& gh,
                const Value& parts)
{
    const Value box_w = fit[bw], box_h = fit[bh];
    return Struct({{sc, s},
                   {bs, b},
                   {menu, for_menu},
                   {bx, floor_of((gw - box_w) / Value(2))},
                   {by, floor_of((gh - box_h) / Value(2))},
                   {bw, box_w},
                   {bh, box_h},
                   {cx, gw / Value(2)},
                   {rh, parts[rh]},
                   {p, parts},
                   {rect, Array()},
                   {ids, Array()}});
}

Value MenuLayout(const Value& fit, const Value& gw, const Value& gh, const Value& code)
{
    const Value s = fit[sc];
    const Value parts = stats_parts(true, s, code, floor_of(gw * Value(0.72)));
    const Value out = NewLayout(s, s, true, fit, gw, gh, parts);
    const Value box_x = out[bx], box_y = out[by], box_w = out[bw], box_h = out[bh], centre = out[cx];
    const Value row_h = parts[rh];
    line(2);
    const Value left = box_x + Value(6) * s, right = box_x + box_w - Value(6) * s;
    const Value binds_top = box_y + Value(12) * s;
    out[bind_y] = binds_top;
    array_push(out[rect], Array(left, binds_top, right, binds_top + row_h));
    array_push(out[ids], "binds"_s);
    line(3);
    // The check box, a gap and the share text, centred as a whole.
    const Value share_top = binds_top + row_h + Value(16) * s;
    const Value te = stats_txt(parts, parts[t], false, parts[tw]);
    const Value text_w = te[get_width](), text_h = te[get_height]();
    const Value row = max_of(text_h, Value(16) * s);
    out[cb_x] = centre - (Value(24) * s + text_w) / Value(2);
    out[t_x] = Value(out[cb_x]) + Value(24) * s + text_w / Value(2);
    out[t_y] = share_top + (row - text_h) / Value(2);
    out[te_h] = text_h;
    array_push(out[rect], Array(left, share_top, right, share_top + row));
    array_push(out[ids], "share"_s);
    line(4);
    out[u_y] = share_top + row + Value(6) * s;
    line(5);
    out[pr_y] = box_y + box_h - Value(6) * s - Value(8) * s;
    return out;
}

Value PageLayout(const Value& fit, const Value& gw, const Value& gh, const Value& b, const Value& code)
{
    const Value sizes = fit[sc];
    const Value fitted = struct_get(sizes, code);
    const Value s = fitted.IsUndefined() ? Value(1) : fitted;
    const Value parts = stats_parts(false, s, code, Value(fit[bw]) - Value(28) * b);
    const Value out = NewLayout(s, b, false, fit, gw, gh, parts);
    const Value box_y = out[by], box_w = out[bw], box_h = out[bh], centre = out[cx];
    const Value row_h = parts[rh];
    line(2);
    const Value A = fit[aw], N = fit[band], F = fit[rh], U = fit[uh];
    const Value y0 = box_y + Value(12) * b;
    out[lab_y] = y0 + (N - (Value(2) * row_h + Value(2) * s)) / Value(2);
    out[ln_y] = Value(out[lab_y]) + row_h + Value(2) * s;
    out[ar_y] = y0 + N / Value(2);
    out[aw] = A;
    array_push(out[rect], Array(centre - A - Value(12) * b, y0, centre + A + Value(12) * b, y0 + N));
    array_push(out[ids], "lang"_s);
    line(3);
    const Value q = box_y + box_h - Value(5) * b - U - Value(10) * b - F;
    out[yn_y] = q + (F - row_h) / Value(2);
    const Value yes_centre = centre - box_w / Value(6), no_centre = centre + box_w / Value(6);
    out[yes_x] = yes_centre;
    out[no_x] = no_centre;
    const Value m1 = max_of(stats_txt(parts, parts[yes])[get_width]() / Value(2), Value(30) * b);
    const Value m2 = max_of(stats_txt(parts, parts[no])[get_width]() / Value(2), Value(30) * b);
    array_push(out[rect], Array(yes_centre - m1, q, yes_centre + m1, q + F));
    array_push(out[ids], "yes"_s);
    array_push(out[rect], Array(no_centre - m2, q, no_centre + m2, q + F));
    array_push(out[ids], "no"_s);
    line(4);
    // The main text centred between the band and the answer row.
    const Value y2 = y0 + N;
    out[t_y] = y2 + floor_of((q - y2 - Value(parts[th])) / Value(2));
    line(5);
    out[u_y] = box_y + box_h - Value(5) * b - Value(parts[u])[get_height]();
    return out;
}

// One button prompt's icon: a sprite's width at the scale, or none.
Value IconWidth(const Value& icon, const Value& s)
{
    // A binding's icon may be a key's name as text, which is no sprite.
    if (!is_numeric(icon).Truth() || !sprite_exists(icon).Truth()) return 0;
    return (sprite_get_bbox_right(icon) - sprite_get_bbox_left(icon) + Value(1)) * s;
}

} // namespace stats_consent::layout

// stats_layout(menu): a fresh layout of the box (true) or the page (false).
kit::Value Script_stats_layout(kit::Args args)
{
    using namespace stats_consent;
    using namespace stats_consent::layout;
    const Value for_menu = args[0];
    line(1);
    const Value fits = statics([](const Value& s) { s[_fit] = Struct({}); })[_fit];
    line(2);
    const Value gw = display_get_gui_width(), gh = display_get_gui_height();
    const Value code = Value(save_data)[selected_lang];
    const Value b = max_of(1, floor_of(gw / Value(256)));
    line(3);
    Value key = string_of(for_menu) + "_"_s + string_of(gw) + "_"_s + string_of(gh);
    if (for_menu.Truth()) key = key + code;
    line(4);
    Value fit = struct_get(fits, key);
    if (fit.IsUndefined()) {
        fit = for_menu.Truth() ? MenuFit(gw, gh, b, code) : PageFit(gw, gh, b);
        variable_struct_set(fits, key, fit);
    }
    line(5);
    if (for_menu.Truth()) return MenuLayout(fit, gw, gh, code);
    return PageLayout(fit, gw, gh, b, code);
}

// stats_prompts(layout): the box's accept and back prompts, each its text
// with the icon of its verb's binding, anchored at the box's two sides.
kit::Value Script_stats_prompts(kit::Args args)
{
    using namespace stats_consent;
    using namespace stats_consent::layout;
    using namespace input;
    const Value box_layout = args[0];
    const Value s = box_layout[sc];
    const Value parts = box_layout[p];
    line(1);
    const Value icon_a = InputIconGet(INPUT_VERB::ACCEPT, undefined, undefined);
    const Value icon_b = InputIconGet(INPUT_VERB::CANCEL, undefined, undefined);
    line(2);
    const Value text_a = dozadovi(string_of("[{0}][fa_left][fa_middle]"_s, parts[fn]) + parts[acc], undefined);
    text_a[scale](s);
    const Value text_b = dozadovi(string_of("[{0}][fa_right][fa_middle]"_s, parts[fn]) + parts[back], undefined);
    text_b[scale](s);
    line(3);
    const Value wa = IconWidth(icon_a, s), wb = IconWidth(icon_b, s);
    line(4);
    const Value xa = Value(box_layout[bx]) + Value(10) * s;
    const Value xb = Value(box_layout[bx]) + Value(box_layout[bw]) - Value(10) * s;
    const Value y = box_layout[pr_y];
    const Value top = y - Value(9) * s, bottom = y + Value(9) * s;
    line(5);
    const Value width_a = text_a[get_width]();
    const Value accept_prompt = Struct({{t, text_a},
                                        {ic, wa > Value(0) ? icon_a : Value(-1)},
                                        {tx, xa},
                                        {ix, xa + width_a + Value(4) * s},
                                        {box, Array(xa, top, xa + width_a + Value(4) * s + wa, bottom)}});
    line(6);
    const Value width_b = text_b[get_width]();
    const Value back_prompt = Struct({{t, text_b},
                                      {ic, wb > Value(0) ? icon_b : Value(-1)},
                                      {tx, xb - wb - Value(4) * s},
                                      {ix, xb - wb},
                                      {box, Array(xb - wb - Value(4) * s - width_b, top, xb, bottom)}});
    line(7);
    return Array(accept_prompt, back_prompt);
}

} // namespace game
