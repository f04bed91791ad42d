#pragma once
// The verb state of a verb of a player, as the public verb functions reach it.

#include "game/input/Input.h"

namespace game::input {

// statics._playerArray[player].__verbStateArray[verb], read along the path
// (the verb functions keep the player array in their statics).
inline kit::Value VerbStateOf(const kit::Value& statics, const kit::Value& verb, const kit::Value& player)
{
    return kit::ReadPath(statics, {_playerArray, kit::at(player), __verbStateArray, kit::at(verb)});
}

} // namespace game::input
