/*
 * Serialises texture-page records and texture pages, and builds the raw image bytes a page can
 * store. The page table goes out first with reserved offset fields, which are patched as each
 * image is appended behind it.
 */
#include "tools/datafile/TextureChunkWriter.h"

namespace {

constexpr uint32_t TpagHeaderBytes = 4;
constexpr uint32_t TpagRecordBytes = 22;

void I16(ChunkWriter& out, int16_t value) { out.U16(static_cast<uint16_t>(value)); }

} // namespace

// Fixed-size records make this plain arithmetic: with base 100, record 2 lies at 100 + 4 + 2 * 22
// = 148. The index is not checked.
uint32_t TexturePageChunk_RecordOffset(uint32_t base, uint32_t index)
{
    return base + TpagHeaderBytes + index * TpagRecordBytes;
}

void TexturePageChunk_Write(ChunkWriter& out, const std::vector<TexturePageRecord>& records)
{
    out.U32(static_cast<uint32_t>(records.size()));
    for (const TexturePageRecord& r : records) {
        for (int16_t field : {r.x, r.y, r.width, r.height, r.xOffset, r.yOffset, r.cropWidth, r.cropHeight,
                              r.untrimmedWidth, r.untrimmedHeight, r.texture}) {
            I16(out, field);
        }
    }
}

void TextureChunk_Write(ChunkWriter& out, const std::vector<TextureChunkPage>& pages)
{
    out.U32(static_cast<uint32_t>(pages.size()));
    std::vector<uint32_t> dataFields;
    for (const TextureChunkPage& page : pages) {
        out.U32(page.scalable ? 1 : 0);
        out.U32(page.mipLevels);
        out.U32(static_cast<uint32_t>(page.data.size()));
        out.U32(page.width);
        out.U32(page.height);
        out.U32(page.groupPosition);
        // Pages without data get an entry too, so dataFields stays parallel to pages.
        dataFields.push_back(out.Reserve32());
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].data.empty()) continue;
        out.Align(4);
        // The alignment has to come first, or the offset would name the padding instead of the
        // image.
        out.PatchOffset(dataFields[i], out.Size());
        out.Append(pages[i].data.data(), pages[i].data.size());
    }
}

std::vector<uint8_t> TextureChunk_RawImage(int32_t width, int32_t height, const std::vector<uint8_t>& rgba)
{
    ChunkWriter raw;
    raw.Append("RAW ", 4);
    raw.I32(width);
    raw.I32(height);
    raw.I32(0); // 32-bit pixels
    raw.Append(rgba.data(), rgba.size());
    return raw.Bytes();
}
