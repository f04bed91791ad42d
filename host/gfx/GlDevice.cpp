// The OpenGL device: objects, render targets, fixed-function state, draws,
// read-back and present. Programs and vertex layouts are in GlPrograms.cpp.

#include "host/gfx/GlDevice.h"

#include <algorithm>
#include <cstring>

namespace {

// Texture side the engine never exceeds, whatever the driver offers.
constexpr int32_t LargestTextureSide = 16384;
// Unit used for uploads, so that binding a texture to write it never
// disturbs what the texture stages hold.
constexpr GLenum ScratchUnit = GL_TEXTURE0 + 15;
constexpr GLenum TextureMaxAnisotropy = 0x84FE;

GLenum BlendFactor(uint8_t factor)
{
    switch (factor) {
    case 1: return GL_ZERO;
    case 2: return GL_ONE;
    case 3: return GL_SRC_COLOR;
    case 4: return GL_ONE_MINUS_SRC_COLOR;
    case 5: return GL_SRC_ALPHA;
    case 6: return GL_ONE_MINUS_SRC_ALPHA;
    case 7: return GL_DST_ALPHA;
    case 8: return GL_ONE_MINUS_DST_ALPHA;
    case 9: return GL_DST_COLOR;
    case 10: return GL_ONE_MINUS_DST_COLOR;
    case 11: return GL_SRC_ALPHA_SATURATE;
    case 14: return GL_CONSTANT_COLOR;
    case 15: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ZERO;
    }
}

GLenum BlendOperation(uint8_t operation)
{
    switch (operation) {
    case 2: return GL_FUNC_SUBTRACT;
    case 3: return GL_FUNC_REVERSE_SUBTRACT;
    case 4: return GL_MIN;
    case 5: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

GLenum Comparison(uint8_t comparison)
{
    switch (comparison) {
    case 1: return GL_NEVER;
    case 2: return GL_LESS;
    case 3: return GL_EQUAL;
    case 4: return GL_LEQUAL;
    case 5: return GL_GREATER;
    case 6: return GL_NOTEQUAL;
    case 7: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

GLenum StencilOperation(uint8_t operation)
{
    switch (operation) {
    case 2: return GL_ZERO;
    case 3: return GL_REPLACE;
    case 4: return GL_INCR;
    case 5: return GL_DECR;
    case 6: return GL_INVERT;
    case 7: return GL_INCR_WRAP;
    case 8: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

// What a stencil operation leaves where the stencil holds `value`.
uint8_t StencilResult(uint8_t operation, uint8_t value, uint8_t ref, uint8_t writeMask)
{
    uint8_t result = value;
    switch (operation) {
    case 2: result = 0; break;
    case 3: result = ref; break;
    case 4: result = value == 0xFF ? value : uint8_t(value + 1); break;
    case 5: result = value == 0 ? value : uint8_t(value - 1); break;
    case 6: result = uint8_t(~value); break;
    case 7: result = uint8_t(value + 1); break;
    case 8: result = uint8_t(value - 1); break;
    default: break;
    }
    return uint8_t((result & writeMask) | (value & ~writeMask));
}

// Whether the stencil test passes where the stencil holds `value`.
bool StencilPasses(uint8_t comparison, uint8_t ref, uint8_t value, uint8_t readMask)
{
    const int r = ref & readMask;
    const int v = value & readMask;
    switch (comparison) {
    case 1: return false;
    case 2: return r < v;
    case 3: return r == v;
    case 4: return r <= v;
    case 5: return r > v;
    case 6: return r != v;
    case 7: return r >= v;
    default: return true;
    }
}

GLenum Topology(HostGfxTopology topology)
{
    switch (topology) {
    case HostGfxTopology::LineList: return GL_LINES;
    case HostGfxTopology::LineStrip: return GL_LINE_STRIP;
    case HostGfxTopology::TriangleList: return GL_TRIANGLES;
    case HostGfxTopology::TriangleStrip: return GL_TRIANGLE_STRIP;
    default: return GL_POINTS;
    }
}

// The compressed formats GL names only in its extensions.
constexpr GLenum CompressedDxt1 = 0x83F1; // RGBA, one-bit alpha
constexpr GLenum CompressedDxt3 = 0x83F2;
constexpr GLenum CompressedDxt5 = 0x83F3;

// How a format is stored and moved: the internal format, and the format and
// type of pixel transfers (none for block formats).
struct GlFormat {
    GLenum internal;
    GLenum format;
    GLenum type;
};

GlFormat FormatFor(HostGfxFormat format)
{
    switch (format) {
    case HostGfxFormat::Depth24Stencil8: return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8};
    case HostGfxFormat::R16F: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
    case HostGfxFormat::R32F: return {GL_R32F, GL_RED, GL_FLOAT};
    // Blue in the low bits and alpha in the top ones.
    case HostGfxFormat::BGRA4: return {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
    case HostGfxFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case HostGfxFormat::RG8: return {GL_RG8, GL_RG, GL_UNSIGNED_BYTE};
    case HostGfxFormat::RGBA16F: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
    case HostGfxFormat::RGBA32F: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    case HostGfxFormat::BC1: return {CompressedDxt1, 0, 0};
    case HostGfxFormat::BC2: return {CompressedDxt3, 0, 0};
    case HostGfxFormat::BC3: return {CompressedDxt5, 0, 0};
    case HostGfxFormat::BC7: return {GL_COMPRESSED_RGBA_BPTC_UNORM, 0, 0};
    default: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

// GL keeps depth in the top 24 bits of a depth-stencil word and the stencil
// in the low 8; the engine's words have them the other way round.
uint32_t DepthWordToGl(uint32_t word) { return (word << 8) | (word >> 24); }
uint32_t DepthWordFromGl(uint32_t word) { return (word >> 8) | (word << 24); }

void ConvertDepthWords(void* words, size_t count, uint32_t (*convert)(uint32_t))
{
    auto* bytes = static_cast<uint8_t*>(words);
    for (size_t i = 0; i < count; ++i) {
        uint32_t word = 0;
        std::memcpy(&word, bytes + 4 * i, 4);
        word = convert(word);
        std::memcpy(bytes + 4 * i, &word, 4);
    }
}

int32_t LevelSide(int32_t side, int32_t level) { return std::max(side >> level, 1); }

const char* GlErrorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_CONTEXT_LOST: return "GL_CONTEXT_LOST";
    default: return "GL error";
    }
}

} // namespace

// ---- target keys ---------------------------------------------------------------------

bool GlDevice::TargetKey::operator==(const TargetKey& other) const
{
    return std::equal(std::begin(colours), std::end(colours), std::begin(other.colours)) && depth == other.depth;
}

bool GlDevice::TargetKey::Empty() const
{
    for (const HostGfxTexture* colour : colours) {
        if (colour != nullptr) return false;
    }
    return depth == nullptr;
}

bool GlDevice::TargetKey::Uses(const HostGfxTexture* texture) const
{
    for (const HostGfxTexture* colour : colours) {
        if (colour == texture) return true;
    }
    return depth == texture;
}

// ---- life ----------------------------------------------------------------------------

GlDevice::GlDevice(SDL_Window* window, SDL_GLContext context, bool ownsWindow, const GlFunctions& gl)
    : window_(window), context_(context), ownsWindow_(ownsWindow), gl_(gl)
{
    const GLubyte* renderer = gl_.glGetString(GL_RENDERER);
    rendererName_ = renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "";

    GLint size = 0;
    gl_.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    maxTextureSize_ = std::clamp<int32_t>(size, 1, LargestTextureSide);

    // Sample counts offered by both the colour and the depth-stencil format.
    auto countsFor = [this](GLenum format) {
        uint32_t bits = 0;
        if (gl_.glGetInternalformativ != nullptr) {
            GLint n = 0;
            gl_.glGetInternalformativ(GL_RENDERBUFFER, format, GL_NUM_SAMPLE_COUNTS, 1, &n);
            std::vector<GLint> counts(static_cast<size_t>(std::max(n, 0)));
            if (n > 0) gl_.glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, n, counts.data());
            for (GLint c : counts) {
                if (c > 0 && c < 32) bits |= 1u << c;
            }
        } else {
            GLint most = 0;
            gl_.glGetIntegerv(GL_MAX_SAMPLES, &most);
            for (int c = 2; c <= most && c < 32; c *= 2) bits |= 1u << c;
        }
        return bits;
    };
    sampleSupport_ = countsFor(GL_RGBA8) & countsFor(GL_DEPTH24_STENCIL8);

    bool s3tc = false;
    bool bptc = false;
    GLint extensions = 0;
    gl_.glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i) {
        const GLubyte* name = gl_.glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
        if (name == nullptr) continue;
        const char* text = reinterpret_cast<const char*>(name);
        if (std::strcmp(text, "GL_EXT_texture_filter_anisotropic") == 0 ||
            std::strcmp(text, "GL_ARB_texture_filter_anisotropic") == 0) {
            anisotropy_ = true;
        }
        if (std::strcmp(text, "GL_EXT_texture_compression_s3tc") == 0) s3tc = true;
        if (std::strcmp(text, "GL_ARB_texture_compression_bptc") == 0) bptc = true;
        if (std::strcmp(text, "GL_ARB_clear_texture") == 0) clearTexture_ = gl_.glClearTexImage != nullptr;
    }

    gl_.glGenFramebuffers(1, &readFramebuffer_);
    gl_.glGenFramebuffers(1, &resolveFramebuffer_);
    ProbeFormats(s3tc, bptc);
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    BackBufferSize(&viewport_[2], &viewport_[3]);
    scissor_[2] = viewport_[2];
    scissor_[3] = viewport_[3];
    ApplyTarget();
    // Whatever the set-up left behind is not a failure of the caller's.
    while (gl_.glGetError() != GL_NO_ERROR) {
    }
}

GlDevice::~GlDevice()
{
    SDL_GL_MakeCurrent(window_, context_);
    for (HostGfxLayout* layout : layouts_) {
        gl_.glDeleteVertexArrays(1, &layout->vao);
        delete layout;
    }
    for (HostGfxProgram* program : programs_) {
        gl_.glDeleteProgram(program->id);
        delete program;
    }
    for (HostGfxSampler* sampler : samplers_) {
        gl_.glDeleteSamplers(1, &sampler->id);
        delete sampler;
    }
    for (HostGfxTexture* texture : textures_) {
        if (texture->Renderbuffer()) gl_.glDeleteRenderbuffers(1, &texture->id);
        else gl_.glDeleteTextures(1, &texture->id);
        delete texture;
    }
    DropSpareTargets();
    for (HostGfxBuffer* buffer : buffers_) {
        gl_.glDeleteBuffers(1, &buffer->id);
        delete buffer;
    }
    for (CachedFramebuffer& cached : framebuffers_) gl_.glDeleteFramebuffers(1, &cached.framebuffer);
    gl_.glDeleteFramebuffers(1, &readFramebuffer_);
    gl_.glDeleteFramebuffers(1, &resolveFramebuffer_);
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    if (ownsWindow_) SDL_DestroyWindow(window_);
}

bool GlDevice::SupportsSamples(int32_t samples) const
{
    return samples > 0 && samples < 32 && (sampleSupport_ & (1u << samples)) != 0;
}

uint32_t GlDevice::FormatSupport(HostGfxFormat format) const
{
    const auto index = static_cast<size_t>(format);
    return index < std::size(formatSupport_) ? formatSupport_[index] : 0;
}

void GlDevice::ProbeFormats(bool s3tc, bool bptc)
{
    GLuint framebuffer = 0;
    gl_.glGenFramebuffers(1, &framebuffer);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.glActiveTexture(ScratchUnit);
    for (size_t i = 0; i < std::size(formatSupport_); ++i) {
        const auto format = static_cast<HostGfxFormat>(i);
        uint32_t support = HostGfx_FormatSample;
        if (format == HostGfxFormat::BC1 || format == HostGfxFormat::BC2 || format == HostGfxFormat::BC3) {
            support = s3tc ? HostGfx_FormatSample : 0;
        } else if (format == HostGfxFormat::BC7) {
            support = bptc ? HostGfx_FormatSample : 0;
        } else if (format != HostGfxFormat::Depth24Stencil8) {
            // A colour format can be a target when a framebuffer with it is complete.
            const GlFormat gl = FormatFor(format);
            GLuint texture = 0;
            gl_.glGenTextures(1, &texture);
            gl_.glBindTexture(GL_TEXTURE_2D, texture);
            gl_.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internal), 4, 4, 0, gl.format, gl.type, nullptr);
            gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
            if (gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
                support |= HostGfx_FormatTarget;
            }
            gl_.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            gl_.glBindTexture(GL_TEXTURE_2D, 0);
            gl_.glDeleteTextures(1, &texture);
        }
        formatSupport_[i] = support;
    }
    gl_.glActiveTexture(GL_TEXTURE0);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.glDeleteFramebuffers(1, &framebuffer);
}

// ---- errors ----------------------------------------------------------------------------

void GlDevice::NoteError(uint32_t result, const char* text)
{
    if (error_ != HostGfx_Ok) return;
    error_ = result;
    errorText_ = text != nullptr ? text : "";
}

void GlDevice::PollGlError()
{
    for (GLenum error = gl_.glGetError(); error != GL_NO_ERROR; error = gl_.glGetError()) {
        uint32_t result = HostGfx_InvalidArg;
        if (error == GL_OUT_OF_MEMORY) result = HostGfx_OutOfMemory;
        if (error == GL_CONTEXT_LOST) {
            NoteError(HostGfx_DeviceRemoved, GlErrorName(error));
            return;
        }
        NoteError(result, GlErrorName(error));
    }
}

uint32_t GlDevice::TakeError(std::string* text)
{
    SubmitDraws();
    PollGlError();
    const uint32_t result = error_;
    if (text != nullptr) *text = result != HostGfx_Ok ? errorText_ : std::string();
    error_ = HostGfx_Ok;
    errorText_.clear();
    return result;
}

// ---- buffers -----------------------------------------------------------------------------

HostGfxBuffer* GlDevice::CreateBuffer(const HostGfxBufferDesc& desc)
{
    SubmitDraws();
    auto* buffer = new HostGfxBuffer();
    buffer->kind = desc.kind;
    buffer->size = desc.size;
    buffer->dynamic = desc.dynamic;
    gl_.glGenBuffers(1, &buffer->id);
    // Index buffers are filled through the array target too: GL buffers have
    // no type, and binding the element target would change whichever vertex
    // array is bound. DrawIndexed binds them as elements.
    const GLenum target = desc.kind == HostGfxBufferKind::Uniform ? GL_UNIFORM_BUFFER : GL_ARRAY_BUFFER;
    gl_.glBindBuffer(target, buffer->id);
    // A uniform buffer is written again whenever its shader's values change,
    // often before every draw: declared static, a driver takes each update
    // for misuse (Mesa formats a performance warning every time).
    GLenum usage = desc.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    if (desc.kind == HostGfxBufferKind::Uniform && !desc.dynamic) usage = GL_DYNAMIC_DRAW;
    gl_.glBufferData(target, desc.size, nullptr, usage);
    const GLenum error = gl_.glGetError();
    if (error != GL_NO_ERROR) {
        NoteError(error == GL_OUT_OF_MEMORY ? HostGfx_OutOfMemory : HostGfx_InvalidArg, GlErrorName(error));
        gl_.glDeleteBuffers(1, &buffer->id);
        delete buffer;
        return nullptr;
    }
    buffers_.insert(buffer);
    return buffer;
}

void GlDevice::DestroyBuffer(HostGfxBuffer* buffer)
{
    SubmitDraws();
    if (buffer == nullptr || buffers_.erase(buffer) == 0) return;
    if (buffer->mapped) UnmapBuffer(buffer);
    if (openMap_.buffer == buffer) CloseOpenMap();
    for (HostGfxLayout* layout : layouts_) {
        if (layout->boundBuffer == buffer->id) layout->boundBuffer = 0;
    }
    if (vertexBuffer_ == buffer) vertexBuffer_ = nullptr;
    // Deleting a buffer unbinds it from every binding point.
    for (HostGfxBuffer*& bound : uniformBindings_) {
        if (bound == buffer) bound = nullptr;
    }
    for (GLuint& used : usedUniforms_) {
        if (used == buffer->id) used = 0;
    }
    gl_.glDeleteBuffers(1, &buffer->id);
    delete buffer;
}

void GlDevice::UpdateBuffer(HostGfxBuffer* buffer, uint32_t offset, uint32_t size, const void* data)
{
    const bool valid = buffer != nullptr && data != nullptr && offset <= buffer->size && size <= buffer->size - offset;
    if (valid && buffer->kind == HostGfxBufferKind::Uniform && held_.count > 0 && !buffer->mapped) {
        // Made in its place among the held draws when they are made.
        const uint8_t* from = static_cast<const uint8_t*>(data);
        held_.updates.push_back({buffer, offset, size, held_.bytes.size(), held_.count});
        held_.bytes.insert(held_.bytes.end(), from, from + size);
        return;
    }
    SubmitDraws();
    if (!valid) return;
    if (openMap_.buffer == buffer) CloseOpenMap();
    const GLenum target = buffer->kind == HostGfxBufferKind::Uniform ? GL_UNIFORM_BUFFER : GL_ARRAY_BUFFER;
    gl_.glBindBuffer(target, buffer->id);
    gl_.glBufferSubData(target, offset, size, data);
}

void* GlDevice::MapBuffer(HostGfxBuffer* buffer, HostGfxMapMode mode, uint32_t offset, uint32_t size)
{
    if (buffer == nullptr || buffer->mapped || offset > buffer->size || size > buffer->size - offset || size == 0) {
        return nullptr;
    }
    // A write that promises to leave what held draws read alone lets them
    // wait; new storage would have them read the new vertices.
    // Held uniform writes come before the mapped write.
    if (mode != HostGfxMapMode::NoOverwrite || !held_.updates.empty()) SubmitDraws();
    const GLenum target = buffer->kind == HostGfxBufferKind::Uniform ? GL_UNIFORM_BUFFER : GL_ARRAY_BUFFER;
    OpenMap& open = openMap_;
    if (open.buffer == buffer && mode == HostGfxMapMode::NoOverwrite && offset >= open.offset) {
        // Only what was written is flushed: a gap between two writes may
        // hold vertices a queued draw still reads.
        if (offset > open.writtenTo || offset + size < open.writtenFrom) {
            gl_.glBindBuffer(target, buffer->id);
            gl_.glFlushMappedBufferRange(target, open.writtenFrom - open.offset, open.writtenTo - open.writtenFrom);
            open.writtenFrom = offset;
            open.writtenTo = offset + size;
        } else {
            open.writtenFrom = std::min(open.writtenFrom, offset);
            open.writtenTo = std::max(open.writtenTo, offset + size);
        }
        buffer->mapped = true;
        return open.base + (offset - open.offset);
    }
    CloseOpenMap();
    gl_.glBindBuffer(target, buffer->id);
    // Discard lets the driver give fresh storage while draws still read the
    // old; no-overwrite promises the written range is not in use, so the map
    // need not wait for the GPU. A streamed vertex buffer is mapped to its
    // end, for the writes after this one (see OpenMap), unless another's
    // mapping is held open by its caller still.
    const bool keepOpen = buffer->kind == HostGfxBufferKind::Vertex && buffer->dynamic && open.buffer == nullptr;
    GLbitfield access = GL_MAP_WRITE_BIT;
    access |= mode == HostGfxMapMode::Discard ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_UNSYNCHRONIZED_BIT;
    if (keepOpen) access |= GL_MAP_FLUSH_EXPLICIT_BIT;
    void* pointer = gl_.glMapBufferRange(target, offset, keepOpen ? buffer->size - offset : size, access);
    if (pointer == nullptr) {
        PollGlError();
        NoteError(HostGfx_Fail, "glMapBufferRange");
        return nullptr;
    }
    if (keepOpen) open = {buffer, static_cast<uint8_t*>(pointer), offset, offset, offset + size};
    buffer->mapped = true;
    return pointer;
}

void GlDevice::UnmapBuffer(HostGfxBuffer* buffer)
{
    if (buffer == nullptr || !buffer->mapped) return;
    buffer->mapped = false;
    if (openMap_.buffer == buffer) return;
    const GLenum target = buffer->kind == HostGfxBufferKind::Uniform ? GL_UNIFORM_BUFFER : GL_ARRAY_BUFFER;
    gl_.glBindBuffer(target, buffer->id);
    gl_.glUnmapBuffer(target);
}

void GlDevice::CloseOpenMap()
{
    OpenMap& open = openMap_;
    // A caller still writing keeps it: what it writes must land, and a draw
    // from it meanwhile is refused as a draw from a mapped buffer.
    if (open.buffer == nullptr || open.buffer->mapped) return;
    gl_.glBindBuffer(GL_ARRAY_BUFFER, open.buffer->id);
    gl_.glFlushMappedBufferRange(GL_ARRAY_BUFFER, open.writtenFrom - open.offset, open.writtenTo - open.writtenFrom);
    gl_.glUnmapBuffer(GL_ARRAY_BUFFER);
    open = OpenMap{};
}

void GlDevice::BindUniformBuffer(uint32_t binding, HostGfxBuffer* buffer)
{
    // Shaders rebind their buffers before every draw; a binding that stays
    // as it is costs the driver nothing and ends no held draws.
    const bool known = binding < std::size(uniformBindings_);
    if (known && uniformBindings_[binding] == buffer && buffer != nullptr) return;
    SubmitDraws();
    if (known) {
        uniformBindings_[binding] = buffer;
        uniformBindingsChanged_ = true;
        return;
    }
    gl_.glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer != nullptr ? buffer->id : 0);
}

// ---- textures ------------------------------------------------------------------------------

HostGfxTexture* GlDevice::CreateTexture(const HostGfxTextureDesc& desc)
{
    SubmitDraws();
    if (desc.width < 1 || desc.height < 1 || desc.width > maxTextureSize_ || desc.height > maxTextureSize_ ||
        desc.mipLevels < 1 || desc.samples < 1) {
        NoteError(HostGfx_InvalidArg, "texture size");
        return nullptr;
    }
    if ((FormatSupport(desc.format) & HostGfx_FormatSample) == 0 ||
        (desc.samples > 1 && (HostGfx_IsBlockFormat(desc.format) || !SupportsSamples(desc.samples)))) {
        NoteError(HostGfx_InvalidArg, "texture format");
        return nullptr;
    }
    auto* texture = new HostGfxTexture();
    texture->desc = desc;
    const GlFormat gl = FormatFor(desc.format);
    if (TakeSpareTarget(desc, &texture->id)) {
        // Made as it was, and cleared below.
    } else if (texture->Renderbuffer()) {
        texture->desc.mipLevels = 1;
        texture->desc.renderTarget = true;
        gl_.glGenRenderbuffers(1, &texture->id);
        gl_.glBindRenderbuffer(GL_RENDERBUFFER, texture->id);
        gl_.glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples, gl.internal, desc.width, desc.height);
        gl_.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    } else {
        gl_.glGenTextures(1, &texture->id);
        gl_.glActiveTexture(ScratchUnit);
        gl_.glBindTexture(GL_TEXTURE_2D, texture->id);
        for (int32_t level = 0; level < desc.mipLevels; ++level) {
            const int32_t w = LevelSide(desc.width, level);
            const int32_t h = LevelSide(desc.height, level);
            if (HostGfx_IsBlockFormat(desc.format)) {
                gl_.glCompressedTexImage2D(GL_TEXTURE_2D, level, gl.internal, w, h, 0,
                                           static_cast<GLsizei>(HostGfx_LevelBytes(desc.format, w, h)), nullptr);
            } else {
                gl_.glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(gl.internal), w, h, 0, gl.format, gl.type,
                                 nullptr);
            }
        }
        // Only the levels made count, so a one-level texture is complete.
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, desc.mipLevels - 1);
        gl_.glBindTexture(GL_TEXTURE_2D, 0);
        gl_.glActiveTexture(GL_TEXTURE0);
    }
    const GLenum error = gl_.glGetError();
    if (error != GL_NO_ERROR) {
        NoteError(error == GL_OUT_OF_MEMORY ? HostGfx_OutOfMemory : HostGfx_InvalidArg, GlErrorName(error));
        if (texture->Renderbuffer()) gl_.glDeleteRenderbuffers(1, &texture->id);
        else gl_.glDeleteTextures(1, &texture->id);
        delete texture;
        return nullptr;
    }
    textures_.insert(texture);
    return texture;
}

