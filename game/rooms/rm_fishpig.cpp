// The fishpig boss room rm_fishpig: its placed instances' values, and the
// room creation code that readies the cage's sequence where the boss will
// drop it, held on its first frame until the boss's death plays it.

#include <limits>

#include "game/kit/Kit.h"
#include "game/rooms/ArenaEmitter.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace rooms::fishpig {

using namespace kit;

// The variables the placed instances set.
inline Var button_inst{"button_inst"}, can_spawn_onions{"can_spawn_onions"}, col_objs{"col_objs"}, custom_values{"custom_values"},
    distance{"distance"}, emitter_type{"emitter_type"}, enabled_on_press{"enabled_on_press"},
    exit_portal{"exit_portal"}, fuse_time{"fuse_time"}, fx_count{"fx_count"}, fx_obj{"fx_obj"},
    has_drag{"has_drag"}, has_solid{"has_solid"}, ignore_cull_test{"ignore_cull_test"},
    ignore_owp{"ignore_owp"}, is_entrance{"is_entrance"}, is_steel{"is_steel"}, liquid_type{"liquid_type"},
    max_speed{"max_speed"}, min_speed{"min_speed"}, mount_obj{"mount_obj"}, move_duration_seconds{"move_duration_seconds"},
    movement_axis{"movement_axis"}, obj_to_target{"obj_to_target"}, on_press{"on_press"}, on_time{"on_time"},
    period{"period"}, shrink_speed{"shrink_speed"}, signal_bus{"signal_bus"}, signal_name{"signal_name"},
    signal_obj{"signal_obj"}, signal_type{"signal_type"}, signalling_inst{"signalling_inst"},
    spd_max{"spd_max"}, spd_ramp{"spd_ramp"}, sprite{"sprite"}, sprite_index{"sprite_index"},
    tiles{"tiles"}, tileset{"tileset"}, time_falloff_percent{"time_falloff_percent"}, time_to_max_pressure{"time_to_max_pressure"},
    top_max_time{"top_max_time"}, trigger{"trigger"}, trigger_button{"trigger_button"}, trigger_inst{"trigger_inst"},
    trigger_turns_on{"trigger_turns_on"}, trigger_type{"trigger_type"}, value_on_true{"value_on_true"}, variable_endd{"variable_endd"},
    variable_follow{"variable_follow"}, variable_following{"variable_following"}, variable_to_set{"variable_to_set"}, variable_x_offset{"variable_x_offset"},
    victory_sprite{"victory_sprite"}, view_direction{"view_direction"}, wid{"wid"};
// Unlike the list above, these two are not set by the placed instances here; the room creation
// code reads them from the boss.
inline Var cage_x{"cage_x"}, cage_y{"cage_y"};
// A GlobalVar, so the flag belongs to the whole game and not to the instance or room that reads
// it.
inline GlobalVar booted{"booted"};

// These runtime functions are used only by Room_rm_fishpig_Create, which takes them in the order
// get layer, create, get instance, override, pause.
inline Builtin layer_get_id{"layer_get_id"}, layer_sequence_create{"layer_sequence_create"},
    layer_sequence_get_instance{"layer_sequence_get_instance"},
    sequence_instance_override_object{"sequence_instance_override_object"}, layer_sequence_pause{"layer_sequence_pause"};

// Stands for a time that never runs out: every finite count compares below it. The instances below
// use it for on_time and top_max_time.
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The room's cage, bound to the cage sequence's track of obj_cage.
inline constexpr int32_t kCage = 100737;

// A crate crusher that updates off camera too.
void CrusherOffCamera()
{
    // Eleven placed instances share this one setting, so a value added here reaches all of them.
    line(1);
    ignore_cull_test = true;
}

