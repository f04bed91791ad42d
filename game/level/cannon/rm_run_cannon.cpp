// The placed instances of rm_run_cannon, the recorded runs' cannon room: a
// still cannon aimed up at the line of one that travels a leg along x with
// a rest at each end and aims down at the holes below its leg; one that
// swings its barrel over the look-at zones; one that rises while a player
// waits in the travelling one (it reads that cannon's bus); a slime cannon
// that keeps to a short stretch of floor and swallows without hurting; and
// the autodigger that turns the autohole's node path back up into the hole
// beside it. Of the camera zones, the two overlapping ones frame the view
// (look-at zones) and the third shifts it to the right, blended over 32
// pixels from its edges.

#include "game/core/camera_zones/ZoneNames.h"
#include "game/core/player_states/DigNames.h"
#include "game/level/cannon/CannonNames.h"

namespace game {

namespace level::run_cannon_room {

// The slime cannon's own variable definitions this room sets.
kit::Var hurts{"hurts"}, area_left{"area_left"}, area_right{"area_right"};

} // namespace level::run_cannon_room

void RoomCC_rm_run_cannon_0_PreCreate()
{
    using namespace level::cannon;
    line(1);
    rotation_amt = 0;
}

void RoomCC_rm_run_cannon_1_PreCreate()
{
    using namespace level::cannon;
    line(1);
    movement_axis = integer(1);
    distance = 8;
    period = 2;
    line(2);
    wait_period = 0.5;
    rotation_amt = 0;
}

void RoomCC_rm_run_cannon_2_PreCreate()
{
    using namespace level::cannon;
    line(1);
    continuous_turn = false;
    rotation_amt = 120;
    period = 1.5;
}

void RoomCC_rm_run_cannon_3_PreCreate()
{
    using namespace level::cannon;
    line(1);
    button_inst = instance_ref(127002);
    line(2);
    movement_axis = integer(2);
    distance = -4;
    rotation_amt = 0;
}

void RoomCC_rm_run_cannon_4_PreCreate()
{
    using namespace player_dig;
    line(1);
    off_direction = integer(1);
    on_direction = integer(1);
}

void RoomCC_rm_run_cannon_5_PreCreate()
{
    using namespace core::camera_zones;
    line(1);
    lock = true;
}

void RoomCC_rm_run_cannon_6_PreCreate()
{
    using namespace core::camera_zones;
    line(1);
    blend = 32;
    view_direction = integer(2);
}

void RoomCC_rm_run_cannon_7_PreCreate()
{
    using namespace level::cannon;
    using namespace level::run_cannon_room;
    line(1);
    hurts = false;
    area_left = 584;
    area_right = 616;
}

void RoomCC_rm_run_cannon_8_PreCreate()
{
    using namespace core::camera_zones;
    line(1);
    lock = true;
}

} // namespace game
