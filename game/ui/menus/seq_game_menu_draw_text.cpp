// seq_game_menu_draw_text(): the begin script of the settings menu's text
// layer. It draws the records without a splat (the effect layer draws the
// others), texts and small sprites only: the settings menu's own splat
// object draws that menu's bits.

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/CodeUnits.h"

namespace game {

kit::Value Script_seq_game_menu_draw_text(kit::Args)
{
    using namespace kit;
    using namespace menu_draw;
    const Value d = RecordToDraw(false);
    if (d.IsUndefined()) return Value();
    line(5);
    gpu_set_ztestenable(false);
    line(9);
    DrawRecordTexts(d);
    line(11);
    gpu_set_ztestenable(true);
    return Value();
}

} // namespace game
