// The test room oldburrow's placed instances: a parallax control, three
// particle emitters switched on, an exit to room 8, a surface mole and one
// creature that stays where it is placed.

#include "game/kit/Kit.h"
#include "game/rooms/RoomNames.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_oldburrow_0_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

void RoomCC_oldburrow_1_PreCreate()
{
    rooms_w1::Emitter();
}

void RoomCC_oldburrow_2_PreCreate()
{
    rooms_w1::Emitter();
}

void RoomCC_oldburrow_3_PreCreate()
{
    rooms_w1::Emitter();
}

void RoomCC_oldburrow_4_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); next_room = rm_shrewy;
}

void RoomCC_oldburrow_5_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); leash_dist = 4;
    line(2); hearing_range = 4;
}

void RoomCC_oldburrow_6_PreCreate()
{
    using namespace kit;
    using namespace rooms;
    line(1); leash_dist = 0;
}

} // namespace game