void GlDevice::DestroyTexture(HostGfxTexture* texture)
{
    SubmitDraws();
    if (texture == nullptr || textures_.erase(texture) == 0) return;
    for (HostGfxTexture*& bound : stageTextures_) {
        if (bound == texture) bound = nullptr;
    }
    if (target_.Uses(texture)) {
        target_ = TargetKey{};
        depthTarget_ = nullptr;
        ApplyTarget();
    }
    DropFramebuffersOf(texture);
    if (texture->Renderbuffer()) gl_.glDeleteRenderbuffers(1, &texture->id);
    else if (!KeepSpareTarget(texture)) gl_.glDeleteTextures(1, &texture->id);
    delete texture;
}

// A game often frees a render target and makes another of the same size in
// the same frame (a font baked through two 2048 x 2048 surfaces, one after
// the other, for each of a dozen fonts). Making the storage anew costs the
// driver an allocation and a clear of every page (a software rasteriser
// touches them all), so the storage of a freed single-level target waits,
// until the frame's end, for a request of the same size and format, which
// gets it cleared to zeros as new storage would be. The wrapper is new
// either way: a stale handle never aliases the texture that reuses it.
bool GlDevice::KeepSpareTarget(const HostGfxTexture* texture)
{
    // A few full-size targets' worth: the reuse above needs no more.
    constexpr uint64_t kMostSpareBytes = uint64_t{64} << 20;
    const HostGfxTextureDesc& desc = texture->desc;
    if (!clearTexture_ || !desc.renderTarget || desc.mipLevels != 1 || desc.samples != 1 ||
        HostGfx_IsBlockFormat(desc.format)) {
        return false;
    }
    const uint64_t bytes = uint64_t(HostGfx_LevelBytes(desc.format, desc.width, desc.height));
    if (spareTargetBytes_ + bytes > kMostSpareBytes) return false;
    spareTargets_.push_back({desc, texture->id});
    spareTargetBytes_ += bytes;
    return true;
}

