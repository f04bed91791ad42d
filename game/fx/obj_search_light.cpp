// obj_search_light: the boss room's search lights. For now a light keeps
// the width its room gives it in `wid` and draws nothing.

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void Object_obj_search_light_Draw_0()
{
}

} // namespace game
