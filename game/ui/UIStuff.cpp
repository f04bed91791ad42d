// The script asset UIStuff: default_ui_param_pack, the easing parameters a
// new dock of a control receives when its creator gives none. Its triggers
// never fire, so such a dock stays where the layout puts it.

#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_default_ui_param_pack()
kit::Value Script_default_ui_param_pack(kit::Args)
{
    using namespace ui::widgets;
    line(1);
    ease_in = "LinearIn"_s;
    ease_in_time = 1;
    ease_in_x = 0;
    ease_in_y = 0;
    line(2);
    ease_out = "LinearOut"_s;
    ease_out_time = 1;
    ease_out_x = 0;
    ease_out_y = 0;
    line(3);
    trigger_in_signal = method(anon_40_1_40_qvl_Script_default_ui_param_pack);
    trigger_out_signal = method(anon_40_2_40_qvl_Script_default_ui_param_pack);
    line(4);
    effect = integer(0);
    return Value();
}

// trigger_in_signal()
kit::Value Script_anon_40_1_40_qvl_Script_default_ui_param_pack(kit::Args)
{
    return false;
}

// trigger_out_signal()
kit::Value Script_anon_40_2_40_qvl_Script_default_ui_param_pack(kit::Args)
{
    return false;
}

} // namespace game
