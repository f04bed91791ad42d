// Tile sets through the data-file builder and the chunk reader: the fields
// of both record versions, the frame table, the texture-page entry, the
// table's delete and restore around the loaded count, and damaged chunks.

#include <cstring>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "tests/engine/Files/Room/tilemap_test_support.h"

using namespace world_test;

namespace {

// Builds a small data file in memory from Project, loads it, and compares what the tile set table
// returns with what was written. The expected numbers in the tests come from the values set in
// Project. The damage test does not use LoadTiles: it patches bytes of image_ found through
// Payload and reads them again with Reload. Payload points into image_, so it must be called again
// after image_ is rebuilt.
class BackgroundTest : public TileWorldTest {
protected:
    static GameDataProject Project()
    {
        GameDataProject p;
        BackgroundChunkTileSet old;
        old.name = "ts_old";
        old.version = 1;
        // The texture entries are crossed, set 0 using record 1 and set 1 using record 0, so
        // taking the set's own index would give wrong sizes.
        old.textureEntry = 1;
        BackgroundChunkTileSet water;
        water.name = "ts_water";
        water.preload = true;
        water.textureEntry = 0;
        water.tileWidth = 16;
        water.tileHeight = 8;
        water.horizontalSeparator = 2;
        water.verticalSeparator = 3;
        water.borderX = 1;
        water.borderY = 4;
        water.columns = 5;
        water.tileCount = 3;
        water.framesPerTile = 4;
        water.sprite = 6;
        water.frameLength = 100000;
        // Three tiles of four frames need 12 entries. Entry i holds 100 + i, so a wrong index
        // shows in the value read back.
        for (uint32_t i = 0; i < 12; ++i) water.frames.push_back(100 + i);
        p.tileSets = std::vector<BackgroundChunkTileSet>{old, water};
        TexturePageRecord a;
        a.width = 32;
        a.height = 32;
        // This untrimmed size differs from the 32 by 32 above, which shows that GetWidth and
        // GetHeight report the untrimmed one.
        a.untrimmedWidth = 40;
        a.untrimmedHeight = 24;
        TexturePageRecord b;
        b.untrimmedWidth = 7;
        b.untrimmedHeight = 9;
        p.texturePageEntries = std::vector<TexturePageRecord>{a, b};
        return p;
    }

    // The payload of the image's BGND chunk.
    uint8_t* Payload()
    {
        // Starts past the 8-byte outer header, then moves on by each chunk's 8-byte header plus
        // the size stored at offset 4. The condition keeps that header inside the image; with no
        // BGND chunk the result is null.
        for (size_t at = 8; at + 8 <= image_.size();) {
            uint32_t size = 0;
            std::memcpy(&size, &image_[at + 4], 4);
            if (std::memcmp(&image_[at], "BGND", 4) == 0) return &image_[at + 8];
            at += 8 + size;
        }
        return nullptr;
    }

