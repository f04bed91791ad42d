// The analytics information page as far as the settings menu needs it: the
// page opens by its flag and, while open, owns the input. Its layout and
// its own input are the page's, not yet in this build.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace services::stats_menu_page {

kit::GlobalVar stats_menu{"stats_menu"};

} // namespace services::stats_menu_page

// qvl_Script_stats_more_open()
kit::Value Script_stats_more_open(kit::Args)
{
    using namespace services::stats_menu_page;
    kit::line(1);
    stats_menu = true;
    return kit::Value();
}

// qvl_Script_stats_menu_hook(): whether the page took this frame's input.
kit::Value Script_stats_menu_hook(kit::Args)
{
    using namespace services::stats_menu_page;
    kit::line(1);
    if (!kit::Value(stats_menu).Truth()) return false;
    kit::line(2);
    InputVerbConsumeAll(kit::undefined);
    return true;
}

} // namespace game
