// The save records over their stored objects: the slot record and the level
// record (defaults, Decode, Encode in place, Generate, the level container),
// the game cart's text forms and the time value's text, the latter against a
// python3 model.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"

namespace records_test {

namespace {

using namespace kit;
using save_test::Class;

// Checks the save records by running script-side objects inside Run and comparing the texts they
// leave behind. A test builds a record with New, often over a struct parsed from JSON, calls
// Decode, Encode or Generate on it, and pushes short texts into a local string or vector. The
// expectations come after Run has returned, and an empty result from Run is demanded first, so a
// script error shows up as itself and not as a puzzling mismatch. Much of the checking is about
// identity: whether a record shares the stored object or holds a copy of it.
Var ref{"ref"}, total_game_carts{"total_game_carts"}, total_thumbs_up{"total_thumbs_up"},
    game_completed{"game_completed"}, level_data{"level_data"}, last_selected_world{"last_selected_world"},
    last_selected_stage{"last_selected_stage"}, level_id{"level_id"}, completed{"completed"},
    game_carts_found{"game_carts_found"}, record_level_time{"record_level_time"};
// Methods are looked up by name through the same brackets as fields, so slot[Decode]() fetches the
// member and then calls it.
Var Decode{"Decode"}, Encode{"Encode"}, Generate{"Generate"}, Get{"Get"};
Var Empty{"Empty"}, Deserialize{"Deserialize"}, Serialize{"Serialize"}, toString{"toString"},
    CartIdMatches{"CartIdMatches"}, subzone{"subzone"}, x_pos{"x_pos"}, y_pos{"y_pos"};

Builtin json_stringify{"json_stringify"};
Builtin json_parse{"json_parse"};
Builtin struct_get_names{"struct_get_names"};
Builtin array_sort{"array_sort"};
Builtin array_push{"array_push"};
Builtin array_length{"array_length"};
Builtin variable_struct_get{"variable_struct_get"};
Builtin variable_struct_set{"variable_struct_set"};
Builtin string_of{"string"};

// Strings pass through unchanged and other values go through the string builtin, so numbers,
// booleans and absent values can be joined into one expected text.
std::string Text(const Value& v)
{
    return v.IsString() ? v.Text() : string_of(v).Text();
}

// The member names of a struct, sorted, comma-separated.
std::string Names(const Value& s)
{
    const Value names = struct_get_names(s);
    // Sorting makes the text independent of the order in which members were added, so two structs
    // with the same members compare equal. A struct without members gives an empty text.
    array_sort(names, true);
    std::string out;
    for (Value i = 0; i < array_length(names); ++i) out += (i.Real() > 0 ? "," : "") + Text(names[i]);
    return out;
}

class RecordsTest : public save_test::SaveGame {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests can rely on a
    // started sample.
    void SetUp() override { ASSERT_TRUE(StartSample()); }
};

TEST_F(RecordsTest, ASlotRecordMirrorsOnlyWhatItKnowsOfItsObject)
{
    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  const Value empty = New(game::SaveSlotDataV2);
                  // A slot made without a stored object gets an empty one of its own. With no
                  // levels, Names adds nothing between the space and the bar, which gives "{} 0 0
                  // |0 0".
                  got.push_back(std::string(json_stringify(empty[ref]).Text()) + " " + Text(empty[total_game_carts]) +
                                " " + Text(empty[game_completed]) + " " + Names(empty[level_data]) + "|" +
                                Text(empty[last_selected_world]) + " " + Text(empty[last_selected_stage]));
                  // Encode writes into the object behind ref, so the struct that was "{}" a moment
                  // ago now has all six keys, level_data as an empty struct among them.
                  empty[Encode]();
                  got.push_back(Names(empty[ref]) + " " + json_stringify(empty[ref][level_data]).Text());

                  // Null and absent selections are 0; totals that are not
                  // true leave the members; unknown keys vanish at Encode,
                  // and a second Encode writes the same.
                  const Value stored = json_parse(
                      "{\"last_selected_world\": null, \"total_game_carts\": -3, \"total_thumbs_up\": 0, "
                      "\"game_completed\": true, \"mystery\": 1}"_s);
                  // New gets the parsed struct itself and not a copy, which is why stored can be
                  // inspected directly after Encode further down.
                  const Value slot = New(game::SaveSlotDataV2, stored);
                  slot[Decode]();
                  // World is null and stage is absent, so both read 0; -3 and 0 leave the totals
                  // at their default 0; true is printed as 1. Together that is "0 0 0 0 1".
                  got.push_back(Text(slot[last_selected_world]) + " " + Text(slot[last_selected_stage]) + " " +
                                Text(slot[total_game_carts]) + " " + Text(slot[total_thumbs_up]) + " " +
                                Text(slot[game_completed]));
                  slot[Encode]();
                  // The text is taken between the two Encode calls, as stored is changed in place
                  // and could not be compared with its earlier state otherwise.
                  const std::string once = json_stringify(stored).Text();
                  slot[Encode]();
                  got.push_back(Names(stored) + (once == json_stringify(stored).Text() ? " same" : " changed"));
              }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{
                       "{} 0 0 |0 0",
                       "game_completed,last_selected_stage,last_selected_world,level_data,total_game_carts,"
                       "total_thumbs_up {}",
                       "0 0 0 0 1",
                       "game_completed,last_selected_stage,last_selected_world,level_data,total_game_carts,"
                       "total_thumbs_up same",
                   }));
}

