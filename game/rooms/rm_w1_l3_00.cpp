// World 1's third level, part 00: the parallax set-up, a particle emitter,
// autodiggers in groups on three triggers and a few on none, a surface mole
// that sees three tiles and the exit to part 01.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w1_l3_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.4;
    line(2); h_percent = 0.6;
}

// Emitter takes no argument, unlike the DirectedEmitter calls of the second level, so this room
// has nothing of its own to tune. rm_w1_l3_01.cpp calls the same helper, and a change inside it
// reaches both rooms.
void RoomCC_rm_w1_l3_00_1_PreCreate()
{
    rooms_w1::Emitter();
}

// First of six diggers, numbers 2 to 7, on trigger 105778. One press moves the six at once:
// numbers 2 and 3 turn to 1, numbers 4, 5 and 6 turn away from 1, and number 7 goes from 2 to 3.
// Releasing the trigger puts them back, so the trigger changes a whole route and not a single
// digger.
void RoomCC_rm_w1_l3_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(105778);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(105778);
    line(4); pressed_toggles = false;
}

// The reverse of number 2: it rests at 1 and goes to 3 while held, where number 2 rests at 3 and
// goes to 1. The two swap directions on the same press, so exchanging off and on in one of them
// would make both point the same way.
void RoomCC_rm_w1_l3_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(105778);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(0);
    line(3); instance = instance_ref(105778);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(105778);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(105778);
    line(4); pressed_toggles = false;
}

// First of four in a row, numbers 8 to 11, that set both directions and pressed_toggles but no
// instance. This code ties them to no trigger, so a press of 105778 or 105802 is not wired to them
// here.
void RoomCC_rm_w1_l3_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(2);
    line(3); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(2);
    line(2); on_direction = integer(1);
    line(3); pressed_toggles = false;
}

// First of eight diggers, numbers 12 to 19, on trigger 105802. While it is held, numbers 12, 13
// and 17 point to 1, while 14, 18 and 19 leave 1; numbers 15 and 16 turn between the other
// directions, 0 to 3 and 3 to 2. Trigger 106177 in rm_w1_l3_01.cpp drives eight diggers with the
// same directions in the same order.
void RoomCC_rm_w1_l3_00_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

// Same directions and trigger as number 13. The two differ only in which instance of the room runs
// them, so both are needed.
void RoomCC_rm_w1_l3_00_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
    line(3); instance = instance_ref(105802);
    line(4); pressed_toggles = false;
}

// Numbers 20 to 23 set the two directions alone. Neither instance nor pressed_toggles is given, so
// for both they keep the values they have elsewhere, unlike numbers 8 to 11, which still set
// pressed_toggles to false.
void RoomCC_rm_w1_l3_00_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_00_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
}

void RoomCC_rm_w1_l3_00_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(3);
}

void RoomCC_rm_w1_l3_00_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(1);
    line(2); on_direction = integer(2);
}

void RoomCC_rm_w1_l3_00_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); leash_dist = 5;
    // Shorter than the leash: a vision_range of 3 against a leash_dist of 5. The two are set
    // separately, so changing one does not adjust the other.
    line(2); vision_range = 3;
}

// The only digger in this room on 105790, so this trigger can be changed without touching the
// groups of six and eight.
void RoomCC_rm_w1_l3_00_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(0);
    line(2); on_direction = integer(1);
    line(3); instance = instance_ref(105790);
    line(4); pressed_toggles = false;
}

// Like numbers 8 to 11, it sets pressed_toggles but no instance, although it comes after the
// digger on 105790 and does not belong to that trigger.
void RoomCC_rm_w1_l3_00_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); off_direction = integer(3);
    line(2); on_direction = integer(1);
    line(3); pressed_toggles = false;
}

void RoomCC_rm_w1_l3_00_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); next_room = rm_w1_l3_01;
}

} // namespace game
