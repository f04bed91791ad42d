// The assembled mesh: its quads and their bytes for a three-cell tilemap
// placed away from the room's origin, the texture corners of rotated,
// mirrored and flipped tiles, a cell's quad rewritten and the buffer made
// again, the mesh of a tilemap without islands, and a placeholder tile set
// that turns assemble mode off with one debug line.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "tests/game/level/reactive_draw/ReactiveDrawGame.h"
#include "tests/support/ConsoleCapture.h"

namespace reactive_draw_test {
namespace mesh_cases {

using namespace kit;

// The switch is bound as asm_on because asm is a C++ keyword; the script variable itself is still
// called "asm", the name Number reads it by.
const Var bake{"bake"}, asm_mk{"asm_mk"}, asm_uv{"asm_uv"}, asm_q{"asm_q"}, asm_up{"asm_up"}, vat{"vat"},
    vb{"vb"}, vbuf{"vbuf"}, tm{"tm"}, cu{"cu"}, cv{"cv"}, asm_on{"asm"};
const Builtin tilemap_x{"tilemap_x"}, tilemap_y{"tilemap_y"}, tilemap_set{"tilemap_set"},
    tilemap_get{"tilemap_get"}, vertex_get_number{"vertex_get_number"}, buffer_get_size{"buffer_get_size"},
    tileset_get_uvs{"tileset_get_uvs"};

// Orientation bits sit far above the tile number, so a cell's value is the two or'ed together.
constexpr uint32_t kMirror = 0x10000000u, kFlip = 0x20000000u, kRotate = 0x40000000u;

// One vertex as it lies in vbuf: position, colour, texture coordinate, the cell's top-left corner,
// then the cell's box as left, top, right, bottom. Positions, corner and box are room pixels.
struct Vertex {
    float x, y;
    uint32_t colour;
    float u, v, cornerX, cornerY, box[4];
};
// Vertices copies raw bytes into this struct, so padding or a changed field would shift each value
// after it.
static_assert(sizeof(Vertex) == 44);

// Only whole vertices are returned; leftover bytes are dropped by the division, so the tests check
// sizes as well. An empty string gives an empty vector without touching memcpy.
std::vector<Vertex> Vertices(const std::string& bytes)
{
    std::vector<Vertex> out(bytes.size() / sizeof(Vertex));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Vertex));
    return out;
}

// Uvs has to run before U or V, because until then the origin and pixel sizes are zero and each
// expected coordinate would be zero too.
class MeshTest : public ReactiveDrawGame {
protected:
    // The tile set's texture rectangle and one pixel in texture units.
    void Uvs()
    {
        RunOn(nullptr, [&] {
            const Value uvs = tileset_get_uvs(game::ts_reactive);
            u0 = uvs[0].get().Real();
            v0 = uvs[1].get().Real();
            // The set is 24 tiles of 16 pixels across, 384 in all, so the rectangle's width
            // divided by 384 is one pixel.
            px = (uvs[2].get().Real() - u0) / 384;
            py = (uvs[3].get().Real() - v0) / 384;
        });
    }
    // The texture coordinate of pixel (a, b) of a tile, a and b 0 or 1 tile.
    double U(int64_t tile, double a) const { return u0 + (static_cast<double>(tile % 24) * 16 + a * 16) * px; }
    // The row comes from integer division: tile 30 is column 6, row 1, so V(30, 1) is v0 + 32 * py
    // and U(30, 0) is u0 + 96 * px.
    double V(int64_t tile, double b) const { return v0 + (static_cast<double>(tile / 24) * 16 + b * 16) * py; }

    double u0 = 0, v0 = 0, px = 0, py = 0;
};

