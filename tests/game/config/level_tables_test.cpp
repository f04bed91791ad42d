// The level, subzone, world and boss tables and the start-up flags against a
// transcription of their tables, field by field and kind by kind (reals,
// booleans, sound and sprite references, members that are absent); the
// thumbs-up thresholds the subzone records give, worked out by a python3
// model of the rating's rule; and the laser's 1/12 as the very double.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"

namespace {

using config_test::ConfigGame;
using config_test::DescribeStruct;
using config_test::Quoted;

// Marks a picture or track the entry does not have. Entry then leaves the member out altogether,
// and does not expect a member holding -1.
constexpr int kNone = -1;

// The entries: key, name path (or the extra entry's name), picture (sprite
// index), first track (sound index), uses_thumbs, unlock_requirement, and the
// further members.
struct EntryRow {
    // Member name in leveldat, and the key by which Subzones and ThumbsTargets find the rows
    // belonging to this entry.
    const char* key;
    bool boss; // the name is a boss_name
    // Compared as text: the entry holds the path "level_names.bonus" itself, not the translated
    // name it leads to.
    const char* name;
    int background;
    int track;
    bool usesThumbs;
    int unlock;
    // Entry searches this for "subzones", "thumbs_targets" and exactly "total_cartridges 4";
    // "none" matches none of them. Another cartridge count would need a change in Entry as well.
    const char* further;
};
// The rows need not follow the order of the worlds. rm_tubm_e has neither picture nor track, so
// both members are expected to be absent, and it is the one entry that no world lists.
const std::vector<EntryRow> kEntries = {
    {"rm_w1_l1", false, "level_names.matcha_meadow", 377, 25, false, 0, "subzones"},
    {"rm_w1_l2", false, "level_names.fudge_forest", 374, 25, false, 2, "subzones"},
    {"rm_w1_l3", false, "level_names.bundtcake_burrows", 371, 25, false, 4, "subzones"},
    {"rm_w1_b1", false, "level_names.bonus", 366, 25, true, 20, "none"},
    {"rm_w2_b1", false, "level_names.bonus", 367, 25, true, 38, "none"},
    {"rm_shrewy", true, "bosses.shrewy", 381, 22, false, 8, "thumbs_targets"},
    {"rm_w2_l1", false, "level_names.bubblegum_beach", 370, 25, false, 0, "subzones"},
    {"rm_w2_l2", false, "level_names.peppermint_pier", 365, 25, false, 11, "subzones, thumbs_targets"},
    {"rm_w2_l3", false, "level_names.sourworm_sewer", 380, 25, false, 13, "subzones"},
    {"rm_master_gator", true, "bosses.master_gator", 376, kNone, false, 18, "thumbs_targets"},
    {"rm_w3_l1", false, "level_names.macaroni_metro", 375, 25, false, 0, "subzones"},
    {"rm_w3_l2", false, "level_names.rigatoni_rooftop", 379, 25, false, 21, "subzones"},
    {"rm_w3_l3", false, "level_names.ziti_zone", 382, 25, false, 24, "total_cartridges 4, subzones"},
    {"rm_w3_b1", false, "level_names.bonus", 368, 3, true, 55, "none"},
    {"rm_brimble", true, "bosses.brimble", 373, kNone, false, 39, "none"},
    {"rm_fishpig", true, "bosses.fishpig", 372, kNone, false, 27, "none"},
    {"rm_tubm_e", true, "Tumb-E", kNone, kNone, true, 1337, "none"},
};

struct ThumbsRow {
    const char* key;
    const char* member;
    // Text rather than a number, because a bound can be undefined. It goes into the expected array
    // unquoted.
    const char* minimum;
    const char* maximum;
};
// Rows are used only for entries whose further members name thumbs_targets. A row for any other
// key would be compared with nothing, so a new key has to be marked in kEntries too.
const std::vector<ThumbsRow> kThumbsTargets = {
    {"rm_shrewy", "onions", "60", "100"},
    {"rm_shrewy", "combo", "7", "34"},
    {"rm_shrewy", "time", "65000000", "90000000"},
    {"rm_w2_l2", "blocks", "undefined", "500"},
    {"rm_w2_l2", "time", "undefined", "372816666"},
    {"rm_master_gator", "onions", "60", "120"},
    {"rm_master_gator", "combo", "8", "38"},
    {"rm_master_gator", "time", "115000000", "135000000"},
};

struct SubzoneRow {
    const char* key;
    // For the reader only: Subzones does not look at it. A record's place in the array comes from
    // the order of the rows, so the rows of one key must stay in order from 0 to 3.
    int subzone;
    int onions;
    int onionsPlaced;
    int comboPotential;
    int blocks;
    // Signed: many records hold a negative offset.
    int timeOffset;
};
// Each of the nine keys has four rows, and the thresholds test relies on that when it reads
// records 0 to 3 of every level with subzones.
const std::vector<SubzoneRow> kSubzones = {
    {"rm_w1_l1", 0, 55, 84, 34, 27, 0},
    {"rm_w1_l1", 1, 69, 116, 57, 45, 0},
    {"rm_w1_l1", 2, 57, 88, 85, 71, 0},
    {"rm_w1_l1", 3, 129, 701, 106, 90, 0},
    {"rm_w1_l2", 0, 118, 180, 81, 71, -129167},
    {"rm_w1_l2", 1, 103, 141, 105, 87, -1779167},
    {"rm_w1_l2", 2, 58, 115, 60, 50, 1687500},
    {"rm_w1_l2", 3, 99, 161, 120, 107, -1395833},
    {"rm_w1_l3", 0, 187, 318, 121, 111, -3712500},
    {"rm_w1_l3", 1, 100, 189, 35, 31, 420833},
    {"rm_w1_l3", 2, 132, 163, 169, 246, -7179167},
    {"rm_w1_l3", 3, 114, 170, 110, 130, -4095833},
    {"rm_w2_l1", 0, 89, 163, 52, 46, 2137500},
    {"rm_w2_l1", 1, 111, 167, 107, 98, -662500},
    {"rm_w2_l1", 2, 120, 173, 92, 87, 70833},
    {"rm_w2_l1", 3, 105, 151, 59, 42, 1870833},
    {"rm_w2_l2", 0, 64, 119, 92, 67, 204167},
    {"rm_w2_l2", 1, 105, 181, 141, 130, -3845833},
    {"rm_w2_l2", 2, 125, 164, 177, 157, -4445833},
    {"rm_w2_l2", 3, 70, 100, 164, 173, -4729167},
    {"rm_w2_l3", 0, 65, 112, 75, 42, 987500},
    {"rm_w2_l3", 1, 122, 178, 137, 119, -3212500},
    {"rm_w2_l3", 2, 143, 220, 76, 59, -829167},
    {"rm_w2_l3", 3, 94, 188, 221, 205, -6945833},
    {"rm_w3_l1", 0, 22, 31, 178, 95, -2945833},
    {"rm_w3_l1", 1, 9, 11, 182, 105, -795833},
    {"rm_w3_l1", 2, 15, 21, 131, 88, -612500},
    {"rm_w3_l1", 3, 35, 50, 129, 66, -579167},
    {"rm_w3_l2", 0, 73, 110, 43, 26, 1887500},
    {"rm_w3_l2", 1, 47, 54, 36, 33, 1237500},
    {"rm_w3_l2", 2, 16, 24, 27, 20, 3487500},
    {"rm_w3_l2", 3, 17, 22, 22, 16, 3204167},
    {"rm_w3_l3", 0, 35, 60, 119, 103, -145833},
    {"rm_w3_l3", 1, 49, 66, 59, 47, 170833},
    {"rm_w3_l3", 2, 47, 75, 81, 37, -729167},
    {"rm_w3_l3", 3, 76, 591, 73, 61, 754167},
};

struct WorldRow {
    int track;
    // Also the last name in levels, so the boss room is listed twice in each world.
    const char* bossLevel;
    std::vector<const char*> levels;
};
// The position in this array is one less than the world number in kBosses: rm_fishpig is the boss
// at index 2 and has number 3 there. The last world consists of its boss alone.
const std::vector<WorldRow> kWorlds = {
    {13, "rm_shrewy", {"rm_w1_l1", "rm_w1_l2", "rm_w1_l3", "rm_w1_b1", "rm_shrewy"}},
    {14, "rm_master_gator", {"rm_w2_l1", "rm_w2_l2", "rm_w2_l3", "rm_w2_b1", "rm_master_gator"}},
    {15, "rm_fishpig", {"rm_w3_l1", "rm_w3_l2", "rm_w3_l3", "rm_w3_b1", "rm_fishpig"}},
    {16, "rm_brimble", {"rm_brimble"}},
};

const std::vector<std::pair<const char*, int>> kBosses = {
    {"rm_shrewy", 1}, {"rm_master_gator", 2}, {"rm_fishpig", 3}, {"rm_brimble", 4}};

// Typed references as Describe writes them.
std::string Sound(int index)
{
    // The number before the index tells the kind of reference. Since it differs from the one for
    // sprites, a sprite or a plain number holding the right index still fails the comparison.
    return "ref 0x1000002 " + std::to_string(index);
}
std::string Sprite(int index)
{
    return "ref 0x1000001 " + std::to_string(index);
}

// Joins the records of one key in row order. A key without rows gives "[]", but Entry asks only
// for entries marked with subzones.
std::string Subzones(const std::string& key)
{
    std::string out = "[";
    for (const SubzoneRow& r : kSubzones) {
        if (r.key != key) continue;
        // A size above 1 means that something follows the opening bracket, so the separator comes
        // before every record but the first.
        out += (out.size() > 1 ? ", " : "") +
               DescribeStruct({{"onions", std::to_string(r.onions)},
                               {"onions_placed", std::to_string(r.onionsPlaced)},
                               {"combo_potential", std::to_string(r.comboPotential)},
                               {"blocks", std::to_string(r.blocks)},
                               {"time_offset", std::to_string(r.timeOffset)}});
    }
    return out + "]";
}

std::string ThumbsTargets(const std::string& key)
{
    std::vector<std::pair<std::string, std::string>> members;
    for (const ThumbsRow& r : kThumbsTargets) {
        // Each row becomes an array of two: for rm_w2_l2 the member blocks is "[undefined, 500]"
        // and time is "[undefined, 372816666]".
        if (r.key == key) members.emplace_back(r.member, std::string("[") + r.minimum + ", " + r.maximum + "]");
    }
    return DescribeStruct(members);
}

// Builds the expected description from the row and the tables it refers to. Members are added only
// if the row calls for them, so one that the game has too many or too few makes the texts differ.
std::string Entry(const EntryRow& e)
{
    std::vector<std::pair<std::string, std::string>> members = {
        {e.boss ? "boss_name" : "level_name", Quoted(e.name)},
        {"uses_thumbs", e.usesThumbs ? "true" : "false"},
        {"unlock_requirement", std::to_string(e.unlock)}};
    if (e.background != kNone) members.emplace_back("background", Sprite(e.background));
    if (e.track != kNone) members.emplace_back("track_00", Sound(e.track));
    const std::string further = e.further;
    // rm_w2_l2 names both subzones and thumbs_targets, so these tests are independent and not
    // alternatives.
    if (further.find("subzones") != std::string::npos) members.emplace_back("subzones", Subzones(e.key));
    if (further.find("thumbs_targets") != std::string::npos) members.emplace_back("thumbs_targets", ThumbsTargets(e.key));
    if (further.find("total_cartridges 4") != std::string::npos) members.emplace_back("total_cartridges", "4");
    return DescribeStruct(members);
}

class LevelTablesTest : public ConfigGame {
protected:
    void SetUp() override
    {
        // Uses the localization.csv of the game's content, not a made-up file, so the check of
        // boss names against the languages below runs on the real rows.
        WriteLocalisation(config_test::ReadFile(std::string(LH_GAME_CONTENT) + "/localization.csv"));
        // A fatal failure in SetUp keeps the test body from running, so no test reads tables that
        // were never built.
        ASSERT_TRUE(StartConfigured(true));
    }
};

TEST_F(LevelTablesTest, TheLevelTableIsItsTranscriptionFieldByField)
{
    EXPECT_EQ(At("all_levels_unlocked"), "false");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const EntryRow& e : kEntries) {
        // Compared one by one first, so that a mismatch names its key; the whole table afterwards
        // shows entries that should not exist.
        EXPECT_EQ(At("leveldat." + std::string(e.key)), Entry(e)) << e.key;
        entries.emplace_back(e.key, Entry(e));
    }
    EXPECT_EQ(At("leveldat"), DescribeStruct(entries)) << "the seventeen keys and no other";
    // Every record a struct of its own.
    EXPECT_NE(BodyAt("leveldat.rm_w1_l1.subzones.0"), BodyAt("leveldat.rm_w1_l1.subzones.1"));
}

