// The script asset create_gameplay_ui, as far as the game manager's step
// touches the HUD tree: QV.root_ui with the onion counter, the timer and the
// combo slots, each with its can_draw flag, the combo's renderer keeping
// the scale it is given. The HUD's widgets and drawing come with the HUD.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace ui::gameplay_ui {

namespace {

using namespace kit;

Var root_ui{"root_ui"}, docks{"docks"}, top_ui_control{"top_ui_control"},
    secondary_info_dock{"secondary_info_dock"}, slots{"slots"}, onion_hud{"onion_hud"}, timer{"timer"},
    combo{"combo"}, can_draw{"can_draw"}, renderer{"renderer"}, scale{"scale"}, current_scale{"current_scale"};

} // namespace

} // namespace ui::gameplay_ui

// qvl_Script_create_gameplay_ui()
kit::Value Script_create_gameplay_ui(kit::Args)
{
    using namespace ui::gameplay_ui;
    line(1);
    const Value combo_renderer = Struct({{current_scale, 1}});
    combo_renderer[scale] = method(combo_renderer, anon_40_1_40_create_gameplay_ui);
    line(2);
    const Value top = Struct({{slots, Struct({{onion_hud, Struct({{can_draw, true}})},
                                              {timer, Struct({{can_draw, true}})}})}});
    const Value secondary =
        Struct({{slots, Struct({{combo, Struct({{can_draw, true}, {renderer, combo_renderer}})}})}});
    line(3);
    const Value qv = QV;
    qv[root_ui] = Struct({{docks, Struct({{top_ui_control, top}, {secondary_info_dock, secondary}})}});
    return Value();
}

// The combo renderer's scale(s).
kit::Value Script_anon_40_1_40_create_gameplay_ui(kit::Args args)
{
    using namespace ui::gameplay_ui;
    line(1);
    current_scale = args[0];
    return Value();
}

} // namespace game
