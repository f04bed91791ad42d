// The builder's fonts as the manifest describes them: ranges of characters
// in place of one first..last span, and the ranges it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/datafile/GameDataProject.h"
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

} // namespace
