// The title room's code: its background shape spawner, and the room's own
// code, which only reads the first element of layer "Assets_1" (an empty
// layer is an error naming the room) and visits the game manager without
// changing anything.

#include "game/kit/Kit.h"
#include "game/rooms/FrontEndSpawner.h"
#include "game/rooms/RoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_title_0_PreCreate()
{
    rooms::FrontEndSpawner();
}

void Room_rm_title_Create()
{
    using namespace kit;
    using namespace rooms;
    line(2);
    const Value element = array_get(layer_get_all_elements("Assets_1"_s), 0.0);
    with(QV, [&] { line(4); });
}

} // namespace game
