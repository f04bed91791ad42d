// The DirectDraw Surface header: the block-compressed formats the renderer
// samples (BC3 as "DXT5", BC7 through the "DX10" header).

#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Image_Internal.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr uint32_t HeaderBytes = 128;
// The extra block starts at offset 128 with its DXGI format, so accepted BC7 data has its pixels
// from byte 148 on.
constexpr uint32_t Dx10HeaderBytes = HeaderBytes + 20;
constexpr uint32_t FourCC_DXT5 = 0x35545844;
constexpr uint32_t FourCC_DX10 = 0x30315844;
constexpr uint32_t DxgiBC7 = 98;

// The header's length for accepted data, 0 for refused data.
uint32_t AcceptedHeader(const uint8_t* b, uint32_t size, uint32_t* format)
{
    // The length is tested before any field is read, which keeps every read up to offset 87 inside
    // the data.
    if (b == nullptr || size < HeaderBytes || Image_ReadU32(b) != ImageTag_Dds) return 0;
    // The header's own size, the pixel format's size and the flag saying that a four-character
    // code is present; other pixel formats are refused here.
    if (Image_ReadU32(b + 4) != 124 || Image_ReadU32(b + 76) != 32 || Image_ReadU32(b + 80) != 4) return 0;
    const uint32_t code = Image_ReadU32(b + 84);
    if (code == FourCC_DXT5) {
        *format = DDS_FormatBC3;
        return HeaderBytes;
    }
    // Another DXGI format would be uploaded as whatever format the caller
    // guessed: only BC7 is understood.
    if (code == FourCC_DX10 && size >= Dx10HeaderBytes && Image_ReadU32(b + 128) == DxgiBC7) {
        *format = DDS_FormatBC7;
        return Dx10HeaderBytes;
    }
    return 0;
}

} // namespace

// A refusal writes none of the outputs, so the result must be tested before they are used.
bool DDS_GetInfo(const void* data, uint32_t size, int32_t* width, int32_t* height, int32_t* mipCount,
                 uint32_t* format)
{
    const auto* b = static_cast<const uint8_t*>(data);
    uint32_t f = 0;
    if (AcceptedHeader(b, size, &f) == 0) return false;
    const uint32_t h = Image_ReadU32(b + 12);
    const uint32_t w = Image_ReadU32(b + 16);
    // The sides are still unsigned here, so a huge value is refused as too large instead of
    // turning negative in the casts below.
    if (!Image_SidesFit(w, h)) return false;
    const uint32_t mips = Image_ReadU32(b + 28);
    *width = static_cast<int32_t>(w);
    *height = static_cast<int32_t>(h);
    // A count of 0 is reported as 1 level and a count of 40 as 32.
    if (mipCount != nullptr) *mipCount = mips < 1 ? 1 : mips > 32 ? 32 : static_cast<int32_t>(mips);
    if (format != nullptr) *format = f;
    return true;
}

// The caller owns the block and releases it with FreeDDSPixels. With a DXT5 header, 144 bytes of
// data give a block of 16.
uint8_t* DDS_ReadPixels(const void* data, uint32_t size, uint32_t* byteCount)
{
    *byteCount = 0;
    uint32_t f = 0;
    const uint32_t header = AcceptedHeader(static_cast<const uint8_t*>(data), size, &f);
    // Data that ends with its header counts as a failure; past this test the subtraction cannot
    // wrap.
    if (header == 0 || size <= header) return nullptr;
    const uint32_t bytes = size - header;
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, false));
    std::memcpy(block, static_cast<const uint8_t*>(data) + header, bytes);
    *byteCount = bytes;
    return block;
}

void FreeDDSPixels(uint8_t* pixels) { MemoryManager_Free(pixels); }
