// Bitmaps inside old kind-1 vector payloads, decoded by their bitmap kind
// from blocks the data-file builder's writers make: JPEG with the payload's
// shared tables, plain JPEG, JPEG with a deflated alpha plane, PNG, GIF,
// palette rows and raw pixels; and the corrupt blocks each kind refuses.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/VectorSprite_Bitmap.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datafile/VectorPayloadWriter.h"

#include <zlib.h>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadImage(const std::string& name)
{
    std::ifstream in(std::string(LH_IMAGE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The reader's own decode of a whole file, the reference for the JPEG kinds.
Bytes ReadJpegWhole(const Bytes& file, int32_t* w, int32_t* h)
{
    uint8_t* pixels = ReadJPEG(file.data(), uint32_t(file.size()), w, h);
    EXPECT_NE(pixels, nullptr);
    if (pixels == nullptr) return {};
    Bytes out(pixels, pixels + size_t(*w) * size_t(*h) * 4);
    FreeJPEGPixels(pixels);
    return out;
}

VectorBitmapBlocks Blocks(const VectorPayloadItem& item, const Bytes* tables = nullptr)
{
    VectorBitmapBlocks b;
    b.kind = item.bitmapKind;
    b.width = item.width;
    b.height = item.height;
    b.image = item.image.data();
    b.imageBytes = uint32_t(item.image.size());
    b.alpha = item.alpha.data();
    b.alphaBytes = uint32_t(item.alpha.size());
    b.palette = item.palette.data();
    b.paletteBytes = uint32_t(item.palette.size());
    if (tables != nullptr) {
        b.tables = tables->data();
        b.tablesBytes = uint32_t(tables->size());
    }
    return b;
}

Bytes Deflate(const Bytes& plain)
{
    uLongf length = compressBound(uLong(plain.size()));
    Bytes out(length);
    EXPECT_EQ(compress(out.data(), &length, plain.data(), uLong(plain.size())), Z_OK);
    out.resize(length);
    return out;
}

// Three by two pixels, red, green, blue, alpha.
const Bytes Pixels3x2 = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0,
                         10, 20, 30, 40, 255, 255, 255, 255, 1, 2, 3, 4};

} // namespace

// Every kind with a format of its own decodes to the pixels it was written
// from (palette and raw kinds exactly; JPEG kinds as the JPEG reader reads
// the whole file).
TEST(VectorSpriteBitmap, EveryKindDecodes)
{
    // Palette kinds: a 3-wide image pads each row of indices to 4 bytes.
    const Bytes palette = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 255, 255, 255, 255, 1, 2, 3, 4};
    for (int32_t kind : {5, 8}) {
        VectorPayloadItem item;
        VectorPayload_PaletteBitmap(&item, kind, 3, 2, {0, 1, 2, 3, 4, 5}, palette);
        ASSERT_EQ(item.image.size(), 8u) << "rows padded to 4 bytes";
        EXPECT_EQ(item.palette[0], 0) << "entries stored blue first";
        EXPECT_EQ(item.palette[2], 255);
        VectorBitmapPixels out;
        std::string why;
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item), &out, &why)) << kind << ": " << why;
        EXPECT_EQ(out.width, 3);
        EXPECT_EQ(out.height, 2);
        EXPECT_EQ(out.rgba, Pixels3x2) << kind;
    }
    for (int32_t kind : {6, 7, 9}) {
        VectorPayloadItem item;
        VectorPayload_RawBitmap(&item, kind, 3, 2, Pixels3x2);
        EXPECT_EQ(item.image[0], 0) << "stored blue first";
        VectorBitmapPixels out;
        std::string why;
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item), &out, &why)) << kind << ": " << why;
        EXPECT_EQ(out.rgba, Pixels3x2) << kind;
    }

    const Bytes jpeg = ReadImage("jpeg_rgb.jpg");
    int32_t w = 0, h = 0;
    const Bytes whole = ReadJpegWhole(jpeg, &w, &h);
    ASSERT_FALSE(whole.empty());
    {
        VectorPayloadItem item;
        item.bitmapKind = 1;
        item.image = jpeg;
        VectorBitmapPixels out;
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item), &out, nullptr));
        EXPECT_EQ(out.rgba, whole);
    }
    {
        // Kind 0: the tables come from the payload, the image holds none.
        VectorPayloadItem item;
        Bytes tables;
        ASSERT_TRUE(VectorPayload_SplitJpegTables(jpeg, &tables, &item.image));
        EXPECT_LT(item.image.size(), jpeg.size());
        item.bitmapKind = 0;
        VectorBitmapPixels out;
        std::string why;
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item, &tables), &out, &why)) << why;
        EXPECT_EQ(out.width, w);
        EXPECT_EQ(out.height, h);
        EXPECT_EQ(out.rgba, whole);
        EXPECT_FALSE(VectorBitmap_Decode(Blocks(item), &out, &why)) << "the image alone has no tables";
        // A file whose image carries its own tables needs no shared ones.
        item.image = jpeg;
        EXPECT_TRUE(VectorBitmap_Decode(Blocks(item), &out, &why)) << why;
        EXPECT_EQ(out.rgba, whole);
    }
    {
        // Kind 2: the alpha plane replaces the alpha of each pixel in order.
        Bytes alpha(size_t(w) * size_t(h));
        for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(i * 7);
        VectorPayloadItem item;
        VectorPayload_JpegAlphaBitmap(&item, jpeg, alpha);
        EXPECT_EQ(item.bitmapKind, 2);
        VectorBitmapPixels out;
        std::string why;
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item), &out, &why)) << why;
        Bytes expected = whole;
        for (size_t i = 0; i < alpha.size(); ++i) expected[4 * i + 3] = alpha[i];
        EXPECT_EQ(out.rgba, expected);
    }
    {
        VectorPayloadItem item;
        item.bitmapKind = 3;
        item.image = ImageEncoder_Png(Pixels3x2, 3, 2);
        VectorBitmapPixels out;
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item), &out, nullptr));
        EXPECT_EQ(out.rgba, Pixels3x2);
        item.alpha = Deflate(Bytes(6, 0));
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item), &out, nullptr));
        EXPECT_EQ(out.rgba, Pixels3x2) << "only kind 2 takes an alpha block";
    }
    {
        VectorPayloadItem item;
        item.bitmapKind = 4;
        item.image = ReadImage("gif_transparent.gif");
        const Bytes& gif = item.image;
        int32_t gw = 0, gh = 0;
        uint8_t* plain = ReadGIF(gif.data(), uint32_t(gif.size()), &gw, &gh, false);
        ASSERT_NE(plain, nullptr);
        const Bytes reference(plain, plain + size_t(gw) * size_t(gh) * 4);
        FreeGIFPixels(plain);
        VectorBitmapPixels out;
        ASSERT_TRUE(VectorBitmap_Decode(Blocks(item), &out, nullptr));
        EXPECT_EQ(out.rgba, reference) << "no edge bleed";
    }
}

