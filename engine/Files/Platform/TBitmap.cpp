/*
 * Holds pixels in a single memory block, header first, and hands that block between a loader and
 * its bitmaps. Size and format setters only recompute the stride; the block appears on the first
 * Lock, or comes in through Attach or Assign. A bitmap owns its block and frees it, and m_pixels
 * points inside it, so the two are set and cleared together. BitmapLoader keeps one finished block
 * and gives every bitmap its own copy. Headers of incoming blocks are checked before their pixels
 * are exposed.
 */
#include "engine/Files/Platform/TBitmap.h"

#include <cstring>

#include "engine/Platform/MemoryManager.h"

namespace {

// Indexed by format number. Entry 0 is no format of its own, and FormatOfBits starts its search at
// 1.
constexpr int32_t BitsPerPixel[8] = {32, 1, 4, 8, 15, 16, 24, 32};

// Assembled byte by byte, so neither alignment nor the host's byte order matters. The top byte is
// widened to unsigned first, as shifting it as an int could reach the sign bit.
uint32_t ReadU32(const uint8_t* b) { return uint32_t{b[0]} | b[1] << 8 | b[2] << 16 | uint32_t{b[3]} << 24; }
void WriteU32(uint8_t* b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Bytes per row without padding, in 64 bits so that a large width cannot overflow: 10 pixels take
// 30 bytes in format 6 and 40 in format 7.
int64_t StrideOf(int32_t format, int32_t width)
{
    switch (format) {
    case 1: return width / 8;
    case 2: return width / 2;
    case 3: return width;
    case 4:
    case 5: return int64_t{width} * 2;
    case 6: return int64_t{width} * 3;
    default: return int64_t{width} * 4;
    }
}

int32_t FormatOfBits(int32_t bits)
{
    for (int32_t f = 1; f <= 6; ++f)
        if (BitsPerPixel[f] == bits) return f;
    return TBitmap_Format32;
}

// Writes the header of a block made here.
void WriteHeader(uint8_t* block, uint32_t size, int32_t width, int32_t height, int32_t bits)
{
    // Only these fields are written, and of planes and depth only the low byte, so the block must
    // arrive zeroed.
    WriteU32(block, size);
    WriteU32(block + 8, TBitmap_HeaderBytes);
    WriteU32(block + 12, 40);
    WriteU32(block + 16, static_cast<uint32_t>(width));
    WriteU32(block + 20, static_cast<uint32_t>(height));
    block[24] = 1;
    block[26] = static_cast<uint8_t>(bits);
}

} // namespace

void TBitmap::Recompute()
{
    ++m_changes;
    const int64_t stride = StrideOf(m_format, m_width);
    // A stride beyond 32 bits becomes 0: a width of 600000000 at 4 bytes a pixel would need
    // 2400000000.
    m_stride = stride > INT32_MAX ? 0 : static_cast<int32_t>(stride);
}

void TBitmap::SetWidth(int32_t width)
{
    m_width = width;
    Recompute();
}

void TBitmap::SetHeight(int32_t height)
{
    m_height = height;
    Recompute();
}

void TBitmap::SetFormat(int32_t format)
{
    m_format = format;
    Recompute();
}

uint8_t* TBitmap::Lock(int32_t row, uint8_t** rowPointer, int32_t* stride)
{
    // A block is made only when none exists, from the size and format set by then. For 4 by 2
    // pixels at 32 bits that is 16 * 2 + 52 = 84 bytes. A size beyond 32 bits makes no block, and
    // null is returned.
    if (m_block == nullptr && m_width > 0 && m_height > 0) {
        const uint64_t size = uint64_t(m_stride) * uint64_t(m_height) + TBitmap_HeaderBytes;
        if (size <= UINT32_MAX) {
            m_block = static_cast<uint8_t*>(MemoryManager_Alloc(size, __FILE__, __LINE__, true));
            m_blockSize = static_cast<uint32_t>(size);
            WriteHeader(m_block, m_blockSize, m_width, m_height, BitsPerPixel[m_format >= 1 && m_format <= 7 ? m_format : 7]);
            m_pixels = m_block + TBitmap_HeaderBytes;
        }
    }
    if (stride != nullptr) *stride = m_stride;
    // A row outside the bitmap gives a null row pointer, while the return value is still the first
    // row.
    if (rowPointer != nullptr)
        *rowPointer = m_pixels != nullptr && row >= 0 && row < m_height ? m_pixels + int64_t{row} * m_stride : nullptr;
    return m_pixels;
}

// Width, height, format and stride survive, so a later Lock can build a new block of the same
// shape.
void TBitmap::Free()
{
    MemoryManager_Free(m_block);
    m_block = nullptr;
    m_pixels = nullptr;
    m_blockSize = 0;
}

void TBitmap::Attach(uint8_t* block, uint32_t size)
{
    Free();
    // Ownership passes before the header is checked, so a rejected block is still freed with the
    // bitmap. It then shows as 0 by 0 without pixels.
    m_block = block;
    m_blockSize = size;
    m_format = TBitmap_Format32;
    m_width = 0;
    m_height = 0;
    if (block == nullptr || size < TBitmap_HeaderBytes) {
        Recompute();
        return;
    }
    // The offset is compared with size before the subtraction, which therefore cannot wrap. The
    // format stays 32 bits whatever depth the header states.
    const uint32_t offset = ReadU32(block + 8);
    const auto width = static_cast<int32_t>(ReadU32(block + 16));
    const auto height = static_cast<int32_t>(ReadU32(block + 20));
    // A header that does not describe the block it sits in gives no pixels.
    if (width > 0 && height > 0 && offset >= TBitmap_HeaderBytes && offset <= size &&
        uint64_t(width) * 4 * uint64_t(height) <= size - offset) {
        m_width = width;
        m_height = height;
        m_pixels = block + offset;
    }
    Recompute();
}

void TBitmap::Assign(const IBitmap* other)
{
    Free();
    if (other == nullptr) return;
    // Without a usable source block only the size is taken over, and this bitmap keeps its own
    // format.
    m_width = other->GetWidth();
    m_height = other->GetHeight();
    uint32_t size = 0;
    const uint8_t* block = other->GetBlock(&size);
    if (block != nullptr && size >= TBitmap_HeaderBytes) {
        m_block = static_cast<uint8_t*>(MemoryManager_Alloc(size, __FILE__, __LINE__, false));
        std::memcpy(m_block, block, size);
        m_blockSize = size;
        // Format and width now come from the copied header, while the height stays the one other
        // reported. A depth of 24 gives format 6.
        m_format = FormatOfBits(m_block[26] | m_block[27] << 8);
        m_width = static_cast<int32_t>(ReadU32(m_block + 16));
        // The pixels sit at the stored offset from the block's start, as for
        // Attach and Lock; a header that does not fit its block gives none.
        const uint32_t offset = ReadU32(m_block + 8);
        const int64_t stride = StrideOf(m_format, m_width);
        if (m_width > 0 && m_height > 0 && offset >= TBitmap_HeaderBytes && offset <= size &&
            uint64_t(stride) * uint64_t(m_height) <= size - offset)
            m_pixels = m_block + offset;
    }
    Recompute();
}

const uint8_t* TBitmap::GetBlock(uint32_t* size) const
{
    if (size != nullptr) *size = m_blockSize;
    return m_block;
}

BitmapLoader* BitmapLoader::Create(const void* pixels, int32_t width, int32_t height)
{
    if (pixels == nullptr || width <= 0 || height <= 0) return nullptr;
    // Computed in 64 bits, so the limit test sees the true size: 2 by 2 pixels need 16 + 52 = 68
    // bytes.
    const uint64_t bytes = uint64_t(width) * uint64_t(height) * 4;
    if (bytes + TBitmap_HeaderBytes > UINT32_MAX) return nullptr;
    auto* loader = new BitmapLoader();
    loader->m_size = static_cast<uint32_t>(bytes + TBitmap_HeaderBytes);
    loader->m_block = static_cast<uint8_t*>(MemoryManager_Alloc(loader->m_size, __FILE__, __LINE__, true));
    WriteHeader(loader->m_block, loader->m_size, width, height, 32);
    std::memcpy(loader->m_block + TBitmap_HeaderBytes, pixels, bytes);
    loader->m_count = 1;
    return loader;
}

BitmapLoader::~BitmapLoader() { MemoryManager_Free(m_block); }

TBitmap* BitmapLoader::CreateBitmap(int32_t index) const
{
    if (index < 0 || index >= m_count) return nullptr;
    // Attach takes its block over, so each bitmap needs its own copy. Bitmaps can then outlive the
    // loader, and the caller owns the one returned.
    auto* copy = static_cast<uint8_t*>(MemoryManager_Alloc(m_size, __FILE__, __LINE__, false));
    std::memcpy(copy, m_block, m_size);
    TBitmap* bitmap = TBitmap::Create();
    bitmap->Attach(copy, m_size);
    return bitmap;
}
