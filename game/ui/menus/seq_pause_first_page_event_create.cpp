// The pause pages' create functions (the first page's and the level-select
// page's, which differ only in their rows) and the first page's empty
// destroy and clean-up: the menu state each page starts with.

#include "game/ui/menus/PauseMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace pause_menu::page_create {

// The state both pages start with, then the text-effect state.
void CreatePage(const Script& align_onion, const Value& rows, const Value& text_names, const Value& text_keys)
{
    line(1);
    selected_id = 0;
    element_has_focus = false;
    flattened_status = false;
    accept_success = false;
    lockout_time = 0;
    line(2);
    align_onion_to_selection = method(align_onion);
    line(3);
    token_root = "seqid_"_s;
    tokens = rows;
    menu_text_names = text_names;
    menu_text_tokens = text_keys;
    line(4);
    seq_menu_fx_init();
}

// Both onion cursors out of view, whatever the selection.
void HideOnions()
{
    line(1);
    seqid_onion_left[posy] = 10000;
    seqid_onion_right[posy] = 10000;
}

} // namespace pause_menu::page_create

kit::Value Script_seq_pause_first_page_event_create(kit::Args)
{
    using namespace pause_menu;
    page_create::CreatePage(
        anon_40_1_40_qvl_Script_seq_pause_first_page_event_create,
        Array("restart"_s, "return_to_stage"_s, "settings"_s, "exit"_s),
        Array("seqid_restart"_s, "seqid_return_to_stage"_s, "seqid_settings"_s, "seqid_exit"_s,
              "seqid_keybinds_cancel"_s, "seqid_keybinds_accept"_s),
        Array("pause.restart"_s, "pause.stage_select"_s, "ui.choose_settings_token"_s, "pause.main_menu"_s,
              "settings.back"_s, "settings.keybinds.accept"_s));
    return Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_seq_pause_first_page_event_create(kit::Args)
{
    pause_menu::page_create::HideOnions();
    return kit::Value();
}

kit::Value Script_seq_pause_first_page_event_destroy(kit::Args)
{
    return kit::Value();
}

kit::Value Script_seq_pause_first_page_event_clean_up(kit::Args)
{
    return kit::Value();
}

kit::Value Script_seq_pause_level_select_page_event_create(kit::Args)
{
    using namespace pause_menu;
    page_create::CreatePage(
        anon_40_1_40_qvl_Script_seq_pause_level_select_page_event_create, Array("settings"_s, "exit"_s),
        Array("seqid_settings"_s, "seqid_exit"_s, "seqid_keybinds_cancel"_s, "seqid_keybinds_accept"_s),
        Array("ui.choose_settings_token"_s, "pause.main_menu"_s, "settings.back"_s, "settings.keybinds.accept"_s));
    return Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_seq_pause_level_select_page_event_create(kit::Args)
{
    pause_menu::page_create::HideOnions();
    return kit::Value();
}

} // namespace game
