/*
 * Writes the flags, the count and two string references per value in the order given. An empty
 * value text becomes 0, but an empty name is refused.
 */
#include "tools/datafile/OptionsChunkWriter.h"

void OptionsChunk_Write(ChunkWriter& out, const OptionsChunkInfo& info, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the OPTN payload must start an empty writer");
    // Each value takes two 4-byte words.
    if (info.values.size() > UINT32_MAX / 8) throw ChunkWriteError("OPTN: too many named values");
    out.U64(info.flags);
    out.U32(static_cast<uint32_t>(info.values.size()));
    for (const auto& [name, value] : info.values) {
        if (name.empty()) throw ChunkWriteError("OPTN: a named value has no name");
        strings.Ref(out, name);
        if (value.empty()) {
            out.U32(0);
        } else {
            strings.Ref(out, value);
        }
    }
}
