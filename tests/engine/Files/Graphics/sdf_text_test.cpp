// Signed-distance-field text on a real device: a font of the game data made
// with an SDF spread, and a FreeType font switched to SDF, each drawn through
// the three SDF shaders of the meadow game, agree with FreeType's ordinary
// rendering of the same string once both are cut at half coverage; with a
// drop shadow, the shadow pass runs first and lands at its offset.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Font/Font_SDF.h"
#include "engine/Files/Graphics/Graphics_DrawState.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/ShaderDevice.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"
#include "tools/datafile/FontPageRenderer.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datafile/ImageEncoder.h"

namespace {

using namespace gfx_test;

// Compares the engine's distance-field text with a mask built directly from FreeType. Load builds
// game data in memory with the three shaders and perhaps a font, Begin prepares a black frame with
// one unit per pixel, and the text drawn there is read back. Reference lays out the same string
// with the same font file and size, and Agreement gives the share of matching pixels. The shadow
// test uses the reference mask to sort pixels by the pass that should show there.
constexpr int32_t FrameW = 320;
constexpr int32_t FrameH = 64;
constexpr float TextSize = 24.0f;
const char* const Sample = "Hamburgefonstiv";
const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A file that can't be opened gives an empty string instead of an error here.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The three shaders share one vertex source and differ in their pixel source. The attribute names
// follow the order of the vertex data: position, colour, texture coordinate.
ShaderChunkShader SdfShader(const char* name, const char* pixel)
{
    ShaderChunkShader s;
    s.name = name;
    s.kind = 2;
    s.vertexSource = ReadText(std::string(LH_MEADOW_DIR) + "/shaders/sdf.vsh");
    s.pixelSource = ReadText(std::string(LH_MEADOW_DIR) + "/shaders/" + pixel);
    s.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    return s;
}

// FreeType's ordinary rendering of the text, glyphs placed by the font's own
// rules (shift, kerning, bearing and the rows above each glyph), cut at half
// coverage: true where the text covers a pixel.
std::vector<bool> Reference(const char* text, float x, float y)
{
    std::vector<bool> mask(static_cast<size_t>(FrameW) * FrameH, false);
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&lib), 0);
    EXPECT_EQ(FT_New_Face(lib, DejaVuSans.c_str(), 0, &face), 0);
    // FreeType takes sizes in 64ths of a point. At 96 dots per inch, 24 points become 24 * 96 / 72
    // = 32 pixels.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(TextSize * 64), 96, 96);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    const FT_Pos ascender = face->size->metrics.ascender;
    float pen = x;
    FT_UInt previous = 0;
    for (const char* p = text; *p != 0; ++p) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(*p));
        // Kerning belongs to a pair of glyphs, so the first one has none.
        if (previous != 0) {
            FT_Vector k{};
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNFITTED, &k);
            // Unfitted kerning comes in 64ths of a pixel and is rounded to the nearest whole one:
            // -40 gives (-40 + 32) >> 6 = -1, and -20 gives 0.
            pen += static_cast<float>((k.x + 32) >> 6);
        }
        previous = index;
        FT_Load_Glyph(face, index, FT_LOAD_DEFAULT);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        const FT_GlyphSlot g = face->glyph;
        // The bearing is rounded up, not to the nearest pixel: 65 64ths become 2 pixels, while 64
        // stay 1.
        const int32_t left = static_cast<int32_t>(pen) + static_cast<int32_t>((g->metrics.horiBearingX + 63) >> 6);
        // The ascender minus the glyph's top edge gives the empty rows above it. A glyph that
        // rises above the ascender would give a negative count, which is held at 0.
        const int32_t top = static_cast<int32_t>(y) + std::max(static_cast<int32_t>((ascender - g->metrics.horiBearingY + 63) >> 6), 0);
        for (uint32_t r = 0; r < g->bitmap.rows; ++r) {
            for (uint32_t c = 0; c < g->bitmap.width; ++c) {
                const int32_t px = left + static_cast<int32_t>(c), py = top + static_cast<int32_t>(r);
                // Parts of a glyph outside the frame are dropped, since the mask has no place for
                // them.
                if (px < 0 || py < 0 || px >= FrameW || py >= FrameH) continue;
                // Rows in a FreeType bitmap are pitch bytes apart, which can be more than its
                // width. Coverage runs from 0 to 255, so 128 is the half-way cut that Agreement
                // also applies to the frame.
                if (g->bitmap.buffer[r * static_cast<uint32_t>(g->bitmap.pitch) + c] >= 128)
                    mask[static_cast<size_t>(py) * FrameW + static_cast<size_t>(px)] = true;
            }
        }
        // The advance is rounded up to whole pixels as well, so the pen stays on the pixel grid if
        // it started there.
        pen += static_cast<float>((g->advance.x + 63) >> 6);
    }
    // The face belongs to the library, so it is released first.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return mask;
}

class SdfTextTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        // These tests need a frame of their own size, so the device is started here directly and
        // stopped directly in TearDown.
        Start(FrameW, FrameH, 0);
        RunnerState_MarkMainThread();
        // Text is blended over the frame, whatever an earlier test left set.
        while (RenderStateManager::StackCount() > 0) RenderStateManager::PopState(false);
        RenderStateManager::Reset();
        RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
        RenderStateManager::Flush();
        Code_Variable_Init(0);
        Font_Init();
    }
    void TearDown() override
    {
        Font_ResetSDFShaderState();
        GR_Text_Reset();
        Font_Shutdown();
        // The shader is taken out of use before the records and device shaders behind it are
        // freed.
        GR_Shader_Apply(nullptr);
        Shader_FreeAll();
        GR_Shader_FreeAll();
        GR_Texture_FreeAll();
        TXTR_Reset();
        TPAG_Reset();
        ChunkTable_Clear();
        Stop();
        // The game data was given a pointer into image_, so it has to let go before the fixture
        // and its vector are destroyed.
        GameData_SetImage(nullptr, 0);
    }

    // Game data with the three SDF shaders and, when asked, a font rendered
    // with an SDF spread of 8 onto a page of its own.
    void Load(bool withFont)
    {
        GameDataProject project;
        project.shaders = std::vector<std::optional<ShaderChunkShader>>{
            SdfShader("__zq_sdf_shader", "sdf.fsh"), SdfShader("__zq_sdf_effect_shader", "sdf_effect.fsh"),
            SdfShader("__zq_sdf_blur_shader", "sdf_blur.fsh")};
        if (withFont) {
            FontPageRequest request;
            request.file = DejaVuSans;
            request.size = TextSize;
            request.sdfSpread = 8;
            request.pageWidth = 512;
            FontPage page = FontPage_Render(request);
            TextureChunkPage texture;
            texture.width = static_cast<uint32_t>(page.width);
            texture.height = static_cast<uint32_t>(page.height);
            texture.data = ImageEncoder_Png(page.rgba, texture.width, texture.height);
            project.textures = std::vector<TextureChunkPage>{texture};
            TexturePageRecord entry;
            // The entry covers the whole page with nothing trimmed, so positions in the entry and
            // on the page are the same.
            entry.width = entry.cropWidth = entry.untrimmedWidth = static_cast<int16_t>(page.width);
            entry.height = entry.cropHeight = entry.untrimmedHeight = static_cast<int16_t>(page.height);
            project.texturePageEntries = std::vector<TexturePageRecord>{entry};
            page.font.name = "fnt_sdf";
            // Entry 0 is the single page entry added above, which ties the font to its texture.
            page.font.entry = 0;
            project.fonts = std::vector<std::optional<FontChunkFont>>{page.font};
        }
        // The bytes stay in a member because the game data is handed a pointer to them, which must
        // outlive this function.
        image_ = GameDataProject_Build(project);
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_Clear();
        ChunkTable_RegisterRunnerReaders();
        // The shader and font readers are registered on their own and must be in place before the
        // remaining chunks are read.
        Shader_RegisterReader();
        Font_RegisterReader();
        std::string error;
        ASSERT_TRUE(Form_Open(&error) && ChunkTable_ReadRemaining(&error)) << error;
        // The SDF shaders can be set up once the chunks are read, since they come from the shader
        // records of this data.
        Font_InitSDFShaders();
    }

    void Begin()
    {
        GR_StartFrame();
        GR_SetViewport(0, 0, FrameW, FrameH);
        // The view has the size of the viewport, so a text position of (8, 8) means the same pixel
        // here and in Reference.
        GR_SetViewArea(0.0f, 0.0f, static_cast<float>(FrameW), static_cast<float>(FrameH), 0.0f);
        GR_ClearTarget(Rgba(0, 0, 0), 1.0f, 0, 7);
        // White text on black lets the red channel stand for coverage when the frame is compared.
        Draw_SetColour(0xFFFFFF);
        Draw_SetAlpha(1.0f);
    }

    // Share of the text box where the drawn frame and the reference agree.
    static double Agreement(const std::vector<uint32_t>& frame, const std::vector<bool>& reference)
    {
        // The box starts inside out, so the first covered pixel sets all four sides. With an empty
        // mask it stays that way, the loops below don't run and the result is 0.
        int32_t x0 = FrameW, y0 = FrameH, x1 = 0, y1 = 0;
        for (int32_t y = 0; y < FrameH; ++y) {
            for (int32_t x = 0; x < FrameW; ++x) {
                if (!reference[static_cast<size_t>(y) * FrameW + static_cast<size_t>(x)]) continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        int32_t same = 0, total = 0;
        // Counting inside the text box alone keeps the empty background from lifting the share.
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                const bool drawn = Red(frame[static_cast<size_t>(y) * FrameW + static_cast<size_t>(x)]) >= 128;
                same += drawn == reference[static_cast<size_t>(y) * FrameW + static_cast<size_t>(x)] ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<double>(same) / total : 0.0;
    }

    std::vector<uint8_t> image_;
};

TEST_F(SdfTextTest, AnSdfFontOfTheDataAgreesWithFreeTypesRendering)
{
    Load(true);
    const int32_t font = Font_Find("fnt_sdf");
    ASSERT_GE(font, 0);
    ASSERT_TRUE(Font_Get(font)->IsSDFEnabled());
    GR_Text_SetFont(font);
    Begin();
    GR_Text_Draw(8, 8, Sample, -1, -1);
    // The frame is read before it is ended, while the drawn text is still in the frame buffer
    // texture.
    const std::vector<uint32_t> frame = Read(GR_FrameBufferTexture());
    GR_D3D_EndFrame();
    // Drawing the text must not leave an SDF shader active for whatever is drawn next.
    EXPECT_EQ(Font_ActiveSDFKind(), -1);
    // Up to 3 in 100 pixels of the box may differ, which leaves room for edge pixels close to half
    // coverage.
    EXPECT_GE(Agreement(frame, Reference(Sample, 8, 8)), 0.97);
}

TEST_F(SdfTextTest, AFreeTypeFontSwitchedToSdfAgreesWithFreeTypesRendering)
{
    // The data holds no font here but still brings the shaders, which the added font needs once it
    // is switched to SDF.
    Load(false);
    const int32_t font = Font_Add("DejaVuSans", TextSize, false, false, 32, 127);
    ASSERT_GE(font, 0);
    Font_Get(font)->SetSDFEnabled(true);
    EXPECT_GT(Font_Get(font)->GetSDFSpread(), 0);
    GR_Text_SetFont(font);
    Begin();
    GR_Text_Draw(8, 8, Sample, -1, -1);
    const std::vector<uint32_t> frame = Read(GR_FrameBufferTexture());
    GR_D3D_EndFrame();
    EXPECT_GE(Agreement(frame, Reference(Sample, 8, 8)), 0.97);
}

TEST_F(SdfTextTest, TheDropShadowIsDrawnFirstAtItsOffset)
{
    // Straight down, so that the tall stem overlaps its own shadow and the
    // shadow shows alone below the stem's foot.
    constexpr int32_t Offset = 6;
    Load(true);
    const int32_t font = Font_Find("fnt_sdf");
    ASSERT_GE(font, 0);
    // This is a reference, so the assignments below change the font itself and take effect in the
    // next draw.
    FontEffects& e = Font_Get(font)->Effects();
    e.enabled = true;
    e.dropShadowEnable = true;
    e.dropShadowOffsetX = 0;
    e.dropShadowOffsetY = Offset;
    e.dropShadowColour = 0xFF0000FF; // red
    e.coreColour = 0xFFFFFFFF;
    GR_Text_SetFont(font);
    Begin();
    GR_Text_Draw(8, 8, "I", -1, -1);
    const std::vector<uint32_t> frame = Read(GR_FrameBufferTexture());
    GR_D3D_EndFrame();
    const std::vector<bool> stem = Reference("I", 8, 8);
    auto in = [&](int32_t x, int32_t y) {
        // The bounds are checked first because the callers shift coordinates by up to Offset and
        // can leave the frame.
        return x >= 0 && y >= 0 && x < FrameW && y < FrameH && stem[static_cast<size_t>(y) * FrameW + static_cast<size_t>(x)];
    };
    // Inside the stem, away from its edges.
    auto deep = [&](int32_t x, int32_t y) { return in(x, y) && in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1); };
    // Looks at the pixel and its eight neighbours. Pixels next to the stem may hold some of its
    // soft edge and would not show the pure shadow colour.
    auto near = [&](int32_t x, int32_t y) {
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (in(x + dx, y + dy)) return true;
        return false;
    };
    int32_t overlap = 0, white = 0, alone = 0, red = 0;
    for (int32_t y = 0; y < FrameH; ++y) {
        for (int32_t x = 0; x < FrameW; ++x) {
            const uint32_t p = frame[static_cast<size_t>(y) * FrameW + static_cast<size_t>(x)];
            // The shadow is the stem moved down by 6, so a pixel lies in the shadow when the pixel
            // 6 rows above it lies in the stem.
            if (deep(x, y) && in(x, y - Offset)) {
                // Under both passes: the main pass came second, so white.
                ++overlap;
                white += Red(p) > 200 && Green(p) > 200 ? 1 : 0;
            } else if (deep(x, y - Offset) && !near(x, y)) {
                ++alone;
                red += Red(p) > 150 && Green(p) < 100 ? 1 : 0;
            }
        }
    }
    // With nothing counted, the shares below would compare 0 with 0 and pass, so both groups must
    // hold some pixels first.
    ASSERT_GT(overlap, 5);
    ASSERT_GT(alone, 3);
    // Nine in ten is enough: of 50 overlapping pixels, 45 must be white.
    EXPECT_GE(white, overlap * 9 / 10);
    EXPECT_GE(red, alone * 9 / 10);
}

} // namespace
