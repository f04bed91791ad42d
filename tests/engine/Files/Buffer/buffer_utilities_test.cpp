// Whole-range operations of buffers: digests and base64 against OpenSSL and
// zlib, zlib streams both ways, fill, copies and loading files.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "buffer_test_support.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/TempFolders.h"

namespace {

using namespace BufferTest;

// Compares the buffer's own results with expected bytes worked out separately, by a reference
// library or a plain byte loop. The helpers turn reference output into the text form the buffer
// methods return, so that both sides meet as strings or byte vectors. Most tests put bytes
// straight into m_pData, which does not move m_UsedSize, so they set that field themselves
// wherever the operation depends on it. The fixture captures the log around each test, and the
// decompression test searches the captured text. Blocks returned by Compress and Decompress belong
// to the caller and are released with MemoryManager_Free.
std::string Hex(const unsigned char* bytes, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// The output array has room for the largest digest OpenSSL knows, and EVP_Digest reports how many
// bytes it filled. MD5 fills 16, which Hex turns into 32 characters.
std::string OpenSslDigest(const EVP_MD* md, const std::vector<uint8_t>& bytes)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), out, &length, md, nullptr);
    return Hex(out, length);
}

std::string OpenSslBase64(const std::vector<uint8_t>& bytes)
{
    // Every started group of three bytes becomes four characters, and EVP_EncodeBlock also writes
    // a terminating 0, hence the extra byte. For 4 bytes that is 4 * 2 + 1 = 9; the call returns
    // 8, and the resize drops the terminator.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// The bytes a digest range covers: from offset (modulo the size in a wrap
// buffer) for count bytes, wrapping.
std::vector<uint8_t> WrappedRange(const IBuffer& b, uint32_t start, uint64_t count)
{
    std::vector<uint8_t> out;
    // The sum is taken in 64 bits because i is 64 bits wide, so it cannot overflow before the
    // modulo. The buffer must not be empty, or the modulo would divide by zero.
    for (uint64_t i = 0; i < count; ++i) out.push_back(b.m_pData[(start + i) % b.m_Size]);
    return out;
}

class BufferUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        RuntimeTest::BeginLogCapture();
    }
    void TearDown() override { RuntimeTest::EndLogCapture(); }

    // Writes past the buffer's own methods, so the used size has to be set by hand. A test that
    // wants fewer used bytes lowers m_UsedSize after this call, not before it.
    static void FillRandom(IBuffer& b, uint32_t seed)
    {
        std::mt19937 rng(seed);
        for (uint32_t i = 0; i < b.m_Size; ++i) b.m_pData[i] = static_cast<uint8_t>(rng());
        b.m_UsedSize = b.m_Size;
    }
};

