// The FORM container: the builder's assembly, the bounds-checked walk and
// the dispatch of chunks to registered readers.

#include <unistd.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/Files/Run/datafile_test_support.h"
#include "tools/datafile/FormWriter.h"

namespace {

// A container of opaque chunks: GEN8 (8 bytes), an unknown "ZZZZ" (3 bytes,
// padded to 4), OPTN (12 bytes), STRG (4 bytes).
std::vector<uint8_t> OpaqueForm()
{
    // The offsets used throughout these tests follow from this layout: the FORM header takes bytes
    // 0 to 7, then GEN8 starts at 8, ZZZZ at 24, OPTN at 36 and STRG at 56, each with an 8-byte
    // header before its payload. The whole is 68 bytes, so changing any chunk here shifts the
    // numbers expected below.
    FormWriter form;
    form.Begin("GEN8").Zeros(8);
    form.Begin("ZZZZ").Append("abc", 3);
    form.Begin("OPTN").Zeros(12);
    form.Begin("STRG").U32(0);
    return form.Finish();
}

TEST(FormWriterTest, LaysChunksOutInOrderAndPadsEachToFourBytes)
{
    const std::vector<uint8_t> bytes = OpaqueForm();
    ASSERT_EQ(bytes.size(), 8u + (8 + 8) + (8 + 4) + (8 + 12) + (8 + 4));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FORM");
    // The container size leaves out the 8 bytes of tag and size field, so 68 bytes in all are
    // stored as 60.
    EXPECT_EQ(DataFile_U32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 28), "ZZZZ");
    EXPECT_EQ(DataFile_U32(bytes, 28), 4u); // "abc" and one pad byte
    EXPECT_EQ(bytes[35], 0);

    FormIndex index;
    std::string error;
    // Form_Walk takes a pointer to non-const bytes, hence the cast on this const vector.
    ASSERT_TRUE(Form_Walk(const_cast<uint8_t*>(bytes.data()), bytes.size(), &index, &error)) << error;
    ASSERT_EQ(index.chunks.size(), 4u);
    EXPECT_STREQ(index.chunks[2].tag, "OPTN");
    EXPECT_EQ(index.chunks[2].headerOffset, 36u);
    EXPECT_EQ(index.chunks[2].offset, 44u);
    EXPECT_EQ(index.chunks[2].size, 12u);
    // The payload points into the walked buffer and is no copy, so an index is usable only while
    // its bytes stay alive and unmoved.
    EXPECT_EQ(index.chunks[2].payload, bytes.data() + 44);
}

TEST(FormWriterTest, RefusesChunksOutOfTheFixedOrder)
{
    {
        FormWriter form;
        EXPECT_THROW(form.Begin("OPTN"), ChunkWriteError); // GEN8 must come first
    }
    {
        FormWriter form;
        form.Begin("GEN8");
        form.Begin("STRG");
        // CODE belongs before STRG in the fixed order, and a known tag may stand only once, so
        // both calls throw. The writer stays usable after a throw, which the next Begin relies on.
        EXPECT_THROW(form.Begin("CODE"), ChunkWriteError);
        EXPECT_THROW(form.Begin("STRG"), ChunkWriteError);
        EXPECT_NO_THROW(form.Begin("ABCD")); // unknown tags may stand anywhere
        // A tag has to be exactly four characters; this one is refused for its length, not its
        // place.
        EXPECT_THROW(form.Begin("AB"), ChunkWriteError);
    }
    {
        // A chunk that grows after the next one began would move it.
        FormWriter form;
        // The reference stays valid after the next Begin, which is what makes the late write
        // possible. The write itself goes through, and it is Finish that notices GEN8 is no longer
        // the size it had when STRG began.
        ChunkWriter& header = form.Begin("GEN8");
        form.Begin("STRG");
        header.U32(1);
        EXPECT_THROW(form.Finish(), ChunkWriteError);
    }
}

struct WalkCase {
    const char* name;
    // Runs on a fresh copy of OpaqueForm and may change its length as well as its bytes.
    std::function<void(std::vector<uint8_t>&)> corrupt;
    const char* expected; // part of the error text
};

