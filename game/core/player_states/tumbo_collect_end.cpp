// Least form of tumbo_collect_end until the player's collect sequence is
// built: of ending the pose, only what the glow behind the player relies on,
// that every glow is removed.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::tumbo_collect_end_stand_in {

kit::Builtin instance_destroy{"instance_destroy"};

} // namespace core::tumbo_collect_end_stand_in

kit::Value Script_tumbo_collect_end(kit::Args)
{
    using namespace kit;
    line(1);
    core::tumbo_collect_end_stand_in::instance_destroy(obj_behind_collect);
    return Value();
}

} // namespace game
