// A valid save file whose members hold values of the wrong kind, started
// twice as the player's game starts: the member takes its default, the
// file's bytes are kept as tumbosave.onion.bad, one debug line names the
// member, and every other member (and one the game does not know) is kept
// through the title, a level and the save the next start reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/support/ConsoleCapture.h"

namespace save_kinds_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;
using save_test::Class;

Var save{"save"}, active_slot{"active_slot"}, ref{"ref"}, level_data{"level_data"}, kb_bindings{"kb_bindings"},
    ForceEnterLevel{"ForceEnterLevel"}, jump{"jump"};

Builtin json_stringify{"json_stringify"}, json_parse{"json_parse"}, variable_struct_get{"variable_struct_get"};

// The members of a sound document, as raw JSON: the settings, and the one
// level record of slot 1. A case puts one bad value in place of a value.
using Members = std::vector<std::pair<std::string, std::string>>;
const Members kTop = {{"schema_version", "2"},
                      {"sfx_gain", "0.5"},
                      {"music_gain", "0.25"},
                      {"screenshake_factor", "0.75"},
                      {"selected_lang", "\"de\""},
                      {"reverse_binds_enabled", "true"},
                      {"recent_slot_idx", "0"},
                      {"kb_bindings", "{\"jump\": [75, 76], \"left\": [37]}"},
                      {"from_a_later_version", "{\"kept\": [1, \"two\"]}"}};
const Members kLevel = {{"level_id", "\"rm_w1_l1\""},
                        {"completed", "true"},
                        {"game_carts_found", "[{\"subzone\": 0, \"x_pos\": 16, \"y_pos\": 32}, \"1:48:64\"]"},
                        {"best_thumbs_up", "4"},
                        {"no_hit", "true"},
                        {"pacifist", "true"},
                        {"record_blocks_destroyed", "9"},
                        {"record_onions_collected", "5"},
                        {"record_highest_combo", "3"},
                        {"record_level_time", "1234567"}};

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string Object(const Members& members, const std::string& key, const std::string& value)
{
    std::string out = "{";
    for (const auto& [k, v] : members) {
        if (out.size() > 1) out += ", ";
        out += "\"" + k + "\": " + (k == key ? value : v);
    }
    return out + "}";
}

// The document with one member replaced: a top-level one, or the level
// record's (a key of the form "level.<member>").
std::string Document(const std::string& key, const std::string& value)
{
    const bool level = key.rfind("level.", 0) == 0;
    const std::string member = level ? key.substr(6) : key;
    const std::string record = Object(kLevel, level ? member : "", value);
    const std::string slot = "{\"last_selected_world\": 0, \"last_selected_stage\": 0, \"total_game_carts\": 3, "
                             "\"total_thumbs_up\": 4, \"game_completed\": false, \"level_data\": {\"rm_w1_l1\": " +
                             record + "}}";
    std::string top = Object(kTop, level ? "" : member, value);
    top.insert(top.size() - 1, ", \"slot1\": " + slot);
    return top;
}

struct KindCase {
    const char* key;      // the member, as Document names it
    const char* bad;      // its value in the file
    const char* taken;    // the value the game takes, as raw JSON; "" for the current bindings
    const char* line;     // the start of the debug line that names it; "" when the game takes it silently
};

// The shortest files that stopped the game at every start or in play.
const std::vector<KindCase> kCases = {
    {"sfx_gain", "\"loud\"", "1", "save data: sfx_gain is loud, not a number"},
    {"music_gain", "[1]", "1", "save data: music_gain is "},
    {"screenshake_factor", "\"x\"", "1", "save data: screenshake_factor is x, not a number"},
    {"kb_bindings", "{\"jump\": [[32]], \"left\": [37]}", "", "save data: kb_bindings.jump is "},
    {"kb_bindings", "{\"jump\": [\"a\"], \"left\": [37]}", "", "save data: kb_bindings.jump is "},
    // A code that names the list of codes, not a language table: English,
    // as for any code without a table.
    {"selected_lang", "\"isoname\"", "\"en\"", ""},
    {"level.completed", "\"yes\"", "false", "save data: level rm_w1_l1's completed is yes, not a number"},
    {"level.game_carts_found", "\"abc\"", "[]", "save data: level rm_w1_l1's game_carts_found is abc, not a list"},
    {"level.game_carts_found", "7", "[]", "save data: level rm_w1_l1's game_carts_found is 7, not a list"},
    {"level.game_carts_found", "[[1, 2], [3, [4]]]", "[]", "save data: level rm_w1_l1's game_carts_found holds "},
    // Cart by cart: the good ones stay.
    {"level.game_carts_found", "[\"x:y\", {\"subzone\": 0, \"x_pos\": 16, \"y_pos\": 32}, {\"x_pos\": \"far\"}]",
     "[{\"subzone\": 0, \"x_pos\": 16, \"y_pos\": 32}]", "save data: level rm_w1_l1's game_carts_found holds "},
    {"level.record_level_time", "[1]", "5999999999", "save data: level rm_w1_l1's record_level_time is "},
    {"level.record_level_time", "\"fast\"", "5999999999", "save data: level rm_w1_l1's record_level_time is fast"},
    {"level.record_blocks_destroyed", "\"many\"", "0", "save data: level rm_w1_l1's record_blocks_destroyed is many"},
    {"level.no_hit", "{}", "false", "save data: level rm_w1_l1's no_hit is "},
};

