// The mapping database: parsing (with malformed values from files), text
// output that parses back, lookup order and the mapped value of an input.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Files/IO/LoadSave.h"
#include "gamepad_test_support.h"

namespace {

using MappingPtr = std::unique_ptr<GamepadMapping>;

// Feeds mapping lines to the parser and checks the entries, the text written back, the search by
// GUID and the values worked out from raw input. A line holds a GUID, a name and key:value fields,
// and a known key fills one entry with a type, an index, a hat mask and flags. A mapping from
// Parse belongs to the test and stays outside the database. GamepadMapping_AddText and
// GamepadMapping_LoadDatabase fill a shared list instead, searched from its newest row, which
// GamepadMapping_FreeAll empties.
MappingPtr Parse(const char* text) { return MappingPtr(GamepadMapping_AddString(text)); }

// Finds an input's index by its key name, so that checks need not rely on the order of the keys.
// An unknown name fails the test but still returns 0, which keeps the caller's array access in
// range.
int32_t Key(const char* name)
{
    for (int32_t i = 0; i < GamepadInput_Count; ++i) {
        if (std::strcmp(GamepadMapping_KeyName(i), name) == 0) return i;
    }
    ADD_FAILURE() << name;
    return 0;
}

void ExpectEntry(const GamepadMapping& m, const char* key, int32_t type, int32_t index, int32_t mask, int32_t flags)
{
    const GamepadMappingEntry& e = m.entries[Key(key)];
    EXPECT_EQ(e.type, type) << key;
    EXPECT_EQ(e.index, index) << key;
    EXPECT_EQ(e.hatMask, mask) << key;
    EXPECT_EQ(e.flags, flags) << key;
}

bool Empty(const GamepadMapping& m)
{
    for (const GamepadMappingEntry& e : m.entries) {
        if (e.type != GamepadEntry_None) return false;
    }
    return true;
}

// The raw form of the GUID that the rows spell as hex text, two digits to a byte.
// GamepadMapping_Find takes the bytes.
const uint8_t ConversionBox[16] = {0x03, 0, 0, 0, 0x30, 0x0f, 0, 0, 0x0a, 0x01, 0, 0, 0, 0, 0, 0};

using GamepadMappingTest = GamepadTest;

TEST_F(GamepadMappingTest, LinesParseIntoEntries)
{
    const MappingPtr m = Parse(GamepadMapping_BuiltInTable()[0]);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->guid, "03000000300f00000a01000000000000");
    EXPECT_EQ(m->name, "3 In 1 Conversion Box");
    EXPECT_EQ(m->platform, GamepadPlatform_Windows);
    EXPECT_FALSE(m->inDatabase);
    ExpectEntry(*m, "a", GamepadEntry_Button, 2, -1, 0);
    ExpectEntry(*m, "dpdown", GamepadEntry_Hat, 0, 4, 0);
    ExpectEntry(*m, "righty", GamepadEntry_Axis, 2, -1, 0);
    // A key the line leaves out keeps an empty entry: type None, with -1 as index and mask.
    ExpectEntry(*m, "guide", GamepadEntry_None, -1, -1, 0);

    const MappingPtr halves = Parse("g,Halves,dpup:-a1,+leftx:b3,righty:a3~,rightx:a12~,LeftTrigger:h10.2,platform:Linux");
    ASSERT_NE(halves, nullptr);
    // A sign before the value picks one half of the raw axis and becomes a flag. A sign before the
    // key belongs to the key's name, so +leftx is an input of its own and its entry carries no
    // flag.
    ExpectEntry(*halves, "dpup", GamepadEntry_Axis, 1, -1, GamepadEntry_NegativeHalf);
    ExpectEntry(*halves, "+leftx", GamepadEntry_Button, 3, -1, 0);
    ExpectEntry(*halves, "righty", GamepadEntry_Axis, 3, -1, GamepadEntry_Inverted);
    // '~' after a two-digit axis is ignored; keys match in any case.
    ExpectEntry(*halves, "rightx", GamepadEntry_Axis, 12, -1, 0);
    // h10.2 is hat 10 with mask 2. The number before the dot may have more than one digit.
    ExpectEntry(*halves, "lefttrigger", GamepadEntry_Hat, 10, 2, 0);
    EXPECT_EQ(halves->platform, GamepadPlatform_Linux);
}

