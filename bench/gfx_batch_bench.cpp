// 20,000 textured quads a frame through the draw batch (reserve, write six
// vertices each, flush, wait for the GPU) against the same quads drawn by
// one raw instanced GL draw in the same context, on the offscreen device.
// The engine benchmark reports "vs_raw_gl": its frame time divided by the
// raw draw's, measured in the same run (target: at most 1.5).

#include <benchmark/benchmark.h>

#include <GL/glcorearb.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "bench/RawGl.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"

namespace {

constexpr int32_t Side = 512;
constexpr int32_t Quads = 20000;
constexpr float QuadSize = 8.0f;

struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

struct Instance {
    float x, y;
    uint32_t colour;
    float pad;
};

float QuadX(int32_t i) { return static_cast<float>((i * 7) % (Side - 8)); }
float QuadY(int32_t i) { return static_cast<float>((i * 13) % (Side - 8)); }
uint32_t QuadColour(int32_t i) { return 0xFF000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF); }

// The same quads in clip space, one instance each: a 4-vertex strip grown
// from the instance's corner, sampling the texture on stage 0.
const char* const RawVertex = "#version 330 core\n"
                              "layout(location = 0) in vec2 corner;\n"
                              "layout(location = 1) in vec4 colour;\n"
                              "out vec4 v_colour;\n"
                              "out vec2 v_uv;\n"
                              "void main()\n"
                              "{\n"
                              "    vec2 uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);\n"
                              "    vec2 p = corner + uv * 8.0;\n"
                              "    v_uv = uv;\n"
                              "    v_colour = colour;\n"
                              "    gl_Position = vec4(p.x / 256.0 - 1.0, p.y / 256.0 - 1.0, 0.5, 1.0);\n"
                              "}\n";
const char* const RawPixel = "#version 330 core\n"
                             "uniform sampler2D tex;\n"
                             "in vec4 v_colour;\n"
                             "in vec2 v_uv;\n"
                             "layout(location = 0) out vec4 result;\n"
                             "void main() { result = texture(tex, v_uv) * v_colour; }\n";

struct Peer : RawGl {
    GLuint program = 0;
    GLuint vao = 0;
    GLuint buffer = 0;
};

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    std::vector<Instance> instances;
    Peer gl;

    Setup()
    {
        system = OpenBenchDeviceInFrame(Side, Side);
        for (int32_t i = 0; i < Quads; ++i) instances.push_back({QuadX(i), QuadY(i), QuadColour(i), 0.0f});
        LoadRaw();
    }

    void LoadRaw()
    {
        gl.Load();
        gl.program = RawGlProgram(RawVertex, RawPixel);
        gl.genVertexArrays(1, &gl.vao);
        gl.genBuffers(1, &gl.buffer);
        gl.bindVertexArray(gl.vao);
        gl.bindBuffer(GL_ARRAY_BUFFER, gl.buffer);
        gl.enableVertexAttribArray(0);
        gl.enableVertexAttribArray(1);
        gl.vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Instance), nullptr);
        gl.vertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Instance), reinterpret_cast<void*>(8));
        gl.vertexAttribDivisor(0, 1);
        gl.vertexAttribDivisor(1, 1);
        gl.bindVertexArray(0);
    }
};

Setup& S()
{
    static Setup setup;
    return setup;
}

void EngineFrame()
{
    NativeTexture* white = GR_WhiteTexture();
    for (int32_t i = 0; i < Quads; ++i) {
        auto* v = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleList, white, VertexFormat_Textured, 6));
        const float x0 = QuadX(i);
        const float y0 = QuadY(i);
        const float x1 = x0 + QuadSize;
        const float y1 = y0 + QuadSize;
        const uint32_t c = QuadColour(i);
        v[0] = {0.0f, 0.0f, c, x0, y0, 0.0f};
        v[1] = {1.0f, 0.0f, c, x1, y0, 0.0f};
        v[2] = {1.0f, 1.0f, c, x1, y1, 0.0f};
        v[3] = {1.0f, 1.0f, c, x1, y1, 0.0f};
        v[4] = {0.0f, 1.0f, c, x0, y1, 0.0f};
        v[5] = {0.0f, 0.0f, c, x0, y0, 0.0f};
    }
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    // A frame boundary, so the ring's buffers come round again.
    GR_Batch_EndFrame();
}

void RawFrame()
{
    Peer& gl = S().gl;
    GLint program = 0;
    gl.getIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.useProgram(gl.program);
    gl.bindVertexArray(gl.vao);
    gl.bindBuffer(GL_ARRAY_BUFFER, gl.buffer);
    gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(S().instances.size() * sizeof(Instance)),
                  S().instances.data(), GL_STREAM_DRAW);
    gl.drawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, Quads);
    gl.finish();
    // The device keeps its own program and vertex arrays bound for its draws.
    gl.bindVertexArray(0);
    gl.useProgram(static_cast<GLuint>(program));
}

void BM_DrawBatch_20000TexturedQuads(benchmark::State& state)
{
    S();
    for (auto _ : state) EngineFrame();
    state.counters["vs_raw_gl"] = BestSeconds(10, EngineFrame) / BestSeconds(10, RawFrame);
}

void BM_RawGl_20000InstancedQuads(benchmark::State& state)
{
    S();
    for (auto _ : state) RawFrame();
}

BENCHMARK(BM_DrawBatch_20000TexturedQuads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGl_20000InstancedQuads)->Unit(benchmark::kMillisecond);

} // namespace
