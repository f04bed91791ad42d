// Device shaders on the GL device: blobs carry GLSL 330 source and the
// reflection the builder computed from its declarations.

#include "engine/Files/Graphics_API/ShaderDevice.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Shader/Shader_Blob.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "host/gfx/GfxDevice.h"

namespace {

// Turns pairs of vertex and pixel shader blobs into device programs and keeps what drawing with
// them needs. GR_Shader_Create parses both blobs, gives each constant buffer a shadow in memory,
// compiles the program and returns an index that holds until GR_Shader_FreeAll. The uniform
// setters write into the shadows of the applied shader and mark them dirty;
// GR_Shader_FlushConstantBuffers uploads and binds them. Input layouts and variants are made on
// first use and kept. Reflections and shadows outlive GR_Shader_ReleaseAll, which lets
// GR_Shader_RestoreAll rebuild the device objects on a new device.
struct Reflection {
    struct Buffer {
        std::string name;
        uint32_t slot, size;
    };
    // The buffer number is an index into this reflection's own buffers, not a slot; offset and
    // size are in bytes.
    struct Uniform {
        std::string name;
        uint32_t buffer, offset, size, type, columns, rows, elements;
    };
    struct Sampler {
        std::string name;
        uint32_t slot;
    };
    struct Input {
        std::string semantic, variable;
        uint32_t index;
    };
    std::vector<Buffer> buffers;
    std::vector<Uniform> uniforms;
    std::vector<Sampler> samplers;
    std::vector<Input> inputs;
    std::string source;
};

// One uniform block of one stage. The shadow is size bytes long and is what the setters write;
// device is null before MakeBuffers and after Release, while the shadow keeps its values
// throughout.
struct ConstantBuffer {
    std::string name;
    uint32_t slot, size, stage;
    std::vector<uint8_t> shadow;
    HostGfxBuffer* device = nullptr;
    // Starts true so that the first flush uploads the shadow even when no uniform was set.
    bool dirty = true;
};

// Here buffer indexes DeviceShader::buffers, which holds both stages. The uniform handles given to
// callers are positions in DeviceShader::uniforms.
struct Uniform {
    std::string name;
    int32_t buffer;
    uint32_t offset, size, type, columns, rows, elements;
};

struct Sampler {
    std::string name;
    uint32_t slot, stage;
};

// A null layout is a valid entry: the format was tried and gave none.
struct LayoutEntry {
    uint32_t format;
    HostGfxLayout* layout;
};

// The same sources compiled with names defined before their first line
// after #version: a shader whose general path pays for features a draw does
// not use may offer forms without them, chosen by the draws that can.
struct Variant {
    std::string definitions;
    HostGfxProgram* program = nullptr; // null: it did not compile, the general program draws
};

// Both reflections stay after the program is made, because variants and GR_Shader_RestoreAll
// compile from their sources again.
struct DeviceShader {
    HostGfxProgram* program = nullptr;
    std::vector<Variant> variants;
    int32_t selected = -1; // the variant drawn with, -1 the sources as written
    Reflection vertex, pixel;
    std::vector<ConstantBuffer> buffers;
    std::vector<Sampler> samplers;
    std::vector<Uniform> uniforms;
    std::vector<std::pair<uint32_t, uint32_t>> signature; // semantic code, index
    std::vector<LayoutEntry> layouts;
    // Position in layouts of the entry used last, or -1; it must be reset whenever layouts is
    // cleared.
    int32_t lastHit = -1;
    // The device generation the program was made on, by which GR_Shader_RestoreAll tells stale
    // programs from current ones.
    uint32_t generation = 0;
};

// A position in this list is the deviceShader number of a ShaderRecord, so single entries are not
// erased. The unique_ptr keeps a DeviceShader at its address while the list grows.
std::vector<std::unique_ptr<DeviceShader>> Shaders;

// The position of a name is its semantic code. The fixed formats in FindLayout rely on 1 to 4
// being position, colour, normal and texture coordinate, so the order must stay.
const char* const SemanticNames[] = {"INVALID",  "POSITION",     "COLOR", "NORMAL",   "TEXCOORD",
                                     "BLENDWEIGHT", "BLENDINDICES", "PSIZE", "TANGENT", "BINORMAL",
                                     "TESSFACTOR", "POSITIONT",   "FOG",   "DEPTH",    "SAMPLE"};

// Matches without regard to case. A name outside codes 1 to 12, DEPTH for instance, counts as
// TEXCOORD.
uint32_t SemanticCode(const std::string& name)
{
    for (uint32_t code = 1; code <= 12; ++code) {
        if (strcasecmp(SemanticNames[code], name.c_str()) == 0) return code;
    }
    return 4;
}

// A text at a blob offset; false when it does not end inside the blob.
bool BlobText(const uint8_t* blob, uint32_t size, uint32_t offset, std::string* out)
{
    if (offset >= size) return false;
    // The search stops at the end of the blob, so the assign below is sure to meet a terminator.
    const void* end = std::memchr(blob + offset, 0, size - offset);
    if (end == nullptr) return false;
    out->assign(reinterpret_cast<const char*>(blob + offset));
    return true;
}

// A list of count records of recordBytes at a blob offset, inside the blob.
bool BlobList(uint32_t size, int32_t count, uint32_t offset, uint32_t recordBytes)
{
    if (count < 0) return false;
    if (count == 0) return true;
    // The product is taken in 64 bits: 268435456 records of 32 bytes would wrap to 0 in 32 bits
    // and pass. Testing offset against size first keeps the subtraction from wrapping.
    return offset != 0 && offset <= size && uint64_t(count) * recordBytes <= size - offset;
}

// Parses a blob; false for counts, offsets or texts that do not lie inside it.
bool Parse(const uint8_t* blob, uint32_t size, Reflection* out)
{
    // The word reader below has no bounds check of its own, so this has to come before it. On any
    // false return, out may already hold part of the lists and must be dropped.
    if (blob == nullptr || size < ShaderBlob_HeaderBytes) return false;
    auto word = [&](uint32_t at) { return Chunk_LoadU32(blob + at); };
    const int32_t buffers = static_cast<int32_t>(word(4));
    const int32_t uniforms = static_cast<int32_t>(word(8));
    const int32_t samplers = static_cast<int32_t>(word(12));
    const int32_t inputs = static_cast<int32_t>(word(20));
    const int32_t sourceBytes = static_cast<int32_t>(word(24));
    // Each count pairs with an offset word further on: 4 with 28, 8 with 32, 12 with 36, 20 with
    // 44 and 24 with 48. Once these pass, the loops can read whole records unchecked; only the
    // texts they point to need their own test.
    if (!BlobList(size, buffers, word(28), ShaderBlob_BufferBytes) ||
        !BlobList(size, uniforms, word(32), ShaderBlob_UniformBytes) ||
        !BlobList(size, samplers, word(36), ShaderBlob_SamplerBytes) ||
        !BlobList(size, inputs, word(44), ShaderBlob_InputBytes) || !BlobList(size, sourceBytes, word(48), 1)) {
        return false;
    }
    for (int32_t i = 0; i < buffers; ++i) {
        const uint32_t at = word(28) + uint32_t(i) * ShaderBlob_BufferBytes;
        Reflection::Buffer b;
        if (!BlobText(blob, size, word(at), &b.name)) return false;
        b.slot = word(at + 4);
        b.size = word(at + 16);
        // Blocks bind at stage x 16 + slot, so a slot of 16 in the vertex stage would land on the
        // pixel stage's slot 0.
        if (b.size > (1u << 16) || b.slot >= 16) return false;
        out->buffers.push_back(b);
    }
    for (int32_t i = 0; i < uniforms; ++i) {
        const uint32_t at = word(32) + uint32_t(i) * ShaderBlob_UniformBytes;
        Reflection::Uniform u;
        if (!BlobText(blob, size, word(at), &u.name)) return false;
        u.buffer = word(at + 4);
        u.offset = word(at + 8);
        u.size = word(at + 12);
        u.type = word(at + 16);
        u.columns = word(at + 20);
        u.rows = word(at + 24);
        u.elements = word(at + 28);
        out->uniforms.push_back(u);
    }
    for (int32_t i = 0; i < samplers; ++i) {
        const uint32_t at = word(36) + uint32_t(i) * ShaderBlob_SamplerBytes;
        Reflection::Sampler s;
        if (!BlobText(blob, size, word(at), &s.name)) return false;
        s.slot = word(at + 4);
        out->samplers.push_back(s);
    }
    for (int32_t i = 0; i < inputs; ++i) {
        const uint32_t at = word(44) + uint32_t(i) * ShaderBlob_InputBytes;
        Reflection::Input in;
        if (!BlobText(blob, size, word(at), &in.semantic) || !BlobText(blob, size, word(at + 8), &in.variable)) {
            return false;
        }
        in.index = word(at + 4);
        out->inputs.push_back(in);
    }
    if (sourceBytes > 0) {
        const char* text = reinterpret_cast<const char*>(blob + word(48));
        // The text may end at a zero byte or fill its whole length without one; strnlen handles
        // both.
        out->source.assign(text, strnlen(text, size_t(sourceBytes)));
    }
    return true;
}

// The lists a device shader builds from its two reflections.
void BuildLists(DeviceShader* s)
{
    // Vertex entries come before pixel ones, each in blob order. That order makes the uniform
    // handles, so a rebuild gives every uniform the handle it had. The shader's buffers must be
    // filled first, as uniforms are checked against them.
    s->samplers.clear();
    s->uniforms.clear();
    s->signature.clear();
    const Reflection* stages[2] = {&s->vertex, &s->pixel};
    for (uint32_t stage = 0; stage < 2; ++stage) {
        for (const Reflection::Sampler& r : stages[stage]->samplers) s->samplers.push_back({r.name, r.slot, stage});
    }
    const int32_t vertexBuffers = static_cast<int32_t>(s->vertex.buffers.size());
    for (uint32_t stage = 0; stage < 2; ++stage) {
        for (const Reflection::Uniform& r : stages[stage]->uniforms) {
            // Each reflection counts its buffers from 0 while the shader lists the vertex ones
            // first: with two vertex buffers, the pixel stage's buffer 0 is entry 2.
            const int64_t buffer = int64_t(r.buffer) + (stage == 1 ? vertexBuffers : 0);
            if (r.buffer >= stages[stage]->buffers.size() || buffer >= int64_t(s->buffers.size())) continue;
            // A uniform reaching past its buffer's shadow would write outside it.
            const ConstantBuffer& cb = s->buffers[size_t(buffer)];
            // In a 64-byte buffer, offset 48 leaves room for 16 bytes. The offset is compared
            // first so that the subtraction cannot wrap.
            if (r.offset > cb.size || r.size > cb.size - r.offset) continue;
            s->uniforms.push_back({r.name, static_cast<int32_t>(buffer), r.offset, r.size, r.type, r.columns, r.rows,
                                   r.elements});
        }
    }
    for (const Reflection::Input& in : s->vertex.inputs) s->signature.emplace_back(SemanticCode(in.semantic), in.index);
}

// Needs a device. The shadows are left as they are and marked dirty, so the next flush carries
// their values into the new buffers.
void MakeBuffers(DeviceShader* s)
{
    for (ConstantBuffer& cb : s->buffers) {
        HostGfxBufferDesc desc;
        desc.kind = HostGfxBufferKind::Uniform;
        // A block of no bytes still gets a buffer of 16, so there is something to bind for it.
        desc.size = std::max<uint32_t>(cb.size, 16);
        cb.device = GR_D3D_Device->CreateBuffer(desc);
        GR_D3D_CheckDeviceError("GR_D3D_Device->CreateBuffer", __FILE__, __LINE__);
        cb.dirty = true;
    }
}

// The program of both sources, with the inputs bound to the semantic
// locations, blocks to stage x 16 + slot and samplers to their units.
// Each name of definitions (separated by spaces) defined after the
// #version line of a source, or before it when it has none; a #line after
// them keeps the compiler's line numbers those of the source as written.
std::string WithDefinitions(const std::string& source, const std::string& definitions)
{
    if (definitions.empty()) return source;
    std::string lines;
    size_t at = 0;
    while (at < definitions.size()) {
        const size_t end = std::min(definitions.find(' ', at), definitions.size());
        // Two spaces in a row give an end equal to at, and the empty name is skipped.
        if (end > at) lines += "#define " + definitions.substr(at, end - at) + "\n";
        at = end + 1;
    }
    size_t insert = 0;
    int32_t next = 1;
    const size_t start = source.find_first_not_of(" \t\r\n");
    // GLSL wants #version ahead of any other directive, so the defines can go in only after that
    // line.
    if (start != std::string::npos && source.compare(start, 8, "#version") == 0) {
        const size_t newline = source.find('\n', start);
        insert = newline == std::string::npos ? source.size() : newline + 1;
        next = 1 + static_cast<int32_t>(std::count(source.begin(), source.begin() + std::ptrdiff_t(insert), '\n'));
    }
    std::string out = source.substr(0, insert);
    // Without this, a #version line that ends the source would run into the first define.
    if (!out.empty() && out.back() != '\n') out += '\n';
    return out + lines + "#line " + std::to_string(next) + "\n" + source.substr(insert);
}

// Uses the buffers, samplers and vertex inputs of s, so BuildLists must have run. The descriptor
// is filled with pointers into s and into the locals here, which is why both sources are held in
// named strings until the call is done.
HostGfxProgram* MakeProgram(const DeviceShader& s, std::string* log, const std::string& definitions = std::string())
{
    std::vector<HostGfxNameBinding> attributes, blocks, samplers;
    for (const Reflection::Input& in : s.vertex.inputs) {
        const int32_t location = HostGfx_AttributeLocation(in.semantic.c_str(), in.index);
        // An input whose semantic has no location is left out of the bindings.
        if (location >= 0) attributes.push_back({in.variable.c_str(), location});
    }
    for (const ConstantBuffer& cb : s.buffers) {
        blocks.push_back({cb.name.c_str(), static_cast<int32_t>(HostGfx_UniformBinding(cb.stage, cb.slot))});
    }
    for (const Sampler& sampler : s.samplers) samplers.push_back({sampler.name.c_str(), static_cast<int32_t>(sampler.slot)});
    HostGfxProgramDesc desc;
    const std::string vertexSource = WithDefinitions(s.vertex.source, definitions);
    const std::string pixelSource = WithDefinitions(s.pixel.source, definitions);
    desc.vertexSource = vertexSource.c_str();
    desc.pixelSource = pixelSource.c_str();
    desc.attributes = attributes.data();
    desc.attributeCount = static_cast<int32_t>(attributes.size());
    desc.blocks = blocks.data();
    desc.blockCount = static_cast<int32_t>(blocks.size());
    desc.samplers = samplers.data();
    desc.samplerCount = static_cast<int32_t>(samplers.size());
    return GR_D3D_Device->CreateProgram(desc, log);
}

// Any index outside the list gives null, which covers the -1 and -2 that GR_Shader_Create returns
// on failure.
DeviceShader* Get(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < Shaders.size() ? Shaders[index].get() : nullptr;
}

DeviceShader* AppliedDevice()
{
    const ShaderRecord* applied = GR_Shader_GetApplied();
    return applied != nullptr ? Get(applied->deviceShader) : nullptr;
}

// A handle means something only for the shader applied now: the same number names another uniform
// once a different shader is applied. The shader pointer is written only on success.
const Uniform* AppliedUniform(int32_t handle, DeviceShader** shader)
{
    DeviceShader* s = AppliedDevice();
    if (handle < 0 || s == nullptr || handle >= static_cast<int32_t>(s->uniforms.size())) return nullptr;
    *shader = s;
    return &s->uniforms[handle];
}

// Copies bytes into a buffer's shadow; true when that changed what it held.
bool CopyChanged(uint8_t* to, const void* from, size_t bytes)
{
    // Compares bytes, not numbers: -0.0 over 0.0 is a change, while the same NaN written again is
    // not.
    if (std::memcmp(to, from, bytes) == 0) return false;
    std::memcpy(to, from, bytes);
    return true;
}

#if defined(__SSE2__)
// A 4x4 matrix written transposed over the four registers it fills; true
// when that changed what they held. Transposed in registers and compared a
// register at a time: shuffles move the words' bits as they are.
bool TransposeChanged4(uint8_t* out, const uint8_t* in)
{
    __m128 rows[4];
    // Neither the caller's data nor a place in the shadow is sure to be 16-byte aligned, hence the
    // unaligned loads and stores.
    for (int r = 0; r < 4; ++r) rows[r] = _mm_loadu_ps(reinterpret_cast<const float*>(in + 16 * r));
    _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
    bool changed = false;
    for (int r = 0; r < 4; ++r) {
        uint8_t* at = out + 16 * r;
        const __m128i word = _mm_castps_si128(rows[r]);
        const __m128i held = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // The mask has one bit for each byte, so 0xFFFF means that the whole register is equal and
        // needs no store.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(word, held)) == 0xFFFF) continue;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), word);
        changed = true;
    }
    return changed;
}
#endif

// Takes tightly packed data and lays it out as the block expects: short vectors spread to one per
// 16-byte register, square matrices turned for transposed shaders, the rest copied straight. No
// path writes past u.size, and BuildLists has dropped uniforms whose range leaves the shadow.
void WriteUniform(DeviceShader* s, const Uniform& u, const uint8_t* data, uint32_t bytes)
{
    ConstantBuffer& cb = s->buffers[u.buffer];
    uint8_t* to = cb.shadow.data() + u.offset;
    // True for arrays of one to three component vectors, whose elements start 16 bytes apart in
    // the block but lie back to back in the data.
    const bool shortVectors = u.columns != 4 && u.elements != 0 && u.rows == 1;
    // A value written again as it was leaves the buffer clean: code that
    // sets the same uniforms before every draw uploads only what changed.
    bool changed = false;
    // One to four numbers filling one register (or a short vector's one
    // element), what most uniform sets before a draw write: compared and
    // copied word by word, without a call.
    const bool oneRegister = !shortVectors || bytes == u.columns * 4;
    // Data larger than the uniform is left to the paths below: four floats for a three-float
    // uniform of 12 bytes fail this test and end in the last branch, which copies 12 bytes.
    if (oneRegister && u.type != ShaderType_Matrix && bytes <= 16 && bytes % 4 == 0 && bytes <= u.size) {
        for (uint32_t at = 0; at < bytes; at += 4) {
            uint32_t word, held;
            std::memcpy(&word, data + at, 4);
            std::memcpy(&held, to + at, 4);
            if (held == word) continue;
            std::memcpy(to + at, &word, 4);
            changed = true;
        }
        if (changed) cb.dirty = true;
        return;
    }
    const ShaderRecord* applied = GR_Shader_GetApplied();
    if (shortVectors) {
        const uint32_t e = u.columns * 4;
        // For an array of two-float vectors e is 8, so 24 bytes make k = 3. They go to offsets 0,
        // 16 and 32 and reach 2 x 16 + 8 = 40 bytes, which is what the size test below compares.
        const uint32_t k = e != 0 ? bytes / e : 0;
        if (k < 1) {
            DebugConsole.Output("Trying to set too little data for shader uniform %s...\n", u.name.c_str());
            return;
        }
        if (uint64_t(k - 1) * 16 + e > u.size) {
            DebugConsole.Output("Trying to set too much data for shader uniform %s...\n", u.name.c_str());
            return;
        }
        for (uint32_t j = 0; j < k; ++j) changed |= CopyChanged(to + 16 * j, data + e * j, e);
        // A trailing part element goes to the next register, as far as the
        // uniform reaches.
        const uint32_t rest = bytes - k * e;
        // With the same e of 8, 20 bytes give k = 2 and a rest of 4, written at offset 32 if the
        // uniform extends that far.
        if (rest > 0 && 16 * k < u.size) changed |= CopyChanged(to + 16 * k, data + e * k, std::min(rest, u.size - 16 * k));
    } else if (applied != nullptr && applied->kind == ShaderKind_Transposed && u.type == ShaderType_Matrix &&
               u.columns == u.rows && (u.columns == 2 || u.columns == 3 || u.columns == 4)) {
        const uint32_t n = u.columns;
        const uint32_t inBytes = n * n * 4;
        // Each matrix row fills a register of its own: a 3x3 matrix is read as 36 bytes and
        // written as 48.
        const uint32_t outBytes = n == 4 ? 64 : n * 16;
        // Only whole matrices are taken; bytes left over after the last one are ignored.
        for (uint32_t i = 0; i + 1 <= bytes / inBytes; ++i) {
            if (uint64_t(i + 1) * outBytes > u.size) break; // never past the uniform
#if defined(__SSE2__)
            if (n == 4) {
                changed |= TransposeChanged4(to + i * outBytes, data + i * inBytes);
                continue;
            }
#endif
            uint32_t m[16];
            std::memcpy(m, data + i * inBytes, inBytes);
            uint8_t* out = to + i * outBytes;
            // Word by word: a row put together on the stack and compared as
            // a whole stalls on reading back what was just written, and the
            // matrices are written on every change of the world matrix.
            for (uint32_t r = 0; r < n; ++r) {
                for (uint32_t c = 0; c < 4; ++c) {
                    // For a 3x3 matrix, register 0 receives words 0, 3 and 6 of the input and a
                    // zero as its fourth.
                    const uint32_t word = c < n ? m[c * n + r] : 0;
                    uint8_t* at = out + r * 16 + c * 4;
                    uint32_t held;
                    std::memcpy(&held, at, 4);
                    if (held == word) continue;
                    std::memcpy(at, &word, 4);
                    changed = true;
                }
            }
        }
    } else {
        // Surplus bytes are cut off here without a message, unlike in the short vector path.
        changed = CopyChanged(to, data, std::min(bytes, u.size));
    }
    if (changed) cb.dirty = true;
}

// Narrows up to four doubles to 32-bit floats or integers. True means that the handle was found,
// even when the value was unchanged or WriteUniform turned the amount down.
bool SetValues(int32_t handle, int32_t n, const double values[4], bool integers)
{
    DeviceShader* s = nullptr;
    const Uniform* u = AppliedUniform(handle, &s);
    if (u == nullptr) return false;
    // The local buffer holds four numbers, so a larger n must not reach the loop.
    n = std::clamp(n, 0, 4);
    uint8_t bytes[16] = {};
    for (int32_t i = 0; i < n; ++i) {
        if (integers) {
            const int32_t v = Real_ToInt32(values[i]);
            std::memcpy(bytes + 4 * i, &v, 4);
        } else {
            const float v = static_cast<float>(values[i]);
            std::memcpy(bytes + 4 * i, &v, 4);
        }
    }
    WriteUniform(s, *u, bytes, uint32_t(n) * 4);
    return true;
}

bool SetArray(int32_t handle, int32_t n, const void* values, const char* tooLarge)
{
    DeviceShader* s = nullptr;
    const Uniform* u = AppliedUniform(handle, &s);
    if (u == nullptr || n < 0) return false;
    // Here n counts single numbers. An array of 8 four-float vectors takes 1 x 4 x 8 = 32, so 33
    // is an error. A uniform that is no array has 0 elements and counts as one.
    if (uint64_t(u->rows) * u->columns * std::max<uint32_t>(u->elements, 1) < uint64_t(n)) {
        ReportRuntimeError("%s", tooLarge);
        return false;
    }
    WriteUniform(s, *u, static_cast<const uint8_t*>(values), uint32_t(n) * 4);
    return true;
}

HostGfxLayout* FindLayout(DeviceShader* s, uint32_t format)
{
    // Draws in a row tend to share a format, so the last entry is tried before the search.
    if (s->lastHit >= 0 && s->layouts[s->lastHit].format == format) return s->layouts[s->lastHit].layout;
    for (size_t i = 0; i < s->layouts.size(); ++i) {
        if (s->layouts[i].format == format) {
            s->lastHit = static_cast<int32_t>(i);
            return s->layouts[i].layout;
        }
    }
    struct Fixed {
        uint32_t code;
        HostGfxElementFormat format;
        uint32_t offset;
    };
    std::vector<Fixed> fixed;
    // The offsets are byte positions in one vertex and must match what fills the vertex buffer.
    // The textured format, for example, has its coordinates at 0, colour at 8 and position at 12.
    if (format == VertexFormat_Colour) {
        fixed = {{1, HostGfxElementFormat::Float3, 0}, {2, HostGfxElementFormat::UByte4Norm, 12}};
    } else if (format == VertexFormat_Textured) {
        fixed = {{1, HostGfxElementFormat::Float3, 12}, {2, HostGfxElementFormat::UByte4Norm, 8},
                 {4, HostGfxElementFormat::Float2, 0}};
    } else if (format == VertexFormat_Normal) {
        fixed = {{1, HostGfxElementFormat::Float3, 0}, {2, HostGfxElementFormat::UByte4Norm, 24},
                 {4, HostGfxElementFormat::Float2, 28}, {3, HostGfxElementFormat::Float3, 12}};
    }
    std::vector<HostGfxElement> elements;
    if ((format & VertexFormat_ScriptBit) != 0) {
        const VertexFormat* found = VertexFormat_Find(format);
        // The shader's signature drives the loop, so vertex data that the shader does not read
        // adds no element.
        for (const auto& [code, index] : s->signature) {
            HostGfxElement e;
            if (VertexFormat_LayoutElement(found, code, index, &e)) elements.push_back(e);
        }
    }
    for (const auto& [code, index] : s->signature) {
        for (const Fixed& f : fixed) {
            // The semantic index is not compared: TEXCOORD0 and TEXCOORD1 would both read the one
            // coordinate pair of a fixed format.
            if (f.code != code) continue;
            HostGfxElement e;
            e.semantic = SemanticNames[code];
            e.semanticIndex = index;
            e.format = f.format;
            e.offset = f.offset;
            elements.push_back(e);
        }
    }
    HostGfxLayout* layout = nullptr;
    if (!elements.empty()) {
        layout = GR_D3D_Device->CreateLayout(elements.data(), static_cast<int32_t>(elements.size()));
        std::string ignored;
        // The device error is taken and dropped here; a null layout alone decides whether the
        // message is printed.
        GR_D3D_Device->TakeError(&ignored);
        if (layout == nullptr) {
            DebugConsole.Output(
                "Could not generate input layout (is there a mismatch between your shader and vertex format?)\n");
        }
    }
    // A failed layout is stored as well, so the same format is neither built again nor reported on
    // each draw.
    s->layouts.push_back({format, layout});
    s->lastHit = static_cast<int32_t>(s->layouts.size() - 1);
    return layout;
}

void Release(DeviceShader* s)
{
    // With no device there is nothing to destroy through, and the pointers are only dropped.
    if (GR_D3D_Device != nullptr) {
        GR_D3D_Device->DestroyProgram(s->program);
        for (ConstantBuffer& cb : s->buffers) GR_D3D_Device->DestroyBuffer(cb.device);
        for (LayoutEntry& entry : s->layouts) GR_D3D_Device->DestroyLayout(entry.layout);
        for (Variant& variant : s->variants) GR_D3D_Device->DestroyProgram(variant.program);
    }
    s->program = nullptr;
    s->variants.clear();
    s->selected = -1;
    // The buffer entries themselves stay, since their sizes and shadows are needed when the shader
    // is restored.
    for (ConstantBuffer& cb : s->buffers) cb.device = nullptr;
    s->samplers.clear();
    s->uniforms.clear();
    s->signature.clear();
    s->layouts.clear();
    s->lastHit = -1;
}

} // namespace

