// The destructible regions on the sample game: a tile layer of the
// destructible tile set at the room origin, regions placed over it as a
// room would place them (stretched with their scale, their origin at their
// box's centre). What they make of the tiles under them (records in order,
// the piece chosen, the cells emptied), boxes that cover less than a tile,
// the multiblock's death callback, and layers without tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/destructibles/RegionNames.h"
#include "tests/game/level/gates/GatesGame.h"
#include "tests/support/ConsoleCapture.h"

namespace gates_test {
namespace {

using namespace kit;
using namespace game::level::regions;

// Each object is built from an engine function's name and is called like that function inside the
// RunOn lambdas below.
Builtin rg_layer_create_b{"layer_create"}, rg_layer_destroy_b{"layer_destroy"}, rg_layer_exists_b{"layer_exists"},
    rg_layer_tilemap_create_b{"layer_tilemap_create"};

// Few enough cells that every one holds a different tile of the set.
constexpr int kCells = 20;

// The tests share one piece of state, the tile layer "Tiles_1", which is looked up by name on each
// access. Engine code goes through RunOn, whose result is compared with an empty string; values
// come back through variables the lambdas capture.
class RegionTest : public GatesGame {
protected:
    void SetUp() override
    {
        // The base fixture comes up before the first use of Manager() and, in TearDown, goes down
        // after the last one.
        GatesGame::SetUp();
        // A fresh layer of tiles: cell (i, j) holds tile 1 + i + j * kCells.
        EXPECT_EQ(RunOn(Manager(), [] {
                      // A layer still carrying this name is removed first, so that the lookups by
                      // name in TileAt and EmptyCell find the fresh tiles.
                      if (rg_layer_exists_b("Tiles_1"_s).Truth()) rg_layer_destroy_b("Tiles_1"_s);
                      const Value l = rg_layer_create_b(50, "Tiles_1"_s);
                      // The map starts at the room origin, so cell (i, j) begins at pixel (16 * i,
                      // 16 * j), which is what PlaceRegion counts on.
                      const Value map = rg_layer_tilemap_create_b(l, 0, 0, game::ts_destructible, kCells, kCells);
                      for (int j = 0; j < kCells; ++j)
                          for (int i = 0; i < kCells; ++i) tilemap_set(map, Cell(i, j), i, j);
                  }),
                  "");
    }
    void TearDown() override
    {
        EXPECT_EQ(RunOn(Manager(), [] {
                      if (rg_layer_exists_b("Tiles_1"_s).Truth()) rg_layer_destroy_b("Tiles_1"_s);
                  }),
                  "");
        GatesGame::TearDown();
    }
    // The values run from Cell(0, 0) = 1 to Cell(19, 19) = 400, so none is 0, the value of an
    // emptied cell. Both indices must stay below kCells: Cell(20, 0) would be 21, the same as
    // Cell(0, 1).
    static int Cell(int i, int j) { return 1 + i + j * kCells; }

