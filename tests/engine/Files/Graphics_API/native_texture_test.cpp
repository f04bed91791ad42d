// Native textures on a real device: every surface format keeps its bytes
// through writes and read-back, clipped rectangles land where they should,
// depth keeps its stencil, stored images and block formats draw the pixels
// worked out here by hand, mip levels are box filters, and what the device
// cannot take is refused the way the engine says.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics_API/BlockDecode.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"
#include "graphics_test_support.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "host/gfx/GfxDevice.h"

namespace {

using namespace gfx_test;

// The helpers here go two ways: ReadAll returns a texture's bytes in its own format, while
// DrawnAtOrigin sends it through sampling and drawing and returns what appears in the frame. Tests
// destroy the textures they make.
class NativeTextures : public GraphicsTest {
protected:
    // The base comes first, because the render states below need the device it starts.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Point sampling and no blending, so a drawn texel is the texel.
        GR_SetTextureInterpolation(false);
        RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    }

    // The switches are put back here and not at the end of a test, since a failed ASSERT leaves
    // the test body early. The base runs last because it shuts the renderer down.
    void TearDown() override
    {
        GR_Texture_ForceBlockDecoder(false);
        GR_Device().wantedMultisample = 0;
        GraphicsTest::TearDown();
    }

    // Creates the texture and at once its device side, so a test can write, read or bind it
    // without drawing it first. The caller destroys it.
    static NativeTexture* Target(int32_t w, int32_t h, uint32_t format)
    {
        NativeTexture* t = NativeTexture_Create(w, h, 0, NativeCreate_RenderTarget, format);
        NativeTexture::EnsureCreated(t, false, -1, nullptr, 0, 0);
        return t;
    }

    // ReadPixels hands over a block that the caller must free, so the bytes are copied into a
    // vector first. A null block is reported and becomes an empty vector, because the fatal ASSERT
    // macros cannot be used in a function that returns a value.
    static std::vector<uint8_t> ReadAll(NativeTexture* t)
    {
        uint8_t* block = NativeTexture::ReadPixels(t, 0, 0, t->width, t->height);
        EXPECT_NE(block, nullptr);
        if (block == nullptr) return {};
        std::vector<uint8_t> bytes(block, block + SurfaceFormat_BytesPerPixel(t->format) * t->width * t->height);
        MemoryManager_Free(block);
        return bytes;
    }

    // The texture drawn 1:1 at the frame's top-left corner.
    std::vector<uint32_t> DrawnAtOrigin(NativeTexture* t, int32_t w, int32_t h)
    {
        // The background is an unusual colour, so a quad that was not drawn is not mistaken for
        // black or empty texels. The white vertices below leave the texel colours as they are, and
        // w x h must fit the 32 x 24 frame.
        BeginFrame(Rgba(1, 2, 3));
        Quad24(0, 0, static_cast<float>(w), static_cast<float>(h), Rgba(255, 255, 255), t);
        const std::vector<uint32_t> frame = ReadFrame();
        std::vector<uint32_t> out;
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) out.push_back(At(frame, x, y));
        }
        return out;
    }

    // The device's own decode of level 0, as RGBA8 words.
    static std::vector<uint32_t> DeviceDecode(NativeTexture* t)
    {
        std::vector<uint32_t> words(static_cast<size_t>(t->width) * t->height);
        EXPECT_TRUE(GR_D3D_Device->ReadTextureLevel(NativeTexture_DeviceTexture(t), 0, words.data()));
        return words;
    }
};

// Stored image bytes in memory the texture may take over.
void* Stored(const std::vector<uint8_t>& bytes)
{
    // The block comes from the engine's own allocator because the decoded texture may keep it and
    // free it later. Callers therefore do not free it after handing it to GR_Texture_DecodeImage.
    void* block = MemoryManager_Alloc(bytes.size(), __FILE__, __LINE__, false);
    std::memcpy(block, bytes.data(), bytes.size());
    return block;
}

// Builds a 16-byte header, made of the tag, width, height and pixel kind in four bytes each,
// followed by the pixels. The byte count is separate from w and h, so a test can build a header
// that promises more than it holds.
std::vector<uint8_t> RawImage(int32_t w, int32_t h, int32_t kind, const void* pixels, size_t bytes)
{
    std::vector<uint8_t> out(16 + bytes);
    std::memcpy(out.data(), "RAW ", 4);
    std::memcpy(out.data() + 4, &w, 4);
    std::memcpy(out.data() + 8, &h, 4);
    std::memcpy(out.data() + 12, &kind, 4);
    if (bytes > 0) std::memcpy(out.data() + 16, pixels, bytes);
    return out;
}

// Bytes that every format keeps as they are: float formats get finite
// values (a NaN's payload need not survive), the others any bytes.
std::vector<uint8_t> Pattern(uint32_t format, size_t pixels, uint32_t seed)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated; different
    // seeds keep a patch distinct from what it overwrites.
    std::mt19937 random(seed);
    const size_t bytes = pixels * SurfaceFormat_BytesPerPixel(format);
    std::vector<uint8_t> out(bytes);
    if (format == SurfaceFormat_R32F || format == SurfaceFormat_RGBA32F) {
        for (size_t i = 0; i < bytes / 4; ++i) {
            // Gives multiples of 1/8 from -125 to 125, which a 32-bit float holds exactly.
            const float value = static_cast<float>(static_cast<int32_t>(random() % 2001) - 1000) / 8.0f;
            std::memcpy(out.data() + 4 * i, &value, 4);
        }
    } else if (format == SurfaceFormat_R16F || format == SurfaceFormat_RGBA16F) {
        // Halves with exponent below 31: never an infinity or a NaN.
        for (size_t i = 0; i < bytes / 2; ++i) {
            // The mask 0x83FF keeps the sign and the ten fraction bits; the exponent, 0 to 30, is
            // put into the five bits between them.
            const auto half = static_cast<uint16_t>((random() & 0x83FF) | ((random() % 31) << 10));
            std::memcpy(out.data() + 2 * i, &half, 2);
        }
    } else {
        for (uint8_t& b : out) b = static_cast<uint8_t>(random());
    }
    return out;
}

constexpr uint32_t SurfaceFormats[] = {SurfaceFormat_RGBA8, SurfaceFormat_R16F,  SurfaceFormat_R32F,
                                       SurfaceFormat_RGBA4, SurfaceFormat_R8,    SurfaceFormat_RG8,
                                       SurfaceFormat_RGBA16F, SurfaceFormat_RGBA32F};