TEST_F(GamepadMappingTest, LineShapeEdgeCases)
{
    // The comma after the name is required. With it, as in the Bare line below, a line with no
    // fields at all is a valid, empty mapping.
    EXPECT_EQ(Parse("03000000300f00000a01000000000000,No Comma After Name"), nullptr);
    EXPECT_EQ(Parse("no commas at all"), nullptr);
    EXPECT_EQ(Parse(nullptr), nullptr);

    const MappingPtr bare = Parse("03000000300f00000a01000000000000,Bare,");
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(Empty(*bare));
    EXPECT_EQ(bare->platform, 0) << "the running system's platform";

    // A field without a colon ends the line: what came before stays.
    const MappingPtr stopped = Parse("g,Stops,a:b1,oops,b:b2");
    ASSERT_NE(stopped, nullptr);
    // The mapping is still returned when a field stops the line; just the fields after the stop
    // are lost.
    ExpectEntry(*stopped, "a", GamepadEntry_Button, 1, -1, 0);
    ExpectEntry(*stopped, "b", GamepadEntry_None, -1, -1, 0);

    // Unknown keys, empty values and a platform of no known name.
    const MappingPtr odd = Parse("g,Odd,turbo:b4,x:,y:b5,platform:BeOS");
    ASSERT_NE(odd, nullptr);
    // Neither the unknown key turbo nor the empty x: stops the line, since y after them is still
    // read.
    ExpectEntry(*odd, "x", GamepadEntry_None, -1, -1, 0);
    ExpectEntry(*odd, "y", GamepadEntry_Button, 5, -1, 0);
    EXPECT_EQ(odd->platform, GamepadPlatform_Windows);
}

// Values from a file are outside input: short or huge values leave their
// entry empty rather than reading past the value or overflowing.
TEST_F(GamepadMappingTest, MalformedValuesLeaveTheirEntryEmpty)
{
    // In order: a hat without its mask, an axis and a hat without a number, a button number too
    // large for an integer, an unknown type letter, a lone sign, and a hat that ends at its dot.
    const MappingPtr m = Parse("g,Bad,a:h0,b:a,x:h,y:b99999999999999999999,leftx:q3,lefty:+,rightx:h1.,"
                               "righty:a2~,back:b7");
    ASSERT_NE(m, nullptr);
    for (const char* key : {"a", "b", "x", "y", "leftx", "lefty", "rightx"}) {
        ExpectEntry(*m, key, GamepadEntry_None, -1, -1, 0);
    }
    ExpectEntry(*m, "righty", GamepadEntry_Axis, 2, -1, GamepadEntry_Inverted);
    // The line goes on after a bad value.
    ExpectEntry(*m, "back", GamepadEntry_Button, 7, -1, 0);
}

TEST_F(GamepadMappingTest, TextOutputPutsThePlatformFirstAndParsesBack)
{
    // The table ends with a null pointer. Each row is compared as a parsed mapping and not as
    // text, because the output may put the fields in another order.
    for (const char* const* row = GamepadMapping_BuiltInTable(); *row != nullptr; ++row) {
        const MappingPtr m = Parse(*row);
        ASSERT_NE(m, nullptr);
        const std::string text = GamepadMapping_ToString(*m);
        const MappingPtr again = Parse(text.c_str());
        ASSERT_NE(again, nullptr) << text;
        EXPECT_EQ(again->guid, m->guid);
        EXPECT_EQ(again->name, m->name);
        EXPECT_EQ(again->platform, m->platform);
        for (int32_t i = 0; i < GamepadInput_Count; ++i) {
            EXPECT_EQ(again->entries[i].type, m->entries[i].type) << text << " " << i;
            EXPECT_EQ(again->entries[i].index, m->entries[i].index) << text << " " << i;
            EXPECT_EQ(again->entries[i].hatMask, m->entries[i].hatMask) << text << " " << i;
            EXPECT_EQ(again->entries[i].flags, m->entries[i].flags) << text << " " << i;
        }
    }
    const MappingPtr m = Parse("g,Name,y:b3,righty:a4~,dpup:-a1,a:b0,dpleft:h0.8,platform:linux");
    // Fields come out in the order of the entries and not as given: y stood first and now follows
    // a, and the platform moves up behind the name in its original spelling.
    EXPECT_EQ(GamepadMapping_ToString(*m), "g,Name,platform:linux,a:b0,y:b3,dpup:-a1,dpleft:h0.8,righty:a4~,");
}

