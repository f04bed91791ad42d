// Builder to reader: what the data-file builder writes, the runner's chunk
// readers read back, byte for byte the same on every build.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "tests/engine/Files/Run/datafile_test_support.h"

namespace {

class ChunkRoundTripTest : public DataFileTest {
protected:
    // FUNC operands are replaced by function ids at load time, so the function that the built
    // table calls has to be registered before a test loads it.
    void SetUp() override
    {
        DataFileTest::SetUp();
        DataFile_RegisterTestFunction();
    }
};

TEST_F(ChunkRoundTripTest, EveryRunnerChunkReadsBackWhatWasWritten)
{
    const std::vector<uint8_t> bytes = GameDataProject_Build(DataFile_FullProject());
    EXPECT_EQ(bytes, GameDataProject_Build(DataFile_FullProject())) << "builds must be byte-identical";
    std::string error;
    ASSERT_TRUE(Load(bytes, &error)) << error;

    // GEN8
    const Gen8Header& h = GEN8_Get();
    EXPECT_TRUE(h.loaded);
    EXPECT_EQ(h.version, 17);
    EXPECT_EQ(h.gameName, "LanternHop");
    EXPECT_EQ(h.displayName, "Lantern Hop");
    EXPECT_EQ(h.projectName, "lanternhop_project");
    EXPECT_EQ(h.gameId, 4711);
    EXPECT_EQ(h.fps, 60.0);
    EXPECT_EQ(h.lastInstanceId, 100123);
    EXPECT_EQ(h.lastTileId, 10000456);
    // One bit is set in each 32-bit half, so a lost or swapped half would show.
    EXPECT_EQ(h.usageMask, 0x0200000000000004ull);
    // The rooms are out of numeric order on purpose of the check: a reader that sorted them would
    // fail here.
    EXPECT_EQ(h.roomOrder, (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(GEN8_RunnerInterfaceFlag(), 1);
    EXPECT_EQ(GameData_FormatVersion(), 17);
    EXPECT_TRUE(Code_Variable_IsNewFormat());
    EXPECT_STREQ(GameHeader_GetGameName(), "LanternHop");
    EXPECT_STREQ(GameHeader_GetDisplayName(), "Lantern Hop");
    EXPECT_EQ(GameHeader_GetGameId(), 4711);
    EXPECT_EQ(GameHeader_GetInfoFlags(), 0x12000u);
    EXPECT_EQ(GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging, 0u);

    // OPTN
    EXPECT_TRUE(GameOptions_AllErrorsFatal());
    EXPECT_TRUE(GameOptions_ArrayCopyOnWrite());
    EXPECT_TRUE(GameOptions_StrictNumberParsing());
    EXPECT_FALSE(GameOptions_MethodOtherIsCaller());
    ASSERT_EQ(OPTN_ValueCount(), 2);
    EXPECT_STREQ(OPTN_ValueName(1), "@@VersionMajor");
    EXPECT_STREQ(OPTN_FindValue("@@DrawColour"), "255");
    EXPECT_EQ(OPTN_FindValue("@@VersionBuild"), nullptr);

    // STRG: every text once, each after its length.
    std::vector<std::string> texts;
    // The stored length must equal strlen, which holds only if the NUL comes right after the
    // counted bytes and none comes earlier. GameData_Contains then shows that the pointer leads
    // into the loaded image.
    for (int32_t i = 0; i < STRG_Count(); ++i) {
        uint32_t length = 0;
        const char* text = STRG_Get(i, &length);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::strlen(text), length);
        EXPECT_TRUE(GameData_Contains(text));
        texts.emplace_back(text, length);
    }
    // These names come from several chunks, and a count of 1 shows that the builder shares a text
    // instead of writing it again. The last literal is split because "c" is a hex digit and would
    // otherwise be read as part of the escape before it.
    for (const char* expected : {"LanternHop", "@@DrawColour", "lh_test_unit_a", "lh_var_b", DataFile_TestFunction,
                                 "hello", "", "\xC3\xBCn\xC3\xAF" "code"}) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), expected), 1) << expected;
    }
    // One past the last index answers null, and the length pointer may be null too.
    EXPECT_EQ(STRG_Get(STRG_Count(), nullptr), nullptr);

    // CODE
    ASSERT_EQ(Code_EntryCount(), 2);
    CodeEntryInfo a{};
    CodeEntryInfo b{};
    ASSERT_TRUE(Code_GetEntry(0, &a));
    ASSERT_TRUE(Code_GetEntry(1, &b));
    EXPECT_STREQ(a.name, "lh_test_unit_a");
    // The length is in bytes: 24 is the six words, 0 to 5, that are looked at below.
    EXPECT_EQ(a.length, 24);
    EXPECT_EQ(a.locals, 2);
    // The shift binds tighter than the or, so this is 1 + 16384 = 16385.
    EXPECT_EQ(a.argField, 1 | 2 << 13);
    EXPECT_EQ(b.startOffset, 4);
    EXPECT_EQ(a.words[0], 0xC0DE0001u);
    EXPECT_EQ(b.words[0], 0xC0DE0004u);

    // VARI: each operand keeps its top five bits and gets the slot.
    const int32_t slotA = Code_Variable_Find("lh_var_a");
    const int32_t slotB = Code_Variable_Find("lh_var_b");
    ASSERT_GE(slotA, VariableSlot_FirstScript);
    ASSERT_GE(slotB, VariableSlot_FirstScript);
    EXPECT_NE(slotA, slotB);
    // In the file these operands held the links of the reference chain; loading overwrites them.
    // With slot 0x186A0 the word would be 0xA00186A0. The chain of lh_var_a runs through both
    // units, so b's word gets the same slot under its own top bits.
    EXPECT_EQ(a.words[1], 0xA0000000u | static_cast<uint32_t>(slotA));
    EXPECT_EQ(b.words[1], 0xE0000000u | static_cast<uint32_t>(slotA));
    EXPECT_EQ(a.words[3], 0x90000000u | static_cast<uint32_t>(slotB));
    EXPECT_EQ(VARI_Get().globalVariableCount, 3);
    EXPECT_EQ(VARI_Get().instanceVariableCount, 2); // 0 reads as 2
    EXPECT_EQ(VARI_Get().flags, 7u);
    EXPECT_EQ(VARI_Get().entryCount, 3);

    // FUNC: the whole operand becomes the function id.
    int32_t id = -1;
    ASSERT_TRUE(Function_Find(DataFile_TestFunction, &id));
    // Unlike a variable's operand, no top bits survive here. The instruction word before it must
    // be untouched.
    EXPECT_EQ(a.words[5], static_cast<uint32_t>(id));
    EXPECT_EQ(a.words[4], 0xC0DE0003u);
}

