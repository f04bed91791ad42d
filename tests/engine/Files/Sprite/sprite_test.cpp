// Sprites read from game data the builder writes: the record forms, masks
// and nine-slice blocks, corrupt records, and every draw form on the
// offscreen device against a processor reference that maps each pixel
// centre back through the quad with point sampling.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_NineSlice.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/SpriteMasks.h"
#include <png.h>
#include "tools/datafile/GameDataProject.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datafile/SpriteSheet.h"
#include "tools/datafile/SpriteChunkWriter.h"

namespace {

using namespace gfx_test;

// Its red of 1 lies well below the least red of an opaque frame pixel, 20 + 1 * 25 = 45, so a
// pixel left uncovered cannot be mistaken for a drawn one.
constexpr uint32_t Background = Rgba(1, 2, 3, 255);

// Frame f of the test sprite: an 8 x 6 image whose left column and top row
// are transparent (the builder trims them), every other pixel its own colour.
constexpr int32_t SW = 8;
// The size keeps the colour formulas of FramePixel within a byte: red peaks at 20 + 7 * 25 = 195
// and green at 20 + 5 * 35 = 195. A wider or taller frame has to be checked against both.
constexpr int32_t SH = 6;
// Colour depends on column, row and frame, so a wrong texel or a wrong frame shows up as a
// mismatch. For example frame 1 at (7, 5) gives Rgba(195, 195, 150). Blue is 60 + 90 * f, which
// fits a byte up to frame 2.
uint32_t FramePixel(int32_t f, int32_t x, int32_t y)
{
    if (x < 1 || y < 1) return 0;
    return Rgba(uint32_t(20 + x * 25), uint32_t(20 + y * 35), uint32_t(60 + 90 * f));
}

// Lays the frame out row by row, four bytes a pixel: pixel (1, 1) is number 1 * 8 + 1 = 9 and
// starts at byte 36. The packed colour is copied with memcpy because the buffer holds bytes, not
// 32-bit values.
SpriteSheetFrame Frame(int32_t f)
{
    SpriteSheetFrame frame{std::vector<uint8_t>(SW * SH * 4), SW, SH};
    for (int32_t y = 0; y < SH; ++y)
        for (int32_t x = 0; x < SW; ++x) {
            const uint32_t pixel = FramePixel(f, x, y);
            std::memcpy(&frame.rgba[size_t(y * SW + x) * 4], &pixel, 4);
        }
    return frame;
}

// A project of two sprites over one page of two trimmed frames.
GameDataProject SpriteProject(const std::function<void(std::vector<std::optional<SpriteChunkSprite>>&)>& adjust = {})
{
    // The defaults describe a valid sprite in slot 0 and an empty slot 1. The adjust callback runs
    // after them and before the list is stored in the project, so a test can override a field
    // without repeating the rest.
    GameDataProject project;
    const SpriteSheet sheet = SpriteSheet_Pack({Frame(0), Frame(1)}, 0);
    TextureChunkPage page;
    page.width = sheet.width;
    page.height = sheet.height;
    page.data = TextureChunk_RawImage(int32_t(sheet.width), int32_t(sheet.height), sheet.rgba);
    project.textures = std::vector<TextureChunkPage>{page};
    project.texturePageEntries = sheet.records;

    SpriteChunkSprite s;
    s.name = "spr_pair";
    s.width = SW;
    s.height = SH;
    // The box edges are inclusive and enclose just the opaque pixels: columns 1 to 7 and rows 1 to
    // 5, so 7 x 5. The mask sizes used by the tests follow from these numbers.
    s.bboxLeft = 1;
    s.bboxTop = 1;
    s.bboxRight = SW - 1;
    s.bboxBottom = SH - 1;
    s.originX = 3;
    s.originY = 2;
    // These are positions in texturePageEntries, which holds the sheet's records in the order the
    // frames were packed.
    s.frames = {0, 1};
    // The empty second slot lets the tests tell the size of the table, 2, from the number of
    // sprites in it, 1.
    std::vector<std::optional<SpriteChunkSprite>> sprites{s, std::nullopt};
    if (adjust) adjust(sprites);
    project.sprites = sprites;
    return project;
}

// Fixture that loads a built project through the engine's own chunk readers. Load and Unload form
// a pair: a test that loads several projects calls Unload between them, and TearDown calls it once
// more, so it has to work with nothing loaded too.
class SpriteTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        // Nine-slice structs name their properties through the variable table.
        Code_Variable_Init(0);
        // Point sampling, no blending and full alpha make the frame hold exact texel values, which
        // is what lets the tests compare pixels for equality.
        GR_SetTextureInterpolation(false);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
        Draw_SetAlpha(1.0f);
        // The flag is global and a test may end with it set, so it is put back here before the
        // next one.
        Sprite_NoCull = false;
    }
    void TearDown() override
    {
        // Textures and sprites go first, while the graphics set-up of the base class still stands.
        Unload();
        GraphicsTest::TearDown();
    }

    // Everything a load made, textures first: they may read the image.
    void Unload()
    {
        // Sprites hold pointers to page entries, so they are freed before TPAG_Reset drops those
        // entries.
        Sprite_FreeAll();
        // The ids come from the texture table, so the native textures have to be freed before
        // TXTR_Reset empties it.
        for (int32_t i = 0; i < TXTR_Count(); ++i) GR_Texture_FreeNative(TXTR_TextureId(i));
        TXTR_Reset();
        TPAG_Reset();
        Form_Close();
        ChunkTable_Clear();
        // An image loaded from a file is released by the engine. One set from image_ belongs to
        // the fixture, so the engine's pointer to it is only cleared.
        if (loadedFile_) GameData_Unload();
        else GameData_SetImage(nullptr, 0);
        loadedFile_ = false;
    }

    // Builds the project into image_, points the engine at it and reads the sprite chunk, then the
    // texture chunk. The first step that fails ends the load, returns false and leaves its message
    // in error.
    bool Load(const GameDataProject& project, std::string* error)
    {
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        // Clearing first gives each load a fresh set of registrations, so repeated loads in one
        // test do not pile up.
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        ChunkTable_Register("SPRT", SPRT_Load);
        if (!Form_Open(error)) return false;
        return ChunkTable_Read("SPRT", error) && ChunkTable_Read("TXTR", error);
    }
    // A failed assertion here leaves only this helper. The calling test carries on with its next
    // statement.
    void LoadOk(const GameDataProject& project)
    {
        std::string error;
        ASSERT_TRUE(Load(project, &error)) << error;
    }

    // The engine is handed a bare pointer to these bytes, so they are kept in a member that lasts
    // until Unload, not in a local of Load.
    std::vector<uint8_t> image_;
    // Tells Unload which way to let go of the image: true only after GameData_LoadFile.
    bool loadedFile_ = false;
};