// Returns the new index, -1 when the vertex side fails or there is no device, and -2 when the
// pixel side fails. A shader joins the list only after its program was made, so a failure uses up
// no index.
int32_t GR_Shader_Create(const uint8_t* vertexBlob, uint32_t vertexSize, const uint8_t* pixelBlob, uint32_t pixelSize,
                         const char* name)
{
    auto s = std::make_unique<DeviceShader>();
    if (!Parse(vertexBlob, vertexSize, &s->vertex)) return -1;
    if (!Parse(pixelBlob, pixelSize, &s->pixel)) return -2;
    if (GR_D3D_Device == nullptr) return -1;
    const Reflection* stages[2] = {&s->vertex, &s->pixel};
    for (uint32_t stage = 0; stage < 2; ++stage) {
        for (const Reflection::Buffer& b : stages[stage]->buffers) {
            ConstantBuffer cb;
            cb.name = b.name;
            cb.slot = b.slot;
            cb.size = b.size;
            cb.stage = stage;
            cb.shadow.assign(b.size, 0);
            s->buffers.push_back(std::move(cb));
        }
    }
    // Comes after the buffers, against which uniforms are checked, and before MakeProgram, which
    // reads the sampler list.
    BuildLists(s.get());
    std::string log;
    s->program = MakeProgram(*s, &log);
    if (s->program == nullptr) {
        DebugConsole.Output("Shader \"%s\": %s\n", name != nullptr ? name : "", log.c_str());
        // The log's prefix tells the stage; a failure without the vertex prefix is reported as -2.
        return log.rfind("vertex shader:", 0) == 0 ? -1 : -2;
    }
    MakeBuffers(s.get());
    s->generation = GR_D3D_DeviceGeneration();
    Shaders.push_back(std::move(s));
    return static_cast<int32_t>(Shaders.size() - 1);
}