    // The tile data of a cell of the layer now.
    int TileAt(int i, int j)
    {
        // If the lambda ends before the assignment, -1 is returned, which matches neither an empty
        // cell nor a tile of the layer.
        int v = -1;
        EXPECT_EQ(RunOn(Manager(), [&] { v = tilemap_get(layer_tilemap_get_id("Tiles_1"_s), i, j).Int(); }), "");
        return v;
    }
    void EmptyCell(int i, int j)
    {
        EXPECT_EQ(RunOn(Manager(), [&] { tilemap_set(layer_tilemap_get_id("Tiles_1"_s), 0, i, j); }), "");
    }
    // A region whose box is w x h cells from cell (i, j), on the stage's layer.
    CInstance* PlaceRegion(const Value& object, double i, double j, double w, double h, const Vars& more = {})
    {
        // The scale equals the size in cells, so one unit of scale stands for one 16-pixel tile.
        // The caller's own variables follow the two scales.
        Vars vars = {{&image_xscale_v, w}, {&image_yscale_v, h}};
        vars.insert(vars.end(), more.begin(), more.end());
        // The origin is the box's centre, so half the size is added before converting to pixels. A
        // 3 x 2 box from cell (2, 5) lands at x = (2 + 1.5) * 16 = 56 and y = (5 + 1) * 16 = 96.
        return Place(object, (i + w / 2) * 16, (j + h / 2) * 16, vars);
    }
    // The (row_pos, col_pos, tile_id) of the region's records, in order.
    std::vector<std::vector<double>> Records(CInstance* region)
    {
        std::vector<std::vector<double>> out;
        EXPECT_EQ(RunOn(region, [&] {
                      // The lambda runs on the region, so this reads the region's own list. The
                      // records are copied in list order because the tests compare the order too.
                      const Value list = tiles;
                      for (int32_t k = 0; k < list.ArrayLength(); ++k) {
                          const Value r = list[k];
                          out.push_back({Value(r[row_pos]).Real(), Value(r[col_pos]).Real(), Value(r[tile_id]).Real()});
                      }
                  }),
                  "");
        return out;
    }
    // Instances of object alive now, by id.
    std::vector<CInstance*> All(const Value& object)
    {
        std::vector<CInstance*> out;
        // Inside with, id belongs to the instance being visited. Callers that care about creation
        // order sort by id themselves and do not lean on the order of this visit.
        EXPECT_EQ(RunOn(Manager(), [&] { with(object, [&] { out.push_back(InstanceById(Value(id).Int())); }); }),
                  "");
        return out;
    }
    // Destroys the given blocks together with their solids, so that later counts of the same
    // objects start without them.
    void Forget(const std::vector<CInstance*>& made)
    {
        EXPECT_EQ(RunOn(Manager(), [&] {
                      for (CInstance* i : made) {
                          const Value ref = integer(static_cast<int64_t>(Num(i, id)));
                          with(ref, [] {
                              // Reading through the hash yields undefined when the block has no
                              // such variable, so a block without a solid is passed over in the
                              // same way as one whose solid is noone.
                              const Value s = struct_get_from_hash(self, my_solid);
                              if (!s.IsUndefined() && s != noone) instance_destroy(s);
                          });
                          // The block goes after its solid, because the solid's reference is read
                          // from the block.
                          instance_destroy(ref);
                      }
                  }),
                  "");
    }
};

// Positions are in tiles relative to the region's centre, and row_pos holds the horizontal one.
// With a width of 3 the columns start at -1.5, with a height of 2 the rows start at -1. The first
// record is Cell(2, 5) = 103, the second is the cell below it, Cell(2, 6) = 123, and only then
// comes the next column with 104.
TEST_F(RegionTest, AThreeByTwoMultiblockRegionRecordsColumnByColumn)
{
    CInstance* region = PlaceRegion(game::obj_destructable_region_multiblock, 2, 5, 3, 2);
    ASSERT_NE(region, nullptr);
    const std::vector<std::vector<double>> expected = {
        {-1.5, -1, double(Cell(2, 5))}, {-1.5, 0, double(Cell(2, 6))}, {-0.5, -1, double(Cell(3, 5))},
        {-0.5, 0, double(Cell(3, 6))},  {0.5, -1, double(Cell(4, 5))}, {0.5, 0, double(Cell(4, 6))},
    };
    EXPECT_EQ(Records(region), expected);
    for (int i = 2; i < 5; ++i)
        for (int j = 5; j < 7; ++j) EXPECT_EQ(TileAt(i, j), 0) << i << "," << j;
    // The cells around the box keep their tiles.
    EXPECT_EQ(TileAt(1, 5), Cell(1, 5));
    EXPECT_EQ(TileAt(5, 6), Cell(5, 6));
    EXPECT_EQ(TileAt(3, 4), Cell(3, 4));
    EXPECT_EQ(TileAt(3, 7), Cell(3, 7));

    const std::vector<CInstance*> made = All(game::obj_destructible_multiblock);
    ASSERT_EQ(made.size(), 1u);
    CInstance* m = made[0];
    // The region keeps a reference to the block it made; the later tests reach their multiblock
    // through it.
    EXPECT_EQ(Ref(region, spawned).Int(), static_cast<int32_t>(Num(m, id)));
    EXPECT_EQ(Num(m, x), Num(region, x));
    EXPECT_EQ(Num(m, y), Num(region, y));
    EXPECT_EQ(Num(m, image_xscale_v), 3);
    EXPECT_EQ(Num(m, image_yscale_v), 2);
    EXPECT_TRUE(Ref(m, tileset) == Value(game::ts_destructible));
    // No trigger_inst was given, so the block has no bus to listen to.
    EXPECT_TRUE(Ref(m, signal_bus) == Value(noone));
    EXPECT_TRUE(Truth(m, ignore_cull_test));
    EXPECT_TRUE(Truth(m, has_solid));
    // The block holds as many records as the region scanned, one for each of the 3 * 2 cells.
    EXPECT_EQ(Ref(m, tiles).ArrayLength(), 6);
    EXPECT_TRUE(Ref(m, on_destroy_callback).IsUndefined());
    Forget(made);
}

TEST_F(RegionTest, EmptyCellsAreSkippedAndAnEmptyBoxStillMakesOneMultiblock)
{
    // An L: the top row of a 2 x 2 box loses its right cell.
    EmptyCell(9, 2);
    // The centre lies on the corner shared by the four cells, so the offsets are -1 and 0. The
    // record missing from the expected list is (0, -1), the emptied cell (9, 2).
    CInstance* l_shape = PlaceRegion(game::obj_destructable_region_multiblock, 8, 2, 2, 2);
    ASSERT_NE(l_shape, nullptr);
    const std::vector<std::vector<double>> l_expected = {
        {-1, -1, double(Cell(8, 2))}, {-1, 0, double(Cell(8, 3))}, {0, 0, double(Cell(9, 3))}};
    EXPECT_EQ(Records(l_shape), l_expected);

    // A box lower and narrower than a tile scans nothing; the same cells a
    // second time are empty already.
    const struct {
        // Half a tile from cell (14, 2) is a box 8 pixels wide and high, starting at pixel (224,
        // 32) and lying wholly inside that cell.
        const char* name;
        double i, j, w, h;
    } cases[] = {{"half a tile", 14, 2, 0.5, 0.5}, {"cells taken already", 8, 2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is taken as a difference because the L's block, and then the first case's,
        // stay alive until the end of the test.
        const size_t before = All(game::obj_destructible_multiblock).size();
        CInstance* region = PlaceRegion(game::obj_destructable_region_multiblock, c.i, c.j, c.w, c.h);
        ASSERT_NE(region, nullptr);
        EXPECT_TRUE(Records(region).empty());
        EXPECT_EQ(All(game::obj_destructible_multiblock).size(), before + 1);
        EXPECT_NE(Ref(region, spawned), Value(noone));
    }
    // The small box lay over this tile but did not take it.
    EXPECT_EQ(TileAt(14, 2), Cell(14, 2));
    Forget(All(game::obj_destructible_multiblock));
}

TEST_F(RegionTest, OneTileRegionCoversItsTile)
{
    // The engine's box of a one-tile region runs from the tile's first
    // pixel to its last: it covers that one cell.
    CInstance* region = PlaceRegion(game::obj_destructable_region_multiblock, 6, 9, 1, 1);
    ASSERT_NE(region, nullptr);
    // Both counts must come out as 1 although the pixels 96 and 111 at the ends of the box are
    // only 15 apart, less than a full tile.
    EXPECT_EQ(Num(region, rowt), 1);
    EXPECT_EQ(Num(region, colt), 1);
    // Half of one tile to the left of and above the centre is -0.5 on both axes.
    const std::vector<std::vector<double>> expected = {{-0.5, -0.5, double(Cell(6, 9))}};
    EXPECT_EQ(Records(region), expected);
    EXPECT_EQ(TileAt(6, 9), 0);
    Forget(All(game::obj_destructible_multiblock));
}


// The callback and its arguments are given to the region, while it is the multiblock that dies.
// The second case changes args_list on the region after the block was made and expects 2 onions,
// so the arguments have to be read from the region at the time of death.
TEST_F(RegionTest, TheMultiblocksDeathRunsTheRoomsCallbackWithTheRegionsArguments)
{
    const struct {
        const char* name;
        bool callback;
        Value args_later; // undefined: the arguments the room gave stay
        int onions;
    } cases[] = {
        {"five onions", true, Value(), 5},
        {"arguments changed after creation", true, ConstArray(2, 1), 2},
        {"no callback", false, Value(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vars vars;
        if (c.callback) {
            vars.push_back({&on_destroy_callback, Value(game::spawn_dropped_onions)});
            vars.push_back({&args_list, ConstArray(5, 1)});
        }
        // Each case uses the same two cells, so only the first one finds tiles there. The later
        // ones still get a block, since a region over empty cells makes one too.
        CInstance* region = PlaceRegion(game::obj_destructable_region_multiblock, 16, 16, 2, 1, vars);
        ASSERT_NE(region, nullptr);
        if (!c.args_later.IsUndefined()) {
            EXPECT_EQ(RunOn(region, [&] { args_list = c.args_later; }), "");
        }
        CInstance* m = InstanceById(Ref(region, spawned).Int());
        ASSERT_NE(m, nullptr);
        // Onions are counted as a difference around the death, so only those the callback dropped
        // in this case matter.
        const int before = Count(game::obj_onion_dropped);
        // Setting the state only marks the block as dead; the callback's effect is looked for
        // after the following step.
        EXPECT_EQ(RunOn(m, [] { death_state = integer(DEAD); }), "");
        ASSERT_TRUE(Step(1));
        EXPECT_EQ(Count(game::obj_onion_dropped) - before, c.onions);
        // The dropped onions are removed here because Forget takes care of the block and its solid
        // alone.
        EXPECT_EQ(RunOn(Manager(), [] { instance_destroy(game::obj_onion_dropped); }), "");
        Forget({m});
    }
}


TEST_F(RegionTest, ATileInCellThreeFiveBecomesAFacadeAtItsCentre)
{
    CInstance* region = PlaceRegion(game::obj_destructable_region, 3, 5, 1, 1);
    ASSERT_NE(region, nullptr);
    const std::vector<CInstance*> made = All(game::obj_destructible_facade_block);
    ASSERT_EQ(made.size(), 1u);
    CInstance* f = made[0];
    // The centre of cell (3, 5): 3 * 16 + 8 = 56 and 5 * 16 + 8 = 88.
    EXPECT_EQ(Num(f, x), 56);
    EXPECT_EQ(Num(f, y), 88);
    EXPECT_EQ(TileAt(3, 5), 0);
    EXPECT_EQ(Num(f, tile_id), Cell(3, 5));
    EXPECT_TRUE(Ref(f, tileset) == Value(game::ts_destructible));
    EXPECT_TRUE(Truth(f, ignore_cull_test));
    EXPECT_TRUE(Truth(f, has_solid));
    EXPECT_TRUE(Ref(f, layer) == Ref(region, layer));
    Forget(made);
}

TEST_F(RegionTest, ARegionMakesAFacadePerTileColumnByColumn)
{
    // One of the six cells is emptied beforehand, so five facades are expected and the middle
    // column has only its upper one.
    EmptyCell(3, 6);
    CInstance* region = PlaceRegion(game::obj_destructable_region, 2, 5, 3, 2);
    ASSERT_NE(region, nullptr);
    std::vector<std::vector<double>> made;
    for (CInstance* f : All(game::obj_destructible_facade_block))
        made.push_back({Num(f, id), Num(f, x), Num(f, y), Num(f, tile_id)});
    // The id is the first element of each row, so sorting puts the facades in the order of their
    // ids, and the comparison below checks the order of creation. The id itself is then dropped,
    // as its value is not predictable.
    std::sort(made.begin(), made.end());
    std::vector<std::vector<double>> placed;
    for (const auto& m : made) placed.push_back({m[1], m[2], m[3]});
    const std::vector<std::vector<double>> expected = {
        {40, 88, double(Cell(2, 5))}, {40, 104, double(Cell(2, 6))}, {56, 88, double(Cell(3, 5))},
        {72, 88, double(Cell(4, 5))}, {72, 104, double(Cell(4, 6))},
    };
    EXPECT_EQ(placed, expected);
    // A second region over the same cells finds them empty.
    CInstance* again = PlaceRegion(game::obj_destructable_region, 2, 5, 3, 2);
    ASSERT_NE(again, nullptr);
    // Still five: the second region added none, and those of the first one are untouched.
    EXPECT_EQ(All(game::obj_destructible_facade_block).size(), expected.size());
    Forget(All(game::obj_destructible_facade_block));
}



TEST_F(RegionTest, ThePieceKindFollowsTriggerBeforeSteel)
{
    CInstance* button = MakeButton();
    ASSERT_NE(button, nullptr);
    // The same reference serves as the trigger handed to the region and as the signal_bus expected
    // on the piece.
    const Value b = instance_ref(static_cast<int32_t>(Num(button, id)));
    const struct {
        const char* name;
        Vars vars;
        Value facade, multiblock;
    } cases[] = {
        {"plain", {}, game::obj_destructible_facade_block, game::obj_destructible_multiblock},
        {"steel", {{&is_steel, true}}, game::obj_destructible_steel_facade_block,
         game::obj_destructible_steel_multiblock},
        {"on a button", {{&trigger_inst, b}}, game::obj_destructible_triggered_facade_block,
         game::obj_destructible_triggered_multiblock},
        {"on a button, over steel", {{&trigger_inst, b}, {&is_steel, true}},
         game::obj_destructible_triggered_facade_block, game::obj_destructible_triggered_multiblock},
    };
    double column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain case has no variables and "steel" is the one name beginning with 's'; both
        // expect noone. A new case whose name begins with 's' would fall under this rule as well,
        // even with a trigger.
        const Value bus = c.vars.empty() || c.name[0] == 's' ? Value(noone) : b;
        PlaceRegion(game::obj_destructable_region, column, 14, 1, 1, c.vars);
        const std::vector<CInstance*> facades = All(c.facade);
        ASSERT_EQ(facades.size(), 1u);
        EXPECT_EQ(Num(facades[0], x), column * 16 + 8);
        EXPECT_TRUE(Ref(facades[0], signal_bus) == bus);
        // The last two cases expect the same kind of facade, so leaving this one alive would make
        // the next count 2.
        Forget(facades);

        // The multiblock region sits two rows above the facade region, on tiles that one has not
        // taken.
        CInstance* region = PlaceRegion(game::obj_destructable_region_multiblock, column, 12, 1, 1, c.vars);
        ASSERT_NE(region, nullptr);
        CInstance* m = InstanceById(Ref(region, spawned).Int());
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(Ref(m, object_index) == c.multiblock);
        EXPECT_TRUE(Ref(m, signal_bus) == bus);
        Forget({m});
        // Moving on by two columns gives each case fresh tiles.
        column += 2;
    }
}

TEST_F(RegionTest, ALayerWithoutTilesIsSaidAndChangesNothing)
{
    const Value facades = game::obj_destructable_region, multiblocks = game::obj_destructable_region_multiblock;
    for (const Value& object : {facades, multiblocks}) {
        // The capture has to exist before the region does, since the message is expected from the
        // region's creation.
        ConsoleCapture console;
        CInstance* region = PlaceRegion(object, 2, 2, 2, 2, {{&layer_id, "NoSuchLayer"_s}});
        ASSERT_NE(region, nullptr);
        EXPECT_TRUE(ConsoleCapture::Contains("NoSuchLayer")) << ConsoleCapture::Text();
        EXPECT_TRUE(All(game::obj_destructible_facade_block).empty());
        EXPECT_TRUE(All(game::obj_destructible_multiblock).empty());
        // Only the multiblock region is asked for spawned, and without tiles it must still be
        // noone. This differs from an existing layer with empty cells, where a block is made.
        if (object == multiblocks) {
            EXPECT_TRUE(Ref(region, spawned) == Value(noone));
        }
        // The first and last cell of the 2 x 2 box on the real layer keep their tiles, so the
        // unknown name did not fall back to "Tiles_1".
        EXPECT_EQ(TileAt(2, 2), Cell(2, 2));
        EXPECT_EQ(TileAt(3, 3), Cell(3, 3));
    }
}

} // namespace
} // namespace gates_test
