// Tilemaps through their built-ins: tile words, cells by position and by
// pixel at the map's edges, resizing, masks and the index check, the
// wordings of wrong argument counts, creation and destruction, and a
// template room's tilemap read through the target room.

#include <cmath>

#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Tilemap.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "tests/engine/Files/Room/tilemap_test_support.h"

using namespace world_test;

namespace {

// Each test starts with a set of 8 tiles, 16 by 16 pixels each, and a layer named "Ground" in
// room_. Make creates maps on that layer through the built-in, and Element goes round the
// built-ins to the stored cells, so one path can be checked against the other. The layer's own
// offset adds to a map's position: a map made at (10, 20) begins at pixel (15, 17), and the pixel
// tests depend on that sum.
class TilemapTest : public TileWorldTest {
protected:
    void SetUp() override
    {
        // The base goes first because it registers the built-ins that Make calls and empties the
        // result that Call frees before each use.
        TileWorldTest::SetUp();
        // Eight tiles make 0 to 7 the indexes that tilemap_set accepts, so 8 is the first one
        // refused.
        tileSet_ = AddTileSet(16, 16, 8, 1, 0);
        layer_ = Layer_Create(room_, 0, "Ground", LayerKind_Room);
        // One offset is positive and the other negative, so dropping the layer's share or swapping
        // the axes moves the map and shows in the pixel tests.
        layer_->m_XOffset = 5.0f;
        layer_->m_YOffset = -3.0f;
    }

    // A tilemap on the layer at (10, 20); its element id.
    int32_t Make(int32_t width, int32_t height, int32_t tileSet)
    {
        // The built-in answers with a reference: the type sits in the high 32 bits of v64 and the
        // element id in the low 32. Only the low half is returned, and the tests pass it back as a
        // plain number.
        const RValue& r = Call("layer_tilemap_create",
                               {Str("Ground"), Num(10), Num(20), Num(tileSet), Num(width), Num(height)});
        EXPECT_EQ(r.Kind(), uint32_t{KIND_REF});
        EXPECT_EQ(static_cast<int32_t>(r.v64 >> 32), RefType_Tilemap);
        return static_cast<int32_t>(static_cast<uint32_t>(r.v64));
    }

    // Looks in room_ only. A template room's tilemap can have the same id, so a test that needs
    // that one calls Tilemap_Find with the other room.
    CLayerTilemapElement* Element(int32_t id) { return Tilemap_Find(room_, id, false); }