// Accepts the name as it is or with a leading underscore. The first match wins, so a name present
// in both stages gives the vertex stage's handle.
int32_t GR_Shader_FindUniform(const ShaderRecord* record, const char* name)
{
    const DeviceShader* s = record != nullptr ? Get(record->deviceShader) : nullptr;
    if (s == nullptr || name == nullptr) return -1;
    const std::string underscored = std::string("_") + name;
    for (size_t i = 0; i < s->uniforms.size(); ++i) {
        if (s->uniforms[i].name == name || s->uniforms[i].name == underscored) return static_cast<int32_t>(i);
    }
    return -1;
}

// Returns the sampler's slot, not its position in the list, so the result is not a handle like
// those of GR_Shader_FindUniform.
int32_t GR_Shader_FindSampler(const ShaderRecord* record, const char* name)
{
    const DeviceShader* s = record != nullptr ? Get(record->deviceShader) : nullptr;
    if (s == nullptr || name == nullptr) return -1;
    const std::string prefixed = std::string("sampler__") + name;
    for (const Sampler& sampler : s->samplers) {
        if (sampler.name == name || sampler.name == prefixed) return static_cast<int32_t>(sampler.slot);
    }
    return -1;
}

bool GR_Shader_SetUniformF(int32_t handle, int32_t n, const double values[4]) { return SetValues(handle, n, values, false); }
bool GR_Shader_SetUniformI(int32_t handle, int32_t n, const double values[4]) { return SetValues(handle, n, values, true); }

