// Vector sprite payloads written by the data-file builder's writers and read
// back: every payload version of both kinds, the sprite's geometry after
// them, the sprite chunk's vector records, payloads cut short or naming
// vertices they do not have, and the mesh builder's counts and colours.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"
#include "engine/Files/Sprite/VectorSprite_Data.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tools/datawin/Manifest.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datafile/SpriteChunkWriter.h"
#include "tools/datafile/SpriteSheet.h"
#include "tools/datafile/VectorPayloadWriter.h"

namespace {

using namespace gfx_test;

// A mesh using every list: a square of two triangles, fringed, with a
// stroke of one triangle and its fringe.
VectorPayloadMesh FullMesh()
{
    // Coordinates and vectors are flat x, y lists, so eight numbers make four vertices. The sizes
    // fit together: four fill vertices with four fill fringe vectors, three line vertices with
    // three line fringe vectors, and each index below the length of the list it points into. The
    // corrupt payload cases start from this valid mesh and break one list at a time, so it must
    // stay valid.
    VectorPayloadMesh m;
    m.fillStyle = 0;
    m.lineStyle = 0;
    m.word0 = 77;
    m.fillVertices = {0, 0, 10, 0, 10, 10, 0, 10};
    m.pairs = {0, 1, 2, 3};
    m.fillTriangles = {0, 1, 2, 0, 2, 3};
    m.lineVertices = {0, 0, 10, 0, 5, -2};
    m.lineTriangles = {0, 1, 2};
    m.fillFringeEdges = {0, 1, 1, 2, 2, 3, 3, 0};
    m.fillFringeVectors = {-1, -1, 1, -1, 1, 1, -1, 1};
    m.lineFringeEdges = {0, 1};
    m.lineFringeVectors = {0, -1, 0, -1, 0, -1};
    return m;
}

// Four fill styles cover a solid, a gradient, a bitmap and a type the reader turns into
// VectorFill_None. The two subshapes are copies that differ only in the fill their mesh uses: the
// first takes the solid, the second the gradient, and that second mesh is what makes the set need
// texture coordinates.
VectorPayloadShape FullShape()
{
    VectorPayloadShape s;
    s.left = 0, s.right = 10, s.top = -2, s.bottom = 10;
    VectorPayloadSubshape sub;
    VectorPayloadFill solid;
    solid.colour = 0xFF3366CCu;
    VectorPayloadFill gradient;
    gradient.type = 2;
    gradient.gradientKind = 1;
    gradient.gradientFrame = 0;
    gradient.entries = {{0, 0xFF000000u}, {255, 0xFFFFFFFFu}};
    gradient.matrix[2] = 7; // x translation
    VectorPayloadFill bitmap;
    bitmap.type = 3;
    bitmap.bitmapSubtype = 1;
    // A bitmap fill names its bitmap by item id, not by position. The reader resolves 40 to item 0
    // in FullSwf, so this id and the id of the bitmap item there have to change together.
    bitmap.bitmapId = 40;
    VectorPayloadFill other;
    other.type = 9;
    sub.fills = {solid, gradient, bitmap, other};
    sub.lineColours = {0xFF00FF00u};
    sub.meshes = {FullMesh()};
    s.subshapes = {sub, sub};
    s.subshapes[1].meshes[0].fillStyle = 1; // the gradient
    return s;
}

// Items: a bitmap (id 40), a shape, an item of another type; two frames.
SwfPayload FullSwf(int32_t version)
{
    SwfPayload p;
    p.version = version;
    // Version 4 has no flag in its first word, and the other versions set bit 31 of it.
    p.versionFlag = version != 4;
    // Five bytes is on purpose not a multiple of four, so a reader that skipped the tables without
    // their padding would land in the wrong place for the item count.
    p.tables = {1, 2, 3, 4, 5};
    VectorPayloadItem bitmap;
    bitmap.type = 2;
    bitmap.id = 40;
    bitmap.width = 4;
    bitmap.height = 2;
    bitmap.entryIndex = 0;
    bitmap.image = {9, 9, 9};
    bitmap.alpha = {8};
    VectorPayloadItem shape;
    shape.id = 41;
    shape.shape = FullShape();
    VectorPayloadItem other;
    other.type = 6;
    other.id = 42;
    p.items = {bitmap, shape, other};
    // The order is left, right, top, bottom. Loading divides by 20, which gives a pixel box of
    // -10..20 by -5..30; the size, cull radius and mask row expectations are all worked out from
    // it.
    p.bounds[0] = -200, p.bounds[1] = 400, p.bounds[2] = -100, p.bounds[3] = 600; // twips
    VectorPayloadPlacement pl;
    // Placements refer to an item by its index in the list, unlike bitmap fills, so 1 means the
    // shape with id 41.
    pl.item = 1;
    pl.depth = 2;
    pl.clipDepth = 5;
    pl.multiply[0] = 10, pl.multiply[1] = 20, pl.multiply[2] = 30, pl.multiply[3] = 40;
    pl.add[0] = -1, pl.add[1] = -2, pl.add[2] = -3, pl.add[3] = -4;
    pl.bounds[1] = 20;
    // Indices 0 and 4 are read back as a and d, and indices 2 and 5 as tx and ty. The translations
    // come back as 60 and 80, not divided by 20 the way the bounds are.
    pl.matrix[0] = 2, pl.matrix[2] = 60, pl.matrix[4] = 3, pl.matrix[5] = 80;
    VectorPayloadFrame f0;
    f0.bounds[1] = 40;
    f0.placements = {pl, pl};
    // The second frame has no placements. It still counts, which is why the sprite reports two
    // frames.
    p.frames = {f0, VectorPayloadFrame{}};
    return p;
}

// Entry counts of a loaded mesh's lists. Vertices and vectors count as points here, so they are
// half the length of the flat lists in FullMesh, while indices count one by one: four fringe edges
// are 8 entries.
struct Lists {
    size_t fillVertices, pairs, fillTriangles, lineVertices, lineTriangles, fillEdges, fillVectors, lineEdges, lineVectors;
};

Lists ListsOf(const VectorMesh& m)
{
    // This is positional initialisation of nine fields of the same type, so a changed order here
    // or in Lists would compile and silently compare the wrong lists.
    return {m.fillVertices.size(), m.pairs.size(), m.fillTriangles.size(), m.lineVertices.size(),
            m.lineTriangles.size(), m.fillFringeEdges.size(), m.fillFringeVectors.size(), m.lineFringeEdges.size(),
            m.lineFringeVectors.size()};
}

// Runs each test with a graphics device and with the global sprite, texture, page entry and chunk
// tables emptied afterwards, since these outlive a test and would leak into the next one.
class VectorSpriteLoadTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        Code_Variable_Init(0);
    }
    void TearDown() override
    {
        Sprite_FreeAll();
        VectorSpriteCache_Reset();
        // The native textures have to go before TXTR_Reset, because the loop gets both its count
        // and its ids from the table that the reset empties.
        for (int32_t i = 0; i < TXTR_Count(); ++i) GR_Texture_FreeNative(TXTR_TextureId(i));
        TXTR_Reset();
        TPAG_Reset();
        Form_Close();
        ChunkTable_Clear();
        GameData_SetImage(nullptr, 0);
        GraphicsTest::TearDown();
    }

    // Builds a whole data file in memory and reads only its sprite and texture chunks. The first
    // failing step returns false and leaves its message in error, so when SPRT fails TXTR is not
    // read at all.
    bool LoadProject(const GameDataProject& project, std::string* error)
    {
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        // The table was just cleared, and the sprite reader is added by hand after the runner's
        // own readers; both registrations come before any chunk is read.
        ChunkTable_Register("SPRT", SPRT_Load);
        if (!Form_Open(error)) return false;
        return ChunkTable_Read("SPRT", error) && ChunkTable_Read("TXTR", error);
    }

    // Kept as a member so that the pointer given to GameData_SetImage remains valid after
    // LoadProject returns. TearDown sets the image back to null before this vector is destroyed.
    std::vector<uint8_t> image_;
};