TEST_F(RecordsTest, GenerateMakesOneRecordPerStageLevel)
{
    std::string got;
    ASSERT_EQ(Run([&] {
                  const Value slot = New(game::SaveSlotDataV2);
                  slot[Generate]();
                  const Value levels = slot[level_data];
                  // rm_w2_l3 has four stage rooms; the race room, the title
                  // and the level-clear room are none.
                  for (const char* code : {"rm_w2_l3", "rm_shrewy", "rm_w0_l1", "rm_w1_b1", "rm_title", "rm_lvl_clear"}) {
                      // A missing member reads as undefined here, which is what tells a level
                      // without a record from one with default values. For a level that has one,
                      // the record's level_id must equal the key it is filed under.
                      const Value record = variable_struct_get(levels, Value::String(code));
                      got += std::string(code) + (record.IsUndefined() ? ":- " : ":" + Text(record[level_id]) + " ");
                  }
                  slot[Encode]();
                  // Only the names are compared: each generated level must reach the stored object
                  // and no other may appear there.
                  got += Names(slot[ref][level_data]) == Names(levels) ? "encoded" : "not encoded";
              }),
              "");
    EXPECT_EQ(got, "rm_w2_l3:rm_w2_l3 rm_shrewy:rm_shrewy rm_w0_l1:rm_w0_l1 rm_w1_b1:- rm_title:- rm_lvl_clear:- "
                   "encoded");
}

TEST_F(RecordsTest, DecodeMakesRecordsOverACopyAndEncodeHandsTheirObjectsBack)
{
    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  const Value stored = json_parse(
                      "{\"level_data\": {\"rm_w1_l1\": {\"level_id\": \"rm_w1_l1\", \"completed\": true}, "
                      "\"rm_gone\": {\"level_id\": \"rm_gone\"}}}"_s);
                  // The handle is taken before Decode so that the comparison below can tell the
                  // original object from a copy with equal contents.
                  const Value stored_level = variable_struct_get(stored[level_data], "rm_w1_l1"_s);
                  const Value slot = New(game::SaveSlotDataV2, stored);
                  slot[Decode]();
                  const Value record = variable_struct_get(slot[level_data], "rm_w1_l1"_s);
                  // Structs compare by identity here, so "a copy" means that changes to the record
                  // cannot reach the stored level before Encode.
                  got.push_back(Text(record[completed]) + (record[ref] == stored_level ? " the stored object" : " a copy"));
                  slot[Encode]();
                  const Value encoded = slot[ref][level_data];
                  // The encoded container must hold the very object the record has in ref, not
                  // another copy. The names show at the same time that rm_gone was left out.
                  got.push_back(Names(encoded) + (variable_struct_get(encoded, "rm_w1_l1"_s) == record[ref]
                                                      ? " the record's object"
                                                      : " another object"));
              }),
              "");
    // A record whose code no room has is dropped at Encode.
    EXPECT_EQ(got, (std::vector<std::string>{"1 a copy", "rm_w1_l1 the record's object"}));
}