TEST_F(SpriteTest, RecordFormsReadTheSameSprite)
{
    using Sprites = std::vector<std::optional<SpriteChunkSprite>>;
    // The loop reports the position in this list: form 0 is the default record, form 1 sets
    // countAfterZero, and forms 2 to 4 are versions 1 to 3. A message with "form 3" therefore
    // means version 2.
    const std::function<void(Sprites&)> forms[] = {
        [](Sprites&) {},
        [](Sprites& s) { s[0]->countAfterZero = true; },
        [](Sprites& s) { s[0]->version = 1; },
        [](Sprites& s) { s[0]->version = 2; },
        [](Sprites& s) { s[0]->version = 3; },
    };
    for (size_t i = 0; i < std::size(forms); ++i) {
        LoadOk(SpriteProject(forms[i]));
        const CSprite* sprite = Sprite_Get(0);
        ASSERT_NE(sprite, nullptr) << "form " << i;
        EXPECT_EQ(Sprite_Find("spr_pair"), 0);
        EXPECT_EQ(sprite->frameCount, 2) << "form " << i;
        EXPECT_EQ(sprite->width, SW);
        EXPECT_EQ(sprite->originX, 3);
        EXPECT_EQ(sprite->bboxRight, SW - 1);
        ASSERT_NE(sprite->GetPageEntry(-1), nullptr);
        // Frame numbers wrap, so both calls have to give the same entry pointer, not merely equal
        // entries.
        EXPECT_EQ(sprite->GetPageEntry(-1), sprite->GetPageEntry(1)) << "frame -1 of two is frame 1";
        EXPECT_EQ(sprite->GetPageEntry(0)->xOffset, 1) << "the builder trimmed the transparent column";
        EXPECT_EQ(Sprite_Get(1), nullptr);
        // A name lookup on the empty slot still returns readable text, while Sprite_Get gives null
        // for it.
        EXPECT_STREQ(Sprite_GetName(1), "<undefined>");
        // The empty slot and both sides of the table find nothing.
        for (const int index : {1, -1, std::numeric_limits<int>::min(), 2, std::numeric_limits<int>::max()}) {
            EXPECT_EQ(Sprite_Get(index), nullptr) << index;
            EXPECT_FALSE(Sprite_Exists(index)) << index;
        }
        EXPECT_TRUE(Sprite_Exists(0));
        // The count covers the whole table with its empty slot. The live count and the index list
        // below leave that slot out.
        EXPECT_EQ(Sprite_Count(), 2);
        EXPECT_EQ(Sprite_CountLive(), 1);
        std::vector<int32_t> live;
        Sprite_ListIndices(&live);
        EXPECT_EQ(live, std::vector<int32_t>{0});
        // ceil(sqrt(5² + 4²)) = 7 from the origin (3, 2) to the far corner.
        EXPECT_EQ(sprite->cullRadius, 7);
        Unload();
    }
}

// Sizes and origins come from the file: the farthest corner of the widest
// ones lies more than 2^32 pixels away, and the radius stops at the largest
// integer instead of overflowing on the way.
TEST_F(SpriteTest, CullRadiusOfExtremeSizesAndOrigins)
{
    // The radius is the distance from the origin to the farthest corner, rounded up. In the last
    // case the origin lies outside the sprite: from (-4, -3) to (4, 3) is 8 across and 6 down, so
    // 10.
    struct Case {
        int32_t width, height, originX, originY, radius;
    };
    const Case cases[] = {
        {8, 6, 3, 2, 7},
        {0, 0, 0, 0, 0},
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
        {INT32_MAX, 0, INT32_MIN, 0, INT32_MAX},
        {4, 3, -4, -3, 10},
    };
    // One sprite serves all the cases, which works because each case sets all four inputs before
    // the radius is computed. No game data is needed.
    CSprite sprite;
    for (const Case& c : cases) {
        sprite.width = c.width;
        sprite.height = c.height;
        sprite.originX = c.originX;
        sprite.originY = c.originY;
        sprite.ComputeCullRadius();
        EXPECT_EQ(sprite.cullRadius, c.radius) << c.width << " x " << c.height << " at " << c.originX;
    }
}

