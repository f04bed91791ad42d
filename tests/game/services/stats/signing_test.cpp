// The request signature against python3's hashlib and hmac and the
// published HMAC-SHA256 test vectors: digests over the padding's block
// edges and long random bodies, keys shorter than, equal to and longer than
// the block, and no buffer left behind by a call.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/services/stats/StatsGame.h"

namespace stats_test {

namespace signing {

using namespace kit;

// The tests feed the same bytes to the game's stats_sha256 and stats_hmac and to a Python model,
// then compare the two answers as text. Inputs travel to the model as hexadecimal case strings,
// and its answers come back in the same order, so each test matches them by index. Calls into game
// code and to the buffer functions go inside Run, and results leave its lambda through captured
// locals. The last test depends on the fixture's helpers deleting every buffer they make
// themselves.
Builtin buffer_create{"buffer_create"}, buffer_delete{"buffer_delete"}, buffer_poke{"buffer_poke"},
    buffer_peek{"buffer_peek"}, buffer_exists{"buffer_exists"}, buffer_get_size{"buffer_get_size"};

constexpr int buffer_fixed = 0, buffer_u8 = 1;

// Walks the bytes as unsigned char: with a signed char, 0xAA would shift to a negative index
// instead of 10, the digit 'a'.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Unhex(const std::string& hex)
{
    std::string out;
    // Takes two digits at a time, so "0b" becomes byte 11. A trailing odd digit is dropped, and
    // std::stoi throws on a pair that does not start with a hexadecimal digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string Repeat(int byte, size_t n)
{
    // The count constructor keeps zero bytes, so Repeat(0, 64) really is 64 bytes long.
    return std::string(n, static_cast<char>(byte));
}

// Bytes of a seeded generator; without zeros where they must pass as text.
std::string RandomBytes(std::mt19937& random, size_t n, bool text)
{
    std::uniform_int_distribution<int> byte(text ? 1 : 0, 255);
    std::string out;
    for (size_t i = 0; i < n; ++i) out += static_cast<char>(byte(random));
    return out;
}

// The model's answers, one per case.
std::vector<std::string> Model(const std::vector<std::string>& cases)
{
    // The cases are command-line arguments, which cannot carry a zero byte; that is why callers
    // encode the bodies, keys and messages as hexadecimal.
    std::vector<std::string> arguments = {std::string(LH_STATS_TESTS) + "/signing_model.py"};
    arguments.insert(arguments.end(), cases.begin(), cases.end());
    std::istringstream text(config_test::RunPython(arguments));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    EXPECT_EQ(lines.size(), cases.size());
    // The count check above does not stop the test, so a short answer is padded with empty
    // strings. Callers can then index every case, and the missing ones fail as mismatches.
    lines.resize(cases.size());
    return lines;
}

class SigningTest : public StatsGame {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a started
    // client.
    void SetUp() override { ASSERT_TRUE(StartStats()); }

    // stats_sha256 over a buffer holding the bytes: the digest in hexadecimal
    // and the digest buffer's size.
    std::string Sha256(const std::string& bytes, double* size = nullptr)
    {
        std::string digest;
        Run([&] {
            // An empty message still gets a one-byte buffer; the digest call below receives the
            // true length, 0, so the spare byte is not part of the message.
            const Value b = buffer_create(Value(std::max<size_t>(bytes.size(), 1)), buffer_fixed, 1);
            for (size_t i = 0; i < bytes.size(); ++i) {
                // The cast pokes 0xFF as 255, not as -1.
                buffer_poke(b, Value(i), buffer_u8, Value(static_cast<unsigned char>(bytes[i])));
            }
            const Value d = game::stats_sha256(b, Value(bytes.size()));
            if (size != nullptr) *size = buffer_get_size(d).Real();
            // Reads the fixed 32 bytes of a SHA-256 digest whatever the buffer's size is, which is
            // why the size is reported separately.
            for (int32_t i = 0; i < 32; ++i) digest += static_cast<char>(buffer_peek(d, i, buffer_u8).Int());
            // The digest buffer belongs to the caller, so it is deleted here along with the input.
            buffer_delete(d);
            buffer_delete(b);
        });
        return Hex(digest);
    }

    std::string Hmac(const std::string& message, const std::string& key)
    {
        std::string out;
        Run([&] { out = game::stats_hmac(Value::String(message), Value::String(key)).Text(); });
        return out;
    }
};

TEST_F(SigningTest, DigestsEqualHashlibsAcrossTheBlockEdgesAndLongBodies)
{
    std::mt19937 random(20261220);
    std::vector<std::string> bodies;
    // 55 bytes leave room for the padding in one block, 56 do not; 64 is a
    // whole block before the padding's own.
    for (size_t n : {0, 1, 55, 56, 63, 64, 65, 119, 120, 1000}) bodies.push_back(RandomBytes(random, n, false));
    // Must stay at index 10, right after the ten lengths above, because the check at the end of
    // the test reads expected[10].
    bodies.push_back("abc");
    bodies.push_back(Repeat(0, 64));
    bodies.push_back(Repeat(0xFF, 200));
    for (int i = 0; i < 4; ++i) {
        bodies.push_back(RandomBytes(random, std::uniform_int_distribution<size_t>(1, 5000)(random), false));
    }
    std::vector<std::string> cases;
    for (const std::string& b : bodies) cases.push_back("sha256:" + Hex(b));
    const std::vector<std::string> expected = Model(cases);
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Reset for each body, so a size left from the previous one cannot satisfy the check.
        double size = 0;
        EXPECT_EQ(Sha256(bodies[i], &size), expected[i]) << "length " << bodies[i].size();
        EXPECT_EQ(size, 32);
    }
    // The published digest of "abc", so the model itself is held to the standard.
    EXPECT_EQ(expected[10], "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SigningTest, HmacEqualsThePublishedVectorsAndPythonsHmac)
{
    const std::string longKey = Repeat(0xAA, 131);
    const struct {
        const char* what;
        std::string key, message;
        const char* published; // hexadecimal, "" when the case has none
    } cases[] = {
        {"published 1", Repeat(0x0B, 20), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"published 2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"published 3", Repeat(0xAA, 20), Repeat(0xDD, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"published 4", Unhex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xCD, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"published 6: a key over the block is hashed first", longKey,
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"published 7", longKey,
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
        {"an empty message", kSecretKey, "", ""},
        {"a 40-digit secret key and a request body", kSecretKey, "[{\"category\":\"design\",\"event_id\":\"a\"}]", ""},
        {"a key of exactly the block", Repeat('k', 64), "block", ""},
        {"a key one byte over the block", Repeat('k', 65), "block", ""},
        {"a 100-byte key", std::string(100, 'q'), "a hundred", ""},
        {"an empty key", "", "no key", ""},
        {"UTF-8 texts", "cl\xC3\xA9", "\xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC", ""},
    };
    std::vector<std::string> modelCases;
    for (const auto& c : cases) modelCases.push_back("hmac:" + Hex(c.key) + ":" + Hex(c.message));
    // The second half of the list has one entry per case, even for those with no published value,
    // so that the published answer for case i is at n + i.
    for (const auto& c : cases) modelCases.push_back(std::string("b64:") + c.published);
    const std::vector<std::string> model = Model(modelCases);
    const size_t n = std::size(cases);
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string signature = Hmac(cases[i].message, cases[i].key);
        EXPECT_EQ(signature, model[i]);
        // The table holds hexadecimal while the signature is base64, so the comparison uses the
        // model's conversion.
        if (*cases[i].published != '\0') {
            EXPECT_EQ(signature, model[n + i]) << "the published value";
        }
        // 32 bytes are ten groups of three and two bytes over: 10 * 4 + 4 = 44 characters, the
        // last being '='.
        EXPECT_EQ(signature.size(), 44u);
        // find gives the first '=', so 43 also rules out an earlier one.
        EXPECT_EQ(signature.find('='), 43u) << "one '=' of padding, at the end";
    }
}

TEST_F(SigningTest, RandomMessagesAndKeysEqualPythonsHmac)
{
    std::mt19937 random(86);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t keyLength : {1, 40, 63, 64, 65, 100, 200}) {
        const size_t messageLength = std::uniform_int_distribution<size_t>(0, 3000)(random);
        pairs.emplace_back(RandomBytes(random, keyLength, true), RandomBytes(random, messageLength, true));
    }
    std::vector<std::string> cases;
    for (const auto& [key, message] : pairs) cases.push_back("hmac:" + Hex(key) + ":" + Hex(message));
    const std::vector<std::string> expected = Model(cases);
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The pairs hold the key first, while Hmac takes the message first.
        EXPECT_EQ(Hmac(pairs[i].second, pairs[i].first), expected[i])
            << "key " << pairs[i].first.size() << " bytes, message " << pairs[i].second.size();
    }
}

TEST_F(SigningTest, ACallLeavesNoBufferBehind)
{
    // A buffer made just before: the calls' buffers take the indices from
    // there on, and none of them may still exist afterwards.
    double first = -1;
    Run([&] {
        const Value probe = buffer_create(1, buffer_fixed, 1);
        first = probe.Real();
        buffer_delete(probe);
    });
    (void)Hmac("a message", kSecretKey);
    (void)Hmac("a long key's message", std::string(100, 'z'));
    (void)Hmac("", "");
    (void)Sha256("only the digest remains, and the test deletes it");
    std::vector<int> left;
    Run([&] {
        // Checks 32 indices, beginning with the probe's own, which was deleted and may have been
        // reused.
        for (int i = 0; i < 32; ++i) {
            if (buffer_exists(Value(first + i)).Truth()) left.push_back(static_cast<int>(first) + i);
        }
    });
    // The message is evaluated only when the check fails, and then left has a front element.
    EXPECT_TRUE(left.empty()) << "buffer " << left.front() << " was left behind";
}

} // namespace signing

} // namespace stats_test