bool GlDevice::TakeSpareTarget(const HostGfxTextureDesc& desc, GLuint* id)
{
    for (size_t i = 0; i < spareTargets_.size(); ++i) {
        const HostGfxTextureDesc& spare = spareTargets_[i].desc;
        if (spare.width != desc.width || spare.height != desc.height || spare.format != desc.format ||
            spare.mipLevels != desc.mipLevels || spare.samples != desc.samples ||
            spare.renderTarget != desc.renderTarget) {
            continue;
        }
        const GLuint found = spareTargets_[i].id;
        spareTargetBytes_ -= uint64_t(HostGfx_LevelBytes(spare.format, spare.width, spare.height));
        spareTargets_.erase(spareTargets_.begin() + static_cast<std::ptrdiff_t>(i));
        // A new texture's bytes are all zero; the spare's are made so. A
        // driver that will not clear it gets a new texture instead.
        PollGlError();
        const GlFormat gl = FormatFor(desc.format);
        gl_.glClearTexImage(found, 0, gl.format, gl.type, nullptr);
        if (gl_.glGetError() != GL_NO_ERROR) {
            gl_.glDeleteTextures(1, &found);
            return false;
        }
        *id = found;
        return true;
    }
    return false;
}

void GlDevice::DropSpareTargets()
{
    for (const SpareTarget& spare : spareTargets_) gl_.glDeleteTextures(1, &spare.id);
    spareTargets_.clear();
    spareTargetBytes_ = 0;
}

