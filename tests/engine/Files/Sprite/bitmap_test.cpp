// The 32-bit bitmap, the device-independent bitmap and the loader between a
// decoder and a sprite frame.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Platform/MemoryManager.h"

#include <cstring>

namespace {

// Red sits in the lowest byte and alpha in the highest, so Rgba(0x11, 0x22, 0x33) is 0xFF332211
// and the tests read alpha back with >> 24.
constexpr uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return r | g << 8 | b << 16 | a << 24; }

// Pixels run row by row from the top, and their number must be w * h because the loader gets a
// bare pointer and the two sides.
struct Image {
    int32_t w, h;
    std::vector<uint32_t> pixels;
};

// The pixels through the loader and a bitmap, the way a sprite load takes them.
std::unique_ptr<CBitmap32> Load(const Image& image, bool removeBackground, bool smooth, bool keepAlpha = true)
{
    std::unique_ptr<BitmapLoader> loader(BitmapLoader::Create(image.pixels.data(), image.w, image.h));
    EXPECT_EQ(loader->GetCount(), 1);
    // The count is also the first index past the end, and asking for it gives null.
    EXPECT_EQ(loader->CreateBitmap(1), nullptr);
    std::unique_ptr<TBitmap> bitmap(loader->CreateBitmap(0));
    // The loader and the TBitmap are destroyed on return, so the result must own the pixels that
    // At reads later.
    return std::make_unique<CBitmap32>(bitmap.get(), removeBackground, smooth, keepAlpha);
}

// Rows follow each other without padding: (1, 2) in a bitmap four wide is index 2 * 4 + 1 = 9.
// Nothing checks the range, so x and y must lie inside the bitmap.
uint32_t At(const CBitmap32& b, int32_t x, int32_t y)
{
    uint32_t bytes = 0;
    return b.GetData(&bytes)[y * b.GetWidth() + x];
}

TEST(Bitmap32, BlankBitmapsHaveAtLeastOnePixelOfTheGivenColour)
{
    // The colour is written 0xRRGGBB, the opposite byte order to Rgba, and comes back opaque.
    const CBitmap32 empty(0, 0, uint32_t{0x112233});
    ASSERT_TRUE(empty.IsValid());
    EXPECT_EQ(empty.GetWidth(), 1);
    EXPECT_EQ(empty.GetHeight(), 1);
    EXPECT_EQ(At(empty, 0, 0), Rgba(0x11, 0x22, 0x33));
}

TEST(Bitmap32, RemovingTheBackgroundKeysOnTheBottomLeftColourAndBleedsNeighbours)
{
    const uint32_t red = Rgba(255, 0, 0);
    const uint32_t blue = Rgba(0, 0, 255);
    const uint32_t green = Rgba(0, 255, 0);
    // Row 0: red blue red; row 1: red green red (bottom-left red is the key).
    const Image image{3, 2, {red, blue, red, red, green, red}};
    const auto plain = Load(image, false, false);
    EXPECT_EQ(At(*plain, 0, 0), red);

    const auto removed = Load(image, true, false);
    // Each transparent pixel takes the colour of its first visible
    // neighbour, looking left, right, up, down.
    EXPECT_EQ(At(*removed, 0, 0), Rgba(0, 0, 255, 0));
    EXPECT_EQ(At(*removed, 2, 0), Rgba(0, 0, 255, 0));
    // The green pixel on the right is found before the search reaches the one above, which has the
    // key colour and is transparent itself. The alpha stays 0; the colour alone is borrowed.
    EXPECT_EQ(At(*removed, 0, 1), Rgba(0, 255, 0, 0));
    EXPECT_EQ(At(*removed, 1, 1), green);
}

TEST(Bitmap32, SmoothingTakes32AlphaFromEveryNeighbourOfATransparentPixel)
{
    Image image{3, 3, std::vector<uint32_t>(9, Rgba(10, 20, 30))};
    image.pixels[6] = Rgba(200, 0, 0); // the bottom-left pixel alone has the key colour
    const auto smoothed = Load(image, true, true, false);
    EXPECT_EQ(At(*smoothed, 0, 2) >> 24, 0u);
    EXPECT_EQ(At(*smoothed, 0, 1) >> 24, 223u);
    // The pixel touches the transparent one at (0, 2) by a corner only, so diagonal neighbours
    // count too: 255 - 32 = 223.
    EXPECT_EQ(At(*smoothed, 1, 1) >> 24, 223u);
    EXPECT_EQ(At(*smoothed, 1, 2) >> 24, 223u);
    // Two columns away from the transparent pixel, so the alpha keeps its full 255.
    EXPECT_EQ(At(*smoothed, 2, 2) >> 24, 255u);
    EXPECT_EQ(At(*smoothed, 2, 0) >> 24, 255u);
}

