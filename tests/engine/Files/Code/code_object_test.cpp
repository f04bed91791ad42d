#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/VM/Code_DebugLines.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Platform/MemoryManager.h"
#include "tools/datafile/ChunkWriter.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using namespace RuntimeTest;

void Ignore(const char*) {}

// ---- a test instruction set: an operand follows words with bit 30 set ----------

uint8_t* HandlerPlain(uint32_t, uint8_t* sp, const uint32_t*, VMContext*)
{
    return sp;
}
uint8_t* HandlerWithOperand(uint32_t, uint8_t* sp, const uint32_t*, VMContext*)
{
    return sp;
}

int32_t TestLength(uint32_t word)
{
    return (word & 0x40000000u) != 0 ? 8 : 4;
}

VMHandler TestHandler(const uint32_t* word, int32_t bytesLeft)
{
    EXPECT_GE(bytesLeft, TestLength(*word));
    return (*word & 0x40000000u) != 0 ? HandlerWithOperand : HandlerPlain;
}

const VMInstructionSet TestInstructions = {TestLength, TestHandler, nullptr, nullptr, nullptr, nullptr};

// Shared words: three instructions in five words (operands at words 1 and 4).
const std::vector<uint32_t> kWordsA = {0x40000001u, 0x12345678u, 0x00000002u, 0x40000003u, 0xAAAAAAAAu};

// A version-15 image: an 8-byte header, the word blocks, the names, the entry
// table and the entries. Entry 0 and 1 share block A (start 0 and 8); entry
// 2 has block B, whose only instruction lacks its operand.
struct CodeImage {
    std::vector<uint8_t> bytes;
    uint32_t table = 0;
    uint32_t blockA = 0;
    std::vector<uint32_t> entries; // image offsets of the entries

    uint8_t* At(uint32_t offset) { return bytes.data() + offset; }
    void PutU32(uint32_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    }
    void Install() { GameData_SetImage(bytes.data(), bytes.size()); }

    static CodeImage Make(bool version15)
    {
        CodeImage image;
        ChunkWriter w(0);
        StringTable strings;
        w.Zeros(8);
        if (version15) {
            image.blockA = w.Size();
            for (uint32_t word : kWordsA) w.U32(word);
            const uint32_t blockB = w.Size();
            w.U32(0x40000000u);
            image.table = w.Size();
            std::vector<uint32_t> slots = {w.Reserve32(), w.Reserve32(), w.Reserve32()};
            struct Entry {
                const char* name;
                uint32_t words;
                uint32_t length;
                uint32_t start;
                uint16_t argField;
            };
            const Entry entries[] = {{"unit_a", image.blockA, 20, 0, 0xA002},
                                     {"unit_b", image.blockA, 20, 8, 0x0001},
                                     {"unit_c", blockB, 4, 0, 0}};
            for (size_t i = 0; i < 3; ++i) {
                w.PatchOffset(slots[i], w.Size());
                image.entries.push_back(w.Size());
                strings.Ref(w, entries[i].name);
                w.U32(entries[i].length);
                w.U16(i == 0 ? 3 : 0);
                w.U16(entries[i].argField);
                const uint32_t field = w.Size();
                w.I32(static_cast<int32_t>(entries[i].words) - static_cast<int32_t>(field));
                w.U32(entries[i].start);
            }
        } else {
            // Older data: {name, length, words...} with the words inline.
            image.table = w.Size();
            const uint32_t slot = w.Reserve32();
            w.PatchOffset(slot, w.Size());
            image.entries.push_back(w.Size());
            strings.Ref(w, "old_unit");
            w.U32(8);
            image.blockA = w.Size();
            w.U32(0x00000001u);
            w.U32(0x00000002u);
        }
        strings.Emit(w);
        image.bytes = w.Bytes();
        return image;
    }
};

// The test game's compiled table.
void qvl_Object_o_Step_0(CInstance*, CInstance*) {}
CompiledScriptFunction EventFunction()
{
    return reinterpret_cast<CompiledScriptFunction>(reinterpret_cast<void (*)()>(qvl_Object_o_Step_0));
}

class CodeObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
        ConsoleOutputHook = Ignore;
        ::testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        Code_FreeTable();
        Code_ClearEntries();
        Code_ClearDebugInfo();
        CompiledGame_Set(nullptr);
        GameData_SetHasCodeChunk(false);
        GameData_SetImage(nullptr, 0);
        VMBuffer_SetInstructionSet(nullptr);
        ::testing::internal::GetCapturedStdout();
        ConsoleOutputHook = nullptr;
        ErrorSuppressed = false;
        ErrorSeenWhileSuppressed = false;
    }

    void LoadEntries(bool version15)
    {
        image_ = CodeImage::Make(version15);
        image_.Install();
        GameData_SetHasCodeChunk(true);
        ASSERT_TRUE(Code_SetEntries(image_.table, static_cast<uint32_t>(image_.entries.size()), version15));
    }

    CodeImage image_;
};

// ---- construction -------------------------------------------------------------------

TEST_F(CodeObjectTest, Version15EntriesGiveWordsLocalsArgumentsAndStartOffsets)
{
    LoadEntries(true);
    CCode a(static_cast<int32_t>(0x80000000u), 0);
    CCode b(1, 0);
    ASSERT_NE(a.vm, nullptr);
    ASSERT_NE(b.vm, nullptr);
    EXPECT_STREQ(a.name, "unit_a");
    EXPECT_STREQ(b.name, "unit_b");
    EXPECT_EQ(a.index, 0);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(a.vm->code), image_.At(image_.blockA));
    EXPECT_EQ(b.vm->code, a.vm->code);
    EXPECT_EQ(a.vm->size, 20);
    EXPECT_EQ(a.vm->locals, 3);
    EXPECT_EQ(a.vm->args, 0xA002);
    EXPECT_EQ(a.localsCount, 3);
    EXPECT_EQ(a.argsCount, 2);
    EXPECT_EQ(a.flags, 0x80000000u | 0x5u); // constructor, and the field's top bits 101
    EXPECT_EQ(a.startOffset, 0);
    EXPECT_EQ(b.startOffset, 8);
    EXPECT_EQ(b.argsCount, 1);
    EXPECT_EQ(b.flags, 0u);
    EXPECT_EQ(a.kind, CodeKind_Code);
    EXPECT_EQ(a.compiledEntry, nullptr);
    EXPECT_EQ(a.sourceText, nullptr); // no debug information loaded
    EXPECT_EQ(a.text, a.sourceText);
    EXPECT_EQ(a.debugInfo, nullptr);

    // Beyond the entries: no words, no name, and running it does nothing.
    CCode lost(7, 0);
    EXPECT_EQ(lost.vm, nullptr);
    EXPECT_EQ(lost.name, nullptr);
    EXPECT_STREQ(lost.sourceText, "");
    EXPECT_TRUE(Code_Execute(nullptr, nullptr, &lost, nullptr, 0));
}

TEST_F(CodeObjectTest, OlderEntriesHoldTheirWordsInlineAndNothingElse)
{
    LoadEntries(false);
    CCode old(0, 0);
    ASSERT_NE(old.vm, nullptr);
    EXPECT_STREQ(old.name, "old_unit");
    EXPECT_EQ(reinterpret_cast<uint8_t*>(old.vm->code), image_.At(image_.entries[0] + 8));
    EXPECT_EQ(old.vm->size, 8);
    EXPECT_EQ(old.vm->locals, 0);
    EXPECT_EQ(old.vm->args, 0);
    EXPECT_EQ(old.localsCount, 0);
    EXPECT_EQ(old.argsCount, 0);
    EXPECT_EQ(old.startOffset, 0);
    EXPECT_EQ(old.flags, 0u);
}

