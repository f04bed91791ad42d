// The language tables and names against an expectation written from the
// tables of the language string tables and the language names: every member
// of all fifteen tables from its row, in the language's column of a file
// whose every cell names its row and column; the literals; lang.isoname in
// column order; the three fallbacks; and where a missing row ends start-up.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/game/config/ConfigGame.h"

namespace {

using config_test::ConfigGame;
using config_test::DescribeStruct;
using config_test::Quoted;

// The codes in column order.
const std::vector<std::string> kCodes = {"en", "de",  "es_sp", "br_pt", "ru", "sch",      "tch", "ko",
                                         "jp", "tu",  "it",    "du",    "es_latin", "pl", "fr"};

// A member of every table and where its text comes from: a row of the file
// (in the table's language), or a literal (quoted, the same in every table).
struct Member {
    // Dotted path inside one language's struct. Tree::Set splits it at the dots, so
    // "settings.keybinds.jump" ends up two structs deep.
    const char* path;
    // Null for a literal. Each member needs a row or a literal: Expected looks at row first and
    // turns to literal only when row is null.
    const char* row;
    // An empty string is a text like any other: numeric.quantity_suffix is expected to exist and
    // hold "", which differs from being absent.
    const char* literal;
};

// A path need not resemble its row (level_names.peppermint_pier reads level_pier), and one row may
// feed two members, as boss_name_shrewy does. The order here decides the order of rows in the
// written file but not the expectation, because Tree keeps its members by name. A member added
// here is both written to the file and expected in all fifteen tables.
const std::vector<Member> kTableMembers = {
    {"numeric.decimal", nullptr, "."},
    {"numeric.separator", nullptr, ","},
    {"numeric.quantity_suffix", nullptr, ""},
    {"numeric.quantity_prefix", nullptr, "x"},
    {"boolean.pass", "objective_success", nullptr},
    {"boolean.fail", "objective_failure", nullptr},
    {"level_names.matcha_meadow", "level_matcha_meadows", nullptr},
    {"level_names.fudge_forest", "level_fudge_forest", nullptr},
    {"level_names.bundtcake_burrows", "level_bundtcake_burrows", nullptr},
    {"level_names.bubblegum_beach", "level_bubblegum_beach", nullptr},
    {"level_names.peppermint_pier", "level_pier", nullptr},
    {"level_names.sourworm_sewer", "level_sewer", nullptr},
    {"level_names.macaroni_metro", "level_subway", nullptr},
    {"level_names.rigatoni_rooftop", "level_rooftops", nullptr},
    {"level_names.ziti_zone", "level_construction", nullptr},
    {"level_names.bonus", "level_bonus", nullptr},
    {"settings.music_volume", "option_music_vol", nullptr},
    {"settings.sfx_volume", "option_sfx_vol", nullptr},
    {"settings.ss_strength", "option_screenshake_amt", nullptr},
    {"settings.keybinds.jump", "input_jump", nullptr},
    {"settings.keybinds.accept", "input_accept", nullptr},
    {"settings.keybinds.action", "input_action", nullptr},
    {"settings.keybinds.cancel", "input_cancel", nullptr},
    {"settings.keybinds.flip_scheme", "input_flip_scheme", nullptr},
    {"settings.keybinds.enter_menu", "input_remap", nullptr},
    {"ui.combo_word", "ui_combo", nullptr},
    {"ui.multi_word", "ui_multi", nullptr},
    {"ui.combo_failure_value", "ui_combo_dropped", nullptr},
    {"ui.play_game_token", "ui_play", nullptr},
    {"ui.choose_settings_token", "ui_settings", nullptr},
    {"ui.exit_game_token", "ui_quit", nullptr},
    {"ui.collected", "ui_collected", nullptr},
    {"ui.new_record", "ui_new_record", nullptr},
    {"level_end.stage_clear", "ui_stage_clear", nullptr},
    {"level_end.level_blocks", "ui_block_count", nullptr},
    {"level_end.level_time", "ui_finish_time", nullptr},
    {"level_end.level_onions", "ui_onion_count", nullptr},
    {"level_end.level_combo", "ui_combo_count", nullptr},
    {"level_end.level_damaged", "ui_no_damage", nullptr},
    {"level_end.level_enemy_killed", "ui_no_kills", nullptr},
    {"level_end.level_gilded_thumbs", nullptr, ""},
    {"level_end.level_rank", "ui_final_ranking", nullptr},
    {"level_end.boss_clear", "ui_defeated", nullptr},
    {"level_end.bosses.shrewy", "boss_name_shrewy", nullptr},
    {"level_end.bosses.master_gator", "boss_name_mastergator", nullptr},
    {"level_end.bosses.fishpig", "boss_name_fishpig", nullptr},
    {"level_end.bosses.brimble", "boss_name_brimble", nullptr},
    {"race.on_your_marks", "race_on_your_marks", nullptr},
    {"race.go", "race_go", nullptr},
    {"race.velocity_wins", "race_velocity_wins", nullptr},
    {"race.restart_or_finish_2nd", "race_restart_or_finish_2nd", nullptr},
    {"race.clear", "race_clear", nullptr},
    {"race.tumbo_time", "race_tumbo_time", nullptr},
    {"race.velocity_time", "race_velocity_time", nullptr},
    {"race.new_cartridge", "race_new_cartridge", nullptr},
    {"race.opts_restart", "race_opts_restart", nullptr},
    {"race.opts_level_select", "race_opts_level_select", nullptr},
    {"race.opts_main_menu", "race_opts_main_menu", nullptr},
    {"pause.restart", "pause_menu_restart", nullptr},
    {"pause.stage_select", "pause_menu_stage_select", nullptr},
    {"pause.main_menu", "pause_menu_main_menu", nullptr},
    {"pause.header", "pause_menu_header", nullptr},
    {"bosses.shrewy", "boss_name_shrewy", nullptr},
    {"bosses.master_gator", "boss_name_mastergator", nullptr},
    {"bosses.fishpig", "boss_name_fishpig", nullptr},
    {"bosses.brimble", "boss_name_brimble", nullptr},
};

// What the language-names pass adds, in its order (language_code aside,
// which is the code itself).
const std::vector<Member> kNameMembers = {
    {"language_name", "language_name", nullptr},   {"language_label", "language_label", nullptr},
    {"settings.back", "ui_back", nullptr},         {"ui.crash_prompt", "crash_prompt", nullptr},
    {"ui.crash_prompt2", "crash_prompt2", nullptr}, {"ui.crash_send", "crash_send", nullptr},
    {"ui.crash_dont_send", "crash_dont_send", nullptr}, {"ui.stats_prompt", "stats_prompt", nullptr},
    {"ui.stats_prompt2", "stats_prompt2", nullptr}, {"ui.stats_yes", "stats_yes", nullptr},
    {"ui.stats_no", "stats_no", nullptr},           {"ui.stats_privacy", "stats_privacy", nullptr},
    {"ui.stats_more", "stats_more", nullptr},
};

// The file: the header, then every row the two tables name, each cell
// "<row>/<code>"; rows can be left out or replaced.
std::string File(const std::vector<std::string>& without = {}, const std::map<std::string, std::string>& replaced = {})
{
    // Distinct rows in order of first mention. The scan below keeps boss_name_shrewy, which two
    // members name, from being written twice.
    std::vector<std::string> rows;
    for (const std::vector<Member>* table : {&kTableMembers, &kNameMembers}) {
        for (const Member& m : *table) {
            // Literals come from no row, so the file must not mention them.
            if (m.row == nullptr) continue;
            bool listed = false;
            for (const std::string& row : rows) listed = listed || row == m.row;
            if (!listed) rows.push_back(m.row);
        }
    }
    // The header is "key,en,de,es_sp,..."; kCodes fixes which column belongs to which language.
    std::string text = "key";
    for (const std::string& code : kCodes) text += "," + code;
    text += "\n";
    for (const std::string& row : rows) {
        // Leaving out is tested before replacing, so a row given in both arguments is left out.
        if (std::find(without.begin(), without.end(), row) != without.end()) continue;
        // A replacement stands for the whole line, key included. That lets a caller write fewer
        // cells than there are languages, or an empty one.
        if (const auto it = replaced.find(row); it != replaced.end()) {
            text += it->second + "\n";
            continue;
        }
        // For ui_back this gives "ui_back,ui_back/en,ui_back/de,...". The cell texts hold no
        // commas or quotes, so they need no CSV quoting, and a text read from the wrong row or
        // column shows in the mismatch.
        text += row;
        for (const std::string& code : kCodes) text += "," + row + "/" + code;
        text += "\n";
    }
    return text;
}

// A tree of descriptions by dotted path, described as Describe writes structs.
struct Tree {
    // Values are stored already described: texts must have gone through Quoted before Set, while
    // arrays such as isoname go in as they are.
    std::map<std::string, std::string> leaves;
    std::map<std::string, Tree> groups;

