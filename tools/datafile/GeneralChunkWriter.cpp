/*
 * Builds the GEN8 payload in two steps. The fixed fields are appended in order and must end
 * exactly at Gen8_FixedBytes; the version-dependent rest is then zero-filled to its full length,
 * and the usage mask and room order are patched in by absolute position.
 */
#include "tools/datafile/GeneralChunkWriter.h"

#include "engine/Files/Run/Chunk_GEN8.h"

namespace {

void TextOrNone(ChunkWriter& out, StringTable& strings, const std::string& text)
{
    if (text.empty()) {
        out.U32(0);
    } else {
        strings.Ref(out, text);
    }
}

} // namespace

void GeneralChunk_Write(ChunkWriter& out, const GeneralChunkInfo& info, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the GEN8 payload must start an empty writer");
    // Keeps the 32-bit sum for end from wrapping, with 256 bytes of headroom for orderAt and the
    // count.
    if (info.roomOrder.size() > (UINT32_MAX - 256) / 4) throw ChunkWriteError("GEN8: the room order is too long");
    out.U8(info.flags);
    out.U8(info.version);
    out.U16(0);
    TextOrNone(out, strings, info.gameName);
    TextOrNone(out, strings, info.displayName);
    TextOrNone(out, strings, info.projectName);
    out.I32(info.gameId);
    out.U32(info.infoFlags);
    out.F64(info.fps);
    out.I32(info.lastInstanceId);
    out.I32(info.lastTileId);
    out.U32(0);
    if (out.Size() != Gen8_FixedBytes) throw ChunkWriteError("GEN8: the fixed fields do not end where the reader expects");

    const uint32_t orderAt = Gen8_RoomOrderAt(info.version);
    uint32_t end = orderAt + 4 + static_cast<uint32_t>(info.roomOrder.size()) * 4;
    // A short room order may end before the mask does, so end is raised until both mask words lie
    // in the zeroed area.
    if (info.version >= Gen8_UsageMaskVersion && end < Gen8_UsageMaskAt + 8) end = Gen8_UsageMaskAt + 8;
    out.Zeros(end - out.Size());
    if (info.version >= Gen8_UsageMaskVersion) {
        // The mask lies below every room order that is read with it.
        const uint64_t mask = info.usageMask;
        // Low word first, then the high word 4 bytes on.
        for (int i = 0; i < 2; ++i) out.Patch32(Gen8_UsageMaskAt + 4 * i, static_cast<uint32_t>(mask >> (32 * i)));
    }
    out.Patch32(orderAt, static_cast<uint32_t>(info.roomOrder.size()));
    for (size_t i = 0; i < info.roomOrder.size(); ++i) {
        out.Patch32(orderAt + 4 + static_cast<uint32_t>(i) * 4, static_cast<uint32_t>(info.roomOrder[i]));
    }
}
