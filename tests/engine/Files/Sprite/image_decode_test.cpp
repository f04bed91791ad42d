// The stored-image decoders against reference pixels that Pillow (PNG, GIF,
// JPEG) and an independent decoder of the compressed format made for the
// corpus in tests/data/images (make_images.py), and the refusal of broken
// images.

#include <gtest/gtest.h>

#include <bzlib.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Files/Sprite/ImageDecode.h"
#include "tests/support/ConsoleCapture.h"
#include "tools/datafile/ImageEncoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A missing file is reported but does not stop the test, which goes on with an empty buffer.
Bytes ReadFile(const std::string& name)
{
    std::ifstream in(std::string(LH_IMAGE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Reference {
    int32_t width = 0, height = 0;
    Bytes pixels;
};

// A .rgba file holds the width and the height as four bytes each in the machine's own byte order,
// then four bytes per pixel.
Reference ReadReference(const std::string& stem)
{
    Bytes raw = ReadFile(stem + ".rgba");
    Reference r;
    std::memcpy(&r.width, raw.data(), 4);
    std::memcpy(&r.height, raw.data() + 4, 4);
    r.pixels.assign(raw.begin() + 8, raw.end());
    return r;
}

// The value picks both the decode call and the matching release, so one parameterised test can
// serve functions with different ownership rules.
enum class Decoder { Png, SharedPng, Gif, Jpeg, Qoi };

uint8_t* Decode(Decoder decoder, const Bytes& data, int32_t* w, int32_t* h)
{
    const auto size = static_cast<uint32_t>(data.size());
    switch (decoder) {
    case Decoder::Png: return ReadPNG(data.data(), size, w, h);
    // The false switches off the halving by the global scale; a reduced picture could not match
    // the reference.
    case Decoder::SharedPng: return Texture_DecodePNG(data.data(), size, w, h, false);
    // The false leaves out the edge bleed, which would repaint the colours of transparent pixels.
    case Decoder::Gif: return ReadGIF(data.data(), size, w, h, false);
    case Decoder::Jpeg: return ReadJPEG(data.data(), size, w, h);
    case Decoder::Qoi: return ReadQOI(data.data(), size, w, h);
    }
    return nullptr;
}

// Must get the same decoder value as Decode. The shared PNG decoder keeps hold of its picture and
// drops it through its own cleanup, while the other decoders hand over a buffer that is freed by
// pointer.
void Release(Decoder decoder, uint8_t* pixels)
{
    if (decoder == Decoder::SharedPng) ReadPNG_Cleanup();
    else ReadPNG_FreeImage(pixels);
}

struct CorpusCase {
    const char* file;
    const char* reference;
    Decoder decoder;
};

class CorpusImage : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusImage, DecodesToTheReferencePixels)
{
    const CorpusCase& c = GetParam();
    const Bytes data = ReadFile(c.file);
    const Reference expected = ReadReference(c.reference);
    int32_t w = 0;
    int32_t h = 0;
    uint8_t* pixels = Decode(c.decoder, data, &w, &h);
    ASSERT_NE(pixels, nullptr) << c.file;
    // Both sides are asserted before the loop, because the loop's length comes from the reference
    // and would otherwise index a decoded buffer of another size.
    ASSERT_EQ(w, expected.width);
    ASSERT_EQ(h, expected.height);
    // Stops at the first wrong byte and turns its index into a place: byte 10 is pixel 2, channel
    // 2, which is blue.
    for (size_t i = 0; i < expected.pixels.size(); ++i)
        ASSERT_EQ(pixels[i], expected.pixels[i]) << c.file << ": pixel " << i / 4 << " channel " << i % 4;
    Release(c.decoder, pixels);
}

// The file and its reference are separate fields because a plain and a packed file can share one
// reference: both forms must decode to the same pixels.
const CorpusCase Corpus[] = {
    {"png_grey1.png", "png_grey1", Decoder::Png},
    {"png_grey2.png", "png_grey2", Decoder::Png},
    {"png_grey4.png", "png_grey4", Decoder::Png},
    {"png_grey8.png", "png_grey8", Decoder::Png},
    {"png_grey16.png", "png_grey16", Decoder::Png},
    {"png_greyalpha8.png", "png_greyalpha8", Decoder::Png},
    {"png_greyalpha16.png", "png_greyalpha16", Decoder::Png},
    {"png_rgb8.png", "png_rgb8", Decoder::SharedPng},
    {"png_rgb16.png", "png_rgb16", Decoder::Png},
    {"png_rgba8.png", "png_rgba8", Decoder::Png},
    {"png_rgba16.png", "png_rgba16", Decoder::Png},
    {"png_palette1.png", "png_palette1", Decoder::Png},
    {"png_palette2.png", "png_palette2", Decoder::Png},
    {"png_palette4.png", "png_palette4", Decoder::Png},
    {"png_palette8.png", "png_palette8", Decoder::Png},
    {"png_palette1_trns.png", "png_palette1_trns", Decoder::Png},
    {"png_palette2_trns.png", "png_palette2_trns", Decoder::Png},
    {"png_palette4_trns.png", "png_palette4_trns", Decoder::Png},
    {"png_palette8_trns.png", "png_palette8_trns", Decoder::SharedPng},
    {"png_rgb8_interlaced.png", "png_rgb8_interlaced", Decoder::Png},
    {"png_greyalpha8_interlaced.png", "png_greyalpha8_interlaced", Decoder::Png},
    {"gif_plain.gif", "gif_plain", Decoder::Gif},
    {"gif_transparent.gif", "gif_transparent", Decoder::Gif},
    {"gif_local_map.gif", "gif_local_map", Decoder::Gif},
    {"jpeg_grey.jpg", "jpeg_grey", Decoder::Jpeg},
    {"jpeg_rgb.jpg", "jpeg_rgb", Decoder::Jpeg},
    {"jpeg_progressive.jpg", "jpeg_progressive", Decoder::Jpeg},
    {"jpeg_tables_first.jpg", "jpeg_tables_first", Decoder::Jpeg},
    {"qoi_small.fioq", "qoi_small", Decoder::Qoi},
    {"qoi_small_packed.2zoq", "qoi_small", Decoder::Qoi},
    {"qoi_runs.fioq", "qoi_runs", Decoder::Qoi},
    {"qoi_runs_packed.2zoq", "qoi_runs", Decoder::Qoi},
};

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusImage, ::testing::ValuesIn(Corpus),
                         [](const ::testing::TestParamInfo<CorpusCase>& info) {
                             // Test names must be unique, and the reference is not, since
                             // qoi_small appears twice; the file name is.
                             std::string name = info.param.file;
                             // GoogleTest accepts letters, digits and underscores in such names,
                             // so png_grey1.png becomes png_grey1_png. The cast to unsigned char
                             // keeps isalnum defined for negative characters.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(ImageSizeProbe, ReportsTheSizeOfEveryKindAndMinusOneForBrokenHeaders)
{
    int32_t w = 0;
    int32_t h = 0;
    const Bytes png = ReadFile("png_rgb8.png");
    EXPECT_TRUE(PNG_GetSize(png.data(), static_cast<uint32_t>(png.size()), &w, &h));
    EXPECT_EQ(w, 13);
    EXPECT_EQ(h, 7);
    const Bytes gif = ReadFile("gif_plain.gif");
    EXPECT_TRUE(GIF_GetSize(gif.data(), static_cast<uint32_t>(gif.size()), &w, &h));
    EXPECT_EQ(w, 13);
    const Bytes jpeg = ReadFile("jpeg_rgb.jpg");
    EXPECT_TRUE(JPEG_GetSize(jpeg.data(), static_cast<uint32_t>(jpeg.size()), &w, &h));
    EXPECT_EQ(w, 26);
    EXPECT_EQ(h, 14);
    const Bytes qoi = ReadFile("qoi_runs_packed.2zoq");
    EXPECT_TRUE(QOI_GetSize(qoi.data(), static_cast<uint32_t>(qoi.size()), &w, &h));
    EXPECT_EQ(w, 97);
    EXPECT_EQ(h, 101);

    // 20 bytes are the signature (8), the chunk length (4), its type (4) and the width (4), so the
    // data ends just before the height.
    EXPECT_FALSE(PNG_GetSize(png.data(), 20, &w, &h));
    // The variables still held 97 and 101 from the last good probe, so -1 shows that a failed
    // probe overwrites them.
    EXPECT_EQ(w, -1);
    EXPECT_FALSE(JPEG_GetSize(jpeg.data(), 30, &w, &h));
    EXPECT_EQ(h, -1);
    // Five bytes do not even cover the six-byte signature.
    EXPECT_FALSE(GIF_GetSize(gif.data(), 5, &w, &h));
    // One byte less than the 12-byte header that Fioq writes.
    EXPECT_FALSE(QOI_GetSize(qoi.data(), 11, &w, &h));
}

// ---- the compressed format -------------------------------------------------------------------

Bytes Fioq(uint16_t w, uint16_t h, std::initializer_list<uint8_t> ops)
{
    // Builds a plain image: a 12-byte header with the magic, both sides as 16-bit little-endian
    // numbers and four zero bytes, then the operations from offset 12. A width of 8225 (0x2021) is
    // stored as 0x21, 0x20.
    Bytes out(12 + ops.size(), 0);
    std::memcpy(out.data(), "fioq", 4);
    out[4] = uint8_t(w);
    out[5] = uint8_t(w >> 8);
    out[6] = uint8_t(h);
    out[7] = uint8_t(h >> 8);
    size_t at = 12;
    for (uint8_t op : ops) out[at++] = op;
    return out;
}

// Compresses the complete plain image, its own header included, and puts a second 12-byte header
// in front. The claimed plain size is a parameter so that a test can store a wrong one.
Bytes Pack(const Bytes& plain, uint32_t claimedSize)
{
    // bzip2 output can be larger than its input, most of all for inputs of a few bytes, so the
    // buffer leaves generous room.
    std::vector<char> packed(plain.size() * 2 + 600);
    // Goes in as the capacity and comes back as the compressed length, which then sizes the
    // output.
    unsigned int length = static_cast<unsigned int>(packed.size());
    EXPECT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &length,
                                       const_cast<char*>(reinterpret_cast<const char*>(plain.data())),
                                       static_cast<unsigned int>(plain.size()), 9, 0, 0),
              BZ_OK);
    Bytes out(12 + length);
    // Copies the plain header first to take over the sides; the magic and the last four bytes are
    // then overwritten, so the order matters.
    std::memcpy(out.data(), plain.data(), 12);
    std::memcpy(out.data(), "2zoq", 4);
    std::memcpy(out.data() + 8, &claimedSize, 4);
    std::memcpy(out.data() + 12, packed.data(), length);
    return out;
}

uint8_t* DecodeQoi(const Bytes& data, int32_t* w, int32_t* h)
{
    return ReadQOI(data.data(), static_cast<uint32_t>(data.size()), w, h);
}

TEST(CompressedFormat, FirstOperationsStartFromOpaqueBlackAndAnEmptyTable)
{
    int32_t w = 0;
    int32_t h = 0;
    // A single 0x80 repeats the previous pixel unchanged, which at the start of a stream is opaque
    // black.
    uint8_t* pixels = DecodeQoi(Fioq(1, 1, {0x80}), &w, &h);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(Bytes(pixels, pixels + 4), (Bytes{0, 0, 0, 255}));
    ReadPNG_FreeImage(pixels);
    // 0x05 reads a table entry that nothing has written yet: it is zero in all four channels,
    // alpha included, unlike the starting pixel.
    pixels = DecodeQoi(Fioq(1, 1, {0x05}), &w, &h);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(Bytes(pixels, pixels + 4), (Bytes{0, 0, 0, 0}));
    ReadPNG_FreeImage(pixels);
}

TEST(CompressedFormat, TheLongestRunWrites8224Pixels)
{
    int32_t w = 0;
    int32_t h = 0;
    // 0xF8, 200 writes one pixel with red 200. The run in 0x7F, 0xFF has 13 length bits, all set:
    // 8191 + 33 = 8224 further pixels, which fills the width of 8225 exactly.
    uint8_t* pixels = DecodeQoi(Fioq(8225, 1, {0xF8, 200, 0x7F, 0xFF}), &w, &h);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 8225);
    for (int32_t i = 0; i < w; ++i) ASSERT_EQ(pixels[4 * i], 200) << i;
    ReadPNG_FreeImage(pixels);
}