// The size 7 x 5 makes uneven rows: one-byte pixels give 7-byte rows, so any padding or alignment
// of rows that leaks into the data shows as shifted bytes. The format also serves as the seed,
// which gives each one its own pattern.
TEST_F(NativeTextures, EverySurfaceFormatKeepsItsBytesThroughWritesAndReadBack)
{
    for (uint32_t format : SurfaceFormats) {
        SCOPED_TRACE("format " + std::to_string(format));
        ASSERT_TRUE(GR_D3D_IsSurfaceFormatSupported(format));
        NativeTexture* t = Target(7, 5, format);
        const std::vector<uint8_t> bytes = Pattern(format, 35, format);
        NativeTexture::WritePixels(bytes.data(), t, 0, 0, 7, 5);
        EXPECT_EQ(ReadAll(t), bytes);

        // A rectangle hanging over the top-left corner writes row by row
        // only its part inside, from the matching source rows and columns.
        const std::vector<uint8_t> patch = Pattern(format, 4 * 3, format + 100);
        NativeTexture::WritePixels(patch.data(), t, -2, -1, 4, 3);
        std::vector<uint8_t> expected = bytes;
        const size_t b = SurfaceFormat_BytesPerPixel(format);
        // The 4 x 3 patch placed at (-2, -1) covers columns -2 to 1 and rows -1 to 1. Only its
        // columns 2 and 3 and rows 1 and 2 are inside, so patch pixel (2, 1) lands on texel (0,
        // 0). The other texels must keep their first bytes.
        for (int32_t r = 1; r < 3; ++r) {
            for (int32_t c = 2; c < 4; ++c) {
                std::memcpy(&expected[((r - 1) * 7 + (c - 2)) * b], &patch[(r * 4 + c) * b], b);
            }
        }
        EXPECT_EQ(ReadAll(t), expected);
        GR_Texture_DestroyNative(t);
    }
}

TEST_F(NativeTextures, ReadBackRectanglesAreClippedAndZeroOutside)
{
    NativeTexture* t = Target(100, 100, SurfaceFormat_RGBA8);
    const std::vector<uint8_t> bytes = Pattern(SurfaceFormat_RGBA8, 100 * 100, 7);
    NativeTexture::WritePixels(bytes.data(), t, 0, 0, 100, 100);
    // Fetches a source pixel as one word; memcpy avoids reading the byte array through a pointer
    // of another type.
    auto texel = [&bytes](int32_t x, int32_t y) {
        uint32_t w = 0;
        std::memcpy(&w, &bytes[(static_cast<size_t>(y) * 100 + x) * 4], 4);
        return w;
    };

    // Over the top-left corner: the first 3 rows and 2 columns stay zero.
    auto* block = reinterpret_cast<uint32_t*>(NativeTexture::ReadPixels(t, -2, -3, 10, 10));
    ASSERT_NE(block, nullptr);
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            // The block keeps the requested 10 x 10 shape even though part of it is outside, so
            // block pixel (2, 3) is texel (0, 0).
            const uint32_t expected = x < 2 || y < 3 ? 0 : texel(x - 2, y - 3);
            ASSERT_EQ(block[y * 10 + x], expected) << x << ", " << y;
        }
    }
    MemoryManager_Free(block);

    // Past the right edge: the rest of each row stays zero.
    block = reinterpret_cast<uint32_t*>(NativeTexture::ReadPixels(t, 96, 50, 10, 2));
    ASSERT_NE(block, nullptr);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 10; ++x) {
            // Columns 96 to 99 are the last four of the texture, so x from 4 on has no texel
            // behind it.
            ASSERT_EQ(block[y * 10 + x], x < 4 ? texel(96 + x, 50 + y) : 0u) << x << ", " << y;
        }
    }
    MemoryManager_Free(block);

    // One pixel comes back in the texture's byte order.
    block = reinterpret_cast<uint32_t*>(NativeTexture::ReadPixels(t, 31, 17, 1, 1));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], texel(31, 17));
    MemoryManager_Free(block);

    // Nothing inside: no block, and nothing written.
    EXPECT_EQ(NativeTexture::ReadPixels(t, 100, 0, 5, 5), nullptr);
    // This rectangle ends at column and row -1, just short of the texture, as the one above starts
    // just past its right edge. Both check that an edge which merely touches counts as outside.
    EXPECT_EQ(NativeTexture::ReadPixels(t, -10, -10, 10, 10), nullptr);
    // Covers columns -50 to -1, so it must leave the texture as it was, which the full read-back
    // confirms.
    NativeTexture::WritePixels(bytes.data(), t, -50, 0, 50, 1);
    EXPECT_EQ(ReadAll(t), bytes);
    GR_Texture_DestroyNative(t);
}

TEST_F(NativeTextures, AnUploadedRectangleTakesItsRowsFromTheWholeImage)
{
    // These hide the fixture's W and H inside this test, while DrawnAtOrigin goes on using the
    // frame's own.
    constexpr int32_t W = 9, H = 6;
    const std::vector<uint8_t> first = Pattern(SurfaceFormat_RGBA8, W * H, 11);
    NativeTexture* t = NativeTexture_CreateFromPixels(first.data(), static_cast<uint32_t>(first.size()), W, H,
                                                      nullptr, SurfaceFormat_RGBA8, 0);
    DrawnAtOrigin(t, W, H); // makes its device texture
    ASSERT_NE(NativeTexture_DeviceTexture(t), nullptr);

    // New bytes everywhere in the texture's pixels; only the rectangle of
    // columns 2-6 and rows 1-3 goes to the device.
    const std::vector<uint8_t> second = Pattern(SurfaceFormat_RGBA8, W * H, 12);
    // Changes the copy in memory alone. The device still holds the first image, so the test can
    // tell uploaded texels from untouched ones.
    std::memcpy(t->pixels, second.data(), second.size());
    // The arguments are x, y, width and height. Source rows must be taken 9 pixels apart, the
    // width of the whole image; stepping by the rectangle's 5 would shear the result from its
    // second row on.
    ASSERT_TRUE(NativeTexture::UploadRect(t, 2, 1, 5, 3));
    std::vector<uint32_t> expected(static_cast<size_t>(W) * H);
    for (int32_t y = 0; y < H; ++y) {
        for (int32_t x = 0; x < W; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 1 && y < 4;
            std::memcpy(&expected[static_cast<size_t>(y) * W + x],
                        &(inside ? second : first)[(static_cast<size_t>(y) * W + x) * 4], 4);
        }
    }
    EXPECT_EQ(DeviceDecode(t), expected);

    // A rectangle hanging over the right and bottom edges uploads its part
    // inside.
    ASSERT_TRUE(NativeTexture::UploadRect(t, 6, 4, 10, 10));
    // From (6, 4) a 10 x 10 rectangle is cut to columns 6 to 8 and rows 4 to 5. The expected image
    // is carried on from the first upload, so that result must survive as well.
    for (int32_t y = 4; y < H; ++y) {
        for (int32_t x = 6; x < W; ++x) {
            std::memcpy(&expected[static_cast<size_t>(y) * W + x], &second[(static_cast<size_t>(y) * W + x) * 4], 4);
        }
    }
    EXPECT_EQ(DeviceDecode(t), expected);
    GR_Texture_DestroyNative(t);
}