TEST_F(VectorSpriteLoadTest, SwfPayloadsOfEveryVersionReadBack)
{
    for (int32_t version : {4, 5, 6, 7, 8}) {
        SCOPED_TRACE("version " + std::to_string(version));
        const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(FullSwf(version));
        CSprite sprite;
        std::string error;
        ASSERT_TRUE(sprite.LoadSWFData(bytes.data(), uint32_t(bytes.size()), 3, 4, &error)) << error;
        ASSERT_NE(sprite.swfData, nullptr);
        const VectorSwfData& d = *sprite.swfData;
        EXPECT_EQ(d.version, version);
        ASSERT_EQ(d.items.size(), 3u);
        EXPECT_EQ(d.items[0].type, VectorItem_Bitmap);
        // Versions below 8 do not yield an entry index even though FullSwf sets one, and the
        // reader then leaves -1. The gradient frame follows the same rule.
        EXPECT_EQ(d.items[0].entryIndex, version >= 8 ? 0 : -1);
        EXPECT_EQ(d.items[2].type, 6);
        EXPECT_EQ(d.items[2].id, 42);
        ASSERT_TRUE(d.items[1].shape);
        const VectorShapeSet& s = *d.items[1].shape;
        ASSERT_EQ(s.subshapes.size(), 2u);
        const VectorSubshape& sub = s.subshapes[1];
        ASSERT_EQ(sub.fillStyles.size(), 4u);
        EXPECT_EQ(sub.fillStyles[0].colour, 0xFF3366CCu);
        const VectorFillStyle& g = sub.fillStyles[1];
        EXPECT_EQ(g.type, VectorFill_Gradient);
        EXPECT_EQ(g.gradientFrame, version >= 8 ? 0 : -1) << "the extra word comes with version 8";
        EXPECT_EQ(g.matrix.tx, 7.0f);
        ASSERT_EQ(g.entries.size(), 2u);
        EXPECT_EQ(g.entries[1].colour, 0xFFFFFFFFu);
        EXPECT_GE(g.textureId, 0) << "a radial gradient gets a texture of its own";
        EXPECT_EQ(sub.fillStyles[2].bitmapItem, 0) << "bitmap id 40 is item 0";
        EXPECT_EQ(sub.fillStyles[2].bitmapSubtype, 1);
        EXPECT_EQ(sub.fillStyles[3].type, VectorFill_None);
        ASSERT_EQ(sub.meshes.size(), 1u);
        const VectorMesh& m = sub.meshes[0];
        EXPECT_EQ(m.word0, 77);
        const Lists l = ListsOf(m);
        EXPECT_EQ(l.fillVertices, 4u);
        EXPECT_EQ(l.pairs, 4u);
        EXPECT_EQ(l.fillTriangles, 6u);
        EXPECT_EQ(l.lineTriangles, 3u);
        EXPECT_EQ(l.fillEdges, version >= 5 ? 8u : 0u) << "fill fringes come with version 5";
        EXPECT_EQ(l.fillVectors, version >= 5 ? 4u : 0u);
        EXPECT_EQ(l.lineEdges, version >= 6 ? 2u : 0u) << "line fringes come with version 6";
        EXPECT_EQ(l.lineVectors, version >= 6 ? 3u : 0u);
        EXPECT_TRUE(s.needsTextureCoordinates) << "a mesh filled by a gradient without vertex colours";
        // Per subshape: 2 fill + 1 line triangles; fringes 4 fill edges and 1 line edge.
        EXPECT_EQ(s.plainVertexCount, 2u * 9u);
        EXPECT_EQ(s.fringeVertexCount, 2u * 9u + 2u * 3u * 2u * ((version >= 5 ? 4u : 0u) + (version >= 6 ? 1u : 0u)));

        const VectorSwfTimeline& t = d.timeline;
        EXPECT_FLOAT_EQ(t.left, -10.0f);
        EXPECT_FLOAT_EQ(t.bottom, 30.0f);
        ASSERT_EQ(t.frames.size(), 2u);
        EXPECT_FLOAT_EQ(t.frames[0].right, 2.0f);
        ASSERT_EQ(t.frames[0].placements.size(), 2u);
        const VectorPlacement& p = t.frames[0].placements[1];
        EXPECT_EQ(p.shapeItem, 1);
        EXPECT_EQ(p.depth, 2);
        EXPECT_EQ(p.clipDepth, 5);
        EXPECT_EQ((std::vector<int32_t>{p.colourMultiply, p.colourMultiply + 4}), (std::vector<int32_t>{10, 20, 30, 40}));
        EXPECT_EQ((std::vector<int32_t>{p.colourAdd, p.colourAdd + 4}), (std::vector<int32_t>{-1, -2, -3, -4}));
        EXPECT_FLOAT_EQ(p.right, 1.0f);
        EXPECT_EQ(p.matrix.a, 2.0f);
        EXPECT_EQ(p.matrix.tx, 60.0f);
        EXPECT_EQ(p.matrix.d, 3.0f);
        EXPECT_EQ(p.matrix.ty, 80.0f);

        // A run-time sprite: box from the frame list, origin from the arguments.
        EXPECT_EQ(sprite.GetKind(), SPRITE_KIND_SWF);
        EXPECT_EQ(sprite.frameCount, 2);
        // The size equals the right and bottom edges of the box, 400 / 20 and 600 / 20, and not
        // its extents of 30 and 35.
        EXPECT_EQ(sprite.width, 20);
        EXPECT_EQ(sprite.height, 30);
        EXPECT_EQ(sprite.originX, 3);
        EXPECT_EQ(sprite.collisionKind, SPRITE_COLLISION_BOX);
        EXPECT_FLOAT_EQ(sprite.bboxTop, -5.0f);
        // Farthest corner (20, 30) from (3, 4): sqrt(289 + 676) = 31.06, truncated.
        EXPECT_EQ(sprite.cullRadius, 31);
    }
}

