// The pause pages' step-begin functions: on the first frame the page's
// sequence has active tracks, flatten it and give each row its action. Also
// the rows' actions that belong to the page: settings and exit.

#include "game/ui/menus/PauseMenuNames.h"
#include "gen/CodeUnits.h"

namespace game {

namespace pause_menu::page_step_begin {

// Steps 1 and 2; whether the rows are to be bound now.
bool Flatten()
{
    line(1);
    if (Value(flattened_status).Truth() || !is_array(activeTracks) || array_length(activeTracks) == Value(0)) {
        return false;
    }
    line(2);
    flattened_status = new_sequence_instance_flatten(undefined, undefined);
    return true;
}

// Step 4, on both pages.
void BindSettingsAndExit()
{
    line(4);
    seqid_settings[Accept] = method(anon_40_1_40_qvl_Script_seq_pause_first_page_event_step_begin);
    seqid_exit[Accept] = method(anon_40_2_40_qvl_Script_seq_pause_first_page_event_step_begin);
}

} // namespace pause_menu::page_step_begin

kit::Value Script_seq_pause_first_page_event_step_begin(kit::Args)
{
    using namespace pause_menu;
    if (!page_step_begin::Flatten()) return Value();
    line(3);
    const Value manager = QV;
    seqid_restart[Accept] = manager[RestartLevel].get();
    seqid_return_to_stage[Accept] = manager[ChangeLevel].get();
    page_step_begin::BindSettingsAndExit();
    return Value();
}

kit::Value Script_seq_pause_level_select_page_event_step_begin(kit::Args)
{
    using namespace pause_menu;
    if (!page_step_begin::Flatten()) return Value();
    page_step_begin::BindSettingsAndExit();
    return Value();
}

// The settings action: the settings menu replaces the page.
kit::Value Script_anon_40_1_40_qvl_Script_seq_pause_first_page_event_step_begin(kit::Args)
{
    using namespace pause_menu;
    line(1);
    const Value manager = QV;
    manager[CreateSettingsMenu](0, 0, seq_game_menu);
    line(2);
    return true;
}

// The exit action: the mixes fade, the screen fades, and the exit callback
// leaves for the title. Reporting nothing, it runs again each frame; the
// fader takes no second fade while the first one runs.
kit::Value Script_anon_40_2_40_qvl_Script_seq_pause_first_page_event_step_begin(kit::Args)
{
    using namespace pause_menu;
    line(1);
    PlatterMixVoicesFadeOut("sfx"_s, 1, undefined);
    line(2);
    PlatterMixVoicesFadeOut("music"_s, 1, undefined);
    line(3);
    fade_out(undefined, undefined, method(anon_40_3_40_qvl_Script_anon_40_2_40_qvl_Script_seq_pause_first_page_event_step_begin));
    return Value();
}

// The exit callback: the fader back to its first state, then the title.
kit::Value Script_anon_40_3_40_qvl_Script_anon_40_2_40_qvl_Script_seq_pause_first_page_event_step_begin(kit::Args)
{
    using namespace pause_menu;
    line(1);
    with(FADER, [&] { event_perform(0, 0); });
    line(2);
    room_goto(rm_title);
    return Value();
}

} // namespace game
