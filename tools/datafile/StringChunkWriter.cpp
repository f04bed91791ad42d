#include "tools/datafile/StringChunkWriter.h"

namespace {

uint32_t U32At(const std::vector<uint8_t>& bytes, uint32_t at)
{
    return static_cast<uint32_t>(bytes.at(at)) | static_cast<uint32_t>(bytes.at(at + 1)) << 8 |
           static_cast<uint32_t>(bytes.at(at + 2)) << 16 | static_cast<uint32_t>(bytes.at(at + 3)) << 24;
}

} // namespace

void StringChunk_Write(ChunkWriter& out, StringTable& strings, const std::vector<std::string>& extra)
{
    if (out.Size() != 0) throw ChunkWriteError("the STRG payload must start an empty writer");
    // The table only takes texts through references; these go to a scratch
    // writer that lives until the table is emitted.
    ChunkWriter scratch;
    for (const std::string& text : extra) strings.Ref(scratch, text);

    const size_t count = strings.Count();
    if (count > (UINT32_MAX - 4) / 4) throw ChunkWriteError("STRG: too many texts");
    out.U32(static_cast<uint32_t>(count));
    const uint32_t table = out.Size();
    out.Zeros(count * 4);
    strings.Emit(out);
    // Emit writes each text as u32 length, bytes, NUL, in table order.
    uint32_t at = table + static_cast<uint32_t>(count) * 4;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t length = U32At(out.Bytes(), at);
        out.PatchOffset(table + static_cast<uint32_t>(i) * 4, at + 4);
        at += 4 + length + 1;
    }
    if (at != out.Size()) throw ChunkWriteError("STRG: the emitted texts do not fill the chunk");
}
