/*
 * Holds an image as one block of 32-bit pixels with alpha in the top byte and rows packed without
 * padding, so pixel (x, y) sits at y * width + x. The constructors get their buffer through
 * Allocate, which sets m_valid only once a buffer has been requested and its size recorded. Bad
 * input raises no error: it leaves the image invalid, and the editing and export methods test
 * m_valid before they touch pixels. Edits work in place, while Resize swaps in a new buffer.
 */
#include "engine/Files/Graphics/Graphics_Bitmap32.h"

#include <algorithm>
#include <cstring>

#include "engine/Files/Platform/TBitmap.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr uint32_t AlphaMask = 0xFF000000u;
constexpr uint32_t SmoothStep = 32;

uint32_t AlphaOf(uint32_t pixel) { return pixel >> 24; }

} // namespace

// Call this only while the object owns no buffer, because m_pixels is overwritten without being
// freed. A refused size returns before any member changes.
void CBitmap32::Allocate(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return;
    // The product is taken in 64 bits so the limit check sees the true size: 32768 x 32768 needs
    // 4294967296 bytes, one more than UINT32_MAX, and is refused.
    const uint64_t bytes = uint64_t{4} * uint64_t(width) * uint64_t(height);
    // A byte count that does not fit the record's field is no image.
    if (bytes > UINT32_MAX) return;
    m_pixels = static_cast<uint32_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
    m_width = width;
    m_height = height;
    m_byteSize = static_cast<uint32_t>(bytes);
    m_valid = true;
}

CBitmap32::CBitmap32(int32_t width, int32_t height, uint32_t colour)
{
    Allocate(std::max(width, 1), std::max(height, 1));
    // Swaps the lowest and third bytes and forces full alpha: colour 0x112233 becomes pixel
    // 0xFF332211.
    const uint32_t pixel = ((colour >> 16) & 0xFF) | (colour & 0xFF00) | ((colour & 0xFF) << 16) | AlphaMask;
    for (uint32_t i = 0; m_valid && i < m_byteSize / 4; ++i) m_pixels[i] = pixel;
}

CBitmap32::CBitmap32(const void* pixels, int32_t width, int32_t height)
{
    if (pixels == nullptr) return;
    Allocate(width, height);
    // The caller's buffer must hold width * height * 4 bytes with no row padding.
    if (m_valid) std::memcpy(m_pixels, pixels, m_byteSize);
}

CBitmap32::CBitmap32(int32_t width, int32_t height)
{
    Allocate(width, height);
}

CBitmap32::CBitmap32(const TBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha)
{
    FromTBitmap(bitmap, keepAlpha);
    if (removeBackground && m_valid && m_width > 0 && m_height > 0) RemoveBackground(smooth);
}

CBitmap32::CBitmap32(const CBitmap32& other)
{
    if (!other.m_valid) return;
    Allocate(other.m_width, other.m_height);
    if (m_valid) std::memcpy(m_pixels, other.m_pixels, m_byteSize);
}

CBitmap32::CBitmap32(const CBitmap32* source, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Negative corners would read before the source's rows.
    if (source == nullptr || !source->m_valid || x < 0 || y < 0 || width <= 0 || height <= 0) return;
    // A rectangle that reaches past the source is rejected, not clipped. The 64-bit sums keep x +
    // width from overflowing.
    if (int64_t{x} + width > source->m_width || int64_t{y} + height > source->m_height) return;
    Allocate(width, height);
    if (!m_valid) return;
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(m_pixels + size_t(row) * width, source->m_pixels + size_t(y + row) * source->m_width + x,
                    size_t(width) * 4);
}

CBitmap32::~CBitmap32()
{
    MemoryManager_Free(m_pixels);
    m_valid = false;
}

// The pointer is to the image's own buffer, so it goes stale after a Resize that changes the size
// or when the image is destroyed.
const uint32_t* CBitmap32::GetData(uint32_t* byteSize) const
{
    if (byteSize != nullptr) *byteSize = m_byteSize;
    return m_pixels;
}

