// Assembles the built-in image table from the particle shapes' alpha planes.

#include "engine/Files/Sprite/BuiltinImages.h"

#include <cstring>
#include <vector>

namespace {

#include "engine/Files/Particle/Particle_ShapeData.inc"

constexpr uint32_t kRawHeaderBytes = 16;
constexpr uint32_t kShapeCount = 14;

// Writes the low byte first on any host, as Image_ReadU32 expects. Nothing is bounds-checked: at +
// 3 must lie inside out.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// A "RAW " image of 32-bit pixels, white with the given alpha plane (null: clear).
std::vector<uint8_t> RawImage(int32_t width, int32_t height, const unsigned char* alpha)
{
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The zero fill is what makes an image without an alpha plane clear, and it leaves header
    // bytes 12 to 15 at zero.
    std::vector<uint8_t> image(kRawHeaderBytes + 4 * pixels, 0);
    std::memcpy(image.data(), "RAW ", 4);
    Put32(image, 4, static_cast<uint32_t>(width));
    Put32(image, 8, static_cast<uint32_t>(height));
    for (size_t i = 0; alpha != nullptr && i < pixels; ++i) {
        uint8_t* p = &image[kRawHeaderBytes + 4 * i];
        p[0] = p[1] = p[2] = 0xFF;
        p[3] = alpha[i];
    }
    return image;
}

std::vector<uint8_t> Assemble()
{
    std::vector<std::vector<uint8_t>> images;
    images.push_back(RawImage(64, 64, nullptr));
    // The order of these pushes sets the entry numbers: shape s becomes entry s + 1, which
    // BuiltinImages_FirstParticleShape relies on.
    for (uint32_t s = 0; s < kShapeCount; ++s) {
        images.push_back(RawImage(ParticleShapeData_Side, ParticleShapeData_Side, ParticleShapeData_Alpha[s]));
    }
    images.push_back(RawImage(256, 128, nullptr));
    images.push_back(RawImage(1, 1, nullptr));
    // The index is the count plus eight bytes per image: 17 images give 4 + 8 * 17 = 140. Entry 0
    // starts there and takes 16 + 4 * 64 * 64 = 16400 bytes, so entry 1 starts at 16540.
    const size_t index = 4 + 8 * images.size();
    size_t total = index;
    for (const auto& image : images) total += image.size();
    std::vector<uint8_t> table(total, 0);
    Put32(table, 0, static_cast<uint32_t>(images.size()));
    size_t at = index;
    for (size_t i = 0; i < images.size(); ++i) {
        Put32(table, 4 + 8 * i, static_cast<uint32_t>(images[i].size()));
        // Offsets count from the start of the table, not from the end of the index.
        Put32(table, 8 + 8 * i, static_cast<uint32_t>(at));
        std::memcpy(&table[at], images[i].data(), images[i].size());
        at += images[i].size();
    }
    return table;
}

} // namespace

const void* BuiltinImages_Table()
{
    // Built once, on the first call, and never changed afterwards, so the returned pointer stays
    // good until the program's static objects are destroyed.
    static const std::vector<uint8_t> table = Assemble();
    static_assert(BuiltinImages_Count == 1 + 14 + 2, "entry 0, the shapes, entries 15 and 16");
    return table.data();
}