TEST_F(CodeObjectTest, CorruptEntriesAreRefusedWithTheEntryAndOffset)
{
    struct Case {
        const char* what;
        std::function<void(CodeImage&)> corrupt;
        std::string expected; // prefix of the message
    };
    const std::vector<Case> cases = {
        {"entry outside the image", [](CodeImage& im) { im.PutU32(im.table + 4, 0x7FFFFFF0u); },
         "CODE chunk: entry 1 at offset 2147483632: the entry lies outside the game data"},
        {"name outside the image", [](CodeImage& im) { im.PutU32(im.entries[2], 0xFFFFFFFFu); },
         "CODE chunk: entry 2 at offset ... name offset 4294967295 is not a text"},
        {"length not whole words", [](CodeImage& im) { im.PutU32(im.entries[0] + 4, 6); },
         "CODE chunk: entry 0 at offset ... length 6 is not a whole number of words"},
        {"words before the image", [](CodeImage& im) { im.PutU32(im.entries[1] + 12, 0x80000000u); },
         "CODE chunk: entry 1 at offset ... its 20 bytes of words at offset"},
        {"words past the end", [](CodeImage& im) { im.PutU32(im.entries[0] + 4, 0x7FFFFFFCu); },
         "CODE chunk: entry 0 at offset ... its 2147483644 bytes of words"},
        {"start past the words", [](CodeImage& im) { im.PutU32(im.entries[1] + 16, 24); },
         "CODE chunk: entry 1 at offset ... start offset 24 lies outside its 20 bytes of words"},
        {"start inside a word", [](CodeImage& im) { im.PutU32(im.entries[1] + 16, 2); },
         "CODE chunk: entry 1 at offset ... start offset 2 lies outside"},
        {"misaligned words",
         [](CodeImage& im) {
             im.PutU32(im.entries[2] + 4, 0);
             im.PutU32(im.entries[2] + 12, static_cast<uint32_t>(-(static_cast<int32_t>(im.entries[2]) + 12) + 1));
         },
         "CODE chunk: entry 2 at offset ... its words at offset 1 are not 4-byte aligned"},
    };
    for (const Case& c : cases) {
        CodeImage image = CodeImage::Make(true);
        c.corrupt(image);
        image.Install();
        const std::string error = ErrorOf([&] { Code_SetEntries(image.table, 3, true); });
        // The entry's offset varies with the layout; compare around it.
        const size_t dots = c.expected.find("...");
        if (dots == std::string::npos) {
            EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        } else {
            EXPECT_EQ(error.rfind(c.expected.substr(0, dots), 0), 0u) << c.what << ": " << error;
            EXPECT_NE(error.find(c.expected.substr(dots + 4)), std::string::npos) << c.what << ": " << error;
        }
        EXPECT_EQ(Code_EntryCount(), 0) << c.what;
    }

    CodeImage image = CodeImage::Make(true);
    image.Install();
    EXPECT_EQ(ErrorOf([&] { Code_SetEntries(image.table, 0x40000000u, true); })
                  .rfind("CODE chunk: the table of 1073741824 entries at offset", 0),
              0u);
}

TEST_F(CodeObjectTest, CompiledBuildsBindTheRecordOfTheCodeIndex)
{
    const char* names[] = {"qvl_Script_Jump",          "qvl_GlobalScript_Init",  "qvl_Object_o_Step_0",
                           "qvl_Scrip",                "qvl_RoomCC_r_0_PreCreate", "qvl_Room_r_Create",
                           "qvl_Script_anon@12@Jump"};
    const int32_t expectedStart[] = {1, 1, 0, 0, 0, 0, 1};
    CompiledFunction records[7];
    for (int i = 0; i < 7; ++i) records[i] = {names[i], EventFunction(), nullptr};
    CompiledGameInfo game{nullptr, 0, 0, 0, 7, nullptr, nullptr, records, nullptr};
    CompiledGame_Set(&game);

    for (int i = 0; i < 7; ++i) {
        CCode code(i, 0);
        EXPECT_EQ(code.compiledEntry, &records[i]) << names[i];
        EXPECT_STREQ(code.name, names[i]);
        EXPECT_EQ(code.startOffset, expectedStart[i]) << names[i];
        EXPECT_STREQ(code.sourceText, "");
        EXPECT_EQ(code.vm, nullptr);
    }
    CCode constructor(static_cast<int32_t>(0x80000001u), 0);
    EXPECT_EQ(constructor.compiledEntry, &records[1]);
    EXPECT_EQ(constructor.flags, 0x80000000u);

    // An index past the table binds nothing (never a record beyond it).
    CCode past(7, 0);
    EXPECT_EQ(past.compiledEntry, nullptr);
    EXPECT_EQ(past.name, nullptr);
    EXPECT_TRUE(Code_ExecuteChecked(nullptr, nullptr, &past, nullptr, 0));
}