bool GR_Shader_SetUniformFArray(int32_t handle, int32_t n, const float* values)
{
    return SetArray(handle, n, values, "shader_set_uniform_f_array: Array too large for shader");
}

bool GR_Shader_SetUniformIArray(int32_t handle, int32_t n, const int32_t* values)
{
    return SetArray(handle, n, values, "shader_set_uniform_i_array: Array too large for shader");
}

// Here n counts matrices of 16 floats, 64 bytes each, whatever the size of the uniform.
bool GR_Shader_SetUniformMatrix(int32_t handle, int32_t n, const float* matrices)
{
    DeviceShader* s = nullptr;
    const Uniform* u = AppliedUniform(handle, &s);
    if (u == nullptr || n < 0) return false;
    WriteUniform(s, *u, reinterpret_cast<const uint8_t*>(matrices), uint32_t(n) * 64);
    return true;
}

// ---- what the draw batch and the device layer call ------------------------------------

HostGfxProgram* GR_Shader_Program(ShaderRecord* shader)
{
    const DeviceShader* s = shader != nullptr ? Get(shader->deviceShader) : nullptr;
    if (s == nullptr) return nullptr;
    // A variant that did not compile stays selected with a null program, and the draw falls back
    // to the general one.
    if (s->selected >= 0 && s->variants[size_t(s->selected)].program != nullptr) {
        return s->variants[size_t(s->selected)].program;
    }
    return s->program;
}