TEST_F(ChunkRoundTripTest, GeneralHeaderPlacesTheRoomOrderByVersion)
{
    for (const int version : {6, 8, 9, 10, 11, 12, 13, 14, 15, 17}) {
        SCOPED_TRACE(version);
        DataFile_ResetState();
        GameDataProject project;
        project.general.version = static_cast<uint8_t>(version);
        project.general.flags = 1;
        project.general.gameName = "Order";
        project.general.usageMask = 0x4;
        project.general.roomOrder = {5, 3, 9, 1};
        const std::vector<uint8_t> bytes = GameDataProject_Build(project);
        // GEN8's payload starts at 16.
        const uint32_t countAt = 16 + Gen8_RoomOrderAt(version);
        EXPECT_EQ(DataFile_U32(bytes, countAt), 4u);
        // The count word and three rooms of 4 bytes make 16, so this is the fourth room, 1.
        EXPECT_EQ(DataFile_U32(bytes, countAt + 16), 1u);

        std::string error;
        ASSERT_TRUE(Load(bytes, &error)) << error;
        EXPECT_EQ(GEN8_Get().roomOrder, (std::vector<int32_t>{5, 3, 9, 1}));
        // Below version 12 the mask given to the builder does not come back, and the reader
        // answers with every bit set.
        EXPECT_EQ(GEN8_Get().usageMask, version >= 12 ? 0x4u : ~uint64_t{0});
        EXPECT_EQ(GEN8_Get().displayName, "Made with Corvane"); // none given
        EXPECT_EQ(Code_Variable_IsNewFormat(), version >= 15);
        // The flags stay in the low byte and the version goes into the next: version 12 with flag
        // 1 gives 0xC01.
        EXPECT_EQ(GameHeader_GetFirstWord(), 1u | static_cast<uint32_t>(version) << 8);
    }
}