// A steel multiblock drawn with the destructible tiles, kept updating off camera.
void SteelMultiblockTiles()
{
    line(1);
    ignore_cull_test = true;
    line(2);
    // Twelve indices in four runs of three: 367 to 369, 391 to 393 twice, then 415 to 417. The
    // distinct runs lie 24 apart (367 + 24 = 391, 391 + 24 = 415). They are indices into the
    // tileset named below, so the two assignments have to change together.
    tiles = Array(integer(367), integer(368), integer(369), integer(391), integer(392), integer(393), integer(391), integer(392), integer(393), integer(415), integer(416), integer(417));
    line(3);
    tileset = ts_destructible;
}

// A sensor region that senses object 7.
void SensorOfObject7()
{
    line(1);
    // The variable takes a list, so even a single object is wrapped in an array.
    col_objs = Array(obj_object_007);
}

// A moving rail that sinks 60 px over 15 s when its trigger fires, kept updating off camera.
void LoweringRail()
{
    line(1);
    ignore_cull_test = true;
    line(2);
    movement_axis = integer(1);
    line(3);
    // With the duration below this is 60 px in 15 s, or 4 px a second on average. Changing only
    // one of the two numbers changes the speed. Twenty-four rails share the set-up, numbers 28 to
    // 48 and 66 to 68.
    distance = integer(-60);
    line(4);
    move_duration_seconds = integer(15);
    line(5);
    // The trigger type is set here but no button_inst, so each rail keeps whatever that variable
    // holds otherwise. Instances 51 and 52 use the same type and do name their button.
    trigger_type = integer(2);
    line(6);
    can_spawn_onions = false;
}

// A steel breakable region kept updating off camera.
void SteelRegion()
{
    line(1);
    ignore_cull_test = true;
    line(2);
    // trigger_inst is deliberately absent from this set-up and keeps its existing value;
    // UntriggeredSteelRegion is the variant that overwrites it with noone.
    is_steel = true;
}

// A search light 18 wide.
void SearchLight()
{
    line(1);
    // Shared by the twelve instances 104 to 115, so one edit resizes all of them.
    wid = integer(18);
}

// A phwish that lives in the slime, kept updating off camera.
void PhwishInSlime()
{
    line(1);
    // The liquid is given as an object type and not as one placed pool, so no instance id has to
    // be kept in step here.
    liquid_type = obj_slime_pool;
    line(2);
    ignore_cull_test = true;
}

// A sensor region that senses the player.
void SensorOfTumbo()
{
    line(1);
    // The same list form as SensorOfObject7, with the player's object as its one entry.
    col_objs = Array(obj_tumbo);
}

// A steel breakable region no trigger breaks, kept updating off camera.
void UntriggeredSteelRegion()
{
    line(1);
    ignore_cull_test = true;
    line(2);
    is_steel = true;
    line(3);
    // Writing noone is not the same as leaving the variable alone: it replaces any value the
    // object would otherwise have. has_solid is left as it is.
    trigger_inst = noone;
}

// A steel breakable region with a solid, broken by switch 100842.
void SteelRegionOnSwitch()
{
    line(1);
    // Instance 122 names the same switch as its trigger_button, so these regions and that instance
    // hang on one switch. This set-up does not touch ignore_cull_test, unlike the other two steel
    // region helpers.
    trigger_inst = instance_ref(100842);
    line(2);
    is_steel = true;
    line(3);
    has_solid = true;
}

// A steel multiblock drawn with the destructible tiles that ignores one-way platforms, kept updating off camera.
void SteelMultiblockTilesOverPlatforms()
{
    line(1);
    ignore_cull_test = true;
    line(2);
    // A second copy of the list in SteelMultiblockTiles. The two have to stay equal if blocks of
    // both kinds are to look alike.
    tiles = Array(integer(367), integer(368), integer(369), integer(391), integer(392), integer(393), integer(391), integer(392), integer(393), integer(415), integer(416), integer(417));
    line(3);
    tileset = ts_destructible;
    line(4);
    ignore_owp = true;
}

// A geyser that builds up in 6 s, holds its top half a second and shrinks at 30.
void QuickGeyser()
{
    line(1);
    shrink_speed = integer(30);
    line(2);
    // Six seconds of build-up and the half second at the top make 6.5 s before the shrinking
    // starts.
    time_to_max_pressure = integer(6);
    line(3);
    top_max_time = 0.5;
}

