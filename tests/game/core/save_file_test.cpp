// The save file as the sample game writes and reads it: a full document
// through Save and a reload, its form checked by Python's json module; the
// committed version-1 file converted; damaged files kept and replaced by
// fresh or defaulted data; the buffer's size, the reload of a file that
// grew or shrank, the load requests, the Enter key and a save before any
// load.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/SaveGame.h"
#include "tests/support/ConsoleCapture.h"

namespace save_file_test {

namespace {

using namespace kit;
using save_test::Class;
using save_test::RunModel;
using save_test::SaveFixture;

// These handles go in square brackets on a Value to reach a member by name, either data, as in
// document[sfx_gain], or a method that is then called, as in SaveFile()[Load](true).
Var save{"save"}, active_slot{"active_slot"}, loaded{"loaded"}, loadid{"loadid"}, DataSize{"DataSize"},
    save_buffer{"save_buffer"};
Var Load{"Load"}, OnLoad{"OnLoad"}, Save{"Save"}, GetSlots{"GetSlots"}, GetMutableLevelDataViewV2{"GetMutableLevelDataViewV2"},
    Encode{"Encode"};
Var ref{"ref"}, sfx_gain{"sfx_gain"}, music_gain{"music_gain"}, screenshake_factor{"screenshake_factor"},
    reverse_binds_enabled{"reverse_binds_enabled"}, selected_lang{"selected_lang"}, kb_bindings{"kb_bindings"},
    schema_version{"schema_version"}, recent_slot_idx{"recent_slot_idx"};
Var total_game_carts{"total_game_carts"}, total_thumbs_up{"total_thumbs_up"}, game_completed{"game_completed"},
    last_selected_world{"last_selected_world"}, last_selected_stage{"last_selected_stage"}, level_data{"level_data"};
Var completed{"completed"}, game_carts_found{"game_carts_found"}, best_thumbs_up{"best_thumbs_up"}, no_hit{"no_hit"},
    record_level_time{"record_level_time"}, record_blocks_destroyed{"record_blocks_destroyed"}, subzone{"subzone"},
    x_pos{"x_pos"}, y_pos{"y_pos"}, accept{"accept"};

// Reads a key that has no Var handle, such as a level's name or a key only the file knows. The
// tests count on an undefined result for a key that is not there.
Builtin variable_struct_get{"variable_struct_get"};
Builtin variable_struct_set{"variable_struct_set"};
Builtin buffer_get_size{"buffer_get_size"};
Builtin json_stringify{"json_stringify"};
Builtin string_length{"string_length"};

// Fetched anew inside each Run callback, so no test holds on to a Value across a Stop and the next
// start.
Value SaveFile()
{
    return Class(game::SaveFile);
}

// A cart as the collectible code makes one.
Value Cart(int64_t zone, int64_t x, int64_t y)
{
    // Each call makes a new struct, so the three slots of the round trip share no cart. Cart(2,
    // 1344, 608) is expected in the file as {"subzone": 2, "x_pos": 1344, "y_pos": 608}.
    const Value cart = New(game::GameCartData);
    cart[subzone] = integer(zone);
    cart[x_pos] = integer(x);
    cart[y_pos] = integer(y);
    return cart;
}

// A valid document of about n bytes (a key the game does not know holds the
// padding).
std::string DocumentOfSize(size_t n, const std::string& key = "padding")
{
    // The length comes out as exactly n, which the buffer sizes rely on: with the key "padding"
    // head has 34 bytes and tail 2, so n = 200 gives 164 times x. n must be at least head and tail
    // together, because the subtraction is unsigned and would wrap to a huge count.
    const std::string head = "{\"schema_version\": 2, \"" + key + "\": \"";
    const std::string tail = "\"}";
    return head + std::string(n - head.size() - tail.size(), 'x') + tail;
}

// Form and At hand the file on disk to Python scripts, so the game's own JSON code does not vouch
// for itself. Both see what was last written, so a test calls SaveNow first. Reload goes the other
// way and brings the file back into the running game.
class SaveFileTest : public save_test::SaveGame {
protected:
    // The save file's form as Python reads it ("ok" when it holds).
    std::string Form(const std::vector<std::string>& flags = {})
    {
        std::vector<std::string> arguments = {SavePath()};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        const std::string out = RunModel("save_file_form.py", arguments);
        // Cuts the newlines at the end. For empty output find_last_not_of gives npos, npos + 1
        // wraps to 0 and the result is the empty string, which fails against "ok".
        return out.substr(0, out.find_last_not_of('\n') + 1);
    }
    // Values of the save file at dotted paths, as Python's json.dumps writes them.
    std::vector<std::string> At(const std::vector<std::string>& paths)
    {
        std::vector<std::string> arguments = {SavePath()};
        arguments.insert(arguments.end(), paths.begin(), paths.end());
        std::vector<std::string> lines;
        std::string out = RunModel("json_at.py", arguments);
        // One entry per line, in the order of the paths asked for. A last line without a newline
        // is still taken, and a closing newline adds no empty entry: "4\ntrue\n" gives two
        // entries.
        for (size_t at = 0; at < out.size();) {
            const size_t end = out.find('\n', at);
            lines.push_back(out.substr(at, end - at));
            at = end == std::string::npos ? out.size() : end + 1;
        }
        return lines;
    }
    // Load(true) finished as the loader would finish it (after start-up no
    // loader is left to take the answer).
    void Reload()
    {
        // The argument true is needed because a completed load is not repeated otherwise. The
        // order matters too: the request, then frames in which it can be answered, then OnLoad to
        // take the answer. Run returns the error text, empty when the callback ran through.
        EXPECT_EQ(Run([] { SaveFile()[Load](true); }), "");
        RunFrames(2);
        EXPECT_EQ(Run([] { SaveFile()[OnLoad](); }), "");
    }
    std::string SaveNow()
    {
        // The error is held back until FinishSaves has run, so the caller can assert on it and
        // then read the file from disk.
        const std::string error = Run([] { SaveFile()[Save](); });
        FinishSaves();
        return error;
    }
};

TEST_F(SaveFileTest, AFullDocumentSurvivesASaveAndAReloadInTheFormOfTheFile)
{
    ASSERT_TRUE(StartSample());
    ASSERT_TRUE(Boot(game::rm_title));
    // The escapes are UTF-8 sequences of three, two and four bytes, so a reader or writer that
    // handles only some lengths changes the text.
    const char* note = "Zwiebel \xe2\x80\x93 \xc3\x84pfel \xf0\x9f\xa7\x85";
    ASSERT_EQ(Run([&] {
                  const Value document = SaveFile()[save];
                  document[sfx_gain] = 0.25;
                  document[music_gain] = 0.5;
                  document[screenshake_factor] = 0;
                  document[reverse_binds_enabled] = true;
                  document[selected_lang] = "de"_s;
                  // Goes to the struct under ref because the game has no member of this name. Such
                  // a key must outlast both the save and the reload, and Form is told to expect it
                  // with --extra.
                  variable_struct_set(document[ref], "mod_note"_s, Value::String(note));
                  const Value slots = document[GetSlots]();
                  for (int i = 0; i < 3; ++i) {
                      // Index i is slot i + 1 in the file, and the values differ by slot so that a
                      // mix-up shows: i = 1 gives slot2 a total_game_carts of 4, and i = 2 gives
                      // slot3 a record_blocks_destroyed of 42.
                      const Value slot = slots[Value(i)];
                      slot[total_game_carts] = 3 + i;
                      slot[total_thumbs_up] = 10 * i;
                      slot[game_completed] = i == 2;
                      slot[last_selected_world] = i;
                      slot[last_selected_stage] = 1;
                      // Only this level's record is changed. The later check that rm_w1_l3 is
                      // still not completed shows that the levels do not share one record.
                      const Value record = variable_struct_get(slot[level_data], "rm_w1_l2"_s);
                      record[completed] = true;
                      record[game_carts_found] = Array(Cart(1, 320, 96), Cart(2, 1344, 608));
                      record[best_thumbs_up] = 7;
                      record[no_hit] = true;
                      record[record_blocks_destroyed] = 40 + i;
                      record[record_level_time] = integer(83456789);
                      // Comes after all the assignments, so that what is encoded includes them.
                      slot[Encode]();
                  }
              }),
              "");
    ASSERT_EQ(SaveNow(), "");
    EXPECT_EQ(Form({"--extra", "mod_note"}), "ok");
    // A number in a path picks a list entry counted from 0, so game_carts_found.1 is the second
    // cart.
    EXPECT_EQ(At({"mod_note", "sfx_gain", "selected_lang", "slot2.total_game_carts", "slot3.game_completed",
                  "slot2.level_data.rm_w1_l2.game_carts_found.1", "slot1.level_data.rm_w1_l2.record_level_time",
                  "slot3.level_data.rm_w1_l2.record_blocks_destroyed", "slot1.level_data.rm_w1_l3.completed"}),
              (std::vector<std::string>{"\"" + std::string(note) + "\"", "0.25", "\"de\"", "4", "true",
                                        "{\"subzone\": 2, \"x_pos\": 1344, \"y_pos\": 608}", "83456789", "42",
                                        "false"}));
    const std::string first = ReadSave();
    // The second SaveNow writes over the save file, so the first result is kept under another name
    // for --same-as to compare with.
    Folder().Write("first.onion", first);

    Reload();
    ASSERT_EQ(SaveNow(), "");
    EXPECT_EQ(Form({"--extra", "mod_note", "--same-as", Folder().File("first.onion")}), "ok");
}

TEST_F(SaveFileTest, AVersionOneFileIsConvertedAndWrittenBackCurrent)
{
    // The file has to be in place before StartSample, which already measures it for the buffer.
    WriteSave(SaveFixture("version1.onion"));
    ASSERT_TRUE(StartSample());
    ConsoleCapture console;
    ASSERT_TRUE(Boot(game::rm_title));
    // Debug lines about bad members begin with this text, so its absence shows that an old file is
    // converted without being taken for a damaged one.
    EXPECT_FALSE(console.Contains("save data:")) << console.Text();
    ASSERT_EQ(SaveNow(), "");
    EXPECT_EQ(Form(), "ok");
    const std::string untouched = "\"best_thumbs_up\": 0, ";
    // "<absent>" stands for a path the file does not have: world_data is gone after the
    // conversion, and rm_w0_l2 gets no record at all. 5999999999 is the record_level_time of an
    // entry without a time of its own, as in rm_w0_l3, which is not completed.
    EXPECT_EQ(At({"schema_version", "sfx_gain", "slot1.total_game_carts", "slot1.total_thumbs_up",
                  "slot1.last_selected_world", "slot1.last_selected_stage", "slot1.world_data",
                  "slot1.level_data.rm_w0_l0", "slot1.level_data.rm_w0_l1", "slot1.level_data.rm_w0_l2",
                  "slot1.level_data.rm_w0_l3", "slot1.level_data.rm_w1_l1", "slot2.total_game_carts",
                  "slot3.level_data.rm_shrewy.level_id"}),
              (std::vector<std::string>{
                  "2", "0.5", "7", "12", "1", "2", "<absent>",
                  "{" + untouched + "\"completed\": true, \"game_carts_found\": [{\"subzone\": 1, \"x_pos\": 320, "
                                    "\"y_pos\": 96}], \"level_id\": \"rm_w0_l0\", \"no_hit\": true, \"pacifist\": "
                                    "false, \"record_blocks_destroyed\": 40, \"record_highest_combo\": 33, "
                                    "\"record_level_time\": 95000000, \"record_onions_collected\": 210}",
                  "{" + untouched + "\"completed\": true, \"game_carts_found\": [], \"level_id\": \"rm_w0_l1\", "
                                    "\"no_hit\": false, \"pacifist\": false, \"record_blocks_destroyed\": 0, "
                                    "\"record_highest_combo\": 0, \"record_level_time\": 5999999999, "
                                    "\"record_onions_collected\": 0}",
                  "<absent>",
                  "{" + untouched + "\"completed\": false, \"game_carts_found\": [], \"level_id\": \"rm_w0_l3\", "
                                    "\"no_hit\": false, \"pacifist\": false, \"record_blocks_destroyed\": 0, "
                                    "\"record_highest_combo\": 0, \"record_level_time\": 5999999999, "
                                    "\"record_onions_collected\": 0}",
                  "{" + untouched + "\"completed\": true, \"game_carts_found\": [{\"subzone\": 2, \"x_pos\": 1344, "
                                    "\"y_pos\": 608}], \"level_id\": \"rm_w1_l1\", \"no_hit\": false, \"pacifist\": "
                                    "true, \"record_blocks_destroyed\": 0, \"record_highest_combo\": 0, "
                                    "\"record_level_time\": 5999999999, \"record_onions_collected\": 99}",
                  "1", "\"rm_shrewy\""}));
}

// A damaged file, what the debug line says, and what play starts with: the
// total_game_carts of the slot in play.
struct DamagedCase {
    const char* file;
    // Matched as a part of the console text, so an entry may stop before details such as the
    // parser's position.
    const char* line;
    // 0 where the whole text is refused and play starts fresh. Where only one part is bad the rest
    // of the slot survives, as with the 4 of slot_number.onion; totals_text.onion has 0 because
    // the total itself is the bad member.
    double carts;
};
const std::vector<DamagedCase> kDamaged = {
    {"truncated.onion", "not loaded (JSON parse error", 0},
    {"not_utf8.onion", "not loaded (the text is not UTF-8)", 0},
    // Saved as UTF-16 by an editor: zero bytes from its second character on.
    {"utf16.onion", "not loaded (the text is not UTF-8)", 0},
    {"top_array.onion", "not loaded (the text is not one JSON object)", 0},
    {"top_number.onion", "not loaded (the text is not one JSON object)", 0},
    {"slot_number.onion", "save data: a save slot is not an object (5); it starts empty", 4},
    {"level_entries.onion", "save data: the level entry rm_w1_l1 is not an object (7)", 2},
    {"level_data_list.onion", "save data: the slot's level_data is not an object", 2},
    {"slot_index_7.onion", "save data: recent_slot_idx is 7, not a slot; the first slot is used", 6},
    {"bindings.onion", "save data: kb_bindings is not an object (3); the current bindings are used", 1},
    {"totals_text.onion", "save data: the slot's total_game_carts is not a number or a bool; it stays 0", 0},
    {"selection_text.onion", "save data: the slot's last_selected_world is w, not a number; it is taken as 0", 5},
    {"version1_damaged.onion", "save data: the records of version-1 level 1 of world 1 are not an object", 2},
};

TEST_F(SaveFileTest, ADamagedFileIsKeptAsItWasAndPlayStartsWithFreshOrDefaultedData)
{
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.file);
        const std::string bytes = SaveFixture(c.file);
        WriteSave(bytes);
        ASSERT_TRUE(StartSample());
        ConsoleCapture console;
        ASSERT_TRUE(Boot(game::rm_title)) << console.Text();
        EXPECT_EQ(CurrentRoomName(), "rm_title");
        EXPECT_TRUE(console.Contains(c.line)) << console.Text();
        EXPECT_TRUE(console.Contains("tumbosave.onion.bad")) << console.Text();
        EXPECT_EQ(ReadSave(kDamagedName), bytes);
        // No case expects -1, so a callback that fails before the assignment cannot pass for a
        // slot with 0 carts.
        double carts = -1;
        EXPECT_EQ(Run([&] { carts = SaveFile()[active_slot][total_game_carts].get().Real(); }), "");
        EXPECT_EQ(carts, c.carts);
        // The next save writes a sound file and leaves the kept one alone.
        ASSERT_EQ(SaveNow(), "");
        EXPECT_EQ(Form(), "ok");
        EXPECT_EQ(ReadSave(kDamagedName), bytes);
        Stop();
        // Without this the next case would find the previous .bad file, its own copy would go
        // under another name, and the comparison with kDamagedName would read the wrong bytes.
        std::filesystem::remove_all(SavePath(""));
    }
}

