// The byte buffer at its position and at offsets, over the five buffer types.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "buffer_test_support.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Platform/MemoryManager.h"

namespace {

using namespace BufferTest;

std::unique_ptr<IBuffer> Make(int size, int type, int alignment)
{
    if (type == eBuffer_Fast) return std::make_unique<Buffer_Fast>(size, type, alignment);
    return std::make_unique<Buffer_Standard>(size, type, alignment);
}

const char* KindName(int type)
{
    static const char* const names[] = {"fixed", "grow", "wrap", "fast", "vbuffer"};
    return names[type];
}

class IBufferTest : public ::testing::Test {
protected:
    void SetUp() override { RunnerState_MarkMainThread(); }
};

// What one operation does to each kind of buffer.
struct KindOutcome {
    int result;
    uint32_t size;
    uint32_t position;
    uint32_t used;
    std::vector<uint8_t> bytes;
};

TEST_F(IBufferTest, AValueThatDoesNotFitFollowsTheBufferType)
{
    // A u32 written at position 0 of a 3-byte buffer.
    const KindOutcome expected[] = {
        {-2, 3, 0, 0, {0, 0, 0}},          // fixed refuses and writes nothing
        {0, 6, 4, 4, {1, 2, 3, 4, 0, 0}},  // grow doubles its size
        {0, 3, 1, 3, {4, 2, 3}},           // wrap continues at offset 0
        {-4, 3, 0, 0, {0, 0, 0}},          // fast takes u8 only
        {-2, 3, 0, 0, {0, 0, 0}},          // vbuffer behaves as fixed
    };
    for (int type = 0; type <= 4; ++type) {
        auto b = Make(3, type, 1);
        const int result = WriteNumber(*b, eBuffer_U32, 0x04030201);
        const KindOutcome& want = expected[type];
        EXPECT_EQ(result, want.result) << KindName(type);
        EXPECT_EQ(b->m_Size, want.size) << KindName(type);
        EXPECT_EQ(b->m_Position, want.position) << KindName(type);
        EXPECT_EQ(b->m_UsedSize, want.used) << KindName(type);
        EXPECT_EQ(Bytes(*b), want.bytes) << KindName(type);
    }
}

TEST_F(IBufferTest, AnEmptyGrowBufferGrowsFromFourAndDoubles)
{
    Buffer_Standard b(0, eBuffer_Grow, 1);
    EXPECT_EQ(WriteNumber(b, eBuffer_U32, 7), BUFFER_OK);
    EXPECT_EQ(b.m_Size, 4u);
    EXPECT_EQ(WriteNumber(b, eBuffer_U8, 9), BUFFER_OK);
    EXPECT_EQ(b.m_Size, 8u);
    EXPECT_EQ(b.m_UsedSize, 5u);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{7, 0, 0, 0, 9, 0, 0, 0}));
}

TEST_F(IBufferTest, AWrapBufferCarriesItsAlignmentAcrossTheEnd)
{
    Buffer_Standard b(6, eBuffer_Wrap, 4);
    EXPECT_EQ(WriteNumber(b, eBuffer_U32, 0x11111111), BUFFER_OK);
    EXPECT_EQ(WriteNumber(b, eBuffer_U16, 0x2222), BUFFER_OK);
    EXPECT_EQ(b.m_Position, 0u);
    EXPECT_EQ(b.m_WrapOffset, 2u);
    EXPECT_EQ(b.m_UsedSize, 6u);
    // The logical stream is at 6: the next aligned place is 8, physical 2.
    EXPECT_EQ(WriteNumber(b, eBuffer_U32, 0x44434241), BUFFER_OK);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x11, 0x11, 0x41, 0x42, 0x43, 0x44}));
    EXPECT_EQ(b.m_Position, 0u);

    // Reads align the same way: the second u16 starts at 4, not 2.
    b.Seek(0, 0);
    Value v;
    ASSERT_EQ(b.Read(eBuffer_U16, &v.v), BUFFER_OK);
    EXPECT_EQ(v.Number(), 0x1111);
    ASSERT_EQ(b.Read(eBuffer_U16, &v.v), BUFFER_OK);
    EXPECT_EQ(v.Number(), 0x4443);
}

