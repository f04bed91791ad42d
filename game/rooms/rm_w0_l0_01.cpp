// The tutorial's level 0, part 01: the background shape spawner, the
// parallax control and four autodiggers in two pairs, each pair turning
// while its trigger is held down.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// y_offset takes whatever cam_h holds on QV at the moment this runs, so cam_h has to be set before
// this point. The two counts are plain constants and depend on nothing.
void RoomCC_rm_w0_l0_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); y_offset = Value(QV)[cam_h];
    line(2); x_count = 5;
    line(3); y_count = 8;
}

void RoomCC_rm_w0_l0_01_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 1;
}

// First digger of the pair on 101261: direction 3 at rest, 1 while the trigger is held, 3 again on
// release. These are the same four variables that Digger in rm_shrewy.cpp fills; the different
// order has no effect, since no assignment here reads another.
void RoomCC_rm_w0_l0_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); pressed_toggles = false;
    line(2); off_direction = integer(3);
    line(3); on_direction = integer(1);
    line(4); instance = instance_ref(101261);
}

void RoomCC_rm_w0_l0_01_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); pressed_toggles = false;
    line(2); off_direction = integer(0);
    line(3); on_direction = integer(1);
    line(4); instance = instance_ref(101261);
}

// The second pair names 101258 instead, with resting directions 2 and 3, so holding one trigger
// leaves the other pair as it was.
void RoomCC_rm_w0_l0_01_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); pressed_toggles = false;
    line(2); off_direction = integer(2);
    line(3); on_direction = integer(1);
    line(4); instance = instance_ref(101258);
}

void RoomCC_rm_w0_l0_01_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); pressed_toggles = false;
    line(2); off_direction = integer(3);
    line(3); on_direction = integer(1);
    line(4); instance = instance_ref(101258);
}

} // namespace game