TEST(CompressedFormat, BrokenStreamsAndHeadersAreRefused)
{
    // 0x43 is a run of 3 + 1 = 4 pixels, just enough for 2 x 2. Decoding it first shows that the
    // header and the helper are sound, so a refusal below comes from what that case changes.
    const Bytes good = Fioq(2, 2, {0x43});
    int32_t w = 0;
    int32_t h = 0;
    uint8_t* pixels = DecodeQoi(good, &w, &h);
    ASSERT_NE(pixels, nullptr);
    ReadPNG_FreeImage(pixels);

    const Bytes refused[] = {
        Fioq(2, 2, {0x44}),                  // a run of five past the fourth pixel
        Fioq(2, 2, {0x41}),                  // ends after two pixels
        Fioq(2, 2, {0x40, 0x60}),            // long run without its second byte
        Fioq(2, 2, {0xFF, 1, 2}),            // set-all without all its bytes
        Fioq(0, 5, {0x80}),                  // no width
        Fioq(65535, 65535, {0x7F, 0xFF}),    // sides past the largest texture
        Pack(good, static_cast<uint32_t>(good.size()) + 1), // plain size that is not the stream's
        Pack(good, 0xFFFFFFFF),              // plain size no image of its size needs
        Pack(Fioq(3, 2, {0x45}), 18),        // packed form of another size than its header
        Bytes(good.begin(), good.begin() + 11),
    };
    for (size_t i = 0; i < std::size(refused); ++i) {
        Bytes data = refused[i];
        if (i == 8) {
            data[4] = 2; // outer header says 2 x 2, the plain form 3 x 2
        }
        pixels = DecodeQoi(data, &w, &h);
        // EXPECT and not ASSERT, so one accepted image does not hide the remaining cases and its
        // buffer still reaches the free call.
        EXPECT_EQ(pixels, nullptr) << "case " << i;
        EXPECT_EQ(w, -1);
        // After a refusal this passes null, so the free function has to accept it.
        ReadPNG_FreeImage(pixels);
    }
}

