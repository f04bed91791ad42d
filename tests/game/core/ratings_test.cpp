// The thumbs-up rating: the thresholds of every level of the level table
// (and of entries made to reach each rule) against a python3 model; the
// presenter's ticks and count-up; the shown rating; the thumbs a level record
// newly earns; the record writer's updates and SetThumbsCount over a stand-in
// of the game manager.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"

namespace ratings_test {

namespace {

using namespace kit;
using save_test::Class;

// The level table, a global struct keyed by level id. SetUp and the threshold test add their own
// entries to it with variable_struct_set, so a key can be rated without a matching room.
GlobalVar leveldat{"leveldat"};
Var blocks{"blocks"}, onions{"onions"}, combo{"combo"}, time{"time"}, min{"min"}, max{"max"},
    subzones{"subzones"}, boss_name{"boss_name"}, thumbs_targets{"thumbs_targets"}, onions_placed{"onions_placed"},
    combo_potential{"combo_potential"}, time_offset{"time_offset"};
Var op_type{"op_type"}, Tick{"Tick"}, Reset{"Reset"}, Serialize{"Serialize"}, Deserialize{"Deserialize"},
    toString{"toString"}, current_t{"current_t"}, tick_value{"tick_value"}, sprite{"sprite"}, thumbs{"thumbs"},
    value{"value"}, finished{"finished"}, duration{"duration"}, minimum{"minimum"}, maximum{"maximum"};
Var level_id{"level_id"}, ref{"ref"}, best_thumbs_up{"best_thumbs_up"}, no_hit{"no_hit"}, pacifist{"pacifist"},
    record_blocks_destroyed{"record_blocks_destroyed"}, record_onions_collected{"record_onions_collected"},
    record_highest_combo{"record_highest_combo"}, record_level_time{"record_level_time"};
Var GenerateRecordWriter{"GenerateRecordWriter"}, GetNewThumbs{"GetNewThumbs"}, ExternCount{"ExternCount"},
    internal_thumbs_count{"internal_thumbs_count"}, UpdateTimeRecord{"UpdateTimeRecord"},
    UpdateDestructionRecord{"UpdateDestructionRecord"}, UpdateOnionsRecord{"UpdateOnionsRecord"},
    UpdateComboRecord{"UpdateComboRecord"}, SetThumbsCount{"SetThumbsCount"}, GetThumbsCount{"GetThumbsCount"},
    blocks_destroyed{"blocks_destroyed"}, onions_collected{"onions_collected"}, highest_combo{"highest_combo"},
    level_time{"level_time"};
Var data{"data"}, biggest_combo{"biggest_combo"}, GetStageLevelCollectedOnions{"GetStageLevelCollectedOnions"};
Var Empty{"Empty"}, Encode{"Encode"};

Builtin variable_struct_set{"variable_struct_set"};
Builtin struct_get_names{"struct_get_names"};
Builtin array_sort{"array_sort"};
Builtin array_length{"array_length"};
Builtin json_stringify{"json_stringify"};
Builtin instance_create_depth{"instance_create_depth"};
Builtin string_of{"string"};

// Strings come back as they are and other values go through the runtime's string function, so
// flags can be joined into the expected lines as "1" and "0".
std::string Text(const Value& v)
{
    return v.IsString() ? v.Text() : string_of(v).Text();
}

// A number as the model writes it: whole digits or "inf" (the thresholds
// are whole); others to ten digits.
std::string Num(const Value& v)
{
    const double d = v.Real();
    // Infinity has to be caught before the next line, because converting it to int64_t is
    // undefined in C++.
    if (d == infinity) return "inf";
    if (d == static_cast<double>(static_cast<int64_t>(d))) return std::to_string(static_cast<int64_t>(d));
    char text[32];
    // Ten significant digits keep a value such as 29.999999 apart from 30, yet hide the rounding
    // noise of a product such as tick_value * 120.
    std::snprintf(text, sizeof text, "%.10g", d);
    return text;
}

// A subzone record; figures left out when negative.
Value Zone(double blocks_n, double onions_n, double placed, double potential, double offset)
{
    // Leaving a figure out is not the same as setting it to 0: Zone(-1, 50, 0, -1, -1) has onions
    // 50 and onions_placed 0, but no blocks, combo_potential or time_offset member at all.
    const Value zone = Struct({});
    if (blocks_n >= 0) zone[blocks] = blocks_n;
    if (onions_n >= 0) zone[onions] = onions_n;
    if (placed >= 0) zone[onions_placed] = placed;
    if (potential >= 0) zone[combo_potential] = potential;
    if (offset >= 0) zone[time_offset] = offset;
    return zone;
}

// The shown thumbs of the game manager's run, for SetThumbsCount.
double StandInOnions = 0;
// A native function in the runtime's calling shape. It ignores its instances and arguments and
// answers with StandInOnions, so a test sets the run's onion count by assigning that variable
// before the script calls the method.
RValue* StandInLevelOnions(CInstance*, CInstance*, RValue* result, int, RValue**)
{
    result->InitReal(StandInOnions);
    return result;
}

class RatingsTest : public save_test::SaveGame {
protected:
    // No room is booted here: the tests that need only scripts and structs run on the started
    // game, and the writer test calls Boot itself. A failed assertion in SetUp keeps the test body
    // from running.
    void SetUp() override
    {
        ASSERT_TRUE(StartSample());
        // A level whose thresholds are 1 / 2 in each count and 10 / 20 in
        // time: a boss entry with targets for every category.
        ASSERT_EQ(Run([] {
                      // The low thresholds let RecordRated reach any category's two thumbs with
                      // tiny figures. For blocks, 0 earns none, 1 earns one and 2 earns two; for
                      // time the order is reversed, so 10 or less earns two and more than 20 earns
                      // none.
                      variable_struct_set(
                          leveldat, "t_rating"_s,
                          Struct({{boss_name, "bosses.test"_s},
                                  {thumbs_targets, Struct({{blocks, Array(1, 2)},
                                                           {onions, Array(1, 2)},
                                                           {combo, Array(1, 2)},
                                                           {time, Array(10, 20)}})}}));
                  }),
                  "");
    }