TEST_F(IBufferTest, NumbersCrossingTheEndOfAWrapBufferWrapBytewise)
{
    Buffer_Standard b(4, eBuffer_Wrap, 1);
    b.Seek(0, 3);
    EXPECT_EQ(WriteNumber(b, eBuffer_U16, 0xBBAA), BUFFER_OK);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0xBB, 0, 0, 0xAA}));
    EXPECT_EQ(b.m_Position, 1u);

    b.Seek(0, 3);
    Value v;
    ASSERT_EQ(b.Read(eBuffer_U16, &v.v), BUFFER_OK);
    EXPECT_EQ(v.Number(), 0xBBAA);
    EXPECT_EQ(v.v.Kind(), KIND_INT32);

    b.Peek(7, eBuffer_U16, &v.v); // 7 mod 4 = 3
    EXPECT_EQ(v.Number(), 0xBBAA);

    RValue value = Real(0x0201);
    b.Poke(3, eBuffer_U16, &value);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x02, 0, 0, 0x01}));
}

TEST_F(IBufferTest, StringsKeepTheirTerminatorAndTextsDoNot)
{
    Buffer_Standard b(16, eBuffer_Fixed, 1);
    RValue abc = Str("abc");
    EXPECT_EQ(b.Write(eBuffer_String, &abc), BUFFER_OK);
    EXPECT_EQ(b.m_Position, 4u);
    EXPECT_EQ(b.Write(eBuffer_Text, &abc), BUFFER_OK);
    EXPECT_EQ(b.m_Position, 7u);
    abc.Free();

    b.Seek(0, 0);
    Value v;
    ASSERT_EQ(b.Read(eBuffer_Text, &v.v), BUFFER_OK);
    EXPECT_EQ(v.String(), "abc");
    EXPECT_EQ(b.m_Position, 4u);
    // The text has no terminator of its own: it runs into the zeroes after it.
    ASSERT_EQ(b.Read(eBuffer_String, &v.v), BUFFER_OK);
    EXPECT_EQ(v.String(), "abc");
    EXPECT_EQ(b.m_Position, 8u);

    // A text that runs to the end of the buffer stops there.
    Buffer_Standard full(3, eBuffer_Fixed, 1);
    RValue xyz = Str("xyz");
    EXPECT_EQ(full.Write(eBuffer_Text, &xyz), BUFFER_OK);
    EXPECT_EQ(full.Write(eBuffer_String, &xyz), BUFFER_FULL);
    xyz.Free();
    full.Seek(0, 0);
    ASSERT_EQ(full.Read(eBuffer_String, &v.v), BUFFER_OK);
    EXPECT_EQ(v.String(), "xyz");

    char* copy = nullptr;
    Buffer_Standard grow(0, eBuffer_Grow, 1);
    EXPECT_EQ(grow.WriteString(nullptr), BUFFER_OK);
    grow.Seek(0, 0);
    copy = grow.ReadString();
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "\x04");
    MemoryManager_Free(copy);
}

TEST_F(IBufferTest, SeekingPastTheEndFollowsTheBufferType)
{
    struct Outcome {
        int write;
        int read;
        double value;
    };
    // Seek to 1000 of 10 bytes, write a u8, then read the next u8.
    const Outcome expected[] = {
        {-2, -1, -3.0}, // fixed
        {0, 0, 0.0},    // grow: grows to hold it
        {0, 0, 0.0},    // wrap: 1000 mod 10 = 0
        {-2, -2, 0.0},  // fast
        {-2, -1, -3.0}, // vbuffer
    };
    for (int type = 0; type <= 4; ++type) {
        auto b = Make(10, type, 1);
        EXPECT_EQ(b->Seek(0, 1000), 1000) << KindName(type);
        EXPECT_EQ(WriteNumber(*b, eBuffer_U8, 5), expected[type].write) << KindName(type);
        Value v;
        EXPECT_EQ(b->Read(eBuffer_U8, &v.v), expected[type].read) << KindName(type);
        EXPECT_EQ(v.Number(), expected[type].value) << KindName(type);
    }
    Buffer_Standard grow(10, eBuffer_Grow, 1);
    grow.Seek(0, 1000);
    WriteNumber(grow, eBuffer_U8, 5);
    EXPECT_EQ(grow.m_Size, 1280u);
    EXPECT_EQ(grow.m_pData[1000], 5);
    Buffer_Standard wrap(10, eBuffer_Wrap, 1);
    wrap.Seek(0, 1000);
    WriteNumber(wrap, eBuffer_U8, 5);
    EXPECT_EQ(wrap.m_pData[0], 5);
}

