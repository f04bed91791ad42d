// The key-binding menu's event functions as far as this build has a
// key-binding menu: each one does nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_seq_game_keybinds_menu_event_create()
kit::Value Script_seq_game_keybinds_menu_event_create(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_keybinds_menu_event_destroy()
kit::Value Script_seq_game_keybinds_menu_event_destroy(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_keybinds_menu_event_clean_up()
kit::Value Script_seq_game_keybinds_menu_event_clean_up(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_keybinds_menu_event_step()
kit::Value Script_seq_game_keybinds_menu_event_step(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_keybinds_menu_event_step_begin()
kit::Value Script_seq_game_keybinds_menu_event_step_begin(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_keybinds_menu_event_step_end()
kit::Value Script_seq_game_keybinds_menu_event_step_end(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_keybinds_menu_event_async_system()
kit::Value Script_seq_game_keybinds_menu_event_async_system(kit::Args)
{
    return kit::Value();
}

} // namespace game
