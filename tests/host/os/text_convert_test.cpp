#include "host/os/TextConvert.h"

#include <gtest/gtest.h>

TEST(HostText, ValidTextRoundTrips)
{
    const std::string samples[] = {
        "",
        "plain ascii",
        "caf\xC3\xA9",                         // U+00E9
        "\xE2\x82\xAC 100",                   // U+20AC
        "\xF0\x9F\x98\x80",                   // U+1F600, a surrogate pair in UTF-16
        "\xF4\x8F\xBF\xBF",                   // U+10FFFF, the last code point
        "\xEF\xBF\xBF",                       // U+FFFF
        std::string("nul\0inside", 10),
    };
    for (const std::string& s : samples) {
        std::u16string wide = HostText_Utf8ToUtf16(s);
        EXPECT_EQ(HostText_Utf16ToUtf8(wide), s);
    }
    EXPECT_EQ(HostText_Utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
    EXPECT_EQ(HostText_Utf8ToUtf16("caf\xC3\xA9\xE2\x82\xAC"), std::u16string(u"caf\u00E9\u20AC"));
}

TEST(HostText, InvalidUtf8BecomesReplacementPerMaximalSubpart)
{
    struct Case {
        std::string in;
        std::u16string out;
    };
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},                        // stray continuation byte
        {"\xC3", u"\uFFFD"},                            // truncated at the end
        {"\xE2\x82z", u"\uFFFDz"},                      // truncated before an ASCII byte
        {"\xF0\x9F\x98", u"\uFFFD"},                    // truncated 4-byte form is one subpart
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                  // overlong '/'
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},        // overlong 3-byte form
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},        // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xF5\xFF", u"\uFFFD\uFFFD"},                  // never-valid bytes
        {"\xE2\x82\xE2\x82\xAC", u"\uFFFD\u20AC"},      // a good sequence after a cut one survives
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostText_Utf8ToUtf16(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(HostText, UnpairedSurrogatesBecomeReplacement)
{
    struct Case {
        std::u16string in;
        std::string out;
    };
    const Case cases[] = {
        {std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},                // lone high at the end
        {std::u16string{char16_t(0xD83D), u'x'}, "\xEF\xBF\xBDx"},            // high before a non-low
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"}, // reversed pair
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostText_Utf16ToUtf8(c.in), c.out);
}

TEST(HostText, DecodeAdvancesAndAppendRejectsNonScalars)
{
    std::string_view text = "\xC3\xA9" "a";
    size_t pos = 0;
    EXPECT_EQ(HostText_DecodeUtf8(text, pos), U'\u00E9');
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(HostText_DecodeUtf8(text, pos), U'a');
    EXPECT_EQ(pos, 3u);

    std::string out;
    HostText_AppendUtf8(out, 0xD800);
    HostText_AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(HostText_Length16(u"abc"), 3u);
    EXPECT_EQ(HostText_Length16(nullptr), 0u);
}