// ---- the code table ---------------------------------------------------------------------

TEST_F(CodeObjectTest, AppendEntryGrowsFromAnEmptyTableEvenWithoutCodeUnits)
{
    // A compiled build with no records: the first growth has nothing to size
    // the table from, and must still make room.
    CompiledGameInfo game{nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr};
    CompiledGame_Set(&game);
    for (int32_t i = 0; i < 40; ++i) ASSERT_EQ(Code_AppendEntry(i, 0), i);
    EXPECT_EQ(Code_AppendEntry(-1, 0), 40);
    EXPECT_EQ(Code_TableCount(), 41);
    ASSERT_NE(Code_Get(39), nullptr);
    EXPECT_EQ(Code_Get(39)->index, 39);
    EXPECT_EQ(Code_Get(40), nullptr); // index -1: a null entry
    EXPECT_EQ(Code_Get(41), nullptr);
    EXPECT_EQ(Code_Get(-1), nullptr);
    Code_FreeTable();

    // A bytecode build without a code chunk appends null entries.
    CompiledGame_Set(nullptr);
    EXPECT_EQ(Code_AppendEntry(0, 0), 0);
    EXPECT_EQ(Code_Get(0), nullptr);
    Code_FreeTable();

    // With code entries the objects get their words.
    LoadEntries(true);
    EXPECT_EQ(Code_AppendEntry(1, 0), 0);
    ASSERT_NE(Code_Get(0), nullptr);
    EXPECT_EQ(Code_Get(0)->startOffset, 8);
}

// ---- prepared instruction index ------------------------------------------------------------

TEST_F(CodeObjectTest, PrepareNeedsWholeInstructions)
{
    LoadEntries(true);
    VMBuffer_SetInstructionSet(&TestInstructions);
    CCode cut(2, 0);
    EXPECT_EQ(ErrorOf([&] { cut.vm->Prepare(cut.name); }),
              std::string("Unable to prepare bytecode of '") + cut.name +
                  "': the instruction at byte 0 needs 8 bytes, 4 remain");
    EXPECT_EQ(cut.vm->handlers, nullptr);
    EXPECT_EQ(cut.vm->insnIndex, nullptr);
}

TEST_F(CodeObjectTest, UnitsSharingWordsShareOnePreparedIndex)
{
    LoadEntries(true);
    VMBuffer_SetInstructionSet(&TestInstructions);
    auto* a = new CCode(0, 0);
    auto* b = new CCode(1, 0);

    a->vm->Prepare();
    ASSERT_NE(a->vm->insnIndex, nullptr);
    EXPECT_EQ(a->vm->InstructionCount(), 3);
    const std::vector<int32_t> index(a->vm->insnIndex, a->vm->insnIndex + 5);
    EXPECT_EQ(index, (std::vector<int32_t>{0, -1, 1, 2, -1}));
    EXPECT_EQ(a->vm->handlers[0], HandlerWithOperand);
    EXPECT_EQ(a->vm->handlers[1], HandlerPlain);
    EXPECT_EQ(a->vm->handlers[2], HandlerWithOperand);
    EXPECT_EQ(a->vm->handlers[3], nullptr); // the spare

    b->vm->Prepare();
    EXPECT_EQ(b->vm->handlers, a->vm->handlers);
    EXPECT_EQ(b->vm->insnIndex, a->vm->insnIndex);
    a->vm->Prepare(); // once only
    EXPECT_EQ(a->vm->handlers, b->vm->handlers);

    // Releasing the sharer frees nothing; releasing the builder while the
    // sharer still runs must not free the arrays under it either.
    b->vm->ReleasePrepared();
    EXPECT_EQ(b->vm->handlers, nullptr);
    EXPECT_EQ(a->vm->insnIndex[3], 2);
    b->vm->Prepare();
    delete a;
    EXPECT_EQ(b->vm->insnIndex[2], 1);
    EXPECT_EQ(b->vm->handlers[2], HandlerWithOperand);

    // The same words read at another length keep arrays of their own.
    VMBuffer shorter;
    shorter.code = b->vm->code;
    shorter.size = 12;
    shorter.Prepare();
    EXPECT_NE(shorter.insnIndex, b->vm->insnIndex);
    EXPECT_EQ(shorter.InstructionCount(), 2);
    delete b;
    shorter.code = nullptr; // the image's words are not the buffer's to free
}