namespace {
// While false, GR_Shader_SelectVariant treats every request as one for the general program.
bool VariantsAllowed = true;
}

// Works on the applied shader; null or empty definitions choose the general program. A variant is
// compiled the first time it is asked for.
void GR_Shader_SelectVariant(const char* definitions)
{
    DeviceShader* s = AppliedDevice();
    if (s == nullptr || s->program == nullptr) return;
    int32_t wanted = -1;
    if (VariantsAllowed && definitions != nullptr && definitions[0] != '\0') {
        for (size_t i = 0; i < s->variants.size() && wanted < 0; ++i) {
            // The whole text is compared, so "A B" and "B A" are two variants.
            if (s->variants[i].definitions == definitions) wanted = static_cast<int32_t>(i);
        }
        if (wanted < 0) {
            std::string log;
            Variant variant;
            variant.definitions = definitions;
            variant.program = MakeProgram(*s, &log, variant.definitions);
            if (variant.program == nullptr) {
                DebugConsole.Output("Shader variant \"%s\": %s\n", definitions, log.c_str());
            }
            // A failed variant is kept too, which stops it from being compiled and reported again
            // at every request.
            s->variants.push_back(std::move(variant));
            wanted = static_cast<int32_t>(s->variants.size() - 1);
        }
    }
    // Leaving early when nothing changes saves a batch flush.
    if (wanted == s->selected) return;
    // What the batch holds was drawn under the program chosen before.
    GR_Batch_Flush();
    s->selected = wanted;
}