// A falling wall drawn with the alternate sprite, falling to `end`.
void FallingWallTo(int64_t end)
{
    line(1);
    // The callers pass 96, 176 or 304. The number is stored as an integer value, as given, without
    // any scaling or offset from the wall's own position.
    variable_endd = integer(end);
    line(2);
    sprite_index = spr_falling_wall_alt;
}

} // namespace rooms::fishpig

// Room creation code: with the save data loaded, the cage sequence on
// "Instances" at the boss's cage position, the room's cage in place of the
// sequence's own, held on its first frame.
void Room_rm_fishpig_Create()
{
    using namespace rooms::fishpig;
    line(1);
    // While the flag is false the function leaves before it touches the boss or the layer, so no
    // sequence exists and the room's cage is not bound to one.
    if (!Value(booted).Truth()) return;
    line(2);
    // This is the object and not an instance id. Reading cage_x and cage_y through it takes them
    // from a live boss instance, so one has to exist by now with both variables set. Placed
    // instances are created before room creation code runs, which makes that possible.
    const Value boss = obj_boss_fishpig;
    // The layer is found by its name, so renaming "Instances" in the room breaks this call. The
    // result is the id of the layer element, which is not yet the sequence instance.
    const Value element = layer_sequence_create(layer_get_id("Instances"_s), boss[cage_x], boss[cage_y], seq_cage);
    line(3);
    // Two handles are needed from here on: the override works on the sequence instance, the pause
    // on the layer element.
    const Value instance = layer_sequence_get_instance(element);
    line(4);
    // Done in the same call that creates the sequence, before it can play a frame. Otherwise the
    // sequence would make an obj_cage of its own beside the one placed in the room.
    sequence_instance_override_object(instance, obj_cage, instance_ref(kCage));
    line(5);
    // Comes last and takes the element, not the instance. The sequence has not advanced yet, so it
    // stops at its start and stays there until other code plays it.
    layer_sequence_pause(element);
}

// From here each function sets up one placed instance, numbered 0 to 145 without a gap. Pre-create
// code runs ahead of the instance's Create event, so the values are already there when that event
// reads them. Set-ups that repeat call a helper above; the others assign directly. The numbers
// given to instance_ref are ids of placed instances, so a piece that is deleted and placed anew
// needs its new id entered here.
void RoomCC_rm_fishpig_0_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_1_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_2_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_3_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    // This instance differs from its object's defaults only in its trigger. Instances 15, 69, 124,
    // 129, 132 and 139 are set up in the same way, each with its own id.
    trigger_inst = instance_ref(100772);
}

void RoomCC_rm_fishpig_4_PreCreate() { rooms::fishpig::FallingWallTo(96); }

void RoomCC_rm_fishpig_5_PreCreate() { rooms::fishpig::SensorOfObject7(); }

void RoomCC_rm_fishpig_6_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    obj_to_target = instance_ref(100614);
    line(2);
    // The target's variable is named by a string, so the compiler does not check it. Renaming that
    // variable means changing this text in each of the seven instances that use it: 6, 7, 12, 13,
    // 14, 58 and 59.
    variable_to_set = "mve"_s;
    line(3);
    value_on_true = true;
    line(4);
    signal_obj = instance_ref(100615);
}

void RoomCC_rm_fishpig_7_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    obj_to_target = instance_ref(100623);
    line(2);
    variable_to_set = "mve"_s;
    line(3);
    value_on_true = true;
    line(4);
    // Instances 12, 13 and 14 listen to this same source, each with another target. One signal
    // from 100629 therefore concerns four targets: 100621, 100622, 100623 and 100624.
    signal_obj = instance_ref(100629);
}

void RoomCC_rm_fishpig_8_PreCreate() { rooms::fishpig::FallingWallTo(176); }

void RoomCC_rm_fishpig_9_PreCreate() { rooms::fishpig::FallingWallTo(176); }

