// A 256 x 256-cell tilemap of 16-pixel tiles drawn each frame into a
// 1920 x 1080 view (the draw pass's tilemap drawer: culling by cell range,
// quads written into the draw batch), against a raw OpenGL instanced draw of
// the same visible tiles (one instance of per-tile data each, the quad made
// in the vertex shader), measured in the same run on the offscreen device,
// each frame waiting for the device. BM_Tilemap_Draw reports "vs_instanced":
// its best frame divided by the instanced one's (target: at most 1.5).

#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "bench/RawGl.h"
#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Graphics/Graphics_DrawLayers.h"
#include "engine/Files/Graphics/Graphics_DrawTiles.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Room/Layer_Types.h"
#include "host/gfx/GfxDevice.h"

namespace {

constexpr int32_t ViewW = 1920, ViewH = 1080;
constexpr int32_t Cells = 256;
constexpr int32_t Tile = 16;
constexpr int32_t Columns = 8; // tiles in a row of the 128 x 128 tile-set page
constexpr int32_t TileCount = 64;

// The peer: per-instance (x, y, u, v) and a quad from gl_VertexID.
const char* const InstancedVertex = R"(#version 330 core
layout(location = 0) in vec4 tile;
uniform vec2 viewSize;
uniform vec2 uvSize;
out vec2 uv;
void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    vec2 p = tile.xy + corner * 16.0;
    uv = tile.zw + corner * uvSize;
    gl_Position = vec4(p.x / viewSize.x * 2.0 - 1.0, 1.0 - p.y / viewSize.y * 2.0, 0.0, 1.0);
}
)";
const char* const InstancedPixel = R"(#version 330 core
uniform sampler2D page;
in vec2 uv;
out vec4 colour;
void main() { colour = texture(page, uv); }
)";

struct Peer : RawGl {
    GLuint program = 0, vao = 0, buffer = 0, texture = 0;
    std::vector<float> tiles;
};

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    CBackground* set = new CBackground(); // the background table owns it
    std::vector<uint32_t> frames;
    CLayerTilemapElement element;
    std::vector<uint32_t> cells;
    int32_t texture = -1;
    Peer peer;

    Setup()
    {
        system = OpenBenchDeviceInFrame(ViewW, ViewH);
        std::vector<uint32_t> pixels(128 * 128);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u & 0xFFFFFF);
        texture = GR_Texture_CreateFromPixels(128, 128, pixels.data(), 128 * 128 * 4, SurfaceFormat_RGBA8, 0);
        GR_Texture_GetNative(texture);
        set->m_TextureId = texture;
        set->tile_width = set->tile_height = Tile;
        set->tile_columns = Columns;
        set->frame_count = 1;
        set->tile_count = TileCount;
        for (uint32_t t = 0; t < TileCount; ++t) frames.push_back(t);
        set->m_pFrames = reinterpret_cast<const uint8_t*>(frames.data());
        Background_Add(set, "bench_tiles");
        element.m_TileSet = Background_Count() - 1;
        element.m_Width = element.m_Height = Cells;
        for (int32_t i = 0; i < Cells * Cells; ++i) cells.push_back(uint32_t(1 + (i * 7) % (TileCount - 1)));
        element.m_pCells = cells.data();
        DrawPass_SetViewRect(DrawRect{0.0f, 0.0f, float(ViewW), float(ViewH)});
        MakePeer(pixels);
    }

    void MakePeer(const std::vector<uint32_t>& pixels)
    {
        Peer& p = peer;
        p.Load();
        const auto location = RawGlEntry<PFNGLGETUNIFORMLOCATIONPROC>("glGetUniformLocation");
        const auto uniform2f = RawGlEntry<PFNGLUNIFORM2FPROC>("glUniform2f");
        const auto uniform1i = RawGlEntry<PFNGLUNIFORM1IPROC>("glUniform1i");
        p.program = RawGlProgram(InstancedVertex, InstancedPixel);
        p.useProgram(p.program);
        uniform2f(location(p.program, "viewSize"), float(ViewW), float(ViewH));
        uniform2f(location(p.program, "uvSize"), 16.0f / 128.0f, 16.0f / 128.0f);
        uniform1i(location(p.program, "page"), 0);
        p.genVertexArrays(1, &p.vao);
        p.bindVertexArray(p.vao);
        p.genBuffers(1, &p.buffer);
        p.bindBuffer(GL_ARRAY_BUFFER, p.buffer);
        p.enableVertexAttribArray(0);
        p.vertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
        p.vertexAttribDivisor(0, 1);
        p.bindVertexArray(0);
        p.useProgram(0);
        // The peer samples a texture of its own with the same pixels.
        const auto genTextures = RawGlEntry<PFNGLGENTEXTURESPROC>("glGenTextures");
        const auto texImage = RawGlEntry<PFNGLTEXIMAGE2DPROC>("glTexImage2D");
        const auto texParameter = RawGlEntry<PFNGLTEXPARAMETERIPROC>("glTexParameteri");
        GLint saved = 0;
        p.getIntegerv(GL_TEXTURE_BINDING_2D, &saved);
        genTextures(1, &p.texture);
        p.bindTexture(GL_TEXTURE_2D, p.texture);
        texImage(GL_TEXTURE_2D, 0, GL_RGBA8, 128, 128, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        p.bindTexture(GL_TEXTURE_2D, GLuint(saved));
    }
};