void CBitmap32::FromTBitmap(const TBitmap* bitmap, bool keepAlpha)
{
    if (bitmap == nullptr) return;
    const int32_t format = bitmap->GetFormat();
    // Keeping alpha needs a 32-bit source. Without it, 24-bit sources are accepted too and each
    // pixel becomes opaque.
    const bool fits = keepAlpha ? format == TBitmap_Format32 : format == TBitmap_Format24 || format == TBitmap_Format32;
    const uint8_t* rows = bitmap->GetPixels();
    if (!fits || rows == nullptr) return;
    Allocate(bitmap->GetWidth(), bitmap->GetHeight());
    if (!m_valid) return;
    const int32_t step = format == TBitmap_Format24 ? 3 : 4;
    for (int32_t y = 0; y < m_height; ++y) {
        // Source rows are found by stride, since they may be padded, whereas the destination rows
        // are packed.
        const uint8_t* in = rows + int64_t{y} * bitmap->GetStride();
        auto* out = reinterpret_cast<uint8_t*>(m_pixels + size_t(y) * m_width);
        if (keepAlpha) {
            std::memcpy(out, in, size_t(m_width) * 4);
            continue;
        }
        for (int32_t x = 0; x < m_width; ++x, in += step, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    }
}

void CBitmap32::RemoveBackground(bool smooth)
{
    if (!m_valid || m_width <= 0 || m_height <= 0) return;
    const int32_t w = m_width;
    const int32_t h = m_height;
    auto at = [&](int32_t x, int32_t y) -> uint32_t& { return m_pixels[size_t(y) * w + x]; };
    // The key is the colour of the first pixel in the last row, compared without alpha. Matching
    // pixels turn transparent wherever they are, not just those connected to that corner.
    const uint32_t key = at(0, h - 1) & ~AlphaMask;
    for (uint32_t i = 0; i < m_byteSize / 4; ++i)
        if ((m_pixels[i] & ~AlphaMask) == key) m_pixels[i] &= ~AlphaMask;

    // Transparent pixels take a visible neighbour's colour, so filtering at
    // the edge does not pull in the key colour.
    static constexpr int32_t Look[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint32_t& p = at(x, y);
            if (AlphaOf(p) != 0) continue;
            for (const auto& d : Look) {
                const int32_t nx = x + d[0];
                const int32_t ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const uint32_t n = at(nx, ny);
                if (AlphaOf(n) == 0) continue;
                // Alpha stays 0, so a recoloured pixel never serves as a visible neighbour itself
                // and the colour spreads only one pixel outwards.
                p = (p & AlphaMask) | (n & ~AlphaMask);
                break;
            }
        }
    }
    if (!smooth) return;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            if (AlphaOf(at(x, y)) != 0) continue;
            for (int32_t ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny) {
                for (int32_t nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    uint32_t& n = at(nx, ny);
                    // Each transparent pixel takes 32 from the alpha of its neighbours, diagonals
                    // included, so an opaque pixel touching three of them drops from 255 to 159.
                    // The test stops alpha from wrapping below zero; starting at 255 it bottoms
                    // out at 31.
                    if (AlphaOf(n) >= SmoothStep) n -= SmoothStep << 24;
                }
            }
        }
    }
}

TBitmap* CBitmap32::ToTBitmap() const
{
    if (!m_valid) return nullptr;
    TBitmap* bitmap = TBitmap::Create();
    bitmap->SetFormat(TBitmap_Format32);
    bitmap->SetWidth(m_width);
    bitmap->SetHeight(m_height);
    uint8_t* rows = bitmap->Lock(0, nullptr, nullptr);
    // One copy is enough because 32-bit rows need no alignment padding.
    if (rows != nullptr) std::memcpy(rows, m_pixels, m_byteSize);
    return bitmap;
}

// Any non-zero alpha counts as visible, and right and bottom are inclusive: a lone visible pixel
// at (3, 5) in a larger image gives 3, 5, 3, 5.
void CBitmap32::GetOpaqueBounds(BitmapBounds* out) const
{
    *out = BitmapBounds{0, 0, 0, 0};
    if (!m_valid || m_width <= 0 || m_height <= 0) return;
    int32_t left = m_width - 1;
    int32_t top = m_height - 1;
    int32_t right = 0;
    int32_t bottom = 0;
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            if (AlphaOf(m_pixels[size_t(y) * m_width + x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (left > right) return;
    *out = BitmapBounds{float(left), float(top), float(right), float(bottom)};
}

// Uses the source's brightness as a mask over the shared top-left area; pixels outside it keep
// their alpha, and the source's own alpha is ignored.
void CBitmap32::SetAlphaFromBitmap(const CBitmap32* source)
{
    if (!m_valid || source == nullptr || !source->m_valid) return;
    const int32_t w = std::min(m_width, source->m_width);
    const int32_t h = std::min(m_height, source->m_height);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t s = source->m_pixels[size_t(y) * source->m_width + x];
            const uint32_t grey = ((s & 0xFF) + ((s >> 8) & 0xFF) + ((s >> 16) & 0xFF)) / 3;
            uint32_t& p = m_pixels[size_t(y) * m_width + x];
            // The minimum means the mask can only lower alpha. Source channels 30, 60 and 90
            // average 60, so alpha 255 becomes 60 while alpha 40 stays.
            p = (p & ~AlphaMask) | (std::min(AlphaOf(p), grey) << 24);
        }
    }
}

void CBitmap32::Resize(int32_t width, int32_t height)
{
    if (!m_valid || (width == m_width && height == m_height) || width <= 0 || height <= 0) return;
    uint32_t* old = m_pixels;
    const int32_t oldWidth = m_width;
    const int32_t oldHeight = m_height;
    // The old buffer is detached first because Allocate overwrites m_pixels, and it must live
    // until the copy is done. If Allocate refuses the size, the old pixels are still freed and the
    // image ends up invalid.
    m_pixels = nullptr;
    m_valid = false;
    Allocate(width, height);
    if (m_valid) {
        // Nearest-pixel sampling, rounded down: going from 4 to 2 columns reads columns 0 and 2,
        // and from 2 to 4 reads 0, 0, 1, 1. The index therefore stays below the old size.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                m_pixels[size_t(y) * width + x] =
                    old[size_t(int64_t{y} * oldHeight / height) * oldWidth + size_t(int64_t{x} * oldWidth / width)];
    }
    MemoryManager_Free(old);
}