void GlDevice::UpdateTexture(HostGfxTexture* texture, int32_t level, int32_t x, int32_t y, int32_t width,
                             int32_t height, const void* pixels, int32_t rowPitch)
{
    SubmitDraws();
    if (texture == nullptr || texture->Renderbuffer() || pixels == nullptr || width <= 0 || height <= 0 ||
        rowPitch <= 0) {
        return;
    }
    MakePendingClear(texture);
    // A texture that queued draws may still read (a parameter surface
    // rewritten each frame and sampled each frame) would make the driver
    // wait for them before writing in place; new storage lets them read the
    // old pixels while the upload goes ahead. Only whole small textures: the
    // old pixels are not copied, and a large allocation costs more than the
    // wait.
    constexpr int64_t kLargestRenewedBytes = int64_t{4} << 20;
    const HostGfxTextureDesc& desc = texture->desc;
    if (texture->used && level == 0 && x == 0 && y == 0 && width == desc.width && height == desc.height &&
        desc.mipLevels == 1 && !HostGfx_IsBlockFormat(desc.format) && desc.format != HostGfxFormat::Depth24Stencil8 &&
        HostGfx_LevelBytes(desc.format, width, height) <= kLargestRenewedBytes && RenewStorage(texture, pixels, rowPitch)) {
        return;
    }
    const HostGfxFormat format = texture->desc.format;
    texture->stencilKnown = false;
    const GlFormat gl = FormatFor(format);
    const int64_t tightRow = HostGfx_RowBytes(format, width);
    const int32_t rows = HostGfx_IsBlockFormat(format) ? (height + 3) / 4 : height;
    // Block rows cannot be given a pitch, and depth words change their bit
    // order: both go through a packed copy.
    std::vector<uint8_t> packed;
    const void* data = pixels;
    int32_t pitch = rowPitch;
    if (format == HostGfxFormat::Depth24Stencil8 || (HostGfx_IsBlockFormat(format) && rowPitch != tightRow)) {
        packed.resize(static_cast<size_t>(tightRow * rows));
        for (int32_t r = 0; r < rows; ++r) {
            std::memcpy(packed.data() + static_cast<size_t>(tightRow) * r,
                        static_cast<const uint8_t*>(pixels) + static_cast<size_t>(rowPitch) * r,
                        static_cast<size_t>(tightRow));
        }
        if (format == HostGfxFormat::Depth24Stencil8) {
            ConvertDepthWords(packed.data(), packed.size() / 4, DepthWordToGl);
        }
        data = packed.data();
        pitch = static_cast<int32_t>(tightRow);
    }
    gl_.glActiveTexture(ScratchUnit);
    gl_.glBindTexture(GL_TEXTURE_2D, texture->id);
    if (HostGfx_IsBlockFormat(format)) {
        gl_.glCompressedTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, gl.internal,
                                      static_cast<GLsizei>(tightRow * rows), data);
    } else {
        gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / HostGfx_FormatBytes(format));
        gl_.glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, gl.format, gl.type, data);
        gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    gl_.glBindTexture(GL_TEXTURE_2D, 0);
    gl_.glActiveTexture(GL_TEXTURE0);
}

void GlDevice::DropFramebuffersOf(const HostGfxTexture* texture)
{
    for (auto it = framebuffers_.begin(); it != framebuffers_.end();) {
        if (it->key.Uses(texture)) {
            gl_.glDeleteFramebuffers(1, &it->framebuffer);
            it = framebuffers_.erase(it);
        } else {
            ++it;
        }
    }
}

bool GlDevice::RenewStorage(HostGfxTexture* texture, const void* pixels, int32_t rowPitch)
{
    const HostGfxTextureDesc& desc = texture->desc;
    const GlFormat gl = FormatFor(desc.format);
    PollGlError();
    GLuint id = 0;
    gl_.glGenTextures(1, &id);
    gl_.glActiveTexture(ScratchUnit);
    gl_.glBindTexture(GL_TEXTURE_2D, id);
    gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPitch / HostGfx_FormatBytes(desc.format));
    gl_.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(gl.internal), desc.width, desc.height, 0, gl.format, gl.type,
                     pixels);
    gl_.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl_.glBindTexture(GL_TEXTURE_2D, 0);
    gl_.glActiveTexture(GL_TEXTURE0);
    if (gl_.glGetError() != GL_NO_ERROR) {
        // The upload then goes into the old storage.
        gl_.glDeleteTextures(1, &id);
        return false;
    }
    // The driver keeps the old storage until the draws queued on it are done.
    gl_.glDeleteTextures(1, &texture->id);
    texture->id = id;
    texture->used = false;
    DropFramebuffersOf(texture);
    if (target_.Uses(texture)) ApplyTarget();
    for (int32_t stage = 0; stage < HostGfx_TextureStages; ++stage) {
        if (stageTextures_[stage] != texture) continue;
        // Bound by its old name: bound again, by the new one.
        stageTextures_[stage] = nullptr;
        BindTexture(stage, texture);
    }
    return true;
}

