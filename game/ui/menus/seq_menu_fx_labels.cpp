// seq_menu_fx_labels(): every row's label in the language in use. The text
// frame is sized to the label, and the sequence's own text is blanked so
// that only the effect layer draws the row.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_menu_fx_labels(kit::Args)
{
    using namespace kit;
    using namespace menu_draw;
    const Value names = menu_text_names;
    const Value tokens = menu_text_tokens;
    for (Value i = 0; i < array_length(names); i += 1) {
        line(1);
        const Value t = TrackOf(names[i]);
        line(2);
        const Value label = seq_menu_lookup(tokens[i]);
        line(3);
        t[frameSizeX] = string_width_dozadovi(label) / 2;
        t[xorigin] = Value(t[frameSizeX]) / 2;
        line(4);
        const Value first_key = Value(Value(t[track])[keyframes])[0];
        Value(Value(first_key[channels])[0])[text] = ""_s;
        line(5);
        menu_labels[i] = label;
    }
    return Value();
}

} // namespace game
