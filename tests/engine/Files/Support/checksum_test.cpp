/*
 * Checks CRC-32, SHA-1 and MD5 against published values, against zlib and against themselves. The
 * digests follow Init, any number of Updates, then Final, with all state in a context owned by the
 * caller. Checksum_SetPortableOnly is a global switch between the default and the portable
 * routines; tests that set it put it back to false at their end. The last tests write to context
 * fields directly to reach length limits that no real input could reach in reasonable time.
 */
#include "engine/Files/Support/Checksum.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Joins the given number of copies; the space is reserved once up front.
std::string Repeat(const std::string& s, size_t times)
{
    std::string r;
    r.reserve(s.size() * times);
    for (size_t i = 0; i < times; ++i)
        r += s;
    return r;
}

// The same seed gives the same bytes on each run, taken from the low eight bits of each draw.
std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v)
        b = uint8_t(rng());
    return v;
}

// Script-facing forms: SHA-1 as five "%08x" words, MD5 as sixteen "%02x" bytes.
std::string Sha1Hex(const SHA1Context& ctx)
{
    // Five words of eight digits plus one terminator. Each snprintf gets 9 bytes and puts its NUL
    // where the next word starts, so only the last one stays.
    char buf[41];
    for (int i = 0; i < 5; ++i)
        std::snprintf(buf + 8 * i, 9, "%08x", ctx.H[i]);
    return buf;
}

std::string Md5Hex(const MD5Context& ctx)
{
    // Same scheme with sixteen bytes of two digits: 32 characters and the final NUL.
    char buf[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(buf + 2 * i, 3, "%02x", ctx.digest[i]);
    return buf;
}

// Hashes the whole string with one Update on a new context. Final must return 1, its sign of a
// valid digest.
std::string Sha1Of(const std::string& s)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    SHA1::Update(&ctx, s.data(), int32_t(s.size()));
    EXPECT_EQ(SHA1::Final(&ctx), 1);
    return Sha1Hex(ctx);
}

// The MD5 counterpart of Sha1Of; the digest is read from the context after Final.
std::string Md5Of(const std::string& s)
{
    MD5Context ctx;
    MD5::Init(&ctx);
    MD5::Update(&ctx, s.data(), uint32_t(s.size()));
    MD5::Final(&ctx);
    return Md5Hex(ctx);
}

// ---- CRC-32 ---------------------------------------------------------------------

TEST(Crc32, RawRegisterIsComplementOfStandardCrc)
{
    CRC32_InitTable();
    struct Case {
        const char* text;
        uint32_t standard;  // published CRC-32 (ISO-HDLC)
    };
    const Case cases[] = {
        {"a", 0xE8B7BE43u},
        {"abc", 0x352441C2u},
        {"123456789", 0xCBF43926u},
        {"message digest", 0x20159D7Fu},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The functions return the register without the final inversion, hence the ~ on the
        // published value. Both forms must agree when the length equals strlen.
        EXPECT_EQ(CRC32_String(c.text), ~c.standard);
        EXPECT_EQ(CRC32_Bytes(c.text, int32_t(std::strlen(c.text))), ~c.standard);
    }
    // The same rule with its number written out: ~0x352441C2 is 0xCADBBE3D.
    EXPECT_EQ(CRC32_String("abc"), 0xCADBBE3Du);
}

TEST(Crc32, EmptyNullAndNonPositiveLengthGiveInitialRegister)
{
    CRC32_InitTable();
    CRC32_InitTable();  // a second call is harmless
    // With no input the register keeps its starting value, all ones. Null, zero and negative
    // lengths all count as no input, even null with a length of 10.
    EXPECT_EQ(CRC32_String(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_String(""), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_Bytes("abc", 0), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_Bytes("abc", -5), 0xFFFFFFFFu);
    EXPECT_EQ(CRC32_Bytes(nullptr, 10), 0xFFFFFFFFu);
}

TEST(Crc32, MatchesZlibForEveryLengthAndAlignment)
{
    // The bulk loops (folding or word-at-a-time) and their byte tails must
    // agree with the reference for any length and start, on both paths.
    const std::vector<uint8_t> data = RandomBytes(1200, 7);
    for (bool portable : {false, true}) {
        Checksum_SetPortableOnly(portable);
        // Sixteen neighbouring starts cover each position relative to a 16-byte boundary.
        for (size_t offset = 0; offset < 16; ++offset) {
            // Lengths go up one by one to 200, then in steps of 97 (297, 394 and so on), which
            // keeps the run short but still reaches long inputs.
            for (size_t len = 1; len + offset <= data.size(); len += (len < 200 ? 1 : 97)) {
                const uint8_t* p = data.data() + offset;
                // zlib returns the finished CRC, so it is inverted before the comparison.
                const uint32_t standard = uint32_t(crc32(0L, p, uInt(len)));
                ASSERT_EQ(CRC32_Bytes(p, int32_t(len)), ~standard)
                    << "portable " << portable << " offset " << offset << " len " << len;
            }
        }
    }
    // The switch outlives this test; left on, it would send later tests down the portable path.
    Checksum_SetPortableOnly(false);
}

TEST(Crc32, StringStopsAtTerminator)
{
    // The array goes on after the embedded NUL, so reading by array size instead of by terminator
    // would change the result.
    const char text[] = "key\0ignored";
    EXPECT_EQ(CRC32_String(text), CRC32_Bytes("key", 3));
}

// ---- SHA-1 and MD5, on both the portable and the accelerated routines ----------

class Digest : public testing::TestWithParam<bool> {
protected:
    // Runs before each test of the suite, so each one is executed once per path; TearDown restores
    // the default for whatever follows.
    void SetUp() override { Checksum_SetPortableOnly(GetParam()); }
    void TearDown() override { Checksum_SetPortableOnly(false); }
};

INSTANTIATE_TEST_SUITE_P(Paths, Digest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The returned word becomes the end of the test name, which tells in
                             // a report which path failed.
                             return info.param ? std::string("Portable") : std::string("Default");
                         });

