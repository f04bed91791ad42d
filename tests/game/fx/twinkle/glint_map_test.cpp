// The glint map glint_room builds from a room's tile layers, against an
// independent flood-fill model; its bounds; and the surface glint_begin
// makes from it, again after a device reset.

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Frame.h"
#include "game/fx/TwinkleNames.h"
#include "gen/CodeUnits.h"
#include "tests/game/fx/twinkle/TwinkleGame.h"

namespace glint_map_test {

using namespace kit;
using namespace game::twinkle;
using namespace twinkle_test;

std::string Hex(const std::string& bytes)
{
    std::string out;
    char digits[3];
    for (unsigned char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        out += digits;
    }
    return out;
}

const Builtin layer_get_id{"layer_get_id"}, layer_get_script_begin{"layer_get_script_begin"},
    layer_get_script_end{"layer_get_script_end"}, surface_exists{"surface_exists"};

// A layer's begin script by the name the model reads.
Value BeginScript(const std::string& name)
{
    if (name == "glint_begin") return game::glint_begin;
    if (name == "asm_begin") return game::asm_begin;
    if (name == "cloud_begin_0") return game::cloud_begin_0;
    if (name == "twinkle_begin") return game::twinkle_begin;
    return Value(-1);
}

struct LayerCase {
    TileLayer tiles;
    std::string begin = "none";
};

class GlintMap : public TwinkleGame {
protected:
    // Starts a room of that size with the layers, hooks their begin scripts
    // and runs glint_room; whether it ran without a script error.
    bool Build(int32_t width, int32_t height, const std::vector<LayerCase>& layers)
    {
        Room().width = static_cast<uint32_t>(width);
        Room().height = static_cast<uint32_t>(height);
        for (const LayerCase& layer : layers) AddTileLayer(layer.tiles);
        if (!StartGame()) return false;
        const std::string error = Run([&] {
            for (const LayerCase& layer : layers) {
                if (layer.begin == "none") continue;
                layer_script_begin(layer_get_id(Value::String(layer.tiles.name)), BeginScript(layer.begin));
            }
            game::glint_room();
        });
        EXPECT_EQ(error, "");
        return error.empty();
    }
    std::string MapHex()
    {
        std::string hex;
        Run([&] { hex = Value(glint_buf) == Value(-1) ? "none" : Hex(BufferBytes(glint_buf)); });
        return hex;
    }
    // The model's map for the same description.
    std::string ModelHex(int32_t width, int32_t height, const std::vector<LayerCase>& layers)
    {
        std::string text = std::to_string((width + 15) / 16) + " " + std::to_string((height + 15) / 16) + "\n";
        for (const LayerCase& layer : layers) {
            text += "layer " + std::to_string(layer.tiles.tileSet) + " " + layer.begin + " " +
                    std::to_string(layer.tiles.width) + " " + std::to_string(layer.tiles.height) + "\n";
            for (uint32_t cell : layer.tiles.cells) text += std::to_string(cell) + " ";
            text += "\n";
        }
        Folder().Write("grid.txt", text);
        std::string out = RunModel("glint_map.py", Folder().File("grid.txt"));
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    std::string BeginOf(const std::string& layer)
    {
        std::string name;
        Run([&] {
            const Value id = layer_get_id(Value::String(layer));
            const Value begin = layer_get_script_begin(id), end = layer_get_script_end(id);
            for (const char* script : {"glint_begin", "asm_begin", "cloud_begin_0", "twinkle_begin"}) {
                if (begin == BeginScript(script)) name = script;
            }
            if (name.empty()) name = "none";
            if (end == Value(game::glint_end)) name += "/glint_end";
        });
        return name;
    }
};

// Random grids on one to three layers, some of another tile set or with
// another begin script, rooms whose sides are not whole cells, tilemaps
// larger and smaller than the grid.
class GlintMapRandom : public GlintMap, public ::testing::WithParamInterface<int> {};

TEST_P(GlintMapRandom, EqualsTheFloodFillModelByteForByte)
{
    std::mt19937 random(static_cast<uint32_t>(GetParam()));
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const int32_t width = between(20, 420), height = between(20, 260);
    const int32_t cellsAcross = (width + 15) / 16, cellsDown = (height + 15) / 16;
    const char* begins[] = {"none", "none", "glint_begin", "asm_begin", "cloud_begin_0", "twinkle_begin"};
    std::vector<LayerCase> layers(static_cast<size_t>(between(1, 3)));
    for (size_t l = 0; l < layers.size(); ++l) {
        TileLayer& tiles = layers[l].tiles;
        tiles.name = "tiles_" + std::to_string(l);
        tiles.tileSet = between(0, 3) == 0 ? between(0, 1) : 2;
        tiles.width = cellsAcross + between(-3, 3);
        tiles.height = cellsDown + between(-3, 3);
        tiles.width = std::max(tiles.width, 1);
        tiles.height = std::max(tiles.height, 1);
        const int density = between(20, 60);
        for (int32_t i = 0; i < tiles.width * tiles.height; ++i) {
            tiles.cells.push_back(between(1, 100) <= density ? static_cast<uint32_t>(between(1, 63)) : 0u);
        }
        layers[l].begin = begins[between(0, 5)];
    }
    // At least one layer qualifies in most cases; the model says which.
    ASSERT_TRUE(Build(width, height, layers));
    const std::string model = ModelHex(width, height, layers);
    EXPECT_EQ(MapHex(), model);
    if (model != "none") {
        EXPECT_EQ(GlobalNumber("glint_w"), cellsAcross);
        EXPECT_EQ(GlobalNumber("glint_h"), cellsDown);
    }
    for (const LayerCase& layer : layers) {
        const bool hooked = layer.tiles.tileSet == 2 &&
                            (layer.begin == "none" || layer.begin == "glint_begin" || layer.begin == "asm_begin");
        EXPECT_EQ(BeginOf(layer.tiles.name), hooked ? "glint_begin/glint_end" : layer.begin) << layer.tiles.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GlintMapRandom, ::testing::Range(1, 13));

TEST_F(GlintMap, SmallRoomCellsClustersAndSeedValues)
{
    // 100 x 40 pixels: 7 x 3 cells. Layer a: cells 1, 2, 3 in a row and a
    // cell (5, 1) touching (4, 0)'s corner only; layer b adds (4, 0) as the
    // right neighbour of cell 3, and (0, 2) alone.
    TileLayer a{"tiles_a", 2, 7, 3, std::vector<uint32_t>(21, 0)};
    a.cells[1] = a.cells[2] = a.cells[3] = 5;
    a.cells[1 * 7 + 5] = 9;
    TileLayer b{"tiles_b", 2, 5, 3, std::vector<uint32_t>(15, 0)};
    b.cells[4] = 1;
    b.cells[2 * 5 + 0] = 3;
    ASSERT_TRUE(Build(100, 40, {{a, "none"}, {b, "asm_begin"}}));
    EXPECT_EQ(GlobalNumber("glint_w"), 7);
    EXPECT_EQ(GlobalNumber("glint_h"), 3);
    std::string bytes;
    Run([&] { bytes = BufferBytes(glint_buf); });
    ASSERT_EQ(bytes.size(), 84u);
    const auto texel = [&](int i) {
        return std::vector<int>{static_cast<unsigned char>(bytes[4 * i]), static_cast<unsigned char>(bytes[4 * i + 1]),
                                static_cast<unsigned char>(bytes[4 * i + 2]),
                                static_cast<unsigned char>(bytes[4 * i + 3])};
    };
    const std::vector<int> seed1{243, 0, 0, 255};
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(texel(i), seed1) << i; // one cluster across both layers
    EXPECT_EQ(texel(12), (std::vector<int>{(((12ull * 2654435761ull) >> 7) & 255), 0, 0, 255})); // corner: its own
    EXPECT_EQ(texel(14), (std::vector<int>{(((14ull * 2654435761ull) >> 7) & 255), 0, 0, 255}));
    EXPECT_EQ(texel(0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(texel(20), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(MapHex(), ModelHex(100, 40, {{a, "none"}, {b, "asm_begin"}}));
}

TEST_F(GlintMap, RoomWithoutAGlintLayerKeepsNoMapAndTheLastSize)
{
    TileLayer plain{"tiles_plain", 0, 4, 4, std::vector<uint32_t>(16, 7)};
    TileLayer clouded{"tiles_clouded", 2, 4, 4, std::vector<uint32_t>(16, 7)};
    ASSERT_TRUE(Build(64, 64, {{plain, "none"}, {clouded, "cloud_begin_0"}}));
    EXPECT_EQ(MapHex(), "none");
    EXPECT_EQ(GlobalNumber("glint_w"), 1);
    EXPECT_EQ(GlobalNumber("glint_h"), 1);
    EXPECT_EQ(BeginOf("tiles_clouded"), "cloud_begin_0");
}

// Cells past 2^53 / 2654435761: the product as a double would round, and
// cell 3393583 would take 63 in place of 62.
TEST_F(GlintMap, ClusterValueIsExactForCellsPastDoublePrecision)
{
    const int32_t across = 2048, row = 3393583 / across, column = 3393583 % across;
    TileLayer far{"tiles_far", 2, column + 1, row + 1,
                  std::vector<uint32_t>(static_cast<size_t>((column + 1) * (row + 1)), 0)};
    far.cells.back() = 4;
    ASSERT_TRUE(Build(across * 16, across * 16, {{far, "none"}}));
    std::string bytes;
    Run([&] { bytes = BufferBytes(glint_buf); });
    ASSERT_EQ(bytes.size(), 4u * across * across);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4 * 3393583]), 62);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4 * 3393583 + 3]), 255);
}

