// seq_menu_mouse_prompt(x, y): this frame's click as a prompt choice. A
// right click cancels wherever the pointer is; a left click chooses the
// prompt under it.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_menu_mouse_prompt(kit::Args args)
{
    using namespace kit;
    line(1);
    if (InputMousePressed(2).Truth()) return -1;
    line(2);
    if (InputMousePressed(1).Truth()) return seq_menu_prompt_at(args[0], args[1]);
    line(3);
    return 0;
}

} // namespace game