TEST(Bitmap32, SubRectanglesCopyOnlyRectanglesInsideTheSource)
{
    std::vector<uint32_t> pixels(16);
    for (uint32_t i = 0; i < 16; ++i) pixels[i] = Rgba(i, 0, 0);
    const CBitmap32 source(pixels.data(), 4, 4);
    const CBitmap32 part(&source, 1, 2, 3, 2);
    ASSERT_TRUE(part.IsValid());
    // The origin of the part is (1, 2) in the source, index 2 * 4 + 1 = 9; its far corner (2, 1)
    // is source (3, 3), index 15.
    EXPECT_EQ(At(part, 0, 0), Rgba(9, 0, 0));
    EXPECT_EQ(At(part, 2, 1), Rgba(15, 0, 0));
    struct Rect {
        int32_t x, y, w, h;
    };
    // In order: left of the source, above it, past the right side (2 + 3 > 4), past the bottom (3
    // + 2 > 4), and no width.
    for (const Rect& r : {Rect{-1, 0, 2, 2}, Rect{0, -2, 2, 2}, Rect{2, 0, 3, 1}, Rect{0, 3, 1, 2}, Rect{0, 0, 0, 1}}) {
        const CBitmap32 refused(&source, r.x, r.y, r.w, r.h);
        EXPECT_FALSE(refused.IsValid()) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(Bitmap32, OpaqueBoundsResizeAndAlphaFromAnotherBitmap)
{
    std::vector<uint32_t> pixels(16, 0);
    // An alpha of 1 already counts as visible, and this pixel sets the left and top bounds. The
    // right and bottom bounds are inclusive: the last visible pixel is (3, 2).
    pixels[1 * 4 + 1] = Rgba(1, 1, 1, 1);
    pixels[2 * 4 + 3] = Rgba(1, 1, 1, 255);
    CBitmap32 b(pixels.data(), 4, 4);
    BitmapBounds bounds;
    b.GetOpaqueBounds(&bounds);
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.top, 1);
    EXPECT_EQ(bounds.right, 3);
    EXPECT_EQ(bounds.bottom, 2);
    const CBitmap32 clear(std::vector<uint32_t>(4, 0).data(), 2, 2);
    clear.GetOpaqueBounds(&bounds);
    // The same bounds object still held 3 here, so a bitmap without visible pixels must overwrite
    // it.
    EXPECT_EQ(bounds.right, 0);

    std::vector<uint32_t> numbered(16);
    for (uint32_t i = 0; i < 16; ++i) numbered[i] = Rgba(i, 0, 0);
    CBitmap32 big(numbered.data(), 4, 4);
    big.Resize(2, 2);
    EXPECT_EQ(At(big, 0, 0), Rgba(0, 0, 0));
    // Halving picks source pixels and does not blend them: (1, 0) comes from (2, 0), which is 2,
    // and (1, 1) from (2, 2), which is 10.
    EXPECT_EQ(At(big, 1, 0), Rgba(2, 0, 0));
    EXPECT_EQ(At(big, 0, 1), Rgba(8, 0, 0));
    EXPECT_EQ(At(big, 1, 1), Rgba(10, 0, 0));

    CBitmap32 target(3, 3, 0xFFFFFF);
    const std::vector<uint32_t> grey = {Rgba(30, 60, 90), Rgba(255, 255, 255)};
    const CBitmap32 small(grey.data(), 2, 1);
    target.SetAlphaFromBitmap(&small);
    // 60 is both the green channel and the mean of 30, 60 and 90, so this pixel does not tell
    // which of them becomes the alpha.
    EXPECT_EQ(At(target, 0, 0) >> 24, 60u);
    EXPECT_EQ(At(target, 1, 0) >> 24, 255u);
    EXPECT_EQ(At(target, 0, 1) >> 24, 255u); // not covered by the source
}

TEST(TBitmap, AssignedBitmapsFindTheirPixelsAtTheStoredOffset)
{
    std::vector<uint32_t> pixels = {Rgba(1, 2, 3), Rgba(4, 5, 6), Rgba(7, 8, 9), Rgba(10, 11, 12)};
    const CBitmap32 source(pixels.data(), 2, 2);
    std::unique_ptr<TBitmap> first(source.ToTBitmap());
    std::unique_ptr<TBitmap> copy(TBitmap::Create());
    copy->Assign(first.get());
    EXPECT_EQ(copy->GetFormat(), TBitmap_Format32);
    EXPECT_EQ(copy->GetWidth(), 2);
    const CBitmap32 back(copy.get(), false, false, true);
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(At(back, 0, 0), Rgba(1, 2, 3));
    // Checking two opposite corners would reveal a copy with its rows or columns reversed.
    EXPECT_EQ(At(back, 1, 1), Rgba(10, 11, 12));

    // Formats the 32-bit bitmap cannot take give an invalid bitmap.
    std::unique_ptr<TBitmap> paletted(TBitmap::Create());
    paletted->SetFormat(3);
    paletted->SetWidth(4);
    paletted->SetHeight(2);
    uint8_t* row = nullptr;
    int32_t stride = 0;
    paletted->Lock(1, &row, &stride);
    // Four pixels take four bytes, so this format stores one byte per pixel.
    EXPECT_EQ(stride, 4);
    EXPECT_NE(row, nullptr);
    EXPECT_FALSE(CBitmap32(paletted.get(), false, false, false).IsValid());
    // A block whose header claims more pixels than it holds shows none.
    std::vector<uint8_t> lie(TBitmap_HeaderBytes + 8, 0);
    // The pixels are said to start right after the header, and the next two fields claim 100 x 100
    // pixels where eight bytes follow.
    lie[8] = TBitmap_HeaderBytes;
    lie[16] = 100;
    lie[20] = 100;
    // The test does not free the block after Attach, so it comes from the memory manager and not
    // from the vector.
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(lie.size(), __FILE__, __LINE__, false));
    std::memcpy(block, lie.data(), lie.size());
    std::unique_ptr<TBitmap> broken(TBitmap::Create());
    broken->Attach(block, static_cast<uint32_t>(lie.size()));
    EXPECT_EQ(broken->GetPixels(), nullptr);
    EXPECT_FALSE(CBitmap32(broken.get(), false, false, true).IsValid());
}

} // namespace
