// What a settings menu made for drawing its text, released: its text layer
// and the global draw record when the record is its own. Its destroy and
// clean-up events both run it; the second run finds nothing left to free.

#include "game/ui/menus/MenuCoreNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_seq_game_menu_text_cleanup(): a record of another menu's
// element stays, so closing one menu never clears another's text.
kit::Value Script_seq_game_menu_text_cleanup(kit::Args)
{
    using namespace menu_core;
    using namespace kit;
    line(1);
    if (Value(txt_layer) != -1) {
        if (layer_exists(txt_layer).Truth()) layer_destroy(txt_layer);
        txt_layer = -1;
    }
    line(2);
    // At the game's end the room is cleared after the globals are gone.
    if (!variable_global_exists("seq_menu_draw"_s).Truth()) return Value();
    const Value d = seq_menu_draw;
    if (is_struct(d).Truth() && Value(d[el]) == Value(elementID)) seq_menu_draw = undefined;
    return Value();
}

// qvl_Script_seq_game_menu_event_destroy()
kit::Value Script_seq_game_menu_event_destroy(kit::Args)
{
    kit::line(1);
    seq_game_menu_text_cleanup();
    return kit::Value();
}

// qvl_Script_seq_game_menu_event_clean_up()
kit::Value Script_seq_game_menu_event_clean_up(kit::Args)
{
    kit::line(1);
    seq_game_menu_text_cleanup();
    return kit::Value();
}

} // namespace game