TEST_F(SaveFileTest, TheBufferStartsWithRoomForTheFileFoundAtStartUp)
{
    // A null where means that no file is written, as on a first start.
    struct Case {
        const char* where;
        size_t bytes;
        double size;
    };
    // The size is that of the file found, but at least 1024: 500 bytes give 1024 and 2000 give
    // 2000. The file is looked for under kSaveName and under its bare name.
    for (const Case& c : std::vector<Case>{{nullptr, 0, 1024}, {kSaveName, 3000, 3000}, {"tumbosave.onion", 500, 1024},
                                           {"tumbosave.onion", 2000, 2000}}) {
        SCOPED_TRACE(c.bytes);
        if (c.where != nullptr) WriteSave(DocumentOfSize(c.bytes), c.where);
        ConsoleCapture console;
        ASSERT_TRUE(StartSample());
        // Measuring opens only a file that is there: no failed open is logged,
        // on a first start or for a file under its bare name.
        EXPECT_FALSE(console.Contains("Error opening")) << console.Text();
        // DataSize is what the game believes and buffer_get_size what was really allocated; both
        // must match the case.
        double size = 0, buffer = 0;
        EXPECT_EQ(Run([&] {
                      size = SaveFile()[DataSize].get().Real();
                      buffer = buffer_get_size(SaveFile()[save_buffer]).Real();
                  }),
                  "");
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(buffer, c.size);
        Stop();
        // A file left behind would be measured in the next case: the 3000 bytes under kSaveName
        // would still be there when 500 are expected to give 1024.
        std::filesystem::remove_all(SavePath(""));
    }
}

