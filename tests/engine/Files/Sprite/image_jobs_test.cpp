// Decode jobs run the decoders on the job manager's workers and hand each
// result to its callback there; failures arrive as null with -1 sizes.

#include <gtest/gtest.h>

#include <png.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Platform/JobManager.h"
#include "tests/support/WaitFor.h"

namespace {

// Runs the PNG, QOI and JPEG decoders as jobs on a manager with four workers and checks what
// reaches the callback. Each submission passes Store together with a Result of its own; Store
// fills the plain fields and then sets done, and the test thread waits for done before it reads
// them. The test puts its manager into g_pJobManager before the first submission and restores the
// saved pointer after shutting its own down.
struct Result {
    std::atomic<bool> done{false};
    uint8_t* pixels = nullptr;
    int32_t width = 0, height = 0;
};

void Store(uint8_t* pixels, int32_t width, int32_t height, void* user)
{
    auto* r = static_cast<Result*>(user);
    r->pixels = pixels;
    r->width = width;
    r->height = height;
    // Set last, with release order: the acquire load in the test's wait pairs with it, so pixels,
    // width and height are visible once done reads true.
    r->done.store(true, std::memory_order_release);
}

std::vector<uint8_t> Png(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 200);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

TEST(ImageDecodeJobs, DecodeOnWorkersAndReportFailures)
{
    JobManager manager;
    manager.Init(4);
    JobManager* saved = g_pJobManager;
    g_pJobManager = &manager;

    const std::vector<uint8_t> png = Png(64, 32);
    const uint8_t fioq[] = {'f', 'i', 'o', 'q', 3, 0, 1, 0, 0, 0, 0, 0, 0xF8, 9, 0x41};
    const uint8_t junk[] = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3};
    Result pngHalved, qoi, jpeg;
    // The scale of 2 shows in the PNG, submitted with true as last argument: 64 x 32 arrives as 32
    // x 16. The QOI image, submitted with false, keeps its width of 3.
    Texture_SetGlobalScale(2);
    ASSERT_TRUE(SubmitDecodePNG(png.data(), uint32_t(png.size()), Store, &pngHalved, -1, true));
    ASSERT_TRUE(SubmitDecodeQOI(fioq, sizeof fioq, Store, &qoi, -1, false));
    ASSERT_TRUE(SubmitDecodeJPEG(junk, sizeof junk, Store, &jpeg, -1, false));
    EXPECT_FALSE(SubmitDecodeGIF(nullptr, 10, Store, &jpeg, -1, false));
    EXPECT_FALSE(SubmitDecodeGIF(junk, sizeof junk, nullptr, &jpeg, -1, false));
    for (Result* r : {&pngHalved, &qoi, &jpeg})
        ASSERT_TRUE(WaitFor([r] { return r->done.load(std::memory_order_acquire); }));
    Texture_SetGlobalScale(1);

    ASSERT_NE(pngHalved.pixels, nullptr);
    EXPECT_EQ(pngHalved.width, 32);
    EXPECT_EQ(pngHalved.height, 16);
    ASSERT_NE(qoi.pixels, nullptr);
    EXPECT_EQ(qoi.width, 3);
    EXPECT_EQ(qoi.pixels[8], 9);
    EXPECT_EQ(jpeg.pixels, nullptr);
    EXPECT_EQ(jpeg.width, -1);
    ReadPNG_FreeImage(pngHalved.pixels);
    ReadPNG_FreeImage(qoi.pixels);
    manager.Shutdown();
    g_pJobManager = saved;
}

} // namespace
