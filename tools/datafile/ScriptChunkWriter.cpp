/*
 * Builds the SCPT payload from script entries and the GLOB payload from code indices.
 * ScriptChunk_Script and ScriptChunk_Empty make the entries, and ScriptChunk_Write turns them into
 * an offset table followed by the records.
 */
#include "tools/datafile/ScriptChunkWriter.h"

#include "engine/Files/Script/Script_Load.h"

namespace {

// Top bit of a record's second word, above the 31-bit code index: index 5 as a constructor is
// stored as 0x80000005.
constexpr uint32_t kConstructorBit = 0x80000000u;

} // namespace

ScriptChunkScript ScriptChunk_Script(std::string name, uint32_t codeIndex, bool constructor)
{
    ScriptChunkScript script;
    script.name = std::move(name);
    script.codeIndex = codeIndex;
    script.constructor = constructor;
    return script;
}

ScriptChunkScript ScriptChunk_Empty()
{
    ScriptChunkScript script;
    script.present = false;
    return script;
}

void ScriptChunk_Write(ChunkWriter& out, const std::vector<ScriptChunkScript>& scripts, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the SCPT payload must start an empty writer");
    if (scripts.size() > UINT32_MAX / ScriptChunk_RecordBytes) throw ChunkWriteError("too many scripts");
    out.U32(static_cast<uint32_t>(scripts.size()));
    std::vector<uint32_t> slots(scripts.size());
    for (size_t i = 0; i < scripts.size(); ++i) slots[i] = out.Reserve32();
    for (size_t i = 0; i < scripts.size(); ++i) {
        const ScriptChunkScript& script = scripts[i];
        // The slot stays in the table, so later scripts keep their indices.
        if (!script.present) continue;
        // Such an index would read back as a smaller one marked as a constructor.
        if (script.codeIndex & kConstructorBit) {
            throw ChunkWriteError("script \"" + script.name + "\": code index " + std::to_string(script.codeIndex) +
                                  " uses the constructor bit");
        }
        out.PatchOffset(slots[i], out.Size());
        strings.Ref(out, script.name);
        // A source reference takes the whole word, so the constructor flag is not stored with it.
        if (script.source.has_value()) {
            strings.Ref(out, *script.source);
        } else {
            out.U32(script.codeIndex | (script.constructor ? kConstructorBit : 0u));
        }
    }
}

void GlobalInitChunk_Write(ChunkWriter& out, const std::vector<int32_t>& codeIndices)
{
    ChunkWriter_CodeIndexList(out, "global initialisation", codeIndices);
}