void RoomCC_rm_fishpig_10_PreCreate() { rooms::fishpig::FallingWallTo(96); }

void RoomCC_rm_fishpig_11_PreCreate() { rooms::fishpig::FallingWallTo(96); }

void RoomCC_rm_fishpig_12_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    obj_to_target = instance_ref(100621);
    line(2);
    variable_to_set = "mve"_s;
    line(3);
    value_on_true = true;
    line(4);
    signal_obj = instance_ref(100629);
}

void RoomCC_rm_fishpig_13_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    obj_to_target = instance_ref(100622);
    line(2);
    variable_to_set = "mve"_s;
    line(3);
    value_on_true = true;
    line(4);
    signal_obj = instance_ref(100629);
}

void RoomCC_rm_fishpig_14_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    obj_to_target = instance_ref(100624);
    line(2);
    variable_to_set = "mve"_s;
    line(3);
    value_on_true = true;
    line(4);
    signal_obj = instance_ref(100629);
}

void RoomCC_rm_fishpig_15_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100735);
}

void RoomCC_rm_fishpig_16_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_17_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_18_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_19_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_20_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_21_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_22_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_23_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_24_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_25_PreCreate() { rooms::fishpig::CrusherOffCamera(); }

void RoomCC_rm_fishpig_26_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    // A link by id to one particular instance; instance 49 carries the same kind of link, to
    // 100665.
    exit_portal = instance_ref(100642);
}

void RoomCC_rm_fishpig_27_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    is_entrance = false;
}

void RoomCC_rm_fishpig_28_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_29_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_30_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_31_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_32_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_33_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_34_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_35_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_36_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_37_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_38_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_39_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_40_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_41_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_42_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_43_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_44_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_45_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_46_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_47_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_48_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_49_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    exit_portal = instance_ref(100665);
    line(2);
    // Three object types, not instances: the plain, the steel and the triggered multiblock. A
    // further kind of block has to be added to this list to be included.
    custom_values = Array(obj_destructible_multiblock, obj_destructible_steel_multiblock, obj_destructible_triggered_multiblock);
    line(3);
    on_press = false;
    line(4);
    // Instance 100752 is a hub of this room: 69, 87, 88, 93, 94 and 96 name it too, as their
    // trigger. Removing or replacing it affects all seven.
    signalling_inst = instance_ref(100752);
}

void RoomCC_rm_fishpig_50_PreCreate() { rooms::fishpig::SteelRegion(); }

void RoomCC_rm_fishpig_51_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    movement_axis = integer(1);
    line(2);
    // 36 px over the 20 s below is 1.8 px a second. Instance 52 has the same six values and the
    // same button, 100669, so the pair stays in step only while both are edited together.
    distance = integer(36);
    line(3);
    move_duration_seconds = integer(20);
    line(4);
    trigger_type = integer(2);
    line(5);
    button_inst = instance_ref(100669);
    line(6);
    trigger = "pressed"_s;
}

void RoomCC_rm_fishpig_52_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    movement_axis = integer(1);
    line(2);
    distance = integer(36);
    line(3);
    move_duration_seconds = integer(20);
    line(4);
    trigger_type = integer(2);
    line(5);
    button_inst = instance_ref(100669);
    line(6);
    trigger = "pressed"_s;
}

void RoomCC_rm_fishpig_53_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    time_falloff_percent = integer(0);
}

void RoomCC_rm_fishpig_54_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    top_max_time = 0.5;
    line(2);
    shrink_speed = integer(3);
    line(3);
    // Zero leaves no build-up time. Instance 83 is set up alike and differs only in top_max_time,
    // 0.8 against 0.5 here.
    time_to_max_pressure = integer(0);
}

void RoomCC_rm_fishpig_55_PreCreate() { rooms::fishpig::FallingWallTo(304); }

void RoomCC_rm_fishpig_56_PreCreate() { rooms::fishpig::FallingWallTo(304); }