    // Descends one struct per dot and creates the structs it passes: "en.numeric.decimal" becomes
    // groups en and numeric with the leaf decimal. Setting a path again replaces its value.
    void Set(const std::string& path, const std::string& value)
    {
        const size_t dot = path.find('.');
        if (dot == std::string::npos) {
            leaves[path] = value;
        } else {
            groups[path.substr(0, dot)].Set(path.substr(dot + 1), value);
        }
    }
    // Makes a struct without giving it a member, which Set cannot do. Needed where a table was
    // begun but nothing was stored in it.
    void Group(const std::string& path)
    {
        const size_t dot = path.find('.');
        // Without a dot, substr gets npos as its length and takes the whole path, so the last name
        // becomes a group too.
        Tree& group = groups[path.substr(0, dot)];
        if (dot != std::string::npos) group.Group(path.substr(dot + 1));
    }
    std::string Describe() const
    {
        // Leaves go first and groups after them, each in name order, whatever the order of the Set
        // calls. Groups are described recursively, so an empty one still appears as a struct with
        // no members.
        std::vector<std::pair<std::string, std::string>> members(leaves.begin(), leaves.end());
        for (const auto& [name, group] : groups) members.emplace_back(name, group.Describe());
        return DescribeStruct(members);
    }
};

// The text a member holds in a code's table, or the given fallback.
std::string Expected(const Member& m, const std::string& code)
{
    // The same "row/code" text that File writes in that cell: ui_play in the German table is
    // "ui_play/de". A literal ignores the code.
    return Quoted(m.row != nullptr ? std::string(m.row) + "/" + code : m.literal);
}

// A whole table: the language tables' members, and the names' first
// `names` members (all when -1), the code included once names reach it.
Tree Table(const std::string& code, int names = -1)
{
    Tree table;
    for (const Member& m : kTableMembers) table.Set(m.path, Expected(m, code));
    // A negative count takes all thirteen name members, 0 takes none, and 12 stops just short of
    // ui.stats_more.
    for (int i = 0; i < static_cast<int>(kNameMembers.size()) && (names < 0 || i < names); ++i) {
        table.Set(kNameMembers[static_cast<size_t>(i)].path, Expected(kNameMembers[static_cast<size_t>(i)], code));
        // The code follows language_label, the second name member. Counts of 0 and 1 therefore
        // give a table without language_code, and from 2 on it is there.
        if (i == 1) table.Set("language_code", Quoted(code));
    }
    return table;
}

// The array as At describes it: quoted codes between brackets, in column order rather than sorted.
std::string IsoName()
{
    std::string out = "[";
    for (size_t i = 0; i < kCodes.size(); ++i) out += (i > 0 ? ", " : "") + Quoted(kCodes[i]);
    return out + "]";
}

// The message names no row, so both tests that leave a row out expect the same text. What tells
// them apart is how much of lang exists afterwards.
const std::string kMissingRow = "array_get :: argument 0 is not an array 5(00000005)";

class LanguageTablesTest : public ConfigGame {};

TEST_F(LanguageTablesTest, EveryTableHoldsItsRowsInItsColumnAndTheLiterals)
{
    WriteLocalisation(File());
    // With true the tables are there once this returns; the tests that expect an error pass false
    // and run the unit themselves, so that they can compare its message.
    ASSERT_TRUE(StartConfigured(true));
    EXPECT_EQ(At("lang.isoname"), IsoName());
    Tree lang;
    for (const std::string& code : kCodes) {
        const Tree table = Table(code);
        EXPECT_EQ(At("lang." + code), table.Describe()) << code;
        // Kept for the comparison of the whole of lang below, which finds a surplus member that
        // the lookups by code would miss.
        lang.groups[code] = table;
        // The two boss groups hold the same texts in structs of their own.
        EXPECT_NE(BodyAt("lang." + code + ".bosses"), BodyAt("lang." + code + ".level_end.bosses")) << code;
    }
    // isoname sits beside the codes in lang. It is already a described array, so it must not be
    // quoted again.
    lang.Set("isoname", IsoName());
    EXPECT_EQ(At("lang"), lang.Describe()) << "no member beyond the tables and the codes";
}

TEST_F(LanguageTablesTest, TheThreeNamingRowsFallBackAndOtherRowsGiveWhatTheirCellsHold)
{
    std::string names = "language_name";
    // Gives "language_name,name of en,,name of es_sp,...": the German cell is there but empty.
    for (const std::string& code : kCodes) names += code == "de" ? "," : ",name of " + code;
    WriteLocalisation(File({"language_label", "ui_back"}, {{"language_name", names}, {"race_go", "race_go"}}));
    ASSERT_TRUE(StartConfigured(true));
    for (const std::string& code : kCodes) {
        // Only a missing row falls back. The empty German cell counts as a value, so the name is
        // "" and not "de".
        EXPECT_EQ(At("lang." + code + ".language_name"), Quoted(code == "de" ? "" : "name of " + code)) << code;
        EXPECT_EQ(At("lang." + code + ".language_label"), Quoted("Langauge")) << code;
        EXPECT_EQ(At("lang." + code + ".settings.back"), Quoted("Back")) << code;
        // Expected without Quoted: the value is the number 0, not an empty text.
        EXPECT_EQ(At("lang." + code + ".race.go"), "0") << "a row of only its key: " << code;
    }
    // Without the row, the name is the code itself.
    WriteLocalisation(File({"language_name"}));
    // The unit runs a second time in the same game to rebuild the tables from the new file; an
    // empty result means it ended without an error.
    EXPECT_EQ(RunUnit("qvl_GlobalScript_MACRO_CONFIGS"), "");
    for (const std::string& code : kCodes) EXPECT_EQ(At("lang." + code + ".language_name"), Quoted(code)) << code;
}

TEST_F(LanguageTablesTest, ARowTheTablesReadEndsStartUpInsideTheEnglishTable)
{
    // This is the row of boolean.pass. The numeric members before it are literals and need no row.
    WriteLocalisation(File({"objective_success"}));
    ASSERT_TRUE(StartConfigured(false));
    EXPECT_EQ(RunUnit("qvl_GlobalScript_MACRO_CONFIGS"), kMissingRow);
    Tree lang;
    for (const Member& m : kTableMembers) {
        // rfind with position 0 matches only at the start of the path, which picks the four
        // numeric members.
        if (std::string(m.path).rfind("numeric.", 0) == 0) lang.Set(std::string("en.") + m.path, Expected(m, "en"));
    }
    // The struct exists but is empty, because the read that fails is the one for its first member.
    lang.Group("en.boolean");
    // Comparing all of lang also shows that isoname is not there yet at this point.
    EXPECT_EQ(At("lang"), lang.Describe()) << "numeric complete, boolean begun, no lang.de";
}

TEST_F(LanguageTablesTest, ARowTheNamesReadEndsStartUpAtTheEnglishTableOfTheNamesPass)
{
    // The last row the names pass reads, so the English table gets every other name member before
    // the error.
    WriteLocalisation(File({"stats_more"}));
    ASSERT_TRUE(StartConfigured(false));
    EXPECT_EQ(RunUnit("qvl_GlobalScript_MACRO_CONFIGS"), kMissingRow);
    // Unlike in the test above, isoname exists: the failure comes after the tables of all
    // languages are complete.
    EXPECT_EQ(At("lang.isoname"), IsoName());
    // Twelve of the thirteen name members, the code among them; only ui.stats_more is lacking.
    EXPECT_EQ(At("lang.en"), Table("en", static_cast<int>(kNameMembers.size()) - 1).Describe());
    for (const std::string& code : kCodes) {
        if (code != "en") {
            // A count of 0 expects the plain language table, without even language_code: the names
            // pass had not reached these languages.
            EXPECT_EQ(At("lang." + code), Table(code, 0).Describe()) << code;
        }
    }
    // The level table is made later in the same unit, so the error keeps it from existing at all.
    EXPECT_EQ(At("leveldat"), "<absent>");
}

} // namespace