TEST(FormWalkTest, CorruptContainersGiveErrorsNamingChunkAndOffset)
{
    // Offsets 40 and 4 are the size fields of OPTN and of the container. In "truncated chunk" the
    // container size drops from 60 to 58, so it ends at 66, and STRG's payload at 64 has 2 of its
    // 4 bytes. With size 52 it ends at 60, leaving 4 bytes at 56 where a header needs 8. Writing
    // AUDO over OPTN's tag moves the error to STRG, which must come before AUDO.
    const WalkCase cases[] = {
        {"too short", [](auto& b) { b.resize(6); }, "FORM at offset 0: the game data has 6 bytes"},
        {"not a FORM", [](auto& b) { b[0] = 'X'; }, "starts with \"XORM\""},
        {"container size past the end", [](auto& b) { b.pop_back(); }, "FORM at offset 4: container size"},
        {"empty container", [](auto& b) { DataFile_PutU32(b, 4, 0); }, "general header \"GEN8\" is missing"},
        {"chunk size 0xFFFFFFFF", [](auto& b) { DataFile_PutU32(b, 40, 0xFFFFFFFFu); },
         "chunk \"OPTN\" at offset 36: size 4294967295 runs past the end"},
        {"truncated chunk", [](auto& b) { DataFile_PutU32(b, 4, DataFile_U32(b, 4) - 2); },
         "chunk \"STRG\" at offset 56: size 4 runs past the end of the container (2 bytes remain)"},
        {"cut chunk header", [](auto& b) { DataFile_PutU32(b, 4, 52); },
         "FORM at offset 56: 4 bytes remain in the container, too few for a chunk header"},
        {"first chunk not GEN8", [](auto& b) { b[8] = 'g'; },
         "chunk \"gEN8\" at offset 8: the first chunk must be the general header"},
        {"known chunk twice", [](auto& b) { std::copy_n("OPTN", 4, b.begin() + 56); },
         "chunk \"OPTN\" at offset 56: the chunk appears twice"},
        {"known chunk out of order", [](auto& b) { std::copy_n("AUDO", 4, b.begin() + 36); },
         "chunk \"STRG\" at offset 56: comes after \"AUDO\""},
        {"unprintable tag shown escaped", [](auto& b) { b[8] = 0x01; }, "chunk \"\\x01EN8\" at offset 8"},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = OpaqueForm();
        c.corrupt(bytes);
        FormIndex index;
        std::string error;
        EXPECT_FALSE(Form_Walk(bytes.data(), bytes.size(), &index, &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // A failed walk leaves no chunks behind, even when the bad one is the last and three good
        // ones were passed before it.
        EXPECT_TRUE(index.chunks.empty());
    }
}

TEST(FormWalkTest, IgnoresBytesAfterTheContainer)
{
    std::vector<uint8_t> bytes = OpaqueForm();
    // The size field still says 60, so the walk ends at byte 68 and never looks at the 7 extra
    // bytes. Too few bytes are an error, too many are not.
    bytes.resize(bytes.size() + 7, 0xEE);
    FormIndex index;
    std::string error;
    EXPECT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
    EXPECT_EQ(index.chunks.size(), 4u);
}

// ---- dispatch ---------------------------------------------------------------

std::vector<std::string>* Calls = nullptr;

// Readers are free functions with no state of their own, so they log through the Calls pointer,
// which is set only while a ChunkTableTest runs. An absent chunk still carries its tag.
bool Record(const FormChunk& chunk, std::string*)
{
    Calls->push_back(std::string(chunk.tag) + (chunk.present ? "" : "(absent)"));
    return true;
}

bool Refuse(const FormChunk& chunk, std::string* error)
{
    Calls->push_back(std::string("refused ") + chunk.tag);
    *error = "refused";
    return false;
}

bool RefuseSilently(const FormChunk&, std::string*)
{
    return false;
}

// Opens the opaque container as the current game data. The buffer is a member, so the bytes handed
// to GameData_SetImage outlive the test body and TearDown.
class ChunkTableTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        Calls = &calls;
        bytes = OpaqueForm();
        GameData_SetImage(bytes.data(), bytes.size());
        std::string error;
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a
        // container that did not open.
        ASSERT_TRUE(Form_Open(&error)) << error;
    }
    void TearDown() override
    {
        Calls = nullptr;
        DataFileTest::TearDown();
    }

    std::vector<std::string> calls;
    std::vector<uint8_t> bytes;
};

TEST_F(ChunkTableTest, ReadsEachChunkOnceInFileOrderAndSkipsTheUnknown)
{
    ChunkTable_Register("GEN8", Record);
    ChunkTable_Register("OPTN", Record);
    ChunkTable_Register("STRG", nullptr); // known, skipped silently
    std::string error;
    ASSERT_TRUE(ChunkTable_Read("GEN8", &error)) << error;
    // GEN8 was already read by name, so this pass starts with the chunks after it; the second pass
    // finds nothing left and still succeeds.
    ASSERT_TRUE(ChunkTable_ReadRemaining(&error)) << error;
    ASSERT_TRUE(ChunkTable_ReadRemaining(&error)) << error;
    EXPECT_EQ(calls, (std::vector<std::string>{"GEN8", "OPTN"}));
    // Chunks without a reader count as read too: ZZZZ, which nobody registered, and STRG,
    // registered with a null reader.
    for (const FormChunk& chunk : Form_Current().chunks) EXPECT_TRUE(chunk.read) << chunk.tag;
}