// Each word holds the stencil in its top byte and a 24-bit depth below it. WriteDepth must replace
// the lower 24 bits and leave the top byte, so each pixel starts with a different stencil: 0x11,
// 0x22, 0x33 and 0x44.
TEST_F(NativeTextures, DepthWritesClampAndKeepTheStencilByte)
{
    NativeTexture* depth = NativeTexture_Create(4, 1, 0, NativeCreate_Depth, SurfaceFormat_Depth);
    const uint32_t words[4] = {0x11000000, 0x22ABCDEF, 0x33000001, 0x44FFFFFF};
    NativeTexture::WritePixels(words, depth, 0, 0, 4, 1);
    // The first two values lie outside 0 to 1 and must be clamped, to 0xFFFFFF and 0. The start
    // words hold other depths there, so an ignored write would be seen.
    const float values[4] = {1.5f, -0.5f, 0.25f, 1.0f};
    ASSERT_TRUE(NativeTexture::WriteDepth(values, depth));

    uint8_t* read = NativeTexture::ReadPixels(depth, 0, 0, 4, 1);
    ASSERT_NE(read, nullptr);
    uint32_t back[4];
    std::memcpy(back, read, sizeof back);
    MemoryManager_Free(read);
    EXPECT_EQ(back[0], 0x11FFFFFFu);
    EXPECT_EQ(back[1], 0x22000000u);
    // The scaled depth is cut, not rounded: 0.25 x 16777215 = 4194303.75 becomes 0x3FFFFF, so the
    // word is 0x333FFFFF.
    EXPECT_EQ(back[2], 0x33000000u | static_cast<uint32_t>(0.25f * 16777215.0f));
    EXPECT_EQ(back[3], 0x44FFFFFFu);

    float* floats = NativeTexture::ReadDepth(depth);
    ASSERT_NE(floats, nullptr);
    EXPECT_FLOAT_EQ(floats[0], 1.0f);
    EXPECT_FLOAT_EQ(floats[1], 0.0f);
    // The cut fraction makes the value come back about 0.00000004 low, hence a tolerance where the
    // end values compare as plain floats.
    EXPECT_NEAR(floats[2], 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(floats[3], 1.0f);
    MemoryManager_Free(floats);
    GR_Texture_DestroyNative(depth);
}

// With a device the answer comes from what it can do; the second list holds numbers that must be
// refused even so.
TEST_F(NativeTextures, SurfaceFormatQueriesFollowTheDeviceProbe)
{
    for (uint32_t format : SurfaceFormats) EXPECT_TRUE(GR_D3D_IsSurfaceFormatSupported(format)) << format;
    for (uint32_t format : {0u, 1u, 5u, 7u, 8u, 16u, 17u}) EXPECT_FALSE(GR_D3D_IsSurfaceFormatSupported(format)) << format;
}

// Without a device there is nothing to ask, so a fixed answer is given. It accepts seven numbers,
// one fewer than SurfaceFormats has entries, so the two cases can differ for the same format.
TEST(NativeTexturesWithoutDevice, SurfaceFormatQueriesUseTheFixedList)
{
    ASSERT_EQ(GR_D3D_Device, nullptr);
    for (uint32_t format = 0; format < 20; ++format) {
        const bool listed = format == 6 || format == 9 || format == 10 || (format >= 12 && format <= 15);
        EXPECT_EQ(GR_D3D_IsSurfaceFormatSupported(format), listed) << format;
    }
}

// Checks both pixel kinds of the raw header: kind 0 holds 32-bit pixels and kind 1 holds 16-bit
// ones. The partly transparent pixels come back unchanged only because SetUp turned blending off.
TEST_F(NativeTextures, RawStoredImagesDrawTheirPixelsInBothKinds)
{
    const uint32_t rgba[4] = {Rgba(255, 0, 0), Rgba(0, 255, 0, 128), Rgba(0, 0, 255), Rgba(10, 20, 30, 40)};
    // From here the block belongs to the decoder and its texture, so the test frees only the
    // texture.
    void* wide = Stored(RawImage(2, 2, 0, rgba, sizeof rgba));
    ImageInfo info{};
    NativeTexture* t = GR_Texture_DecodeImage(wide, 16 + sizeof rgba, &info, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.bitsPerPixel, 32);
    EXPECT_EQ(t->format, SurfaceFormat_RGBA8);
    EXPECT_EQ(DrawnAtOrigin(t, 2, 2), std::vector<uint32_t>(rgba, rgba + 4));
    GR_Texture_DestroyNative(t);

    // 16-bit pixels: blue in the low nibble, alpha in the top one; each
    // nibble c shows as c x 17.
    const uint16_t small[2] = {0xF00F, 0x84C1};
    void* narrow = Stored(RawImage(2, 1, 1, small, sizeof small));
    t = GR_Texture_DecodeImage(narrow, 16 + sizeof small, &info, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.bitsPerPixel, 16);
    EXPECT_EQ(t->format, SurfaceFormat_RGBA4);
    // 0xF00F has alpha 15 and blue 15, which is opaque blue. 0x84C1 splits into alpha 8, red 4,
    // green 12 and blue 1, which show as 136, 68, 204 and 17.
    const std::vector<uint32_t> expected = {Rgba(0, 0, 255, 255), Rgba(4 * 17, 12 * 17, 1 * 17, 8 * 17)};
    EXPECT_EQ(DrawnAtOrigin(t, 2, 1), expected);
    GR_Texture_DestroyNative(t);
}

TEST_F(NativeTextures, RawHeadersThatDoNotFitTheirBytesAreNoImage)
{
    const uint32_t pixel = 0xFFFFFFFF;
    struct Case {
        int32_t w, h;
        size_t pixelBytes;
    };
    // A negative width, a zero height, a 2 x 2 image that needs 16 bytes but has 4, and 65536 x
    // 65536. The last needs 2^34 bytes, which is 0 in 32-bit arithmetic, so a size check done in
    // 32 bits would let it through.
    for (const Case c : {Case{-1, 1, 4}, Case{1, 0, 4}, Case{2, 2, 4}, Case{1 << 16, 1 << 16, 4}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // The bytes stay in a vector and are not passed through Stored: a refused image is not
        // taken over, so the test keeps ownership.
        std::vector<uint8_t> bytes = RawImage(c.w, c.h, 0, &pixel, c.pixelBytes);
        // Clears the text as well, so the message found below belongs to this case.
        CollectLog();
        EXPECT_EQ(GR_Texture_DecodeImage(bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr, false), nullptr);
        EXPECT_NE(Logged().find("Raw texture image"), std::string::npos);
    }
    // Not an image at all, and too short to say.
    uint8_t junk[8] = {'J', 'U', 'N', 'K'};
    EXPECT_EQ(GR_Texture_DecodeImage(junk, sizeof junk, nullptr, false), nullptr);
    // Three bytes cannot hold a four-byte tag, so the length has to be checked before the tag is
    // compared.
    EXPECT_EQ(GR_Texture_DecodeImage(junk, 3, nullptr, false), nullptr);
}

// Unlike a broken raw image, which gives null, a recognised format that cannot be decoded still
// gives a usable texture of 1 x 1, so callers need no null check for it. The reason goes to the
// console.
TEST_F(NativeTextures, ImagesWithoutADecoderStayOnePixelAndSayWhy)
{
    // JPEG is known by three bytes whatever the fourth.
    const std::vector<std::vector<uint8_t>> images = {
        {0x89, 'P', 'N', 'G', 0, 0}, {'G', 'I', 'F', '8', 0}, {'f', 'i', 'o', 'q', 0}, {'2', 'z', 'o', 'q', 0},
        {0xFF, 0xD8, 0xFF, 0x00, 0}, {0xFF, 0xD8, 0xFF, 0xE1, 0}, {'D', 'D', 'S', ' ', 0}};
    for (const std::vector<uint8_t>& bytes : images) {
        CollectLog();
        // Stored is needed here because a texture does come back and may own the bytes.
        NativeTexture* t = GR_Texture_DecodeImage(Stored(bytes), static_cast<uint32_t>(bytes.size()), nullptr, false);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, 1);
        EXPECT_EQ(t->height, 1);
        EXPECT_EQ(t->format, SurfaceFormat_RGBA8);
        EXPECT_NE(t->flags & NativeFlag_NoScale, 0u);
        EXPECT_NE(Logged().find("an error occured"), std::string::npos);
        GR_Texture_DestroyNative(t);
    }
}

// ---- block formats ------------------------------------------------------------------------

uint16_t Rgb565(uint32_t r5, uint32_t g6, uint32_t b5) { return static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5); }
// Fills the low bits with the top ones so that the full range is reached: 31 becomes 255, 0 stays
// 0 and 30 becomes 240 + 7 = 247. Expand6 does the same for six bits, with 63 giving 255.
uint32_t Expand5(uint32_t c) { return c << 3 | c >> 2; }
uint32_t Expand6(uint32_t c) { return c << 2 | c >> 4; }

