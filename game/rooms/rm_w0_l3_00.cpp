// The tutorial's level 3, part 00: the parallax set-up, two metal rails
// (one its own trigger, waiting without end), breakable regions that drop
// onions or the hidden cart, an emitter of paper, two wrecking balls on
// their mounts, two moving pieces and a leashed creature.

#include "game/kit/Kit.h"
#include "game/rooms/WorldOneRoomNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

void RoomCC_rm_w0_l3_00_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); v_percent = 0.1;
    line(2); h_percent = 1;
}

void RoomCC_rm_w0_l3_00_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); rail_sprite = spr_rail_metal;
}

void RoomCC_rm_w0_l3_00_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Only stores the function; nothing is dropped while this code runs. The arguments wait beside
    // it in args_list, so the two lines belong together and a change of callback calls for a look
    // at the list.
    line(1); on_destroy_callback = spawn_dropped_onions;
    line(2); args_list = ConstArray(5, 1);
    line(3); is_steel = true;
}

void RoomCC_rm_w0_l3_00_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Same callback and arguments as the region above, but is_steel is not set here, so that flag
    // keeps whatever value it has elsewhere.
    line(1); on_destroy_callback = spawn_dropped_onions;
    line(2); args_list = ConstArray(5, 1);
}

void RoomCC_rm_w0_l3_00_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); trigger_inst = instance_ref(101345);
    line(2); on_destroy_callback = spawn_dropped_onions;
    // Arguments go by position: undefined fills the third place so that 240 stays the fourth.
    // Taking it out would move 240 into the third place.
    line(3); args_list = ConstArray(30, 2, undefined, 240);
}

void RoomCC_rm_w0_l3_00_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); fx_obj = obj_paper;
    line(2); fx_count = 3;
    line(3); period = 1.5;
    line(4); duration = 0;
    // min_speed and max_speed give a range from 1.5 to 4, while spd_ramp and spd_max below are
    // separate variables; spd_max at 2.5 lies inside that range and does not replace max_speed.
    line(5); min_speed = 1.5;
    line(6); max_speed = 4;
    line(7); spd_ramp = 0.5;
    line(8); spd_max = 2.5;
    line(9); ignore_cull_test = true;
    line(10); signal_name = "on"_s;
    line(11); emitter_type = integer(2);
}

void RoomCC_rm_w0_l3_00_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // self is the instance this code runs for, so the rail names itself where the regions with a
    // trigger_inst name another instance by number. No id has to be kept in step with the room
    // here.
    line(1); button_inst = self;
    line(2); distance = 9.5;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    // No finite delay ever reaches infinity, so this limit can't run out. A large number in its
    // place would only put the end off.
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
}

void RoomCC_rm_w0_l3_00_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The one callback in this room set without an args_list, so this code hands spawn_hidden_cart
    // no arguments of its own.
    line(1); on_destroy_callback = spawn_hidden_cart;
}

void RoomCC_rm_w0_l3_00_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_destroy_callback = spawn_dropped_onions;
    line(2); args_list = ConstArray(5, 1);
}

void RoomCC_rm_w0_l3_00_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); is_steel = true;
}

void RoomCC_rm_w0_l3_00_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Sets a trigger and no callback. The id differs from the 101345 used by the onion region
    // above, so the two answer to separate triggers.
    line(1); trigger_inst = instance_ref(101367);
}

void RoomCC_rm_w0_l3_00_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); chain_length = 11;
    line(2); mount_x = 360;
    line(3); mount_y = 84;
    // The mount is given both as a point, 360 by 84, and as an instance. If the mount is moved in
    // the room, check the two coordinates along with this id.
    line(4); mount_obj = instance_ref(101331);
    line(5); mass = 100;
    line(6); has_drag = true;
    line(7); ignore_cull_test = true;
    line(8); ignore_owp = true;
}

void RoomCC_rm_w0_l3_00_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); movement_type = integer(0);
    line(4); distance = 20;
    line(5); move_duration_seconds = 3;
}

void RoomCC_rm_w0_l3_00_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // The second ball names its mount by instance alone: mount_x, mount_y, mass and has_drag are
    // not set here, so the values given to the first ball do not carry over.
    line(1); mount_obj = instance_ref(101378);
    line(2); ignore_cull_test = true;
    line(3); chain_length = 8;
}

void RoomCC_rm_w0_l3_00_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); on_destroy_callback = spawn_dropped_onions;
    line(2); args_list = ConstArray(5, 1);
    line(3); is_steel = true;
}

void RoomCC_rm_w0_l3_00_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    line(1); leash_dist = 6;
}

void RoomCC_rm_w0_l3_00_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w1;
    // Written out as false, while the other moving piece sets it to true: this piece stays subject
    // to culling and that one is exempt.
    line(1); ignore_cull_test = false;
    line(2); movement_axis = integer(2);
    line(3); move_duration_seconds = 2;
    // The sign is part of the value: the other distances in this room, 9.5 and 20, are positive,
    // and this one is negative.
    line(4); distance = -3;
}

} // namespace game