// A text read a byte at a time: every byte, the last one, the first read
// past the end and, in a wrap buffer, the lap back to the start, with and
// without an alignment to step over.
TEST_F(IBufferTest, BytesReadOneByOneToTheEndAndPast)
{
    struct Read {
        int result;
        double value;
        uint32_t position;
    };
    const struct {
        const char* name;
        int type, alignment;
        std::vector<Read> reads;
    } cases[] = {
        {"fixed", eBuffer_Fixed, 1, {{0, 7, 1}, {0, 200, 2}, {0, 0, 3}, {0, 255, 4}, {BUFFER_BAD_TYPE, -3, 4}}},
        {"grow", eBuffer_Grow, 1, {{0, 7, 1}, {0, 200, 2}, {0, 0, 3}, {0, 255, 4}, {BUFFER_BAD_TYPE, -3, 4}}},
        {"wrap", eBuffer_Wrap, 1, {{0, 7, 1}, {0, 200, 2}, {0, 0, 3}, {0, 255, 0}, {0, 7, 1}, {0, 200, 2}}},
        {"vbuffer", eBuffer_VBuffer, 1, {{0, 7, 1}, {0, 200, 2}, {0, 0, 3}, {0, 255, 4}, {BUFFER_BAD_TYPE, -3, 4}}},
        {"fixed, alignment 2", eBuffer_Fixed, 2, {{0, 7, 1}, {0, 0, 3}, {BUFFER_BAD_TYPE, -3, 4}}},
        {"wrap, alignment 2", eBuffer_Wrap, 2, {{0, 7, 1}, {0, 0, 3}, {0, 7, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = Make(4, c.type, c.alignment);
        const uint8_t bytes[] = {7, 200, 0, 255};
        std::memcpy(b->m_pData, bytes, sizeof bytes);
        for (size_t k = 0; k < c.reads.size(); ++k) {
            SCOPED_TRACE(k);
            Value v;
            EXPECT_EQ(b->Read(eBuffer_U8, &v.v), c.reads[k].result);
            EXPECT_EQ(v.Number(), c.reads[k].value);
            EXPECT_EQ(v.v.Kind(), c.reads[k].result == BUFFER_OK ? uint32_t{KIND_INT32} : uint32_t{KIND_NUMBER});
            EXPECT_EQ(b->m_Position, c.reads[k].position);
        }
    }
}

TEST_F(IBufferTest, SeekBasesAndTheirBounds)
{
    Buffer_Standard fixed(10, eBuffer_Fixed, 1);
    EXPECT_EQ(fixed.Seek(0, -5), 0);
    EXPECT_EQ(fixed.Seek(2, 3), 7);
    EXPECT_EQ(fixed.Seek(2, 50), 0);
    EXPECT_EQ(fixed.Seek(2, -4), 10);
    EXPECT_EQ(fixed.Seek(1, -20), 0);
    EXPECT_EQ(fixed.Seek(7, 3), 0); // unknown base: unchanged
    // Relative seeks never wrap the position around.
    fixed.Seek(0, 0x7FFFFFFF);
    EXPECT_EQ(fixed.Seek(1, 0x7FFFFFFF), 0x7FFFFFFF);
    EXPECT_EQ(fixed.Seek(1, 0x7FFFFFFF), 0x7FFFFFFF);
    EXPECT_EQ(fixed.Seek(1, -0x7FFFFFFF), 0);

    // A wrap buffer stays inside itself, and its wrap offset follows the
    // laps: back one lap of 6 with alignment 4 takes 2 off the offset.
    Buffer_Standard wrap(6, eBuffer_Wrap, 4);
    EXPECT_EQ(wrap.Seek(1, -1), 5);
    EXPECT_EQ(wrap.m_WrapOffset, 2u);
    EXPECT_EQ(wrap.Seek(1, 1), 0);
    EXPECT_EQ(wrap.m_WrapOffset, 0u);
    EXPECT_EQ(wrap.Seek(1, 13), 1);
    EXPECT_EQ(wrap.m_WrapOffset, 0u); // two laps of 6: 12 mod 4 = 0
    EXPECT_EQ(wrap.Seek(1, -0x7FFFFFFF), static_cast<int>(((1 - 0x7FFFFFFFll) % 6 + 6) % 6));
}

TEST_F(IBufferTest, AlignmentIsReducedToAPowerOfTwoBelow512)
{
    const struct {
        int requested;
        uint32_t used;
    } cases[] = {{0, 1},    {1, 1},      {3, 4},     {4, 4},     {5, 8},    {256, 256},
                 {257, 512}, {511, 512}, {512, 1},   {600, 128}, {1024, 1}, {-1, 512}};
    for (const auto& c : cases) EXPECT_EQ(Buffer_AlignmentFor(c.requested), c.used) << c.requested;
    Buffer_Standard b(64, eBuffer_Fixed, 1024);
    EXPECT_EQ(b.m_Alignment, 1u);
    Buffer_Standard aligned(64, eBuffer_Fixed, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned.m_pData) % 16, 0u);
    WriteNumber(aligned, eBuffer_U8, 1);
    WriteNumber(aligned, eBuffer_F64, 2.5);
    EXPECT_EQ(aligned.m_Position, 24u); // the double went to 16
    EXPECT_EQ(aligned.m_UsedSize, 24u);
}

TEST_F(IBufferTest, EveryDataTypeReadsBackAsItsKind)
{
    struct Case {
        int type;
        double written;
        double read;
        uint32_t kind;
    };
    const Case cases[] = {
        {eBuffer_U8, 300, 44, KIND_INT32},
        {eBuffer_S8, 200, -56, KIND_INT32},
        {eBuffer_U16, -1, 65535, KIND_INT32},
        {eBuffer_S16, 40000, -25536, KIND_INT32},
        {eBuffer_U32, -1, 4294967295.0, KIND_INT64},
        {eBuffer_S32, 4294967295.0, -1, KIND_INT32},
        {eBuffer_F16, 1.5, 1.5, KIND_NUMBER},
        {eBuffer_F32, 0.1, static_cast<double>(0.1f), KIND_NUMBER},
        {eBuffer_F64, 0.1, 0.1, KIND_NUMBER},
        {eBuffer_Bool, 0.7, 1, KIND_INT32},
        {eBuffer_U64, -2, -2, KIND_INT64},
    };
    for (const Case& c : cases) {
        Buffer_Standard b(0, eBuffer_Grow, 1);
        ASSERT_EQ(WriteNumber(b, c.type, c.written), BUFFER_OK) << c.type;
        EXPECT_EQ(b.m_Position, static_cast<uint32_t>(Buffer_SizeOfType(c.type))) << c.type;
        b.Seek(0, 0);
        Value v;
        ASSERT_EQ(b.Read(c.type, &v.v), BUFFER_OK) << c.type;
        EXPECT_EQ(v.v.Kind(), c.kind) << c.type;
        EXPECT_EQ(v.Number(), c.read) << c.type;
        Value peeked;
        b.Peek(0, c.type, &peeked.v);
        EXPECT_EQ(peeked.Number(), c.read) << c.type;
    }
    // Little-endian.
    Buffer_Standard b(0, eBuffer_Grow, 1);
    WriteNumber(b, eBuffer_U32, 0x01020304);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{4, 3, 2, 1}));

    // Unknown data types.
    Buffer_Standard fixed(8, eBuffer_Fixed, 4);
    fixed.Seek(0, 1);
    EXPECT_EQ(WriteNumber(fixed, 14, 1), BUFFER_BAD_TYPE);
    EXPECT_EQ(fixed.m_Position, 4u); // the position stays aligned
    Value v;
    EXPECT_EQ(fixed.Read(0, &v.v), BUFFER_BAD_TYPE);
    EXPECT_EQ(v.Number(), 0.0);
    EXPECT_EQ(Buffer_SizeOfType(eBuffer_String), 0);
    EXPECT_EQ(Buffer_SizeOfType(eBuffer_Text), 0);
    EXPECT_EQ(Buffer_SizeOfType(99), 0);
}

