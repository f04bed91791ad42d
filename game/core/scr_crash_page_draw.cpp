// The crash page's drawing (script asset scr_crash): the darkened screen, a
// framed and checkered box, the prompt and the two rows, the highlighted one
// in pink. The consent page draws its boxes with the same frame, so both
// pages look alike.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::crash_page_draw {

using namespace kit;

GlobalVar crash_sel{"crash_sel"}, small_font{"small_font"};

Var sc{"sc"}, bx{"bx"}, by{"by"}, bw{"bw"}, bh{"bh"}, t{"t"}, rows{"rows"}, rect{"rect"};
Var line_height{"line_height"}, scale{"scale"}, blend{"blend"}, draw{"draw"};

Builtin display_get_gui_width{"display_get_gui_width"}, display_get_gui_height{"display_get_gui_height"},
    string_of{"string"}, min{"min"}, gpu_set_ztestenable{"gpu_set_ztestenable"}, draw_set_alpha{"draw_set_alpha"},
    draw_rectangle_colour{"draw_rectangle_colour"};

constexpr double c_black = 0;
constexpr double frame_band = 13250922;      // 6A31CA
constexpr double checker_even = 9509210;     // 5A1991
constexpr double checker_odd = 8854098;      // 521A87
constexpr double row_highlighted = 13533951; // FF82CE
constexpr double row_plain = 16777215;       // FFFFFF

// A filled rectangle of one colour.
void Filled(const Value& x1, const Value& y1, const Value& x2, const Value& y2, double colour)
{
    draw_rectangle_colour(x1, y1, x2, y2, colour, colour, colour, colour, false);
}

} // namespace core::crash_page_draw

// crash_page_draw(): the page from a fresh layout.
kit::Value Script_crash_page_draw(kit::Args)
{
    using namespace core::crash_page_draw;
    line(1);
    const Value f = small_font;
    const Value sel = crash_sel;
    const Value layout = crash_page_layout();
    const Value gw = display_get_gui_width();
    const Value s = layout[sc];
    const Value lh = crash_lh() * s;
    line(2);
    crash_box_frame(layout[bx], layout[by], layout[bx] + layout[bw], layout[by] + layout[bh], s);
    line(3);
    gpu_set_ztestenable(false);
    line(4);
    // The prompt's markup centres each line on the GUI's middle.
    const Value prompt = layout[t];
    prompt[scale](s);
    prompt[draw](gw / Value(2), layout[by] + Value(14) * s);
    line(5);
    const Value boxes = layout[rect], texts = layout[rows];
    for (int32_t i = 0; i < 2; ++i) {
        const Value r = boxes[i];
        const Value element = dozadovi(string_of("[{0}][fa_center]"_s, f) + texts[i], undefined);
        element[line_height](lh, lh);
        element[scale](s);
        element[blend](Value(i) == sel ? row_highlighted : row_plain, 1);
        element[draw]((r[0] + r[2]) / Value(2), r[1]);
    }
    line(6);
    gpu_set_ztestenable(true);
    return Value();
}

// crash_box_frame(x1, y1, x2, y2, s): the darkened screen and a framed,
// checkered box whose border and shadow lie outside the rectangle.
kit::Value Script_crash_box_frame(kit::Args args)
{
    using namespace core::crash_page_draw;
    const Value x1 = args[0], y1 = args[1], x2 = args[2], y2 = args[3], s = args[4];
    line(1);
    const Value gw = display_get_gui_width(), gh = display_get_gui_height();
    line(2);
    gpu_set_ztestenable(false);
    line(3);
    draw_set_alpha(0.6);
    Filled(0, 0, gw, gh, c_black);
    draw_set_alpha(1);
    line(4);
    const Value shadow = Value(3) * s;
    Filled(x1 + shadow, y1 + shadow, x2 + shadow, y2 + shadow, c_black);
    line(5);
    Filled(x1 - s, y1 - s, x2 + s, y2 + s, c_black);
    line(6);
    Filled(x1, y1, x2, y2, frame_band);
    line(7);
    const Value inset = Value(3) * s;
    const Value ix1 = x1 + inset, iy1 = y1 + inset, ix2 = x2 - inset, iy2 = y2 - inset;
    const Value c = Value(8) * s;
    line(8);
    Filled(ix1 - s, iy1 - s, ix2 + s, iy2 + s, c_black);
    line(9);
    // Rows top to bottom, each left to right; the last column and row are
    // clipped to the area. The top-left cell has the even colour.
    for (Value cy = iy1; cy < iy2; cy += c) {
        for (Value cx = ix1; cx < ix2; cx += c) {
            const Value p = div(cy - iy1, c) + div(cx - ix1, c);
            const double colour = (p % Value(2)) > Value(0.5) ? checker_odd : checker_even;
            Filled(cx, cy, min(cx + c, ix2), min(cy + c, iy2), colour);
        }
    }
    line(10);
    gpu_set_ztestenable(true);
    return Value();
}

} // namespace game
