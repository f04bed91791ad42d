// The meadow's data carries a texture page: read from data.win by the
// runner's chunk readers and drawn headless, it shows the pixels of the
// content's PNG file.

#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

// Takes a texture page the whole way from the game data to the frame buffer and compares it with
// libpng's decoding of the source image. The test loads the data, registers the chunk readers,
// reads TPAG and TXTR, and then draws the first page entry at the origin. The loaded tables are
// global, so the fixture takes them down again in TearDown.
class SamplePage : public GraphicsTest {
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        RunnerState_MarkMainThread();
        GR_SetTextureInterpolation(false);
        // With blending and interpolation off, a drawn pixel is a plain copy of the texel, alpha
        // included, so the comparison can be exact.
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    }
    void TearDown() override
    {
        // The native textures go first, because their ids come from the table that TXTR_Reset
        // empties.
        for (int32_t i = 0; i < TXTR_Count(); ++i) GR_Texture_FreeNative(TXTR_TextureId(i));
        TXTR_Reset();
        TPAG_Reset();
        Form_Close();
        ChunkTable_Clear();
        GameData_Unload();
        GraphicsTest::TearDown();
    }
};

TEST_F(SamplePage, ThePageOfTheSampleDataDrawsThePixelsOfItsImage)
{
    std::string error;
    ASSERT_TRUE(GameData_LoadFile(LH_MEADOW_DATA, &error)) << error;
    ASSERT_TRUE(Form_Open(&error)) << error;
    ChunkTable_RegisterRunnerReaders();
    ASSERT_TRUE(ChunkTable_Read("TPAG", &error)) << error;
    ASSERT_TRUE(ChunkTable_Read("TXTR", &error)) << error;
    ASSERT_GE(TPAG_Count(), 1);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, LH_MEADOW_DIR "/textures/lantern_page.png"), 0)
        << image.message;
    image.format = PNG_FORMAT_RGBA;
    // RGBA takes four bytes a pixel, so one 32-bit element holds one pixel.
    std::vector<uint32_t> expected(PNG_IMAGE_SIZE(image) / 4);
    ASSERT_NE(png_image_finish_read(&image, nullptr, expected.data(), 0, nullptr), 0) << image.message;
    const auto w = static_cast<int32_t>(image.width);
    const auto h = static_cast<int32_t>(image.height);
    // The page must fit the frame, or some of its pixels could not be read back.
    ASSERT_LE(w, W);
    ASSERT_LE(h, H);

    BeginFrame(Rgba(0, 0, 0, 0));
    ASSERT_TRUE(GR_TPE_Draw(TPAG_Get(0), 0, 0));
    const std::vector<uint32_t> frame = ReadFrame();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            ASSERT_EQ(At(frame, x, y), expected[static_cast<size_t>(y) * w + x]) << x << ", " << y;
        }
    }
    EXPECT_EQ(At(frame, w, 0), Rgba(0, 0, 0, 0));
}

} // namespace
