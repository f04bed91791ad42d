// Hand-made corrupt game data: every fault gives an error naming the chunk
// and the offset, and nothing is read outside the image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/engine/Files/Run/datafile_test_support.h"

namespace {

// Chunk positions of a well-formed file, to aim the corruption.
struct Layout {
    // Each chunk carries two positions, both counted from the start of the file: headerOffset is
    // where its four-letter tag stands, with the size word 4 bytes on, and offset is where the
    // payload begins, 8 bytes after the tag.
    FormChunk gen8, optn, code, vari, func, strg;
};

// Must run on the undamaged bytes, since the walk refuses a broken container. All six chunks have
// to be present, because the results of Find are dereferenced directly. The chunks are copied out,
// as the index they come from ends with this function.
Layout Locate(std::vector<uint8_t>& bytes)
{
    FormIndex index;
    std::string error;
    EXPECT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
    Layout l;
    l.gen8 = *index.Find("GEN8");
    l.optn = *index.Find("OPTN");
    l.code = *index.Find("CODE");
    l.vari = *index.Find("VARI");
    l.func = *index.Find("FUNC");
    l.strg = *index.Find("STRG");
    return l;
}

// One planted fault: name labels it in a failure message, and corrupt both makes the damage and
// works out the expected text, so offsets in that text follow the built file instead of being
// fixed numbers.
struct CorruptCase {
    const char* name;
    // Damages the bytes and returns the text the error must hold.
    std::function<std::string(std::vector<uint8_t>&, const Layout&)> corrupt;
};

// The start of a reader's error. The offset is a position in the file, not in the chunk:
// At("GEN8", 144) gives "GEN8 chunk at offset 144:".
std::string At(const char* tag, uint64_t offset)
{
    return std::string(tag) + " chunk at offset " + std::to_string(offset) + ":";
}

// VARI entry i starts after the 12-byte header.
uint64_t VariEntry(const Layout& l, uint32_t i)
{
    // Entries are 20 bytes here, so entry 1 starts 32 bytes into the payload. Within an entry the
    // cases below damage the name offset at +0, the reference count at +12 and the offset of the
    // first reference at +16.
    return l.vari.offset + 12 + uint64_t{i} * 20;
}

class ChunkCorruptTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        DataFile_RegisterTestFunction();
    }
};