// ---- PNG -------------------------------------------------------------------------------------------

// A PNG header claiming the given size over a stream that ends at once.
Bytes PngHeaderOnly(uint32_t w, uint32_t h)
{
    // Starts from a real PNG and rewrites only the two sides and the header checksum; the other
    // bytes stay as they are in the file.
    Bytes png = ReadFile("png_rgb8.png");
    // PNG numbers are big-endian, so the highest byte goes first: 65535 becomes 00 00 FF FF.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
    };
    put(16, w);
    put(20, h);
    // The checksum covers the chunk type and its 13 data bytes, 17 bytes from offset 12, and is
    // stored right behind them at 29. It has to be computed after both sides are written; with the
    // old checksum the image could be refused for that and not for its size.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
    put(29, crc);
    return png;
}

TEST(PngDecoder, TruncatedAndOversizedImagesFailWithTheirMessage)
{
    // Has to exist before the decoders run, since the messages they print are searched for further
    // down.
    ConsoleCapture capture;
    const Bytes png = ReadFile("png_rgba8.png");
    int32_t w = 0;
    int32_t h = 0;
    // The cuts fall one byte after the signature, right after the header chunk (8 + 25 = 33),
    // further into the file, and one byte before the 12-byte end chunk.
    for (uint32_t cut : {9u, 33u, 60u, static_cast<uint32_t>(png.size()) - 13}) {
        EXPECT_EQ(ReadPNG(png.data(), cut, &w, &h), nullptr) << cut;
        EXPECT_EQ(w, -1);
    }
    EXPECT_EQ(Texture_DecodePNG(png.data(), 60, &w, &h, false), nullptr);
    EXPECT_NE(capture.Text().find("ReadPNG :: a PNG error occured"), std::string::npos);

    const Bytes huge = PngHeaderOnly(65535, 65535);
    EXPECT_EQ(ReadPNG(huge.data(), static_cast<uint32_t>(huge.size()), &w, &h), nullptr);
    // The size probe refuses these sides too, so a caller cannot get a size for an image that the
    // decoder will not load.
    EXPECT_FALSE(PNG_GetSize(huge.data(), static_cast<uint32_t>(huge.size()), &w, &h));
    const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_EQ(ReadPNG(text.data(), static_cast<uint32_t>(text.size()), &w, &h), nullptr);
    EXPECT_NE(capture.Text().find("Not a PNG"), std::string::npos);
}