    // Reads the image again after a change to its bytes; the error text.
    std::string Reload()
    {
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        ChunkTable_Register("BGND", BGND_Load);
        std::string error;
        // GEN8 is read before the rest, and a failed step skips the later ones. An empty text
        // means no step reported an error.
        if (Form_Open(&error) && ChunkTable_Read("GEN8", &error)) ChunkTable_ReadRemaining(&error);
        return error;
    }
};

TEST_F(BackgroundTest, BothRecordVersionsRoundTripThroughTheBuilder)
{
    LoadTiles(Project());
    ASSERT_EQ(Background_Count(), 2);
    EXPECT_EQ(Background_GetLoadedCount(), 2);
    EXPECT_STREQ(Background_GetName(0), "ts_old");
    EXPECT_EQ(Background_FindByName("ts_water"), 1);
    EXPECT_EQ(Background_FindByName("TS_WATER"), -1);

    const CBackground* old = Background_Get(0);
    EXPECT_EQ(old->tile_count, 0);
    EXPECT_EQ(old->frame_count, 0);
    EXPECT_EQ(old->sprite_index, -1);
    EXPECT_EQ(old->GetWidth(), 7);
    EXPECT_EQ(old->GetHeight(), 9);

    const CBackground* water = Background_Get(1);
    EXPECT_TRUE(water->m_Preload);
    EXPECT_EQ(water->GetWidth(), 40);
    EXPECT_EQ(water->GetHeight(), 24);
    EXPECT_EQ((std::vector<int32_t>{water->tile_width, water->tile_height, water->tile_horizontal_separator,
                                    water->tile_vertical_separator, water->tile_border_x, water->tile_border_y,
                                    water->tile_columns, water->frame_count, water->tile_count, water->sprite_index}),
              (std::vector<int32_t>{16, 8, 2, 3, 1, 4, 5, 4, 3, 6}));
    EXPECT_EQ(water->m_FrameLength, 100000);
    // The entry is the texture-page chunk's own record.
    EXPECT_EQ(water->GetTexture(), static_cast<int64_t>(reinterpret_cast<uintptr_t>(TPAG_Get(0))));
}

TEST_F(BackgroundTest, TheFrameTableIsIndexedByTileAndFrameAndNothingOutsideIt)
{
    LoadTiles(Project());
    const CBackground* water = Background_Get(1);
    // Tile 2's third frame of a 4-frame set is entry 10.
    EXPECT_EQ(water->FrameEntry(2, 2), 110u);
    EXPECT_EQ(water->FrameEntry(0, 0), 100u);
    EXPECT_EQ(water->FrameEntry(3, 0), 0u);
    EXPECT_EQ(water->FrameEntry(0x7FFFF, 0), 0u);
    // Frame 4 of tile 0 would land on entry 4, which exists but belongs to tile 1, so the frame
    // number needs its own bound besides the table's length.
    EXPECT_EQ(water->FrameEntry(0, 4), 0u);
    EXPECT_EQ(Background_Get(0)->FrameEntry(0, 0), 0u);
}

TEST_F(BackgroundTest, DeleteAndRestoreFollowTheLoadedCount)
{
    LoadTiles(Project());
    EXPECT_TRUE(Background_Delete(1));
    EXPECT_FALSE(Background_Exists(1));
    EXPECT_STREQ(Background_GetName(1), "<undefined>");
    EXPECT_FALSE(Background_Delete(1));
    Background_Restore(1);
    ASSERT_TRUE(Background_Exists(1));
    EXPECT_STREQ(Background_GetName(1), "ts_water");
    EXPECT_EQ(Background_Get(1)->FrameEntry(2, 2), 110u);

    const int32_t added = Background_Add(new CBackground(), "ts_made");
    EXPECT_EQ(added, 2);
    EXPECT_TRUE(Background_Delete(added));
    // Index 2 is not below the loaded count of 2, so there is no loaded record to bring back and
    // the slot stays empty.
    Background_Restore(added);
    EXPECT_FALSE(Background_Exists(added));
    std::vector<int32_t> ids;
    Background_ListIds(&ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 1}));
}

// A name looked up while its tile set was taken out must be found again once
// it is back at the same index, though no table grew meanwhile.
TEST_F(BackgroundTest, TheAssetRegistryNamesLoadedTileSetsAcrossDeleteAndRestore)
{
    LoadTiles(Project());
    int32_t kind = -1;
    EXPECT_EQ(Asset_FindByName("ts_water", &kind), 1);
    EXPECT_EQ(kind, 13);
    EXPECT_STREQ(Asset_GetName(0, 13), "ts_old");
    EXPECT_STREQ(RValueString::Text(Call("tileset_get_name", {Num(1)}).pStr), "ts_water");

    ASSERT_TRUE(Background_Delete(1));
    EXPECT_EQ(Asset_FindByName("ts_water", &kind), -1);
    EXPECT_STREQ(RValueString::Text(Call("tileset_get_name", {Num(1)}).pStr), "<undefined>");
    Background_Restore(1);
    EXPECT_EQ(Asset_FindByName("ts_water", &kind), 1);
    EXPECT_EQ(kind, 13);
}

TEST_F(BackgroundTest, DamagedChunksAreRefusedNamingTheChunk)
{
    // Field 56 holds the tile count: 1000 tiles of 4 frames would need 4000 table entries where 12
    // were written. 0x7FFFFFF0 is a multiple of 4, so it fails on range, while 3 lies inside the
    // image and fails on alignment.
    const struct {
        const char* what;
        uint32_t recordField; // 0: the offset table entry itself
        uint32_t value;
    } cases[] = {
        {"frame table past the chunk", 56, 1000},
        {"more tiles than an int holds", 56, 0x80000000u},
        {"entry outside the data", 16, 0x7FFFFFF0u},
        {"entry on an odd offset", 16, 3},
    };
    for (const auto& c : cases) {
        image_ = GameDataProject_Build(Project());
        uint8_t* payload = Payload();
        ASSERT_NE(payload, nullptr);
        uint32_t record = 0;
        // Skips the 4-byte count and the first offset to reach the offset of ts_water. Offsets
        // count from the start of the image.
        std::memcpy(&record, payload + 8, 4);
        std::memcpy(&image_[record + c.recordField], &c.value, 4);
        const std::string error = Reload();
        EXPECT_NE(error.find("BGND"), std::string::npos) << c.what << ": " << error;
    }
    image_ = GameDataProject_Build(Project());
    // The first slot of the offset table now leads past the image, so no record can be read
    // through it.
    const uint32_t pastEnd = 0x7FFFFFF0u;
    std::memcpy(Payload() + 4, &pastEnd, 4);
    EXPECT_NE(Reload().find("BGND"), std::string::npos);
}

} // namespace