void RoomCC_rm_fishpig_57_PreCreate() { rooms::fishpig::SensorOfObject7(); }

void RoomCC_rm_fishpig_58_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    obj_to_target = instance_ref(100675);
    line(2);
    variable_to_set = "mve"_s;
    line(3);
    value_on_true = true;
    line(4);
    // Unlike the group on 100629, this instance and 59 each have a signal source of their own,
    // 100681 here and 100684 there.
    signal_obj = instance_ref(100681);
}

void RoomCC_rm_fishpig_59_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    obj_to_target = instance_ref(100680);
    line(2);
    variable_to_set = "mve"_s;
    line(3);
    value_on_true = true;
    line(4);
    signal_obj = instance_ref(100684);
}

void RoomCC_rm_fishpig_60_PreCreate() { rooms::fishpig::SensorOfObject7(); }

void RoomCC_rm_fishpig_61_PreCreate() { rooms::fishpig::SteelRegion(); }

void RoomCC_rm_fishpig_62_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    ignore_cull_test = true;
    line(2);
    // Instances 91 and 125 name the same id, 100774, as their trigger_button, so the three depend
    // on one instance.
    signal_bus = instance_ref(100774);
}

void RoomCC_rm_fishpig_63_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    mount_obj = instance_ref(100687);
    line(2);
    has_drag = false;
    line(3);
    ignore_cull_test = true;
}

void RoomCC_rm_fishpig_64_PreCreate() { rooms::fishpig::SensorOfObject7(); }

void RoomCC_rm_fishpig_65_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    is_entrance = false;
}

void RoomCC_rm_fishpig_66_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_67_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_68_PreCreate() { rooms::fishpig::LoweringRail(); }

void RoomCC_rm_fishpig_69_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100752);
}

void RoomCC_rm_fishpig_70_PreCreate() { rooms::fishpig::PhwishInSlime(); }

void RoomCC_rm_fishpig_71_PreCreate() { rooms::fishpig::PhwishInSlime(); }

void RoomCC_rm_fishpig_72_PreCreate() { rooms::fishpig::PhwishInSlime(); }

void RoomCC_rm_fishpig_73_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_button = instance_ref(100712);
    line(2);
    time_to_max_pressure = 0.1;
}

void RoomCC_rm_fishpig_74_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    // The list that SensorOfObject7 sets, written out here because this sensor also needs a
    // falloff of zero. A change to the helper does not reach it.
    col_objs = Array(obj_object_007);
    line(2);
    time_falloff_percent = integer(0);
}

void RoomCC_rm_fishpig_75_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    variable_follow = instance_ref(100667);
    line(2);
    view_direction = integer(2);
    line(3);
    variable_x_offset = integer(32);
}

void RoomCC_rm_fishpig_76_PreCreate() { rooms::fishpig::SensorOfObject7(); }

void RoomCC_rm_fishpig_77_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    ignore_cull_test = true;
    line(2);
    sprite_index = spr_fishpig;
}

void RoomCC_rm_fishpig_78_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    ignore_cull_test = true;
    line(2);
    sprite_index = spr_placeholder_074;
    line(3);
    victory_sprite = spr_placeholder_076;
}

// The helper lives outside the fishpig namespace and uses its own references, but these carry the
// same variable names, so the values land on this instance just as direct assignments would.
// Instances 79 to 82 share it.
void RoomCC_rm_fishpig_79_PreCreate() { rooms::ImpactEmitter(); }

void RoomCC_rm_fishpig_80_PreCreate() { rooms::ImpactEmitter(); }

void RoomCC_rm_fishpig_81_PreCreate() { rooms::ImpactEmitter(); }

void RoomCC_rm_fishpig_82_PreCreate() { rooms::ImpactEmitter(); }

void RoomCC_rm_fishpig_83_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    top_max_time = 0.8;
    line(2);
    shrink_speed = integer(3);
    line(3);
    time_to_max_pressure = integer(0);
}

