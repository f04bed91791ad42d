// seq_menu_fx_init(): a menu's text-effect state as it is when the menu is
// made: no layer seen yet, no row under the splat (so the first frame
// restarts it with its sound), no bits and no labels.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_menu_fx_init(kit::Args)
{
    using namespace kit;
    using namespace menu_draw;
    line(1);
    seq_layer = -1;
    line(2);
    splat_sel = ""_s;
    line(3);
    splat_t = 0;
    line(4);
    splat_ang = 0;
    line(5);
    splat_fr = 0;
    line(6);
    fx_focus = false;
    line(7);
    menu_parts = Array();
    line(8);
    menu_labels = Array();
    return Value();
}

} // namespace game