TEST_F(SaveFileTest, AReloadReadsTheWholeFileAsItIsNowAndNothingElse)
{
    WriteSave(DocumentOfSize(200));
    ASSERT_TRUE(StartSample());
    ASSERT_TRUE(Boot(game::rm_title));
    // Grown past the size measured at start-up.
    WriteSave(DocumentOfSize(5000, "grown"));
    ConsoleCapture console;
    Reload();
    // Had only the 1024 bytes of the first buffer been read, the text would end inside the long
    // string and be refused with this phrase.
    EXPECT_EQ(console.Text().find("not loaded"), std::string::npos) << console.Text();
    double grown = 0;
    EXPECT_EQ(Run([&] { grown = string_length(variable_struct_get(SaveFile()[save][ref], "grown"_s)).Real(); }), "");
    // The document without its padding is 34 bytes long, so 4966 characters must arrive; a shorter
    // count means a cut text.
    EXPECT_EQ(grown, 5000 - std::string("{\"schema_version\": 2, \"grown\": \"\"}").size());
    // A save leaves the long text in the buffer; the shorter file loaded
    // after it is read alone.
    ASSERT_EQ(SaveNow(), "");
    WriteSave("{\"schema_version\": 2, \"short\": 1}");
    Reload();
    // Leftovers of the long text behind the short document would make it invalid JSON, which shows
    // here as a refusal.
    EXPECT_EQ(console.Text().find("not loaded"), std::string::npos) << console.Text();
    std::string keys;
    EXPECT_EQ(Run([&] {
                  const Value document = SaveFile()[save][ref];
                  // The number 1 of the file is written back as 1.0. The missing grown key shows
                  // that a reload replaces the document instead of merging into it.
                  keys = std::string(json_stringify(variable_struct_get(document, "short"_s)).Text()) + " " +
                         (variable_struct_get(document, "grown"_s).IsUndefined() ? "no grown" : "grown");
              }),
              "");
    EXPECT_EQ(keys, "1.0 no grown");
}