TEST_F(SpriteTest, MasksAreSharedOrPerFrameAndNineSliceBlocksAttach)
{
    LoadOk(SpriteProject([](auto& s) {
        // One mask for two frames selects the shared form, so the test expects both frames to
        // return the same pointer.
        s[0]->masks = {std::vector<uint8_t>(5, 0xAA)};
        s[0]->version = 3;
        SpriteChunkNineSlice n;
        n.left = 2;
        n.top = 1;
        n.right = 3;
        n.bottom = 1;
        // Index 4 is the centre piece, the one whose mode the drawing test further down varies.
        n.tileModes[4] = NineSlice_Repeat;
        s[0]->nineSlice = n;
    }));
    CSprite* shared = Sprite_Get(0);
    ASSERT_NE(shared->GetCollisionMask(0), nullptr);
    EXPECT_EQ(shared->GetCollisionMask(1), shared->GetCollisionMask(0));
    ASSERT_NE(shared->GetNineSlice(), nullptr);
    EXPECT_EQ(shared->GetNineSlice()->right, 3);
    EXPECT_EQ(shared->GetNineSlice()->tileModes[4], NineSlice_Repeat);
    EXPECT_TRUE(shared->NineSliceEnabled());
    Unload();

    // A 7 x 5 box takes one byte per row: five bytes per mask.
    LoadOk(SpriteProject([](auto& s) { s[0]->masks = {std::vector<uint8_t>(5, 0x11), std::vector<uint8_t>(5, 0x22)}; }));
    const CSprite* separate = Sprite_Get(0);
    // Two masks for two frames turn on the per-frame form. Mask lookups wrap like frames do: -1
    // gives frame 1 with 0x22, and 2 gives frame 0 with 0x11.
    EXPECT_TRUE(separate->maskPerFrame);
    EXPECT_EQ(separate->GetCollisionMask(1)[0], 0x22);
    EXPECT_EQ(separate->GetCollisionMask(-1)[0], 0x22);
    EXPECT_EQ(separate->GetCollisionMask(2)[0], 0x11);
}

// Masks the builder writes for every shape read back bit for bit, equal the
// masks the engine builds from the same pixels, and stay readable (strided
// as stored) when a script changes the box of the game-data sprite.
TEST_F(SpriteTest, BuilderMasksReadBackAndSurviveBoxChanges)
{
    const SpriteSheetFrame frames[2] = {Frame(0), Frame(1)};
    // These are pointers into the frames array above, so that array has to live as long as the
    // loops use them.
    const std::vector<const std::vector<uint8_t>*> pixels{&frames[0].rgba, &frames[1].rgba};
    for (int32_t shape : {SPRITE_MASK_PRECISE, SPRITE_MASK_ELLIPSE, SPRITE_MASK_DIAMOND}) {
        for (bool separate : {true, false}) {
            const std::string what = "shape " + std::to_string(shape) + (separate ? " separate" : " shared");
            const auto written = SpriteChunk_ShapeMasks(pixels, SW, SH, 1, 1, SW - 1, SH - 1, shape, 0, separate);
            LoadOk(SpriteProject([&](auto& s) { s[0]->masks = written; }));
            CSprite* sprite = Sprite_Get(0);
            // The second sprite is made from the same 48 pixels per frame but without game data,
            // so its masks come from the engine and not from the builder.
            std::unique_ptr<CSprite> built = sprite_masks::BitmapSprite(
                {std::vector<uint32_t>(reinterpret_cast<const uint32_t*>(frames[0].rgba.data()),
                                       reinterpret_cast<const uint32_t*>(frames[0].rgba.data()) + SW * SH),
                 std::vector<uint32_t>(reinterpret_cast<const uint32_t*>(frames[1].rgba.data()),
                                       reinterpret_cast<const uint32_t*>(frames[1].rgba.data()) + SW * SH)},
                SW, SH);
            built->CreateCollisionMask(separate, SPRITE_BBOX_AUTOMATIC, {}, shape, 0);
            // The masks are compared byte by byte, which only makes sense if the automatic box
            // starts at the same column as the stored one. This is therefore asserted first.
            ASSERT_EQ(built->bboxLeft, 1) << what;
            for (int32_t f = 0; f < 2; ++f) {
                const sprite_masks::Mask m = sprite_masks::Mask::Of(*sprite, f);
                ASSERT_NE(m.bits, nullptr) << what;
                const std::vector<uint8_t> read(m.bits, m.bits + m.layout.bytes);
                // With shared masks there is only written[0], and both frames have to read it.
                EXPECT_EQ(read, written[separate ? size_t(f) : 0]) << what << " frame " << f;
                const sprite_masks::Mask b = sprite_masks::Mask::Of(*built, f);
                EXPECT_EQ(std::vector<uint8_t>(b.bits, b.bits + b.layout.bytes), read) << what << " frame " << f;
            }

            // Every point's answer before the box moves; after, points
            // outside the stored box are clear and the rest unchanged.
            auto sweep = [&](int32_t frame) {
                // Samples pixel centres from three pixels before the frame to three past it: 14
                // columns by 12 rows, 168 answers. The margin shows that points off the mask come
                // back clear.
                std::vector<bool> solid;
                for (int32_t y = -3; y < SH + 3; ++y)
                    for (int32_t x = -3; x < SW + 3; ++x)
                        solid.push_back(sprite->PointInMask(x + 0.5f, y + 0.5f, sprite->GetCollisionMask(frame), 1, 1, false));
                return solid;
            };
            const std::vector<bool> before = sweep(1);
            sprite->SetBBoxMode(SPRITE_BBOX_MANUAL);
            // The new box is far larger than the stored 7 x 5 one. If rows were stepped by the new
            // width, some 50 columns or 7 bytes, the lookup would leave the five stored bytes. The
            // unchanged answers show that the stored layout is used.
            sprite->SetBBox({-2, -2, SW + 40.0f, SH + 40.0f});
            EXPECT_EQ(sweep(1), before) << what;
            // The full box starts at column 0 instead of 1. Bits addressed from the live box would
            // shift by one column, which the sweep would catch.
            sprite->SetBBoxMode(SPRITE_BBOX_FULL);
            EXPECT_EQ(sprite->bboxLeft, 0) << what;
            EXPECT_EQ(sweep(1), before) << what;
            Unload();
        }
    }
}