    int32_t tileSet_ = -1;
    CLayer* layer_ = nullptr;
};

// A word holds the tile index in its low 19 bits, with mirror at 0x10000000, flip at 0x20000000
// and rotate at 0x40000000. Reading masks the index, so 0x80001 reads as 1, while writing stores
// 0x80001 whole. Emptiness looks at the index alone: 0x10000000 counts as empty although its
// mirror bit is set. A switch argument is true only above 0.5, hence the pair 0.5 and 0.6.
TEST_F(TilemapTest, TileWordsKeepTheirFlagsAndTheIndexIsNotMasked)
{
    const struct {
        const char* name;
        std::vector<double> args;
        double expected;
    } cases[] = {
        {"tile_set_index", {double(0x30000005), 7}, double(0x30000007)},
        {"tile_set_index", {0, double(0x80001)}, double(0x80001)},
        {"tile_get_index", {double(0x80001)}, 1},
        {"tile_set_empty", {double(0x30000005)}, double(0x30000000)},
        {"tile_set_flip", {double(0x20000000), 0.5}, 0},
        {"tile_set_flip", {0, 0.6}, double(0x20000000)},
        {"tile_set_mirror", {1, 1}, double(0x10000001)},
        {"tile_set_rotate", {1, 1}, double(0x40000001)},
        {"tile_get_empty", {double(0x10000000)}, 1},
        {"tile_get_empty", {5}, 0},
        {"tile_get_mirror", {double(0x10000000)}, 1},
        {"tile_get_flip", {double(0x10000000)}, 0},
        {"tile_get_rotate", {double(0x40000000)}, 1},
        // Bit 31 makes a computed word negative; reading the index still works.
        {"tile_set_mirror", {2147483648.0, 1}, -1879048192.0},
        {"tile_get_index", {2147483651.0}, 3},
    };
    // The expected values are whole numbers that a double holds exactly, so plain equality is
    // enough here.
    for (const auto& c : cases) {
        std::vector<RValue> args;
        for (double a : c.args) args.push_back(Num(a));
        EXPECT_EQ(Real(c.name, std::move(args)), c.expected) << c.name;
    }
}

// The messages don't follow one pattern: the tile_get_ functions report themselves with a tilemap_
// prefix, and tilemap_set's text ends in a line break where the others have none. The table pins
// each wording as it is. The last row expects no error, since tilemap_get_global_mask accepts
// surplus arguments.
TEST_F(TilemapTest, WrongArgumentCountsUseTheirOwnWordings)
{
    const struct {
        const char* name;
        int count;
        const char* message;
    } cases[] = {
        {"tilemap_set", 3, "tilemap_set() - wrong number of arguments\n"},
        {"tile_get_empty", 2, "tilemap_tile_get_empty() - wrong number of arguments"},
        {"tile_get_index", 0, "tilemap_tile_get_index() - wrong number of arguments"},
        {"tile_get_flip", 2, "tilemap_tile_get_flip() - wrong number of arguments"},
        {"tile_get_mirror", 2, "tilemap_tile_get_mirror() - wrong number of arguments"},
        {"tile_get_rotate", 2, "tilemap_tile_get_rotate() - wrong number of arguments"},
        {"tilemap_get", 2, "tilemap_get() - wrong number of arguments"},
        {"layer_tilemap_create", 5, "layer_tilemap_create() - wrong number of arguments"},
        {"tile_set_index", 1, "tile_set_index() - wrong number of arguments"},
        {"tilemap_get_global_mask", 3, "<not thrown>"},
    };
    for (const auto& c : cases) {
        std::vector<RValue> args;
        // Zeros will do as values, because it is the number of arguments that each error is about.
        for (int i = 0; i < c.count; ++i) args.push_back(Num(0));
        EXPECT_EQ(Error(c.name, std::move(args)), c.message) << c.name;
    }
}

// There are two kinds of refusal. A position outside the grid gives false without a log entry,
// while an index the tile set doesn't have gives false and logs a message. The index is masked
// only for the comparison; the word that gets stored keeps all its bits.
TEST_F(TilemapTest, CellsAreSetInsideTheGridOnlyAndTheIndexCheckUsesTheMasks)
{
    const int32_t id = Make(4, 3, tileSet_);
    EXPECT_EQ(Real("tilemap_get_width", {Num(id)}), 4);
    EXPECT_EQ(Real("tilemap_get", {Num(id), Num(3), Num(2)}), 0);

    // Index 7 is the last valid one and (3, 2) the last cell of a 4 by 3 grid, so this write
    // touches both upper limits. The mirror and flip bits must not count towards the index.
    Call("tilemap_set", {Num(id), Num(0x30000007), Num(3), Num(2)});
    // The kind is read from result_ directly, because Real would return only the number and hide
    // that the answer is a bool.
    EXPECT_EQ(result_.Kind(), uint32_t{KIND_BOOL});
    EXPECT_EQ(result_.val, 1.0);
    EXPECT_EQ(Real("tilemap_get", {Num(id), Num(3), Num(2)}), double(0x30000007));
    // Outside the grid: false and -1, silently.
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(1), Num(4), Num(0)}), 0.0);
    EXPECT_EQ(Real("tilemap_get", {Num(id), Num(-1), Num(0)}), -1);
    // This check has to come before the refused index below, which does put tilemap_set's name in
    // the log.
    EXPECT_EQ(RuntimeTest::Logged.find("tilemap_set"), std::string::npos);

    // Index 8 equals the tile count: refused.
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(8), Num(0), Num(0)}), 0.0);
    EXPECT_NE(RuntimeTest::Logged.find("tilemap_set() - tile index outside tile set size"), std::string::npos);
    // The refused write must leave the cell as it was created, at 0.
    EXPECT_EQ(Real("tilemap_get", {Num(id), Num(0), Num(0)}), 0);

    // With tile mask 0x7FFF0, 0x80000018 has the masked index 0x10, still too
    // large; 0x80000008 masks to 0 and is stored whole, bit 31 included.
    Call("tilemap_set_mask", {Num(id), Num(0x7FFF0)});
    EXPECT_EQ(Real("tilemap_get_mask", {Num(id)}), double(0x7FFF0));
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(2147483672.0), Num(1), Num(0)}), 0.0);
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(2147483656.0), Num(1), Num(0)}), 1.0);
    EXPECT_EQ(Real("tilemap_get", {Num(id), Num(1), Num(0)}), 2147483656.0);

    // Clearing stores the given word whole in each of the 4 * 3 = 12 cells, even though the mask
    // set above covers neither its low four bits nor its mirror bit.
    Call("tilemap_clear", {Num(id), Num(0x10000003)});
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(Element(id)->m_pCells[i], 0x10000003u);
}