TEST(PngDecoder, TheSharedDecoderGivesItsImageAgainOnlyForTheSameBytes)
{
    const Bytes first = ReadFile("png_rgb8.png");
    const Bytes second = ReadFile("png_grey8.png");
    int32_t w = 0;
    int32_t h = 0;
    uint8_t* a = Texture_DecodePNG(first.data(), static_cast<uint32_t>(first.size()), &w, &h, false);
    ASSERT_NE(a, nullptr);
    // Getting the same pointer means the held picture was handed out again.
    EXPECT_EQ(Texture_DecodePNG(first.data(), static_cast<uint32_t>(first.size()), &w, &h, false), a);
    // Without a release in between, other bytes still give their own picture.
    uint8_t* b = Texture_DecodePNG(second.data(), static_cast<uint32_t>(second.size()), &w, &h, false);
    ASSERT_NE(b, nullptr);
    const Reference grey = ReadReference("png_grey8");
    // Compares contents and not pointers, because a new picture may lie at the address of the old
    // one.
    EXPECT_EQ(Bytes(b, b + grey.pixels.size()), grey.pixels);
    ReadPNG_Cleanup();
}

TEST(PngDecoder, TheGlobalScaleHalvesWhileBothSidesAllowIt)
{
    // The scale is global and outlives this test, so the last line must set it back to 1 or later
    // decodes that allow halving would shrink.
    Texture_SetGlobalScale(4);
    struct Case {
        uint32_t w, h;
        int32_t expectW, expectH;
    };
    // A scale of 4 allows two halvings: 256 x 128 goes to 128 x 64 and then 64 x 32. 3 x 1 cannot
    // start because its height is 1 already, and 5 x 2 stops after one step at 2 x 1, with the odd
    // width rounded down.
    for (const Case& c : {Case{256, 128, 64, 32}, Case{3, 1, 3, 1}, Case{5, 2, 2, 1}}) {
        // A grey image of 0 and 200 columns: halving averages neighbours.
        std::vector<uint8_t> rgba(size_t(c.w) * c.h * 4, 255);
        // The shade alternates with the running pixel index, which gives straight columns only for
        // an even width. The colour check below is therefore limited to the image 256 wide.
        for (uint32_t i = 0; i < c.w * c.h; ++i) rgba[4 * i] = rgba[4 * i + 1] = rgba[4 * i + 2] = (i % 2) ? 200 : 0;
        int32_t w = 0;
        int32_t h = 0;
        const Bytes encoded = ImageEncoder_Png(rgba, c.w, c.h);
        uint8_t* pixels = Texture_DecodePNG(encoded.data(), static_cast<uint32_t>(encoded.size()), &w, &h, true);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, c.expectW);
        EXPECT_EQ(h, c.expectH);
        if (c.w == 256) {
            // The first halving turns 0 and 200 into 100 everywhere, and the second averages equal
            // values, so 100 remains.
            EXPECT_EQ(pixels[0], 100); // the average of one dark and one light column
        }
        // The shared decoder can answer the same bytes from the picture it holds, so the halved
        // one is released before the full-size decode.
        ReadPNG_Cleanup();
        pixels = Texture_DecodePNG(encoded.data(), static_cast<uint32_t>(encoded.size()), &w, &h, false);
        EXPECT_EQ(w, static_cast<int32_t>(c.w)) << "no halving when it is not allowed";
        ReadPNG_Cleanup();
    }
    Texture_SetGlobalScale(1);
}

