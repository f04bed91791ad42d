// The PNG writer: into the save area and appended to an engine buffer, each
// read back by libpng's own reader pixel for pixel.

#include <gtest/gtest.h>

#include <png.h>

#include <cstdint>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/TempFolders.h"

namespace {

std::vector<uint8_t> Pixels(int32_t w, int32_t h)
{
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < w * h; ++i) {
        for (int c = 0; c < 4; ++c) out.push_back(static_cast<uint8_t>(i * 17 + c * 61));
    }
    return out;
}

// Width, height and RGBA pixels of a PNG held in memory.
std::vector<uint8_t> Decode(const void* bytes, size_t size, uint32_t* w, uint32_t* h)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, size) == 0) {
        ADD_FAILURE() << image.message;
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0) << image.message;
    *w = image.width;
    *h = image.height;
    return pixels;
}

class PngWriter : public ::testing::Test {
protected:
    void SetUp() override { RuntimeTest::StartOnMainThread(); }
    void TearDown() override { Buffer_FreeAll(); }
    AreaFolders areas_;
};

TEST_F(PngWriter, WritesIntoTheSaveAreaAndReadsBackExactly)
{
    const std::vector<uint8_t> pixels = Pixels(5, 3);
    ASSERT_TRUE(write_png_file("shots/first.png", pixels.data(), 5, 3));
    const std::string file = areas_.save.Read("shots/first.png");
    uint32_t w = 0;
    uint32_t h = 0;
    EXPECT_EQ(Decode(file.data(), file.size(), &w, &h), pixels);
    EXPECT_EQ(w, 5u);
    EXPECT_EQ(h, 3u);

    // Nothing to write, or a name the sandbox refuses: false, no file.
    EXPECT_FALSE(write_png_file("empty.png", pixels.data(), 0, 3));
    EXPECT_EQ(areas_.save.Read("empty.png"), "<missing>");
    EXPECT_FALSE(write_png_file("../outside.png", pixels.data(), 5, 3));
}

TEST_F(PngWriter, WithoutANameAppendsToTheBuffer)
{
    const int32_t index = Buffer_Create(1, eBuffer_Grow, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    ASSERT_NE(buffer, nullptr);
    const uint8_t mark = 0x5A;
    ASSERT_EQ(buffer->WriteArray(eBuffer_U8, &mark, 1), BUFFER_OK);

    const std::vector<uint8_t> pixels = Pixels(4, 6);
    ASSERT_TRUE(write_png_file(nullptr, pixels.data(), 4, 6, index));
    ASSERT_GT(buffer->m_UsedSize, 1u);
    EXPECT_EQ(buffer->m_pData[0], mark);
    uint32_t w = 0;
    uint32_t h = 0;
    EXPECT_EQ(Decode(buffer->m_pData + 1, buffer->m_UsedSize - 1, &w, &h), pixels);
    EXPECT_EQ(w, 4u);

    // A fixed buffer too small for the image refuses it.
    const int32_t small = Buffer_Create(8, eBuffer_Fixed, 1);
    EXPECT_FALSE(write_png_file(nullptr, pixels.data(), 4, 6, small));
}

} // namespace