TEST_F(BufferUtilitiesTest, DigestsOfRandomRangesEqualTheReferenceLibraries)
{
    std::mt19937 rng(1234);
    for (int type : {eBuffer_Fixed, eBuffer_Wrap}) {
        for (int round = 0; round < 40; ++round) {
            const int size = 1 + static_cast<int>(rng() % 300);
            Buffer_Standard b(size, type, 1);
            FillRandom(b, rng());
            // Offsets run from -size to 2 * size - 1, so they fall before, inside and past the
            // buffer. The cast to int comes before the subtraction, which would otherwise be done
            // unsigned.
            const int offset = static_cast<int>(rng() % (3 * size)) - size;
            // Every fifth round passes -1, which asks for as many bytes as the buffer holds. Other
            // counts reach 3 * size - 1, enough for a wrap buffer to be read more than once
            // around.
            const int count = round % 5 == 0 ? -1 : static_cast<int>(rng() % (3 * size));

            std::vector<uint8_t> expected;
            if (type == eBuffer_Wrap) {
                // The remainder of a negative number is negative in C++, so the size is added and
                // the remainder taken again. Offset -1 in 4 bytes gives -1, then 3, then 3.
                const uint32_t start = static_cast<uint32_t>(((offset % size) + size) % size);
                expected = WrappedRange(b, start, count < 0 ? static_cast<uint64_t>(size) : static_cast<uint64_t>(count));
            } else {
                // Outside a wrap buffer the offset is clamped to a valid byte and the count cut at
                // the end. With size 10, offset 15 and count -1, the start is 9 and one byte is
                // digested; a negative offset starts at 0.
                const int start = std::clamp(offset, 0, size - 1);
                const int n = std::min(count < 0 ? size : count, size - start);
                expected.assign(b.m_pData + start, b.m_pData + start + n);
            }
            // The contents are random, so a failure has to name its type, size, offset and count
            // to be understood.
            const std::string what = std::string(type == eBuffer_Wrap ? "wrap" : "fixed") + " size " +
                                     std::to_string(size) + " offset " + std::to_string(offset) + " count " +
                                     std::to_string(count);
            Value md5, sha1, crc;
            b.MD5(&md5.v, offset, count);
            b.SHA1(&sha1.v, offset, count);
            b.CRC32(&crc.v, offset, count);
            EXPECT_EQ(md5.String(), OpenSslDigest(EVP_md5(), expected)) << what;
            EXPECT_EQ(sha1.String(), OpenSslDigest(EVP_sha1(), expected)) << what;
            // The engine keeps the CRC register without its final inversion.
            const uint32_t zlibCrc = static_cast<uint32_t>(crc32(0, expected.data(), static_cast<uInt>(expected.size())));
            EXPECT_EQ(crc.Number(), static_cast<double>(~zlibCrc)) << what;
        }
    }
    // The values the format fixes.
    Buffer_Standard abc(3, eBuffer_Fixed, 1);
    // The copy leaves m_UsedSize at 0, yet the digest below covers three bytes: digests are
    // bounded by the buffer's size, not by its used size.
    std::memcpy(abc.m_pData, "abc", 3);
    Value crc;
    abc.CRC32(&crc.v, 0, -1);
    // The usual CRC-32 of "abc" is 891568578, and 4294967295 - 891568578 = 3403398717.
    EXPECT_EQ(crc.Number(), 3403398717.0);
    Buffer_Standard empty(0, eBuffer_Grow, 1);
    empty.CRC32(&crc.v, 0, -1);
    // With no bytes to process the register keeps its starting value, all 32 bits set.
    EXPECT_EQ(crc.Number(), 4294967295.0);
    Value md5;
    empty.MD5(&md5.v, 0, -1);
    EXPECT_EQ(md5.v.Kind(), KIND_UNDEFINED); // nothing set for an empty buffer
    Value sha1;
    empty.SHA1(&sha1.v, 0, -1);
    // This is the SHA-1 of no bytes at all. Unlike MD5, SHA1 does set a result for an empty
    // buffer.
    EXPECT_EQ(sha1.String(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

    // The wrap example: offsets 2, 3, 0, 1, 2, 3 of a 4-byte buffer.
    Buffer_Standard wrap(4, eBuffer_Wrap, 1);
    std::memcpy(wrap.m_pData, "wxyz", 4);
    wrap.MD5(&md5.v, 2, 6);
    EXPECT_EQ(md5.String(), OpenSslDigest(EVP_md5(), {'y', 'z', 'w', 'x', 'y', 'z'}));
}

TEST_F(BufferUtilitiesTest, Base64CoversTheUsedBytesAndRoundTrips)
{
    std::mt19937 rng(99);
    for (int round = 0; round < 30; ++round) {
        const int size = static_cast<int>(rng() % 100);
        // The 20 extra bytes are random too, so encoding up to the buffer's size instead of its
        // used size would give a different text.
        Buffer_Standard b(size + 20, eBuffer_Fixed, 1);
        FillRandom(b, rng());
        b.m_UsedSize = static_cast<uint32_t>(size);
        // An empty range gets offset 0, because a remainder by a size of 0 is undefined.
        const int offset = size == 0 ? 0 : static_cast<int>(rng() % size);
        Value text;
        b.Base64Encode(&text.v, offset, -1);
        const std::vector<uint8_t> used(b.m_pData + offset, b.m_pData + size);
        EXPECT_EQ(text.String(), size == 0 ? "" : OpenSslBase64(used)) << size;

        Buffer_Standard back(0, eBuffer_Grow, 1);
        // Decoding reports success only when it produced bytes, so the empty text of size 0 gives
        // false.
        EXPECT_EQ(back.Base64Decode(text.String().c_str(), 0, -1), size > 0) << size;
        // The whole of the grown buffer is compared, so this also checks that it grew to exactly
        // the decoded length.
        EXPECT_EQ(std::vector<uint8_t>(back.m_pData, back.m_pData + back.m_Size), size == 0 ? std::vector<uint8_t>{} : used);
    }
    // Decoding stops at the first character outside the alphabet.
    Buffer_Standard b(0, eBuffer_Grow, 1);
    // "YWJj" is "abc" and lands at offset 2. The "ZGVm" after the exclamation mark is never
    // decoded, and the call still returns true because three bytes were written.
    EXPECT_TRUE(b.Base64Decode("YWJj!ZGVm", 2, -1));
    EXPECT_EQ(std::memcmp(b.m_pData + 2, "abc", 3), 0);
    EXPECT_FALSE(b.Base64Decode("", 0, -1));
}

TEST_F(BufferUtilitiesTest, CompressedStreamsAreZlibsOwn)
{
    std::mt19937 rng(7);
    for (int size : {1, 2, 13, 50, 100, 1000, 70000}) {
        Buffer_Standard b(size, eBuffer_Fixed, 1);
        FillRandom(b, rng()); // incompressible: the worst case for the output size
        int length = 0;
        uint8_t* stream = b.Compress(0, -1, &length);
        ASSERT_NE(stream, nullptr) << size;
        std::vector<uint8_t> out(static_cast<size_t>(size));
        // uncompress takes the capacity here and replaces it with the length produced. Since there
        // is room for exactly size bytes, a stream that expands to more fails instead of passing.
        uLongf outLength = static_cast<uLongf>(size);
        EXPECT_EQ(uncompress(out.data(), &outLength, stream, static_cast<uLong>(length)), Z_OK) << size;
        EXPECT_EQ(outLength, static_cast<uLongf>(size));
        EXPECT_EQ(std::memcmp(out.data(), b.m_pData, static_cast<size_t>(size)), 0) << size;
        MemoryManager_Free(stream);
    }
    Buffer_Standard empty(10, eBuffer_Fixed, 1);
    // The length starts at 5 so that the 0 below has to come from Compress. Nothing was written to
    // the buffer, so its used size is 0 and there is nothing to compress, although it holds 10
    // bytes.
    int length = 5;
    EXPECT_EQ(empty.Compress(0, -1, &length), nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(BufferUtilitiesTest, ZlibStreamsDecompressAndOtherBytesDoNot)
{
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "lantern " + std::to_string(i % 97) + "\n";
    // Level 0 stores the text without compressing it and 9 compresses hardest, so Decompress meets
    // both a stream about as long as its output and streams far shorter.
    for (int level : {0, 1, 6, 9}) {
        // The bound is the capacity handed to compress2, which replaces it with the real length.
        // The vector keeps its larger size, so the copies below go by length.
        uLongf length = compressBound(static_cast<uLong>(text.size()));
        std::vector<uint8_t> stream(length);
        ASSERT_EQ(compress2(stream.data(), &length, reinterpret_cast<const Bytef*>(text.data()),
                            static_cast<uLong>(text.size()), level),
                  Z_OK);
        Buffer_Standard b(static_cast<int>(length), eBuffer_Fixed, 1);
        std::memcpy(b.m_pData, stream.data(), length);
        b.m_UsedSize = static_cast<uint32_t>(length);
        int outLength = 0;
        uint8_t* out = b.Decompress(&outLength);
        ASSERT_NE(out, nullptr) << level;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(outLength)), text) << level;
        MemoryManager_Free(out);
    }

    Buffer_Standard junk(16, eBuffer_Fixed, 1);
    std::memcpy(junk.m_pData, "not a zlib strea", 16);
    junk.m_UsedSize = 16;
    int outLength = 3;
    EXPECT_EQ(junk.Decompress(&outLength), nullptr);
    EXPECT_EQ(outLength, 0);
    // -3 is zlib's Z_DATA_ERROR: the bytes "no" do not form a valid zlib header.
    EXPECT_NE(RuntimeTest::Logged.find("inflate failed with error:-3 "), std::string::npos) << RuntimeTest::Logged;

    // A stream cut short is a failure too, not a success with fewer bytes.
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> stream(length);
    compress(stream.data(), &length, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()));
    Buffer_Standard cut(static_cast<int>(length / 2), eBuffer_Fixed, 1);
    std::memcpy(cut.m_pData, stream.data(), length / 2);
    cut.m_UsedSize = static_cast<uint32_t>(length / 2);
    // The message from the junk stream is still in the log and would satisfy the search below even
    // if this call logged nothing.
    RuntimeTest::Logged.clear();
    EXPECT_EQ(cut.Decompress(&outLength), nullptr);
    EXPECT_NE(RuntimeTest::Logged.find("inflate failed with error:"), std::string::npos);

    Buffer_Standard unused(16, eBuffer_Fixed, 1);
    // A used size of 0 means there is no input, whatever the buffer's size.
    EXPECT_EQ(unused.Decompress(&outLength), nullptr);
}

TEST_F(BufferUtilitiesTest, FillWritesValuesAtAlignedStartsAndZeroesTheGaps)
{
    struct Case {
        const char* what;
        int size;
        int type;
        int alignment;
        int offset;
        int fillSize;
        int dataType;
        double value;
        std::vector<uint8_t> expected;
    };
    // In the first case offset 1 is moved up to 4 for the alignment, so bytes 1 to 3 are zeroed
    // and the value goes to 4 and 5. The next aligned start is 8, the end, so 6 and 7 are zeroed
    // as well. In the wrap case three bytes from offset 3 land at 3, 0 and 1.
    const Case cases[] = {
        {"u16 from an unaligned offset", 8, eBuffer_Fixed, 4, 1, -1, eBuffer_U16, 0xABCD,
         {0xEE, 0, 0, 0, 0xCD, 0xAB, 0, 0}},
        {"u8 everywhere", 5, eBuffer_Fixed, 1, 0, -1, eBuffer_U8, 7, {7, 7, 7, 7, 7}},
        {"a tail shorter than the value stays", 5, eBuffer_Fixed, 1, 0, -1, eBuffer_U16, 0x0102,
         {2, 1, 2, 1, 0xEE}},
        {"the size is cut at the end", 6, eBuffer_Fixed, 2, 2, 100, eBuffer_U16, 0x0304, {0xEE, 0xEE, 4, 3, 4, 3}},
        {"a wrap buffer wraps the fill", 4, eBuffer_Wrap, 1, 3, 3, eBuffer_U8, 9, {9, 9, 0xEE, 9}},
        {"an offset past the end of a fixed buffer does nothing", 4, eBuffer_Fixed, 1, 4, -1, eBuffer_U8, 9,
         {0xEE, 0xEE, 0xEE, 0xEE}},
        {"an unknown data type does nothing", 4, eBuffer_Fixed, 1, 0, -1, 14, 9, {0xEE, 0xEE, 0xEE, 0xEE}},
    };
    for (const Case& c : cases) {
        Buffer_Standard b(c.size, c.type, c.alignment);
        // The background is neither 0 nor a fill value, which tells a byte left alone from one
        // that was zeroed.
        std::memset(b.m_pData, 0xEE, static_cast<size_t>(c.size));
        RValue v = Real(c.value);
        b.Fill(c.offset, c.fillSize, c.dataType, &v, -1, true);
        EXPECT_EQ(Bytes(b), c.expected) << c.what;
    }
    // Strings repeat with their terminator; used size follows the fill.
    Buffer_Standard b(7, eBuffer_Fixed, 1);
    RValue ab = Str("ab");
    b.Fill(0, -1, eBuffer_String, &ab, -1, true);
    ab.Free();
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{'a', 'b', 0, 'a', 'b', 0, 0}));
    // "ab" with its terminator takes 3 bytes, so two copies end at 6; a third would not fit in 7.
    EXPECT_EQ(b.m_UsedSize, 6u);

    // A stride places values every stride bytes; gaps are left alone
    // without the zeroing.
    Buffer_Standard strided(8, eBuffer_Fixed, 1);
    std::memset(strided.m_pData, 0xEE, 8);
    RValue one = Real(0x0101);
    // The range ends at 1 + 7 = 8. Starts are 1, 4 and 7, but a u16 at 7 would need byte 8, so two
    // values are written.
    strided.Fill(1, 7, eBuffer_U16, &one, 3, false);
    EXPECT_EQ(Bytes(strided), (std::vector<uint8_t>{0xEE, 1, 1, 0xEE, 1, 1, 0xEE, 0xEE}));
}

