// The damage notes of the save data's records.

#include "game/core/SaveDamage.h"

namespace game::core {

namespace {

using namespace kit;

Builtin show_debug_message{"show_debug_message"};

bool damage_seen = false;

} // namespace

void NoteSaveDamage(const Value& what)
{
    show_debug_message("save data: "_s + what);
    damage_seen = true;
}

bool TakeSaveDamage()
{
    const bool seen = damage_seen;
    damage_seen = false;
    return seen;
}

} // namespace game::core
