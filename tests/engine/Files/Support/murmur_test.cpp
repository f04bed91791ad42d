/*
 * Checks Hash_Murmur3 against a table of fixed values and then at shifted addresses, where the
 * result must not change. The string helpers come last: String_HashMurmur3 is compared with
 * Hash_Murmur3 itself, so it relies on the table for correctness, and String_Equals is checked
 * with null on either side.
 */
#include "engine/Files/Support/Hash_Murmur3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct MurmurCase {
    // A std::string carries its own length, so zero bytes count as input; the rows that hold them
    // pass the length explicitly.
    std::string bytes;
    uint32_t seed;
    uint32_t expected;
};

// Published MurmurHash3_x86_32 reference values; they cover every tail length
// (0 to 3 bytes), zero bytes, high bytes and several seeds.
const MurmurCase kCases[] = {
    {std::string(), 0u, 0x00000000u},
    {std::string(), 1u, 0x514E28B7u},
    {std::string(), 0xFFFFFFFFu, 0x81F16F39u},
    {std::string("\xFF\xFF\xFF\xFF", 4), 0u, 0x76293B50u},
    {std::string("\x21\x43\x65\x87", 4), 0u, 0xF55B516Bu},
    {std::string("\x21\x43\x65\x87", 4), 0x5082EDEEu, 0x2362F9DEu},
    {std::string("\x21\x43\x65", 3), 0u, 0x7E4A8634u},
    {std::string("\x21\x43", 2), 0u, 0xA0F7B07Au},
    {std::string("\x21", 1), 0u, 0x72661CF4u},
    {std::string("\0\0\0\0", 4), 0u, 0x2362F9DEu},
    {std::string("\0\0\0", 3), 0u, 0x85F0B427u},
    {std::string("\0\0", 2), 0u, 0x30F4C306u},
    {std::string("\0", 1), 0u, 0x514E28B7u},
    {"aaaa", 0x9747B28Cu, 0x5A97808Au},
    {"aaa", 0x9747B28Cu, 0x283E0130u},
    {"aa", 0x9747B28Cu, 0x5D211726u},
    {"a", 0x9747B28Cu, 0x7FA09EA6u},
    {"abcd", 0x9747B28Cu, 0xF0478627u},
    {"abc", 0x9747B28Cu, 0xC84A62DDu},
    {"ab", 0x9747B28Cu, 0x74875592u},
    {"Hello, world!", 0x9747B28Cu, 0x24884CBAu},
    {"The quick brown fox jumps over the lazy dog", 0x9747B28Cu, 0x2FA826CDu},
};

TEST(Murmur3, PublishedVectors)
{
    for (const MurmurCase& c : kCases) {
        // Names the failing row by length and seed, since its bytes may not be printable.
        SCOPED_TRACE(testing::Message() << "len " << c.bytes.size() << " seed " << c.seed);
        EXPECT_EQ(Hash_Murmur3(c.bytes.data(), c.bytes.size(), c.seed), c.expected);
    }
}

TEST(Murmur3, UnalignedInputHashesLikeAligned)
{
    // Blocks must be read as little-endian words wherever they sit in memory.
    const char text[] = "The quick brown fox jumps over the lazy dog";
    // Leaves out the terminator: 43 bytes, which is ten 4-byte blocks and a 3-byte tail.
    const size_t len = sizeof text - 1;
    // The alignment makes each offset the true misalignment, and 64 bytes leave room for the
    // largest case, 7 + 43 = 50.
    alignas(8) char buffer[64];
    const uint32_t expected = Hash_Murmur3(text, len, 0x9747B28Cu);
    for (size_t offset = 1; offset < 8; ++offset) {
        std::memcpy(buffer + offset, text, len);
        EXPECT_EQ(Hash_Murmur3(buffer + offset, len, 0x9747B28Cu), expected) << offset;
    }
}

TEST(Murmur3, StringHashUsesSeedZeroWithoutTerminator)
{
    EXPECT_EQ(String_HashMurmur3("Hello, world!"), Hash_Murmur3("Hello, world!", 13, 0));
    EXPECT_EQ(String_HashMurmur3(""), 0u);
    // Null and empty text hash alike, so only String_Equals tells them apart.
    EXPECT_EQ(String_HashMurmur3(nullptr), 0u);
}

TEST(Murmur3, StringEqualsComparesThroughTerminator)
{
    EXPECT_TRUE(String_Equals("name", "name"));
    EXPECT_FALSE(String_Equals("name", "names"));
    // Both orders are tried, so a prefix must not match from either side.
    EXPECT_FALSE(String_Equals("names", "name"));
    EXPECT_TRUE(String_Equals("", ""));
    EXPECT_TRUE(String_Equals(nullptr, nullptr));
    EXPECT_FALSE(String_Equals("", nullptr));
    EXPECT_FALSE(String_Equals(nullptr, "x"));
}

}  // namespace