TEST_F(BufferUtilitiesTest, CopiesFollowTheDestinationType)
{
    const uint8_t source[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* what;
        int destSize;
        int destType;
        int srcOffset;
        int count;
        int destOffset;
        bool mayGrow;
        bool srcWraps;
        int result;
        std::vector<uint8_t> expected;
    };
    // The result is the destination offset after the last byte copied, or -1 when the copy is
    // refused. In the first case 3 + 3 = 6, which wraps to 2 in 4 bytes. A count of -1 takes the
    // rest of the source, and a source offset of -2 in a wrapping source of 6 starts at 4.
    const Case cases[] = {
        {"into a wrap buffer across its end", 4, eBuffer_Wrap, 0, 3, 3, false, false, 2, {2, 3, 0, 1}},
        {"a negative destination offset of a wrap buffer counts back", 4, eBuffer_Wrap, 0, 1, -1, false, false, 0,
         {0, 0, 0, 1}},
        {"cut at the end of a fixed buffer", 4, eBuffer_Fixed, 0, -1, 2, false, false, 4, {0, 0, 1, 2}},
        {"a grow buffer grows exactly", 2, eBuffer_Grow, 1, 3, 2, true, false, 5, {0, 0, 2, 3, 4}},
        {"a source offset past the source", 4, eBuffer_Fixed, 6, 1, 0, false, false, -1, {0, 0, 0, 0}},
        {"a destination offset past a fixed buffer", 4, eBuffer_Fixed, 0, 1, 4, false, false, -1, {0, 0, 0, 0}},
        {"a wrapping source", 4, eBuffer_Fixed, -2, 4, 0, false, true, 4, {5, 6, 1, 2}},
        {"an empty fixed destination", 0, eBuffer_Fixed, 0, 1, 0, false, false, -1, {}},
    };
    for (const Case& c : cases) {
        Buffer_Standard dest(c.destSize, c.destType, 1);
        const int result = IBuffer_CopyMemory(&dest, source, 6, c.srcOffset, c.count, c.destOffset, c.mayGrow,
                                              c.destType == eBuffer_Wrap, c.srcWraps);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(Bytes(dest), c.expected) << c.what;
    }
    EXPECT_EQ(IBuffer_CopyMemory(nullptr, source, 6, 0, 1, 0, false, false, false), -1);

    uint8_t plain[4] = {};
    // From offset 4 the source has two bytes left, 5 and 6. They go to 3 and, wrapping, to 0, so
    // the next offset is 1.
    EXPECT_EQ(IBuffer_CopyOut(plain, 4, source, 6, 4, -1, 3, true, false), 1);
    EXPECT_EQ(std::vector<uint8_t>(plain, plain + 4), (std::vector<uint8_t>{6, 0, 0, 5}));
    EXPECT_EQ(IBuffer_CopyOut(plain, 4, source, 6, 0, -1, 4, false, false), -1);

    // CopyTo copies nothing past the used bytes of its source when asked.
    Buffer_Standard from(6, eBuffer_Fixed, 1);
    std::memcpy(from.m_pData, source, 6);
    from.m_UsedSize = 2;
    Buffer_Standard to(6, eBuffer_Fixed, 1);
    // Offset 2 is already at the end of the two used bytes, so nothing is copied and the
    // destination's used size stays 0.
    from.CopyTo(2, -1, &to, 0, true);
    EXPECT_EQ(to.m_UsedSize, 0u);
    from.CopyTo(1, -1, &to, 0, true);
    // ... but the length is bounded by the source's size, not its used size.
    EXPECT_EQ(Bytes(to), (std::vector<uint8_t>{2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(to.m_UsedSize, 5u);
}

TEST_F(BufferUtilitiesTest, LoadAndSaveGoThroughTheAreas)
{
    AreaFolders areas;
    areas.bundle.Write("ten.bin", "0123456789");
    struct Case {
        const char* what;
        int size;
        int type;
        int destOffset;
        uint32_t resultSize;
        std::string expected;
    };
    // The expected strings carry an explicit length because they contain 0 bytes. The literals are
    // split so that the digits after \0 are not read as part of an octal escape.
    const Case cases[] = {
        {"a fixed buffer takes what fits", 4, eBuffer_Fixed, 2, 4, std::string("\0\0" "01", 4)},
        {"a grow buffer grows to the end of the file", 4, eBuffer_Grow, 2, 12, std::string("\0\0" "0123456789", 12)},
        {"a wrap buffer wraps: 01 at 2, then 2345 and 6789 at 0", 4, eBuffer_Wrap, 2, 4, "6789"},
    };
    for (const Case& c : cases) {
        Buffer_Standard b(c.size, c.type, 1);
        EXPECT_TRUE(b.Load("ten.bin", 0, -1, c.destOffset)) << c.what;
        EXPECT_EQ(b.m_Size, c.resultSize) << c.what;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(b.m_pData), b.m_Size), c.expected) << c.what;
    }
    Buffer_Standard partial(0, eBuffer_Grow, 1);
    // Three bytes remain from offset 7, so the count of 10 is cut and the buffer grows to 3.
    EXPECT_TRUE(partial.Load("ten.bin", 7, 10, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(partial.m_pData), partial.m_Size), "789");
    EXPECT_TRUE(partial.Load("ten.bin", 10, 1, 0)); // read, nothing copied
    EXPECT_FALSE(partial.Load("missing.bin", 0, -1, 0));
    EXPECT_FALSE(partial.Load("http://example.com/ten.bin", 0, -1, 0));

    // The save area's copy comes first.
    areas.save.Write("ten.bin", "saved");
    Buffer_Standard first(0, eBuffer_Grow, 1);
    EXPECT_TRUE(first.Load("ten.bin", 0, -1, 0));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first.m_pData), first.m_Size), "saved");

    // Saving writes the used bytes only.
    Buffer_Standard hundred(100, eBuffer_Fixed, 1);
    // Writing through the buffer moves the used size to 10, which is what limits both saves below:
    // from offset 8, a count of 50 yields two bytes.
    for (int i = 0; i < 10; ++i) WriteNumber(hundred, eBuffer_U8, 'a' + i);
    EXPECT_TRUE(hundred.Save("out/used.bin", 0, -1));
    EXPECT_EQ(areas.save.Read("out/used.bin"), "abcdefghij");
    EXPECT_TRUE(hundred.Save("part.bin", 8, 50));
    EXPECT_EQ(areas.save.Read("part.bin"), "ij");
    Buffer_Standard nothing(4, eBuffer_Fixed, 1);
    // Saving a buffer with no used bytes succeeds and leaves an empty file.
    EXPECT_TRUE(nothing.Save("empty.bin", 0, -1));
    EXPECT_EQ(areas.save.Read("empty.bin"), "");
}

} // namespace