TEST_F(VectorSpriteLoadTest, VersionWordAndSharedTables)
{
    // Bit 31 clear: the word is the tables' size and the version is 4.
    SwfPayload plain = FullSwf(4);
    plain.tables.assign(5, 0xAB);
    std::vector<uint8_t> bytes = VectorPayload_WriteSwf(plain);
    uint32_t first = 0;
    // Copying the bytes avoids an unaligned read through a cast pointer. The values expected from
    // these copies assume a little-endian host.
    std::memcpy(&first, bytes.data(), 4);
    EXPECT_EQ(first, 5u);
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, nullptr));
    EXPECT_EQ(sprite.swfData->version, 4);
    EXPECT_EQ(sprite.swfData->items.size(), 3u);

    // Bit 31 with 5 below it, then 8: version 8 and 5 bytes skipped as 8.
    bytes = VectorPayload_WriteSwf(FullSwf(8));
    std::memcpy(&first, bytes.data(), 4);
    EXPECT_EQ(first, 0x80000005u);
    EXPECT_EQ(bytes[4], 8);
    // The count sits at 16 because the first word takes 4 bytes, the version 4 and the five table
    // bytes 8 with padding. The corrupt payload test overwrites the count at this same offset.
    EXPECT_EQ(bytes[16], 3) << "the item count right after the padded tables";
    // The same sprite object still holds the version 4 payload, so this also checks that a good
    // load replaces earlier data.
    ASSERT_TRUE(sprite.LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, nullptr));
    EXPECT_EQ(sprite.swfData->version, 8);

    EXPECT_FALSE(sprite.LoadSWFData(nullptr, 0, 0, 0, nullptr));
    EXPECT_FALSE(sprite.LoadVectorData(nullptr, 0, 0, 0, 4, nullptr));
}