TEST_F(ChunkRoundTripTest, VariableTableEdgeForms)
{
    std::string error;

    // An absent table and one shorter than 32 bytes both leave the names
    // empty: a name bound before loading is gone.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        DataFile_ResetState();
        GameDataProject project;
        if (present) project.variables.emplace(); // header only: 12 bytes
        Code_Variable_Init(4);
        // The name is bound before the load, so finding it afterwards would mean that the old
        // table had survived.
        Code_Variable_FindOrAddAtLoad("lh_stale_name");
        ASSERT_TRUE(Load(GameDataProject_Build(project), &error)) << error;
        EXPECT_EQ(Code_Variable_Find("lh_stale_name"), VariableSlot_None);
        EXPECT_EQ(VARI_Get().entryCount, 0);
    }

    // Below version 15: 12-byte entries, names bound, code untouched.
    DataFile_ResetState();
    GameDataProject old;
    old.general.version = 14;
    VariableChunkInfo variables;
    // Three entries of 12 bytes make 36, just over the 32 bytes below which a table counts as
    // empty. The nameless one in the middle must not stop the names after it from being bound, and
    // it is still counted.
    variables.entries = {{"lh_old_a", 0, 0, {}}, {"", 0, 0, {}}, {"lh_old_b", 0, 0, {}}};
    old.variables = variables;
    ASSERT_TRUE(Load(GameDataProject_Build(old), &error)) << error;
    EXPECT_GE(Code_Variable_Find("lh_old_a"), VariableSlot_FirstScript);
    EXPECT_GE(Code_Variable_Find("lh_old_b"), VariableSlot_FirstScript);
    EXPECT_EQ(VARI_Get().entryCount, 3);

    variables.entries.resize(2);
    // The project holds its own copy, so the shortened table has to be assigned again. Two entries
    // are 24 bytes, under the limit of 32, and the builder throws instead of writing names that
    // would be lost.
    old.variables = variables;
    EXPECT_THROW(GameDataProject_Build(old), ChunkWriteError); // would read as empty
}

TEST_F(ChunkRoundTripTest, BytecodeOlderThanVersion15IsRewrittenOnceInItsOwnLayout)
{
    GameDataProject project = DataFile_FullProject();
    project.general.version = 14;
    // The references in both tables point at words of the units that are replaced below, so the
    // tables have to go with them.
    project.variables.reset();
    project.functions.reset();
    // Old words: push.d 1.0 (whose operand looks like opcodes), an old "less
    // than" comparison and exit. A unit with locals has no old layout.
    const std::vector<uint32_t> oldWords = {0xC0000000u, 0x00000000u, 0x3FF00000u, 0x11000000u, 0x9E000000u};
    CodeChunkUnit unit;
    unit.name = "lh_old_unit";
    unit.words = oldWords;
    project.code = std::vector<CodeChunkUnit>{unit, unit};
    std::string error;
    ASSERT_TRUE(Load(GameDataProject_Build(project), &error)) << error;

    CodeEntryInfo first{};
    CodeEntryInfo second{};
    ASSERT_TRUE(Code_GetEntry(0, &first));
    ASSERT_TRUE(Code_GetEntry(1, &second));
    EXPECT_STREQ(first.name, "lh_old_unit");
    EXPECT_EQ(first.locals, 0);
    EXPECT_EQ(first.startOffset, 0);
    // The three words of the push stay as they were. 1.0 is stored low word first, and its high
    // word 0x3FF00000 survives only if the rewrite steps over operands instead of treating each
    // word as an instruction. The comparison gets a new opcode byte and its kind in bits 8 to 15,
    // and exit changes from 0x9E to 0x9D.
    const std::vector<uint32_t> expected = {0xC0000000u, 0x00000000u, 0x3FF00000u, 0x15000100u, 0x9D000000u};
    EXPECT_EQ(std::vector<uint32_t>(first.words, first.words + 5), expected);
    EXPECT_EQ(std::vector<uint32_t>(second.words, second.words + 5), expected);

    project.code->front().locals = 1;
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);
}

TEST_F(ChunkRoundTripTest, WriterRefusesReferencesItCannotChain)
{
    GameDataProject project = DataFile_FullProject();
    // A reference is a unit and the word of its instruction; the link goes into the next word.
    // Word 1 of unit 0 already belongs to lh_var_a's chain, and one operand cannot hold two links.
    project.functions = std::vector<FunctionChunkEntry>{{DataFile_TestFunction, {{0, 0}}}}; // lh_var_a's operand
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);
    // Unit 0 has words 0 to 5, so an instruction at word 5 has no operand after it to hold the
    // link.
    project.functions = std::vector<FunctionChunkEntry>{{DataFile_TestFunction, {{0, 5}}}}; // last word
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);
    project.functions = std::vector<FunctionChunkEntry>{{DataFile_TestFunction, {{2, 0}}}}; // no unit 2
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);
    project.code.reset();
    project.functions = std::vector<FunctionChunkEntry>{{DataFile_TestFunction, {{0, 0}}}};
    // The variables refer to code as well. With them gone, the function's reference is the only
    // one left that can cause the refusal.
    project.variables.reset();
    EXPECT_THROW(GameDataProject_Build(project), ChunkWriteError);
}

} // namespace
