// The fishpig boss room's code: what each placed instance's code sets, and
// the room creation code that readies the cage's sequence (with and without
// the save data loaded, and without the layer it goes on).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/bosses/fishpig/FishpigGame.h"

namespace fishpig_test {

using namespace kit;
using namespace game::enemies::bosses::fishpig;

namespace {

// A value of the room's table: a number (assets and instances by index), a
// bool, a text, infinity or an array of numbers.
struct Want {
    // Chooses which of the fields below holds the expected value, and which comparison the test
    // makes. Infinity has a kind of its own and uses none of them.
    enum Kind { kNum, kBool, kStr, kInf, kArr } kind;
    // Used by numbers and by bools, which are kept here as 1 or 0.
    double num = 0;
    std::string str;
    std::vector<double> arr;
};
// These short makers keep the big table readable, and each fills in just the field its kind uses.
// N(96.0) gives the kind kNum with num 96, an empty text and an empty array.
Want N(double v) { return {Want::kNum, v, {}, {}}; }
// The bool becomes 1.0 or 0.0 in num, but its separate kind matters: the test also asks that the
// script's value is a real bool, so B(true) and N(1.0) are not interchangeable.
Want B(bool v) { return {Want::kBool, v ? 1.0 : 0.0, {}, {}}; }
Want S(const char* v) { return {Want::kStr, 0, v, {}}; }
// Stands for positive infinity. The check asks for a value that is both infinite and above zero,
// so minus infinity does not pass.
Want Inf() { return {Want::kInf, 0, {}, {}}; }
// Takes the list by value and moves it into the result, so the elements are not copied a second
// time.
Want A(std::vector<double> v) { return {Want::kArr, 0, {}, std::move(v)}; }

// One row of the table: a piece of instance code together with the variables it is expected to
// leave behind.
struct Unit {
    // A plain function with no arguments. It learns which instance to write to from the scope it
    // is called in, so it has to be called inside On().
    void (*code)();
    // Used only to label failures; it does not choose the code that runs. A new row needs the
    // number of its own function, or a failure will point to the wrong one.
    int n;
    // A list of pairs, checked in the order written. Variables that the code sets but the row
    // leaves out are not looked at, so a new assignment in the room's code needs an entry here to
    // be covered.
    std::vector<std::pair<const char*, Want>> sets;
};

// The text in braces is the name the engine knows the function by; the C++ name with its suffix is
// local to this part of the tests. Changing the text would bind another function.
Builtin is_bool_room{"is_bool"}, layer_sequence_get_x_room{"layer_sequence_get_x"},
    layer_sequence_get_y_room{"layer_sequence_get_y"}, layer_sequence_is_paused_room{"layer_sequence_is_paused"},
    layer_get_element_layer_room{"layer_get_element_layer"}, layer_get_name_room{"layer_get_name"},
    layer_sequence_destroy_room{"layer_sequence_destroy"}, layer_destroy_room{"layer_destroy"},
    layer_create_room{"layer_create"};
// Variables that belong to an instance or struct, so they have to be read while running as their
// owner or by indexing it. The cage holds the first two, and the third is looked up in the
// sequence instance found through the second.
Var in_sequence_room{"in_sequence"}, sequence_instance_room{"sequence_instance"}, elementID_room{"elementID"};
// A global, unlike the variables above, so a value written here outlives the instances of a test.
// The test that changes it saves the old value first and puts it back at the end.
GlobalVar booted_room{"booted"};

} // namespace

TEST_F(FishpigTest, EachPlacedInstancesCodeSetsItsValues)
{
    // Each row's number matches the number in its function's name, from 0 to 145. Rows that look
    // alike are still separate functions, so a change to one placed instance is a change to one
    // row. Instances and assets appear as plain index numbers, which means that renumbering them
    // in the room changes the expected values here too.
    const std::vector<Unit> units = {
        {&game::RoomCC_rm_fishpig_0_PreCreate, 0, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_1_PreCreate, 1, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_2_PreCreate, 2, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_3_PreCreate, 3, {{"trigger_inst", N(100772.0)}}},
        {&game::RoomCC_rm_fishpig_4_PreCreate, 4, {{"variable_endd", N(96.0)}, {"sprite_index", N(211.0)}}},
        {&game::RoomCC_rm_fishpig_5_PreCreate, 5, {{"col_objs", A({7.0})}}},
        {&game::RoomCC_rm_fishpig_6_PreCreate, 6, {{"obj_to_target", N(100614.0)}, {"variable_to_set", S("mve")}, {"value_on_true", B(true)}, {"signal_obj", N(100615.0)}}},
        {&game::RoomCC_rm_fishpig_7_PreCreate, 7, {{"obj_to_target", N(100623.0)}, {"variable_to_set", S("mve")}, {"value_on_true", B(true)}, {"signal_obj", N(100629.0)}}},
        {&game::RoomCC_rm_fishpig_8_PreCreate, 8, {{"variable_endd", N(176.0)}, {"sprite_index", N(211.0)}}},
        {&game::RoomCC_rm_fishpig_9_PreCreate, 9, {{"variable_endd", N(176.0)}, {"sprite_index", N(211.0)}}},
        {&game::RoomCC_rm_fishpig_10_PreCreate, 10, {{"variable_endd", N(96.0)}, {"sprite_index", N(211.0)}}},
        {&game::RoomCC_rm_fishpig_11_PreCreate, 11, {{"variable_endd", N(96.0)}, {"sprite_index", N(211.0)}}},
        {&game::RoomCC_rm_fishpig_12_PreCreate, 12, {{"obj_to_target", N(100621.0)}, {"variable_to_set", S("mve")}, {"value_on_true", B(true)}, {"signal_obj", N(100629.0)}}},
        {&game::RoomCC_rm_fishpig_13_PreCreate, 13, {{"obj_to_target", N(100622.0)}, {"variable_to_set", S("mve")}, {"value_on_true", B(true)}, {"signal_obj", N(100629.0)}}},
        {&game::RoomCC_rm_fishpig_14_PreCreate, 14, {{"obj_to_target", N(100624.0)}, {"variable_to_set", S("mve")}, {"value_on_true", B(true)}, {"signal_obj", N(100629.0)}}},
        {&game::RoomCC_rm_fishpig_15_PreCreate, 15, {{"trigger_inst", N(100735.0)}}},
        {&game::RoomCC_rm_fishpig_16_PreCreate, 16, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_17_PreCreate, 17, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_18_PreCreate, 18, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_19_PreCreate, 19, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_20_PreCreate, 20, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_21_PreCreate, 21, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_22_PreCreate, 22, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_23_PreCreate, 23, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_24_PreCreate, 24, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_25_PreCreate, 25, {{"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_26_PreCreate, 26, {{"exit_portal", N(100642.0)}}},
        {&game::RoomCC_rm_fishpig_27_PreCreate, 27, {{"is_entrance", B(false)}}},
        {&game::RoomCC_rm_fishpig_28_PreCreate, 28, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_29_PreCreate, 29, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_30_PreCreate, 30, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_31_PreCreate, 31, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_32_PreCreate, 32, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_33_PreCreate, 33, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_34_PreCreate, 34, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_35_PreCreate, 35, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_36_PreCreate, 36, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_37_PreCreate, 37, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_38_PreCreate, 38, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_39_PreCreate, 39, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_40_PreCreate, 40, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_41_PreCreate, 41, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_42_PreCreate, 42, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_43_PreCreate, 43, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_44_PreCreate, 44, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_45_PreCreate, 45, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_46_PreCreate, 46, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_47_PreCreate, 47, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_48_PreCreate, 48, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_49_PreCreate, 49, {{"exit_portal", N(100665.0)}, {"custom_values", A({74.0, 77.0, 79.0})}, {"on_press", B(false)}, {"signalling_inst", N(100752.0)}}},
        {&game::RoomCC_rm_fishpig_50_PreCreate, 50, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}}},
        {&game::RoomCC_rm_fishpig_51_PreCreate, 51, {{"movement_axis", N(1.0)}, {"distance", N(36.0)}, {"move_duration_seconds", N(20.0)}, {"trigger_type", N(2.0)}, {"button_inst", N(100669.0)}, {"trigger", S("pressed")}}},
        {&game::RoomCC_rm_fishpig_52_PreCreate, 52, {{"movement_axis", N(1.0)}, {"distance", N(36.0)}, {"move_duration_seconds", N(20.0)}, {"trigger_type", N(2.0)}, {"button_inst", N(100669.0)}, {"trigger", S("pressed")}}},
        {&game::RoomCC_rm_fishpig_53_PreCreate, 53, {{"time_falloff_percent", N(0.0)}}},
        {&game::RoomCC_rm_fishpig_54_PreCreate, 54, {{"top_max_time", N(0.5)}, {"shrink_speed", N(3.0)}, {"time_to_max_pressure", N(0.0)}}},
        {&game::RoomCC_rm_fishpig_55_PreCreate, 55, {{"variable_endd", N(304.0)}, {"sprite_index", N(211.0)}}},
        {&game::RoomCC_rm_fishpig_56_PreCreate, 56, {{"variable_endd", N(304.0)}, {"sprite_index", N(211.0)}}},
        {&game::RoomCC_rm_fishpig_57_PreCreate, 57, {{"col_objs", A({7.0})}}},
        {&game::RoomCC_rm_fishpig_58_PreCreate, 58, {{"obj_to_target", N(100675.0)}, {"variable_to_set", S("mve")}, {"value_on_true", B(true)}, {"signal_obj", N(100681.0)}}},
        {&game::RoomCC_rm_fishpig_59_PreCreate, 59, {{"obj_to_target", N(100680.0)}, {"variable_to_set", S("mve")}, {"value_on_true", B(true)}, {"signal_obj", N(100684.0)}}},
        {&game::RoomCC_rm_fishpig_60_PreCreate, 60, {{"col_objs", A({7.0})}}},
        {&game::RoomCC_rm_fishpig_61_PreCreate, 61, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}}},
        {&game::RoomCC_rm_fishpig_62_PreCreate, 62, {{"ignore_cull_test", B(true)}, {"signal_bus", N(100774.0)}}},
        {&game::RoomCC_rm_fishpig_63_PreCreate, 63, {{"mount_obj", N(100687.0)}, {"has_drag", B(false)}, {"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_64_PreCreate, 64, {{"col_objs", A({7.0})}}},
        {&game::RoomCC_rm_fishpig_65_PreCreate, 65, {{"is_entrance", B(false)}}},
        {&game::RoomCC_rm_fishpig_66_PreCreate, 66, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_67_PreCreate, 67, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_68_PreCreate, 68, {{"ignore_cull_test", B(true)}, {"movement_axis", N(1.0)}, {"distance", N(-60.0)}, {"move_duration_seconds", N(15.0)}, {"trigger_type", N(2.0)}, {"can_spawn_onions", B(false)}}},
        {&game::RoomCC_rm_fishpig_69_PreCreate, 69, {{"trigger_inst", N(100752.0)}}},
        {&game::RoomCC_rm_fishpig_70_PreCreate, 70, {{"liquid_type", N(193.0)}, {"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_71_PreCreate, 71, {{"liquid_type", N(193.0)}, {"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_72_PreCreate, 72, {{"liquid_type", N(193.0)}, {"ignore_cull_test", B(true)}}},
        {&game::RoomCC_rm_fishpig_73_PreCreate, 73, {{"trigger_button", N(100712.0)}, {"time_to_max_pressure", N(0.1)}}},
        {&game::RoomCC_rm_fishpig_74_PreCreate, 74, {{"col_objs", A({7.0})}, {"time_falloff_percent", N(0.0)}}},
        {&game::RoomCC_rm_fishpig_75_PreCreate, 75, {{"variable_follow", N(100667.0)}, {"view_direction", N(2.0)}, {"variable_x_offset", N(32.0)}}},
        {&game::RoomCC_rm_fishpig_76_PreCreate, 76, {{"col_objs", A({7.0})}}},
        {&game::RoomCC_rm_fishpig_77_PreCreate, 77, {{"ignore_cull_test", B(true)}, {"sprite_index", N(441.0)}}},
        {&game::RoomCC_rm_fishpig_78_PreCreate, 78, {{"ignore_cull_test", B(true)}, {"sprite_index", N(74.0)}, {"victory_sprite", N(76.0)}}},
        {&game::RoomCC_rm_fishpig_79_PreCreate, 79, {{"sprite", N(150.0)}, {"fx_obj", N(149.0)}, {"duration", N(0.0)}, {"emitter_type", N(1.0)}, {"fx_count", N(20.0)}, {"min_speed", N(3.0)}, {"max_speed", N(6.0)}, {"spd_damping", N(0.033)}, {"fx_sound", S("impact")}}},
        {&game::RoomCC_rm_fishpig_80_PreCreate, 80, {{"sprite", N(150.0)}, {"fx_obj", N(149.0)}, {"duration", N(0.0)}, {"emitter_type", N(1.0)}, {"fx_count", N(20.0)}, {"min_speed", N(3.0)}, {"max_speed", N(6.0)}, {"spd_damping", N(0.033)}, {"fx_sound", S("impact")}}},
        {&game::RoomCC_rm_fishpig_81_PreCreate, 81, {{"sprite", N(150.0)}, {"fx_obj", N(149.0)}, {"duration", N(0.0)}, {"emitter_type", N(1.0)}, {"fx_count", N(20.0)}, {"min_speed", N(3.0)}, {"max_speed", N(6.0)}, {"spd_damping", N(0.033)}, {"fx_sound", S("impact")}}},
        {&game::RoomCC_rm_fishpig_82_PreCreate, 82, {{"sprite", N(150.0)}, {"fx_obj", N(149.0)}, {"duration", N(0.0)}, {"emitter_type", N(1.0)}, {"fx_count", N(20.0)}, {"min_speed", N(3.0)}, {"max_speed", N(6.0)}, {"spd_damping", N(0.033)}, {"fx_sound", S("impact")}}},
        {&game::RoomCC_rm_fishpig_83_PreCreate, 83, {{"top_max_time", N(0.8)}, {"shrink_speed", N(3.0)}, {"time_to_max_pressure", N(0.0)}}},
        {&game::RoomCC_rm_fishpig_84_PreCreate, 84, {{"time_to_max_pressure", N(2.4)}, {"shrink_speed", N(5.0)}}},
        {&game::RoomCC_rm_fishpig_85_PreCreate, 85, {{"ignore_cull_test", B(true)}, {"is_steel", B(false)}, {"trigger_inst", N(-4.0)}}},
        {&game::RoomCC_rm_fishpig_86_PreCreate, 86, {{"on_time", Inf()}, {"variable_following", N(100751.0)}}},
        {&game::RoomCC_rm_fishpig_87_PreCreate, 87, {{"trigger_button", N(100752.0)}}},
        {&game::RoomCC_rm_fishpig_88_PreCreate, 88, {{"trigger_button", N(100752.0)}}},
        {&game::RoomCC_rm_fishpig_89_PreCreate, 89, {{"col_objs", A({234.0})}}},
        {&game::RoomCC_rm_fishpig_90_PreCreate, 90, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}}},
        {&game::RoomCC_rm_fishpig_91_PreCreate, 91, {{"time_to_max_pressure", N(0.1)}, {"trigger_button", N(100774.0)}, {"top_max_time", Inf()}, {"enabled_on_press", B(false)}}},
        {&game::RoomCC_rm_fishpig_92_PreCreate, 92, {{"on_time", Inf()}}},
        {&game::RoomCC_rm_fishpig_93_PreCreate, 93, {{"top_max_time", N(0.1)}, {"time_to_max_pressure", N(0.1)}, {"trigger_button", N(100752.0)}, {"signal_type", S("!pressed")}}},
        {&game::RoomCC_rm_fishpig_94_PreCreate, 94, {{"time_to_max_pressure", N(0.1)}, {"trigger_button", N(100752.0)}, {"top_max_time", Inf()}, {"enabled_on_press", B(false)}}},
        {&game::RoomCC_rm_fishpig_95_PreCreate, 95, {{"trigger_inst", N(100841.0)}, {"trigger_turns_on", B(false)}}},
        {&game::RoomCC_rm_fishpig_96_PreCreate, 96, {{"time_to_max_pressure", N(0.1)}, {"trigger_button", N(100752.0)}, {"top_max_time", Inf()}, {"enabled_on_press", B(false)}}},
        {&game::RoomCC_rm_fishpig_97_PreCreate, 97, {{"col_objs", A({7.0})}}},
        {&game::RoomCC_rm_fishpig_98_PreCreate, 98, {{"trigger_inst", N(100785.0)}, {"is_steel", B(true)}, {"has_solid", B(false)}}},
        {&game::RoomCC_rm_fishpig_99_PreCreate, 99, {{"trigger_inst", N(100785.0)}, {"is_steel", B(true)}}},
        {&game::RoomCC_rm_fishpig_100_PreCreate, 100, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}, {"trigger_inst", N(-4.0)}}},
        {&game::RoomCC_rm_fishpig_101_PreCreate, 101, {{"trigger_inst", N(100785.0)}, {"is_steel", B(true)}, {"has_solid", B(false)}}},
        {&game::RoomCC_rm_fishpig_102_PreCreate, 102, {{"signal_name", S("on")}, {"fx_obj", N(140.0)}, {"period", N(1.7)}, {"fx_count", N(12.0)}, {"emitter_type", N(2.0)}, {"min_speed", N(3.0)}, {"max_speed", N(5.0)}, {"spd_ramp", N(1.0)}, {"spd_max", N(5.0)}}},
        {&game::RoomCC_rm_fishpig_103_PreCreate, 103, {{"trigger_inst", N(100867.0)}, {"trigger_turns_on", B(false)}}},
        {&game::RoomCC_rm_fishpig_104_PreCreate, 104, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_105_PreCreate, 105, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_106_PreCreate, 106, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_107_PreCreate, 107, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_108_PreCreate, 108, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_109_PreCreate, 109, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_110_PreCreate, 110, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_111_PreCreate, 111, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_112_PreCreate, 112, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_113_PreCreate, 113, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_114_PreCreate, 114, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_115_PreCreate, 115, {{"wid", N(18.0)}}},
        {&game::RoomCC_rm_fishpig_116_PreCreate, 116, {{"col_objs", A({7.0})}}},
        {&game::RoomCC_rm_fishpig_117_PreCreate, 117, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}, {"trigger_inst", N(-4.0)}}},
        {&game::RoomCC_rm_fishpig_118_PreCreate, 118, {{"trigger_inst", N(100842.0)}, {"is_steel", B(true)}, {"has_solid", B(true)}}},
        {&game::RoomCC_rm_fishpig_119_PreCreate, 119, {{"trigger_inst", N(100842.0)}, {"is_steel", B(true)}, {"has_solid", B(true)}}},
        {&game::RoomCC_rm_fishpig_120_PreCreate, 120, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}, {"trigger_inst", N(-4.0)}}},
        {&game::RoomCC_rm_fishpig_121_PreCreate, 121, {{"trigger_inst", N(100842.0)}, {"is_steel", B(true)}, {"has_solid", B(true)}}},
        {&game::RoomCC_rm_fishpig_122_PreCreate, 122, {{"trigger_button", N(100842.0)}, {"fuse_time", N(0.16666666666666666)}}},
        {&game::RoomCC_rm_fishpig_123_PreCreate, 123, {{"fuse_time", N(0.016666666666666666)}, {"trigger_button", N(100785.0)}}},
        {&game::RoomCC_rm_fishpig_124_PreCreate, 124, {{"trigger_inst", N(100591.0)}}},
        {&game::RoomCC_rm_fishpig_125_PreCreate, 125, {{"top_max_time", N(0.1)}, {"time_to_max_pressure", N(0.1)}, {"trigger_button", N(100774.0)}, {"signal_type", S("!pressed")}}},
        {&game::RoomCC_rm_fishpig_126_PreCreate, 126, {{"col_objs", A({234.0})}}},
        {&game::RoomCC_rm_fishpig_127_PreCreate, 127, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_128_PreCreate, 128, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_129_PreCreate, 129, {{"trigger_inst", N(100882.0)}}},
        {&game::RoomCC_rm_fishpig_130_PreCreate, 130, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_131_PreCreate, 131, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}, {"ignore_owp", B(true)}}},
        {&game::RoomCC_rm_fishpig_132_PreCreate, 132, {{"trigger_inst", N(100778.0)}}},
        {&game::RoomCC_rm_fishpig_133_PreCreate, 133, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_134_PreCreate, 134, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_135_PreCreate, 135, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_136_PreCreate, 136, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}}},
        {&game::RoomCC_rm_fishpig_137_PreCreate, 137, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}, {"ignore_owp", B(true)}}},
        {&game::RoomCC_rm_fishpig_138_PreCreate, 138, {{"col_objs", A({234.0})}}},
        {&game::RoomCC_rm_fishpig_139_PreCreate, 139, {{"trigger_inst", N(100895.0)}}},
        {&game::RoomCC_rm_fishpig_140_PreCreate, 140, {{"ignore_cull_test", B(true)}, {"tiles", A({367.0, 368.0, 369.0, 391.0, 392.0, 393.0, 391.0, 392.0, 393.0, 415.0, 416.0, 417.0})}, {"tileset", N(11.0)}, {"ignore_owp", B(true)}}},
        {&game::RoomCC_rm_fishpig_141_PreCreate, 141, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}}},
        {&game::RoomCC_rm_fishpig_142_PreCreate, 142, {{"ignore_cull_test", B(true)}, {"is_steel", B(true)}}},
        {&game::RoomCC_rm_fishpig_143_PreCreate, 143, {{"shrink_speed", N(30.0)}, {"time_to_max_pressure", N(6.0)}, {"top_max_time", N(0.5)}}},
        {&game::RoomCC_rm_fishpig_144_PreCreate, 144, {{"shrink_speed", N(30.0)}, {"time_to_max_pressure", N(6.0)}, {"top_max_time", N(0.5)}}},
        {&game::RoomCC_rm_fishpig_145_PreCreate, 145, {{"shrink_speed", N(30.0)}, {"time_to_max_pressure", N(6.0)}, {"top_max_time", N(0.5)}}},
    };
    // Rows 0 to 145 make 146. A row dropped or added by mistake stops the test here, before a gap
    // in the table could pass unnoticed.
    ASSERT_EQ(units.size(), 146u);
    // The code needs some instance to write its variables to, not the object it belongs to in the
    // room. One placeholder at (-500, -500) serves for the whole table.
    CInstance* host = Place(game::obj_placeholder_216, -500, -500);
    // Everything that follows runs as this instance, so the test ends here if it could not be
    // placed.
    ASSERT_NE(host, nullptr);
    // The values must be read before the next row runs, because the rows share one host and
    // overwrite each other. For example, is_steel is true after row 61, false after row 85 and
    // true again after row 90.
    for (const Unit& u : units) {
        // Called as the host, so that the variables the code assigns land on it.
        On(host, [&] { u.code(); });
        // The host is in scope again for the reading, which the built-in sprite_index depends on:
        // it is read from the current instance, while the other variables are fetched from the
        // host by name.
        On(host, [&] {
            for (const auto& [name, want] : u.sets) {
                // The built-in sprite_index is no variable of the instance's own.
                const Value got = std::string(name) == "sprite_index" ? Value(game::core::update::sprite_index)
                                                                      : Value::Adopt(Variable(host, name));
                // Names the row and the variable in a failure, for instance "n 4: sprite_index".
                // Without it, a mismatch inside this loop would show two values and nothing about
                // where they came from.
                const std::string what = "n " + std::to_string(u.n) + ": " + name;
                switch (want.kind) {
                // Compared exactly, with no tolerance. Fractions such as 0.033 or
                // 0.16666666666666666 must therefore be the very same double in the table and in
                // the room's code, which is why the long ones are written out in full.
                case Want::kNum: EXPECT_EQ(got.Real(), want.num) << what; break;
                case Want::kBool:
                    // Checks the type before the value. A plain number 1 would count as true as
                    // well, so the truth check alone could not tell it from a bool.
                    EXPECT_TRUE(is_bool_room(got).Truth()) << what;
                    // Turns the stored 1 or 0 back into a bool for the comparison.
                    EXPECT_EQ(got.Truth(), want.num == 1) << what;
                    break;
                case Want::kStr: EXPECT_EQ(got.Text(), want.str) << what; break;
                // Tests for infinity by its properties, and the sign check keeps minus infinity
                // out. Used for the times that must never run out, such as on_time in row 86.
                case Want::kInf: EXPECT_TRUE(std::isinf(got.Real()) && got.Real() > 0) << what; break;
                case Want::kArr:
                    // The lengths must agree before the elements are compared, or the loop could
                    // read past the end of a shorter array. A failed ASSERT returns from the
                    // lambda alone: the rest of this row is skipped, and the test goes on with the
                    // next row.
                    ASSERT_EQ(got.ArrayLength(), static_cast<int32_t>(want.arr.size())) << what;
                    for (size_t i = 0; i < want.arr.size(); ++i) {
                        // Adds the position to the label, so a wrong tile shows up as "n 1:
                        // tiles[3]". The order counts: the 12 tiles of row 1 repeat 391, 392 and
                        // 393, and each place is checked on its own.
                        EXPECT_EQ(got[static_cast<int32_t>(i)].get().Real(), want.arr[i]) << what << "[" << i << "]";
                    }
                    break;
                }
            }
        });
    }
}

