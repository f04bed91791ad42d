// World 3's third level, part 02: the parallax set-up, the exit to part 03,
// leashed enemies, wrecking balls, regions, rails that are their own
// buttons, saw blades locked to other pieces, wind emitters, a multiblock
// region that hides a cart, the platform portals, eleven grind rails and a
// sensor region.

#include "game/kit/Kit.h"
#include "game/rooms/LevelRoomsW3Names.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

// The parallax control.
void RoomCC_rm_w3_l3_02_0_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The numbers passed to line() start again at 1 in each function and rise by one per
    // assignment, so a setting added in the middle means renumbering those after it. The two
    // percentages match those in parts 00 and 01 of this level, so a change here alone would make
    // this part differ from the ones before it.
    line(1); v_percent = 0.1;
    line(2); h_percent = 1;
}

// The exit, to the next part.
void RoomCC_rm_w3_l3_02_1_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // This only stores the target room; no room change happens in this function.
    line(1); next_room = rm_w3_l3_03;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_02_2_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); idle_time = 0.5;
    // At 13 this is the longest leash set in this level's parts 00 to 02; the others range from 0
    // to 10.
    line(2); leash_dist = 13;
}

// A wrecking ball.
void RoomCC_rm_w3_l3_02_3_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The mount is named by a fixed instance id, so the number has to follow if the mount is
    // replaced by an instance with another id.
    line(1); mount_obj = instance_ref(115923);
}

// A destructible region.
void RoomCC_rm_w3_l3_02_4_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Only has_solid is written. is_steel and trigger_inst keep whatever values they had before
    // this function ran.
    line(1); has_solid = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_02_5_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); has_solid = true;
}

// A wrecking ball.
void RoomCC_rm_w3_l3_02_6_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115925);
}

// A moving rail.
void RoomCC_rm_w3_l3_02_7_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // self is the instance this code runs for, so the rail is its own button and the same line
    // works on another rail without an id to update.
    line(1); button_inst = self;
    // The sign picks the direction along the axis: this rail uses -8 and the next one 8 on the
    // same axis value.
    line(2); distance = -8;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    // No finite delay is greater than infinity, so a comparison against this limit is never passed
    // by waiting.
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
    line(7); return_to_start = true;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_8_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = self;
    line(2); distance = 8;
    line(3); movement_axis = integer(2);
    line(4); trigger_type = integer(2);
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
    line(7); return_to_start = true;
    // The rail above has the same length of travel but sets no duration. Here 8 units in 2 seconds
    // gives an average of 4 units per second.
    line(8); move_duration_seconds = 2;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_9_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); button_inst = self;
    line(2); distance = -8;
    // The axis value is 0 here, against 2 for the two rails above, so the -8 applies along a
    // different axis from theirs.
    line(3); movement_axis = integer(0);
    line(4); trigger_type = integer(2);
    line(5); max_delay = infinity;
    line(6); rail_sprite = spr_rail_metal;
    // return_to_start is not written for this rail, unlike the two above, so it keeps the value it
    // already had.
    line(7); move_duration_seconds = 2;
}

// A saw blade.
void RoomCC_rm_w3_l3_02_10_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The two saw blades have offsets of opposite sign and unequal size, -164 here and 124 on the
    // next, so they are not mirror images and each has to be tuned by itself.
    line(1); dist_x = -164;
    line(2); lock_y_inst = instance_ref(115927);
}

// A saw blade.
void RoomCC_rm_w3_l3_02_11_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); dist_x = 124;
    // Instance 115952 is also the trigger_inst of two regions in this room, so replacing or
    // removing it affects this blade and both regions.
    line(2); lock_y_inst = instance_ref(115952);
}

// A wrecking ball.
void RoomCC_rm_w3_l3_02_12_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); mount_obj = instance_ref(115957);
}

// A region on a trigger.
void RoomCC_rm_w3_l3_02_13_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // This is the same instance that the second saw blade takes as lock_y_inst. The last region in
    // the file uses it as its trigger too, so one instance serves both regions.
    line(1); trigger_inst = instance_ref(115952);
}