// ---- GIF ------------------------------------------------------------------------------------------

TEST(GifDecoder, EdgeBleedPaintsTransparentPixelsWithTheirVisibleNeighboursAverage)
{
    const Bytes gif = ReadFile("gif_transparent.gif");
    // The reference was made without the bleed, so it supplies both the alpha that must survive
    // and the colours that the expected averages are built from.
    const Reference plain = ReadReference("gif_transparent");
    int32_t w = 0;
    int32_t h = 0;
    uint8_t* pixels = ReadGIF(gif.data(), static_cast<uint32_t>(gif.size()), &w, &h, true);
    ASSERT_NE(pixels, nullptr);
    int transparentSeen = 0;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = pixels + 4 * (y * w + x);
            const uint8_t* r = plain.pixels.data() + 4 * (y * w + x);
            ASSERT_EQ(p[3], r[3]);
            // Visible pixels must come through untouched; the bleed may change only the colour of
            // fully transparent ones.
            if (r[3] != 0) {
                ASSERT_EQ(Bytes(p, p + 3), Bytes(r, r + 3));
                continue;
            }
            ++transparentSeen;
            uint32_t sum[3] = {};
            uint32_t n = 0;
            // Walks the 3 x 3 block around the pixel, clipped at the image borders. The centre
            // drops out by itself because its alpha is 0.
            for (int32_t ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int32_t nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    // Reads the reference and not the decoded picture, so a colour that was bled
                    // into one pixel does not count towards its neighbour's average.
                    const uint8_t* q = plain.pixels.data() + 4 * (ny * w + nx);
                    if (q[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += q[c];
                    ++n;
                }
            }
            // The division rounds down: neighbours of 10 and 15 give 25 / 2 = 12. With no visible
            // neighbour the pixel keeps its stored colour, which also avoids a division by zero.
            for (int c = 0; c < 3; ++c) ASSERT_EQ(p[c], n ? sum[c] / n : r[c]) << x << "," << y;
        }
    }
    // Without a transparent pixel in the file the averages above would never be checked and the
    // test would pass for nothing.
    EXPECT_GT(transparentSeen, 0);
    FreeGIFPixels(pixels);
}