// ---- debug information -------------------------------------------------------------------------

// "#line" names the file and the line from its own line on; "é" is one
// character of two bytes.
const char kSource[] = "a = 1;\nb = 2;\n#line other.qvl 40\nc = 3;\n\xC3\xA9t\xC3\xA9 = 4;";

struct DebugFile {
    std::vector<uint8_t> bytes;
    uint32_t dbgiAt = 0, dbgiSize = 0, scptAt = 0, scptSize = 0, textAt = 0, recordAt = 0;

    // Unit 0 has pairs and the source text; unit 1 maps to a debug index
    // past the records and has no source record.
    static DebugFile Make()
    {
        DebugFile file;
        ChunkWriter w(0);
        w.Zeros(4);
        file.textAt = w.Size();
        w.Append(kSource, sizeof kSource);
        w.Align(4);
        file.recordAt = w.Size();
        const std::vector<int32_t> pairs = {0, 0, 8, 7, 16, 35};
        w.U32(static_cast<uint32_t>(pairs.size()));
        for (int32_t v : pairs) w.I32(v);
        const uint32_t sourceRecord = w.Size();
        w.Offset(file.textAt);
        file.dbgiAt = w.Size();
        w.U32(2);
        w.U32(0);
        w.U32(5);
        w.U32(1);
        w.Offset(file.recordAt);
        file.dbgiSize = w.Size() - file.dbgiAt;
        file.scptAt = w.Size();
        w.U32(1);
        w.Offset(sourceRecord);
        file.scptSize = w.Size() - file.scptAt;
        file.bytes = w.Bytes();
        return file;
    }

    bool Install() const
    {
        return Code_SetDebugInfo(bytes.data(), bytes.size(), dbgiAt, dbgiSize, scptAt, scptSize);
    }
};

TEST_F(CodeObjectTest, DebugRecordsGiveTheUnitItsPairsAndSource)
{
    LoadEntries(true);
    const DebugFile file = DebugFile::Make();
    ASSERT_TRUE(file.Install());
    CCode unit(0, 0);
    CCode other(1, 0);
    ASSERT_NE(unit.debugInfo, nullptr);
    EXPECT_EQ(unit.debugInfo->size, 24);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(unit.debugInfo->code), file.bytes.data() + file.recordAt + 4);
    EXPECT_STREQ(unit.sourceText, kSource);
    EXPECT_EQ(unit.text, unit.sourceText);
    EXPECT_EQ(other.debugInfo, nullptr);
    EXPECT_EQ(other.sourceText, nullptr);

    struct PairCase {
        int32_t pc;
        int32_t offset; // -1: no pair
    };
    for (const PairCase& c : std::vector<PairCase>{{-1, -1}, {0, 0}, {7, 0}, {8, 8}, {15, 8}, {16, 16}, {900, 16}}) {
        const VMDebugPair* pair = Code_GetDebugPair(unit.debugInfo, c.pc);
        if (c.offset < 0) {
            EXPECT_EQ(pair, nullptr) << c.pc;
        } else {
            ASSERT_NE(pair, nullptr) << c.pc;
            EXPECT_EQ(pair->offset, c.offset) << c.pc;
        }
    }
    EXPECT_EQ(Code_GetDebugPair(nullptr, 0), nullptr);

    const VMDebugPair* last = Code_GetDebugPair(unit.debugInfo, 16);
    char* file_ = nullptr;
    EXPECT_EQ(Code_GetSourceLine(last, unit.text, &file_), 41);
    ASSERT_NE(file_, nullptr);
    EXPECT_STREQ(file_, "other.qvl");
    MemoryManager_Free(file_);
    EXPECT_STREQ(Code_GetSourceLineText(last, unit.text), "c = 3;");
}

