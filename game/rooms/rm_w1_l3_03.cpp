// World 1's third level, part 03, its last: the parallax set-up, two
// critters each held on one side, autodiggers without a trigger (the first
// eight given their `on` direction first), a particle emitter and three
// leashed enemies. No exit value: the part ends the level another way.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// Assigns per-object constants for one room, in functions that share nothing but the outside names
// they write to. Each body sets only the fields in which its object departs from what it already
// holds, so a field left out is untouched. Within a body the assignments do not depend on one
// another, and line() must stay in step with their order. The emitter is the exception, being set
// up wholly by a shared call.
void RoomCC_rm_w1_l3_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The same pair as in part 02; edit both rooms together if the two parts are to keep matching.
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

void RoomCC_rm_w1_l3_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Zero is written out, which is not the same as leaving the line away: without it the field
    // would keep its earlier value. The right bound is not touched here.
    line(1); bounds_left = 0;
}

void RoomCC_rm_w1_l3_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The mirror case of the function before: zero on the right, with the left bound untouched.
    line(1); bounds_right = 0;
}

void RoomCC_rm_w1_l3_03_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Read the names and not the positions when comparing diggers: on comes first here, off comes
    // first from function 12 onward.
    line(1); on_direction = integer(1);
    line(2); off_direction = integer(3);
}

void RoomCC_rm_w1_l3_03_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_direction = integer(1);
    line(2); off_direction = integer(2);
}

void RoomCC_rm_w1_l3_03_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_direction = integer(0);
    line(2); off_direction = integer(3);
}

void RoomCC_rm_w1_l3_03_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_direction = integer(1);
    line(2); off_direction = integer(0);
}

void RoomCC_rm_w1_l3_03_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // On 2 is paired with off 3 here, while function 16 pairs the same on code with off 1.
    line(1); on_direction = integer(2);
    line(2); off_direction = integer(3);
}

void RoomCC_rm_w1_l3_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_direction = integer(1);
    line(2); off_direction = integer(2);
}

void RoomCC_rm_w1_l3_03_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_direction = integer(0);
    line(2); off_direction = integer(1);
}

void RoomCC_rm_w1_l3_03_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_direction = integer(3);
    line(2); off_direction = integer(1);
}

void RoomCC_rm_w1_l3_03_11_PreCreate()
{
    // The same shared routine that part 02 calls for its emitters, so a change to it is felt in
    // both rooms.
    rooms_w1::Emitter();
}

void RoomCC_rm_w1_l3_03_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Functions 12 to 15 carry the same pairs as 3 to 6 with the two lines swapped: this one, off
    // 3 and on 1, equals function 3.
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_03_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_03_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(0);
}

void RoomCC_rm_w1_l3_03_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_03_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_03_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Holds the same values as function 10, off 1 and on 3.
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_03_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The three enemies differ only in this number: 3 here, then 5, then 2.
    line(1); leash_dist = 3;
}

void RoomCC_rm_w1_l3_03_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); leash_dist = 5;
}

void RoomCC_rm_w1_l3_03_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); leash_dist = 2;
}

} // namespace game