// Blocks that do not hold what their kind and size say are refused, with
// a reason, and nothing is read past a block.
TEST(VectorSpriteBitmap, CorruptBlocksAreRefused)
{
    const Bytes jpeg = ReadImage("jpeg_rgb.jpg");
    int32_t w = 0, h = 0;
    ASSERT_FALSE(ReadJpegWhole(jpeg, &w, &h).empty());
    const size_t count = size_t(w) * size_t(h);
    Bytes alphaPlane(count, 9);

    struct Case {
        const char* name;
        VectorPayloadItem item;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, auto change) {
        Case c{name, {}};
        change(c.item);
        cases.push_back(std::move(c));
    };
    add("palette index past the palette", [](VectorPayloadItem& i) {
        VectorPayload_PaletteBitmap(&i, 5, 2, 2, {0, 1, 2, 1}, {1, 2, 3, 4, 5, 6, 7, 8});
    });
    add("no palette at all", [](VectorPayloadItem& i) { VectorPayload_PaletteBitmap(&i, 8, 1, 1, {0}, {}); });
    add("index rows cut short", [](VectorPayloadItem& i) {
        VectorPayload_PaletteBitmap(&i, 5, 3, 2, {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4});
        i.image.resize(7); // the last row's padding is missing
    });
    add("raw pixels cut short", [](VectorPayloadItem& i) {
        VectorPayload_RawBitmap(&i, 6, 3, 2, Pixels3x2);
        i.image.resize(i.image.size() - 1);
    });
    add("sides overflowing", [](VectorPayloadItem& i) {
        VectorPayload_RawBitmap(&i, 9, 1, 1, {1, 2, 3, 4});
        i.width = i.height = 65536; // 2^32 pixels: the count must not wrap to 0
    });
    add("negative side", [](VectorPayloadItem& i) {
        VectorPayload_PaletteBitmap(&i, 5, 1, 1, {0}, {1, 2, 3, 4});
        i.height = -4;
    });
    add("zero side", [](VectorPayloadItem& i) {
        VectorPayload_RawBitmap(&i, 7, 1, 1, {1, 2, 3, 4});
        i.width = 0;
    });
    add("alpha stream cut short", [&](VectorPayloadItem& i) {
        VectorPayload_JpegAlphaBitmap(&i, jpeg, alphaPlane);
        i.alpha.resize(i.alpha.size() / 2);
    });
    add("alpha stream of too few pixels", [&](VectorPayloadItem& i) {
        VectorPayload_JpegAlphaBitmap(&i, jpeg, Bytes(count - 1, 9));
    });
    add("alpha stream that is no zlib stream", [&](VectorPayloadItem& i) {
        VectorPayload_JpegAlphaBitmap(&i, jpeg, alphaPlane);
        i.alpha.assign(16, 0x55);
    });
    add("JPEG plus alpha without the alpha", [&](VectorPayloadItem& i) {
        VectorPayload_JpegAlphaBitmap(&i, jpeg, alphaPlane);
        i.alpha.clear();
    });
    add("JPEG cut short", [&](VectorPayloadItem& i) {
        i.bitmapKind = 1;
        i.image.assign(jpeg.begin(), jpeg.begin() + 40);
    });
    add("PNG bytes under the GIF kind", [](VectorPayloadItem& i) {
        i.bitmapKind = 4;
        i.image = ImageEncoder_Png(Pixels3x2, 3, 2);
    });
    add("empty image block", [](VectorPayloadItem& i) { i.bitmapKind = 3; });
    add("kind above 9", [](VectorPayloadItem& i) { VectorPayload_RawBitmap(&i, 10, 3, 2, Pixels3x2); });
    add("negative kind", [](VectorPayloadItem& i) { VectorPayload_RawBitmap(&i, -1, 3, 2, Pixels3x2); });

    for (const Case& c : cases) {
        VectorBitmapPixels out;
        out.width = 99;
        std::string why;
        EXPECT_FALSE(VectorBitmap_Decode(Blocks(c.item), &out, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        EXPECT_TRUE(out.rgba.empty()) << c.name;
        EXPECT_EQ(out.width, 0) << c.name;
    }

    // More alpha than pixels: the first width x height bytes are used.
    VectorPayloadItem item;
    VectorPayload_JpegAlphaBitmap(&item, jpeg, Bytes(count + 100, 9));
    VectorBitmapPixels out;
    EXPECT_TRUE(VectorBitmap_Decode(Blocks(item), &out, nullptr));
    EXPECT_EQ(out.rgba[3], 9);

    // A JPEG that is not one splits into nothing.
    Bytes tables, image;
    EXPECT_FALSE(VectorPayload_SplitJpegTables(ImageEncoder_Png(Pixels3x2, 3, 2), &tables, &image));
    EXPECT_FALSE(VectorPayload_SplitJpegTables(Bytes(jpeg.begin(), jpeg.begin() + 30), &tables, &image));
}
