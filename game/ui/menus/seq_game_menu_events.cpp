// The settings menu's event functions as far as this build has a settings
// menu: its create marks the sequence unflattened and without a text layer
// (what its clean-up reads), its end step closes the
// menu on cancel, pause or a right click, and its step and step begin do
// nothing. Its destroy and clean-up events live with the text clean-up.

#include "game/input/InputConstants.h"
#include "game/ui/menus/MenuCoreNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace menu_core::settings_events {

using namespace kit;

// The settings menu's close callback, run at once: from the title there is
// no wipe to wait for, so the slime wipe is put back to rest, the menu
// closed, the main menu sent back one page and the screen faded in.
void BackToMainMenu()
{
    line(1);
    with(obj_slime_transition, [&] {
        x = Value(xstart);
        iindex = 0;
        anim_finished = false;
        death_state = 4;
    });
    line(2);
    const Value manager = QV;
    manager[DestroySettingsMenu]();
    line(3);
    with(MAIN_MENU, [&] {
        page_idx -= 1;
        const Value qv = QV;
        qv[cam_x] = 0;
        qv[PopCameraState]();
    });
    line(4);
    fade_in(undefined, undefined, undefined);
    line(5);
    const Value fader = FADER;
    fader[wait] = 1;
}

} // namespace menu_core::settings_events

// qvl_Script_seq_game_menu_event_create()
kit::Value Script_seq_game_menu_event_create(kit::Args)
{
    using namespace menu_core;
    kit::line(1);
    flattened_status = false;
    kit::line(2);
    txt_layer = -1;
    return kit::Value();
}

// qvl_Script_seq_game_menu_event_step()
kit::Value Script_seq_game_menu_event_step(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_menu_event_step_begin()
kit::Value Script_seq_game_menu_event_step_begin(kit::Args)
{
    return kit::Value();
}

// qvl_Script_seq_game_menu_event_step_end(): cancel, pause or a right click
// closes the menu; opened from the title, through the close callback.
kit::Value Script_seq_game_menu_event_step_end(kit::Args)
{
    using namespace menu_core;
    using namespace menu_core::settings_events;
    using namespace kit;
    line(1);
    const bool close = InputPressedMany(Array(input::INPUT_VERB::CANCEL, input::INPUT_VERB::PAUSE), undefined).Truth() ||
                       InputMousePressed(2).Truth();
    if (!close) return Value();
    line(2);
    if (instance_exists(MAIN_MENU).Truth()) {
        BackToMainMenu();
    } else {
        const Value manager = QV;
        manager[DestroySettingsMenu]();
    }
    return Value();
}

} // namespace game