void RoomCC_rm_fishpig_84_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    // top_max_time is not assigned here, so the hold at the top keeps its default, unlike in
    // instances 54 and 83.
    time_to_max_pressure = 2.4;
    line(2);
    shrink_speed = integer(5);
}

void RoomCC_rm_fishpig_85_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    ignore_cull_test = true;
    line(2);
    // Otherwise the same as UntriggeredSteelRegion; this flag is the one difference, which is why
    // the helper is not used.
    is_steel = false;
    line(3);
    trigger_inst = noone;
}

void RoomCC_rm_fishpig_86_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    on_time = kInfinity;
    line(2);
    variable_following = instance_ref(100751);
}

void RoomCC_rm_fishpig_87_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    // The same single setting as instance 88, so both answer to the one button.
    trigger_button = instance_ref(100752);
}

void RoomCC_rm_fishpig_88_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_button = instance_ref(100752);
}

void RoomCC_rm_fishpig_89_PreCreate() { rooms::fishpig::SensorOfTumbo(); }

void RoomCC_rm_fishpig_90_PreCreate() { rooms::fishpig::SteelRegion(); }

void RoomCC_rm_fishpig_91_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    time_to_max_pressure = 0.1;
    line(2);
    trigger_button = instance_ref(100774);
    line(3);
    // The time at the top never elapses, so the clock alone does not end it. Instances 94 and 96
    // repeat these four settings with 100752 as the button in place of 100774.
    top_max_time = kInfinity;
    line(4);
    enabled_on_press = false;
}

void RoomCC_rm_fishpig_92_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    on_time = kInfinity;
}

void RoomCC_rm_fishpig_93_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    top_max_time = 0.1;
    line(2);
    time_to_max_pressure = 0.1;
    line(3);
    trigger_button = instance_ref(100752);
    line(4);
    // The leading exclamation mark is part of the signal's text, so the string has to be kept
    // exactly. Instance 125 has the same timing and signal type but depends on 100774.
    signal_type = "!pressed"_s;
}

void RoomCC_rm_fishpig_94_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    time_to_max_pressure = 0.1;
    line(2);
    trigger_button = instance_ref(100752);
    line(3);
    top_max_time = kInfinity;
    line(4);
    enabled_on_press = false;
}

void RoomCC_rm_fishpig_95_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100841);
    line(2);
    // Set on this instance and on 103, each with a trigger of its own, 100841 here and 100867
    // there.
    trigger_turns_on = false;
}

void RoomCC_rm_fishpig_96_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    time_to_max_pressure = 0.1;
    line(2);
    trigger_button = instance_ref(100752);
    line(3);
    top_max_time = kInfinity;
    line(4);
    enabled_on_press = false;
}

void RoomCC_rm_fishpig_97_PreCreate() { rooms::fishpig::SensorOfObject7(); }

void RoomCC_rm_fishpig_98_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    // Instances 99, 101 and 123 name this trigger as well, so three steel regions and a fused
    // piece depend on 100785. 98 and 101 are identical and turn the solid off, while 99 leaves
    // has_solid at its default.
    trigger_inst = instance_ref(100785);
    line(2);
    is_steel = true;
    line(3);
    has_solid = false;
}

void RoomCC_rm_fishpig_99_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100785);
    line(2);
    is_steel = true;
}

void RoomCC_rm_fishpig_100_PreCreate() { rooms::fishpig::UntriggeredSteelRegion(); }

void RoomCC_rm_fishpig_101_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100785);
    line(2);
    is_steel = true;
    line(3);
    has_solid = false;
}

void RoomCC_rm_fishpig_102_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    signal_name = "on"_s;
    line(2);
    fx_obj = obj_newspaper;
    line(3);
    // Twelve newspapers every 1.7 s come to about seven a second (12 / 1.7 = 7.06). The emission
    // speeds run from 3 to 5, and spd_max below repeats the upper figure of 5.
    period = 1.7;
    line(4);
    fx_count = integer(12);
    line(5);
    emitter_type = integer(2);
    line(6);
    min_speed = integer(3);
    line(7);
    max_speed = integer(5);
    line(8);
    spd_ramp = integer(1);
    line(9);
    spd_max = integer(5);
}