TEST_F(VectorSpriteLoadTest, MasksDecodeIntoTheSpritesMasks)
{
    SwfPayload p = FullSwf(8);
    p.width = 16;
    p.height = 2;
    // The box is -10..20 x -5..30 in pixels: 31 columns, 4 bytes a row.
    std::vector<bool> bits(32 * 36, false);
    for (int i = 0; i < 6; ++i) bits[size_t(i)] = true; // 0x85
    // The second mask covers only three pixels, far fewer than the 32 x 36 of the box, and the
    // payload is still expected to load.
    p.masks = {VectorPayload_EncodeMask(bits), VectorPayload_EncodeMask(std::vector<bool>(3, true))};
    EXPECT_EQ(p.masks[0][0], 0x85);
    const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, nullptr));
    EXPECT_EQ(sprite.width, 16) << "with masks the stored size holds";
    EXPECT_EQ(sprite.height, 2);
    EXPECT_EQ(sprite.collisionKind, SPRITE_COLLISION_PRECISE);
    ASSERT_EQ(sprite.maskCount, 2);
    // The leftmost pixel is the highest bit: six set pixels give 11111100, which is 0xFC, and the
    // three of the second mask give 11100000, which is 0xE0.
    EXPECT_EQ(sprite.masks[0].bits[0], 0xFC);
    EXPECT_EQ(sprite.masks[0].bits[1], 0x00);
    EXPECT_EQ(sprite.masks[1].bits[0], 0xE0);
}

