#include "engine/Files/Support/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Checksum.h"

namespace {

constexpr char kGuard = '\x5A';

// Encodes into a buffer of exactly the given size followed by guard bytes.
std::string Encode(const std::string& in, int64_t size, std::vector<char>* bufferOut = nullptr)
{
    std::vector<char> buf(size_t(size) + 8, kGuard);
    Base64_Encode(in.data(), int32_t(in.size()), buf.data(), size);
    for (size_t i = size_t(size); i < buf.size(); ++i)
        EXPECT_EQ(buf[i], kGuard) << "write beyond size at " << i;
    if (bufferOut)
        *bufferOut = buf;
    return std::string(buf.data(), strnlen(buf.data(), size_t(size)));
}

// Decodes into a guard-filled buffer of exactly size bytes; returns all of it.
std::string DecodeRaw(const char* text, uint64_t size, bool terminate)
{
    std::vector<uint8_t> buf(size + 8, uint8_t(kGuard));
    Base64_Decode(text, size, buf.data(), terminate);
    for (size_t i = size; i < buf.size(); ++i)
        EXPECT_EQ(buf[i], uint8_t(kGuard)) << "write beyond size at " << i;
    return std::string(buf.begin(), buf.begin() + ptrdiff_t(size));
}

// Decoded bytes, for outputs whose data holds no guard byte: what precedes
// the first untouched byte.
std::string Decode(const char* text, uint64_t size, bool terminate)
{
    const std::string raw = DecodeRaw(text, size, terminate);
    return raw.substr(0, raw.find(kGuard));
}

// RFC 4648 section 10 vectors.
struct Vector {
    const char* plain;
    const char* encoded;
};
const Vector kRfc[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesPublishedVectors)
{
    for (const Vector& v : kRfc) {
        SCOPED_TRACE(v.plain);
        const int64_t size = int64_t(std::strlen(v.encoded)) + 1;
        std::vector<char> buf;
        EXPECT_EQ(Encode(v.plain, size, &buf), v.encoded);
        EXPECT_EQ(buf[size_t(size) - 1], '\0');
    }
}

TEST(Base64, DecodesPublishedVectorsPaddedAndUnpadded)
{
    for (const Vector& v : kRfc) {
        SCOPED_TRACE(v.encoded);
        const size_t n = std::strlen(v.plain);
        EXPECT_EQ(DecodeRaw(v.encoded, n, false), v.plain);
        EXPECT_EQ(Base64_DecodedLength(v.encoded), int(n));

        std::string unpadded = v.encoded;
        while (!unpadded.empty() && unpadded.back() == '=')
            unpadded.pop_back();
        EXPECT_EQ(DecodeRaw(unpadded.c_str(), n, false), v.plain);
        EXPECT_EQ(Base64_DecodedLength(unpadded.c_str()), int(n));
    }
}

TEST(Base64, RoundTripsAllByteValuesAndLengths)
{
    std::mt19937 rng(1);
    std::string data(300, '\0');
    for (auto& c : data)
        c = char(rng());
    for (size_t n = 0; n <= data.size(); n += (n < 20 ? 1 : 37)) {
        const std::string in = data.substr(0, n);
        const int64_t size = int64_t((n + 2) / 3 * 4) + 1;
        const std::string text = Encode(in, size);
        ASSERT_EQ(text.size(), size_t(size - 1));
        ASSERT_EQ(Base64_DecodedLength(text.c_str()), int(n));
        ASSERT_EQ(DecodeRaw(text.c_str(), n, false), in) << n;
    }
}

TEST(Base64, EncodeTooSmallBufferReportsAndStaysInBounds)
{
    ErrorSuppressionGuard guard;
    // "foobar" needs 8 characters; 7 is too small.
    std::vector<char> buf;
    EXPECT_EQ(Encode("foobar", 7, &buf), "");
    EXPECT_TRUE(guard.ErrorSeen());

    // Nothing at all may be written into a zero-sized output.
    ErrorSeenWhileSuppressed = false;
    char none[4] = {kGuard, kGuard, kGuard, kGuard};
    Base64_Encode("abc", 3, none, 0);
    EXPECT_TRUE(guard.ErrorSeen());
    EXPECT_EQ(none[0], kGuard);
}

TEST(Base64, EncodeAtExactTextSizeOmitsOnlyTheTerminator)
{
    ErrorSuppressionGuard guard;
    std::vector<char> buf;
    Encode("foobar", 8, &buf);  // room for the text, not its terminator
    EXPECT_FALSE(guard.ErrorSeen());
    EXPECT_EQ(std::string(buf.data(), 8), "Zm9vYmFy");
}

TEST(Base64, EncodeEmptyInputWritesTerminator)
{
    char out[2] = {kGuard, kGuard};
    Base64_Encode("", 0, out, 1);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], kGuard);
    Base64_Encode(nullptr, 5, out, 1);
    EXPECT_EQ(out[0], '\0');
}

