// seq_menu_mouse_row(x, y, count, tall_from): the first row whose label box
// holds the pointer, or -1. A box is the label's width plus 6 pixels a side
// and 18 pixels high about the label's middle, lifted 5 pixels for the
// shadowed small font whose glyphs sit high in their line.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_draw::mouse_row {

inline kit::Builtin is_numeric{"is_numeric"};

} // namespace menu_draw::mouse_row

kit::Value Script_seq_menu_mouse_row(kit::Args args)
{
    using namespace kit;
    using namespace menu_draw;
    using namespace menu_draw::mouse_row;
    const Value sx = args[0], sy = args[1], count = args[2];
    line(1);
    const Value tall_from = args.opt(3, 999);
    line(2);
    const Value mx = InputMouseRoomX(), my = InputMouseRoomY();
    line(3);
    // A count that is no number stops the loop before its first pass.
    if (!is_numeric(count).Truth()) return -1;
    const Value names = menu_text_names;
    const Value labels = menu_labels;
    const Value lift = Value(small_font) == Value("fnt_small_shadow"_s) ? Value(5) : Value(0);
    for (Value i = 0; i < count; i += 1) {
        line(4);
        const Value trk = TrackOf(names[i]);
        const Value label_el = dozadovi(FontTag() + labels[i]);
        const Value hw = Value(label_el[get_width]()) / 2 + 6;
        const Value h = label_el[get_height]();
        const Value tx = sx + trk[posx];
        Value ty = sy + trk[posy];
        line(5);
        if (i >= tall_from) ty += Value(trk[frameSizeY]) / 2 - h / 2;
        line(6);
        const Value cy = ty + h / 2 - lift;
        line(7);
        if (point_in_rectangle(mx, my, tx - hw, cy - 9, tx + hw, cy + 9).Truth()) return i;
    }
    return -1;
}

} // namespace game