TEST_F(SpriteTest, CorruptRecordsNameTheChunkAndTheOffset)
{
    struct Case {
        const char* what;
        // The record argument is a position in the whole image, not in the chunk, so it indexes
        // the bytes directly.
        std::function<void(std::vector<uint8_t>&, uint32_t record)> corrupt;
    };
    // The offsets belong to the default record with two frames: the frame count at 56, two
    // four-byte entries at 60 and 64, then the mask count at 68. A change to the default form or
    // to the number of frames moves them.
    const Case cases[] = {
        {"frame count past the end", [](auto& b, uint32_t r) { Chunk_StoreU32(&b[r + 56], 0x10000); }},
        {"entry naming no page record", [](auto& b, uint32_t r) { Chunk_StoreU32(&b[r + 60], 12345); }},
        {"mask count past the end", [](auto& b, uint32_t r) { Chunk_StoreU32(&b[r + 68], 1000); }},
        {"masks over an inverted box", [](auto& b, uint32_t r) {
             Chunk_StoreU32(&b[r + 16], 0); // right 0 < left 1
             Chunk_StoreU32(&b[r + 68], 1);
         }},
        {"record offset past the chunk", [](auto&, uint32_t) {}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = GameDataProject_Build(SpriteProject());
        // The image is walked while it is still intact, to find the chunk and its first record.
        FormIndex index;
        std::string error;
        ASSERT_TRUE(Form_Walk(bytes.data(), bytes.size(), &index, &error)) << error;
        const FormChunk* sprt = index.Find("SPRT");
        ASSERT_NE(sprt, nullptr);
        // The chunk starts with the sprite count, so the offset of the first record follows four
        // bytes in.
        const uint32_t record = Chunk_LoadU32(&bytes[sprt->offset + 4]);
        // This case changes the offset table and not the record, so its callback is empty and the
        // case is picked out by its text. The string has to match the one in the list.
        if (std::string(c.what) == "record offset past the chunk") Chunk_StoreU32(&bytes[sprt->offset + 4], 0x7FFFFFF0);
        else c.corrupt(bytes, record);
        // The load is spelled out here because Load builds its own image and would discard the
        // changed bytes.
        image_ = bytes;
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        ChunkTable_Register("SPRT", SPRT_Load);
        // The container itself is still sound, so opening has to succeed. This pins the failure on
        // the sprite reader.
        ASSERT_TRUE(Form_Open(&error)) << error;
        EXPECT_FALSE(ChunkTable_Read("SPRT", &error)) << c.what;
        EXPECT_NE(error.find("SPRT chunk at offset"), std::string::npos) << c.what << ": " << error;
        Unload();
    }
}

// ---- drawing against the reference --------------------------------------------------------------

struct DrawCase {
    const char* name;
    // The angle is in degrees. Subimage may be negative, fractional or past the last frame;
    // negative scales mirror.
    float subimage, x, y, xscale, yscale, angle;
};

// The offscreen frame's size (GraphicsTest's).
constexpr int32_t FW = 32;
// Both constants have to equal the real frame size, because the reference and the frame read back
// are compared index by index.
constexpr int32_t FH = 24;

// The expected frame: each pixel centre mapped back through the quad of
// the drawn frame; centres within a hair of a texel or quad edge are not judged.
std::vector<int> DrawReference(const CSprite& s, const DrawCase& c, std::vector<uint32_t>* out)
{
    // One flag per pixel: 1 means compare it, 0 means skip it.
    std::vector<int> judged(size_t(FW) * FH, 1);
    out->assign(size_t(FW) * FH, Background);
    // Floors, then wraps into 0 or 1 even below zero: -1 gives (-1 + 2) % 2 = 1, and 5.7 becomes 5
    // and then 1. The 2 is the test sprite's number of frames.
    const int32_t frame = ((int32_t(std::floor(c.subimage)) % 2) + 2) % 2;
    const TexturePageEntry* e = s.GetPageEntry(frame);
    const float a = c.angle * 3.1415927f / 180.0f;
    // Near zero the rotation is taken as exactly none, so rounding in the sine cannot tilt an
    // upright draw.
    const double co = std::fabs(c.angle) < 0.001f ? 1.0 : std::cos(a);
    const double si = std::fabs(c.angle) < 0.001f ? 0.0 : std::sin(a);
    for (int32_t py = 0; py < FH; ++py) {
        for (int32_t px = 0; px < FW; ++px) {
            const double dx = px + 0.5 - c.x;
            const double dy = py + 0.5 - c.y;
            // Undoes the rotation. With y pointing down, a positive angle turns the sprite
            // anticlockwise: at 90 degrees the offset (0, -1), just above the origin, maps back to
            // (1, 0), to its right.
            const double lx = dx * co - dy * si;
            const double ly = dx * si + dy * co;
            // Undoes the scale after the rotation and then adds the origin. In the mirrored case
            // pixel 19 has its centre at -0.5 from x = 20, and -0.5 / -2 + 3 = 3.25 is column 3.
            const double fx = lx / c.xscale + s.originX;
            const double fy = ly / c.yscale + s.originY;
            auto nearEdge = [](double v) { return std::fabs(v - std::round(v)) < 1e-3; };
            // On an edge a tiny rounding difference picks either neighbour, so neither answer
            // counts as wrong. The mirrored case has such a row: py = 11 gives 1.5 / 1.5 + 2 = 3
            // exactly.
            if (nearEdge(fx) || nearEdge(fy)) {
                judged[size_t(py) * FW + px] = 0;
                continue;
            }
            const double tx = fx - e->xOffset;
            const double ty = fy - e->yOffset;
            // The quad covers only the trimmed area, so a point in the cut-off column or row stays
            // background. At fx = 0.5, for example, tx is -0.5.
            if (tx < 0 || ty < 0 || tx >= e->cropWidth || ty >= e->cropHeight) continue;
            (*out)[size_t(py) * FW + px] = FramePixel(frame, int32_t(std::floor(fx)), int32_t(std::floor(fy)));
        }
    }
    return judged;
}

TEST_F(SpriteTest, DrawsMatchTheQuadReferenceForEveryTransform)
{
    LoadOk(SpriteProject());
    CSprite* sprite = Sprite_Get(0);
    const DrawCase cases[] = {
        {"plain", 0, 10, 8, 1, 1, 0},
        {"second frame by wrap", 3, 10, 8, 1, 1, 0},
        {"negative subimage", -1, 10, 8, 1, 1, 0},
        {"fractional subimage", 5.7f, 10, 8, 1, 1, 0},
        {"scaled", 0, 9, 7, 2, 3, 0},
        {"mirrored", 0, 20, 10, -2, 1.5f, 0},
        {"flipped", 1, 12, 18, 1.25f, -2, 0},
        {"rotated", 0, 16, 12, 2, 2, 30},
        {"rotated mirrored", 1, 16, 12, -1.5f, 2.5f, -125},
    };
    for (const DrawCase& c : cases) {
        BeginFrame(Background);
        // White and full alpha leave the texels unchanged, so the reference needs no colour maths.
        sprite->Draw(c.subimage, c.x, c.y, c.xscale, c.yscale, c.angle, 0xFFFFFF, 1.0f);
        const std::vector<uint32_t> got = ReadFrame();
        std::vector<uint32_t> expected;
        const std::vector<int> judged = DrawReference(*sprite, c, &expected);
        int wrong = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            if (!judged[i] || got[i] == expected[i]) continue;
            // Details are printed for the first four wrong pixels only, while the count goes on
            // and is checked after the loop.
            if (wrong++ < 4)
                ADD_FAILURE() << c.name << ": (" << i % W << ", " << i / W << ") got " << std::hex << got[i]
                              << " expected " << expected[i];
        }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(SpriteTest, CullingDropsSpritesOutsideTheViewWithoutAMessage)
{
    LoadOk(SpriteProject());
    CSprite* sprite = Sprite_Get(0);
    ConsoleCapture capture;
    BeginFrame(Background);
    sprite->Draw(0, 400, 400, 1, 1, 0, 0xFFFFFF, 1);
    GR_Batch_Flush();
    // The snapshot follows a draw and a flush, so whatever these did to the batch is already in it
    // and the later differences come from the single draws.
    const BatchStats before = GR_Batch_Stats();
    sprite->Draw(0, 400, 400, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(GR_Batch_Stats().allocations, before.allocations) << "culled: nothing reserved";
    Sprite_NoCull = true;
    sprite->Draw(0, 400, 400, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(GR_Batch_Stats().allocations, before.allocations + 1) << "no culling: the quad is reserved";
    Sprite_NoCull = false;
    // Checked before the next part, which prints an error on purpose.
    EXPECT_TRUE(capture.Text().empty()) << capture.Text();

    // A frame whose entry is missing reports the sprite once per draw.
    TexturePageEntry* saved = sprite->frames[0];
    // The draw is placed inside the view, so culling cannot be what stops it. The entry is put
    // back afterwards, leaving the sprite whole for the clean-up.
    sprite->frames[0] = nullptr;
    sprite->Draw(0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    sprite->frames[0] = saved;
    EXPECT_NE(capture.Text().find("Error: Texture page for spr_pair is not loaded"), std::string::npos);
}

TEST_F(SpriteTest, StretchedDrawsIgnoreTheOriginAndSimpleDrawsUseIt)
{
    LoadOk(SpriteProject());
    CSprite* sprite = Sprite_Get(0);
    BeginFrame(Background);
    sprite->DrawStretched(0, 4, 4, 16, 12, 0xFFFFFF, 1);
    std::vector<uint32_t> got = ReadFrame();
    // Twice the size from (4, 4): frame pixel (1, 1) covers (6..7, 6..7).
    EXPECT_EQ(At(got, 6, 6), FramePixel(0, 1, 1));
    // The last pixel of the 16 x 12 target: (19 - 4) / 2 gives column 7 and (15 - 4) / 2 gives row
    // 5.
    EXPECT_EQ(At(got, 19, 15), FramePixel(0, 7, 5));
    // This pixel is inside the target but falls on source pixel (0, 0), which was trimmed.
    EXPECT_EQ(At(got, 5, 5), Background);

    BeginFrame(Background);
    sprite->DrawSimple(1, 10, 10);
    got = ReadFrame();
    // The origin (3, 2) goes to (10, 10), so the frame's corner lands on (7, 8) and its pixel (1,
    // 1) on (8, 9).
    EXPECT_EQ(At(got, 10 - 3 + 1, 10 - 2 + 1), FramePixel(1, 1, 1));
    EXPECT_EQ(At(got, 10 - 3 + 7, 10 - 2 + 5), FramePixel(1, 7, 5));
}

// ---- nine-slice --------------------------------------------------------------------------------

TEST_F(SpriteTest, NineSliceCornersKeepTheirSizeAndTheCentreFollowsItsMode)
{
    // Borders of 2 on the 8 x 6 frame leave a 4 x 2 centre made of columns 2 to 5 and rows 2 to 3.
    // In the 20 x 14 target that centre has to fill 16 x 10.
    LoadOk(SpriteProject([](auto& s) {
        s[0]->version = 3;
        SpriteChunkNineSlice n;
        n.left = 2;
        n.top = 2;
        n.right = 2;
        n.bottom = 2;
        s[0]->nineSlice = n;
    }));
    CSprite* sprite = Sprite_Get(0);
    CNineSliceData* nine = sprite->GetNineSlice();
    struct Case {
        int32_t centreMode;
        float w, h;
    };
    for (const Case& c : {Case{NineSlice_Stretch, 20, 14}, Case{NineSlice_Repeat, 20, 14}, Case{NineSlice_Mirror, 20, 14},
                          Case{NineSlice_Once, 20, 14}, Case{NineSlice_Hollow, 20, 14}, Case{NineSlice_Stretch, -20, 14}}) {
        nine->tileModes[4] = c.centreMode;
        // Writing tileModes directly bypasses the property setter, so the cached layout has to be
        // marked stale by hand or the draw could reuse the previous mode.
        nine->MarkDirty();
        BeginFrame(Background);
        const bool mirrored = c.w < 0;
        // Mirrored about the left edge: drawn from 22 leftwards.
        nine->Draw(mirrored ? 22.0f : 2.0f, 2, c.w, c.h, 0, 0xFFFFFF, 1, 0, sprite, true);
        const std::vector<uint32_t> got = ReadFrame();
        // Lets both directions share the same checks. A width of -20 from x = 22 covers columns 2
        // to 21, so the mirrored column x is found at 21 - x.
        auto pixel = [&](int32_t x, int32_t y) { return mirrored ? At(got, 21 - x, 2 + y) : At(got, 2 + x, 2 + y); };
        const std::string label = "mode " + std::to_string(c.centreMode) + (mirrored ? " mirrored" : "");
        // Corners at their own size: the top-left corner's visible pixel
        // (1, 1) and the bottom-right corner's pixels (6..7, 4..5) at the far end.
        EXPECT_EQ(pixel(1, 1), FramePixel(0, 1, 1)) << label;
        // The far borders start at 20 - 2 = 18 and 14 - 2 = 12, which has to show source column 8
        // - 2 = 6 and row 6 - 2 = 4.
        EXPECT_EQ(pixel(18, 12), FramePixel(0, 6, 4)) << label;
        EXPECT_EQ(pixel(19, 13), FramePixel(0, 7, 5)) << label;
        // The centre's first pixel is source pixel (2, 2) except when hollow;
        // repeats show the source's 4 columns again at x = 6; mirrored ones turn them round.
        const uint32_t centre = pixel(2, 2);
        if (c.centreMode == NineSlice_Hollow) {
            EXPECT_EQ(centre, Background) << label;
            continue;
        }
        EXPECT_EQ(centre, FramePixel(0, 2, 2)) << label;
        uint32_t next = FramePixel(0, 2, 2); // repeat: the source's 4 columns again from x = 6
        // The turned copy starts with the last centre column, 5, where a plain repeat starts with
        // column 2.
        if (c.centreMode == NineSlice_Mirror) next = FramePixel(0, 5, 2);
        // A single copy fills columns 2 to 5 only, so column 6 stays empty.
        if (c.centreMode == NineSlice_Once) next = Background;
        // Stretching makes each centre column 16 / 4 = 4 pixels wide, so column 6 is no copy
        // boundary in that mode.
        if (c.centreMode != NineSlice_Stretch) {
            EXPECT_EQ(pixel(6, 2), next) << label;
        }
    }
}

TEST_F(SpriteTest, NineSliceBordersWiderThanTheTargetKeepTheirLeadingPixels)
{
    LoadOk(SpriteProject([](auto& s) {
        s[0]->version = 3;
        SpriteChunkNineSlice n;
        // Borders of 4 + 4 columns and 3 + 3 rows use up the 8 x 6 frame, so the repeat and mirror
        // modes set below meet a source centre of zero size.
        n.left = 4;
        n.top = 3;
        n.right = 4; // the borders sum to the sprite's width: no centre to repeat
        n.bottom = 3;
        n.tileModes[4] = NineSlice_Repeat;
        n.tileModes[1] = NineSlice_Mirror;
        s[0]->nineSlice = n;
    }));
    CSprite* sprite = Sprite_Get(0);
    BeginFrame(Background);
    // The target is 6 wide, so after the left border only 6 - 4 = 2 columns remain for the right
    // one. The height of 6 just holds both 3-row borders.
    sprite->GetNineSlice()->Draw(0, 0, 6, 6, 0, 0xFFFFFF, 1, 0, sprite, true);
    const std::vector<uint32_t> got = ReadFrame();
    // Left border 4 wide, right border cut to 2 showing its first 2 columns (4, 5).
    EXPECT_EQ(At(got, 3, 1), FramePixel(0, 3, 1));
    EXPECT_EQ(At(got, 4, 1), FramePixel(0, 4, 1));
    EXPECT_EQ(At(got, 5, 1), FramePixel(0, 5, 1));
    EXPECT_EQ(At(got, 6, 1), Background);
}

TEST_F(SpriteTest, NineSliceSpritesAreRefusedByTheDrawsThatCannotHonourThem)
{
    LoadOk(SpriteProject([](auto& s) {
        s[0]->version = 3;
        s[0]->nineSlice = SpriteChunkNineSlice{};
    }));
    CSprite* sprite = Sprite_Get(0);
    Code_Variable_Init(0);
    const uint32_t colours[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // Four x, y pairs, clockwise from the top left.
    const float corners[8] = {0, 0, 4, 0, 4, 4, 0, 4};
    const std::function<void()> draws[] = {
        [&] { sprite->DrawPart(0, 0, 0, 2, 2, 0, 0, 1, 1, 0xFFFFFF, 1); },
        [&] { sprite->DrawGeneral(0, 0, 0, 2, 2, 0, 0, 1, 1, 0, colours, 1); },
        [&] { sprite->DrawPos(0, corners, 0xFFFFFF, 1); },
        [&] { sprite->DrawTiled(0, 0, 0, 1, 1, true, true, 0, 0, 32, 24, 0xFFFFFF, 1); },
    };
    for (const auto& draw : draws) {
        try {
            draw();
            // Reached only if the draw did not throw. The failure is not fatal, so the remaining
            // draws are still tried.
            ADD_FAILURE() << "drawn";
        } catch (const ZQQVLException& e) {
            EXPECT_NE(std::string(e.Message()).find("nine-slice drawing enabled"), std::string::npos);
        }
    }
}

TEST(NineSliceProperties, TileModesAndBordersBehaveAsScriptsSeeThem)
{
    // This test does not use the fixture, so it marks the thread and sets up the variable table
    // itself.
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    auto* nine = new CNineSliceData();
    ConsoleCapture capture;
    RValue value;
    value.InitReal(7);
    NineSlice_SetProperty(nine, "tilemode", 3, &value);
    EXPECT_EQ(nine->tileModes[3], 7) << "an index stores unchecked";
    // Passes only if the call throws and the message contains the given text. Returning normally
    // is recorded as a failure.
    auto expectError = [&](const std::function<void()>& f, const char* text) {
        try {
            f();
            ADD_FAILURE() << "no error for " << text;
        } catch (const ZQQVLException& e) {
            EXPECT_NE(std::string(e.Message()).find(text), std::string::npos) << e.Message();
        }
    };
    expectError([&] { NineSlice_SetProperty(nine, "left", 0, &value); }, "trying to index a property which is not an array");
    // The five modes have indices 0 to 4, so 5 is the first one out of range. Reading checks the
    // index and reports it in the message.
    expectError([&] {
        RValue r;
        NineSlice_GetProperty(nine, "tilemode", 5, &r);
    }, "trying to access index 5 from an array with 5 elements");
    value.InitReal(9);
    // Index -1 stands for a plain property access without an index.
    NineSlice_SetProperty(nine, "right", -1, &value);
    EXPECT_EQ(nine->right, 9);
    EXPECT_TRUE(nine->cache.dirty);
    // Cleared by hand, so that the check after setting "enabled" can tell whether that setter
    // touches the flag.
    nine->cache.dirty = false;
    value.InitReal(1);
    NineSlice_SetProperty(nine, "enabled", -1, &value);
    EXPECT_TRUE(nine->enabled);
    EXPECT_FALSE(nine->cache.dirty) << "enabling keeps the cache";
}

} // namespace

namespace {

// The meadow's sprites: strips cut, trimmed and packed by the builder
// on a bzip2-packed page, drawn here against the content's PNG.
TEST_F(SpriteTest, TheSampleGameLanternDrawsThePixelsOfItsStrip)
{
    std::string error;
    ASSERT_TRUE(GameData_LoadFile(LH_MEADOW_DATA, &error)) << error;
    // Set right after the load, because a later failed assertion returns at once and TearDown then
    // has to release the file's data.
    loadedFile_ = true;
    ASSERT_TRUE(Form_Open(&error)) << error;
    ChunkTable_Clear();
    ChunkTable_RegisterRunnerReaders();
    ChunkTable_Register("SPRT", SPRT_Load);
    ASSERT_TRUE(ChunkTable_Read("SPRT", &error)) << error;
    ASSERT_TRUE(ChunkTable_Read("TXTR", &error)) << error;
    const int index = Sprite_Find("spr_lantern");
    ASSERT_GE(index, 0);
    CSprite* lantern = Sprite_Get(index);
    ASSERT_EQ(lantern->frameCount, 4);
    EXPECT_NE(Sprite_Get(Sprite_Find("spr_panel"))->GetNineSlice(), nullptr);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, LH_MEADOW_DIR "/sprites/lantern_strip.png"), 0);
    // libpng's simplified reader wants the version set before the read begins and the output
    // format chosen between the two calls. PNG_IMAGE_SIZE depends on that format and counts bytes,
    // hence the division by 4.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint32_t> strip(PNG_IMAGE_SIZE(image) / 4);
    ASSERT_NE(png_image_finish_read(&image, nullptr, strip.data(), 0, nullptr), 0);
    for (int32_t frame = 0; frame < 4; ++frame) {
        // Cleared to zero rather than to the usual background, so trimmed pixels compare equal to
        // transparent strip pixels stored as zero.
        BeginFrame(Rgba(0, 0, 0, 0));
        Sprite_NoCull = true;
        // Drawing at the sprite's own origin puts the frame's top-left corner on (0, 0), so frame
        // and strip coordinates match.
        lantern->Draw(float(frame), float(lantern->originX), float(lantern->originY), 1, 1, 0, 0xFFFFFF, 1);
        const std::vector<uint32_t> got = ReadFrame();
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                ASSERT_EQ(At(got, x, y), strip[size_t(y) * image.width + size_t(frame) * 16 + x]) << frame << ": " << x << "," << y;
    }
}

} // namespace

namespace {

TEST_F(SpriteTest, ImagesLoadedAtRunTimeBecomeStripsOfTheirOwnTextures)
{
    const int index = Sprite_AddEmpty("spr_added");
    CSprite* sprite = Sprite_Get(index);
    std::vector<uint8_t> rgba(128 * 32 * 4);
    // Red holds the strip column and green the cell number times 60, so a pixel tells which frame
    // it came from. Blue stays at the zero the vector was filled with.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint32_t x = uint32_t(i / 4 % 128);
        rgba[i] = uint8_t(x);
        rgba[i + 1] = uint8_t(x / 32 * 60);
        rgba[i + 3] = 255;
    }
    const std::vector<uint8_t> png = ImageEncoder_Png(rgba, 128, 32);
    // Four images across 128 columns make frames 32 wide. The 5 and 6 become the origin.
    ASSERT_TRUE(sprite->LoadFromImageData(png.data(), uint32_t(png.size()), 4, 1, false, false, 5, 6, false));
    EXPECT_EQ(sprite->frameCount, 4);
    EXPECT_EQ(sprite->width, 32);
    EXPECT_EQ(sprite->height, 32);
    EXPECT_EQ(sprite->originX, 5);
    EXPECT_TRUE(sprite->ownsEntries);

    // Frame 2 drawn untransformed shows columns 64 .. 95 of the strip.
    BeginFrame(Background);
    // Drawn at its origin, so the frame starts at (0, 0). Screen column 3 is then strip column 67,
    // in cell 2 with green 120.
    sprite->DrawSimple(2, 5, 6);
    const std::vector<uint32_t> got = ReadFrame();
    EXPECT_EQ(At(got, 3, 0), Rgba(64 + 3, 120, 0));

    // Bytes that are no image, or a data URI without its comma, change nothing.
    const std::vector<uint8_t> broken(png.begin(), png.begin() + 40);
    EXPECT_FALSE(sprite->LoadFromImageData(broken.data(), uint32_t(broken.size()), 1, 1, false, false, 0, 0, false));
    EXPECT_FALSE(sprite->LoadFromFile("data:image/png;base64", 1, 1, false, false, 0, 0, false));
    EXPECT_EQ(sprite->frameCount, 4);
    // A count of 0 is taken as one image, so the whole 128-column strip becomes a single frame and
    // replaces the four earlier ones.
    ASSERT_TRUE(sprite->LoadFromImageData(png.data(), uint32_t(png.size()), 0, 1, false, false, 0, 0, false));
    EXPECT_EQ(sprite->frameCount, 1);
    EXPECT_EQ(sprite->width, 128);
    EXPECT_TRUE(Sprite_Delete(index));
    // The slot is already empty, so the second delete reports false, and the name is no longer
    // found either.
    EXPECT_FALSE(Sprite_Delete(index));
    EXPECT_EQ(Sprite_Find("spr_added"), -1);
}

} // namespace