class SaveKindsTest : public ManagerGame {
protected:
    // The sound settings reach the sound player: the game runs with its
    // audio, on SDL's dummy output.
    void SetUp() override
    {
        ManagerGame::SetUp();
        EnableDummyAudio();
    }
    // Every member the file held, as the game holds it now, by the key
    // Document names it with (the bindings by verb, the unknown member from
    // the document itself); as JSON text.
    std::map<std::string, std::string> Held()
    {
        std::map<std::string, std::string> out;
        OnManager([&] {
            const Value file = Class(game::SaveFile);
            const Value data = file[save];
            for (const auto& [key, raw] : kTop) {
                if (key == "kb_bindings") continue;
                const Value where = key == "from_a_later_version" || key == "schema_version" ? Value(data[ref]) : data;
                out[key] = json_stringify(Array(variable_struct_get(where, Value::String(key.c_str())))).Text();
            }
            for (const char* verb : {"jump", "left"}) {
                out[std::string("kb_bindings.") + verb] =
                    json_stringify(Array(variable_struct_get(data[kb_bindings], Value::String(verb)))).Text();
            }
            const Value record = variable_struct_get(file[active_slot][level_data], "rm_w1_l1"_s);
            for (const auto& [key, raw] : kLevel) {
                out["level." + key] = json_stringify(Array(variable_struct_get(record, Value::String(key.c_str())))).Text();
            }
        });
        return out;
    }
    // Raw JSON as the game writes it back (within a list, as Held reads).
    std::string AsGameWrites(const std::string& raw)
    {
        std::string out;
        OnManager([&] { out = json_stringify(json_parse(Value::String(("[" + raw + "]").c_str()))).Text(); });
        return out;
    }
    // What every member should hold after the case's file was taken.
    std::map<std::string, std::string> Wanted(const KindCase& c, const std::string& current_jump)
    {
        std::map<std::string, std::string> out;
        for (const auto& [key, raw] : kTop) {
            if (key != "kb_bindings") out[key] = AsGameWrites(key == c.key ? c.taken : raw);
        }
        out["kb_bindings.jump"] = std::string(c.key) == "kb_bindings" ? current_jump : AsGameWrites("[75, 76]");
        out["kb_bindings.left"] = AsGameWrites("[37]");
        for (const auto& [key, raw] : kLevel) out["level." + key] = AsGameWrites("level." + key == c.key ? c.taken : raw);
        return out;
    }
    // Into the level whose record the file holds, and a second of play
    // there with a direction held; whether the game ran on.
    bool PlayIntoTheLevel()
    {
        OnManager([] { Class(game::SaveFile)[ForceEnterLevel]("rm_w1_l1"_s); });
        for (int i = 0; i < 60 && CurrentRoomName() != "rm_w1_l1_00"; ++i) {
            if (!RunFrames(1)) return false;
        }
        if (CurrentRoomName() != "rm_w1_l1_00") return false;
        PressKey(39);
        const bool ran = RunFrames(60);
        ReleaseKey(39);
        return ran && RunFrames(2);
    }
};

TEST_F(SaveKindsTest, AMemberOfTheWrongKindTakesItsDefaultAndEveryOtherMemberIsKept)
{
    // The current bindings a damaged verb takes: the library's own, as a
    // first start without a file has them.
    ASSERT_TRUE(BootSample());
    std::string current_jump;
    OnManager([&] { current_jump = json_stringify(Array(Class(game::SaveFile)[save][kb_bindings][jump])).Text(); });
    Stop();
    std::filesystem::remove_all(SavePath(""));

    for (const KindCase& c : kCases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.bad);
        const std::string bytes = Document(c.key, c.bad);
        WriteSave(bytes);
        const bool damaged = *c.line != '\0';
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            ConsoleCapture console;
            ASSERT_TRUE(BootSample()) << console.Text();
            EXPECT_EQ(Held(), Wanted(c, current_jump));
            if (damaged) {
                // Named once, at the first start only: the game's own save
                // holds the default from then on, and the copy stays.
                EXPECT_EQ(Count(console.Text(), c.line), start == 1 ? 1 : 0) << console.Text();
                EXPECT_EQ(ReadSave(kDamagedName), bytes);
            } else {
                EXPECT_FALSE(console.Contains("save data: ")) << console.Text();
                EXPECT_EQ(ReadSave(kDamagedName), "<missing>");
            }
            EXPECT_TRUE(PlayIntoTheLevel()) << console.Text();
            EXPECT_FALSE(std::filesystem::exists(SavePath("crash.txt"))) << ReadSave("crash.txt");
            Stop();
        }
        std::filesystem::remove_all(SavePath(""));
    }
}

} // namespace

} // namespace save_kinds_test