bool GlDevice::ReadTexture(HostGfxTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height, void* out)
{
    SubmitDraws();
    if (texture == nullptr || out == nullptr || width <= 0 || height <= 0) return false;
    if (x < 0 || y < 0 || x + width > texture->desc.width || y + height > texture->desc.height) return false;
    const HostGfxFormat format = texture->desc.format;
    if (HostGfx_IsBlockFormat(format) || texture->Renderbuffer()) return false;
    if (MissedDraws(texture)) ++stats_.readsOfSkippedDraws;
    MakePendingClear(texture);
    const GlFormat gl = FormatFor(format);
    const bool depth = format == HostGfxFormat::Depth24Stencil8;
    const GLenum attachment = depth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    gl_.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture->id, 0);
    gl_.glReadBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    // Texture rows are stored top row first, which is what glReadPixels
    // hands back first.
    gl_.glReadPixels(x, y, width, height, gl.format, gl.type, out);
    gl_.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, currentFramebuffer_);
    if (depth) ConvertDepthWords(out, static_cast<size_t>(width) * static_cast<size_t>(height), DepthWordFromGl);
    return gl_.glGetError() == GL_NO_ERROR;
}

bool GlDevice::ReadTextureLevel(HostGfxTexture* texture, int32_t level, void* out)
{
    SubmitDraws();
    if (texture == nullptr || out == nullptr || texture->Renderbuffer() || level < 0 ||
        level >= texture->desc.mipLevels) {
        return false;
    }
    if (MissedDraws(texture)) ++stats_.readsOfSkippedDraws;
    MakePendingClear(texture);
    const HostGfxFormat format = texture->desc.format;
    const GlFormat gl = FormatFor(format);
    gl_.glActiveTexture(ScratchUnit);
    gl_.glBindTexture(GL_TEXTURE_2D, texture->id);
    if (HostGfx_IsBlockFormat(format)) gl_.glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out);
    else gl_.glGetTexImage(GL_TEXTURE_2D, level, gl.format, gl.type, out);
    gl_.glBindTexture(GL_TEXTURE_2D, 0);
    gl_.glActiveTexture(GL_TEXTURE0);
    if (format == HostGfxFormat::Depth24Stencil8) {
        const size_t words = static_cast<size_t>(LevelSide(texture->desc.width, level)) *
                             static_cast<size_t>(LevelSide(texture->desc.height, level));
        ConvertDepthWords(out, words, DepthWordFromGl);
    }
    return gl_.glGetError() == GL_NO_ERROR;
}

void GlDevice::ResolveTexture(HostGfxTexture* multisampled, HostGfxTexture* target)
{
    SubmitDraws();
    if (multisampled == nullptr || target == nullptr || !multisampled->Renderbuffer() || target->Renderbuffer() ||
        multisampled->desc.format != target->desc.format || multisampled->desc.width != target->desc.width ||
        multisampled->desc.height != target->desc.height) {
        return;
    }
    MakePendingClear(multisampled);
    MakePendingClear(target);
    const bool depth = target->desc.format == HostGfxFormat::Depth24Stencil8;
    target->stencilKnown = false;
    target->missedDraws = multisampled->missedDraws;
    const GLenum attachment = depth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    gl_.glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, attachment, GL_RENDERBUFFER, multisampled->id);
    gl_.glReadBuffer(depth ? GL_NONE : GL_COLOR_ATTACHMENT0);
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    gl_.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, target->id, 0);
    const GLenum buffer = depth ? GL_NONE : GL_COLOR_ATTACHMENT0;
    gl_.glDrawBuffers(1, &buffer);
    // The blit obeys the scissor test.
    gl_.glDisable(GL_SCISSOR_TEST);
    const int32_t w = target->desc.width;
    const int32_t h = target->desc.height;
    gl_.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    gl_.glEnable(GL_SCISSOR_TEST);
    gl_.glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, 0, 0);
    gl_.glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, attachment, GL_RENDERBUFFER, 0);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
    PollGlError();
}

void GlDevice::BindTexture(int32_t stage, HostGfxTexture* texture)
{
    if (stage < 0 || stage >= HostGfx_TextureStages) return;
    if (stageTextures_[stage] == texture && texture != nullptr) return;
    SubmitDraws();
    stageTextures_[stage] = texture;
    if (texture != nullptr) texture->used = true;
    gl_.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
    gl_.glBindTexture(GL_TEXTURE_2D, texture != nullptr && !texture->Renderbuffer() ? texture->id : 0);
    gl_.glActiveTexture(GL_TEXTURE0);
}

HostGfxSampler* GlDevice::CreateSampler(const HostGfxSamplerDesc& desc)
{
    SubmitDraws();
    auto* sampler = new HostGfxSampler();
    gl_.glGenSamplers(1, &sampler->id);
    const GLuint s = sampler->id;
    const bool anisotropic = desc.filter == 0x55;
    const bool magLinear = anisotropic || (desc.filter & 0x4) != 0;
    const bool minLinear = anisotropic || (desc.filter & 0x10) != 0;
    const bool mipLinear = anisotropic || (desc.filter & 0x1) != 0;
    GLenum minFilter = GL_NEAREST_MIPMAP_NEAREST;
    if (minLinear) minFilter = mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    else if (mipLinear) minFilter = GL_NEAREST_MIPMAP_LINEAR;
    gl_.glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    gl_.glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    auto address = [](uint8_t mode) { return mode == 1 ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
    gl_.glSamplerParameteri(s, GL_TEXTURE_WRAP_S, address(desc.addressU));
    gl_.glSamplerParameteri(s, GL_TEXTURE_WRAP_T, address(desc.addressV));
    gl_.glSamplerParameteri(s, GL_TEXTURE_WRAP_R, address(desc.addressW));
    gl_.glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, desc.lodBias);
    gl_.glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, desc.minLod);
    gl_.glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, desc.maxLod);
    const float border[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    gl_.glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
    if (anisotropic && anisotropy_) {
        gl_.glSamplerParameterf(s, TextureMaxAnisotropy, static_cast<float>(std::max<uint32_t>(desc.maxAnisotropy, 1)));
    }
    samplers_.insert(sampler);
    return sampler;
}

void GlDevice::DestroySampler(HostGfxSampler* sampler)
{
    SubmitDraws();
    if (sampler == nullptr || samplers_.erase(sampler) == 0) return;
    gl_.glDeleteSamplers(1, &sampler->id);
    delete sampler;
}

void GlDevice::BindSampler(int32_t stage, HostGfxSampler* sampler)
{
    SubmitDraws();
    if (stage < 0 || stage >= HostGfx_TextureStages) return;
    gl_.glBindSampler(static_cast<GLuint>(stage), sampler != nullptr ? sampler->id : 0);
}

// ---- render targets -----------------------------------------------------------------------------

GLuint GlDevice::FramebufferFor(const TargetKey& key)
{
    for (const CachedFramebuffer& cached : framebuffers_) {
        if (cached.key == key) return cached.framebuffer;
    }
    CachedFramebuffer made;
    made.key = key;
    gl_.glGenFramebuffers(1, &made.framebuffer);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
    GLenum drawBuffers[HostGfx_MaxColourTargets];
    for (int i = 0; i < HostGfx_MaxColourTargets; ++i) {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        Attach(GL_FRAMEBUFFER, attachment, key.colours[i]);
        drawBuffers[i] = key.colours[i] != nullptr ? attachment : GL_NONE;
    }
    if (key.depth != nullptr) Attach(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, key.depth);
    gl_.glDrawBuffers(HostGfx_MaxColourTargets, drawBuffers);
    gl_.glReadBuffer(key.colours[0] != nullptr ? GL_COLOR_ATTACHMENT0 : GL_NONE);
    if (gl_.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        NoteError(HostGfx_InvalidArg, "incomplete framebuffer");
    }
    framebuffers_.push_back(made);
    return made.framebuffer;
}