// A test case: one compressed block and the 16 pixels it must decode to, row by row from the top.
struct BlockImage {
    uint32_t format;
    std::vector<uint8_t> blocks; // one block: 4 x 4 pixels
    std::vector<uint32_t> expected;
};

// A colour block whose pixel p uses index p % 4.
std::vector<uint8_t> ColourBlock(uint16_t c0, uint16_t c1)
{
    // Eight bytes: the two end colours, then sixteen 2-bit indices with the first pixel in the
    // lowest bits. In BC1 the order of c0 and c1 also selects the mode, so callers choose which
    // one is larger.
    std::vector<uint8_t> b(8);
    std::memcpy(b.data(), &c0, 2);
    std::memcpy(b.data() + 2, &c1, 2);
    const uint32_t indices = 0xE4E4E4E4; // 0, 1, 2, 3 along each row
    std::memcpy(b.data() + 4, &indices, 4);
    return b;
}

// The four colours of a block in the order of ColourBlock's rows.
std::vector<uint32_t> Rows(const uint32_t colours[4])
{
    std::vector<uint32_t> out;
    for (int i = 0; i < 16; ++i) out.push_back(colours[i % 4]);
    return out;
}

std::vector<BlockImage> HandDecodedBlocks()
{
    std::vector<BlockImage> images;
    // BC1, four colours (first above second): the in-betweens lie at a
    // third and two thirds, computed on the expanded bytes.
    {
        // c0 is 0xFFE0 and c1 is 0x001E, so the first is larger and the block has four colours.
        // The in-between ones come out as (170, 170, 82) and (85, 85, 164), each division rounding
        // down.
        const uint16_t c0 = Rgb565(31, 63, 0);
        const uint16_t c1 = Rgb565(0, 0, 30);
        const uint32_t r0 = 255, g0 = 255, b0 = 0, r1 = 0, g1 = 0, b1 = Expand5(30);
        const uint32_t colours[4] = {Rgba(r0, g0, b0), Rgba(r1, g1, b1),
                                     Rgba((2 * r0 + r1) / 3, (2 * g0 + g1) / 3, (2 * b0 + b1) / 3),
                                     Rgba((r0 + 2 * r1) / 3, (g0 + 2 * g1) / 3, (b0 + 2 * b1) / 3)};
        images.push_back({SurfaceFormat_BC1, ColourBlock(c0, c1), Rows(colours)});
    }
    // BC1, three colours (first not above second): the half-way colour and
    // transparent black.
    {
        // The red bits are the highest, so 4 against 30 makes c0 the smaller word and selects
        // three colours. The half-way colour is (33 + 247) / 2 = 140, (40 + 203) / 2 = 121 and
        // (165 + 198) / 2 = 181.
        const uint16_t c0 = Rgb565(4, 10, 20);
        const uint16_t c1 = Rgb565(30, 50, 24);
        const uint32_t r0 = Expand5(4), g0 = Expand6(10), b0 = Expand5(20);
        const uint32_t r1 = Expand5(30), g1 = Expand6(50), b1 = Expand5(24);
        const uint32_t colours[4] = {Rgba(r0, g0, b0), Rgba(r1, g1, b1),
                                     Rgba((r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2), Rgba(0, 0, 0, 0)};
        images.push_back({SurfaceFormat_BC1, ColourBlock(c0, c1), Rows(colours)});
    }
    // BC2: explicit 4-bit alphas, pixel p alpha p; colours always four.
    {
        std::vector<uint8_t> block(8);
        // Two alphas share a byte, the even pixel in the low nibble: pixel 3 goes into the high
        // nibble of byte 1.
        for (int p = 0; p < 16; ++p) block[p / 2] |= static_cast<uint8_t>(p << (4 * (p & 1)));
        // Black is below white here, an order that would mean three colours in BC1. The expected
        // greys 85 and 170 check that BC2 takes no notice of the order.
        const uint16_t c0 = Rgb565(0, 0, 0);
        const uint16_t c1 = Rgb565(31, 63, 31);
        const std::vector<uint8_t> colour = ColourBlock(c0, c1);
        block.insert(block.end(), colour.begin(), colour.end());
        const uint32_t grey[4] = {0, 255, 255 / 3, 2 * 255 / 3};
        std::vector<uint32_t> expected;
        for (int p = 0; p < 16; ++p) {
            const uint32_t g = grey[p % 4];
            // Multiplying by 17 spreads a 4-bit alpha over the full byte, so 15 becomes 255.
            expected.push_back(Rgba(g, g, g, static_cast<uint32_t>(p) * 17));
        }
        images.push_back({SurfaceFormat_BC2, block, expected});
    }
    // BC3: interpolated alphas 200 and 10 (eight steps), pixel p code p % 8.
    {
        // The first alpha being the larger one selects the mode with six in-between values.
        // Sixteen 3-bit codes follow in 48 bits, lowest first, which makes the six bytes pushed
        // below.
        std::vector<uint8_t> block = {200, 10};
        uint64_t bits = 0;
        for (int p = 0; p < 16; ++p) bits |= static_cast<uint64_t>(p % 8) << (3 * p);
        for (int i = 0; i < 6; ++i) block.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        // Both end colours are the same red, so each index gives red and the alpha alone varies.
        const std::vector<uint8_t> colour = ColourBlock(Rgb565(31, 0, 0), Rgb565(31, 0, 0));
        block.insert(block.end(), colour.begin(), colour.end());
        std::vector<uint32_t> expected;
        for (int p = 0; p < 16; ++p) {
            const uint32_t code = p % 8;
            // Code 2 gives (200 x 6 + 10 x 1) / 7 = 172 and code 7 gives (200 x 1 + 10 x 6) / 7 =
            // 37, both rounded down.
            const uint32_t a = code == 0 ? 200 : code == 1 ? 10 : (200 * (8 - code) + 10 * (code - 1)) / 7;
            expected.push_back(Rgba(255, 0, 0, a));
        }
        images.push_back({SurfaceFormat_BC3, block, expected});
    }
    return images;
}

// Mode 6 of BC7 with equal endpoints: every pixel is the endpoint colour,
// each channel its 7 bits and the shared p bit.
BlockImage SolidBc7()
{
    // With the shared low bit set, the channels become 0xC1, 0x23, 0xFF and 0x81, so the expected
    // pixel is (193, 35, 255, 129).
    const uint32_t channel[4] = {0x60, 0x11, 0x7F, 0x40}; // r, g, b, a (7 bits each)
    const uint32_t pBit = 1;
    std::vector<uint8_t> block(16);
    uint32_t at = 0;
    // Appends a value lowest bit first and moves the shared position on, so the calls below must
    // stay in the order of the block's fields.
    auto put = [&block, &at](uint32_t value, uint32_t bits) {
        for (uint32_t i = 0; i < bits; ++i, ++at) {
            if ((value >> i) & 1) block[at / 8] |= static_cast<uint8_t>(1u << (at % 8));
        }
    };
    // The mode is the count of zero bits before the first set one: six zeros and a one, seven bits
    // in all.
    put(1u << 6, 7); // mode 6
    // Each channel is written twice, once for each endpoint. With the mode and the two p bits that
    // fills 65 bits; the 63 index bits left at zero do not matter, since both endpoints are equal.
    for (uint32_t c : channel) {
        put(c, 7);
        put(c, 7);
    }
    put(pBit, 1);
    put(pBit, 1);
    const uint32_t rgba = Rgba(channel[0] << 1 | pBit, channel[1] << 1 | pBit, channel[2] << 1 | pBit,
                               channel[3] << 1 | pBit);
    return {SurfaceFormat_BC7, block, std::vector<uint32_t>(16, rgba)};
}

// Runs the software decoder alone, without a device, so exact equality with the worked-out pixels
// can be asked for.
TEST(BlockDecode, HandDecodedBlocksInEveryMode)
{
    for (const BlockImage& image : HandDecodedBlocks()) {
        SCOPED_TRACE("format " + std::to_string(image.format));
        std::vector<uint32_t> out(16);
        ASSERT_TRUE(BlockDecode_ToRGBA8(image.format, image.blocks.data(), image.blocks.size(), 4, 4,
                                        reinterpret_cast<uint8_t*>(out.data())));
        EXPECT_EQ(out, image.expected);
    }
    // Too few bytes, BC7 and a partial block edge.
    uint32_t out[4] = {};
    const std::vector<uint8_t> bc1 = HandDecodedBlocks()[0].blocks;
    // A BC1 block needs 8 bytes, so 7 must be refused. The next call gives the right size for a
    // BC7 block, which leaves the format itself as the reason for refusal.
    EXPECT_FALSE(BlockDecode_ToRGBA8(SurfaceFormat_BC1, bc1.data(), 7, 4, 4, reinterpret_cast<uint8_t*>(out)));
    EXPECT_FALSE(BlockDecode_ToRGBA8(SurfaceFormat_BC7, bc1.data(), 16, 4, 4, reinterpret_cast<uint8_t*>(out)));
    ASSERT_TRUE(BlockDecode_ToRGBA8(SurfaceFormat_BC1, bc1.data(), 8, 2, 2, reinterpret_cast<uint8_t*>(out)));
    // A 2 x 2 image still needs a whole block, but only its top-left pixels are written. Output 2
    // is the start of the second output row, which is pixel 4 of the 4 x 4 block.
    EXPECT_EQ(out[2], HandDecodedBlocks()[0].expected[4]);
}

// Every channel of every pixel within 1 of the expected one.
void ExpectWithinOne(const std::vector<uint32_t>& got, const std::vector<uint32_t>& expected)
{
    // The sizes must agree before the loop indexes both vectors. This ASSERT returns from the
    // helper only, and the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Channels are compared one at a time, since a difference of 1 in a high byte would be
        // huge when whole words are compared.
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((got[i] >> shift) & 0xFF);
            const int b = static_cast<int>((expected[i] >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - b), 1) << "pixel " << i << " bits " << shift << ": " << a << " vs " << b;
        }
    }
}

