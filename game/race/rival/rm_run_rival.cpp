// The room code of rm_run_rival, the recorded runs' rival room: the rival
// plays the fixture take, faster than it was recorded, so that it can wait
// at its hold for the player and still finish first.

#include "game/race/rival/RivalNames.h"

namespace game {

void RoomCC_rm_run_rival_0_PreCreate()
{
    using namespace race::rival;
    kit::line(1);
    run = "rival_take.csv"_s;
    line(2);
    rate = 3;
}

// The hold: the rival waits there for the player rather than leaping over.
void RoomCC_rm_run_rival_1_PreCreate()
{
    using namespace race::rival;
    kit::line(1);
    leap = false;
}

} // namespace game
