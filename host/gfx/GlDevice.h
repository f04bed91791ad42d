#pragma once
// The OpenGL device: one context on one SDL window (the game's, or a hidden
// offscreen one it owns). Internal to lh_host_gfx.

#include <SDL.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "host/gfx/GfxDevice.h"
#include "host/gfx/GlFunctions.h"

struct HostGfxBuffer {
    GLuint id = 0;
    HostGfxBufferKind kind = HostGfxBufferKind::Vertex;
    uint32_t size = 0;
    bool dynamic = false;
    bool mapped = false;
};

struct HostGfxTexture {
    GLuint id = 0; // a texture, or a renderbuffer when multisampled
    HostGfxTextureDesc desc;
    // Bound to a stage or drawn into since its storage was made: draws
    // still queued may read it (see UpdateTexture).
    bool used = false;
    // Depth-stencil targets: every stencil value is stencilValue (known
    // after a clear, for as long as the draws since kept it so).
    bool stencilKnown = false;
    uint8_t stencilValue = 0;
    // A draw into it was skipped (SkipRasterizing) since its last whole
    // clear: the device's skipped-draw period then, 0 for none. Bookkeeping,
    // kept through the const pointers of the bound targets.
    mutable uint64_t missedDraws = 0;
    // A whole clear asked for while draws into it were skipped, made on the
    // driver's storage only before anything draws into it, samples it or
    // reads it: a game clears its application surface and depth buffer
    // every frame, and a software rasteriser writes every pixel of each
    // clear. Kept through the const pointers of the bound targets.
    struct PendingClear {
        bool colour = false, depth = false, stencil = false;
        float rgba[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float depthValue = 0.0f;
        uint8_t stencilValue = 0;
        bool Any() const { return colour || depth || stencil; }
    };
    mutable PendingClear pending;
    bool Renderbuffer() const { return desc.samples > 1; }
};

struct HostGfxSampler {
    GLuint id = 0;
};

struct HostGfxProgram {
    GLuint id = 0;
    GLint ySignLocation = -1; // the wrapper's y sign
    float ySign = 0.0f;       // as last set
};

struct HostGfxLayout {
    struct Attribute {
        GLuint location = 0;
        GLint components = 0;
        GLenum type = 0;
        GLboolean normalised = GL_FALSE;
        bool integer = false;
        uint32_t offset = 0;
    };
    GLuint vao = 0;
    std::vector<Attribute> attributes;
    // The vertex buffer, stride and offset the attribute pointers point at.
    GLuint boundBuffer = 0;
    uint32_t boundStride = 0;
    uint32_t boundOffset = 0;
};

class GlDevice final : public HostGfxDevice {
public:
    GlDevice(SDL_Window* window, SDL_GLContext context, bool ownsWindow, const GlFunctions& gl);
    ~GlDevice() override;

    uint32_t FeatureLevel() const override { return 0xB000; }
    int32_t MaxTextureSize() const override { return maxTextureSize_; }
    bool SupportsSamples(int32_t samples) const override;
    uint32_t FormatSupport(HostGfxFormat format) const override;
    bool TearingSupported() const override { return true; }
    std::string RendererName() const override { return rendererName_; }

    uint32_t TakeError(std::string* text) override;

    HostGfxBuffer* CreateBuffer(const HostGfxBufferDesc& desc) override;
    void DestroyBuffer(HostGfxBuffer* buffer) override;
    void UpdateBuffer(HostGfxBuffer* buffer, uint32_t offset, uint32_t size, const void* data) override;
    void* MapBuffer(HostGfxBuffer* buffer, HostGfxMapMode mode, uint32_t offset, uint32_t size) override;
    void UnmapBuffer(HostGfxBuffer* buffer) override;
    void BindUniformBuffer(uint32_t binding, HostGfxBuffer* buffer) override;

    HostGfxTexture* CreateTexture(const HostGfxTextureDesc& desc) override;
    void DestroyTexture(HostGfxTexture* texture) override;
    void UpdateTexture(HostGfxTexture* texture, int32_t level, int32_t x, int32_t y, int32_t width, int32_t height,
                       const void* pixels, int32_t rowPitch) override;
    bool ReadTexture(HostGfxTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height,
                     void* out) override;
    bool ReadTextureLevel(HostGfxTexture* texture, int32_t level, void* out) override;
    void ResolveTexture(HostGfxTexture* multisampled, HostGfxTexture* target) override;
    void BindTexture(int32_t stage, HostGfxTexture* texture) override;

    HostGfxSampler* CreateSampler(const HostGfxSamplerDesc& desc) override;
    void DestroySampler(HostGfxSampler* sampler) override;
    void BindSampler(int32_t stage, HostGfxSampler* sampler) override;

    void SetRenderTargets(HostGfxTexture* const colours[HostGfx_MaxColourTargets], HostGfxTexture* depth) override;
    void ClearColour(int32_t slot, const float rgba[4]) override;
    void ClearDepthStencil(bool depth, bool stencil, float depthValue, uint8_t stencilValue) override;