TEST_F(NativeTextures, BlockTexturesDrawTheHandDecodedPixelsOnBothPaths)
{
    std::vector<BlockImage> images = HandDecodedBlocks();
    images.push_back(SolidBc7());
    for (bool decoder : {false, true}) {
        // Set before the texture is created and first drawn, because the choice between decoding
        // here and leaving it to the device is made when the device texture is built.
        GR_Texture_ForceBlockDecoder(decoder);
        for (const BlockImage& image : images) {
            SCOPED_TRACE("format " + std::to_string(image.format) + (decoder ? " decoded here" : " on the device"));
            NativeTexture* t = NativeTexture_CreateFromPixels(image.blocks.data(),
                                                              static_cast<uint32_t>(image.blocks.size()), 4, 4,
                                                              nullptr, image.format, NativeCreate_RawCopy);
            const std::vector<uint32_t> drawn = DrawnAtOrigin(t, 4, 4);
            if (decoder && image.format == SurfaceFormat_BC7) {
                // No decoder for BC7: the texture samples white.
                EXPECT_EQ(NativeTexture_DeviceTexture(t), nullptr);
                EXPECT_EQ(drawn, std::vector<uint32_t>(16, Rgba(255, 255, 255)));
            } else if (decoder) {
                EXPECT_EQ(drawn, image.expected);
                // Reading the device texture as well shows that the decoded pixels were uploaded
                // intact, apart from how they are sampled.
                EXPECT_EQ(DeviceDecode(t), image.expected);
            } else {
                // The device draws what it decodes; its in-between colours
                // and alphas may round the other way (llvmpipe weighs them
                // in fixed point), which block formats allow.
                EXPECT_EQ(drawn, DeviceDecode(t));
                ExpectWithinOne(drawn, image.expected);
            }
            GR_Texture_DestroyNative(t);
        }
    }
}