TEST_F(GamepadMappingTest, TextInputSkipsCommentsAndReportsBadLines)
{
    // The line ends are mixed on purpose: CR LF, LF, a lone CR, and none after the last row.
    // Comment and blank lines are skipped in silence, so two rows are added and one line is
    // reported.
    const std::string text = "# a comment\r\n\r\n"
                             "03000000300f00000a01000000000000,First,a:b1\n"
                             "not a mapping\r"
                             "03000000300F00000A01000000000000,Second,a:b2";
    // The message goes to standard output, so capturing has to begin before the text is added.
    testing::internal::CaptureStdout();
    EXPECT_EQ(GamepadMapping_AddText(text.data(), text.size()), 2);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Unable to parse mapping string - not a mapping\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("comment"), std::string::npos);

    // The newest first; a GUID that differs only in case still matches.
    const GamepadMapping* found = GamepadMapping_Find(ConversionBox);
    ASSERT_NE(found, nullptr);
    // Both rows carry the same GUID apart from the case of one letter. The later row stands in
    // front of the earlier one, so it is found first.
    EXPECT_EQ(found->name, "Second");
    EXPECT_TRUE(found->inDatabase);

    // Rows for another system never match here.
    const std::string other = "0300000011110000222200000000000,Elsewhere,a:b0,platform:Mac OS X\n";
    GamepadMapping_AddText(other.data(), other.size());
    const uint8_t guid[16] = {0x03, 0, 0, 0, 0x11, 0x11, 0, 0, 0x22, 0x22, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(GamepadMapping_Find(guid), nullptr);
}

TEST_F(GamepadMappingTest, EnvironmentBeatsFileBeatsBuiltInTable)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lh_gamepad_mapping_test";
    std::filesystem::create_directories(folder);
    // Both area folders point at the temporary folder, so the database file is found there
    // whichever area is searched.
    LoadSave_SetAreaFolders(folder.c_str(), folder.c_str());
    const char* box = "03000000300f00000a01000000000000";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // database is loaded.
    std::ofstream(folder / "gamecontrollerdb.txt") << box << ",From File,a:b7\n";

    GamepadMapping_LoadDatabase();
    ASSERT_NE(GamepadMapping_Find(ConversionBox), nullptr);
    EXPECT_EQ(GamepadMapping_Find(ConversionBox)->name, "From File");
    EXPECT_EQ(GamepadMapping_Head()->guid, box) << "the file's row is newest";

    // Emptying the list also lets the next load do its work. Without this call it would add
    // nothing, as the check with head shows further down.
    GamepadMapping_FreeAll();
    // The file is still in the folder, so the environment row has to win over it and not just fill
    // a gap.
    setenv("SDL_GAMECONTROLLERCONFIG", "03000000300f00000a01000000000000,From Environment,a:b9", 1);
    GamepadMapping_LoadDatabase();
    // Removed at once, or the last load below would find the environment row again instead of the
    // built-in one.
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    EXPECT_EQ(GamepadMapping_Find(ConversionBox)->name, "From Environment");

    // Once per process: loading again adds nothing above what is there.
    const GamepadMapping* head = GamepadMapping_Head();
    GamepadMapping_LoadDatabase();
    EXPECT_EQ(GamepadMapping_Head(), head);

    // With the file gone and the variable unset, the built-in table is the one source left.
    GamepadMapping_FreeAll();
    std::filesystem::remove_all(folder);
    GamepadMapping_LoadDatabase();
    EXPECT_EQ(GamepadMapping_Find(ConversionBox)->name, "3 In 1 Conversion Box");
    // Table rows go to the front one by one, so the last of them ends up as the head.
    EXPECT_EQ(GamepadMapping_Head()->guid, "xinput") << "the table's last row";
}