TEST_F(SaveFileTest, ALoadIsStartedOnceAndRepeatedOnlyWhenForced)
{
    ASSERT_TRUE(StartSample());
    // A loadid of -1 means that no request is pending. first and forced start at -1 and must
    // change, while after starts at 0, so it reaches -1 only by being read from the game.
    double first = -1, second = -1, after = 0, forced = -1;
    bool done = false;
    EXPECT_EQ(Run([&] {
                  // Both calls are in one Run with no frame between them, so the first request is
                  // still pending at the second.
                  SaveFile()[Load]();
                  first = SaveFile()[loadid].get().Real();
                  SaveFile()[Load]();
                  second = SaveFile()[loadid].get().Real();
              }),
              "");
    EXPECT_NE(first, -1);
    EXPECT_EQ(second, first) << "a pending load is not doubled";
    RunFrames(2);
    EXPECT_EQ(Run([&] {
                  // OnLoad ends the pending request: loaded turns true and loadid goes back to -1.
                  // The plain Load after it leaves -1 in place, and only the forced one makes a
                  // new id.
                  SaveFile()[OnLoad]();
                  done = SaveFile()[loaded].get().Truth();
                  SaveFile()[Load]();
                  after = SaveFile()[loadid].get().Real();
                  SaveFile()[Load](true);
                  forced = SaveFile()[loadid].get().Real();
              }),
              "");
    EXPECT_TRUE(done);
    EXPECT_EQ(after, -1) << "a completed load is not repeated";
    EXPECT_NE(forced, -1);
    EXPECT_NE(forced, first);
}

