// The damage notes of the save data's records.

#include "game/core/SaveDamage.h"

#include "game/core/CoreNames.h"

namespace game::core {

namespace save_damage {

namespace {

bool damage_seen = false;

} // namespace

} // namespace save_damage

void NoteSaveDamage(const kit::Value& what)
{
    using namespace kit;
    using namespace save_damage;
    show_debug_message("save data: "_s + what);
    damage_seen = true;
}

bool TakeSaveDamage()
{
    using namespace save_damage;
    const bool seen = damage_seen;
    damage_seen = false;
    return seen;
}

} // namespace game::core
