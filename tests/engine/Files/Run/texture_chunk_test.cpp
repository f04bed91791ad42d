// The texture-page and texture chunks: what the builder writes, the readers
// turn into slots and entries tied to them; lying counts and data ranges
// are refused, naming the chunk and the offset, before any slot is made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "tests/engine/Files/Run/datafile_test_support.h"

namespace {

std::string& Logged()
{
    static std::string text;
    return text;
}
void Collect(const char* text) { Logged() += text; }

class TextureChunkTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        DataFile_RegisterTestFunction();
        Logged().clear();
        ConsoleOutputHook = Collect;
    }
    void TearDown() override
    {
        ConsoleOutputHook = nullptr;
        DataFileTest::TearDown();
    }
};

// Page 0: a 2 x 2 "RAW " image; page 1: no data, 64 x 32, scalable, 3 mip
// levels, position 5 in its group. Entries on page 1, page 0 and a page
// the chunk does not have.
GameDataProject TexturedProject()
{
    GameDataProject p = DataFile_FullProject();
    TextureChunkPage stored;
    stored.width = 2;
    stored.height = 2;
    stored.data = TextureChunk_RawImage(2, 2, std::vector<uint8_t>(16, 0xAB));
    TextureChunkPage outside;
    outside.scalable = true;
    outside.mipLevels = 3;
    outside.width = 64;
    outside.height = 32;
    outside.groupPosition = 5;
    p.textures = std::vector<TextureChunkPage>{stored, outside};
    TexturePageRecord a{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1};
    TexturePageRecord b{0, 0, 2, 2, 0, 0, 2, 2, 2, 2, 0};
    TexturePageRecord c{0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 7};
    p.texturePageEntries = std::vector<TexturePageRecord>{a, b, c};
    return p;
}

TEST_F(TextureChunkTest, PagesAndEntriesReadBackTiedToTheSlotsMadeForThem)
{
    const std::vector<uint8_t> bytes = GameDataProject_Build(TexturedProject());
    EXPECT_EQ(bytes, GameDataProject_Build(TexturedProject()));
    std::string error;
    ASSERT_TRUE(Load(bytes, &error)) << error;

    ASSERT_EQ(TXTR_Count(), 2);
    const TextureSlot* stored = GR_Texture_Get(TXTR_TextureId(0));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->pageIndex, 0);
    ASSERT_NE(stored->native, nullptr);
    EXPECT_EQ(stored->native->width, 2);
    EXPECT_EQ(stored->width, 2);
    // The texture decodes from the game data in place.
    EXPECT_TRUE(GameData_Contains(stored->native->source));

    const TextureSlot* outside = GR_Texture_Get(TXTR_TextureId(1));
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->native, nullptr);
    EXPECT_EQ(outside->pageIndex, 1);
    EXPECT_EQ(outside->groupPosition, 5u);
    EXPECT_EQ(outside->mipLevels, 3u);
    EXPECT_EQ(outside->width, 64);
    EXPECT_EQ(outside->nativeHeight, 32);
    EXPECT_FLOAT_EQ(outside->invWidth, 1.0f / 64.0f);

    ASSERT_EQ(TPAG_Count(), 3);
    const TexturePageEntry* a = TPAG_Get(0);
    EXPECT_EQ(a->x, 1);
    EXPECT_EQ(a->untrimmedHeight, 10);
    EXPECT_EQ(a->textureId, TXTR_TextureId(1));
    EXPECT_EQ(TPAG_Get(1)->textureId, TXTR_TextureId(0));
    // An index the texture chunk does not have stays and is reported.
    EXPECT_EQ(TPAG_Get(2)->textureId, 7);
    EXPECT_NE(Logged().find("what!!!!"), std::string::npos);
    EXPECT_EQ(TPAG_Get(3), nullptr);

    // Records are script texture values at their own addresses only.
    const auto address = reinterpret_cast<uintptr_t>(TPAG_Get(1));
    EXPECT_EQ(TexturePageEntry_FromValue(static_cast<int64_t>(address)), TPAG_Get(1));
    EXPECT_EQ(TexturePageEntry_FromValue(static_cast<int64_t>(address + 1)), nullptr);
    EXPECT_EQ(TexturePageEntry_FromValue(static_cast<int64_t>(address + 22 * 5)), nullptr);
}

TEST_F(TextureChunkTest, LyingCountsAndDataRangesAreRefusedBeforeAnySlotIsMade)
{
    std::vector<uint8_t> good = GameDataProject_Build(TexturedProject());
    FormIndex index;
    std::string error;
    ASSERT_TRUE(Form_Walk(good.data(), good.size(), &index, &error)) << error;
    const FormChunk tpag = *index.Find("TPAG");
    const FormChunk txtr = *index.Find("TXTR");
    auto at = [](const char* tag, uint64_t offset) {
        return std::string(tag) + " chunk at offset " + std::to_string(offset) + ":";
    };
    // TXTR entry 0's data offset and size fields.
    const uint64_t offsetField = txtr.offset + 4 + 24;
    const uint64_t sizeField = txtr.offset + 4 + 8;

    struct Case {
        const char* name;
        uint64_t field;
        uint32_t value;
        std::string message;
    };
    const Case cases[] = {
        {"TPAG count", tpag.offset, 0x10000000u, at("TPAG", tpag.offset) + " entry count 268435456"},
        {"TXTR count", txtr.offset, 0x01000000u, at("TXTR", txtr.offset) + " entry count 16777216"},
        {"TXTR data before the chunk", offsetField, 8, at("TXTR", offsetField) + " entry 0: data of"},
        {"TXTR data past the end", offsetField, static_cast<uint32_t>(txtr.offset + txtr.size - 4),
         at("TXTR", offsetField) + " entry 0: data of"},
        {"TXTR size past the end", sizeField, 0xFFFFFF00u, at("TXTR", offsetField) + " entry 0: data of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFile_ResetState();
        std::vector<uint8_t> bytes = good;
        DataFile_PutU32(bytes, c.field, c.value);
        error.clear();
        EXPECT_FALSE(Load(bytes, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(GR_Texture_Count(), 0);
    }
}

} // namespace