TEST_F(ChunkCorruptTest, EachFaultIsReportedWithChunkAndOffset)
{
    const CorruptCase cases[] = {
        {"chunk size 0xFFFFFFFF",
         [](auto& b, const Layout& l) {
             // The container walk finds this one, not the VARI reader, so the expected text is
             // worded differently from At and gives the header's offset.
             DataFile_PutU32(b, l.vari.headerOffset + 4, 0xFFFFFFFFu);
             return "chunk \"VARI\" at offset " + std::to_string(l.vari.headerOffset) + ": size 4294967295";
         }},
        {"truncated file",
         [](auto& b, const Layout& l) {
             // Three bytes of the STRG payload remain, yet the error names FORM: the container
             // size at offset 4 still counts the whole file and is checked first.
             b.resize(l.strg.offset + 3);
             return std::string("FORM at offset 4: container size");
         }},
        {"GEN8 shorter than its fixed fields",
         [](auto& b, const Layout& l) {
             // Shrink GEN8 to 40 bytes and give the rest to an unknown chunk.
             DataFile_PutU32(b, l.gen8.headerOffset + 4, 40);
             // The new header takes payload bytes 40 to 47, so its own payload is the old size
             // less 48. A GEN8 of 148 bytes would leave 100, and the chunk behind it stays where
             // it was.
             std::copy_n("ZZZZ", 4, b.begin() + static_cast<long>(l.gen8.offset + 40));
             DataFile_PutU32(b, l.gen8.offset + 44, l.gen8.size - 48);
             return At("GEN8", l.gen8.offset) + " 40 bytes, too few";
         }},
        {"GEN8 name offset past the end",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, l.gen8.offset + 4, static_cast<uint32_t>(b.size() + 100));
             return At("GEN8", l.gen8.offset + 4) + " game name offset";
         }},
        {"GEN8 name offset onto text without NUL",
         [](auto& b, const Layout& l) {
             b.back() = 'x'; // the last text loses its terminator
             // The offset is inside the file, at its last byte, so only the missing terminator can
             // make the reader refuse it.
             DataFile_PutU32(b, l.gen8.offset + 12, static_cast<uint32_t>(b.size() - 1));
             return At("GEN8", l.gen8.offset + 12) + " project name offset";
         }},
        {"GEN8 lying room order count",
         [](auto& b, const Layout& l) {
             // Rooms are 4 bytes each, and 0x40000000 times 4 is 2^32, which is 0 in 32-bit
             // arithmetic. A size check that wrapped would accept this count.
             DataFile_PutU32(b, l.gen8.offset + 128, 0x40000000u);
             return At("GEN8", l.gen8.offset + 128) + " room order count 1073741824";
         }},
        {"OPTN lying value count",
         [](auto& b, const Layout& l) {
             // Only one more than the two values the file holds, so the limit is tested close to
             // its edge.
             DataFile_PutU32(b, l.optn.offset + 8, 3);
             return At("OPTN", l.optn.offset + 8) + " value count 3";
         }},
        {"OPTN value offset past the end",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, l.optn.offset + 16, 0xFFFFFFF0u);
             return At("OPTN", l.optn.offset + 16) + " value text offset";
         }},
        {"CODE lying entry count",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, l.code.offset, 0x10000000u);
             return At("CODE", l.code.offset) + " entry count 268435456";
         }},
        {"CODE entry offset past the end",
         [](auto& b, const Layout& l) {
             // The second entry's offset, after the count and the first offset. It points 4 bytes
             // before the end of the file, so it is the entry read from there that runs over. The
             // table is refused as a whole, hence the error at its start, +4.
             DataFile_PutU32(b, l.code.offset + 8, static_cast<uint32_t>(b.size() - 4));
             return At("CODE", l.code.offset + 4) + " the table of 2 code entries was refused";
         }},
        {"VARI not whole entries",
         [](auto& b, const Layout& l) {
             // VARI swallows FUNC but for its last 8 bytes, which become an
             // empty unknown chunk, so the walk still fits.
             const uint32_t size = l.vari.size + l.func.size;
             // Taking in FUNC's 8-byte header and giving up its last 8 bytes cancel out, so the
             // new size is the plain sum of the two payloads. This relies on FUNC following VARI
             // directly.
             DataFile_PutU32(b, l.vari.headerOffset + 4, size);
             std::copy_n("ZZZZ", 4, b.begin() + static_cast<long>(l.func.offset + l.func.size - 8));
             DataFile_PutU32(b, l.func.offset + l.func.size - 4, 0);
             return At("VARI", l.vari.offset) + " " + std::to_string(size) + " bytes are not";
         }},
        {"VARI name offset past the end",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, VariEntry(l, 1), 0x7FFFFFF0u);
             return At("VARI", VariEntry(l, 1)) + " variable name offset";
         }},
        {"VARI chain starts past the end",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, VariEntry(l, 0) + 16, 0xFFFFFFF0u);
             return At("VARI", VariEntry(l, 0)) + " entry 0, reference 0 of 2 at offset 4294967280";
         }},
        {"VARI chain runs out of the code",
         [](auto& b, const Layout& l) {
             // The first reference's operand sends the walk far past the end.
             const uint32_t first = DataFile_U32(b, VariEntry(l, 0) + 16);
             // A reference's offset is that of the instruction, and the word after it holds the
             // distance to the next reference in its low bits. Reference 0 is therefore good and
             // the error names reference 1.
             DataFile_PutU32(b, first + 4, 0xA7FFFFF0u);
             return At("VARI", VariEntry(l, 0)) + " entry 0, reference 1 of 2";
         }},
        {"VARI chain leaves the CODE chunk backwards",
         [](auto& b, const Layout& l) {
             const uint32_t first = DataFile_U32(b, VariEntry(l, 0) + 16);
             // Minus 64 cut to its low 28 bits is 0x0FFFFFC0, so the stored word becomes
             // 0xAFFFFFC0.
             DataFile_PutU32(b, first + 4, 0xA0000000u | (static_cast<uint32_t>(-64) & 0x0FFFFFFF));
             return At("VARI", VariEntry(l, 0)) + " entry 0, reference 1 of 2";
         }},
        {"VARI reference not aligned",
         [](auto& b, const Layout& l) {
             // Two bytes on is still a position in the code, so nothing but the alignment is
             // wrong.
             DataFile_PutU32(b, VariEntry(l, 1) + 16, DataFile_U32(b, VariEntry(l, 1) + 16) + 2);
             return At("VARI", VariEntry(l, 1)) + " entry 1, reference 0 of 1";
         }},
        {"VARI negative reference count",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, VariEntry(l, 1) + 12, 0xFFFFFFFFu);
             return At("VARI", VariEntry(l, 1)) + " entry 1 has a negative reference count -1";
         }},
        {"VARI lying reference count",
         [](auto& b, const Layout& l) {
             // The largest positive count passes a test for negative ones, and has to be refused
             // by its size before the chain is followed.
             DataFile_PutU32(b, VariEntry(l, 0) + 12, 0x7FFFFFFFu);
             return At("VARI", VariEntry(l, 0)) + " entry 0 claims 2147483647 references";
         }},
        {"FUNC lying entry count",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, l.func.offset, 2);
             return At("FUNC", l.func.offset) + " entry count 2 needs 24 bytes";
         }},
        {"FUNC unknown function",
         [](auto& b, const Layout& l) {
             const char hello[] = "hello";
             // Six characters are compared, so the NUL is part of the match. The name offset then
             // points at a proper text of the file, and only the lookup of a function by that name
             // can fail.
             const auto found = std::search(b.begin() + static_cast<long>(l.strg.offset), b.end(), hello, hello + 6);
             DataFile_PutU32(b, l.func.offset + 4, static_cast<uint32_t>(found - b.begin()));
             return At("FUNC", l.func.offset + 4) + " entry 0 calls \"hello\"";
         }},
        {"FUNC chain past the end",
         [](auto& b, const Layout& l) {
             DataFile_PutU32(b, l.func.offset + 12, static_cast<uint32_t>(b.size()));
             return At("FUNC", l.func.offset + 4) + " entry 0, reference 0 of 1";
         }},
        {"STRG lying text count",
         [](auto& b, const Layout& l) {
             // 0x3FFFFFFF offsets of 4 bytes plus the count word itself come to exactly 2^32,
             // again 0 in 32 bits.
             DataFile_PutU32(b, l.strg.offset, 0x3FFFFFFFu);
             return At("STRG", l.strg.offset) + " text count 1073741823";
         }},
        {"STRG text offset outside the chunk",
         [](auto& b, const Layout& l) {
             // An offset that is valid for the file but lies in CODE: texts must be inside STRG
             // itself.
             DataFile_PutU32(b, l.strg.offset + 8, static_cast<uint32_t>(l.code.offset));
             return At("STRG", l.strg.offset + 8) + " text 1 has offset";
         }},
        {"STRG text length past the chunk",
         [](auto& b, const Layout& l) {
             const uint32_t text = DataFile_U32(b, l.strg.offset + 4);
             DataFile_PutU32(b, text - 4, 0xFFFFFFF0u);
             return At("STRG", text - 4) + " text 0 claims 4294967280 bytes";
         }},
        {"STRG text without its NUL",
         [](auto& b, const Layout& l) {
             const uint32_t text = DataFile_U32(b, l.strg.offset + 4);
             // Offsets in the table point at the first character, with the length 4 bytes before
             // it. For a text "abc" the length 3 becomes 2, and the byte where the NUL is due is
             // 'c'.
             DataFile_PutU32(b, text - 4, DataFile_U32(b, text - 4) - 1);
             return At("STRG", text - 4) + " text 0 claims";
         }},
    };

    const std::vector<uint8_t> good = GameDataProject_Build(DataFile_FullProject());
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The readers keep what they load in state shared by the whole process, so each case
        // starts from a reset and from its own copy of the good bytes.
        DataFile_ResetState();
        std::vector<uint8_t> bytes = good;
        const Layout layout = Locate(bytes);
        const std::string expected = c.corrupt(bytes, layout);
        std::string error;
        EXPECT_FALSE(Load(bytes, &error));
        // Only part of the message is compared, so the readers may add detail after the expected
        // text.
        EXPECT_NE(error.find(expected), std::string::npos) << "error: " << error << "\nexpected: " << expected;
    }
}

