// seq_menu_mouse_last(): whether the mouse is the device used last in a
// menu. Keys and pads win over the mouse in the same frame; a frame with
// neither keeps the answer, across menus too.

#include "game/input/InputConstants.h"
#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_menu_mouse_last(kit::Args)
{
    using namespace kit;
    using namespace menu_draw;
    using namespace input::INPUT_VERB;
    line(1);
    if (InputMouseMoved().Truth() || InputMousePressed(1).Truth() || InputMousePressed(2).Truth()) {
        menu_mouse_last = true;
    }
    line(2);
    if (InputPressedMany(ConstArray(UP, DOWN, LEFT, RIGHT, ACCEPT, ACTION, CANCEL, PAUSE)).Truth()) {
        menu_mouse_last = false;
    }
    line(3);
    return menu_mouse_last;
}

} // namespace game