TEST_F(VectorSpriteLoadTest, VectorPayloadsOfVersionsThreeAndFour)
{
    VectorPayload p;
    VectorPayloadShape a = FullShape();
    VectorPayloadShape b = VectorPayload_SolidShape({0, 0, 30, 0, 0, 20}, 0xFF0000FFu);
    // Moves the box's left edge away from the triangle's own points, which start at 0, so the
    // width of 35 below shows that the stored box is used and not the vertices.
    b.left = -5;
    p.shapes = {a, b};
    p.durations = {1.5f, 2.5f, 3.5f};

    const std::vector<uint8_t> v3 = VectorPayload_WriteVector(p, 3);
    CSprite sprite;
    std::string error;
    // The caller passes the version to LoadVectorData, while LoadSWFData finds it in the payload's
    // first words. Version 3 yields a single shape and a single duration of 0, although p lists
    // two shapes and three durations.
    ASSERT_TRUE(sprite.LoadVectorData(v3.data(), uint32_t(v3.size()), 1, 1, 3, &error)) << error;
    ASSERT_NE(sprite.vectorFrames, nullptr);
    EXPECT_EQ(sprite.GetKind(), SPRITE_KIND_VECTOR);
    EXPECT_EQ(sprite.frameCount, 1);
    EXPECT_EQ(sprite.vectorFrames->durations, std::vector<float>{0.0f});
    EXPECT_EQ(sprite.vectorFrames->shapes.size(), 1u);
    EXPECT_EQ(sprite.vectorFrames->shapes[0]->subshapes[1].fillStyles[1].gradientFrame, 0)
        << "kind 3 gradients always carry the extra word";
    EXPECT_LT(sprite.vectorFrames->shapes[0]->subshapes[1].fillStyles[1].textureId, 0)
        << "kind 3 builds no gradient textures";

    const std::vector<uint8_t> v4 = VectorPayload_WriteVector(p, 4);
    ASSERT_TRUE(sprite.LoadVectorData(v4.data(), uint32_t(v4.size()), 1, 1, 4, &error)) << error;
    // The frame count follows the durations, not the shapes: three durations over two shapes give
    // three frames.
    EXPECT_EQ(sprite.frameCount, 3);
    EXPECT_EQ(sprite.vectorFrames->durations, (std::vector<float>{1.5f, 2.5f, 3.5f}));
    ASSERT_EQ(sprite.vectorFrames->shapes.size(), 2u);
    EXPECT_FALSE(sprite.vectorFrames->shapes[1]->needsTextureCoordinates);
    EXPECT_EQ(sprite.vectorFrames->shapes[1]->plainVertexCount, 3u);
    // The solid shape is one triangle with a fringe on its three edges, so 3 x 6 = 18 vertices are
    // added to the plain 3.
    EXPECT_EQ(sprite.vectorFrames->shapes[1]->fringeVertexCount, 3u + 18u);
    // Union of the boxes: -5..30 x -2..20; widest 35, tallest 20.
    EXPECT_FLOAT_EQ(sprite.bboxLeft, -5.0f);
    EXPECT_FLOAT_EQ(sprite.bboxRight, 30.0f);
    EXPECT_FLOAT_EQ(sprite.bboxTop, -2.0f);
    EXPECT_EQ(sprite.width, 35);
    // The height is that of the tallest single shape, 0..20, and not the 22 of the union -2..20.
    EXPECT_EQ(sprite.height, 20);
    // From (1, 1) to (30, 20) of the second set: sqrt(841 + 361) = 34.67, up to 35.
    EXPECT_EQ(sprite.cullRadius, 35);
}