TEST_P(Digest, Sha1PublishedVectors)
{
    // RFC 3174 section 7.3 tests, plus the empty message.
    EXPECT_EQ(Sha1Of(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Of("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // These 56 bytes leave no room in the first 64-byte block for the marker byte and the 8-byte
    // length (56 + 1 + 8 = 65), so padding takes a second block.
    EXPECT_EQ(Sha1Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1Of(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    // 64 bytes ten times: full blocks only, with the padding in a block of its own.
    EXPECT_EQ(Sha1Of(Repeat("0123456701234567012345670123456701234567012345670123456701234567", 10)),
              "dea356a2cddd90c7a7ecedc5ebb563934f460452");
}

TEST_P(Digest, Md5PublishedVectors)
{
    // RFC 1321 appendix A.5 test suite, plus a million 'a's.
    EXPECT_EQ(Md5Of(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Of("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(Md5Of("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Of("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Md5Of("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b");
    EXPECT_EQ(Md5Of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              "d174ab98d277d9f5a5611c2c9f419d9f");
    // 80 bytes make one full block and 16 bytes that stay pending until Final.
    EXPECT_EQ(Md5Of(Repeat("1234567890", 8)), "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(Md5Of(std::string(1000000, 'a')), "7707d6ae4e027c70eea2a935c2296f21");
}

TEST_P(Digest, PiecewiseUpdatesMatchOneShot)
{
    // Pending-block handling: any split of the input gives the same digest,
    // including lengths around the 56-byte padding boundary.
    const std::vector<uint8_t> data = RandomBytes(700, 11);
    std::mt19937 rng(3);
    // 55 bytes plus marker and length fill one block exactly, while 56 need a second one. 119 and
    // 120 are the same pair one block later.
    for (size_t len : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 700u}) {
        SHA1Context whole;
        MD5Context whole5;
        SHA1::Init(&whole);
        MD5::Init(&whole5);
        SHA1::Update(&whole, data.data(), int32_t(len));
        MD5::Update(&whole5, data.data(), uint32_t(len));
        SHA1::Final(&whole);
        MD5::Final(&whole5);

        SHA1Context parts;
        MD5Context parts5;
        SHA1::Init(&parts);
        MD5::Init(&parts5);
        for (size_t pos = 0; pos < len;) {
            // Steps are 0 to 69 bytes, so some Updates are empty and some fill a pending block and
            // run on past it. The last step is cut to what is left.
            const size_t step = std::min<size_t>(len - pos, rng() % 70);
            SHA1::Update(&parts, data.data() + pos, int32_t(step));
            MD5::Update(&parts5, data.data() + pos, uint32_t(step));
            pos += step;
        }
        SHA1::Final(&parts);
        MD5::Final(&parts5);
        EXPECT_EQ(Sha1Hex(parts), Sha1Hex(whole)) << len;
        EXPECT_EQ(Md5Hex(parts5), Md5Hex(whole5)) << len;
    }
}

TEST(DigestPaths, AcceleratedAndPortableAgree)
{
    // Forty whole blocks and a tail of 17 bytes, 2577 in all, so both the bulk work and the
    // remainder are compared.
    const std::vector<uint8_t> data = RandomBytes(64 * 40 + 17, 5);
    std::string results[2];
    uint32_t crcs[2];
    for (int portable = 0; portable < 2; ++portable) {
        // Index 0 holds the default path and index 1 the portable one.
        Checksum_SetPortableOnly(portable != 0);
        SHA1Context ctx;
        SHA1::Init(&ctx);
        SHA1::Update(&ctx, data.data(), int32_t(data.size()));
        SHA1::Final(&ctx);
        results[portable] = Sha1Hex(ctx);
        crcs[portable] = CRC32_Bytes(data.data(), int32_t(data.size()));
    }
    Checksum_SetPortableOnly(false);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(crcs[0], crcs[1]);
}

// ---- SHA-1 misuse and the corrupted flag ------------------------------------------

TEST(Sha1, FinalTwiceKeepsDigest)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    SHA1::Update(&ctx, "abc", 3);
    EXPECT_EQ(SHA1::Final(&ctx), 1);
    const std::string first = Sha1Hex(ctx);
    // A second Final must not pad or hash again; it reports success and leaves the words as they
    // are.
    EXPECT_EQ(SHA1::Final(&ctx), 1);
    EXPECT_EQ(Sha1Hex(ctx), first);
    EXPECT_EQ(first, "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Sha1, UpdateAfterFinal)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    SHA1::Update(&ctx, "abc", 3);
    ASSERT_EQ(SHA1::Final(&ctx), 1);
    const std::string digest = Sha1Hex(ctx);

    SHA1::Update(&ctx, "x", 0);  // nothing to add: no change
    EXPECT_EQ(ctx.corrupted, 0u);
    EXPECT_EQ(SHA1::Final(&ctx), 1);

    SHA1::Update(&ctx, "x", 1);  // input after Final
    EXPECT_NE(ctx.corrupted, 0u);
    // Late input spoils the context but not the stored words: Final now returns 0, and the earlier
    // digest can still be read.
    EXPECT_EQ(SHA1::Final(&ctx), 0);
    EXPECT_EQ(Sha1Hex(ctx), digest);
}

TEST(Sha1, NegativeLengthAddsNothing)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    // A negative length is taken as nothing to add and not as an error, so the digest is that of
    // the empty message.
    SHA1::Update(&ctx, "abc", -1);
    EXPECT_EQ(ctx.corrupted, 0u);
    EXPECT_EQ(ctx.lengthLow, 0u);
    SHA1::Final(&ctx);
    EXPECT_EQ(Sha1Hex(ctx), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Sha1, LengthOverflowTakesTheWrappingByteThenCorrupts)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    // One byte short of 2^64 bits.
    ctx.lengthHigh = 0xFFFFFFFFu;
    ctx.lengthLow = 0xFFFFFFF8u;
    // The x adds 8 bits and wraps the 64-bit length to 0. It is still stored, which sets the block
    // index to 1, and the flag then keeps y and z out. Final refuses and leaves computed at 0.
    SHA1::Update(&ctx, "xyz", 3);
    EXPECT_EQ(ctx.blockIndex, 1u);
    EXPECT_EQ(ctx.block[0], 'x');
    EXPECT_EQ(ctx.lengthLow, 0u);
    EXPECT_EQ(ctx.lengthHigh, 0u);
    EXPECT_NE(ctx.corrupted, 0u);
    EXPECT_EQ(SHA1::Final(&ctx), 0);
    EXPECT_EQ(ctx.computed, 0u);
}

TEST(Sha1, LengthCarriesIntoHighWord)
{
    SHA1Context ctx;
    SHA1::Init(&ctx);
    ctx.lengthLow = 0xFFFFFFF8u;
    // The first byte takes the low word from 2^32 - 8 to 0 and carries 1 into the high word; the
    // second brings it to 8. A carry alone does not corrupt.
    SHA1::Update(&ctx, "ab", 2);
    EXPECT_EQ(ctx.lengthLow, 8u);
    EXPECT_EQ(ctx.lengthHigh, 1u);
    EXPECT_EQ(ctx.corrupted, 0u);
}

// ---- MD5 details --------------------------------------------------------------------

TEST(Md5, TransformIsTheRawCompression)
{
    // One block holding the padded empty message gives the empty-message digest.
    uint32_t state[4] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    // The marker byte 0x80 comes first because words are little-endian. The other 15 words are
    // zero, including the length.
    uint32_t words[16] = {0x80u};
    MD5::Transform(state, words);
    EXPECT_EQ(state[0], 0xD98C1DD4u);  // d41d8cd9 read little-endian
}

TEST(Md5, BitCountCarriesIntoHighWord)
{
    MD5Context ctx{};
    MD5::Init(&ctx);
    ctx.count[0] = 0xFFFFFFF8u;
    // Two bytes add 16 bits to 2^32 - 8, which leaves 8 in the low word and carries 1 into the
    // high one.
    MD5::Update(&ctx, "ab", 2);
    EXPECT_EQ(ctx.count[0], 8u);
    EXPECT_EQ(ctx.count[1], 1u);
}

}  // namespace