TEST_F(ChunkCorruptTest, AChainIsCheckedWholeBeforeAnyWordChanges)
{
    std::vector<uint8_t> bytes = GameDataProject_Build(DataFile_FullProject());
    const Layout l = Locate(bytes);
    // lh_var_a's second reference is bad; its first operand must stay as built.
    const uint32_t first = DataFile_U32(bytes, VariEntry(l, 0) + 16);
    DataFile_PutU32(bytes, first + 4, 0xA7FFFFF0u);
    std::string error;
    ASSERT_FALSE(Load(bytes, &error));
    // The expected value is the planted word. A loader that patched while it walked would have put
    // the variable's slot into this operand before it met the bad second reference.
    EXPECT_EQ(DataFile_U32(Image(), first + 4), 0xA7FFFFF0u);
}

TEST_F(ChunkCorruptTest, TruncatingTheFileAnywhereNeverReadsOutside)
{
    // Every prefix either loads (never: the container size no longer fits)
    // or fails with a text; the sanitizers watch the reads.
    const std::vector<uint8_t> good = GameDataProject_Build(DataFile_FullProject());
    // Steps of 7 keep the run short and still cut at every position within a 4-byte word: 0, 7, 14
    // and 21 leave remainders 0, 3, 2 and 1. The first prefix is empty, and the whole file is
    // never among them.
    for (size_t size = 0; size < good.size(); size += 7) {
        DataFile_ResetState();
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<long>(size));
        std::string error;
        EXPECT_FALSE(Load(bytes, &error)) << size;
        EXPECT_FALSE(error.empty()) << size;
    }
}

} // namespace