// Goes back to the general program but keeps the compiled variants for later. It does not flush
// the batch.
void GR_Shader_ClearVariant(ShaderRecord* shader)
{
    DeviceShader* s = shader != nullptr ? Get(shader->deviceShader) : nullptr;
    if (s != nullptr) s->selected = -1;
}

void GR_Shader_AllowVariants(bool allowed)
{
    VariantsAllowed = allowed;
    if (!allowed) {
        // Selections made earlier have to be undone as well, because GR_Shader_Program looks only
        // at selected and not at the switch.
        for (auto& s : Shaders) s->selected = -1;
    }
}

// Must run after the last uniform write meant for a draw, since until then the values are only in
// the shadows.
void GR_Shader_FlushConstantBuffers(ShaderRecord* shader)
{
    DeviceShader* s = shader != nullptr ? Get(shader->deviceShader) : nullptr;
    if (s == nullptr || GR_D3D_Device == nullptr) return;
    for (ConstantBuffer& cb : s->buffers) {
        if (cb.device == nullptr) continue;
        if (cb.dirty && cb.size > 0) GR_D3D_Device->UpdateBuffer(cb.device, 0, cb.size, cb.shadow.data());
        cb.dirty = false;
        // Binds clean buffers as well: the binding points are shared, and another shader may have
        // put its own buffers there.
        GR_D3D_Device->BindUniformBuffer(HostGfx_UniformBinding(cb.stage, cb.slot), cb.device);
    }
}