// Runs the room's creation code three times in one room: with the booted flag off, with it on, and
// with it on but the "Instances" layer gone. The steps build on each other, so their order
// matters.
TEST_F(FishpigTest, TheRoomCodeReadiesThePausedCageSequenceOnlyOnceBooted)
{
    CInstance* boss = Boss();
    Player(2000, 100);
    // Placed under kCage instead of as just another cage, because the sequence takes hold of the
    // room's own cage. Its position of (100, 100) is far from where the sequence is expected, so
    // the two cannot be mixed up in the checks.
    CInstance* cage = PlaceAs(kCage, game::obj_cage, 100, 100);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(cage, nullptr);
    // Declared out here because it is filled in the first step and needed again in the last one,
    // long after that lambda has ended.
    bool was_booted = false;
    On(Manager(), [&] {
        // The old value has to be read before the next line overwrites it.
        was_booted = Value(booted_room).Truth();
        // Puts the room code in the situation where the save data has not been loaded yet,
        // whatever earlier tests left in the flag.
        booted_room = false;
        game::Room_rm_fishpig_Create();
    });
    // The frame is needed to make the next check mean something. A sequence takes the cage on its
    // first update, so without a frame the cage would look free even if a sequence had been made.
    ASSERT_TRUE(Frames(1));
    EXPECT_FALSE(Truth(cage, in_sequence_room)) << "no sequence before the save data is loaded";

    // The same call as before with only the flag changed, so any difference in the cage comes from
    // the flag.
    On(Manager(), [&] {
        booted_room = true;
        game::Room_rm_fishpig_Create();
    });
    // The sequence takes the room's cage on its first update.
    ASSERT_TRUE(Frames(1));
    EXPECT_TRUE(Truth(cage, in_sequence_room)) << "the room's cage drives the sequence's cage track";
    // Runs as the cage, because the link to the sequence is one of the cage's own built-in
    // variables. It leads from the cage to the sequence instance, and from there to the element on
    // the layer.
    On(cage, [&] {
        // The layer_sequence functions work on the id of the layer element, not on the sequence
        // instance itself, so the id is taken out first.
        const Value element = Value(Value(sequence_instance_room)[elementID_room]);
        // The sequence's own position as the room code sets it, in room coordinates. It does not
        // follow from the cage's place at (100, 100).
        EXPECT_EQ(layer_sequence_get_x_room(element).Real(), 3920);
        EXPECT_EQ(layer_sequence_get_y_room(element).Real(), 216);
        // The sequence must exist but not yet play. It already holds the cage at this point, so
        // being paused is what keeps the scene from starting when the room does.
        EXPECT_TRUE(layer_sequence_is_paused_room(element).Truth());
        // Goes from the element to its layer and from the layer to its name. The name matters
        // because the last part of the test removes this very layer to make the creation fail.
        EXPECT_EQ(std::string(layer_get_name_room(layer_get_element_layer_room(element)).Text()), "Instances");
        // Comes last because the checks above all need the element. Removing it also clears the
        // sequence away before the cage is destroyed and the room code runs again.
        layer_sequence_destroy_room(element);
    });

    // Without the layer: the sequence cannot be made, and says why.
    On(Manager(), [&] { instance_destroy(Id(cage)); });
    // Kept outside the lambdas so that the text can be examined after the room has been put back
    // in order.
    std::string error;
    On(Manager(), [&] {
        // The layer is found by name, as its id is not fixed. Destroying a layer takes the
        // instances on it along, so a new boss is then made on "front_layer", and one is present
        // when the room code runs again.
        layer_destroy_room(layer_get_id("Instances"_s));
        instance_create_layer(0, 0, "front_layer"_s, game::obj_boss_fishpig);
    });
    // RunOn returns the script error as text, where an empty text means there was none. The booted
    // flag is still on from the second step, and it has to be: with it off no sequence would be
    // attempted, and there would be no error to catch.
    error = RunOn(Manager(), [] { game::Room_rm_fishpig_Create(); });
    // The clean-up comes before the check on the error, so the layer and the flag are restored
    // whether or not that check passes.
    On(Manager(), [&] {
        // Makes a layer with the same name again at depth 0, so that later code that looks up
        // "Instances" finds one.
        layer_create_room(0, "Instances"_s);
        // Restores the global to what it was before this test, so that tests run later are not
        // affected by the value used here.
        booted_room = was_booted;
    });
    // Looks for the message anywhere in the text, since the full error may hold more around it. If
    // the message is missing, the whole text is printed to show what was reported instead.
    EXPECT_NE(error.find("layer_sequence_create() - could not find specified layer in current room"), std::string::npos)
        << error;
}

} // namespace fishpig_test