// The global mask is combined with the index before the comparison with the tile count, as the
// tilemap's own mask is. Read back, 0xFFFFFFF0 must be 4294967280 and not -16.
TEST_F(TilemapTest, TheGlobalMaskIsUnsignedAndTakesPartInTheCheck)
{
    const int32_t id = Make(2, 2, tileSet_);
    Call("tilemap_set_global_mask", {Num(0xFFFFFFF0)});
    EXPECT_EQ(Real("tilemap_get_global_mask", {}), double(0xFFFFFFF0u));
    // 0x0F would be out of the set's 8 tiles, but masks to 0.
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(0x0F), Num(0), Num(0)}), 1.0);
    // This mask keeps the low 31 bits, so 0x0F stays 15, which is beyond the 8 tiles, and the
    // write that passed a moment ago is refused.
    Call("tilemap_set_global_mask", {Num(0x7FFFFFFF)});
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(0x0F), Num(0), Num(0)}), 0.0);
}

// The near edges belong to the map and the far edges don't: x runs from 15 up to but excluding 79,
// y from 17 up to but excluding 65.
TEST_F(TilemapTest, PixelsMapToCellsUpToButNotIncludingTheFarEdges)
{
    const int32_t id = Make(4, 3, tileSet_);
    // Each cell holds its own position plus one, so the word read back names the cell: column x
    // and row y give x + y * 4 + 1. No cell holds 0, which a fresh cell would.
    for (int32_t i = 0; i < 12; ++i) Element(id)->m_pCells[i] = static_cast<uint32_t>(i + 1);
    // Cell (0, 0) has its top-left at (10 + 5, 20 - 3); the map is 64 x 48.
    const float left = 15.0f;
    const float top = 17.0f;
    // Four columns of 16 pixels make 64, and three rows make 48.
    const float right = left + 64.0f;
    const float bottom = top + 48.0f;
    const struct {
        float x, y;
        double word;
    } cases[] = {
        {left, top, 1},
        {left - 0.01f, top, -1},
        {right, top, -1},
        {left, bottom, -1},
        {std::nextafter(right, 0.0f), top, 4},
        {left, std::nextafter(bottom, 0.0f), 9},
        {std::nextafter(right, 0.0f), std::nextafter(bottom, 0.0f), 12},
        {left + 16.0f, top + 16.0f, 6},
    };
    // The row just left of the map catches rounding towards zero: -0.01 / 16 would truncate to
    // column 0 instead of falling outside. The last row is 16 pixels in on both axes, so column 1,
    // row 1, word 1 + 4 + 1 = 6.
    for (const auto& c : cases) {
        EXPECT_EQ(Real("tilemap_get_at_pixel", {Num(id), Num(c.x), Num(c.y)}), c.word) << c.x << ", " << c.y;
    }
    // 47.9 / 16 is just under 3, so the column is 2; a position is rounded down, not to the
    // nearest cell.
    EXPECT_EQ(Real("tilemap_get_cell_x_at_pixel", {Num(id), Num(left + 47.9), Num(top)}), 2);
    EXPECT_EQ(Real("tilemap_get_cell_y_at_pixel", {Num(id), Num(left), Num(top + 32.0)}), 2);
    EXPECT_EQ(Real("tilemap_get_cell_x_at_pixel", {Num(id), Num(right), Num(top)}), -1);

    // 20 pixels in is column 1 and 40 pixels down is row 2, which is cell 1 + 2 * 4 = 9 in row
    // order.
    EXPECT_EQ(Real("tilemap_set_at_pixel", {Num(id), Num(7), Num(left + 20), Num(top + 40)}), 1.0);
    EXPECT_EQ(Element(id)->m_pCells[1 + 2 * 4], 7u);
    EXPECT_EQ(Real("tilemap_set_at_pixel", {Num(id), Num(7), Num(right), Num(top)}), 0.0);
}