void GlDevice::Attach(GLenum target, GLenum attachment, const HostGfxTexture* texture)
{
    if (texture != nullptr && texture->Renderbuffer()) {
        gl_.glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, texture->id);
    } else {
        gl_.glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture != nullptr ? texture->id : 0, 0);
    }
}

int32_t GlDevice::TargetHeight() const
{
    int32_t w = 0;
    int32_t h = 0;
    BackBufferSize(&w, &h);
    return h;
}

void GlDevice::ApplyTarget()
{
    currentFramebuffer_ = target_.Empty() ? 0 : FramebufferFor(target_);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
    // The window keeps GL's own orientation; textures are drawn upside down
    // so that their first row is the top one, which turns the winding over.
    gl_.glFrontFace(OnWindow() ? GL_CW : GL_CCW);
    ApplyViewport();
    ApplyScissor();
}

void GlDevice::ApplyViewport()
{
    int32_t y = viewport_[1];
    if (OnWindow()) y = TargetHeight() - viewport_[1] - viewport_[3];
    gl_.glViewport(viewport_[0], y, std::max(viewport_[2], 0), std::max(viewport_[3], 0));
    gl_.glDepthRange(depthRange_[0], depthRange_[1]);
}

void GlDevice::ApplyScissor()
{
    const int32_t width = std::max(scissor_[2] - scissor_[0], 0);
    const int32_t height = std::max(scissor_[3] - scissor_[1], 0);
    int32_t y = scissor_[1];
    if (OnWindow()) y = TargetHeight() - scissor_[3];
    gl_.glScissor(scissor_[0], y, width, height);
}

void GlDevice::SetRenderTargets(HostGfxTexture* const colours[HostGfx_MaxColourTargets], HostGfxTexture* depth)
{
    SubmitDraws();
    TargetKey key;
    for (int i = 0; i < HostGfx_MaxColourTargets; ++i) {
        const HostGfxTexture* colour = colours != nullptr ? colours[i] : nullptr;
        key.colours[i] = colour != nullptr && colour->desc.format != HostGfxFormat::Depth24Stencil8 &&
                                 !HostGfx_IsBlockFormat(colour->desc.format)
                             ? colour
                             : nullptr;
    }
    key.depth = depth != nullptr && depth->desc.format == HostGfxFormat::Depth24Stencil8 ? depth : nullptr;
    for (int i = 0; i < HostGfx_MaxColourTargets; ++i) {
        if (key.colours[i] != nullptr) colours[i]->used = true;
    }
    if (key.depth != nullptr) depth->used = true;
    if (key == target_) return;
    target_ = key;
    depthTarget_ = key.depth != nullptr ? depth : nullptr;
    ApplyTarget();
}

void GlDevice::ClearColour(int32_t slot, const float rgba[4])
{
    SubmitDraws();
    if (slot < 0 || slot >= HostGfx_MaxColourTargets) return;
    if (!OnWindow() && target_.colours[slot] == nullptr) return;
    if (OnWindow() && slot != 0) return;
    if (!OnWindow()) {
        const HostGfxTexture* target = target_.colours[slot];
        if (skipRasterizing_) {
            // Held until something needs the pixels (see PendingClear):
            // what is read then is what the clear made.
            target->pending.colour = true;
            std::copy(rgba, rgba + 4, target->pending.rgba);
            target->missedDraws = 0;
            return;
        }
        // This clear covers the whole target, the held one with it.
        target->pending.colour = false;
    }
    GLint writeMask[4] = {0, 0, 0, 0};
    gl_.glGetIntegerv(GL_COLOR_WRITEMASK, writeMask);
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Mesa's offscreen surfaces ignore a draw-buffer clear of the window's
    // buffer after the first draw; the plain clear reaches it.
    if (OnWindow()) {
        gl_.glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        gl_.glClear(GL_COLOR_BUFFER_BIT);
    } else {
        gl_.glClearBufferfv(GL_COLOR, slot, rgba);
    }
    gl_.glColorMask(writeMask[0] != 0, writeMask[1] != 0, writeMask[2] != 0, writeMask[3] != 0);
    gl_.glEnable(GL_SCISSOR_TEST);
    if (OnWindow()) {
        windowMissedDraws_ = 0;
    } else {
        target_.colours[slot]->missedDraws = 0;
    }
}

void GlDevice::ClearDepthStencil(bool depth, bool stencil, float depthValue, uint8_t stencilValue)
{
    SubmitDraws();
    if (target_.depth == nullptr || (!depth && !stencil)) return;
    // A stencil known to hold the value already needs no clear (a liquid
    // pass clears it to what the view's clear left).
    if (!depth && depthTarget_->stencilKnown && depthTarget_->stencilValue == stencilValue) return;
    HostGfxTexture::PendingClear& pending = depthTarget_->pending;
    // Both planes cleared whole: nothing missed is left in them.
    if (depth && stencil) depthTarget_->missedDraws = 0;
    if (skipRasterizing_) {
        // Held until something needs the values (see PendingClear); a held
        // clear of the other plane stays held with it.
        if (depth) {
            pending.depth = true;
            pending.depthValue = depthValue;
        }
        if (stencil) {
            pending.stencil = true;
            pending.stencilValue = stencilValue;
            depthTarget_->stencilKnown = true;
            depthTarget_->stencilValue = stencilValue;
        }
        return;
    }
    if (depth && stencil) {
        pending = HostGfxTexture::PendingClear{};
    } else {
        MakePendingClear(depthTarget_);
    }
    GLint depthWrite = 0;
    GLint stencilWrite = 0;
    gl_.glGetIntegerv(GL_DEPTH_WRITEMASK, &depthWrite);
    gl_.glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrite);
    gl_.glDisable(GL_SCISSOR_TEST);
    gl_.glDepthMask(GL_TRUE);
    gl_.glStencilMask(0xFF);
    if (depth && stencil) {
        gl_.glClearBufferfi(GL_DEPTH_STENCIL, 0, depthValue, stencilValue);
    } else if (depth) {
        gl_.glClearBufferfv(GL_DEPTH, 0, &depthValue);
    } else {
        // Clears obey the depth mask, so with it off only the stencil changes.
        gl_.glDepthMask(GL_FALSE);
        gl_.glClearBufferfi(GL_DEPTH_STENCIL, 0, 0.0f, stencilValue);
    }
    if (stencil) {
        depthTarget_->stencilKnown = true;
        depthTarget_->stencilValue = stencilValue;
    }
    gl_.glDepthMask(depthWrite != 0 ? GL_TRUE : GL_FALSE);
    gl_.glStencilMask(static_cast<GLuint>(stencilWrite));
    gl_.glEnable(GL_SCISSOR_TEST);
}

// ---- fixed-function state ----------------------------------------------------------------------

void GlDevice::SetBlend(const HostGfxBlendDesc& desc)
{
    SubmitDraws();
    writeMask_ = desc.writeMask & 15;
    if (desc.enable) gl_.glEnable(GL_BLEND);
    else gl_.glDisable(GL_BLEND);
    gl_.glBlendFuncSeparate(BlendFactor(desc.source), BlendFactor(desc.destination), BlendFactor(desc.sourceAlpha),
                            BlendFactor(desc.destinationAlpha));
    gl_.glBlendEquationSeparate(BlendOperation(desc.operation), BlendOperation(desc.operationAlpha));
    gl_.glBlendColor(desc.blendFactor[0], desc.blendFactor[1], desc.blendFactor[2], desc.blendFactor[3]);
    gl_.glColorMask((desc.writeMask & 1) != 0, (desc.writeMask & 2) != 0, (desc.writeMask & 4) != 0,
                    (desc.writeMask & 8) != 0);
}