TEST(GifDecoder, AnImageSmallerThanItsScreenSitsAtItsPlaceAndTheRestIsTransparent)
{
    Bytes gif = ReadFile("gif_plain.gif");
    const Reference plain = ReadReference("gif_plain");
    // Screen grown by 3 x 2, the image moved to (2, 1).
    gif[6] = 16;
    // The screen sides are 16-bit little-endian, so for small values writing the low byte is
    // enough: 13 + 3 = 16 and 7 + 2 = 9.
    gif[8] = 9;
    // The low three bits n of the flags mean 2 << n colours of three bytes each; n = 2 gives 8
    // colours and 24 bytes.
    const size_t table = 3u * (2u << (gif[10] & 7));
    // The colour table follows the six-byte signature and the seven-byte screen description.
    size_t at = 13 + table;
    // Skips extension blocks, whose number depends on the file: two bytes for the introducer and
    // the label, then sub-blocks that begin with their length, until a length of 0.
    while (gif[at] == 0x21) {
        at += 2;
        while (gif[at] != 0) at += gif[at] + 1u;
        // Steps over the zero that ends the sub-blocks.
        ++at;
    }
    // 0x2C begins the image description. Checking it proves that the walk ended in the right place
    // before the bytes behind it are changed.
    ASSERT_EQ(gif[at], 0x2C);
    // Low byte of the left position; the top position follows two bytes later.
    gif[at + 1] = 2;
    gif[at + 3] = 1;
    int32_t w = 0;
    int32_t h = 0;
    uint8_t* pixels = ReadGIF(gif.data(), static_cast<uint32_t>(gif.size()), &w, &h, false);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 9);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* p = pixels + 4 * (y * w + x);
            const bool inside = x >= 2 && x < 2 + plain.width && y >= 1 && y < 1 + plain.height;
            if (!inside) {
                // Outside the image only the alpha is compared, so the colour there is left open.
                ASSERT_EQ(p[3], 0) << x << "," << y;
                continue;
            }
            // Takes the shift back out: (2, 1) on the screen is (0, 0) in the reference.
            const uint8_t* r = plain.pixels.data() + 4 * ((y - 1) * plain.width + (x - 2));
            ASSERT_EQ(Bytes(p, p + 4), Bytes(r, r + 4)) << x << "," << y;
        }
    }
    FreeGIFPixels(pixels);
}