// Sizes count whole blocks, rounded up. A width of 9 takes 3 blocks, so a row is 3 x 8 = 24 bytes
// in BC1 and 3 x 16 = 48 in BC3; 9 x 5 pixels take 3 x 2 blocks, or 48 bytes.
TEST_F(NativeTextures, BlockRowsHoldEightByteBlocksForBC1)
{
    EXPECT_EQ(SurfaceFormat_RowBytes(SurfaceFormat_BC1, 9), 24u);
    EXPECT_EQ(SurfaceFormat_RowBytes(SurfaceFormat_BC3, 9), 48u);
    EXPECT_EQ(SurfaceFormat_ImageBytes(SurfaceFormat_BC1, 9, 5), 48u);
    EXPECT_EQ(SurfaceFormat_ImageBytes(SurfaceFormat_BC7, 4, 4), 16u);
    // An 8 x 4 BC1 image of two blocks, the second one red (column 0 of
    // each block uses its first colour).
    std::vector<uint8_t> blocks = ColourBlock(Rgb565(0, 0, 31), Rgb565(0, 0, 30));
    const std::vector<uint8_t> red = ColourBlock(Rgb565(31, 0, 0), Rgb565(30, 0, 0));
    blocks.insert(blocks.end(), red.begin(), red.end());
    NativeTexture* t = NativeTexture_CreateFromPixels(blocks.data(), 16, 8, 4, nullptr, SurfaceFormat_BC1,
                                                      NativeCreate_RawCopy);
    const std::vector<uint32_t> drawn = DrawnAtOrigin(t, 8, 4);
    EXPECT_EQ(drawn[0], Rgba(0, 0, 255));
    // Pixel 4 is the first column of the second block. If rows were measured with 16-byte blocks,
    // the red block would not be found there.
    EXPECT_EQ(drawn[4], Rgba(255, 0, 0));
    GR_Texture_DestroyNative(t);
}

// ---- mip levels and sizes ----------------------------------------------------------------------

// The next level by the 2 x 2 box, or by pairs along a one-pixel row or column.
std::vector<uint8_t> BoxLevel(const std::vector<uint8_t>& src, int32_t w, int32_t h, int32_t* nw, int32_t* nh)
{
    *nw = std::max(w / 2, 1);
    *nh = std::max(h / 2, 1);
    // Sizes are halved rounding down and never go below 1, so 8 x 2 is followed by 4 x 1, 2 x 1
    // and 1 x 1. A 1 x 1 source must not be passed in, because the pair below would read past its
    // end.
    std::vector<uint8_t> out(static_cast<size_t>(*nw) * *nh * 4);
    for (int32_t y = 0; y < *nh; ++y) {
        for (int32_t x = 0; x < *nw; ++x) {
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int32_t sx, int32_t sy) { return src[(static_cast<size_t>(sy) * w + sx) * 4 + c]; };
                uint32_t value = 0;
                // A one-pixel-wide or one-pixel-high level has no 2 x 2 box, so two neighbours
                // along the longer side are averaged. Sums are taken in int and the division
                // rounds down: 1 and 2 give 1.
                if (w == 1) value = (at(0, 2 * y) + at(0, 2 * y + 1)) / 2;
                else if (h == 1) value = (at(2 * x, 0) + at(2 * x + 1, 0)) / 2;
                else value = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) / 4;
                out[(static_cast<size_t>(y) * *nw + x) * 4 + c] = static_cast<uint8_t>(value);
            }
        }
    }
    return out;
}

