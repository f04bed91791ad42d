// World 3's third level, part 03, its last: the parallax set-up, plain and
// steel regions, some on sensor regions, leashed enemies, a wrecking ball,
// a rail that is its own button and a saw blade. No exit value: the level
// ends at the cage.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l3_03_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.1;
    line(2); h_percent = 1;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = false;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = false;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_03_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 4;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_03_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 6;
    line(2); idle_time = 0.3;
}

// A wrecking ball.
void RoomCC_rm_w3_l3_03_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(116239);
}

// A destructible region.
void RoomCC_rm_w3_l3_03_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A moving rail.
void RoomCC_rm_w3_l3_03_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = self;
    line(2); distance = 8;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
    line(7); move_duration_seconds = 2;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116303);
    line(2); is_steel = false;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116303);
    line(2); is_steel = true;
}

// A sensor region.
void RoomCC_rm_w3_l3_03_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); col_objs = Array(obj_tumbo);
    line(2); time_frames = 10;
}

// A sensor region.
void RoomCC_rm_w3_l3_03_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); col_objs = Array(obj_tumbo);
    line(2); time_frames = 10;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116307);
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116307);
    line(2); is_steel = false;
}

// A sensor region.
void RoomCC_rm_w3_l3_03_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); col_objs = Array(obj_tumbo);
    line(2); time_frames = 10;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116310);
    line(2); is_steel = false;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_28_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116310);
    line(2); is_steel = false;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_29_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116315);
    line(2); is_steel = false;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_30_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(116316);
    line(2); is_steel = false;
}

// A sensor region.
void RoomCC_rm_w3_l3_03_31_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); col_objs = Array(obj_tumbo);
    line(2); time_frames = 10;
}

// A sensor region.
void RoomCC_rm_w3_l3_03_32_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); col_objs = Array(obj_tumbo);
    line(2); time_frames = 10;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_33_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = false;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_03_34_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = false;
    line(2); is_steel = true;
}

// A saw blade.
void RoomCC_rm_w3_l3_03_35_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); dist_x = 64;
}

} // namespace game