TEST_F(IBufferTest, ReadsRefuseValuesLargerThanWhatIsLeft)
{
    // Also a buffer smaller than one value of the type.
    for (int size : {0, 1, 3}) {
        Buffer_Standard b(size, eBuffer_Fixed, 1);
        Value v;
        EXPECT_EQ(b.Read(eBuffer_U32, &v.v), BUFFER_BAD_TYPE) << size;
        EXPECT_EQ(v.Number(), -3.0) << size;
        Value untouched;
        b.Peek(0, eBuffer_U32, &untouched.v);
        EXPECT_EQ(untouched.v.Kind(), KIND_UNDEFINED) << size;
    }
    Buffer_Standard grow(4, eBuffer_Grow, 1);
    grow.Seek(0, 4);
    Value v;
    EXPECT_EQ(grow.Read(eBuffer_U8, &v.v), BUFFER_BAD_TYPE);
    EXPECT_EQ(v.Number(), -3.0);
}

TEST_F(IBufferTest, PeekAndPokeNeverMoveThePosition)
{
    Buffer_Standard b(8, eBuffer_Fixed, 4);
    b.Seek(0, 1);
    RValue value = Real(0xABCD);
    b.Poke(5, eBuffer_U16, &value);
    EXPECT_EQ(b.m_Position, 1u);
    EXPECT_EQ(b.m_UsedSize, 7u);
    EXPECT_EQ(b.m_pData[5], 0xCD);

    b.Poke(7, eBuffer_U16, &value);  // would pass the end
    b.Poke(-1, eBuffer_U8, &value);  // negative
    b.Poke(0, 14, &value);           // unknown type
    EXPECT_EQ(b.m_UsedSize, 7u);
    EXPECT_EQ(b.m_pData[7], 0);

    Value v;
    b.Peek(-1, eBuffer_U8, &v.v);
    EXPECT_EQ(v.v.Kind(), KIND_UNDEFINED);
    b.Peek(0, 99, &v.v);
    EXPECT_EQ(v.Number(), 0.0);
    b.Peek(5, eBuffer_U16, &v.v);
    EXPECT_EQ(v.Number(), 0xABCD);
    EXPECT_EQ(b.m_Position, 1u);

    // Texts peek to the first 0 byte; poked strings keep their terminator.
    RValue hi = Str("hi");
    b.Poke(0, eBuffer_String, &hi);
    hi.Free();
    b.Peek(0, eBuffer_Text, &v.v);
    EXPECT_EQ(v.String(), "hi");
    b.Peek(8, eBuffer_String, &v.v);
    EXPECT_EQ(v.String(), "");
}