TEST_F(RecordsTest, ALevelRecordEncodesTenKeysIntoTheSameObject)
{
    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  // A level record made from nothing has the level code rm_w-1_l-1, with -1 for
                  // both numbers, and Encode writes that code out like any other.
                  const Value fresh = New(game::LevelDataV2);
                  fresh[Encode]();
                  got.push_back(Names(fresh[ref]) + " " + Text(fresh[ref][level_id]));
                  // The kind is checked as well as the number: 5999999999 does not fit in 32 bits,
                  // and a real would print differently. In microseconds it is one short of 100
                  // minutes.
                  got.push_back(fresh[record_level_time].get().Kind() == KIND_INT64
                                    ? "int64 " + std::to_string(fresh[record_level_time].get().Int64())
                                    : "not int64");

                  // Two of the ten keys are stored. The record must take completed from here and
                  // fall back to its default for level_id.
                  const Value stored = json_parse("{\"completed\": true, \"game_carts_found\": [\"0:1:2\"]}"_s);
                  const Value record = New(game::LevelDataV2, stored);
                  got.push_back(Text(record[completed]) + " " + Text(record[level_id]));
                  // The carts are a copy until Encode hands the record's over.
                  array_push(record[game_carts_found], "0:3:4"_s);
                  // The push went to the record's list, so the stored one must still read
                  // ["0:1:2"] with a single cart.
                  got.push_back(json_stringify(stored[game_carts_found]).Text());
                  record[Encode]();
                  // After Encode the stored list has both carts, and the struct has grown from two
                  // keys to ten while remaining the object the record was made over.
                  got.push_back(std::string(json_stringify(stored[game_carts_found]).Text()) +
                                (record[ref] == stored ? " same object " : " another object ") +
                                std::to_string(array_length(struct_get_names(stored)).Int()));

                  // The empty container hands out default records it does
                  // not keep.
                  const Value holder = New(game::LevelDataV2Holder);
                  // The record handed out carries the default code rm_w-1_l-1 and not the code
                  // asked for. Names(holder) stays empty, which leaves the space and the full stop
                  // in the expected text.
                  got.push_back(Text(holder[Get]("rm_w1_l1"_s)[level_id]) + " " + Names(holder) + ".");
              }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{
                       "best_thumbs_up,completed,game_carts_found,level_id,no_hit,pacifist,record_blocks_destroyed,"
                       "record_highest_combo,record_level_time,record_onions_collected rm_w-1_l-1",
                       "int64 5999999999",
                       "1 rm_w-1_l-1",
                       "[\"0:1:2\"]",
                       "[\"0:1:2\",\"0:3:4\"] same object 10",
                       "rm_w-1_l-1 .",
                   }));
}

