// World 3's third level, part 01: the parallax set-up, the exit to part 02,
// rails that are their own buttons and one on another button, leashed
// enemies, a multiblock region that hides a cart, steel regions, a camera
// shift zone, buttons held for ever and a piece on a trigger.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l3_01_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.1;
    line(2); h_percent = 1;
}

// The exit, to the next part.
void RoomCC_rm_w3_l3_01_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); next_room = rm_w3_l3_02;
}

// A moving rail.
void RoomCC_rm_w3_l3_01_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = self;
    line(2); distance = -8;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
    line(7); return_to_start = true;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_01_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 6;
    line(2); idle_time = 0.5;
}

// A multiblock region.
void RoomCC_rm_w3_l3_01_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_destroy_callback = spawn_hidden_cart;
}

// A moving rail.
void RoomCC_rm_w3_l3_01_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = self;
    line(2); distance = -8;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
    line(7); return_to_start = true;
}

// A moving rail.
void RoomCC_rm_w3_l3_01_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = self;
    line(2); distance = 8;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
    line(7); reverse_on_retrigger = true;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_01_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); idle_time = 0;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_01_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); idle_time = 0;
    line(2); leash_dist = 10;
}

// A destructible region.
void RoomCC_rm_w3_l3_01_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_01_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_01_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_01_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 8;
    line(2); idle_time = 0.5;
}

// A camera shift zone.
void RoomCC_rm_w3_l3_01_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); view_direction = integer(1);
}

// A moving rail.
void RoomCC_rm_w3_l3_01_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = instance_ref(115877);
    line(2); distance = 6;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
}

// A piece held on for ever.
void RoomCC_rm_w3_l3_01_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_time = infinity;
}

// A moving rail.
void RoomCC_rm_w3_l3_01_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = self;
    line(2); distance = 7;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    line(5); max_delay = 0.5;
    line(6); rail_sprite = spr_rail_metal;
    line(7); move_duration_seconds = 0.7;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_01_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 5;
}

// A piece held on for ever.
void RoomCC_rm_w3_l3_01_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_time = infinity;
}

// A piece on a trigger.
void RoomCC_rm_w3_l3_01_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(115894);
}

} // namespace game
