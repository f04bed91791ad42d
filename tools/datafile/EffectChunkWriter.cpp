/*
 * Reserves an offset slot per effect, then writes each effect's two string references and patches
 * its slot; the texts themselves follow when the string table is emitted.
 */
#include "tools/datafile/EffectChunkWriter.h"

void EffectChunk_Write(ChunkWriter& out, const std::vector<EffectChunkEntry>& effects, StringTable& strings)
{
    out.U32(0);
    out.U32(static_cast<uint32_t>(effects.size()));
    std::vector<uint32_t> fields;
    for (size_t i = 0; i < effects.size(); ++i) fields.push_back(out.Reserve32());
    for (size_t i = 0; i < effects.size(); ++i) {
        out.PatchOffset(fields[i], out.Size());
        strings.Ref(out, effects[i].name);
        strings.Ref(out, effects[i].description);
    }
}
