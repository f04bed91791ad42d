// The diagnostics' texts, the font data lookup, the UTF-8 codec over every
// code point against Python's encoder, and the small utilities.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/dozadovi/generator/Parser.h"
#include "tests/game/dozadovi/DozadoviGame.h"
#include "tests/support/PythonPeer.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace dozadovi_test;

// Gives the tests two fonts whose tags differ in case and spacing, on top of a started library.
// Each test calls library functions inside Run and judges them by the values they return, by the
// text Output has captured, or by the message ErrorOf hands back.
class DozadoviMisc : public DozadoviGame {
protected:
    void SetUp() override
    {
        // The fonts go in before StartLibrary because the start-up is what imports them. The last
        // test expects the tag as spelled here to be recognised, and neither spelling on
        // fnt_shouting.
        FontSpec tagged = Font("fnt_krutidev");
        tagged.tags = {"Dozadovi Krutidev"};
        FontSpec shouting = Font("fnt_shouting");
        shouting.tags = {"DOZADOVI KRUTIDEV", "dozadovi  krutidev"};
        AddFont(tagged);
        AddFont(shouting);
        ASSERT_TRUE(StartLibrary());
        // The start-up writes traces of its own, which would otherwise stand in front of the exact
        // texts compared below.
        ClearOutput();
    }
};

TEST_F(DozadoviMisc, TraceWritesRealsWithFourDecimalsAndEverythingElseAsString)
{
    Run([] {
        game::__dozadovi_trace();
        game::__dozadovi_trace("a"_s, 3, "b"_s);
        // The values are joined without separators: -2 gives "-2.0000", 1.5 gives "1.5000", the
        // integer 7 gives "7", true gives "1" and undefined its name, hence
        // "-2.00001.500071undefined".
        game::__dozadovi_trace(-2, 1.5, integer(7), true, undefined);
    });
    // A call without arguments still writes its prefix and a line end.
    EXPECT_EQ(Output(), "VovovivaRO: \nVovovivaRO: a3.0000b\nVovovivaRO: -2.00001.500071undefined\n");
}

TEST_F(DozadoviMisc, ErrorIndentsItsDebugLineAndRaisesTheFramedMessage)
{
    // Reals in an error take two decimals, so 1.5 reads "1.50" here where a trace would write
    // "1.5000". The raised message keeps the line break as given; only the debug line indents what
    // follows it.
    EXPECT_EQ(ErrorOf([] { game::__dozadovi_error("first\nsecond "_s, 1.5); }),
              " \nRudazivo Divizu 9.6.5 beta:\nfirst\nsecond 1.50\n ");
    EXPECT_EQ(Output(), "Rudazivo Divizu 9.6.5 beta: first\n          second 1.50\n");
    EXPECT_EQ(ErrorOf([] { game::__dozadovi_error(); }), " \nRudazivo Divizu 9.6.5 beta:\n\n ");
}

TEST_F(DozadoviMisc, LoudWritesTheLineBeforeItShowsTheBox)
{
    Run([] { game::__dozadovi_loud("look"_s, 2); });
    const std::string out = Output();
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test and leaves whatever follows the line open.
    ASSERT_EQ(out.rfind("Rudazivo Divizu:\nlook2.0000\n", 0), 0u) << out;
}

TEST_F(DozadoviMisc, FontDataOfAKnownNameAndTheErrorForAnUnknownOne)
{
    Run([] {
        Value record = game::__dozadovi_get_font_data("fnt_krutidev"_s);
        EXPECT_EQ(record[__name].get(), "fnt_krutidev"_s);
    });
    EXPECT_EQ(Output(), "");
    EXPECT_NE(ErrorOf([] { game::__dozadovi_get_font_data("fnt_missing"_s); })
                  .find("Font \"fnt_missing\" not recognised\nThis may indicate that unused assets have been stripped "
                        "from the project\nPlease untick \"Automatically remove unused assets when compiling\" in "
                        "Game Options"),
              std::string::npos);
}

