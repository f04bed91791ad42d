// The recording tools' test room: the world 1 race course as the race room
// lays it out, its pieces at their objects' defaults, and past the finish the
// segment markers the tools' tests record and preview (1, 2, 2b, 3 and a
// rekey area of segment 2) with the level pieces segment 2's presets name: a
// button, a portcullis and a rail on it, a chain-reaction cluster, a
// destructible block and a race gate.

#include "game/kit/Kit.h"
#include "game/race/rooms/RaceRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace race_rooms::tools_room {

// The presets' button, by its id in the room.
constexpr int32_t kButton = 132208;

} // namespace race_rooms::tools_room

// A segment marker.
void RoomCC_rm_tools_race_0_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 1;
    line(2); kind = "seg"_s;
}

// A segment marker, with the level pieces its presets name.
void RoomCC_rm_tools_race_1_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 2;
    line(2); kind = "seg"_s;
    line(3); vars = "B=inst_B,P=inst_P,R=inst_R,C=inst_C,D=inst_D,G=inst_G"_s;
}

// A segment marker: segment 2's branch b.
void RoomCC_rm_tools_race_2_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 2;
    line(2); kind = "seg"_s;
    line(3); branch = "b"_s;
}

// A segment marker.
void RoomCC_rm_tools_race_3_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 3;
    line(2); kind = "seg"_s;
    line(3); lead = 48;
}

// A rekey marker of segment 2.
void RoomCC_rm_tools_race_4_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); seg = 2;
    line(2); kind = "rekey"_s;
}

// The portcullis on the presets' button.
void RoomCC_rm_tools_race_5_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); button_inst = instance_ref(tools_room::kButton);
    line(2); delay = 0.5;
}

// The rail the presets' button sends to its end.
void RoomCC_rm_tools_race_6_PreCreate()
{
    using namespace kit;
    using namespace race_rooms;
    line(1); button_inst = instance_ref(tools_room::kButton);
    line(2); trigger_type = integer(2);
}

} // namespace game