// Every cut of a payload is refused with an offset; so are indices past
// their lists and counts past the payload. The sprite keeps what it had.
TEST_F(VectorSpriteLoadTest, CorruptPayloadsAreRefused)
{
    const std::vector<uint8_t> whole = VectorPayload_WriteSwf(FullSwf(8));
    CSprite sprite;
    ASSERT_TRUE(sprite.LoadSWFData(whole.data(), uint32_t(whole.size()), 0, 0, nullptr));
    // Remembered so that the pointer can be compared after each refused load: a failure must
    // neither free nor replace the data the sprite already holds.
    const VectorSwfData* before = sprite.swfData;
    for (size_t cut = 4; cut < whole.size(); cut += 4) {
        std::vector<uint8_t> part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
        std::string error;
        EXPECT_FALSE(sprite.LoadSWFData(part.data(), uint32_t(part.size()), 0, 0, &error)) << "cut at " << cut;
        EXPECT_NE(error.find("payload byte"), std::string::npos) << error;
    }
    EXPECT_EQ(sprite.swfData, before);

    // One way to spoil a valid mesh, with the text its refusal has to contain. Matching the
    // message makes sure the intended check refused the payload and not some other one.
    struct Case {
        const char* what;
        void (*spoil)(VectorPayloadMesh&);
        const char* message;
    };
    // The cases depend on how the lists are read. An index of -1 comes back as 65535, since
    // indices are unsigned 16-bit values. Four fringe floats are two vectors, so the first bad
    // entry in the edges 0, 1, 1, 2 is the index 2. Vertex colours must match the four fill
    // vertices in number.
    const Case cases[] = {
        {"fill triangle past the vertices", [](VectorPayloadMesh& m) { m.fillTriangles[5] = 4; }, "fill triangle index 4"},
        {"negative index", [](VectorPayloadMesh& m) { m.fillTriangles[0] = -1; }, "fill triangle index 65535"},
        {"line triangle", [](VectorPayloadMesh& m) { m.lineTriangles[2] = 3; }, "line triangle index 3"},
        {"fill edge past the fringe vectors", [](VectorPayloadMesh& m) { m.fillFringeVectors.resize(4); },
         "fill fringe edge index 2 of 2"},
        {"line edge", [](VectorPayloadMesh& m) { m.lineFringeEdges[1] = 3; }, "line fringe edge index 3"},
        {"too few vertex colours", [](VectorPayloadMesh& m) { m.vertexColours = {1, 2}; }, "2 vertex colours for 4"},
    };
    for (const Case& c : cases) {
        SwfPayload p = FullSwf(8);
        c.spoil(p.items[1].shape.subshapes[0].meshes[0]);
        const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
        std::string error;
        EXPECT_FALSE(sprite.LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }

    // Counts that no payload could hold.
    std::vector<uint8_t> huge = whole;
    const uint32_t items = 0x10000000;
    // Byte 16 is the item count. 0x10000000 is the 268435456 in the expected message, and the -3
    // written later takes the separate path for negative counts.
    std::memcpy(&huge[16], &items, 4);
    std::string error;
    EXPECT_FALSE(sprite.LoadSWFData(huge.data(), uint32_t(huge.size()), 0, 0, &error));
    EXPECT_NE(error.find("item count 268435456 runs past"), std::string::npos) << error;
    const int32_t negative = -3;
    std::memcpy(&huge[16], &negative, 4);
    error.clear();
    EXPECT_FALSE(sprite.LoadSWFData(huge.data(), uint32_t(huge.size()), 0, 0, &error));
    EXPECT_NE(error.find("negative item count"), std::string::npos) << error;
    EXPECT_EQ(sprite.swfData, before);

    // Bounds become integer sizes: values no int holds are refused, not
    // converted.
    for (const float bad : {4.27897e10f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        SwfPayload p = FullSwf(8);
        p.bounds[1] = bad;
        const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(p);
        error.clear();
        EXPECT_FALSE(sprite.LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, &error)) << bad;
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
        VectorPayload shapes;
        shapes.shapes = {VectorPayload_SolidShape({0, 0, 1, 0, 0, 1}, 0xFFFFFFFFu)};
        shapes.shapes[0].bottom = bad;
        shapes.durations = {0};
        const std::vector<uint8_t> v4 = VectorPayload_WriteVector(shapes, 4);
        EXPECT_FALSE(sprite.LoadVectorData(v4.data(), uint32_t(v4.size()), 0, 0, 4, nullptr)) << bad;
    }
    EXPECT_EQ(sprite.swfData, before);
    // An origin far from the bounds gives the largest cull radius.
    ASSERT_TRUE(sprite.LoadSWFData(whole.data(), uint32_t(whole.size()), INT32_MIN, INT32_MAX, nullptr));
    EXPECT_EQ(sprite.cullRadius, INT32_MAX);

    VectorPayload vp;
    vp.shapes = {VectorPayload_SolidShape({0, 0, 1, 0, 0, 1}, 0xFFFFFFFFu)};
    vp.durations = {0};
    const std::vector<uint8_t> v4 = VectorPayload_WriteVector(vp, 4);
    // Unlike the loop over the other kind, this one starts at 0, which covers a valid pointer with
    // an empty payload.
    for (size_t cut = 0; cut < v4.size(); cut += 4)
        EXPECT_FALSE(sprite.LoadVectorData(v4.data(), uint32_t(cut), 0, 0, 4, nullptr)) << "cut at " << cut;
    EXPECT_TRUE(sprite.LoadVectorData(v4.data(), uint32_t(v4.size()), 0, 0, 4, nullptr));
}

// Kind 1 of version 8 and kind 3 of version 4 in the sprite chunk, with the
// page entries of their fills; the record's box and origin stay.
TEST_F(VectorSpriteLoadTest, SpriteChunkRecordsCarryThePayloads)
{
    GameDataProject project;
    SpriteSheetFrame pixel{std::vector<uint8_t>(4 * 4 * 4, 0xFF), 4, 4};
    const SpriteSheet sheet = SpriteSheet_Pack({pixel}, 0);
    TextureChunkPage page;
    page.width = sheet.width;
    page.height = sheet.height;
    page.data = TextureChunk_RawImage(int32_t(sheet.width), int32_t(sheet.height), sheet.rgba);
    project.textures = std::vector<TextureChunkPage>{page};
    project.texturePageEntries = sheet.records;

    SpriteChunkSprite swf;
    swf.name = "spr_swf";
    swf.version = 3;
    swf.kind = 1;
    swf.vectorVersion = 8;
    // For a vector sprite this list names the page entries its fills use, not its animation
    // frames. It ends up as one fill entry, while the payload gives two frames.
    swf.frames = {0};
    // Differs on purpose from the payload's right edge of 20, so the check on bboxRight can tell
    // which of the two boxes was kept.
    swf.bboxRight = 7;
    swf.originX = 2;
    swf.kindData = VectorPayload_WriteSwf(FullSwf(8));
    SpriteChunkSprite svg = swf;
    svg.name = "spr_svg";
    svg.kind = 3;
    svg.vectorVersion = 4;
    VectorPayload vp;
    vp.shapes = {VectorPayload_SolidShape({0, 0, 8, 0, 0, 8}, 0xFFFFFFFFu)};
    vp.durations = {0.5f, 0.5f};
    svg.kindData = VectorPayload_WriteVector(vp, 4);
    project.sprites = std::vector<std::optional<SpriteChunkSprite>>{swf, svg};
    std::string error;
    ASSERT_TRUE(LoadProject(project, &error)) << error;

    const CSprite* a = Sprite_Get(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetKind(), SPRITE_KIND_SWF);
    EXPECT_EQ(a->fillEntryCount, 1);
    ASSERT_NE(a->frames, nullptr);
    EXPECT_EQ(a->frames[0], TPAG_Get(0));
    EXPECT_EQ(a->frameCount, 2);
    EXPECT_EQ(a->bboxRight, 7.0f) << "a game-file sprite keeps the record's box";
    EXPECT_EQ(a->originX, 2);
    EXPECT_EQ(a->GetPageEntry(0), nullptr) << "vector sprites have no frame images";
    const CSprite* b = Sprite_Get(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetKind(), SPRITE_KIND_VECTOR);
    EXPECT_EQ(b->frameCount, 2);
    EXPECT_EQ(b->fillEntryCount, 1);

    // A payload whose shape count runs past the chunk fails it with its place.
    Sprite_FreeAll();
    TXTR_Reset();
    TPAG_Reset();
    Form_Close();
    // The payload holds one shape, and a count this large cannot fit in it. The error must name
    // both the chunk and the payload, which shows that the sprite's message is passed up through
    // the chunk reader.
    const uint32_t shapes = 0x40000000;
    std::memcpy(&svg.kindData[12], &shapes, 4);
    project.sprites = std::vector<std::optional<SpriteChunkSprite>>{svg};
    error.clear();
    EXPECT_FALSE(LoadProject(project, &error));
    EXPECT_NE(error.find("SPRT"), std::string::npos) << error;
    EXPECT_NE(error.find("payload"), std::string::npos) << error;
}

// The data-file fuzz target's seed of vector sprites builds and reads back.
TEST_F(VectorSpriteLoadTest, TheFuzzSeedLoads)
{
    GameDataProject project;
    std::string error;
    ASSERT_TRUE(Manifest_Load(LH_VECTOR_SEED, &project, &error)) << error;
    ASSERT_TRUE(LoadProject(project, &error)) << error;
    // The two arrays are indexed by sprite number, so they follow the order of sprites in the
    // seed. Reordering or inserting sprites there means changing these arrays and the fixed
    // numbers below.
    const int32_t kinds[] = {SPRITE_KIND_BITMAP, SPRITE_KIND_SWF, SPRITE_KIND_SWF, SPRITE_KIND_SWF, SPRITE_KIND_VECTOR,
                             SPRITE_KIND_VECTOR};
    const int32_t frames[] = {2, 2, 1, 1, 3, 1};
    for (int32_t i = 0; i < 6; ++i) {
        ASSERT_NE(Sprite_Get(i), nullptr) << i;
        EXPECT_EQ(Sprite_Get(i)->GetKind(), kinds[i]) << i;
        EXPECT_EQ(Sprite_Get(i)->frameCount, frames[i]) << i;
    }
    EXPECT_EQ(Sprite_Get(1)->swfData->version, 8);
    EXPECT_EQ(Sprite_Get(3)->swfData->version, 4);
    EXPECT_EQ(Sprite_Get(1)->width, 16);
    // Bitmap items of an old payload: palette rows, raw pixels and a PNG,
    // each decoded into a texture of its own.
    const CSprite* bitmaps = Sprite_Get(6);
    ASSERT_NE(bitmaps, nullptr);
    ASSERT_EQ(bitmaps->swfData->items.size(), 4u);
    EXPECT_EQ(bitmaps->swfData->version, 7);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(bitmaps->swfData->items[i].type, VectorItem_Bitmap) << i;
        EXPECT_GE(bitmaps->swfData->items[i].textureId, 0) << i;
    }
    EXPECT_EQ(bitmaps->swfData->items[1].bitmapKind, 8);
}

