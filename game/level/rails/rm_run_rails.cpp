// The room code of rm_run_rails, the recorded runs' rail room: the rail that
// the room's button sends six tiles to the right while it is down, and that
// comes back by itself after its wait at the far end, to lie still until it
// is ground again; the loop that the straight arc rail at that far end leads
// into; the half circle over the low floor, a hump with a row of hidden
// onions around it; the wrecking ball hanging still at the room's end.

#include "game/level/movers/WreckNames.h"
#include "game/level/rails/RailNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::rails_room {

using namespace kit;

// The room's button, which drives the moving rail.
constexpr int32_t kButton = 123011;
// The wrecking ball's fixed mount point, straight above its placement, so
// that it hangs at rest.
constexpr double kBallMountX = 1136, kBallMountY = 200;

} // namespace level::rails_room

using namespace level::rails_room;

// The moving rail: out along x while the button is down, back when it pops
// up; at the far end it waits, returns and stays until ground again.
void RoomCC_rm_run_rails_0_PreCreate()
{
    using namespace level::rails;
    line(1);
    movement_axis = integer(1);
    distance = 6;
    line(2);
    button_inst = instance_ref(kButton);
    trigger_type = integer(2);
    return_to_start = true;
}

// The loop: a full circle from its bottom, where the straight arc rail ends.
void RoomCC_rm_run_rails_1_PreCreate()
{
    using namespace level::rails;
    line(1);
    sweep = 360;
    radius = 48;
}

// The half circle: from its left foot up, over and down its right side,
// ridden on its outside, with onions one tile off it.
void RoomCC_rm_run_rails_2_PreCreate()
{
    using namespace level::rails;
    line(1);
    sweep = -180;
    radius = 48;
    has_onions = true;
}

void RoomCC_rm_run_rails_3_PreCreate()
{
    using namespace level::wreck;
    line(1);
    mount_x = kBallMountX;
    mount_y = kBallMountY;
}

} // namespace game
