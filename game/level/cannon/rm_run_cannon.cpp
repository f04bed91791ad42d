// The placed instances of rm_run_cannon, the recorded runs' cannon room: a
// still cannon, one that travels a leg along x with a rest at each end, one
// that swings its barrel, one that travels up while a player waits in the
// travelling one (on that cannon's bus), and the autodigger that turns the
// autohole's node path back up into the last hole; of the two overlapping
// look-at zones over the swinging cannon, the first slides without a blend
// margin and the second blends over 32 pixels.

#include "game/core/camera_zones/ZoneNames.h"
#include "game/core/player_states/DigNames.h"
#include "game/level/cannon/CannonNames.h"

namespace game {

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
    button_inst = instance_ref(101002);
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
    blend = 0;
}

void RoomCC_rm_run_cannon_6_PreCreate()
{
    using namespace core::camera_zones;
    line(1);
    blend = 32;
}

} // namespace game