TEST_F(NativeTextures, GeneratedMipLevelsAreBoxFilteredDownToOnePixel)
{
    struct Size {
        int32_t w, h;
    };
    // A square, a flat image that becomes a single row after one step, and a column that is one
    // pixel wide from the start: together they reach each of the three branches in BoxLevel.
    for (const Size s : {Size{8, 8}, Size{8, 2}, Size{1, 4}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        const std::vector<uint8_t> pixels = Pattern(SurfaceFormat_RGBA8, static_cast<size_t>(s.w) * s.h, 3);
        NativeTexture* t = NativeTexture_CreateFromPixels(pixels.data(), static_cast<uint32_t>(pixels.size()), s.w,
                                                          s.h, nullptr, SurfaceFormat_RGBA8, 0);
        NativeTexture::EnsureCreated(t, false, 1, nullptr, 0, 0);
        ASSERT_NE(t->flags & NativeFlag_HasMips, 0u);
        std::vector<uint8_t> level = pixels;
        int32_t w = s.w;
        int32_t h = s.h;
        for (int32_t n = 1; w > 1 || h > 1; ++n) {
            // Width and height are passed by value as well as by address, so writing the new size
            // does not disturb the calculation. Each level is made from the rounded level before
            // it, not from the original image, so rounding adds up the same way on both sides.
            level = BoxLevel(level, w, h, &w, &h);
            std::vector<uint8_t> read(level.size());
            ASSERT_TRUE(GR_D3D_Device->ReadTextureLevel(NativeTexture_DeviceTexture(t), n, read.data())) << n;
            EXPECT_EQ(read, level) << "level " << n;
        }
        // Mip mode 0 remakes it with one level.
        NativeTexture::EnsureCreated(t, false, 0, nullptr, 0, 0);
        EXPECT_EQ(t->flags & NativeFlag_HasMips, 0u);
        // The flag and the level count are both checked, since the flag could be cleared without
        // the device texture being remade.
        EXPECT_EQ(t->device->mipLevels, 1);
        GR_Texture_DestroyNative(t);
    }
}

TEST_F(NativeTextures, ATooWideImageShowsTheSizeMessageAndSamplesWhite)
{
    // One more than the limit of 16384, with height 1 to keep the image small.
    const int32_t w = 16385;
    // Black pixels, so the white result below cannot have come from the image.
    std::vector<uint32_t> black(w, Rgba(0, 0, 0));
    void* bytes = Stored(RawImage(w, 1, 0, black.data(), black.size() * 4));
    NativeTexture* t = GR_Texture_DecodeImage(bytes, static_cast<uint32_t>(16 + black.size() * 4), nullptr, false);
    // Decoding accepts the image and keeps its real width. The limit is met only when drawing asks
    // for a device texture, which is why the log is collected after this point.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, w);
    CollectLog();
    const std::vector<uint32_t> drawn = DrawnAtOrigin(t, 4, 1);
    EXPECT_EQ(drawn, std::vector<uint32_t>(4, Rgba(255, 255, 255)));
    EXPECT_NE(Logged().find("Attempting to create a texture of size 16385 x 1 in SetupD3DTexture, this is bigger "
                            "than the maximum allowable dimension (16384)"),
              std::string::npos);
    // The failed creation leaves no device texture behind, and the texture object itself still has
    // to be destroyed.
    EXPECT_EQ(t->device, nullptr);
    GR_Texture_DestroyNative(t);
}

// A 2 x 2 source in a 4 x 3 texture: column 2 repeats column 1 and row 2 repeats row 1, while
// column 3 is left alone.
TEST_F(NativeTextures, CopySurfaceRepeatsTheLastColumnAndRowOnce)
{
    const uint32_t pixels[4] = {Rgba(1, 1, 1), Rgba(2, 2, 2), Rgba(3, 3, 3), Rgba(4, 4, 4)};
    NativeTexture* t = NativeTexture_Create(4, 3, 0, 0, SurfaceFormat_RGBA8);
    // Cleared first, so that untouched pixels are known to be 0 and an extra copied column would
    // show.
    std::memset(t->pixels, 0, 4 * 3 * 4);
    ASSERT_TRUE(Graphics::CopySurface(t, 2, 2, pixels, sizeof pixels, SurfaceFormat_RGBA8));
    const auto* cpu = static_cast<const uint32_t*>(t->pixels);
    const std::vector<uint32_t> expected = {pixels[0], pixels[1], pixels[1], 0, pixels[2], pixels[3], pixels[3], 0,
                                            pixels[2], pixels[3], pixels[3], 0};
    EXPECT_EQ(std::vector<uint32_t>(cpu, cpu + 12), expected);
    CollectLog();
    // Two refusals: a format that differs from the texture's, then 8 bytes where 2 x 2 pixels of
    // four bytes need 16. The log is read once after both, as each adds its own message.
    EXPECT_FALSE(Graphics::CopySurface(t, 2, 2, pixels, sizeof pixels, SurfaceFormat_R8));
    EXPECT_FALSE(Graphics::CopySurface(t, 2, 2, pixels, 8, SurfaceFormat_RGBA8));
    EXPECT_NE(Logged().find("does not match format"), std::string::npos);
    EXPECT_NE(Logged().find("does not have enough data"), std::string::npos);
    GR_Texture_DestroyNative(t);
}

// ---- render targets, the frame and copies --------------------------------------------------------

TEST_F(NativeTextures, MultisampledTargetsAreResolvedBeforeTheyAreRead)
{
    // Sample support depends on the device, so the test is skipped and not failed where it is
    // missing.
    if (!GR_D3D_Device->SupportsSamples(4)) GTEST_SKIP() << "no 4-sample targets on this device";
    // Must be set before Target runs, as the wish is read when the device texture is made.
    // TearDown sets it back to 0.
    GR_Device().wantedMultisample = 4;
    NativeTexture* t = Target(8, 8, SurfaceFormat_RGBA8);
    EXPECT_EQ(t->samples, 4);
    EXPECT_NE(t->device->flags & DeviceFlag_Multisampled, 0u);
    BeginFrame();
    GR_PushRenderTargets();
    GR_SetRenderTarget(0, t, nullptr);
    GR_SetViewport(0, 0, 8, 8);
    // BeginFrame set the view for the 32 x 24 frame, so viewport and view area are set again to
    // make one unit one pixel of this target.
    GR_SetViewArea(0.0f, 0.0f, 8.0f, 8.0f, 0.0f);
    GR_ClearTarget(Rgba(0, 0, 255), 1.0f, 0, 1);
    Quad16(0, 0, 4, 8, Rgba(255, 0, 0));
    // The quad must reach the target while it is still bound, so the batch is flushed before the
    // old targets come back.
    GR_Batch_Flush();
    GR_PopRenderTargets();
    EXPECT_NE(t->device->flags & DeviceFlag_Unresolved, 0u);
    const std::vector<uint8_t> bytes = ReadAll(t);
    // ReadPixels resolves the samples into the readable texture and clears the flag, so a second
    // read without new drawing has nothing left to resolve.
    EXPECT_EQ(t->device->flags & DeviceFlag_Unresolved, 0u);
    uint32_t left = 0;
    uint32_t right = 0;
    // Row 3, columns 1 and 6: both lie well away from the colour edge at column 4, so the result
    // does not depend on how samples on the edge are averaged.
    std::memcpy(&left, &bytes[(3 * 8 + 1) * 4], 4);
    std::memcpy(&right, &bytes[(3 * 8 + 6) * 4], 4);
    EXPECT_EQ(left, Rgba(255, 0, 0));
    EXPECT_EQ(right, Rgba(0, 0, 255));
    GR_Texture_DestroyNative(t);
}

TEST_F(NativeTextures, GetPixelReadsTheFrameAsAPackedColour)
{
    BeginFrame(Rgba(9, 8, 7));
    Quad16(4, 4, 8, 8, Rgba(200, 100, 50, 255));
    // This test does not go through ReadFrame, so it sends the quad to the device itself before
    // reading pixels.
    GR_Batch_Flush();
    RValue value{};
    // Starts from a value no pixel can give, so a call that leaves the result untouched is
    // noticed.
    value.InitReal(-1.0);
    EXPECT_TRUE(GR_GetPixel(5, 5, &value));
    // The packed colour includes alpha and is unsigned: 0xFF3264C8 is above the range of a signed
    // 32-bit integer, but a double holds it exactly.
    EXPECT_EQ(value.val, static_cast<double>(Rgba(200, 100, 50, 255)));
    EXPECT_TRUE(GR_GetPixel(0, 0, &value));
    EXPECT_EQ(value.val, static_cast<double>(Rgba(9, 8, 7)));
    // Column W is the first one outside. The call returns false and still stores 0, so the caller
    // does not keep the previous pixel's colour.
    EXPECT_FALSE(GR_GetPixel(W, 0, &value));
    EXPECT_EQ(value.val, 0.0);
}

TEST_F(NativeTextures, CopyTextureRegionDrawsTheSourceRectangleAtItsPlace)
{
    std::vector<uint32_t> source(8 * 8);
    // Red rises by 4 with the index and green falls by 1, so each of the 64 texels is different
    // and a copy that is off by one pixel cannot pass.
    for (int32_t i = 0; i < 64; ++i) source[i] = Rgba(static_cast<uint32_t>(i * 4), 255 - static_cast<uint32_t>(i), 7);
    NativeTexture* from = NativeTexture_CreateFromPixels(source.data(), 8 * 8 * 4, 8, 8, nullptr, SurfaceFormat_RGBA8, 0);
    NativeTexture* to = Target(16, 16, SurfaceFormat_RGBA8);
    BeginFrame();
    GR_PushRenderTargets();
    GR_SetRenderTarget(0, to, nullptr);
    GR_SetViewport(0, 0, 16, 16);
    // Clears the target to 0, the value expected outside the copied rectangle.
    GR_ClearTarget(0, 1.0f, 0, 1);
    // Copies 4 x 2 pixels from (2, 3) to (5, 6), so they fill columns 5 to 8 and rows 6 to 7.
    // Target pixel (5, 6) gets source index 3 x 8 + 2 = 26, which is (104, 229, 7).
    GR_D3D_CopyTextureRegion(to, 5, 6, from, 2, 3, 4, 2);
    GR_PopRenderTargets();
    const std::vector<uint8_t> bytes = ReadAll(to);
    for (int32_t y = 0; y < 16; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            uint32_t got = 0;
            std::memcpy(&got, &bytes[(static_cast<size_t>(y) * 16 + x) * 4], 4);
            const bool inside = x >= 5 && x < 9 && y >= 6 && y < 8;
            const uint32_t expected = inside ? source[static_cast<size_t>(y - 6 + 3) * 8 + (x - 5 + 2)] : 0u;
            ASSERT_EQ(got, expected) << x << ", " << y;
        }
    }
    // Culling is still switched off after the copy, so other code that relies on culling has to
    // turn it on again.
    EXPECT_TRUE(Sprite_NoCull);
    // The switch is process-wide; later tests draw with culling as a room does.
    Sprite_NoCull = false;
    GR_Texture_DestroyNative(from);
    GR_Texture_DestroyNative(to);
}