// A wind emitter.
void RoomCC_rm_w3_l3_02_14_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Both wind emitters in this room carry the same nine values, each with its own copy. A change
    // meant for both has to be made twice.
    line(1); signal_name = "on"_s;
    line(2); fx_obj = obj_newspaper;
    line(3); period = 1.7;
    line(4); fx_count = 12;
    line(5); emitter_type = integer(2);
    line(6); min_speed = 3;
    line(7); max_speed = 5;
    line(8); spd_ramp = 1;
    // spd_max equals max_speed, both 5. They are separate variables, so raising one does not raise
    // the other.
    line(9); spd_max = 5;
}

// A multiblock region.
void RoomCC_rm_w3_l3_02_15_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The function is stored, not called, so nothing is spawned at this point. No args_list is
    // given, unlike the onion regions of part 00, which pass one with their callback.
    line(1); on_destroy_callback = spawn_hidden_cart;
}

// A leashed enemy.
void RoomCC_rm_w3_l3_02_16_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); idle_time = 0.5;
}

// A wind emitter.
void RoomCC_rm_w3_l3_02_17_PreCreate()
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

// A platform portal.
void RoomCC_rm_w3_l3_02_18_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // The link is written on this side only: this portal names its exit by id, while the other
    // portal's code names no partner.
    line(1); exit_portal = instance_ref(115992);
}

// A platform portal.
void RoomCC_rm_w3_l3_02_19_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Only this portal writes is_entrance. The one above leaves it at its earlier value and sets
    // exit_portal instead.
    line(1); is_entrance = false;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_20_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // This rail and the ten after it get the same seven values, each from its own function. To
    // keep them moving alike, change distance, duration and axis in all eleven.
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    // Covering 60 units in 15 seconds averages 4 units per second, the same rate as the earlier
    // rails that go 8 units in 2 seconds. Changing distance without the duration changes the
    // speed: -30 would halve it.
    line(4); move_duration_seconds = 15;
    // The trigger type is the same as on the self-triggered rails, but button_inst and max_delay
    // are not written here, so both stay as they were.
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_21_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_22_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_23_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_24_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_25_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_26_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_27_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_28_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_29_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A moving rail.
void RoomCC_rm_w3_l3_02_30_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // This is the last of the eleven matching rails; a rail left out of an edit to the set would
    // no longer keep step with the others.
    line(1); ignore_cull_test = true;
    line(2); movement_axis = integer(1);
    line(3); distance = -60;
    line(4); move_duration_seconds = 15;
    line(5); trigger_type = integer(2);
    line(6); can_spawn_onions = false;
    line(7); rail_sprite = spr_rail_metal;
}

// A sensor region.
void RoomCC_rm_w3_l3_02_31_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // col_objs takes an array even for a single object, so another kind of object is added as a
    // further element.
    line(1); col_objs = Array(obj_tumbo);
}

// A destructible region.
void RoomCC_rm_w3_l3_02_32_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Five steel regions in this room have this pair of settings, and none of the five sets a
    // trigger_inst.
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_02_33_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // This region and the next share trigger 115993, so both depend on the same instance. Neither
    // sets ignore_cull_test, unlike the other steel regions here.
    line(1); trigger_inst = instance_ref(115993);
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_02_34_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); trigger_inst = instance_ref(115993);
    line(2); is_steel = true;
}

// A wrecking ball.
void RoomCC_rm_w3_l3_02_35_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // Each wrecking ball in this room names a different mount, so this id is not shared with
    // another ball.
    line(1); mount_obj = instance_ref(116026);
}

// A destructible region.
void RoomCC_rm_w3_l3_02_36_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_02_37_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_02_38_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A destructible region.
void RoomCC_rm_w3_l3_02_39_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    line(1); ignore_cull_test = true;
    line(2); is_steel = true;
}

// A region on a trigger.
void RoomCC_rm_w3_l3_02_40_PreCreate()
{
    using namespace kit;
    using namespace rooms_w3;
    // is_steel and has_solid are left alone here, just as in the other region tied to this
    // trigger, so the two are set up alike.
    line(1); trigger_inst = instance_ref(115952);
}

} // namespace game