// Without a device (the data-file fuzz target reads sprites so) a payload
// with gradients still reads and frees.
TEST(VectorSpriteWithoutDevice, GradientsReadAndFree)
{
    const std::vector<uint8_t> bytes = VectorPayload_WriteSwf(FullSwf(8));
    CSprite sprite;
    std::string error;
    EXPECT_TRUE(sprite.LoadSWFData(bytes.data(), uint32_t(bytes.size()), 0, 0, &error)) << error;
    sprite.Free();
    EXPECT_EQ(sprite.swfData, nullptr);
}

TEST(VectorShapeColour, TransformClampsEachByte)
{
    const int32_t half[4] = {128, 128, 128, 128};
    const int32_t whole[4] = {256, 256, 256, 256};
    const int32_t add[4] = {100, 100, 100, 100};
    // Each byte becomes value x multiply / 256 + add, then is limited to 0..255, so a multiplier
    // of 256 leaves it unchanged.
    EXPECT_EQ(VectorShape_TransformColour(0xC8C8C8C8u, half, add), 0xC8C8C8C8u) << "200 x 128 / 256 + 100 = 200";
    EXPECT_EQ(VectorShape_TransformColour(0xC8C8C8C8u, whole, add), 0xFFFFFFFFu) << "300 clamps to 255";
    const int32_t sub[4] = {-300, 0, 0, 0};
    // Entry 0 of the arrays applies to the lowest byte: 255 - 300 = -45 clamps to 0. Without the
    // lower clamp the negative value could wrap or borrow from the other bytes.
    EXPECT_EQ(VectorShape_TransformColour(0x000000FFu, whole, sub), 0u);
}

