#pragma once
// The background shape spawner of the front-end rooms (title, level select,
// level clear): a grid of 13 by 3 shapes offset by the camera height the game
// manager holds when the spawner's pre-create code runs.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"

namespace game::rooms {

inline void FrontEndSpawner()
{
    using namespace kit;
    line(1); x_count = 13;
    line(2); y_count = 3;
    line(3); y_offset = Value(QV)[cam_h];
}

} // namespace game::rooms