TEST_F(LevelTablesTest, TheWorldTableTheBossCheckerAndTheFlags)
{
    std::string worlds = "[";
    for (const WorldRow& w : kWorlds) {
        std::string levels = "[";
        for (const char* level : w.levels) levels += (levels.size() > 1 ? ", " : "") + Quoted(level);
        levels += "]";
        worlds += (worlds.size() > 1 ? ", " : "") +
                  DescribeStruct({{"track", Sound(w.track)}, {"boss_level", Quoted(w.bossLevel)}, {"levels", levels}});
        // Every room a world lists must have an entry in leveldat. The comparison of worlds alone
        // would not notice a name that leads nowhere.
        for (const char* level : w.levels) EXPECT_NE(At("leveldat." + std::string(level)), "<absent>") << level;
    }
    EXPECT_EQ(At("worlds"), worlds + "]");

    std::vector<std::pair<std::string, std::string>> bosses;
    // The value is the world's number counted from 1, not its index in worlds.
    for (const auto& [room, world] : kBosses) {
        bosses.emplace_back(room, std::to_string(world));
        // Without "rm_", the boss's key in every language's bosses.
        const std::string key = std::string(room).substr(3);
        // For rm_master_gator this looks up paths such as lang.de.bosses.master_gator. It asks
        // only that the name exists, not what it says.
        for (const char* code : {"en", "de", "es_sp", "br_pt", "ru", "sch", "tch", "ko", "jp", "tu", "it", "du",
                                 "es_latin", "pl", "fr"}) {
            EXPECT_NE(At("lang." + std::string(code) + ".bosses." + key), "<absent>") << code << " " << key;
        }
    }
    EXPECT_EQ(At("boss_checker"), DescribeStruct(bosses));
    // Ordinary rooms are not members at all, with or without a trailing "_00"; they are not there
    // with a value of 0.
    EXPECT_EQ(At("boss_checker.rm_w1_l1"), "<absent>");
    EXPECT_EQ(At("boss_checker.rm_w1_l1_00"), "<absent>");
    EXPECT_EQ(At("booted"), "false");

    // The shortest text that reads back as the double is the double itself.
    const std::string twelfth = config_test::RunPython({"-c", "print(repr(1/12))"});
    // The output is cut at the newline that print adds; with it the text could not equal the
    // described member.
    EXPECT_EQ(At("brimble_laser"), DescribeStruct({{"sdf_blend", "1"},
                                                   {"id_repeat", "2"},
                                                   {"orb_size", "0.8"},
                                                   {"repeat_dist_factor", twelfth.substr(0, twelfth.find('\n'))}}));
}