TEST(Base64, DecodeStopsAtFirstCharacterOutsideAlphabet)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Zm9v\nYmFy", "foo"},   // a line break ends the input
        {"Zm9v YmFy", "foo"},    // so does whitespace
        {"Zm9=YmFy", "fo"},      // and padding, even mid-text
        {"Zm9vY", "foo"},        // one dangling character gives nothing
        {"Zm-9v", "f"},          // URL-safe characters are not in this alphabet
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Decode(c.text, 16, false), c.expected);
    }
}

TEST(Base64, DecodeAtExactSizeWithAndWithoutTerminator)
{
    // Without the terminator the exact decoded length is filled completely.
    EXPECT_EQ(DecodeRaw("Zm9vYmFy", 6, false), "foobar");

    // With it, the last byte holds the NUL and the data loses one byte.
    std::vector<uint8_t> out(6 + 4, uint8_t(kGuard));
    Base64_Decode("Zm9vYmFy", 6, out.data(), true);
    EXPECT_EQ(std::string(out.begin(), out.begin() + 5), "fooba");
    EXPECT_EQ(out[5], 0);
    EXPECT_EQ(out[6], uint8_t(kGuard));
}

TEST(Base64, DecodeIsBoundedBySize)
{
    // Output sizes that cut a group anywhere.
    for (uint64_t size = 0; size <= 7; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Decode("Zm9vYmFy", size, false), std::string("foobar").substr(0, size_t(size)));
        if (size > 0) {
            std::vector<uint8_t> out(size + 4, uint8_t(kGuard));
            Base64_Decode("Zm9vYmFy", size, out.data(), true);
            const size_t data = std::min<size_t>(size_t(size) - 1, 6);
            EXPECT_EQ(std::string(out.begin(), out.begin() + data), std::string("foobar").substr(0, data));
            EXPECT_EQ(out[data], 0);
            for (size_t i = size_t(size); i < out.size(); ++i)
                EXPECT_EQ(out[i], uint8_t(kGuard));
        }
    }
}

TEST(Base64, DecodedLengthTable)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"", 0},
        {"Z", 0},
        {"Zm", 1},
        {"Zm9", 2},
        {"Zm9v", 3},
        {"Zm9vY", 3},
        {"Zm9vYm", 4},
        {"Zm9vYg==", 4},
        {"Zm9vYmE=", 5},
        {"Zm9vYmFy", 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64_DecodedLength(c.text), c.expected) << c.text;
    EXPECT_EQ(Base64_DecodedLength(nullptr), 0);
}

TEST(Base64, WebSocketAcceptKey)
{
    // The network handshake: SHA-1 of the client key joined with the fixed
    // GUID, each state word as 4 bytes most significant first, then base64
    // (the example exchange of RFC 6455).
    const std::string key = "dGhlIHNhbXBsZSBub25jZQ==";
    const std::string joined = key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    SHA1Context ctx;
    SHA1::Init(&ctx);
    SHA1::Update(&ctx, joined.data(), int32_t(joined.size()));
    ASSERT_EQ(SHA1::Final(&ctx), 1);
    uint8_t digest[20];
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = uint8_t(ctx.H[i] >> (24 - 8 * j));
    char out[29];
    Base64_Encode(digest, 20, out, sizeof out);
    EXPECT_STREQ(out, "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
