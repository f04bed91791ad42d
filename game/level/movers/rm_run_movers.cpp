// The room code of rm_run_movers, the recorded runs' movers room: the
// platform over the start that runs out while the room's button is down
// (a one-way half run that comes back when it pops up), carrying the saw
// locked to it and hanging the second wrecking ball from it; the platform in
// the pit, which goes down its six tiles and back; the platform high on the
// right that runs into the entrance portal and goes on from the exit; the
// first ball hung beside a fixed mount point, so that it swings.

#include "game/level/movers/PlatformNames.h"
#include "game/level/movers/SpringNames.h"
#include "game/level/movers/WreckNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::movers_room {

using namespace kit;

// The room's button, the platform it drives, and the exit portal.
constexpr int32_t kButton = 107001;
constexpr int32_t kButtonPlatform = 107002;
constexpr int32_t kExit = 107012;

} // namespace level::movers_room

using namespace level::movers_room;

// The button's platform: out three tiles to the right while the button is
// down, back while it is up.
void RoomCC_rm_run_movers_0_PreCreate()
{
    using namespace level::movers;
    line(1);
    movement_axis = integer(1);
    movement_type = integer(2);
    distance = 6;
    line(2);
    button_inst = instance_ref(kButton);
    trigger = Value::String("pressed");
    trigger_type = integer(2);
}

// The pit's platform: down into the pit and back up to the floor.
void RoomCC_rm_run_movers_1_PreCreate()
{
    using namespace level::movers;
    line(1);
    distance = 6;
}

// The platform that the entrance portal sends on to the exit.
void RoomCC_rm_run_movers_2_PreCreate()
{
    using namespace level::movers;
    line(1);
    movement_axis = integer(1);
    distance = 4;
}

void RoomCC_rm_run_movers_3_PreCreate()
{
    using namespace level::movers;
    line(1);
    exit_portal = instance_ref(kExit);
}

void RoomCC_rm_run_movers_4_PreCreate()
{
    using namespace level::movers;
    line(1);
    is_entrance = false;
}

// The first ball: hung from a fixed point up and to the left of it.
void RoomCC_rm_run_movers_5_PreCreate()
{
    using namespace level::wreck;
    line(1);
    mount_x = 240;
    mount_y = 8;
}

// The second ball: hung from the button's platform.
void RoomCC_rm_run_movers_6_PreCreate()
{
    using namespace level::wreck;
    line(1);
    mount_obj = instance_ref(kButtonPlatform);
}

// The saw: on the button's platform, riding with it both ways.
void RoomCC_rm_run_movers_7_PreCreate()
{
    using namespace level::springs;
    line(1);
    lock_x_inst = instance_ref(kButtonPlatform);
    lock_y_inst = instance_ref(kButtonPlatform);
}

} // namespace game
