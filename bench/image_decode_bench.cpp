// Decoding a 2048 x 2048 PNG and JPEG through the engine's readers against
// the plain library calls (libpng's simplified reader into RGBA, libjpeg's
// scanline loop) on the same bytes in the same run. Each engine benchmark
// reports "vs_library": its best time divided by the library's (target: at
// most 1.1).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "tools/datafile/ImageEncoder.h"

namespace {

// Builds one synthetic image, encodes it once as PNG and once as JPEG, and times two decoders on
// each. The encoded bytes sit in function-local statics, so the engine and library sides read
// identical input. Each decode function does one complete decode, including releasing its memory,
// so it can serve both as a benchmark loop body and as the callback for BestSeconds. The engine
// benchmarks then divide the two best times.
constexpr uint32_t Side = 2048;

std::vector<uint8_t> Pixels()
{
    std::vector<uint8_t> rgba(size_t(Side) * Side * 4);
    // The fixed seed makes every call return the same pixels, so the PNG and the JPEG hold the
    // same picture.
    uint32_t s = 12345;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const uint32_t x = uint32_t(i / 4 % Side);
        const uint32_t y = uint32_t(i / 4 / Side);
        s = s * 1103515245u + 12345u;
        // The top four bits of s add noise of 0 to 15 to the gradient, and the cast wraps the sum:
        // x = 2047 with noise 15 gives 270, stored as 14.
        rgba[i] = uint8_t(x / 8 + (s >> 28));
        rgba[i + 1] = uint8_t(y / 8);
        rgba[i + 2] = uint8_t((x ^ y) / 16);
        // Alpha varies from 252 to 255, so the channel isn't constant.
        rgba[i + 3] = uint8_t(255 - (s >> 30));
    }
    return rgba;
}

const std::vector<uint8_t>& Png()
{
    static const std::vector<uint8_t> bytes = ImageEncoder_Png(Pixels(), Side, Side);
    return bytes;
}

const std::vector<uint8_t>& Jpeg()
{
    static const std::vector<uint8_t> bytes = [] {
        const std::vector<uint8_t> rgba = Pixels();
        jpeg_compress_struct c{};
        jpeg_error_mgr err{};
        c.err = jpeg_std_error(&err);
        jpeg_create_compress(&c);
        // Given a null buffer, jpeg_mem_dest allocates its own and leaves it to the caller to
        // free.
        unsigned char* out = nullptr;
        unsigned long size = 0;
        jpeg_mem_dest(&c, &out, &size);
        c.image_width = Side;
        c.image_height = Side;
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 85, TRUE);
        jpeg_start_compress(&c, TRUE);
        std::vector<uint8_t> row(Side * 3);
        while (c.next_scanline < Side) {
            // JPEG has no alpha, so only three of each pixel's four bytes are copied. The row must
            // be filled before the write, which advances next_scanline.
            for (uint32_t x = 0; x < Side; ++x)
                for (int k = 0; k < 3; ++k) row[x * 3 + k] = rgba[(size_t(c.next_scanline) * Side + x) * 4 + k];
            JSAMPROW r = row.data();
            jpeg_write_scanlines(&c, &r, 1);
        }
        jpeg_finish_compress(&c);
        // out and size are final only after jpeg_finish_compress.
        std::vector<uint8_t> result(out, out + size);
        jpeg_destroy_compress(&c);
        free(out);
        return result;
    }();
    return bytes;
}

void EnginePng()
{
    int32_t w = 0, h = 0;
    benchmark::DoNotOptimize(Texture_DecodePNG(Png().data(), uint32_t(Png().size()), &w, &h, false));
    // Cleanup is inside the timed work, as the freeing of the pixel vector is in LibraryPng.
    ReadPNG_Cleanup();
}

void LibraryPng()
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, Png().data(), Png().size());
    // Reading the header sets format from the file, so the RGBA choice must follow it and precede
    // PNG_IMAGE_SIZE, which depends on it: 2048 * 2048 * 4 = 16,777,216 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
}

void EngineJpeg()
{
    int32_t w = 0, h = 0;
    uint8_t* pixels = ReadJPEG(Jpeg().data(), uint32_t(Jpeg().size()), &w, &h);
    benchmark::DoNotOptimize(pixels);
    FreeJPEGPixels(pixels);
}

void LibraryJpeg()
{
    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, Jpeg().data(), Jpeg().size());
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    // The same work the engine's reader does: RGB rows widened to RGBA.
    std::vector<uint8_t> row(size_t(d.output_width) * d.output_components);
    std::vector<uint8_t> pixels(size_t(d.output_width) * d.output_height * 4);
    while (d.output_scanline < d.output_height) {
        // Taken before the read, which advances output_scanline; row 1 starts at byte 8192.
        uint8_t* out = &pixels[size_t(d.output_scanline) * d.output_width * 4];
        JSAMPROW r = row.data();
        jpeg_read_scanlines(&d, &r, 1);
        for (uint32_t x = 0; x < d.output_width; ++x) {
            out[4 * x] = row[3 * x];
            out[4 * x + 1] = row[3 * x + 1];
            out[4 * x + 2] = row[3 * x + 2];
            out[4 * x + 3] = 255;
        }
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    benchmark::DoNotOptimize(pixels.data());
}

void BM_Engine_DecodePNG_2048(benchmark::State& state)
{
    for (auto _ : state) EnginePng();
    // The loop above has already built the PNG, so encoding doesn't enter either time. Engine 21
    // ms against library 20 ms would give 1.05.
    state.counters["vs_library"] = BestSeconds(5, EnginePng) / BestSeconds(5, LibraryPng);
}
void BM_Library_DecodePNG_2048(benchmark::State& state)
{
    for (auto _ : state) LibraryPng();
}
void BM_Engine_DecodeJPEG_2048(benchmark::State& state)
{
    for (auto _ : state) EngineJpeg();
    state.counters["vs_library"] = BestSeconds(5, EngineJpeg) / BestSeconds(5, LibraryJpeg);
}
void BM_Library_DecodeJPEG_2048(benchmark::State& state)
{
    for (auto _ : state) LibraryJpeg();
}

BENCHMARK(BM_Engine_DecodePNG_2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_DecodePNG_2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_DecodeJPEG_2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Library_DecodeJPEG_2048)->Unit(benchmark::kMillisecond);

} // namespace
