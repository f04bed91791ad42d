// World 1's third level, part 02: the parallax set-up, autodiggers that keep
// their object's trigger arrangement, two particle emitters, a leashed
// enemy, a critter, the exit to part 03 and a play-tester's note.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// Gives objects placed in one room their own settings, with one function per object, told apart by
// the number in its name. The functions take no arguments and return nothing: they work by
// assigning constants to names declared outside them. None of them reads a setting back or calls
// another function of the file, so each can be edited alone. Inside a body, line() numbers the
// assignments from 1, while the two emitter functions only forward to a shared routine.
void RoomCC_rm_w1_l3_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Both values are fractions despite the word percent in their names: 0.4, not 40.
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

void RoomCC_rm_w1_l3_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Directions are whole-number codes from 0 to 3, wrapped in integer(), while amounts such as
    // leash_dist are plain literals. In this room a digger's two codes always differ, so its on
    // and off states never name the same direction.
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_02_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_02_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_02_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_02_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // This digger and the next two repeat the pairs of functions 1 to 3: off 3 and on 1, off 0 and
    // on 1, off 1 and on 2.
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_02_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_02_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_02_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_02_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The reverse of function 2's pair: that one goes from off 0 to on 1, this one from off 1 to
    // on 0.
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(0);
}

void RoomCC_rm_w1_l3_02_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_02_17_PreCreate()
{
    // No argument is passed, so this emitter cannot differ from the one in function 19 through
    // this call; an edit to the shared routine reaches both.
    rooms_w1::Emitter();
}

void RoomCC_rm_w1_l3_02_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Only the leash length is set; whatever else the enemy holds is left as it was.
    line(1); leash_dist = 4;
}

void RoomCC_rm_w1_l3_02_19_PreCreate()
{
    rooms_w1::Emitter();
}

void RoomCC_rm_w1_l3_02_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Only the left bound is written, as a signed amount, so the right one keeps the value it
    // already had.
    line(1); bounds_left = -40;
}

void RoomCC_rm_w1_l3_02_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // From here to function 26 the six pairs of functions 1 to 6 come again in the same order, so
    // a change meant for both groups has to be made twice.
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_02_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_02_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_02_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_02_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_02_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The target is an identifier and not a quoted string, so a misspelled room name stops the
    // build.
    line(1); next_room = rm_w1_l3_03;
}

void RoomCC_rm_w1_l3_02_28_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The note is plain text: the position and the object name in it are only words, and no code
    // here acts on them.
    line(1); text = "got on top of the level here, walked right to a dead end at x2245. above level play should be intentional and lead somewhere, else cap with obj_nocollide"_s;
}

} // namespace game
