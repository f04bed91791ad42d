// The start-up body of the menu script file seq_game_menu_EventsScript: its
// functions are bound as globals first, then its two globals start empty.

#include "game/ui/menus/MenuCoreNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_GlobalScript_seq_game_menu_EventsScript: no menu text to draw, and
// the keyboard, not the mouse, was used last.
kit::Value GlobalScript_seq_game_menu_EventsScript(kit::Args)
{
    using namespace menu_core;
    kit::line(2);
    seq_menu_draw = kit::undefined;
    kit::line(5);
    menu_mouse_last = false;
    return kit::Value();
}

} // namespace game