TEST_F(NativeTextures, ATextureBeingDrawnIntoIsNeitherSampledNorFreed)
{
    RuntimeTest::StartOnMainThread();
    NativeTexture* t = Target(4, 4, SurfaceFormat_RGBA8);
    BeginFrame();
    GR_PushRenderTargets();
    GR_SetRenderTarget(0, t, nullptr);
    CollectLog();
    GR_SetTextureStage(1, t);
    EXPECT_NE(Logged().find("Trying to set texture that is also bound as surface - bailing...\n"), std::string::npos);
    // The refused call must leave the stage without the target; the log alone would not show that.
    EXPECT_NE(GR_GetStageTexture(1), t);
    // The refusal is raised as an engine error and the texture stays alive, so t can still be used
    // and freed below.
    const std::string error = RuntimeTest::ErrorOf([t] { GR_Texture_DestroyNative(t); });
    EXPECT_NE(error.find("Cannot free this surface - call surface_reset_target before calling surface_free"),
              std::string::npos);
    // Unbinds t, which allows it to be released and, at the end, destroyed.
    GR_PopRenderTargets();

    // A partial release keeps persistent textures on the device; the others
    // come back from their pixels at their next use.
    const uint32_t pixels[4] = {Rgba(1, 2, 3), Rgba(4, 5, 6), Rgba(7, 8, 9), Rgba(10, 11, 12)};
    NativeTexture* kept = NativeTexture_Create(2, 2, 0, NativeCreate_Persistent, SurfaceFormat_RGBA8);
    NativeTexture* dropped = NativeTexture_CreateFromPixels(pixels, sizeof pixels, 2, 2, nullptr, SurfaceFormat_RGBA8, 0);
    NativeTexture::EnsureCreated(kept, false, -1, nullptr, 0, 0);
    // Both textures need a device side first; without it, a null device after the release would
    // prove nothing.
    NativeTexture::EnsureCreated(dropped, false, -1, nullptr, 0, 0);
    GR_Texture_ReleaseAllNative(false);
    EXPECT_NE(kept->device, nullptr);
    EXPECT_EQ(dropped->device, nullptr);
    EXPECT_EQ(t->device, nullptr);
    // Drawing makes the device texture again from the pixels kept in memory, so the colours must
    // be the ones it was created with.
    EXPECT_EQ(DrawnAtOrigin(dropped, 2, 2), std::vector<uint32_t>(pixels, pixels + 4));
    for (NativeTexture* n : {t, kept, dropped}) GR_Texture_DestroyNative(n);
}

} // namespace