// Every code point written with the codec is byte for byte what Python's
// UTF-8 encoder (passing surrogates through) makes, and reads back whole.
TEST_F(DozadoviMisc, TheCodecRoundTripsEveryCodePointAsPythonEncodesIt)
{
    constexpr int64_t kLast = 0x10FFFF;
    Value buffer;
    int64_t written = 0;
    Run([&] {
        // The whole range takes 128 + 1920 * 2 + 63488 * 3 + 1048576 * 4 = 4388736 bytes, more
        // than the 4194304 reserved here, so the buffer also has to grow while it is written.
        // Alignment 1 keeps the sequences packed without gaps.
        buffer = buffer_create(1 << 22, buffer_grow, 1);
        for (int64_t cp = 0; cp <= kLast; ++cp) game::__dozadovi_buffer_write_unicode(buffer, integer(cp));
        written = buffer_tell(buffer).Int64();
        // Past the last code point nothing is written.
        game::__dozadovi_buffer_write_unicode(buffer, integer(kLast + 1));
        EXPECT_EQ(buffer_tell(buffer).Int64(), written);
    });
    // Only the written length is taken, as a grown buffer may be larger than its contents.
    const std::string bytes = BufferBytes(buffer, written);
    // The range excludes its end, so it stops at kLast. Writing to stdout.buffer sends the raw
    // bytes, past any text encoding or line-end translation.
    const std::string expected = PythonPeer::Run(
        "import sys\n"
        "data = ''.join(chr(c) for c in range(0x110000)).encode('utf-8', 'surrogatepass')\n"
        "sys.stdout.buffer.write(data)\n");
    ASSERT_EQ(bytes.size(), expected.size());
    // Comparing to a bool keeps a failure from printing two strings of over four million bytes.
    EXPECT_TRUE(bytes == expected) << "the codec's bytes differ from Python's";

    Run([&] {
        buffer_seek(buffer, 0, 0);
        // Mismatches are counted so that one wrong sequence length, which shifts every later read,
        // gives one failure and not a million.
        int64_t mismatches = 0;
        for (int64_t cp = 0; cp <= kLast; ++cp) {
            if (game::__dozadovi_buffer_read_unicode(buffer).Int64() != cp) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(buffer_tell(buffer).Int64(), written);
        buffer_delete(buffer);
    });
}

TEST_F(DozadoviMisc, ReadingPeekingAndLoneBytes)
{
    Run([] {
        Value buffer = buffer_create(16, buffer_grow, 1);
        const struct {
            int64_t cp;
            int bytes;
        } table[] = {{0x41, 1}, {0xE9, 2}, {0x20AC, 3}, {0x1F600, 4}};
        // The sequences take 1, 2, 3 and 4 bytes, so they start at offsets 0, 1, 3 and 6 and end
        // at 10. Position 9, used below, is neither a start nor an end, so a peek that moved the
        // position would show.
        for (const auto& row : table) game::__dozadovi_buffer_write_unicode(buffer, integer(row.cp));
        int64_t at = 0;
        for (const auto& row : table) {
            // A peek gives what a read gives, and leaves the position.
            buffer_seek(buffer, 0, 9);
            EXPECT_EQ(game::__dozadovi_buffer_peek_unicode(buffer, at).Int64(), row.cp);
            EXPECT_EQ(buffer_tell(buffer).Int64(), 9);
            buffer_seek(buffer, 0, at);
            Value cp = game::__dozadovi_buffer_read_unicode(buffer);
            EXPECT_EQ(cp.Int64(), row.cp);
            // A one-byte code point is a real, a longer one an integer.
            EXPECT_EQ(cp.IsReal(), row.bytes == 1);
            EXPECT_EQ(buffer_tell(buffer).Int64() - at, row.bytes);
            at += row.bytes;
        }
        // Bytes that begin no sequence come back as themselves.
        buffer_seek(buffer, 0, 0);
        // These two bytes replace the "A" and the lead byte of the next sequence. Each must be
        // read alone, without drawing in the bytes behind it.
        buffer_write(buffer, buffer_u8, 0x80);
        buffer_write(buffer, buffer_u8, 0xFF);
        buffer_seek(buffer, 0, 0);
        EXPECT_EQ(game::__dozadovi_buffer_read_unicode(buffer).Real(), 128);
        EXPECT_EQ(game::__dozadovi_buffer_read_unicode(buffer).Real(), 255);
        EXPECT_EQ(buffer_tell(buffer).Int64(), 2);
        buffer_delete(buffer);
    });
}

// The parser's own peek at the code under the position (each text it reads
// ends in zero bytes) gives what the script's peek gives, overlong and stray
// bytes included, and leaves the position where it was.
TEST_F(DozadoviMisc, TheParsersPeekIsTheScriptsPeek)
{
    Run([] {
        // C1 9B and E0 81 9B are overlong: their payload bits, 1 << 6 | 0x1B, make 0x5B, the code
        // of "[". E2 82 and F0 break off before their sequence is complete.
        const std::vector<std::vector<int>> texts = {
            {'A'}, {'['}, {'[', '['}, {0xC3, 0xA9}, {0xE2, 0x82, 0xAC}, {0xF0, 0x9F, 0x98, 0x80},
            {0xC1, 0x9B}, {0xE0, 0x81, 0x9B}, {0x80}, {0xFF}, {0xF8, 'x'}, {0xE2, 0x82}, {0xF0}, {},
        };
        for (const std::vector<int>& bytes : texts) {
            Value buffer = buffer_create(16, buffer_grow, 1);
            // The leading byte puts the text at offset 1, so a peek that read from the buffer's
            // start would return "z".
            buffer_write(buffer, buffer_u8, 'z');
            for (int b : bytes) buffer_write(buffer, buffer_u8, b);
            // The zeros give the cut-off sequences and the empty text defined bytes to read after
            // their end.
            buffer_write(buffer, game::dz::gen::buffer_u64, 0);
            buffer_seek(buffer, 0, 1);
            const int64_t expected = game::__dozadovi_buffer_peek_unicode(buffer, 1).Int64();
            EXPECT_EQ(game::dz::gen::PeekCode(buffer), expected) << bytes.size();
            EXPECT_EQ(buffer_tell(buffer).Int64(), 1);
            buffer_delete(buffer);
        }
    });
}

// The generator is r' = (48271 r mod (2^31 - 1)) over 2^31 worked in doubles,
// so each result follows from the one before it exactly.
TEST_F(DozadoviMisc, RandomNumbersFollowTheirRecurrenceInRange)
{
    Run([] {
        double previous = game::__dozadovi_random().Real();
        for (int i = 0; i < 200; ++i) {
            const double next = game::__dozadovi_random().Real();
            EXPECT_GE(next, 0);
            EXPECT_LT(next, 1);
            // Multiplying by 2^31 restores the integer state without rounding, and 48271 times it
            // stays near 1.04e14, well below 2^53. The product and remainder are therefore exact
            // and can be compared with EXPECT_EQ. The largest remainder, 2^31 - 2, keeps the
            // result below 1.
            EXPECT_EQ(next, std::fmod(48271.0 * (previous * 2147483648.0), 2147483647.0) / 2147483648.0);
            previous = next;
        }
    });
}

TEST_F(DozadoviMisc, ArraySearchAndKrutidevTags)
{
    Run([] {
        Value array = Array(1, 2, 2);
        // The value stands at 1 and 2, and the first place wins.
        EXPECT_EQ(game::__dozadovi_array_find_index(array, 2).Real(), 1);
        EXPECT_EQ(game::__dozadovi_array_find_index(array, 2.000001).Real(), 1) << "within the epsilon";
        EXPECT_EQ(game::__dozadovi_array_find_index(array, 3).Real(), -1);
        EXPECT_EQ(game::__dozadovi_array_find_index(ConstArray(), 1).Real(), -1);
        // An undefined in place of the array counts as nothing found and raises no error.
        EXPECT_EQ(game::__dozadovi_array_find_index(undefined, 1).Real(), -1);
        EXPECT_EQ(game::__dozadovi_array_find_index(Array("a"_s, "b"_s), "b"_s).Real(), 1);

        EXPECT_TRUE(game::__dozadovi_asset_is_krutidev("fnt_krutidev"_s, asset_font).Truth());
        EXPECT_FALSE(game::__dozadovi_asset_is_krutidev("fnt_shouting"_s, asset_font).Truth());
        EXPECT_FALSE(game::__dozadovi_asset_is_krutidev("dozadovi_fallback_font"_s, asset_font).Truth());
    });
}

} // namespace