TEST_F(MeshTest, ThreeCellsMakeTwoQuadsInRoomPixels)
{
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)}});
    Uvs();
    double vertices = 0, size = 0;
    std::string bytes;
    // The tilemap is moved before the mesh is built and put back after the bytes are read, so the
    // offset of (32, 48) must show in the vertices.
    ASSERT_EQ(RunOn(layer, [&] {
                  tilemap_x(tm, 32);
                  tilemap_y(tm, 48);
                  bake();
                  asm_mk();
                  vertices = vertex_get_number(vb).Real();
                  size = buffer_get_size(vbuf).Real();
                  bytes = BufferBytes(vbuf);
                  tilemap_x(tm, 0);
                  tilemap_y(tm, 0);
              }),
              "");
    // One entry per cell: its quad's number, or -1 for none. Cell 2 has quad 1, whose bytes start
    // at 1 * 6 * 44 = 264.
    RunOn(layer, [&] { EXPECT_EQ(Numbers(vat), "0 -1 1"); });
    EXPECT_EQ(vertices, 12);
    EXPECT_EQ(size, 12 * 44);
    const std::vector<Vertex> v = Vertices(bytes);
    ASSERT_EQ(v.size(), 12u);
    // Cell 0: the corners in the order of the two triangles.
    const float corners[6][2] = {{32, 48}, {48, 48}, {48, 64}, {32, 48}, {48, 64}, {32, 64}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(v[k].x, corners[k][0]) << k;
        EXPECT_EQ(v[k].y, corners[k][1]) << k;
        EXPECT_EQ(v[k].colour, 0xFFFFFFFFu) << k;
        // Vertices 1, 2 and 4 lie on the right edge and 2, 4 and 5 on the bottom one. The expected
        // double is narrowed because the buffer holds 32-bit floats.
        EXPECT_FLOAT_EQ(v[k].u, static_cast<float>(U(1, k == 1 || k == 2 || k == 4 ? 1 : 0))) << k;
        EXPECT_FLOAT_EQ(v[k].v, static_cast<float>(V(1, k == 2 || k == 4 || k == 5 ? 1 : 0))) << k;
        EXPECT_EQ(v[k].cornerX, 32);
        EXPECT_EQ(v[k].cornerY, 48);
        EXPECT_EQ(std::vector<float>(v[k].box, v[k].box + 4), (std::vector<float>{32, 48, 48, 64}));
    }
    // Cell 2 starts at byte 264: mirrored and flipped, its first corner
    // shows the tile's bottom-right.
    const Vertex& c2 = v[264 / 44];
    // Cell 2 lies at 32 + 2 * 16 = 64. Mirror and flip turn only the texture coordinates; the
    // position stays that of an unturned cell.
    EXPECT_EQ(c2.x, 64);
    EXPECT_EQ(c2.y, 48);
    EXPECT_EQ(c2.colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(c2.u, static_cast<float>(U(1, 1)));
    EXPECT_FLOAT_EQ(c2.v, static_cast<float>(V(1, 1)));
    EXPECT_EQ(c2.cornerX, 64);
    EXPECT_EQ(std::vector<float>(c2.box, c2.box + 4), (std::vector<float>{64, 48, 80, 64}));
}

// The expected values follow a corner into the tile: rotation takes corner 0 to (0, 1), then
// mirroring swaps a and gives (1, 1). Mirroring first would end at (0, 0), so the combined cases
// pin the order.
TEST_F(MeshTest, CornersRotateThenMirrorThenFlip)
{
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)}});
    Uvs();
    ASSERT_EQ(RunOn(layer, [&] { asm_mk(); }), "");
    // The screen corner counts clockwise from the top-left as 0; a and b say which corner of the
    // tile it must show.
    struct Case {
        uint32_t flags;
        int corner;
        double a, b;
    };
    const Case cases[] = {
        {kRotate, 1, 0, 0},         {kRotate, 0, 0, 1},       {kMirror | kFlip, 0, 1, 1}, {0, 2, 1, 1},
        {kMirror, 0, 1, 0},         {kFlip, 0, 0, 1},         {kRotate | kMirror, 0, 1, 1},
        {kRotate | kFlip, 2, 1, 1},
    };
    const int64_t tile = 25;
    for (const Case& c : cases) {
        RunOn(layer, [&] {
            asm_uv(Value(static_cast<double>(tile | c.flags)));
            EXPECT_DOUBLE_EQ(cu[Value(c.corner)].get().Real(), U(tile, c.a)) << c.flags << " corner " << c.corner;
            EXPECT_DOUBLE_EQ(cv[Value(c.corner)].get().Real(), V(tile, c.b)) << c.flags << " corner " << c.corner;
        });
    }
}