TEST_F(IBufferTest, TheFastBufferTakesBytesOnly)
{
    Buffer_Fast b(2, eBuffer_Fast, 4);
    EXPECT_EQ(WriteNumber(b, eBuffer_U32, 1), BUFFER_ONLY_U8);
    EXPECT_EQ(b.m_Position, 0u);
    EXPECT_EQ(b.m_UsedSize, 0u);
    EXPECT_EQ(WriteNumber(b, eBuffer_U8, 258), BUFFER_OK);
    EXPECT_EQ(WriteNumber(b, eBuffer_U8, 3), BUFFER_OK); // no alignment
    EXPECT_EQ(WriteNumber(b, eBuffer_U8, 4), BUFFER_FULL);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{2, 3}));
    b.Seek(0, 0);
    Value v;
    EXPECT_EQ(b.Read(eBuffer_U8, &v.v), BUFFER_OK);
    EXPECT_EQ(v.v.Kind(), KIND_NUMBER);
    EXPECT_EQ(v.Number(), 2.0);
    EXPECT_EQ(b.Read(eBuffer_S8, &v.v), BUFFER_ONLY_U8);
    b.Peek(1, eBuffer_U8, &v.v);
    EXPECT_EQ(v.Number(), 3.0);
    b.Peek(1, eBuffer_S8, &v.v);
    EXPECT_EQ(v.Number(), 0.0);
}