TEST_F(SaveFileTest, EnterConfirmsWhateverTheKeyboardBindingsSay)
{
    struct Case {
        const char* bindings;
        const char* accept;
    };
    // 13 is the Enter key's code. It is added behind the file's own codes, so [32] becomes [32,
    // 13]; a list that has it stays as it is, with no duplicate; and bindings without accept get
    // no list for it.
    for (const Case& c : std::vector<Case>{{"{\"accept\": [32]}", "[32.0,13.0]"},
                                           {"{\"accept\": [13, 32]}", "[13.0,32.0]"},
                                           {"{\"cancel\": [27]}", "undefined"}}) {
        SCOPED_TRACE(c.bindings);
        WriteSave(std::string("{\"schema_version\": 2, \"kb_bindings\": ") + c.bindings + "}");
        ASSERT_TRUE(StartSample());
        ASSERT_TRUE(Boot(game::rm_title));
        std::string got;
        EXPECT_EQ(Run([&] {
                      const Value keys = SaveFile()[save][kb_bindings];
                      const Value confirm = variable_struct_get(keys, "accept"_s);
                      // An undefined value is given its own text, so the case without the binding
                      // compares as plainly as the lists do.
                      got = confirm.IsUndefined() ? "undefined" : json_stringify(confirm).Text();
                  }),
                  "");
        EXPECT_EQ(got, c.accept);
        Stop();
        std::filesystem::remove_all(SavePath(""));
    }
}

TEST_F(SaveFileTest, ASaveBeforeAnyLoadWritesTheEmptyDocument)
{
    // There is no Boot here, so no load has filled the document when it is saved.
    ASSERT_TRUE(StartSample());
    ASSERT_EQ(SaveNow(), "");
    // The slots are still empty objects at this point, so the form is checked with --version-1
    // instead of the plain call used after a load.
    EXPECT_EQ(Form({"--version-1"}), "ok");
    EXPECT_EQ(At({"slot1", "slot2", "slot3", "sfx_gain", "recent_slot_idx", "selected_lang"}),
              (std::vector<std::string>{"{}", "{}", "{}", "1", "0", "\"en\""}));
}

} // namespace

} // namespace save_file_test