TEST_F(ChunkTableTest, AbsentChunksReachOnlyReadersThatAskAtTheirPlaceInTheOrder)
{
    // The third argument asks for a call even when the file lacks the chunk. SCPT leaves it out
    // and so never shows up in the calls, while STRG is present and is recorded like an ordinary
    // chunk.
    ChunkTable_Register("GEN8", Record);
    ChunkTable_Register("CODE", Record, true);  // absent, between OPTN and STRG
    ChunkTable_Register("AUDO", Record, true);  // absent, after STRG
    ChunkTable_Register("SCPT", Record);        // absent, not asked for
    ChunkTable_Register("STRG", Record, true);  // present
    std::string error;
    ASSERT_TRUE(ChunkTable_ReadRemaining(&error)) << error;
    EXPECT_EQ(calls, (std::vector<std::string>{"GEN8", "CODE(absent)", "STRG", "AUDO(absent)"}));
    calls.clear();
    // CODE was already reported as absent, so asking for it by name succeeds without a second
    // call.
    ASSERT_TRUE(ChunkTable_Read("CODE", &error));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ChunkTableTest, StopsAtTheFirstFailingReader)
{
    // A tag outside the fixed order can have a reader as well. ZZZZ stands before OPTN in the
    // file, so its refusal keeps the OPTN reader from running.
    ChunkTable_Register("ZZZZ", Refuse);
    ChunkTable_Register("OPTN", Record);
    std::string error;
    EXPECT_FALSE(ChunkTable_ReadRemaining(&error));
    EXPECT_EQ(error, "refused");
    EXPECT_EQ(calls, (std::vector<std::string>{"refused ZZZZ"}));

    // A reader that gives no text still yields one naming the chunk.
    ChunkTable_Register("OPTN", RefuseSilently);
    // The second pass goes on to OPTN, so the refused ZZZZ is not tried again. The string still
    // holds "refused" from the first pass, and the exact match proves that this text is replaced.
    EXPECT_FALSE(ChunkTable_ReadRemaining(&error));
    EXPECT_EQ(error, "chunk \"OPTN\" at offset 36: the chunk could not be read");
}

TEST_F(ChunkTableTest, RegistrationReplacesAndUnregisters)
{
    ChunkTable_Register("OPTN", Refuse);
    ChunkTable_Register("OPTN", Record);
    EXPECT_TRUE(ChunkTable_IsRegistered("OPTN"));
    // One call removes the reader although two were registered: the second registration took the
    // place of the first and did not stack on it.
    ChunkTable_Unregister("OPTN");
    EXPECT_FALSE(ChunkTable_IsRegistered("OPTN"));
    ChunkTable_Register("TOOLONG", Record); // ignored
    EXPECT_FALSE(ChunkTable_IsRegistered("TOOLONG"));
    std::string error;
    EXPECT_TRUE(ChunkTable_ReadRemaining(&error));
    EXPECT_TRUE(calls.empty());
}

// ---- the file -------------------------------------------------------------------

TEST_F(DataFileTest, LoadFileReadsTheWholeFileOnceAndRefusesWhatItCannotRead)
{
    const std::string dir = ::testing::TempDir();
    // The process id keeps test processes running at the same time from sharing this file.
    const std::string path = dir + "/lh_datafile_load_test_" + std::to_string(::getpid()) + ".win";
    const std::vector<uint8_t> bytes = OpaqueForm();
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    std::string error;
    ASSERT_TRUE(GameData_LoadFile(path.c_str(), &error)) << error;
    ASSERT_EQ(GameData_Size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), GameData_Base()));
    // The range is half open: the last byte belongs to the game data, the address just past it
    // does not.
    EXPECT_TRUE(GameData_Contains(GameData_Base() + bytes.size() - 1));
    EXPECT_FALSE(GameData_Contains(GameData_Base() + bytes.size()));
    EXPECT_FALSE(GameData_LoadFile(path.c_str(), &error));
    EXPECT_NE(error.find("already loaded"), std::string::npos) << error;
    // The image must go before the failing loads below. They expect errors about the file itself,
    // and a loaded image is refused as "already loaded".
    GameData_Unload();
    EXPECT_EQ(GameData_Base(), nullptr);

    const std::string empty = dir + "/lh_datafile_empty.win";
    f = std::fopen(empty.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const struct {
        std::string path;
        const char* expected;
    } failures[] = {
        {dir + "/lh_datafile_missing.win", "cannot be opened"},
        {dir, "is not a regular file"},
        {empty, "is empty"},
    };
    // Each message must name the path as well as the reason, and a failed load must leave no
    // image. The directory has its own row because opening one for reading can succeed on POSIX
    // systems.
    for (const auto& c : failures) {
        EXPECT_FALSE(GameData_LoadFile(c.path.c_str(), &error)) << c.path;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_EQ(GameData_Base(), nullptr);
    }
    std::remove(path.c_str());
    std::remove(empty.c_str());
}

} // namespace