HostGfxLayout* GR_Shader_GetInputLayout(ShaderRecord* shader, uint32_t formatId)
{
    DeviceShader* s = shader != nullptr ? Get(shader->deviceShader) : nullptr;
    return s != nullptr && GR_D3D_Device != nullptr ? FindLayout(s, formatId) : nullptr;
}

void GR_Shader_SetUniformMatrix(ShaderRecord* shader, int32_t count, const float* matrices)
{
    // The call below resolves its handle against the applied shader, so for any other shader it
    // would write to the wrong uniform.
    if (shader == nullptr || shader != GR_Shader_GetApplied()) return;
    GR_Shader_SetUniformMatrix(shader->builtins[ShaderBuiltin_Matrices], count, matrices);
}

// Drops the device objects while the list, reflections and shadows remain. Until
// GR_Shader_RestoreAll the uniform lists are empty, so setters return false and lookups find
// nothing.
void GR_Shader_ReleaseAll()
{
    for (auto& s : Shaders) Release(s.get());
}

void GR_Shader_RestoreAll()
{
    if (GR_D3D_Device == nullptr) return;
    for (auto& owned : Shaders) {
        DeviceShader* s = owned.get();
        // A program made on the current device is kept; one from an earlier generation is made
        // again.
        if (s->program != nullptr && s->generation == GR_D3D_DeviceGeneration()) continue;
        s->program = nullptr;
        BuildLists(s);
        std::string log;
        s->program = MakeProgram(*s, &log);
        // The generation is not updated on failure and the program stays null, so the next call
        // tries this shader again.
        if (s->program == nullptr) continue;
        MakeBuffers(s);
        s->generation = GR_D3D_DeviceGeneration();
    }
}