void GlDevice::SetDepthStencil(const HostGfxDepthStencilDesc& desc, uint32_t stencilRef)
{
    SubmitDraws();
    depthStencil_ = desc;
    stencilRef_ = static_cast<uint8_t>(stencilRef & 0xFF);
    if (desc.depthEnable) gl_.glEnable(GL_DEPTH_TEST);
    else gl_.glDisable(GL_DEPTH_TEST);
    gl_.glDepthMask(desc.depthWrite ? GL_TRUE : GL_FALSE);
    gl_.glDepthFunc(Comparison(desc.depthFunc));
    if (desc.stencilEnable) gl_.glEnable(GL_STENCIL_TEST);
    else gl_.glDisable(GL_STENCIL_TEST);
    gl_.glStencilFunc(Comparison(desc.stencilFunc), static_cast<GLint>(stencilRef & 0xFF), desc.stencilReadMask);
    gl_.glStencilMask(desc.stencilWriteMask);
    gl_.glStencilOp(StencilOperation(desc.stencilFail), StencilOperation(desc.stencilDepthFail),
                    StencilOperation(desc.stencilPass));
}

void GlDevice::SetRasterizer(const HostGfxRasterizerDesc& desc)
{
    SubmitDraws();
    gl_.glPolygonMode(GL_FRONT_AND_BACK, desc.fill == 2 ? GL_LINE : GL_FILL);
    if (desc.cull == 2 || desc.cull == 3) {
        gl_.glEnable(GL_CULL_FACE);
        gl_.glCullFace(desc.cull == 2 ? GL_FRONT : GL_BACK);
    } else {
        gl_.glDisable(GL_CULL_FACE);
    }
    if (desc.scissor) gl_.glEnable(GL_SCISSOR_TEST);
    else gl_.glDisable(GL_SCISSOR_TEST);
}

void GlDevice::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minDepth, float maxDepth)
{
    SubmitDraws();
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    depthRange_[0] = std::clamp(minDepth, 0.0f, 1.0f);
    depthRange_[1] = std::clamp(maxDepth, 0.0f, 1.0f);
    ApplyViewport();
}

void GlDevice::SetScissor(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    SubmitDraws();
    scissor_[0] = left;
    scissor_[1] = top;
    scissor_[2] = right;
    scissor_[3] = bottom;
    ApplyScissor();
}

// ---- draws -------------------------------------------------------------------------------------------

void GlDevice::SetLayout(HostGfxLayout* layout) { layout_ = layout; }

void GlDevice::SetVertexBuffer(HostGfxBuffer* buffer, uint32_t stride, uint32_t offset)
{
    vertexBuffer_ = buffer;
    vertexStride_ = stride;
    vertexOffset_ = offset;
}

void GlDevice::ApplyVertexInput()
{
    HostGfxLayout* layout = layout_;
    gl_.glBindVertexArray(layout->vao);
    const GLuint buffer = vertexBuffer_ != nullptr ? vertexBuffer_->id : 0;
    if (layout->boundBuffer == buffer && layout->boundStride == vertexStride_ &&
        layout->boundOffset == vertexOffset_) {
        return;
    }
    gl_.glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (const HostGfxLayout::Attribute& a : layout->attributes) {
        const auto* pointer = reinterpret_cast<const void*>(static_cast<uintptr_t>(vertexOffset_ + a.offset));
        if (a.integer) {
            gl_.glVertexAttribIPointer(a.location, a.components, a.type, static_cast<GLsizei>(vertexStride_), pointer);
        } else {
            gl_.glVertexAttribPointer(a.location, a.components, a.type, a.normalised,
                                      static_cast<GLsizei>(vertexStride_), pointer);
        }
    }
    layout->boundBuffer = buffer;
    layout->boundStride = vertexStride_;
    layout->boundOffset = vertexOffset_;
}

// What every draw needs beyond its own call: the chosen program and uniform
// buffers made the context's, the program's y sign for the current target
// and the vertex input bound.
void GlDevice::PrepareDraw()
{
    if (usedProgram_ != program_->id) {
        gl_.glUseProgram(program_->id);
        usedProgram_ = program_->id;
    }
    if (uniformBindingsChanged_) {
        for (uint32_t i = 0; i < std::size(uniformBindings_); ++i) {
            const GLuint id = uniformBindings_[i] != nullptr ? uniformBindings_[i]->id : 0;
            if (usedUniforms_[i] == id) continue;
            gl_.glBindBufferBase(GL_UNIFORM_BUFFER, i, id);
            usedUniforms_[i] = id;
        }
        uniformBindingsChanged_ = false;
    }
    const float ySign = OnWindow() ? 1.0f : -1.0f;
    if (program_->ySign != ySign && program_->ySignLocation >= 0) {
        gl_.glUniform1f(program_->ySignLocation, ySign);
        program_->ySign = ySign;
    }
    ApplyVertexInput();
}

// A draw whose pixels all end where nothing is written (colour writes off,
// no depth write) or fail a stencil test they cannot pass, leaving the
// stencil as it was, changes nothing; a software rasteriser would still
// shade or test every pixel it covers (a liquid pass marks the stencil of a
// view with no liquid in it, then draws a whole-view quad where the marks
// are). Only draws on textures: the window's own depth and stencil buffers
// are not followed.
bool GlDevice::DrawCanWrite() const
{
    if (OnWindow()) return true;
    const HostGfxDepthStencilDesc& ds = depthStencil_;
    bool colour = false;
    for (const HostGfxTexture* target : target_.colours) colour = colour || target != nullptr;
    const bool writes = (colour && writeMask_ != 0) || (depthTarget_ != nullptr && ds.depthEnable && ds.depthWrite);
    if (depthTarget_ == nullptr || !ds.stencilEnable) return writes;
    if (!depthTarget_->stencilKnown) return true;
    const uint8_t value = depthTarget_->stencilValue;
    if (!StencilPasses(ds.stencilFunc, stencilRef_, value, ds.stencilReadMask)) return !StencilKeeps(ds.stencilFail);
    return writes || !StencilKeeps(ds.stencilPass) || (ds.depthEnable && !StencilKeeps(ds.stencilDepthFail));
}

bool GlDevice::StencilKeeps(uint8_t operation) const
{
    const uint8_t value = depthTarget_->stencilValue;
    return StencilResult(operation, value, stencilRef_, depthStencil_.stencilWriteMask) == value;
}

// Where a draw may have written other stencil values, the plane is no longer
// known to hold one.
void GlDevice::NoteStencilWrites()
{
    if (OnWindow() || depthTarget_ == nullptr || !depthStencil_.stencilEnable || !depthTarget_->stencilKnown) return;
    const HostGfxDepthStencilDesc& ds = depthStencil_;
    if (!StencilKeeps(ds.stencilFail) || !StencilKeeps(ds.stencilPass) ||
        (ds.depthEnable && !StencilKeeps(ds.stencilDepthFail))) {
        depthTarget_->stencilKnown = false;
    }
}

void GlDevice::MakePendingClear(const HostGfxTexture* texture)
{
    if (texture == nullptr || !texture->pending.Any()) return;
    const HostGfxTexture::PendingClear pending = texture->pending;
    texture->pending = HostGfxTexture::PendingClear{};
    const bool depthFormat = texture->desc.format == HostGfxFormat::Depth24Stencil8;
    const GLenum attachment = depthFormat ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    gl_.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    Attach(GL_DRAW_FRAMEBUFFER, attachment, texture);
    const GLenum buffer = depthFormat ? GL_NONE : GL_COLOR_ATTACHMENT0;
    gl_.glDrawBuffers(1, &buffer);
    GLint colourWrite[4] = {0, 0, 0, 0};
    GLint depthWrite = 0;
    GLint stencilWrite = 0;
    gl_.glGetIntegerv(GL_COLOR_WRITEMASK, colourWrite);
    gl_.glGetIntegerv(GL_DEPTH_WRITEMASK, &depthWrite);
    gl_.glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWrite);
    gl_.glDisable(GL_SCISSOR_TEST);
    // As ClearColour and ClearDepthStencil make them.
    if (pending.colour && !depthFormat) {
        gl_.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl_.glClearBufferfv(GL_COLOR, 0, pending.rgba);
    }
    if (depthFormat && (pending.depth || pending.stencil)) {
        gl_.glDepthMask(GL_TRUE);
        gl_.glStencilMask(0xFF);
        if (pending.depth && pending.stencil) {
            gl_.glClearBufferfi(GL_DEPTH_STENCIL, 0, pending.depthValue, pending.stencilValue);
        } else if (pending.depth) {
            gl_.glClearBufferfv(GL_DEPTH, 0, &pending.depthValue);
        } else {
            gl_.glDepthMask(GL_FALSE);
            gl_.glClearBufferfi(GL_DEPTH_STENCIL, 0, 0.0f, pending.stencilValue);
        }
    }
    gl_.glColorMask(colourWrite[0] != 0, colourWrite[1] != 0, colourWrite[2] != 0, colourWrite[3] != 0);
    gl_.glDepthMask(depthWrite != 0 ? GL_TRUE : GL_FALSE);
    gl_.glStencilMask(static_cast<GLuint>(stencilWrite));
    gl_.glEnable(GL_SCISSOR_TEST);
    Attach(GL_DRAW_FRAMEBUFFER, attachment, nullptr);
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
}