TEST_F(TilemapTest, AFarEdgeThatRoundsUpStaysInTheLastColumn)
{
    // 1/3 in single precision times a hair under 30 rounds to 10, one past
    // the last column; the cell read is still column 9's.
    const int32_t set = AddTileSet(3, 3, 100, 1, 0);
    // Ten columns of 3 pixels make a map 30 pixels wide, so the x tested below is the last float
    // still inside it.
    const int32_t id = Make(10, 1, set);
    for (int32_t i = 0; i < 10; ++i) Element(id)->m_pCells[i] = static_cast<uint32_t>(i + 1);
    layer_->m_XOffset = -10.0f; // the map starts at x = 0
    const float x = std::nextafter(30.0f, 0.0f);
    // Checks the premise: if this product stopped rounding up to 10, the two reads below would no
    // longer exercise the case.
    EXPECT_EQ(static_cast<int32_t>(std::floor((1.0f / 3.0f) * x)), 10);
    // Both answers are 10 but mean different things. This one is the word in column 9, filled
    // above with 9 + 1; the next is the column number itself, which comes back as the rounded 10.
    EXPECT_EQ(Real("tilemap_get_at_pixel", {Num(id), Num(x), Num(17.0)}), 10);
    EXPECT_EQ(Real("tilemap_get_cell_x_at_pixel", {Num(id), Num(x), Num(17.0)}), 10);
}

// Width and height are set one after the other, so each case passes through two resizes. Cells
// that fit both the old and the new size keep their word, added cells are 0, and a size of zero or
// less becomes 1.
TEST_F(TilemapTest, ResizingKeepsTheTopLeftCellsAndNeverGoesBelowOne)
{
    const struct {
        int32_t width, height;
        int32_t expectWidth, expectHeight;
    } cases[] = {{2, 5, 2, 5}, {0, 0, 1, 1}, {6, 3, 6, 3}, {-4, 3, 1, 3}};
    for (const auto& c : cases) {
        // A new map for each case, so that cells lost in one resize don't affect the next.
        const int32_t id = Make(4, 3, tileSet_);
        for (int32_t i = 0; i < 12; ++i) Element(id)->m_pCells[i] = static_cast<uint32_t>(100 + i);
        Call("tilemap_set_width", {Num(id), Num(c.width)});
        Call("tilemap_set_height", {Num(id), Num(c.height)});
        const CLayerTilemapElement* e = Element(id);
        ASSERT_EQ(e->m_Width, c.expectWidth);
        ASSERT_EQ(e->m_Height, c.expectHeight);
        for (int32_t y = 0; y < e->m_Height; ++y) {
            for (int32_t x = 0; x < e->m_Width; ++x) {
                // The old words were numbered with a row length of 4, while the map is now read
                // with its new width. After resizing to 2 by 5, cell (1, 2) must still hold 100 +
                // 1 + 2 * 4 = 109, though it has moved from position 9 to position 5.
                const uint32_t expected = x < 4 && y < 3 ? static_cast<uint32_t>(100 + x + y * 4) : 0u;
                EXPECT_EQ(e->m_pCells[x + y * e->m_Width], expected) << c.width << "x" << c.height << " at " << x << ", " << y;
            }
        }
    }
}

// Negative and huge sizes raise an error, yet 0 by 0 is accepted and gives a map without cells.
TEST_F(TilemapTest, CreationRefusesImpossibleSizesAndMissingLayers)
{
    EXPECT_NE(Error("layer_tilemap_create", {Str("Ground"), Num(0), Num(0), Num(0), Num(-1), Num(4)}), "<not thrown>");
    // The product is 10,000,000,000 cells. In 32 bits it would wrap to 1,410,065,408, still
    // positive, so testing the product's sign would not catch it.
    EXPECT_NE(Error("layer_tilemap_create", {Str("Ground"), Num(0), Num(0), Num(0), Num(100000), Num(100000)}),
              "<not thrown>");
    EXPECT_EQ(Error("layer_tilemap_create", {Str("nowhere"), Num(0), Num(0), Num(0), Num(1), Num(1)}),
              "layer_tilemap_create() - could not find specified layer in current room\n");
    // An empty map has no cells to read.
    const int32_t id = Make(0, 0, tileSet_);
    // The two built-ins treat an empty map differently: reading raises an error, while writing
    // only logs and returns false.
    EXPECT_EQ(Error("tilemap_get", {Num(id), Num(0), Num(0)}), "tilemap_get() - tilemap element corrupted");
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(1), Num(0), Num(0)}), 0.0);
    EXPECT_NE(RuntimeTest::Logged.find("tilemap_set() - tilemap is 0 by 0, not setting anything"), std::string::npos);
}