    // A level record of t_rating with records giving the internal rating.
    static Value RecordRated(int rating)
    {
        // The rating is built up in steps: two thumbs each for blocks, onions, combo and time, in
        // that order, then one each for no_hit and pacifist. Rating 9 is thus 2+2+2+2+1. Below 8
        // an odd rating gives the even one under it, as 3 sets just the blocks and rates 2.
        const Value record = New(game::LevelDataV2);
        record[level_id] = "t_rating"_s;
        // Each count category 2 thumbs when its record is 2; the time 2 at 5.
        record[record_blocks_destroyed] = rating >= 2 ? 2 : 0;
        record[record_onions_collected] = rating >= 4 ? 2 : 0;
        record[record_highest_combo] = rating >= 6 ? 2 : 0;
        // A lower time is better, so the value for no thumbs must be a huge one, far above the
        // upper threshold of 20; 0 would earn two.
        record[record_level_time] = rating >= 8 ? 5 : 5999999999.0;
        record[no_hit] = rating >= 9;
        record[pacifist] = rating >= 10;
        return record;
    }
};

// Each key yields one line of text, either its name with "defaults" or its name with four pairs of
// thresholds. The model is given the same table and the same keys, and the two texts must be
// equal, so a change to the line format has to be made on both sides.
TEST_F(RatingsTest, TheThresholdsOfEveryLevelMatchTheModel)
{
    std::vector<std::string> keys;
    std::string got;
    bool shared = false, fresh = false;
    ASSERT_EQ(Run([&] {
                  // Entries that reach each rule besides the table's own.
                  auto add = [](const char* key, const Value& entry) {
                      // The entry goes into the live table, so it must be added before the names
                      // are listed and before the table is written out for the model.
                      variable_struct_set(leveldat, Value::String(key), entry);
                  };
                  add("t_window", Struct({{subzones, Array(Zone(10, 20, 30, 30, 0), Zone(-1, 9, -1, -1, -1))}}));
                  add("t_placed_zero", Struct({{subzones, Array(Zone(-1, 50, 0, -1, -1))}}));
                  add("t_long", Struct({{subzones, Array(Zone(-1, -1, 1, -1, 130000000), Zone(-1, -1, 1, -1, 150000000))}}));
                  add("t_half_down", Struct({{subzones, Array(Zone(-1, -1, 5, -1, -1))}}));
                  add("t_half_up", Struct({{subzones, Array(Zone(-1, -1, 7, -1, -1))}}));
                  // Each category's target has a different shape: a pair whose first slot is
                  // undefined, a bare number, an array of one and an array of three. The subzone
                  // figures beside them are all 10, which keeps the two sources of thresholds
                  // apart in the output.
                  add("t_targets", Struct({{subzones, Array(Zone(10, 10, 10, 10, 0))},
                                           {thumbs_targets, Struct({{blocks, Array(undefined, 90)},
                                                                    {onions, 5},
                                                                    {combo, Array(1)},
                                                                    {time, Array(1, 2, 3)}})}}));
                  // A boss entry that has subzones as well, with a target for blocks alone, so the
                  // other three categories show what a boss level gets without one.
                  add("t_boss", Struct({{boss_name, "x"_s},
                                        {subzones, Array(Zone(10, 10, 10, 10, 0))},
                                        {thumbs_targets, Struct({{blocks, Array(3, 6)}})}}));
                  // An empty list describes no level: the check on shared further down requires
                  // this key to give the very struct that a call without a key gives.
                  add("t_empty", Struct({{subzones, Array()}}));
                  add("t_not_a_list", Struct({{subzones, 5}}));
                  const Value names = struct_get_names(leveldat);
                  // The order in which a struct lists its names is not one to rely on. Sorting
                  // fixes the order of the lines and of the model's arguments.
                  array_sort(names, true);
                  for (Value i = 0; i < array_length(names); ++i) keys.push_back(Text(names[i]));
                  // A key that is not in the table; it goes last, after the sorted names, and is
                  // passed to the model like the others.
                  keys.push_back("rm_missing");
                  for (const std::string& key : keys) {
                      const Value set = game::GetThumbsConfig(Value::String(key));
                      // Structs compare by identity, so this asks whether the key was given the
                      // one default struct, not whether its numbers happen to equal the defaults.
                      if (set == game::GetThumbsConfig()) {
                          got += key + " defaults\n";
                          continue;
                      }
                      got += key;
                      // The order blocks, onions, combo, time is part of the line format that the
                      // model has to print.
                      for (const Var* category : {&blocks, &onions, &combo, &time}) {
                          got += " " + std::string(category->name()) + " " + Num(set[*category][min]) + " " +
                                 Num(set[*category][max]);
                      }
                      got += "\n";
                  }
                  shared = game::GetThumbsConfig() == game::GetThumbsConfig("t_empty"_s);
                  // Two calls for the same level hold equal numbers, so a difference here can come
                  // only from their being separate structs.
                  fresh = game::GetThumbsConfig("rm_w1_l1"_s) != game::GetThumbsConfig("rm_w1_l1"_s);
                  // Written after the entries were added, so the file holds the test's own entries
                  // and t_rating from SetUp beside the game's levels.
                  Folder().Write("leveldat.json", json_stringify(leveldat).Text());
              }),
              "");
    // The model takes the path of the table first and then the keys, in the order in which the
    // lines of got were made.
    std::vector<std::string> arguments = {Folder().File("leveldat.json")};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    EXPECT_EQ(got, save_test::RunModel("thumbs_config.py", arguments));
    EXPECT_TRUE(shared) << "the defaults are one struct";
    EXPECT_TRUE(fresh) << "a described level gets a new set each time";
    // The first level's onions go to the even neighbour of 494.5.
    EXPECT_NE(got.find("rm_w1_l1 blocks 140 256 onions 494 742 combo 28 69 time 120000000 270000000"), std::string::npos)
        << got;
}

// In the rows op 0 is a count, where reaching the upper threshold earns two thumbs, and op 1 is a
// time, where staying at or under the lower one does. For op 0 with target 30 and t 0.5 the value
// shown is 15, which is below 16 and so rates 0 and is unfinished.
TEST_F(RatingsTest, ATickRatesTheValueShownAndStepsTheCountUp)
{
    struct Case {
        int op;
        double low, high;
        double target;
        double t; // negative: not given
    };
    const std::string none = std::to_string(game::spr_rating_0.index);
    // The sprite numbers do not follow the thumbs: one thumb shows spr_rating_2 and two thumbs
    // show spr_rating_1.
    const std::string one = std::to_string(game::spr_rating_2.index);
    const std::string two = std::to_string(game::spr_rating_1.index);
    // thumbs, value, finished, sprite
    const std::vector<std::pair<Case, std::string>> cases = {
        {{0, 16, 30, 30, 1}, "2 30 1 " + two},
        {{0, 16, 30, 29, 1}, "1 29 1 " + one},
        {{0, 16, 30, 15, 1}, "0 15 1 " + none},
        {{0, 16, 30, 29.999999, 1}, "2 29.999999 1 " + two}, // within the comparison's tolerance
        {{0, 16, 30, 30, 0.5}, "0 15 0 " + none},
        {{0, 16, 30, 0, -1}, "0 0 1 " + none}, // shows the goal at once
        {{1, 120000000, 270000000, 120000000, 1}, "2 120000000 1 " + two},
        {{1, 120000000, 270000000, 120000001, 1}, "1 120000001 1 " + one},
        {{1, 120000000, 270000000, 270000000, 1}, "1 270000000 1 " + one},
        {{1, 120000000, 270000000, 270000001, 0}, "0 270000001 1 " + none}, // past the upper: at once
        {{1, 16, 30, 20, 0}, "0 46 0 " + none},                          // counts down from the sum
        {{0, -1, -1, 1e9, 1}, "0 1000000000 1 " + none},                  // infinite thresholds
    };
    for (const auto& row : cases) {
        const Case& c = row.first;
        const std::string& expected = row.second;
        std::string got;
        ASSERT_EQ(Run([&] {
                      // A negative low stands for the class's Empty presenter, which is read from
                      // the class instead of being constructed with thresholds.
                      const Value presenter = c.low < 0 ? Class(game::ThumbsDataPresenter)[Empty].get()
                                                        : New(game::ThumbsDataPresenter, c.low, c.high);
                      presenter[op_type] = c.op;
                      // Read before the tick, since Tick itself moves current_t on.
                      const Value before = presenter[current_t];
                      // A negative t must leave the argument out altogether, because that is what
                      // makes Tick use the presenter's own count-up; passing -1 would be a given
                      // t.
                      const Value r = c.t < 0 ? presenter[Tick](c.target) : presenter[Tick](c.target, c.t);
                      // The low 32 bits of the sprite reference hold the asset index, which is
                      // what none, one and two were made from.
                      got = Num(r[thumbs]) + " " + Num(r[value]) + " " + Text(r[finished]) + " " +
                            std::to_string(static_cast<uint32_t>(r[sprite].get().v.v64));
                      // Every tick steps the count-up, whatever t it was given.
                      if (presenter[current_t] != before + presenter[tick_value]) got += " (not stepped)";
                  }),
                  "")
            << expected;
        EXPECT_EQ(got, expected) << c.op << " " << c.low << " " << c.high << " " << c.target << " " << c.t;
    }
}

// The expected text joins, in order, the total of 120 steps, the number of calls, the thumbs seen,
// current_t after Reset, op_type with duration after Deserialize, and the two stringified structs.
TEST_F(RatingsTest, ACountUpTakesTwoSecondsOfFramesAndTheThumbsFollowTheNumber)
{
    std::string got;
    ASSERT_EQ(Run([&] {
                  const Value presenter = New(game::ThumbsDataPresenter, 16, 30);
                  got += Num(presenter[tick_value] * 120) + " ";
                  std::string thumbs_seen;
                  int ticks = 0;
                  // The bound ends the test if the presenter never finishes; the count would then
                  // be 501 and the comparison would fail.
                  for (; ticks < 500; ++ticks) {
                      const Value r = presenter[Tick](30);
                      const std::string shown = Num(r[thumbs]);
                      // A digit is added only when it differs from the last one, so "012" means
                      // the rating rose through each step once. It is 0 until the number reaches
                      // 16, at 30 * 64 / 120, then 1, and 2 at 30.
                      if (thumbs_seen.empty() || thumbs_seen.back() != shown[0]) thumbs_seen += shown;
                      if (r[finished]) break;
                  }
                  // The loop breaks before its increment, so ticks is the index of the finishing
                  // call and 1 is added to count the calls: index 120 gives 121.
                  got += std::to_string(ticks + 1) + " " + thumbs_seen + " ";
                  presenter[duration] = 10;
                  presenter[Reset]();
                  got += Num(presenter[current_t]) + " ";
                  // Both fields now differ from a new presenter's, op_type here and duration
                  // above, so the "02" read after Deserialize shows that they were brought back to
                  // 0 and 2.
                  presenter[op_type] = 1;
                  presenter[Deserialize]();
                  got += Num(presenter[op_type]) + Num(presenter[duration]) + " " +
                         Text(json_stringify(presenter[Serialize]())) + " " +
                         Text(json_stringify(presenter[toString]()));
              }),
              "");
    // At 60 frames a second: 120 steps of 1/120 bring the parameter to 1;
    // the call after them shows the result.
    // A stringified struct lists its members in the engine's own order,
    // which follows the name table rather than the order they were set in.
    const std::string asSet = "{\"minimum\":16.0,\"maximum\":30.0}", swapped = "{\"maximum\":30.0,\"minimum\":16.0}";
    // Either order of the members is accepted, but Serialize and toString must agree on it.
    EXPECT_TRUE(got == "1 121 012 0 02 " + asSet + " " + asSet || got == "1 121 012 0 02 " + swapped + " " + swapped)
        << got;
}

TEST_F(RatingsTest, TheShownRatingAndTheThumbsNewlyEarned)
{
    std::string shown;
    struct Case {
        double stored; // negative: none encoded
        int rating;
        const char* earned; // returned, then best_thumbs_up
    };
    // What is earned is the difference of the shown ratings, not of the stored ones. From 7 to 10
    // the shown rating goes from 5 to 6, so 1 is earned; from 5 to 9 both show 5, so nothing is
    // earned although the best becomes 9. A stored 9 against a run of 4 earns nothing and stays 9.
    const std::vector<Case> cases = {{7, 10, "1 10"}, {3, 8, "2 8"}, {9, 4, "0 9"}, {-1, 4, "4 4"}, {5, 9, "0 9"}};
    std::vector<std::string> got;
    std::string twice;
    ASSERT_EQ(Run([&] {
                  // ExternCount is GetNewThumbs' own static function.
                  RecordRated(0)[GetNewThumbs]();
                  // A function's statics exist only after its first call, which is why
                  // GetNewThumbs is run on a throwaway record before its static struct is read.
                  const Value statics =
                      Value::Object(GetStaticStruct(qvl_Script_anon_40_4_40_qvl_Script_LevelDataV2_ref.id));
                  // Counts 0 to 4 show as themselves, 5 to 9 all show as 5, and 10 and above show
                  // as 6.
                  for (int count = 0; count <= 11; ++count) shown += Num(statics[ExternCount](count));
                  for (const Case& c : cases) {
                      const Value record = RecordRated(c.rating);
                      // The earlier best is read from the record's ref struct, while the new best
                      // is written on the record itself, so the stored value has to be planted in
                      // ref.
                      if (c.stored >= 0) record[ref][best_thumbs_up] = c.stored;
                      const Value earned = record[GetNewThumbs]();
                      got.push_back(Num(earned) + " " + Num(record[best_thumbs_up]));
                  }
                  // Without an Encode between them the same gain counts twice.
                  const Value record = RecordRated(8);
                  // Stored 3 against a rating of 8 earns 5 - 3 = 2. The second call still finds 3
                  // in ref and earns 2 again; after Encode the stored best has caught up and the
                  // third call earns 0.
                  record[ref][best_thumbs_up] = 3;
                  twice = Num(record[GetNewThumbs]()) + Num(record[GetNewThumbs]());
                  record[Encode]();
                  twice += Num(record[GetNewThumbs]());
              }),
              "");
    EXPECT_EQ(shown, "012345555566");
    EXPECT_EQ(got, (std::vector<std::string>{"1 10", "2 8", "0 9", "4 4", "0 9"}));
    EXPECT_EQ(twice, "220");
}

TEST_F(RatingsTest, TheWriterKeepsRecordsUntilItsCountIsSet)
{
    // The game manager stand-in below is a real one: it starts once the
    // save data is loaded.
    ASSERT_TRUE(Boot(game::rm_title));
    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  // All figures start at a rating of 0, and the two lines after this raise just
                  // time and combo, so the writer's first count comes from these alone.
                  const Value record = RecordRated(0);
                  record[record_level_time] = 15;
                  record[record_highest_combo] = 5;
                  const Value writer = record[GenerateRecordWriter]();
                  got.push_back(Num(writer[internal_thumbs_count]) + " " + Num(writer[GetThumbsCount]()));
                  // Equal is a new record; undefined never is.
                  got.push_back(Text(writer[UpdateTimeRecord](15)) + Text(writer[UpdateTimeRecord](16)) +
                                Text(writer[UpdateComboRecord](5)) + Text(writer[UpdateComboRecord](4)) +
                                Text(writer[UpdateDestructionRecord](0)) + Text(writer[UpdateOnionsRecord](undefined)));
                  writer[UpdateComboRecord](7);
                  // The writer gathers new records on itself: its own combo is already 7 while the
                  // level record still holds 5. The record changes only with SetThumbsCount.
                  got.push_back(Num(record[record_highest_combo]) + " " + Num(writer[record_highest_combo]));

                  // The run, as the game manager holds it: 2 thumbs in
                  // each count, time 5 (2), no hit (1).
                  const Value manager = instance_create_depth(0, 0, 0, game::QV);
                  const Value pack = New(game::LevelDataPack);
                  pack[blocks_destroyed] = 2;
                  pack[time] = 5;
                  manager[data] = pack;
                  manager[biggest_combo] = 2;
                  manager[no_hit] = true;
                  manager[pacifist] = false;
                  StandInOnions = 2;
                  Value method;
                  // Script code calls this member as a method, so the native function has to be
                  // wrapped in a method value before it is stored on the manager.
                  MakeMethod(&method.v, &StandInLevelOnions, nullptr);
                  manager[GetStageLevelCollectedOnions] = method;
                  // The run rates 2+2+2+2+1 = 9, shown as 5. The level record then takes the combo
                  // of 7 and the time of 15 given through the Update calls, not the run's own 2
                  // and 5.
                  writer[SetThumbsCount]();
                  got.push_back(Num(writer[internal_thumbs_count]) + " " + Num(writer[GetThumbsCount]()) + " " +
                                Num(record[record_highest_combo]) + " " + Num(record[record_level_time]));
                  // A worse run keeps the better count.
                  pack[blocks_destroyed] = 0;
                  // The manager holds the same pack struct, so the blocks set to 0 above reach it
                  // without storing the pack again. This run rates 0+2+2+2+0 = 6, and the count
                  // stays at 9.
                  manager[no_hit] = false;
                  writer[SetThumbsCount]();
                  got.push_back(Num(writer[internal_thumbs_count]));
                  // The text form of a writer is a struct with one member per category; its names
                  // are sorted because their listed order is not fixed.
                  const Value presenters = struct_get_names(writer[toString]());
                  array_sort(presenters, true);
                  got.push_back(Text(json_stringify(presenters)));

                  // A boss level without targets earns nothing for blocks.
                  const Value boss = New(game::LevelDataV2);
                  // Every figure is the best possible, so what is missing from the full 10 is due
                  // to the level: onions, combo and time give 6, no_hit and pacifist 2 more, which
                  // makes 8, shown as 5.
                  boss[level_id] = "rm_fishpig"_s;
                  boss[record_blocks_destroyed] = 1e9;
                  boss[record_onions_collected] = 1e9;
                  boss[record_highest_combo] = 1e9;
                  boss[record_level_time] = 0;
                  boss[no_hit] = true;
                  boss[pacifist] = true;
                  const Value boss_writer = boss[GenerateRecordWriter]();
                  got.push_back(Num(boss_writer[internal_thumbs_count]) + " " +
                                Num(boss_writer[GetThumbsCount]()));
              }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{
                       "3 3", // combo 5 earns 2, time 15 of 10 / 20 earns 1
                       "101010",
                       "5 7",
                       "9 5 7 15",
                       "9",
                       "[\"blocks_destroyed\",\"highest_combo\",\"level_time\",\"onions_collected\"]",
                       "8 5",
                   }));
}

} // namespace

} // namespace ratings_test