int32_t GR_Shader_UniformCount(int32_t device)
{
    const DeviceShader* s = Get(device);
    return s != nullptr ? static_cast<int32_t>(s->uniforms.size()) : 0;
}

bool GR_Shader_GetUniformInfo(int32_t device, int32_t handle, ShaderUniformInfo* out)
{
    const DeviceShader* s = Get(device);
    if (s == nullptr || handle < 0 || handle >= static_cast<int32_t>(s->uniforms.size())) return false;
    const Uniform& u = s->uniforms[handle];
    *out = {u.name.c_str(), u.buffer, u.offset, u.size, u.type, u.columns, u.rows, u.elements};
    return true;
}

// Points into the shadow, so it shows the value last set whether or not it has been uploaded.
const uint8_t* GR_Shader_UniformData(int32_t device, int32_t handle)
{
    const DeviceShader* s = Get(device);
    if (s == nullptr || handle < 0 || handle >= static_cast<int32_t>(s->uniforms.size())) return nullptr;
    const Uniform& u = s->uniforms[handle];
    return s->buffers[u.buffer].shadow.data() + u.offset;
}

// The index runs over both stages, vertex buffers first, as in ShaderUniformInfo. An unknown
// shader or buffer gives -1, which a real size cannot be.
int32_t GR_Shader_BufferSize(int32_t device, int32_t buffer)
{
    const DeviceShader* s = Get(device);
    if (s == nullptr || buffer < 0 || buffer >= static_cast<int32_t>(s->buffers.size())) return -1;
    return static_cast<int32_t>(s->buffers[buffer].size);
}

// Formats that gave no layout are counted too.
int32_t GR_Shader_LayoutCacheSize(int32_t device)
{
    const DeviceShader* s = Get(device);
    return s != nullptr ? static_cast<int32_t>(s->layouts.size()) : 0;
}

// The device objects must be released before the list goes, as nothing else holds their pointers.
// Indices given out earlier are void afterwards, and new shaders count from 0 again.
void GR_Shader_FreeAll()
{
    GR_Shader_ReleaseAll();
    Shaders.clear();
}
