#pragma once
// PNG bytes of RGBA pixels made in memory by libpng, for tests that need an
// image file without a fixture on disk.

#include <png.h>

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> PngBytes(const std::vector<uint8_t>& rgba, uint32_t width, uint32_t height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}