TEST(GifDecoder, BrokenImagesAreRefusedWithTheirMessage)
{
    ConsoleCapture capture;
    int32_t w = 0;
    int32_t h = 0;
    const Bytes pastMap = ReadFile("gif_index_past_map.gif");
    EXPECT_EQ(ReadGIF(pastMap.data(), static_cast<uint32_t>(pastMap.size()), &w, &h, true), nullptr);
    EXPECT_EQ(w, -1);
    const Bytes gif = ReadFile("gif_plain.gif");
    // Drops the last 20 bytes, so the header still reads well and the failure comes later in the
    // file.
    EXPECT_EQ(ReadGIF(gif.data(), static_cast<uint32_t>(gif.size()) - 20, &w, &h, false), nullptr);
    Bytes huge = gif;
    // Sets both screen sides to 65535 while the image data stays small.
    huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
    EXPECT_EQ(ReadGIF(huge.data(), static_cast<uint32_t>(huge.size()), &w, &h, false), nullptr);
    // The capture gathers the text of all three decodes, so this shows that at least one of them
    // printed the message.
    EXPECT_NE(capture.Text().find("ReadGIF :: a GIF error occured"), std::string::npos);
}

// ---- JPEG ------------------------------------------------------------------------------------------

TEST(JpegDecoder, BrokenStreamsFailWithoutEndingTheProcess)
{
    const Bytes jpeg = ReadFile("jpeg_rgb.jpg");
    int32_t w = 0;
    int32_t h = 0;
    for (uint32_t cut : {1u, 3u, 40u, 200u}) EXPECT_EQ(ReadJPEG(jpeg.data(), cut, &w, &h), nullptr) << cut;
    Bytes garbage = jpeg;
    // XOR with a non-zero value changes each byte it touches, so the damage is certain. It starts
    // at byte 20 to leave the beginning of the file recognisable.
    for (size_t i = 20; i < garbage.size(); i += 7) garbage[i] ^= 0x5A;
    uint8_t* pixels = ReadJPEG(garbage.data(), static_cast<uint32_t>(garbage.size()), &w, &h);
    ReadPNG_FreeImage(pixels); // either refused or some picture: never an exit

    // The frame header's sides set to 65535.
    Bytes huge = jpeg;
    for (size_t i = 2; i + 9 < huge.size(); ++i) {
        // Finds the baseline frame header. After the two marker bytes come the length (2) and the
        // precision (1), so the height is at offsets 5 and 6 and the width at 7 and 8; the loop
        // bound keeps those offsets inside the buffer.
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = huge[i + 6] = huge[i + 7] = huge[i + 8] = 0xFF;
            // One frame header is enough, and going on could damage bytes that merely look like a
            // marker.
            break;
        }
    }
    EXPECT_EQ(ReadJPEG(huge.data(), static_cast<uint32_t>(huge.size()), &w, &h), nullptr);
    EXPECT_FALSE(JPEG_GetSize(huge.data(), static_cast<uint32_t>(huge.size()), &w, &h));
}