// A mesh with 70000 fill fringe vectors: left out with the fringe on (and a
// log line), drawn without it.
TEST(VectorShapeVertices, TooManyFringeVectorsLeaveTheMeshOut)
{
    VectorShapeSet set;
    VectorSubshape sub;
    VectorFillStyle solid;
    solid.type = VectorFill_Solid;
    solid.colour = 0xFF112233u;
    sub.fillStyles = {solid};
    sub.lineColours = {0xFF445566u};
    VectorMesh m;
    m.fillStyle = 0;
    m.lineStyle = 0;
    m.fillVertices = {{0, 0}, {1, 0}, {0, 1}};
    m.fillTriangles = {0, 1, 2};
    // More vectors than a 16-bit index can address, which reaches 65535 at most. Only the one edge
    // below uses them, so the vertex counts stay small.
    m.fillFringeVectors.assign(70000, VectorPoint{1, 0});
    m.fillFringeEdges = {0, 1};
    m.lineVertices = m.fillVertices;
    m.lineTriangles = {0, 1, 2};
    sub.meshes = {m};
    set.subshapes = {sub};
    ASSERT_TRUE(VectorShape_CountVertices(&set));
    EXPECT_EQ(set.plainVertexCount, 6u);
    // Six plain vertices plus six for the single fringe edge. The count includes the mesh even
    // though writing with the fringe on leaves it out, so the counts are an upper limit and the
    // return value of VectorShape_WriteVertices tells how many were written.
    EXPECT_EQ(set.fringeVertexCount, 12u);
    const int32_t mul[4] = {256, 256, 256, 256};
    const int32_t add[4] = {0, 0, 0, 0};
    std::vector<Vertex16> out(12);
    // The first flag turns the fringe on. The whole mesh is dropped, its line triangle included,
    // not just the fringe.
    EXPECT_EQ(VectorShape_WriteVertices(set, out.data(), 12, 1.0f, true, false, mul, add, 0, 0, 0), 0u);
    EXPECT_EQ(out[0].colour, 0u) << "the unwritten buffer stays zero";
    EXPECT_EQ(VectorShape_WriteVertices(set, out.data(), 6, 1.0f, false, false, mul, add, 0, 0, 0.5f), 6u);
    EXPECT_EQ(out[0].colour, 0xFF112233u);
    // Fill triangles are written before line triangles, so vertices 0 to 2 have the fill's colour
    // and 3 to 5 the line's.
    EXPECT_EQ(out[3].colour, 0xFF445566u);
    EXPECT_EQ(out[5].z, 0.5f);
}

} // namespace