void RoomCC_rm_fishpig_103_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100867);
    line(2);
    trigger_turns_on = false;
}

void RoomCC_rm_fishpig_104_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_105_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_106_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_107_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_108_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_109_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_110_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_111_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_112_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_113_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_114_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_115_PreCreate() { rooms::fishpig::SearchLight(); }

void RoomCC_rm_fishpig_116_PreCreate() { rooms::fishpig::SensorOfObject7(); }

void RoomCC_rm_fishpig_117_PreCreate() { rooms::fishpig::UntriggeredSteelRegion(); }

void RoomCC_rm_fishpig_118_PreCreate() { rooms::fishpig::SteelRegionOnSwitch(); }

void RoomCC_rm_fishpig_119_PreCreate() { rooms::fishpig::SteelRegionOnSwitch(); }

void RoomCC_rm_fishpig_120_PreCreate() { rooms::fishpig::UntriggeredSteelRegion(); }

void RoomCC_rm_fishpig_121_PreCreate() { rooms::fishpig::SteelRegionOnSwitch(); }

void RoomCC_rm_fishpig_122_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_button = instance_ref(100842);
    line(2);
    // One sixth of a second, which is ten frames at 60 frames a second.
    fuse_time = 0.16666666666666666;
}

void RoomCC_rm_fishpig_123_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    // One sixtieth of a second, a single frame at 60 frames a second and a tenth of the fuse of
    // instance 122.
    fuse_time = 0.016666666666666666;
    line(2);
    trigger_button = instance_ref(100785);
}

void RoomCC_rm_fishpig_124_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100591);
}

void RoomCC_rm_fishpig_125_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    top_max_time = 0.1;
    line(2);
    time_to_max_pressure = 0.1;
    line(3);
    // The counterpart of instance 93 with another button: both take 0.1 for the build-up and 0.1
    // at the top, so a change of timing usually concerns the two together.
    trigger_button = instance_ref(100774);
    line(4);
    signal_type = "!pressed"_s;
}

void RoomCC_rm_fishpig_126_PreCreate() { rooms::fishpig::SensorOfTumbo(); }

void RoomCC_rm_fishpig_127_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_128_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_129_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100882);
}

void RoomCC_rm_fishpig_130_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

// This block, 137 and 140 need the variant that also sets ignore_owp; the other tiled multiblocks
// use the shorter helper with the same tiles.
void RoomCC_rm_fishpig_131_PreCreate() { rooms::fishpig::SteelMultiblockTilesOverPlatforms(); }

void RoomCC_rm_fishpig_132_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100778);
}

void RoomCC_rm_fishpig_133_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_134_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_135_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_136_PreCreate() { rooms::fishpig::SteelMultiblockTiles(); }

void RoomCC_rm_fishpig_137_PreCreate() { rooms::fishpig::SteelMultiblockTilesOverPlatforms(); }

void RoomCC_rm_fishpig_138_PreCreate() { rooms::fishpig::SensorOfTumbo(); }

void RoomCC_rm_fishpig_139_PreCreate()
{
    using namespace rooms::fishpig;
    line(1);
    trigger_inst = instance_ref(100895);
}

void RoomCC_rm_fishpig_140_PreCreate() { rooms::fishpig::SteelMultiblockTilesOverPlatforms(); }

void RoomCC_rm_fishpig_141_PreCreate() { rooms::fishpig::SteelRegion(); }

void RoomCC_rm_fishpig_142_PreCreate() { rooms::fishpig::SteelRegion(); }

void RoomCC_rm_fishpig_143_PreCreate() { rooms::fishpig::QuickGeyser(); }

void RoomCC_rm_fishpig_144_PreCreate() { rooms::fishpig::QuickGeyser(); }

void RoomCC_rm_fishpig_145_PreCreate() { rooms::fishpig::QuickGeyser(); }

} // namespace game