// Creation accepts a tile set index that doesn't exist; the error comes later, when a built-in
// needs the tile size.
TEST_F(TilemapTest, PixelBuiltinsNeedATileSet)
{
    const int32_t id = Make(2, 2, 99);
    // Pixel (15, 17) is the map's own top-left corner, so the position can't be what fails here.
    EXPECT_EQ(Error("tilemap_get_at_pixel", {Num(id), Num(15), Num(17)}),
              "tilemap_get_at_pixel() - could not find tileset for this map");
    EXPECT_EQ(Error("tilemap_set_at_pixel", {Num(id), Num(1), Num(15), Num(17)}),
              "tilemap_set_at_pixel() - could not find tileset for this map\n");
    EXPECT_EQ(Error("tilemap_get_tile_width", {Num(id)}), "tilemap_get_tile_width() - could not find tileset for this map");
    // Without a tile set there is nothing to check an index against.
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(5000), Num(0), Num(0)}), 1.0);
}

// A tilemap starts with its tile set's sprite as the collision mask. Another sprite may replace it
// only if width and height are equal; the setter returns 0 when it succeeds.
TEST_F(TilemapTest, ACollisionMaskMustMatchTheTileSetSpritesSize)
{
    const int32_t own = Sprite_AddEmpty("spr_tiles");
    const int32_t same = Sprite_AddEmpty("spr_same");
    const int32_t small = Sprite_AddEmpty("spr_small");
    Sprite_Get(own)->width = 64;
    Sprite_Get(own)->height = 32;
    Sprite_Get(same)->width = 64;
    Sprite_Get(same)->height = 32;
    Sprite_Get(small)->width = 8;
    Sprite_Get(small)->height = 8;
    Background_Get(tileSet_)->sprite_index = own;
    const int32_t id = Make(2, 2, tileSet_);

    EXPECT_EQ(Real("layer_tilemap_get_colmask", {Num(id)}), own);
    EXPECT_EQ(Real("layer_tilemap_set_colmask", {Num(id), Ref(RefType_Sprite, same)}), 0);
    EXPECT_EQ(Real("layer_tilemap_get_colmask", {Num(id)}), same);
    EXPECT_EQ(Error("layer_tilemap_set_colmask", {Num(id), Ref(RefType_Sprite, small)}),
              "layer_tilemap_set_colmask size mismatch, expecting 64 by 32 and received 8 by 8\n");
    // These two check no count; a call without the sprite reads nothing past it.
    EXPECT_EQ(Real("layer_tilemap_set_colmask", {Num(id)}), -1);
    EXPECT_EQ(Real("layer_tilemap_get_colmask", {}), -1);
}

// Names are compared without regard to case, for the layer and for the tilemap alike. Neither map
// matches the layer's name at first, so the position in the list decides; renaming the second one
// then makes it win.
TEST_F(TilemapTest, ALayerIsKnownByTheTilemapNamedLikeItElseByItsLastTilemap)
{
    const int32_t first = Make(1, 1, tileSet_);
    const int32_t second = Make(1, 1, tileSet_);
    // Newer elements go first in the list, so the "last" one is the oldest.
    EXPECT_EQ(Real("layer_tilemap_get_id", {Str("ground")}), first);
    Element(second)->m_pName = "GROUND";
    EXPECT_EQ(Real("layer_tilemap_get_id", {Str("Ground")}), second);
    // The layer may be given by reference as well as by name.
    EXPECT_EQ(Real("layer_tilemap_exists", {Ref(RefType_Layer, layer_->m_ID), Num(first)}), 1);
    EXPECT_EQ(Real("layer_tilemap_get_id", {Str("missing")}), -1);
    EXPECT_NE(RuntimeTest::Logged.find("layer_tilemap_get_id() - specified tilemap not found"), std::string::npos);
}