TEST_F(MeshTest, ARewrittenCellShowsAfterTheBufferIsMadeAgain)
{
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)}});
    Uvs();
    std::string built, emptied, untouched, refilled;
    double newVb = -1, vertices = 0;
    Value kept;
    ASSERT_EQ(RunOn(layer, [&] {
                  kept = tilemap_get(tm, 2, 0);
                  bake();
                  asm_mk();
                  built = BufferBytes(vbuf);
                  tilemap_set(tm, 0, 2, 0);
                  // asm_q takes a cell number, not a quad number: cell 2 rewrites quad 1, which is
                  // vertices 6 to 11.
                  asm_q(2);
                  emptied = BufferBytes(vbuf);
                  // Cell 1 has no quad (-1 in vat), so this call must leave the bytes alone.
                  asm_q(1);
                  untouched = BufferBytes(vbuf);
                  tilemap_set(tm, 30, 2, 0);
                  asm_q(2);
                  refilled = BufferBytes(vbuf);
                  asm_up();
                  // The handle is read after asm_up, since making the vertex buffer again may
                  // change it.
                  newVb = Value(vb).Real();
                  vertices = vertex_get_number(vb).Real();
                  tilemap_set(tm, kept, 2, 0);
              }),
              "");
    const std::vector<Vertex> before = Vertices(built), empty = Vertices(emptied), full = Vertices(refilled);
    ASSERT_EQ(empty.size(), 12u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(empty[k].colour, 0xFFFFFFFFu) << "cell 0 keeps its tile";
        // An emptied cell keeps its six vertices and is hidden by a colour of zero, so the other
        // quads keep their byte offsets.
        EXPECT_EQ(empty[6 + k].colour, 0u) << k;
        EXPECT_EQ(full[6 + k].colour, 0xFFFFFFFFu) << k;
        // The position, corner and box stay as they were built.
        EXPECT_EQ(full[6 + k].x, before[6 + k].x);
        EXPECT_EQ(full[6 + k].box[2], before[6 + k].box[2]);
    }
    EXPECT_EQ(untouched, emptied) << "a cell without a quad changes nothing";
    // Vertices 6 and 8 are the quad's top-left and bottom-right; tile 30 was set without
    // orientation bits, so they show the same corners of the tile.
    EXPECT_FLOAT_EQ(full[6].u, static_cast<float>(U(30, 0)));
    EXPECT_FLOAT_EQ(full[6].v, static_cast<float>(V(30, 0)));
    EXPECT_FLOAT_EQ(full[8].u, static_cast<float>(U(30, 1)));
    EXPECT_FLOAT_EQ(full[8].v, static_cast<float>(V(30, 1)));
    EXPECT_GE(newVb, 0);
    EXPECT_EQ(vertices, 12);
}

// Without any quad the mesh still holds six vertices, all at the origin, so the buffers are not
// empty.
TEST_F(MeshTest, NoIslandsGiveSixClearVertices)
{
    CInstance* layer = MakeReactive("bare", {{&asm_on, Value(true)}});
    std::string bytes;
    ASSERT_EQ(RunOn(layer, [&] {
                  bake();
                  asm_mk();
                  bytes = BufferBytes(vbuf);
                  EXPECT_EQ(Numbers(vat), "-1 -1");
                  EXPECT_EQ(vertex_get_number(vb).Real(), 6);
              }),
              "");
    ASSERT_EQ(bytes.size(), 6u * 44);
    for (const Vertex& v : Vertices(bytes)) {
        // White with a zero alpha byte, unlike the plain zero asm_q writes for an emptied cell.
        EXPECT_EQ(v.colour, 0x00FFFFFFu);
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.u, 0);
        EXPECT_EQ(v.box[3], 0);
    }
}

TEST_F(PlaceholderTileSet, AssembleModeTurnsOffWithOneLine)
{
    CInstance* layer = MakeReactive("tiny", {{&asm_on, Value(true)}});
    ASSERT_NE(layer, nullptr);
    // Capturing starts before the first End Step, where the line is printed.
    ConsoleCapture capture;
    // Frame after frame: the first End Step finds the metrics unusable.
    for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(EndStep(layer), "") << frame;
    // The mode was switched on at creation, so a zero here was written by the End Step; both
    // handles at -1 mean no mesh is held.
    EXPECT_EQ(Number(layer, "asm"), 0);
    EXPECT_EQ(Number(layer, "vb"), -1);
    EXPECT_EQ(Number(layer, "vbuf"), -1);
    const std::string& text = ConsoleCapture::Text();
    size_t lines = 0;
    for (size_t at = text.find("assemble mode is off"); at != std::string::npos;
         at = text.find("assemble mode is off", at + 1)) {
        ++lines;
    }
    // Three frames and one line show that the mode stays off and is not tried again each frame.
    EXPECT_EQ(lines, 1u) << text;
    // Drawing then has no mesh to draw, and no error either.
    EXPECT_EQ(DrawOn(layer, [] { game::Object_obj_block_react_Draw_0(); }), "");
}

} // namespace mesh_cases
} // namespace reactive_draw_test
