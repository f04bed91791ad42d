// The script asset MenuPage: an ordered list of MenuEntry lines of which
// one is highlighted. Update keeps the entries' highlight flags in step
// with the page's index and eases them; Draw fans the entries out along an
// arc, 15 degrees apart, right-aligned at its rim.

#include "game/ui/MenuNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::menu_page {

using namespace kit;
using namespace ui::menu;

// The number of entries; none when entries is not an array.
Value EntryCount()
{
    const Value list = entries;
    return is_array(list).Truth() ? array_length(list) : Value(0);
}

} // namespace ui::menu_page

// qvl_Script_MenuPage()
kit::Value Script_MenuPage(kit::Args)
{
    using namespace kit;
    using namespace ui::menu;
    line(1);
    entries = Array();
    line(2);
    highlighted = 0;
    line(3);
    Update = method(anon_40_1_40_qvl_Script_MenuPage);
    line(4);
    Draw = method(anon_40_2_40_qvl_Script_MenuPage);
    return Value();
}

// Update(): the count is read again on every pass, as an entry's callbacks
// may change the list.
kit::Value Script_anon_40_1_40_qvl_Script_MenuPage(kit::Args)
{
    using namespace ui::menu_page;
    for (Value i = 0; i < EntryCount(); i += 1) {
        line(1);
        const Value entry = Value(entries)[i];
        if (i == Value(highlighted)) {
            line(2);
            if (!Value(entry[ui::menu::highlighted]).Truth()) entry[on_highlight]();
        } else {
            line(3);
            if (Value(entry[ui::menu::highlighted]).Truth()) entry[on_unhighlight]();
        }
        line(4);
        entry[Update]();
    }
    return Value();
}

// Draw(x, y): entry i at the rim of a circle of the menu sprite's width
// plus 6 about (x, y), at -15 i degrees.
kit::Value Script_anon_40_2_40_qvl_Script_MenuPage(kit::Args args)
{
    using namespace ui::menu_page;
    const Value px = args[0], py = args[1];
    line(1);
    const Value s = statics([](const Value& st) { st[spr_width] = sprite_get_width(spr_menu_720); });
    for (Value i = 0; i < EntryCount(); i += 1) {
        line(2);
        const Value dir_deg = Value(-15) * i;
        const Value r = Value(s[spr_width]) + 6;
        line(3);
        const Value entry = Value(entries)[i];
        entry[Draw](px + entry[ox] + lengthdir_x(r, dir_deg), py + lengthdir_y(r, dir_deg));
    }
    return Value();
}

} // namespace game