// A room whose size asks for a map beyond any surface gets none, with a
// message, and the game goes on.
TEST_F(GlintMap, RoomTooLargeForAMapGetsNone)
{
    TileLayer tiles{"tiles_big", 2, 4, 4, std::vector<uint32_t>(16, 2)};
    ASSERT_TRUE(Build(2000000000, 2000000000, {{tiles, "none"}}));
    EXPECT_EQ(MapHex(), "none");
    EXPECT_EQ(GlobalNumber("glint_w"), 1);
    EXPECT_TRUE(RunFrames(2));
}

TEST_F(GlintMap, SurfaceIsMadeFromTheBufferAndAgainAfterADeviceReset)
{
    TileLayer tiles{"tiles_glint", 2, 9, 5, std::vector<uint32_t>(45, 0)};
    for (int i : {0, 1, 10, 11, 20, 33, 44}) tiles.cells[static_cast<size_t>(i)] = 6;
    ASSERT_TRUE(Build(9 * 16, 5 * 16, {{tiles, "none"}}));
    EXPECT_EQ(GlobalNumber("glint_surf"), -1); // made on the first Draw only
    ASSERT_TRUE(RunFrames(1));
    std::string map, first, again;
    Run([&] {
        map = BufferBytes(glint_buf);
        ASSERT_TRUE(surface_exists(glint_surf).Truth());
        first = SurfaceBytes(glint_surf, 9, 5);
    });
    EXPECT_EQ(Hex(first), Hex(map));
    EXPECT_TRUE(GR_ResetDevice());
    Run([&] { EXPECT_FALSE(surface_exists(glint_surf).Truth()); });
    ASSERT_TRUE(RunFrames(1));
    Run([&] {
        ASSERT_TRUE(surface_exists(glint_surf).Truth());
        again = SurfaceBytes(glint_surf, 9, 5);
    });
    EXPECT_EQ(Hex(again), Hex(map));
}

} // namespace glint_map_test
