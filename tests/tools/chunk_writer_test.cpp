/*
 * Builds small chunks in memory and compares them byte by byte with hand-worked layouts. A
 * ChunkWriter is given the image offset its payload will start at, so the offsets it stores count
 * from the image and not from the payload. A StringTable collects texts while chunks refer to
 * them, then Emit writes the texts and fills the waiting slots in the writers, which must
 * therefore still be alive. The script and global-init writers are checked on top of both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"
#include "tools/datafile/ScriptChunkWriter.h"

namespace {

// Reads from the highest byte down, so the byte at the lowest address ends up lowest. The checked
// at() makes a chunk that is too short throw instead of reading past its end.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | bytes.at(at + i);
    return v;
}

TEST(ChunkWriterTest, WritesLittleEndianValuesAndImageOffsets)
{
    ChunkWriter w(0x100);
    w.U8(0xAB);
    w.U16(0x1234);
    w.U32(0xDEADBEEF);
    w.I32(-2);
    w.U64(0x0102030405060708ull);
    w.F64(1.5);
    const std::vector<uint8_t> expected = {0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF,
                                           0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                                           0,    0,    0,    0,    0,    0,    0xF8, 0x3F};
    EXPECT_EQ(w.Bytes(), expected);

    // Alignment counts from the image start, not the payload start.
    ChunkWriter a(0x102);
    // One byte ends at image offset 0x103, so a single pad byte reaches 0x104 and the size is 2.
    // Counted from the payload, it would have been 4.
    a.U8(1);
    a.Align(4);
    EXPECT_EQ(a.Size(), 2u);
    EXPECT_EQ(a.OffsetOf(a.Size()) % 4, 0u);

    const uint32_t slot = a.Reserve32();
    a.U32(7);
    a.PatchOffset(slot, 6);
    EXPECT_EQ(U32At(a.Bytes(), slot), 0x102u + 6);
    a.Offset(0);
    EXPECT_EQ(U32At(a.Bytes(), a.Size() - 4), 0x102u);
}

TEST(ChunkWriterTest, RefusesOffsetsOutsideThePayloadOrPastFourGigabytes)
{
    ChunkWriter w(8);
    w.U32(1);
    // Four bytes are held, so a patch at 1 would end at 5. UINT32_MAX + 4 wraps to 3 in 32 bits,
    // which a careless bounds check would accept.
    EXPECT_THROW(w.Patch32(1, 0), ChunkWriteError);
    EXPECT_THROW(w.Patch32(UINT32_MAX, 0), ChunkWriteError);
    EXPECT_THROW(w.OffsetOf(5), ChunkWriteError);
    EXPECT_THROW(w.PatchOffset(0, 9), ChunkWriteError);
    // The end of the payload is itself a valid offset; one past it is not.
    EXPECT_NO_THROW(w.OffsetOf(4));
    EXPECT_THROW(w.Align(3), ChunkWriteError);

    EXPECT_THROW(ChunkWriter(uint64_t{UINT32_MAX} + 1), ChunkWriteError);
    ChunkWriter high(UINT32_MAX - 4);
    high.Zeros(4);
    EXPECT_THROW(high.U8(0), ChunkWriteError);
    EXPECT_EQ(high.Size(), 4u);
}

TEST(StringTableTest, EmitsEachTextOnceAndPatchesEveryReference)
{
    StringTable strings;
    ChunkWriter first(16);
    ChunkWriter second(64);
    strings.Ref(first, "alpha");
    strings.Ref(second, "beta");
    const uint32_t reserved = second.Reserve32();
    strings.RefAt(second, reserved, "alpha");
    strings.Ref(first, "");
    EXPECT_EQ(strings.Count(), 3u);

    ChunkWriter texts(200);
    // From 200, "alpha" has its length at 200 and text at 204, "beta" at 210 and 214, and the
    // empty text at 219 and 223.
    strings.Emit(texts);
    // Each text: u32 length, bytes, NUL; the offset names the first byte.
    const std::vector<uint8_t> expected = {5, 0, 0, 0, 'a', 'l', 'p', 'h', 'a', 0, 4, 0, 0, 0, 'b',
                                           'e', 't', 'a', 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(texts.Bytes(), expected);
    EXPECT_EQ(U32At(first.Bytes(), 0), 204u);
    EXPECT_EQ(U32At(second.Bytes(), 0), 214u);
    EXPECT_EQ(U32At(second.Bytes(), 4), 204u);
    EXPECT_EQ(U32At(first.Bytes(), 4), 223u);
    EXPECT_EQ(strings.OffsetOf("beta"), 214u);

    EXPECT_THROW(strings.Ref(first, "late"), ChunkWriteError);
    EXPECT_THROW(strings.Emit(texts), ChunkWriteError);
    EXPECT_THROW(strings.OffsetOf("never"), ChunkWriteError);

    StringTable bad;
    ChunkWriter w;
    EXPECT_THROW(bad.Ref(w, std::string("a\0b", 3)), ChunkWriteError);
    EXPECT_THROW(bad.RefAt(w, 0, "x"), ChunkWriteError);
}

TEST(ScriptChunkWriterTest, WritesTheScriptAndGlobalInitLayouts)
{
    StringTable strings;
    ChunkWriter scpt(100);
    ScriptChunk_Write(scpt,
                      {ScriptChunk_Script("qvl_Script_a", 7), ScriptChunk_Empty(), ScriptChunk_Script("Point", 3, true)},
                      strings);
    ChunkWriter texts(100 + scpt.Size());
    strings.Emit(texts);

    const std::vector<uint8_t>& b = scpt.Bytes();
    ASSERT_EQ(b.size(), 4u + 3 * 4 + 2 * 8);
    EXPECT_EQ(U32At(b, 0), 3u);
    // The count and three offsets take 16 bytes, so the first record is at 116; the empty script
    // gets offset 0 and no record.
    EXPECT_EQ(U32At(b, 4), 116u);
    EXPECT_EQ(U32At(b, 8), 0u);
    EXPECT_EQ(U32At(b, 12), 124u);
    EXPECT_EQ(U32At(b, 16), strings.OffsetOf("qvl_Script_a"));
    EXPECT_EQ(U32At(b, 20), 7u);
    EXPECT_EQ(U32At(b, 24), strings.OffsetOf("Point"));
    // The true flag sets the top bit beside index 3, which is why an index of 0x80000000 is
    // refused below.
    EXPECT_EQ(U32At(b, 28), 0x80000003u);

    ChunkWriter glob;
    GlobalInitChunk_Write(glob, {4, 0});
    EXPECT_EQ(glob.Bytes(), (std::vector<uint8_t>{2, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));

    ChunkWriter refused;
    EXPECT_THROW(GlobalInitChunk_Write(refused, {1, -1}), ChunkWriteError);
    StringTable more;
    ChunkWriter bit;
    EXPECT_THROW(ScriptChunk_Write(bit, {ScriptChunk_Script("x", 0x80000000u)}, more), ChunkWriteError);
    EXPECT_THROW(ScriptChunk_Write(scpt, {}, more), ChunkWriteError);
}

} // namespace
