// The script asset set_achievement: an achievement is unlocked through the
// Steam extension once its connection and the player's statistics are up;
// otherwise the call only says so in the debug output.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace services::achievements {

namespace {

using namespace kit;

Builtin steam_initialised{"steam_initialised"}, steam_stats_ready{"steam_stats_ready"},
    steam_set_achievement{"steam_set_achievement"}, show_debug_message{"show_debug_message"};

} // namespace

} // namespace services::achievements

// qvl_Script_set_achievement(id)
kit::Value Script_set_achievement(kit::Args args)
{
    using namespace services::achievements;
    line(1);
    if (steam_initialised() && steam_stats_ready()) {
        set_ach_steam(args[0]);
    } else {
        line(2);
        show_debug_message("steam not initialized"_s);
    }
    return Value();
}

// qvl_Script_set_ach_steam(id)
kit::Value Script_set_ach_steam(kit::Args args)
{
    using namespace services::achievements;
    line(1);
    steam_set_achievement(args[0]);
    return Value();
}

} // namespace game
