/*
 * Turns shaders into a table of records followed by per-stage blobs, patching each offset once its
 * target's place is known. For each filled slot, Blobs either wraps an error text or reflects both
 * stages, checks their names against each other and finds the vertex semantics; BuildBlob then
 * lays out each stage. Offsets inside a blob count from the blob's own first byte, while those of
 * the records belong to the outer writer, so a finished blob can be appended as plain bytes.
 */
#include "tools/datafile/ShaderChunkWriter.h"

#include <set>

#include "engine/Files/Shader/Shader_Blob.h"
#include "tools/datafile/GlslReflect.h"

namespace {

// A blob's bytes, laid out with its own offsets (from its first byte).
std::vector<uint8_t> BuildBlob(const GlslReflection& r, const std::string& source,
                               const std::vector<std::pair<std::string, uint32_t>>& semantics)
{
    // The header is 13 zero words, so the first table starts at byte 52. Counts and table starts
    // are patched in by byte position; fields not patched stay 0.
    ChunkWriter b;
    for (int i = 0; i < 13; ++i) b.U32(0);
    auto at = [&](uint32_t field, uint32_t value) { b.Patch32(field, value); };
    at(4, uint32_t(r.blocks.size()));
    at(8, uint32_t(r.uniforms.size()));
    at(12, uint32_t(r.samplers.size()));
    at(20, uint32_t(r.inputs.size()));
    at(24, uint32_t(source.size() + 1));
    std::vector<std::pair<uint32_t, std::string>> names; // field, text
    at(28, b.Size());
    for (size_t i = 0; i < r.blocks.size(); ++i) {
        // Reserve32 both writes the name's placeholder and gives its position, so it has to be the
        // first write of the record. The block's position in the list serves as its index.
        names.emplace_back(b.Reserve32(), r.blocks[i].name);
        b.U32(uint32_t(i));
        b.U32(0);
        b.U32(0);
        b.U32(r.blocks[i].size);
    }
    at(32, b.Size());
    for (const GlslUniform& u : r.uniforms) {
        names.emplace_back(b.Reserve32(), u.name);
        for (uint32_t v : {u.buffer, u.offset, u.size, u.type, u.columns, u.rows, u.elements}) b.U32(v);
    }
    at(36, b.Size());
    for (size_t i = 0; i < r.samplers.size(); ++i) {
        names.emplace_back(b.Reserve32(), r.samplers[i]);
        b.U32(uint32_t(i));
        b.U32(0);
    }
    at(44, b.Size());
    // Needs one semantics pair per input, in the same order; an empty list suits only a reflection
    // without inputs.
    for (size_t i = 0; i < r.inputs.size(); ++i) {
        names.emplace_back(b.Reserve32(), semantics[i].first);
        b.U32(semantics[i].second);
        names.emplace_back(b.Reserve32(), r.inputs[i].name);
        b.U32(0);
        b.U32(0);
    }
    at(48, b.Size());
    b.Append(source.c_str(), source.size() + 1);
    // Names come last because their places depend on the size of all tables and of the source.
    // Each is stored with its closing zero, and its field then gets the position where it starts.
    for (const auto& [field, text] : names) {
        b.Patch32(field, b.Size());
        b.Append(text.c_str(), text.size() + 1);
    }
    return b.Bytes();
}

std::vector<uint8_t> ErrorBlob(const std::string& text)
{
    std::vector<uint8_t> bytes(text.begin(), text.end());
    // The closing zero also keeps the blob of an empty error text from being empty, which
    // ShaderChunk_Write would take as a stage without a blob.
    bytes.push_back(0);
    return bytes;
}

struct Stage {
    GlslReflection reflection;
    std::string source;
};

Stage Reflect(const ShaderChunkShader& shader, const std::string& source, bool vertex)
{
    Stage stage;
    stage.reflection = Glsl_Reflect(source, vertex);
    // The reflection is taken from the source as given and is needed for the rewrite, so it comes
    // first. The blob carries the rewritten text.
    stage.source = shader.kind == ShaderKind_Transposed ? Glsl_RowMajorBlocks(source, stage.reflection) : source;
    return stage;
}

// Returns two blobs, vertex first; an empty one means the stage is left out. If both error texts
// are set, the vertex one wins, and with either set no source is reflected.
std::vector<std::vector<uint8_t>> Blobs(const ShaderChunkShader& shader)
{
    if (shader.vertexError) return {ErrorBlob(*shader.vertexError), {}};
    if (shader.pixelError) return {{}, ErrorBlob(*shader.pixelError)};
    const Stage vertex = Reflect(shader, shader.vertexSource, true);
    const Stage pixel = Reflect(shader, shader.pixelSource, false);
    // Uniform and block names share one set, so a pixel uniform named like a vertex block is
    // refused too.
    std::set<std::string> vertexNames;
    for (const GlslUniform& u : vertex.reflection.uniforms) vertexNames.insert(u.name);
    for (const GlslBlock& b : vertex.reflection.blocks) vertexNames.insert(b.name);
    for (const GlslUniform& u : pixel.reflection.uniforms) {
        if (vertexNames.count(u.name) != 0) {
            throw ChunkWriteError("shader \"" + shader.name + "\": the uniform \"" + u.name + "\" is declared in both stages");
        }
    }
    for (const GlslBlock& b : pixel.reflection.blocks) {
        if (vertexNames.count(b.name) != 0) {
            throw ChunkWriteError("shader \"" + shader.name + "\": the block \"" + b.name + "\" is declared in both stages");
        }
    }
    std::vector<std::pair<std::string, uint32_t>> semantics;
    for (size_t i = 0; i < vertex.reflection.inputs.size(); ++i) {
        // With one attribute and two inputs, the first input takes the attribute's name and the
        // second its own declared name. Attributes beyond the inputs get no semantic here but
        // still appear in the record.
        const std::string& name =
            i < shader.attributes.size() ? shader.attributes[i] : vertex.reflection.inputs[i].name;
        std::string semantic;
        uint32_t index = 0;
        if (!Glsl_SemanticOf(name, &semantic, &index)) {
            throw ChunkWriteError("shader \"" + shader.name + "\": no vertex semantic for the input \"" + name + "\"");
        }
        semantics.emplace_back(semantic, index);
    }
    return {BuildBlob(vertex.reflection, vertex.source, semantics), BuildBlob(pixel.reflection, pixel.source, {})};
}

} // namespace

