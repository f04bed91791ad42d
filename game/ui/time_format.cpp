// The script asset time_format: the text of a time in microseconds, as the
// HUD timer and the race results show it. TimeData holds the one rule.

#include "game/kit/Kit.h"
#include "game/ui/WidgetNames.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_Script_time_format(value)
kit::Value Script_time_format(kit::Args args)
{
    using namespace ui::widgets;
    const Value value = args[0];
    line(1);
    const Value shared = static_get(TimeData);
    line(2);
    return shared[toString](value);
}

} // namespace game