TEST_F(RecordsTest, AGameCartIsReadFromItsTextFormOrNotAtAll)
{
    struct Case {
        const char* text; // null: undefined
        const char* cart; // the cart read, "undefined" for none
    };
    // Three numbers are needed. A fourth is dropped when it is a number, as in 2:1344:608:9, but
    // one that is not a number spoils the whole text, as in 1:2:3:x.
    const std::vector<Case> cases = {
        {"0:0:0", "0:0:0"},           {"1:320:96", "1:320:96"},   {"2:1344:608:9", "2:1344:608"},
        {"1:2", "undefined"},         {"", "undefined"},          {"a:b:c", "undefined"},
        {"1:x:3", "undefined"},       {"1:2:3:x", "undefined"},   {nullptr, "undefined"},
    };
    // Each text gets its own Run, so an error in one is reported with the text that caused it.
    for (const Case& c : cases) {
        std::string got;
        ASSERT_EQ(Run([&] {
                      const Value text = c.text != nullptr ? Value::String(c.text) : Value();
                      // Called on the class, Deserialize returns a cart or undefined; further down
                      // the same method is called on an instance, which it fills.
                      const Value cart = Class(game::GameCartData)[Deserialize](text);
                      got = cart.IsUndefined() ? "undefined" : Text(cart[Serialize]());
                  }),
                  "")
            << (c.text != nullptr ? c.text : "undefined");
        EXPECT_EQ(got, c.cart) << (c.text != nullptr ? c.text : "undefined");
    }
    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  const Value cart = New(game::GameCartData);
                  cart[Deserialize]("1:320:96"_s);
                  got.push_back(Text(cart[toString]()) + " " +
                                (cart[subzone].get().Kind() == KIND_INT64 ? "int64" : "not int64"));
                  // All three parts have to match: 97 in place of 96 is enough to turn the answer
                  // from 1 to 0.
                  got.push_back(Text(cart[CartIdMatches](1, 320, 96)) + " " + Text(cart[CartIdMatches](1, 320, 97)));
                  // A text it cannot read leaves the cart as it was.
                  got.push_back((cart[Deserialize]("7:8"_s).IsUndefined() ? "undefined " : "read ") +
                                Text(cart[toString]()));
                  // A number is no text form, so it is refused with undefined instead of raising
                  // an error, which would make Run's result non-empty.
                  got.push_back(cart[Deserialize](5).IsUndefined() ? "undefined" : "read");
                  got.push_back(Text(Class(game::GameCartData)[Empty][toString]()));
              }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{"1:320:96 int64", "1 0", "undefined 1:320:96", "undefined", "0:0:0"}));
}

TEST_F(RecordsTest, TheTextOfATimeMatchesTheModel)
{
    // Microseconds: as 64-bit integers and as reals, whose texts agree.
    const std::vector<std::string> times = {"0",          "83456789",   "61005000",  "5999999999", "6000000000",
                                            "1500",       "59999",      "-1",        "-83456789",  "-6000000000",
                                            "123456789012", "inf",      "-inf",      "nan"};
    // The model gets the same list in the same order and is expected to print one bracketed line
    // per time, the layout built below.
    const std::string expected = save_test::RunModel("time_text.py", times);
    std::string got_integers, got_reals;
    ASSERT_EQ(Run([&] {
                  const Value time_class = Class(game::TimeData);
                  for (const std::string& t : times) {
                      const double real = std::stod(t);
                      // Infinities and nan parse as doubles but have no integer form, and
                      // std::stoll would throw on them, so they are tried as reals only.
                      const bool whole = std::isfinite(real);
                      if (whole) got_integers += "[" + std::string(time_class[toString](integer(std::stoll(t))).Text()) + "]\n";
                      // The brackets keep leading spaces visible, such as the one in " 0:00:00".
                      got_reals += "[" + std::string(time_class[toString](real).Text()) + "]\n";
                  }
              }),
              "");
    EXPECT_EQ(got_reals, expected);
    std::string finite_expected;
    std::istringstream lines(expected);
    size_t i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        // Line i belongs to times[i]. Dropping the lines of the three times that are not finite
        // leaves what the integer pass should have printed.
        if (std::isfinite(std::stod(times[i]))) finite_expected += line + "\n";
    }
    EXPECT_EQ(got_integers, finite_expected);

    std::vector<std::string> got;
    ASSERT_EQ(Run([&] {
                  const Value time = New(game::TimeData);
                  got.push_back(time[toString]().Text());
                  // 1500 microseconds are too short to show in the text, yet Serialize must give
                  // 1500 back: the value is kept whole and is not rounded to what is displayed.
                  time[Deserialize](1500);
                  got.push_back(time[toString]().Text());
                  got.push_back(Text(time[Serialize]()));
                  got.push_back(Class(game::TimeData)[Empty][toString]().Text());
              }),
              "");
    EXPECT_EQ(got, (std::vector<std::string>{"99:59:99", " 0:00:00", "1500", "99:59:99"}));
}

} // namespace

} // namespace records_test