// Takes the records from the running game, not from kSubzones, so the model works on what the game
// really holds. For rm_w1_l1 the onions_placed are 84 + 116 + 88 + 701 = 989, and half of that is
// the 494.5 mentioned at the end.
TEST_F(LevelTablesTest, TheSubzoneRecordsGiveTheThresholdsTheRatingDerives)
{
    // The records as the game holds them, for the model.
    std::string levels = "{";
    // Builds a JSON object from level key to an array of records, starting {"rm_w1_l1":
    // [{"onions": 55, "onions_placed": 84, ...
    for (const EntryRow& e : kEntries) {
        // Bonus rooms, bosses and rm_tubm_e have no records and would only add lookups of absent
        // members.
        if (std::string(e.further).find("subzones") == std::string::npos) continue;
        levels += std::string(levels.size() > 1 ? ", " : "") + "\"" + e.key + "\": [";
        for (int i = 0; i < 4; ++i) {
            const std::string record = "leveldat." + std::string(e.key) + ".subzones." + std::to_string(i) + ".";
            levels += std::string(i > 0 ? ", " : "") + "{";
            const char* members[] = {"onions", "onions_placed", "combo_potential", "blocks", "time_offset"};
            for (int m = 0; m < 5; ++m) {
                // The description goes in without quotes. That is valid JSON because these members
                // are plain integers; an absent or undefined one would make the file unreadable
                // for the model.
                levels += std::string(m > 0 ? ", " : "") + "\"" + members[m] + "\": " + At(record + members[m]);
            }
            levels += "}";
        }
        levels += "]";
    }
    // The closing brace is added here, and the file must be written before the model is started
    // with its path.
    Folder().Write("records.json", levels + "}");
    std::istringstream lines(config_test::RunPython({config_test::ModelFile("thumbs_thresholds.py"),
                                                     Folder().File("records.json")}));
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    // One line for each of the nine levels with subzones. It is an ASSERT because got[0] is read
    // next and must exist.
    ASSERT_EQ(got.size(), 9u);
    // The figures the rating derives for the first level's records; its
    // onions minimum is 494.5 going to the even neighbour.
    EXPECT_EQ(got[0], "rm_w1_l1 blocks 140 256 onions 494 742 combo 28 69 time 120000000 270000000");
}

} // namespace
