#pragma once
// The verb state of a verb of a player, as the public verb functions reach it.

#include "game/input/Input.h"

namespace game::input {

// playerArray[player].__verbStateArray[verb]
inline kit::Value VerbStateOf(const kit::Value& playerArray, const kit::Value& verb, const kit::Value& player)
{
    return playerArray[player][__verbStateArray][verb];
}

} // namespace game::input