TEST_F(GamepadMappingTest, MappedValuesOfInputs)
{
    // The raw pad below has five axes, two buttons and one hat, so b9, h5.8 and a7 point past it
    // on purpose and must read as 0.
    const MappingPtr m = Parse("g,Values,a:b0,b:h0.2,x:b9,lefttrigger:a2,righttrigger:+a3,dpup:-a1,dpdown:+a1,"
                               "leftx:a0,righty:a4~,-rightx:b1,+rightx:h0.2,dpleft:h5.8,start:a7");
    ASSERT_NE(m, nullptr);
    struct Case {
        const char* name;
        // Place of the input in the mapping: 0 is a, 6 the left trigger, 12 d-pad up, 16 leftx and
        // 22 rightx. 40 is past the last one.
        int32_t input;
        std::vector<float> axes;
        std::vector<float> buttons;
        std::vector<int32_t> hats;
        float expected;
    };
    const std::vector<float> rest(5, 0.0f);
    // A whole axis on a trigger is moved from -1..1 to 0..1, so a raw 0 gives (0 + 1) / 2 = 0.5,
    // while a half axis such as +a3 starts at 0. A stick fed by a whole axis keeps the raw value.
    // For rightx the '+' source counts 1 and the '-' source -1, so both together give 0.
    const Case cases[] = {
        {"button held", 0, rest, {1, 0}, {0}, 1.0f},
        {"hat bit", 1, rest, {0, 0}, {2}, 1.0f},
        {"hat other bit", 1, rest, {0, 0}, {4}, 0.0f},
        {"button past the raw count", 2, rest, {1, 1}, {0}, 0.0f},
        {"hat past the raw count", 14, rest, {0, 0}, {8}, 0.0f},
        {"axis past the raw count", 9, rest, {0, 0}, {0}, 0.0f},
        {"trigger at rest", 6, {0, 0, -1, 0, 0}, {0, 0}, {0}, 0.0f},
        {"trigger pulled", 6, {0, 0, 1, 0, 0}, {0, 0}, {0}, 1.0f},
        {"trigger half", 6, {0, 0, 0, 0, 0}, {0, 0}, {0}, 0.5f},
        {"half axis at the centre", 7, rest, {0, 0}, {0}, 0.0f},
        {"half axis at its end", 7, {0, 0, 0, 1, 0}, {0, 0}, {0}, 1.0f},
        {"half axis on the other half", 7, {0, 0, 0, -1, 0}, {0, 0}, {0}, 0.0f},
        {"d-pad up on the negative half", 12, {0, -1, 0, 0, 0}, {0, 0}, {0}, 1.0f},
        {"d-pad up halfway", 12, {0, -0.5f, 0, 0, 0}, {0, 0}, {0}, 0.5f},
        {"d-pad down is not up", 13, {0, -1, 0, 0, 0}, {0, 0}, {0}, 0.0f},
        {"stick reproduces the raw axis", 16, {-0.25f, 0, 0, 0, 0}, {0, 0}, {0}, -0.25f},
        {"inverted axis", 25, {0, 0, 0, 0, 0.75f}, {0, 0}, {0}, -0.75f},
        {"stick from a '-' button", 22, rest, {0, 1}, {0}, -1.0f},
        {"stick at rest from its keys", 22, rest, {0, 0}, {0}, 0.0f},
        {"stick from a '+' hat", 22, rest, {0, 0}, {2}, 1.0f},
        {"both keys cancel", 22, rest, {0, 1}, {2}, 0.0f},
        {"no such input", 40, rest, {1, 1}, {15}, 0.0f},
    };
    for (const Case& c : cases) {
        const float v = getMappedPadValueForMappingInput(
            m.get(), c.input, c.axes.data(), static_cast<int32_t>(c.axes.size()), c.buttons.data(),
            static_cast<int32_t>(c.buttons.size()), c.hats.data(), static_cast<int32_t>(c.hats.size()));
        EXPECT_NEAR(v, c.expected, 1e-6) << c.name;
    }
}

TEST_F(GamepadMappingTest, MarksNameTheRawButtonsAndAxesInUse)
{
    const MappingPtr m = Parse("g,Marks,a:b0,b:b3,x:b40,leftx:a1,dpup:h0.1,lefttrigger:+a4");
    // Filled with 9 so that a place the function leaves unwritten would show: the zeros expected
    // below must come from the call itself.
    uint8_t buttons[5] = {9, 9, 9, 9, 9};
    uint8_t axes[5] = {9, 9, 9, 9, 9};
    GamepadMapping_MarkButtons(m.get(), buttons, 5);
    GamepadMapping_MarkAxes(m.get(), axes, 5);
    // b40 lies past the five places and must not be written, and the hat behind dpup marks no
    // button.
    EXPECT_EQ(std::vector<uint8_t>(buttons, buttons + 5), (std::vector<uint8_t>{1, 0, 0, 1, 0}));
    // A half axis marks its whole raw axis, so +a4 sets place 4.
    EXPECT_EQ(std::vector<uint8_t>(axes, axes + 5), (std::vector<uint8_t>{0, 1, 0, 0, 1}));
}

} // namespace