void ShaderChunk_Write(ChunkWriter& out, const std::vector<std::optional<ShaderChunkShader>>& shaders,
                       StringTable& strings)
{
    out.U32(static_cast<uint32_t>(shaders.size()));
    std::vector<uint32_t> recordFields;
    for (size_t i = 0; i < shaders.size(); ++i) recordFields.push_back(out.Reserve32());
    for (size_t i = 0; i < shaders.size(); ++i) {
        if (!shaders[i]) continue;
        const ShaderChunkShader& s = *shaders[i];
        // Built before the record is begun, so a refused shader throws before its slot is patched.
        const std::vector<std::vector<uint8_t>> blobs = Blobs(s);
        out.Align(4);
        out.PatchOffset(recordFields[i], out.Size());
        strings.Ref(out, s.name);
        out.U32(static_cast<uint32_t>(s.kind) | (s.extended ? ShaderChunk_ExtendedBit : 0));
        for (int k = 0; k < 6; ++k) out.U32(0);
        // A braced list is evaluated left to right, so the vertex field comes first, matching the
        // order of Blobs.
        const uint32_t blobFields[2] = {out.Reserve32(), out.Reserve32()};
        out.I32(static_cast<int32_t>(s.attributes.size()));
        for (const std::string& a : s.attributes) strings.Ref(out, a);
        if (s.extended) {
            out.I32(s.version);
            if (s.version >= 1) out.Zeros(32);
        }
        for (int k = 0; k < 2; ++k) {
            if (blobs[k].empty()) continue;
            out.Align(4);
            out.PatchOffset(blobFields[k], out.Size());
            out.Append(blobs[k].data(), blobs[k].size());
        }
    }
}
