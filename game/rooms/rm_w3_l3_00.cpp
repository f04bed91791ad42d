// World 3's third level, part 00: the parallax set-up, wrecking balls on
// their mounts, plain and steel regions, a wind emitter, buttons held for
// ever, five pieces on one button, leashed enemies, two multiblock regions
// that throw onions when they break, and the exit to part 01.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l3_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); v_percent = 0.1;
    line(2); h_percent = 1;
}

// A wrecking ball.
void RoomCC_rm_w3_l3_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115488);
}

// A destructible region.
void RoomCC_rm_w3_l3_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A wrecking ball.
void RoomCC_rm_w3_l3_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115499);
}

// A wrecking ball.
void RoomCC_rm_w3_l3_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115504);
}

// A wrecking ball.
void RoomCC_rm_w3_l3_00_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115505);
}

// A wind emitter.
void RoomCC_rm_w3_l3_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    line(6); min_speed = 3;
    line(7); max_speed = 5;
    line(8); spd_ramp = 1;
    line(9); spd_max = 5;
}

// A wrecking ball.
void RoomCC_rm_w3_l3_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115506);
}

// A wrecking ball.
void RoomCC_rm_w3_l3_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115506);
}

// A piece held on for ever.
void RoomCC_rm_w3_l3_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_time = infinity;
}

// A destructible region.
void RoomCC_rm_w3_l3_00_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(115553);
    line(2); has_solid = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A piece held on for ever.
void RoomCC_rm_w3_l3_00_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_time = infinity;
}

// A piece on a trigger.
void RoomCC_rm_w3_l3_00_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(115596);
}

// A destructible region.
void RoomCC_rm_w3_l3_00_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); is_steel = true;
}

// A piece on a trigger.
void RoomCC_rm_w3_l3_00_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(115596);
}

// A piece on a trigger.
void RoomCC_rm_w3_l3_00_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(115596);
}

// A piece on a trigger.
void RoomCC_rm_w3_l3_00_17_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(115596);
}

// A piece on a trigger.
void RoomCC_rm_w3_l3_00_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_button = instance_ref(115596);
}

// A leashed enemy.
void RoomCC_rm_w3_l3_00_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 4;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_00_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); leash_dist = 0;
}

// A multiblock region.
void RoomCC_rm_w3_l3_00_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_destroy_callback = spawn_dropped_onions;
    line(2); args_list = ConstArray(5, 1);
    line(3); is_steel = false;
}

// A multiblock region.
void RoomCC_rm_w3_l3_00_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); on_destroy_callback = spawn_dropped_onions;
    line(2); args_list = ConstArray(5, 1);
}

// The exit, to the next part.
void RoomCC_rm_w3_l3_00_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); next_room = rm_w3_l3_01;
}

} // namespace game