void GlDevice::MakePendingClearsOfDraw()
{
    for (const HostGfxTexture* target : target_.colours) MakePendingClear(target);
    MakePendingClear(target_.depth);
    for (const HostGfxTexture* texture : stageTextures_) MakePendingClear(texture);
}

void GlDevice::SkipDraw()
{
    if (OnWindow()) {
        windowMissedDraws_ = skipPeriod_;
    } else {
        for (const HostGfxTexture* target : target_.colours) {
            if (target != nullptr) target->missedDraws = skipPeriod_;
        }
        // Its depth and stencil values are missed as well where it may
        // have written them.
        const HostGfxDepthStencilDesc& ds = depthStencil_;
        if (depthTarget_ != nullptr && ((ds.depthEnable && ds.depthWrite) || ds.stencilEnable)) {
            depthTarget_->missedDraws = skipPeriod_;
        }
    }
    NoteStencilWrites();
}

void GlDevice::Draw(HostGfxTopology topology, uint32_t vertexCount, uint32_t firstVertex)
{
    if (vertexCount == 0) return;
    if (program_ == nullptr || layout_ == nullptr || vertexBuffer_ == nullptr || vertexBuffer_->mapped) {
        NoteError(HostGfx_InvalidCall, "draw without program, layout or vertex buffer");
        return;
    }
    ++stats_.drawCalls;
    stats_.verticesDrawn += vertexCount;
    if (!DrawCanWrite()) return;
    if (skipRasterizing_) {
        SkipDraw();
        return;
    }
    if (!JoinsHeldDraws(topology)) {
        SubmitDraws();
        MakePendingClearsOfDraw();
        PrepareDraw();
        held_.topology = topology;
        held_.program = program_;
        held_.layout = layout_;
        held_.buffer = vertexBuffer_;
        held_.stride = vertexStride_;
        held_.offset = vertexOffset_;
    }
    held_.firsts.push_back(static_cast<GLint>(firstVertex));
    held_.counts.push_back(static_cast<GLsizei>(vertexCount));
    ++held_.count;
    NoteStencilWrites();
}

// Every call that changes state, resources or targets makes the held draws
// first; the vertex input and program are only recorded until a draw, so a
// draw joins when they are as the held draws had them.
bool GlDevice::JoinsHeldDraws(HostGfxTopology topology) const
{
    return held_.count > 0 && held_.topology == topology && held_.program == program_ && held_.layout == layout_ &&
           held_.buffer == vertexBuffer_ && held_.stride == vertexStride_ && held_.offset == vertexOffset_;
}

void GlDevice::SubmitDraws()
{
    if (held_.count == 0) return;
    CloseOpenMap();
    // Only a no-overwrite map lets held draws wait, and its unmap comes
    // before anything else: a caller that did otherwise gets its error here,
    // as a draw from a mapped buffer would (the uniform writes still land).
    const bool mapped = held_.buffer->mapped;
    if (mapped) NoteError(HostGfx_InvalidCall, "draw from a mapped vertex buffer");
    const GLenum mode = Topology(held_.topology);
    // The held draws from first up to (not including) end, in one call.
    auto draw = [&](int32_t first, int32_t end) {
        if (mapped) return;
        if (end - first == 1) {
            gl_.glDrawArrays(mode, held_.firsts[size_t(first)], held_.counts[size_t(first)]);
        } else if (end > first) {
            gl_.glMultiDrawArrays(mode, held_.firsts.data() + first, held_.counts.data() + first, end - first);
        }
    };
    int32_t drawn = 0;
    for (const HeldDraws::Update& update : held_.updates) {
        draw(drawn, update.before);
        drawn = update.before;
        gl_.glBindBuffer(GL_UNIFORM_BUFFER, update.buffer->id);
        gl_.glBufferSubData(GL_UNIFORM_BUFFER, update.offset, update.size, held_.bytes.data() + update.at);
    }
    draw(drawn, held_.count);
    held_.count = 0;
    held_.firsts.clear();
    held_.counts.clear();
    held_.updates.clear();
    held_.bytes.clear();
}

void GlDevice::DrawIndexed(HostGfxTopology topology, HostGfxBuffer* indices, uint32_t indexCount)
{
    SubmitDraws();
    if (indexCount == 0) return;
    if (program_ == nullptr || layout_ == nullptr || vertexBuffer_ == nullptr || vertexBuffer_->mapped ||
        indices == nullptr || indices->kind != HostGfxBufferKind::Index || indices->mapped ||
        indexCount > indices->size / 4) {
        NoteError(HostGfx_InvalidCall, "indexed draw without program, layout, vertex or index buffer");
        return;
    }
    ++stats_.drawCalls;
    stats_.verticesDrawn += indexCount;
    if (!DrawCanWrite()) return;
    if (skipRasterizing_) {
        SkipDraw();
        return;
    }
    CloseOpenMap();
    MakePendingClearsOfDraw();
    PrepareDraw();
    // The element binding belongs to the vertex array bound just now.
    gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->id);
    gl_.glDrawElements(Topology(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    NoteStencilWrites();
}

// ---- the window --------------------------------------------------------------------------------------

void GlDevice::BackBufferSize(int32_t* width, int32_t* height) const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
}

void GlDevice::ResizeBackBuffer(int32_t width, int32_t height)
{
    SubmitDraws();
    if (!ownsWindow_ || width < 1 || height < 1) return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w == width && h == height) return;
    SDL_SetWindowSize(window_, width, height);
    if (OnWindow()) ApplyTarget();
}

bool GlDevice::ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, void* out)
{
    SubmitDraws();
    int32_t w = 0;
    int32_t h = 0;
    BackBufferSize(&w, &h);
    if (out == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > w || y + height > h) {
        return false;
    }
    if (windowMissedDraws_ == skipPeriod_) ++stats_.readsOfSkippedDraws;
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl_.glReadBuffer(GL_BACK);
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    gl_.glReadPixels(x, h - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl_.glBindFramebuffer(GL_READ_FRAMEBUFFER, currentFramebuffer_);
    auto* dst = static_cast<uint8_t*>(out);
    for (int32_t r = 0; r < height; ++r) {
        std::memcpy(dst + static_cast<size_t>(r) * row, bottomUp.data() + static_cast<size_t>(height - 1 - r) * row,
                    row);
    }
    return gl_.glGetError() == GL_NO_ERROR;
}

uint32_t GlDevice::Present(int32_t interval)
{
    SubmitDraws();
    CloseOpenMap();
    if (simulateRemoved_) {
        simulateRemoved_ = false;
        return HostGfx_DeviceRemoved;
    }
    if (gl_.glGetGraphicsResetStatus != nullptr && gl_.glGetGraphicsResetStatus() != GL_NO_ERROR) {
        return HostGfx_DeviceReset;
    }
    interval = interval > 0 ? 1 : 0;
    if (interval != swapInterval_) {
        // A driver that cannot change it keeps its own; that is no failure.
        SDL_GL_SetSwapInterval(interval);
        swapInterval_ = interval;
    }
    SDL_GL_SwapWindow(window_);
    ++stats_.presents;
    DropSpareTargets();
    return HostGfx_Ok;
}

int32_t GlDevice::DisplayIndex() const
{
    const int index = SDL_GetWindowDisplayIndex(window_);
    return index < 0 ? 0 : index;
}

float GlDevice::RefreshRate() const
{
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) != 0) return 0.0f;
    return static_cast<float>(mode.refresh_rate);
}