// Destroying hides the tilemap from the built-ins straight away, before
// Layer_RemovePendingElements has run.
TEST_F(TilemapTest, ATilemapDestroyedInTheCurrentRoomIsGoneAtOnceAndRemovedAtTheFlush)
{
    const int32_t id = Make(2, 2, tileSet_);
    Call("layer_tilemap_destroy", {Num(id)});
    EXPECT_EQ(Real("tilemap_get", {Num(id), Num(0), Num(0)}), -1);
    // A read outside the grid gives -1 too, so the log entry is what shows that the tilemap itself
    // wasn't found.
    EXPECT_NE(RuntimeTest::Logged.find("tilemap_get() - couldn't find specified tilemap"), std::string::npos);
    EXPECT_EQ(Real("layer_tilemap_exists", {Str("Ground"), Num(id)}), 0);
    Layer_RemovePendingElements();
    EXPECT_EQ(Layer_FindElement(room_, id, nullptr), nullptr);
}

// The template room and the running copy each have a tilemap with the same id. The target room
// decides which one a built-in reaches, and a write to one must not show in the other.
TEST_F(TilemapTest, ATemplateTilemapReadsTheWordsItsRunningCopyShows)
{
    GameDataProject project;
    RoomChunkRoom room;
    room.name = "rm_tiles";
    RoomChunkLayer layer;
    layer.name = "Tiles";
    layer.id = 7;
    layer.type = 4;
    layer.tileSet = tileSet_;
    layer.width = 3;
    layer.height = 2;
    // Two rows of three, so word c belongs to column c % 3 and row c / 3. The last word has bit 31
    // set and must read back as a positive number.
    layer.cells = {1, 0x10000002, 3, 4, 5, 0x80000006};
    room.layers.push_back(layer);
    project.rooms = std::vector<RoomChunkRoom>{room};
    LoadTiles(project);
    CRoom* templ = Room_Get(0);
    ASSERT_NE(templ, nullptr);
    room_->CopyFrom(templ, false, false);

    const int32_t id = static_cast<int32_t>(Real("layer_tilemap_get_id", {Str("Tiles")}));
    ASSERT_GE(id, 0);
    std::vector<double> running;
    for (int32_t c = 0; c < 6; ++c) running.push_back(Real("tilemap_get", {Num(id), Num(c % 3), Num(c / 3)}));
    EXPECT_EQ(running, (std::vector<double>{1, double(0x10000002), 3, 4, 5, double(0x80000006)}));

    // From here the built-ins work on the template room, until TearDown sets the target back to
    // -1.
    Layer_SetTargetRoom(0);
    for (int32_t c = 0; c < 6; ++c) {
        EXPECT_EQ(Real("tilemap_get", {Num(id), Num(c % 3), Num(c / 3)}), running[static_cast<size_t>(c)]);
        // This layer has no offset, so the sampled pixel lies one in from the corner of each 16
        // pixel cell.
        EXPECT_EQ(Real("tilemap_get_at_pixel", {Num(id), Num(16.0 * (c % 3) + 1), Num(16.0 * (c / 3) + 1)}),
                  running[static_cast<size_t>(c)]);
    }
    EXPECT_EQ(Real("tilemap_set", {Num(id), Num(7), Num(1), Num(1)}), 1.0);
    const CLayerTilemapElement* templateMap = Tilemap_Find(templ, id, false);
    const CLayerTilemapElement* runningMap = Tilemap_Find(room_, id, false);
    // Without this check the comparisons below could be reading one and the same map twice.
    ASSERT_NE(templateMap, runningMap);
    // Cell (1, 1) is position 1 + 1 * 3 = 4; it held 5 before the write.
    EXPECT_EQ(templateMap->m_pCells[4], 7u);
    EXPECT_EQ(runningMap->m_pCells[4], 5u);
    for (int32_t c : {0, 1, 2, 3, 5}) EXPECT_EQ(templateMap->m_pCells[c], runningMap->m_pCells[c]);
}

} // namespace