    void SetBlend(const HostGfxBlendDesc& desc) override;
    void SetDepthStencil(const HostGfxDepthStencilDesc& desc, uint32_t stencilRef) override;
    void SetRasterizer(const HostGfxRasterizerDesc& desc) override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minDepth, float maxDepth) override;
    void SetScissor(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    HostGfxProgram* CreateProgram(const HostGfxProgramDesc& desc, std::string* log) override;
    void DestroyProgram(HostGfxProgram* program) override;
    void UseProgram(HostGfxProgram* program) override;

    HostGfxLayout* CreateLayout(const HostGfxElement* elements, int32_t count) override;
    void DestroyLayout(HostGfxLayout* layout) override;
    void SetLayout(HostGfxLayout* layout) override;
    void SetVertexBuffer(HostGfxBuffer* buffer, uint32_t stride, uint32_t offset) override;

    void Draw(HostGfxTopology topology, uint32_t vertexCount, uint32_t firstVertex) override;
    void DrawIndexed(HostGfxTopology topology, HostGfxBuffer* indices, uint32_t indexCount) override;

    void BackBufferSize(int32_t* width, int32_t* height) const override;
    void ResizeBackBuffer(int32_t width, int32_t height) override;
    bool ReadBackBuffer(int32_t x, int32_t y, int32_t width, int32_t height, void* out) override;
    uint32_t Present(int32_t interval) override;
    int32_t DisplayIndex() const override;
    float RefreshRate() const override;

    void Flush() override
    {
        SubmitDraws();
        CloseOpenMap();
        gl_.glFlush();
    }
    void Finish() override
    {
        SubmitDraws();
        CloseOpenMap();
        gl_.glFinish();
    }
    const HostGfxStats& Stats() const override { return stats_; }
    void ResetStats() override { stats_ = HostGfxStats{}; }
    void SimulateDeviceRemoved() override { simulateRemoved_ = true; }
    void SkipRasterizing(bool skip) override
    {
        SubmitDraws();
        skipRasterizing_ = skip;
    }
    void ForgetSkippedDraws() override
    {
        SubmitDraws();
        ++skipPeriod_;
    }
    bool MissedDraws(const HostGfxTexture* texture) const { return texture->missedDraws == skipPeriod_; }

private:
    struct TargetKey {
        const HostGfxTexture* colours[HostGfx_MaxColourTargets] = {nullptr, nullptr, nullptr, nullptr};
        const HostGfxTexture* depth = nullptr;
        bool operator==(const TargetKey& other) const;
        bool Empty() const;
        bool Uses(const HostGfxTexture* texture) const;
    };
    struct CachedFramebuffer {
        TargetKey key;
        GLuint framebuffer = 0;
    };

    // Draws held back to be made as one (see Draw): made before anything
    // that could change what they draw or read what they drew.
    void SubmitDraws();
    bool JoinsHeldDraws(HostGfxTopology topology) const;
    // Ends the vertex buffer mapping kept open past its unmaps (see
    // MapBuffer): before anything draws from a buffer, writes it otherwise,
    // maps it anew or deletes it, and at each flush of the device; not
    // while the caller has it mapped.
    void CloseOpenMap();

    void NoteError(uint32_t result, const char* text);
    void ProbeFormats(bool s3tc, bool bptc);
    // Attaches a texture or renderbuffer to the bound framebuffer target.
    void Attach(GLenum target, GLenum attachment, const HostGfxTexture* texture);
    void PollGlError();
    GLuint FramebufferFor(const TargetKey& key);
    void ApplyTarget();
    void ApplyViewport();
    void ApplyScissor();
    bool OnWindow() const { return target_.Empty(); }
    int32_t TargetHeight() const;
    void ApplyVertexInput();
    void PrepareDraw();
    // False for a draw that can change no pixel of the current targets: see
    // Draw. NoteStencilWrites keeps the depth target's known stencil value
    // after a draw.
    bool DrawCanWrite() const;
    void NoteStencilWrites();
    // A draw SkipRasterizing leaves out: what it would have changed is marked.
    void SkipDraw();
    // Makes the clear a texture holds pending (see HostGfxTexture::pending).
    void MakePendingClear(const HostGfxTexture* texture);
    // Before a draw that is made: the pending clears of its targets and of
    // the textures it samples.
    void MakePendingClearsOfDraw();
    // Whether a stencil operation leaves the depth target's known value.
    bool StencilKeeps(uint8_t operation) const;
    // Forgets the cached framebuffers a texture is attached to.
    void DropFramebuffersOf(const HostGfxTexture* texture);
    GLuint CompileShader(GLenum kind, const std::string& source, std::string* log);
    // Whole-texture uploads into storage of its own: see UpdateTexture.
    bool RenewStorage(HostGfxTexture* texture, const void* pixels, int32_t rowPitch);
    // Spare render targets: see CreateTexture.
    bool TakeSpareTarget(const HostGfxTextureDesc& desc, GLuint* id);
    bool KeepSpareTarget(const HostGfxTexture* texture);
    void DropSpareTargets();

    SDL_Window* window_;
    SDL_GLContext context_;
    bool ownsWindow_;
    GlFunctions gl_;
    std::string rendererName_;
    int32_t maxTextureSize_ = 2048;
    uint32_t sampleSupport_ = 0; // bit n: n samples supported
    uint32_t formatSupport_[static_cast<int>(HostGfxFormat::BC7) + 1] = {};
    bool anisotropy_ = false;
    bool clearTexture_ = false; // glClearTexImage is there

    uint32_t error_ = HostGfx_Ok;
    std::string errorText_;

    std::unordered_set<HostGfxBuffer*> buffers_;
    std::unordered_set<HostGfxTexture*> textures_;
    std::unordered_set<HostGfxSampler*> samplers_;
    std::unordered_set<HostGfxProgram*> programs_;
    std::unordered_set<HostGfxLayout*> layouts_;
    std::vector<CachedFramebuffer> framebuffers_;
    struct SpareTarget {
        HostGfxTextureDesc desc;
        GLuint id = 0;
    };
    std::vector<SpareTarget> spareTargets_;
    uint64_t spareTargetBytes_ = 0;
    GLuint readFramebuffer_ = 0;
    GLuint resolveFramebuffer_ = 0;

    TargetKey target_;
    GLuint currentFramebuffer_ = 0;
    HostGfxTexture* stageTextures_[HostGfx_TextureStages] = {};
    HostGfxTexture* depthTarget_ = nullptr; // the current target's, or null
    // The state GL starts with until it is set.
    uint8_t writeMask_ = 15;
    HostGfxDepthStencilDesc depthStencil_ = [] {
        HostGfxDepthStencilDesc gl;
        gl.depthWrite = true;
        return gl;
    }();
    uint8_t stencilRef_ = 0;
    int32_t viewport_[4] = {0, 0, 1, 1};
    float depthRange_[2] = {0.0f, 1.0f};
    int32_t scissor_[4] = {0, 0, 1, 1};
    HostGfxProgram* program_ = nullptr;
    // The program the context uses: program_ becomes it at the next draw
    // (see PrepareDraw), so programs switched around draws that are skipped
    // (a fog switch around a sprite whose draw can change no pixel, or drawn
    // with rasterising off) cost the driver nothing.
    GLuint usedProgram_ = 0;
    HostGfxLayout* layout_ = nullptr;
    HostGfxBuffer* vertexBuffer_ = nullptr;
    uint32_t vertexStride_ = 0;
    uint32_t vertexOffset_ = 0;
    int32_t swapInterval_ = -2; // none set yet
    bool simulateRemoved_ = false;
    bool skipRasterizing_ = false;
    uint64_t skipPeriod_ = 1;         // see HostGfxTexture::missedDraws
    uint64_t windowMissedDraws_ = 0; // as HostGfxTexture::missedDraws
    HostGfxStats stats_;
    // The uniform buffer bound at each binding point, as last bound here,
    // and the buffer the context has there: they are made the same at the
    // next draw (see PrepareDraw), so a binding switched back and forth
    // around draws that are skipped (fog's materials, as for the program)
    // costs the driver nothing.
    HostGfxBuffer* uniformBindings_[32] = {};
    GLuint usedUniforms_[32] = {};
    bool uniformBindingsChanged_ = false;
    // Consecutive array draws with nothing between them that changes the
    // device's state: one driver call draws them all, as it would draw them
    // one after another, and a software driver prepares its state once.
    struct HeldDraws {
        int32_t count = 0;
        HostGfxTopology topology = HostGfxTopology::TriangleList;
        const HostGfxProgram* program = nullptr;
        const HostGfxLayout* layout = nullptr;
        const HostGfxBuffer* buffer = nullptr;
        uint32_t stride = 0;
        uint32_t offset = 0;
        std::vector<GLint> firsts;
        std::vector<GLsizei> counts;
        // Uniform buffer writes made while draws were held, each before the
        // held draw it names, their bytes in one store: a shader whose
        // matrix changes between draws (a text element's placement) keeps
        // its draws held, and the driver then takes the writes and draws one
        // after another rather than between the caller's own work.
        struct Update {
            HostGfxBuffer* buffer;
            uint32_t offset;
            uint32_t size;
            size_t at;      // in bytes
            int32_t before; // the held draw it comes before
        };
        std::vector<Update> updates;
        std::vector<uint8_t> bytes;
    };
    HeldDraws held_;

    // A vertex buffer's mapping from a no-overwrite or discarding map up to
    // its end, left open by UnmapBuffer: the next no-overwrite map of it
    // inside that span writes through the same mapping, so batch after
    // batch in a ring costs the driver no map and unmap each. Offsets are the
    // buffer's; written is the span the caller wrote, flushed at the close.
    struct OpenMap {
        HostGfxBuffer* buffer = nullptr;
        uint8_t* base = nullptr; // the buffer's byte at offset
        uint32_t offset = 0;
        uint32_t writtenFrom = 0, writtenTo = 0;
    };
    OpenMap openMap_;
};