Setup& S()
{
    static Setup setup;
    return setup;
}

void EndFrame()
{
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

void TilemapFrame()
{
    Setup& s = S();
    DrawPass_DrawTilemapElement(nullptr, &s.element, 0.0f, 0.0f, 0.0f);
    EndFrame();
}

// The visible tiles' data made on the processor and drawn in one call.
void InstancedFrame()
{
    Setup& s = S();
    Peer& p = s.peer;
    GR_Batch_Flush();
    p.tiles.clear();
    const int32_t rows = ViewH / Tile + 1, cols = ViewW / Tile + 1;
    for (int32_t row = 0; row < rows && row < Cells; ++row) {
        for (int32_t col = 0; col < cols && col < Cells; ++col) {
            const uint32_t word = s.cells[size_t(row) * Cells + size_t(col)];
            const uint32_t shown = s.frames[word & 0x7FFFF];
            p.tiles.insert(p.tiles.end(), {float(col * Tile), float(row * Tile), float(shown % Columns) * 16.0f / 128.0f,
                                           float(shown / Columns) * 16.0f / 128.0f});
        }
    }
    // The device's bindings are put back after, so its caches stay true.
    GLint program = 0, vao = 0, arrayBuffer = 0, unit = 0, bound = 0;
    p.getIntegerv(GL_CURRENT_PROGRAM, &program);
    p.getIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    p.getIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    p.getIntegerv(GL_ACTIVE_TEXTURE, &unit);
    p.activeTexture(GL_TEXTURE0);
    p.getIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    p.useProgram(p.program);
    p.bindVertexArray(p.vao);
    p.bindBuffer(GL_ARRAY_BUFFER, p.buffer);
    p.bufferData(GL_ARRAY_BUFFER, GLsizeiptr(p.tiles.size() * sizeof(float)), p.tiles.data(), GL_STREAM_DRAW);
    p.bindTexture(GL_TEXTURE_2D, p.texture);
    p.drawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(p.tiles.size() / 4));
    p.finish();
    p.bindTexture(GL_TEXTURE_2D, GLuint(bound));
    p.activeTexture(GLenum(unit));
    p.bindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    p.bindVertexArray(GLuint(vao));
    p.useProgram(GLuint(program));
    GR_Batch_EndFrame();
}

void BM_Tilemap_Draw(benchmark::State& state)
{
    for (auto _ : state) TilemapFrame();
    state.counters["vs_instanced"] = BestSeconds(10, TilemapFrame) / BestSeconds(10, InstancedFrame);
}

void BM_Instanced_Tiles(benchmark::State& state)
{
    for (auto _ : state) InstancedFrame();
}

BENCHMARK(BM_Tilemap_Draw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Instanced_Tiles)->Unit(benchmark::kMillisecond);

} // namespace