TEST_F(IBufferTest, ResizeKeepsWhatFitsAndCapsTheUsedSize)
{
    Buffer_Standard b(8, eBuffer_Fixed, 1);
    for (int i = 0; i < 8; ++i) WriteNumber(b, eBuffer_U8, i + 1);
    b.Resize(-1);
    EXPECT_EQ(b.m_Size, 8u);
    b.Resize(4);
    EXPECT_EQ(b.m_Size, 4u);
    EXPECT_EQ(b.m_UsedSize, 4u);
    EXPECT_EQ(b.m_Position, 0u); // it was past the new end
    b.Resize(6);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(b.m_UsedSize, 4u);
}

TEST_F(IBufferTest, ByteRunsFollowTheBufferType)
{
    const uint8_t source[6] = {1, 2, 3, 4, 5, 6};
    struct Outcome {
        int written;
        uint32_t size;
        uint32_t position;
        std::vector<uint8_t> bytes;
    };
    // Six bytes written at position 2 of a 4-byte buffer.
    const Outcome expected[] = {
        {2, 4, 4, {0, 0, 1, 2}},             // fixed: the part that fits
        {6, 8, 8, {0, 0, 1, 2, 3, 4, 5, 6}}, // grow: exactly what is needed
        {6, 4, 0, {3, 4, 5, 6}},             // wrap: round and round
        {2, 4, 4, {0, 0, 1, 2}},             // fast
        {2, 4, 4, {0, 0, 1, 2}},             // vbuffer
    };
    for (int type = 0; type <= 4; ++type) {
        auto b = Make(4, type, 8);
        b->Seek(0, 2);
        EXPECT_EQ(b->WriteBytes(source, 1, 6), expected[type].written) << KindName(type);
        EXPECT_EQ(b->m_Size, expected[type].size) << KindName(type);
        EXPECT_EQ(b->m_Position, expected[type].position) << KindName(type);
        EXPECT_EQ(Bytes(*b), expected[type].bytes) << KindName(type);
        EXPECT_EQ(b->m_UsedSize, b->m_Size) << KindName(type);
    }

    Buffer_Standard wrap(4, eBuffer_Wrap, 1);
    wrap.WriteBytes(source, 2, 2);
    wrap.Seek(0, 3);
    uint8_t out[6] = {};
    EXPECT_EQ(wrap.ReadBytes(out, 3, 2), 6);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{4, 1, 2, 3, 4, 1}));

    Buffer_Standard fixed(4, eBuffer_Fixed, 1);
    fixed.WriteBytes(source, 1, 4);
    fixed.Seek(0, 1);
    EXPECT_EQ(fixed.ReadBytes(out, 1, 6), 3);
    EXPECT_EQ(fixed.ReadBytes(out, 1, 6), 0);
    EXPECT_EQ(fixed.ReadBytes(out, -1, 6), 0);

    // A product of element size and count past 32 bits is not cut to a
    // small number: all that fits is written.
    std::vector<uint8_t> big(8, 0xEE);
    Buffer_Standard eight(8, eBuffer_Fixed, 1);
    EXPECT_EQ(eight.WriteBytes(big.data(), 0x10000, 0x10000), 8);
    eight.Seek(0, 0);
    std::vector<uint8_t> back(8);
    EXPECT_EQ(eight.ReadBytes(back.data(), 0x10000, 0x10000), 8);
    EXPECT_EQ(back, big);
}