// ---- DDS -------------------------------------------------------------------------------------------

Bytes Dds(const char* fourCC, uint32_t dxgi, uint32_t payload)
{
    // 148 is the magic (4), the standard header (124) and the DX10 extension (20). The extension's
    // space is there for every code, so formats without one see those 20 bytes as the start of
    // their pixels.
    Bytes d(148 + payload, 0);
    auto put = [&](size_t at, uint32_t v) { std::memcpy(d.data() + at, &v, 4); };
    std::memcpy(d.data(), "DDS ", 4);
    // The header's own size, without the four magic bytes; the pixel format block inside it
    // likewise gives its size, 32, at offset 76.
    put(4, 124);
    put(12, 8);  // height
    put(16, 16); // width
    // The number of mip levels, which DDS_GetInfo has to report back.
    put(28, 3);
    put(76, 32);
    // Flags the pixel format as described by the four-character code at 84; the code DX10 in turn
    // points to the format number at 128.
    put(80, 4);
    std::memcpy(d.data() + 84, fourCC, 4);
    put(128, dxgi);
    return d;
}

TEST(DdsReader, AcceptsOnlyTheFormatsTheRendererSamples)
{
    struct Case {
        Bytes data;
        bool accepted;
        uint32_t format;
        uint32_t payload;
    };
    Bytes preEncoded = Dds("XXXX", 0, 16);
    const Bytes dxt5 = Dds("DXT5", 0, 0);
    const Bytes dx10 = Dds("DX10", 98, 0);
    // Replaces the code with four 0xFF bytes, which match neither DXT5 nor DX10.
    std::memset(preEncoded.data() + 84, 0xFF, 4);
    // DXT5 expects 36 payload bytes because its pixels start at 128: 20 + 16. With DX10 they start
    // at 148, which leaves 16. The cut to 100 bytes ends inside the standard header, the cut to
    // 140 inside the extension.
    const Case cases[] = {
        {Dds("DXT5", 0, 16), true, DDS_FormatBC3, 36},
        {Dds("DX10", 98, 16), true, DDS_FormatBC7, 16},
        {Dds("DX10", 71, 16), false, 0, 0},
        {Dds("DXT1", 0, 16), false, 0, 0},
        {preEncoded, false, 0, 0},
        {Bytes(dxt5.begin(), dxt5.begin() + 100), false, 0, 0},
        {Bytes(dx10.begin(), dx10.begin() + 140), false, 0, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        int32_t w = 0;
        int32_t h = 0;
        int32_t mips = 0;
        uint32_t format = 0;
        const auto size = static_cast<uint32_t>(c.data.size());
        EXPECT_EQ(DDS_GetInfo(c.data.data(), size, &w, &h, &mips, &format), c.accepted) << "case " << i;
        uint32_t bytes = 0;
        uint8_t* block = DDS_ReadPixels(c.data.data(), size, &bytes);
        // Both functions must agree on what is accepted, or a caller could learn a size and then
        // get no pixels.
        EXPECT_EQ(block != nullptr, c.accepted) << "case " << i;
        // A refused image has left the outputs without meaning and the block null, so there is
        // nothing more to compare or to free.
        if (!c.accepted) continue;
        EXPECT_EQ(w, 16);
        EXPECT_EQ(h, 8);
        EXPECT_EQ(mips, 3);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(bytes, c.payload);
        FreeDDSPixels(block);
    }
    // A header with nothing after it has no pixels to hand over.
    const Bytes bare(dxt5.begin(), dxt5.begin() + 128);
    // Starts at 1 so that the 0 checked below must have been written by the call.
    uint32_t bytes = 1;
    EXPECT_EQ(DDS_ReadPixels(bare.data(), 128, &bytes), nullptr);
    EXPECT_EQ(bytes, 0u);
}

} // namespace