TEST_F(CodeObjectTest, SourceLinesFollowNewlinesAndLineMarkers)
{
    struct LineCase {
        int32_t position;
        int32_t line;
        const char* file; // null: *fileOut stays untouched
        const char* lineText;
    };
    const LineCase cases[] = {
        {0, 1, nullptr, "a = 1;"},
        {5, 1, nullptr, "a = 1;"},
        {6, 2, nullptr, "a = 1;"}, // the newline opens the next table entry
        {7, 2, nullptr, "b = 2;"},
        {20, 40, "other.qvl", "#line other.qvl 40"},
        {33, 41, "other.qvl", "c = 3;"},
        {41, 42, "other.qvl", "\xC3\xA9t\xC3\xA9 = 4;"},
        {48, 42, nullptr, "\xC3\xA9t\xC3\xA9 = 4;"},
        {1000, 42, nullptr, "\xC3\xA9t\xC3\xA9 = 4;"}, // beyond the text: the last line
    };
    for (const LineCase& c : cases) {
        const VMDebugPair pair{0, c.position};
        char untouched[] = "untouched";
        char* file = untouched;
        EXPECT_EQ(Code_GetSourceLine(&pair, kSource, &file), c.line) << c.position;
        if (c.file == nullptr) {
            EXPECT_EQ(file, untouched) << c.position;
        } else {
            ASSERT_NE(file, untouched) << c.position;
            EXPECT_STREQ(file, c.file) << c.position;
            MemoryManager_Free(file);
        }
        EXPECT_STREQ(Code_GetSourceLineText(&pair, kSource), c.lineText) << c.position;
    }

    EXPECT_EQ(Code_GetSourceLine(nullptr, kSource), -1);
    EXPECT_STREQ(Code_GetSourceLineText(nullptr, kSource), "<unknown source line>");

    // Plain text without markers numbers lines from 1.
    const VMDebugPair second{0, 5};
    EXPECT_EQ(Code_GetSourceLine(&second, "one\ntwo\nthree"), 2);

    // A long line is cut to whole characters within the buffer.
    const std::string longLine = std::string(253, 'x') + "\xC3\xA9" + "tail";
    const VMDebugPair start{0, 0};
    EXPECT_EQ(std::string(Code_GetSourceLineText(&start, longLine.c_str())), std::string(253, 'x'));
    const std::string plain(300, 'y');
    EXPECT_EQ(std::strlen(Code_GetSourceLineText(&start, plain.c_str())), 254u);
}

TEST_F(CodeObjectTest, CorruptDebugInformationIsRefused)
{
    DebugFile file = DebugFile::Make();
    auto put = [&](uint32_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) file.bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    };
    put(file.dbgiAt + 16, 0xFFFFFF00u); // the record offset
    EXPECT_EQ(ErrorOf([&] { file.Install(); }).rfind("DBGI chunk of the debug information: record 0 at offset", 0),
              0u);
    EXPECT_FALSE(Code_HasDebugInfo());

    file = DebugFile::Make();
    put(file.recordAt, 0x10000000u); // word count past the file
    EXPECT_NE(ErrorOf([&] { file.Install(); }).find("does not hold aligned words inside the file"), std::string::npos);

    file = DebugFile::Make();
    put(file.dbgiAt, 0x00FFFFFFu); // map count past the payload
    EXPECT_NE(ErrorOf([&] { file.Install(); }).find("map count 16777215"), std::string::npos);

    file = DebugFile::Make();
    put(file.scptAt + 4, file.scptAt + file.scptSize - 2); // record straddles the end
    EXPECT_EQ(ErrorOf([&] { file.Install(); }).rfind("SCPT chunk of the debug information: entry 0", 0), 0u);
    EXPECT_FALSE(Code_HasDebugSourceTable());

    ErrorSuppressionGuard quiet;
    EXPECT_FALSE(file.Install());
}

} // namespace