// Text files are written a line or a byte at a time: each write grows the
// buffer to exactly what was written, but into room an earlier growth kept,
// so a file of n bytes costs a few new blocks rather than n growing copies.
TEST_F(IBufferTest, SmallByteRunsGrowIntoRoomKeptByEarlierGrowth)
{
    Buffer_Standard grow;
    int blocks = 0;
    const uint8_t* block = nullptr;
    for (int i = 0; i < 1000; ++i) {
        const auto byte = static_cast<uint8_t>(i);
        ASSERT_EQ(grow.WriteBytes(&byte, 1, 1), 1);
        ASSERT_EQ(grow.m_Size, static_cast<uint32_t>(i + 1));
        if (grow.m_pBlock != block) ++blocks;
        block = grow.m_pBlock;
    }
    EXPECT_LE(blocks, 12);
    EXPECT_EQ(grow.m_UsedSize, 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(grow.m_pData[i], static_cast<uint8_t>(i)) << i;

    // Shrinking and growing again shows zeros, not the bytes that were cut off.
    grow.Resize(10);
    grow.Resize(20);
    EXPECT_EQ(grow.m_Size, 20u);
    for (int i = 10; i < 20; ++i) EXPECT_EQ(grow.m_pData[i], 0) << i;
}

TEST_F(IBufferTest, WriteArrayTakesBytesWithoutAlignment)
{
    const uint8_t bytes[3] = {7, 8, 9};
    Buffer_Standard grow(2, eBuffer_Grow, 4);
    grow.Seek(0, 1);
    EXPECT_EQ(grow.WriteArray(eBuffer_S8, bytes, 3), BUFFER_ONLY_U8);
    EXPECT_EQ(grow.WriteArray(eBuffer_U8, bytes, 3), BUFFER_OK);
    EXPECT_EQ(grow.m_Size, 4u); // max(2 x 2, 1 + 3)
    EXPECT_EQ(grow.m_Position, 4u);
    EXPECT_EQ(Bytes(grow), (std::vector<uint8_t>{0, 7, 8, 9}));

    Buffer_Standard wrap(2, eBuffer_Wrap, 1);
    EXPECT_EQ(wrap.WriteArray(eBuffer_U8, bytes, 3), BUFFER_FULL);
}

TEST_F(IBufferTest, AWrapBufferOfSizeZeroBehavesAsAFixedOne)
{
    Buffer_Standard b(0, eBuffer_Wrap, 4);
    EXPECT_EQ(WriteNumber(b, eBuffer_U8, 1), BUFFER_FULL);
    Value v;
    EXPECT_EQ(b.Read(eBuffer_U8, &v.v), BUFFER_BAD_TYPE);
    EXPECT_EQ(b.Seek(1, -5), 0);
    EXPECT_EQ(b.Seek(1, 5), 5);
    b.Peek(3, eBuffer_U8, &v.v);
    RValue one = Real(1);
    b.Poke(3, eBuffer_U8, &one);
    const uint8_t bytes[2] = {1, 2};
    uint8_t out[2] = {};
    b.Seek(0, 0);
    EXPECT_EQ(b.WriteBytes(bytes, 1, 2), 0);
    EXPECT_EQ(b.ReadBytes(out, 1, 2), 0);
    b.Fill(0, -1, eBuffer_U8, &one, -1, true);
}

TEST_F(IBufferTest, WrappingCallerMemoryUsesItInPlace)
{
    uint8_t bytes[4] = {1, 2, 3, 4};
    Buffer_Standard b(bytes, 4, eBuffer_Fixed, 4, false);
    EXPECT_EQ(b.m_pData, bytes);
    EXPECT_EQ(b.m_BlockSize, 8u);
    Value v;
    b.Read(eBuffer_U32, &v.v);
    EXPECT_EQ(v.Number(), 0x04030201);
}

// An adopted block holds only the size it came with, though the buffer
// records size + alignment: growing and the wallpaper clear keep inside it.
TEST_F(IBufferTest, AnAdoptedBlockIsNeverTouchedPastItsSize)
{
    for (const int alignment : {1, 8, 256}) {
        auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(1000, __FILE__, __LINE__, false));
        std::memset(block, 7, 1000);
        Buffer_Standard b(block, 1000, eBuffer_Grow, alignment, true);
        EXPECT_EQ(b.m_BlockSize, 1000u + alignment);
        b.Resize(1000 + alignment);
        ASSERT_EQ(b.m_Size, 1000u + alignment) << alignment;
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(b.m_pData[i], 7) << i;
        for (int i = 1000; i < 1000 + alignment; ++i) ASSERT_EQ(b.m_pData[i], 0) << i;
    }
    LiveWallpaperMode = true;
    {
        Buffer_Standard b(MemoryManager_Alloc(1000, __FILE__, __LINE__, false), 1000, eBuffer_Fixed, 64, true);
    }
    LiveWallpaperMode = false;
}

} // namespace
