// The builder's fonts as the manifest describes them: ranges of characters
// in place of one first..last span, and the ranges it refuses; the
// characters of the localisation table's columns a font draws, taken from a
// fallback file where the first lacks them, and a text the fonts cannot
// draw refused with its row and character.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <utility>

#include <string>
#include <vector>

#include "tools/datafile/GameDataProject.h"
#include "tests/support/TempFolders.h"
#include "tools/datawin/Manifest.h"

namespace {

std::string FontProject(const std::string& characters)
{
    return R"({"general": {"room_order": []}, "fonts": [{"name": "fnt_a",
      "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 10, )" +
           characters + "}]}";
}

// The characters of the font's glyphs; characters the face lacks (U+0590 is
// unassigned) are left out as in a first..last span.
TEST(ManifestFonts, RangesGiveTheFontTheirCharacters)
{
    const struct {
        const char* characters;
        std::vector<uint16_t> glyphs;
    } cases[] = {
        {R"("first": 65, "last": 67)", {65, 66, 67}},
        // Hebrew alef and bet, overlapping Latin, and U+0590.
        {R"("ranges": [[1488, 1489], [65, 66], [66, 66], [1424, 1424]])", {65, 66, 0x5D0, 0x5D1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters);
        GameDataProject project;
        std::string error;
        ASSERT_TRUE(Manifest_Parse(FontProject(c.characters), ".", &project, &error)) << error;
        ASSERT_TRUE(project.fonts.has_value());
        ASSERT_TRUE((*project.fonts)[0].has_value());
        std::vector<uint16_t> glyphs;
        for (const FontChunkGlyph& glyph : (*project.fonts)[0]->glyphs) glyphs.push_back(glyph.ch);
        EXPECT_EQ(glyphs, c.glyphs);
    }
}

TEST(ManifestFonts, AMalformedRangeIsRefused)
{
    for (const char* ranges : {R"("ranges": [[66, 65]])", R"("ranges": [[65]])", R"("ranges": [[65, 70000]])"}) {
        GameDataProject project;
        std::string error;
        EXPECT_FALSE(Manifest_Parse(FontProject(ranges), ".", &project, &error)) << ranges;
        EXPECT_NE(error.find("fonts[0].ranges[0]"), std::string::npos) << error;
    }
}

// A localisation table of three languages beside the manifest: Russian,
// simplified Chinese and Korean texts, one of them formatting a value.
constexpr const char* kTable = "key,en,ru,sch,ko\n"
                               "ui_play,Play,\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0,\xE5\xBC\x80\xE5\xA7\x8B,"
                               "\xEC\x8B\x9C\xEC\x9E\x91\n"
                               "race_go,{0}!,\xD0\x94\xD0\xB0 {0},\xE8\xB7\x91\xEF\xBC\x81,\xEC\xB6\x9C!\n";

std::string TextsProject(const std::string& texts, const std::string& fallback = "")
{
    return R"({"general": {"room_order": []}, "fonts": [{"name": "fnt_a",
      "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 10, "first": 65, "last": 65, "texts": )" +
           texts + (fallback.empty() ? "" : R"(, "fallback": ")" + fallback + "\"") + "}]}";
}

constexpr const char* kWenQuanYi = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

TEST(ManifestFonts, TextsGiveTheFontTheirColumnsCharactersFromTheFallbackWhereTheFileLacksThem)
{
    TempFolder folder;
    std::ofstream(folder.Path() + "/localization.csv") << kTable;
    const struct {
        const char* texts;
        std::set<uint16_t> glyphs;
    } cases[] = {
        // The span's A, then Cyrillic И г р а Д, the space and the value's braces.
        {R"(["ru"])", {'A', ' ', '{', '}', '0', 0x418, 0x433, 0x440, 0x430, 0x414}},
        // Han and the full-width exclamation mark, Hangul: none of them in
        // DejaVu, all in the fallback.
        {R"(["sch", "ko"])", {'A', '!', 0x5F00, 0x59CB, 0x8DD1, 0xFF01, 0xC2DC, 0xC791, 0xCD9C}},
        // Only the rows named.
        {R"([{"languages": ["sch", "ko"], "rows": ["race_go"]}])", {'A', '!', 0x8DD1, 0xFF01, 0xCD9C}},
        {R"(["ru", {"languages": ["ko"], "rows": ["race_go"]}])",
         {'A', ' ', '{', '}', '0', '!', 0x418, 0x433, 0x440, 0x430, 0x414, 0xCD9C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts);
        GameDataProject project;
        std::string error;
        ASSERT_TRUE(Manifest_Parse(TextsProject(c.texts, kWenQuanYi), folder.Path(), &project, &error)) << error;
        std::set<uint16_t> glyphs;
        for (const FontChunkGlyph& glyph : (*project.fonts)[0]->glyphs) {
            glyphs.insert(glyph.ch);
            if (glyph.ch != ' ') {
                EXPECT_GT(glyph.w, 0) << "character " << glyph.ch << " drawn from no file";
            }
        }
        EXPECT_EQ(glyphs, c.glyphs);
    }
}

// Each refusal names where the fault is: the row, the language and the
// character (as itself and as its code) a font cannot draw, or the column
// the table lacks.
TEST(ManifestFonts, ATextTheFontCannotDrawIsRefusedNamingItsRowAndCharacter)
{
    TempFolder folder;
    std::ofstream(folder.Path() + "/localization.csv") << kTable;
    const struct {
        std::string manifest;
        std::vector<std::string> said;
    } cases[] = {
        {TextsProject(R"(["en", "sch"])"),
         {"fonts[0].texts", "row \"ui_play\" (sch)", "\xE5\xBC\x80", "U+5F00", "fnt_a", "DejaVuSans.ttf"}},
        {TextsProject(R"(["ko"])"), {"row \"ui_play\" (ko)", "U+C2DC"}},
        {TextsProject(R"(["jp"])"), {"fonts[0].texts[0]", "no column \"jp\""}},
        {TextsProject(R"([{"languages": ["ru"], "rows": ["ui_play", "ui_quit"]}])"),
         {"fonts[0].texts[0].rows[1]", "no row \"ui_quit\""}},
        {TextsProject(R"([{"languages": ["ru"], "rows": ["ui_play"], "row": "race_go"}])"),
         {"fonts[0].texts[0].row", "unknown key"}},
    };
    for (const auto& c : cases) {
        GameDataProject project;
        std::string error;
        EXPECT_FALSE(Manifest_Parse(c.manifest, folder.Path(), &project, &error)) << c.manifest;
        for (const std::string& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
    }
    // A character beyond the 16 bits a glyph record holds, and a cell that
    // is not UTF-8.
    for (const auto& [cell, said] : {std::pair<std::string, std::string>{"\xF0\x9F\x98\x80", "U+1F600"},
                                     std::pair<std::string, std::string>{"\xE5\xBC", "is not UTF-8"}}) {
        TempFolder odd;
        std::ofstream(odd.Path() + "/localization.csv") << "key,en,ru\nui_play,Play," << cell << "\n";
        GameDataProject project;
        std::string error;
        EXPECT_FALSE(Manifest_Parse(TextsProject(R"(["ru"])", kWenQuanYi), odd.Path(), &project, &error));
        EXPECT_NE(error.find("row \"ui_play\" (ru)"), std::string::npos) << error;
        EXPECT_NE(error.find(said), std::string::npos) << error;
    }
    // Without the table beside the manifest.
    TempFolder empty;
    GameDataProject project;
    std::string error;
    EXPECT_FALSE(Manifest_Parse(TextsProject(R"(["ru"])"), empty.Path(), &project, &error));
    EXPECT_NE(error.find("localization.csv"), std::string::npos) << error;
}

} // namespace
