// The player's collect state tumbo_collect, until the player's states are
// built: the music player compares the player's state with it. Nothing runs
// it yet; a call says what is missing instead of doing nothing silently.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::tumbo_collect_stand_in {

namespace {

kit::Builtin show_error{"show_error"};

} // namespace

} // namespace core::tumbo_collect_stand_in

// qvl_Script_tumbo_collect()
kit::Value Script_tumbo_collect(kit::Args)
{
    using namespace kit;
    line(1);
    core::tumbo_collect_stand_in::show_error("tumbo_collect: the player's collect state is not built yet"_s, true);
    return Value();
}

} // namespace game
