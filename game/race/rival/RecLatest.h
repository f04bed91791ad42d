#pragma once
// The run recorder's answer to "which take was recorded last", as the
// rival and its switch ask it.

#include "game/kit/Value.h"

namespace game::race::rival {

// The file name of the most recently recorded take, or "" when there is none.
kit::Value RecLatestPath();

} // namespace game::race::rival
