// 10,000 coloured quads a frame written into a vertex buffer by the entries
// compiled game code calls and submitted, against the same vertices drawn by
// glBufferData + glDrawArrays in the same context ("vs_raw_gl", target at
// most 1.5); and a frozen buffer submitted each frame against a static VBO
// drawn by glDrawArrays ("frozen_vs_static_vbo", target at most 1.2).

#include <benchmark/benchmark.h>

#include <GL/glcorearb.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "bench/RawGl.h"
#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Buffer/VertexBuffer_Submit.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"

namespace {

// One shared Setup, built on first use, holds a single list of 60,000 vertices for both the engine
// and plain GL, so each ratio compares equal geometry. Engine frames either replay that list into
// one vertex buffer or submit another that was filled and frozen during set-up. GL frames draw
// from two vertex arrays in the same context. Both kinds of frame wait for the device before
// returning, so the times include the drawing as well as the calls.
constexpr int32_t Side = 512;
constexpr int32_t Quads = 10000;
constexpr int32_t Vertices = Quads * 6;

// Twelve bytes with the colour at offset 8; the stride and offsets in LoadRaw rely on this layout.
struct Vertex {
    float x, y;
    uint32_t colour;
};

// The divisor 256 is half of Side: position 0 maps to -1 and 512 to 1, so the two must change
// together.
const char* const RawVertex = "#version 330 core\n"
                              "layout(location = 0) in vec2 position;\n"
                              "layout(location = 1) in vec4 colour;\n"
                              "out vec4 v_colour;\n"
                              "void main()\n"
                              "{\n"
                              "    v_colour = colour;\n"
                              "    gl_Position = vec4(position / 256.0 - 1.0, 0.5, 1.0);\n"
                              "}\n";
const char* const RawPixel = "#version 330 core\n"
                             "in vec4 v_colour;\n"
                             "layout(location = 0) out vec4 result;\n"
                             "void main() { result = v_colour; }\n";

struct Peer : RawGl {
    GLuint program = 0;
    GLuint streamVao = 0, staticVao = 0;
    GLuint streamBuffer = 0, staticBuffer = 0;
};

// Two triangles sharing a diagonal form an 8 x 8 square. The remainder keeps x0 and y0 at 503 or
// less, so no corner passes 511 in the 512-wide target. Quad 100 starts at 700 % 504 = 196 and
// 1300 % 504 = 292.
void Corners(int32_t quad, float out[6][2])
{
    const float x0 = static_cast<float>((quad * 7) % (Side - 8)), y0 = static_cast<float>((quad * 13) % (Side - 8));
    const float x1 = x0 + 8.0f, y1 = y0 + 8.0f;
    const float c[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int i = 0; i < 6; ++i) out[i][0] = c[i][0], out[i][1] = c[i][1];
}

// The product is unsigned, so it wraps at 32 bits; its low 24 bits become the colour under a full
// alpha. Quad 1 gives 0xFF3779B1.
uint32_t QuadColour(int32_t quad) { return 0xFF000000u | static_cast<uint32_t>(quad * 2654435761u & 0xFFFFFF); }

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    std::vector<Vertex> vertices;
    Peer gl;
    uint32_t format = 0;
    int32_t streamed = -1, frozen = -1;

    Setup()
    {
        // Opened before anything else because the GL calls in LoadRaw need a current context.
        system = OpenBenchDeviceInFrame(Side, Side);
        for (int32_t q = 0; q < Quads; ++q) {
            float c[6][2];
            Corners(q, c);
            for (const auto& p : c) vertices.push_back({p[0], p[1], QuadColour(q)});
        }
        VertexFormat_Begin();
        VertexFormat_Add(VertexType_Float2, VertexUsage_Position, "vertex_format_add_position");
        VertexFormat_Add(VertexType_Colour, VertexUsage_Colour, "vertex_format_add_colour");
        format = static_cast<uint32_t>(VertexFormat_End());
        streamed = VertexBuffer_Create(32768);
        frozen = VertexBuffer_Create(32768);
        // Needs the vertices and the format built above, and has to precede the freeze, since
        // FrozenFrame never writes.
        Write(frozen);
        VertexBuffer_Freeze(VertexBuffer_Get(frozen));
        LoadRaw();
    }

    // What compiled game code does each frame: begin, one call per element, end.
    void Write(int32_t buffer) const
    {
        Vertex_Begin(buffer, format);
        // The two calls per vertex follow the order in which the format's elements were added.
        for (const Vertex& v : vertices) {
            Vertex_Position(buffer, v.x, v.y);
            Vertex_Argb(buffer, v.colour);
        }
        Vertex_End(buffer);
    }

    void LoadRaw()
    {
        gl.Load();
        gl.program = RawGlProgram(RawVertex, RawPixel);
        // The static pair comes last on purpose: its buffer is still bound to GL_ARRAY_BUFFER
        // after the loop, and the upload below goes there.
        for (GLuint* vao : {&gl.streamVao, &gl.staticVao}) {
            GLuint* buffer = vao == &gl.streamVao ? &gl.streamBuffer : &gl.staticBuffer;
            gl.genVertexArrays(1, vao);
            gl.genBuffers(1, buffer);
            gl.bindVertexArray(*vao);
            gl.bindBuffer(GL_ARRAY_BUFFER, *buffer);
            gl.enableVertexAttribArray(0);
            gl.enableVertexAttribArray(1);
            gl.vertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
            gl.vertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(8));
        }
        gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                      GL_STATIC_DRAW);
        gl.bindVertexArray(0);
    }
};

Setup& S()
{
    // The constructor must not call S(), directly or through a helper, as that would re-enter this
    // initialisation.
    static Setup setup;
    return setup;
}

void EndEngineFrame()
{
    GR_Batch_Flush();
    // Matches the finish in RawDraw, so neither side is timed on queued work alone.
    GR_D3D_Device->Finish();
    // A frame boundary, so the ring's buffers come round again.
    GR_Batch_EndFrame();
}

void EngineFrame()
{
    S().Write(S().streamed);
    Vertex_Submit(S().streamed, Primitive_TriangleList, -1, 0, -1);
    EndEngineFrame();
}

void FrozenFrame()
{
    Vertex_Submit(S().frozen, Primitive_TriangleList, -1, 0, -1);
    EndEngineFrame();
}

// Streaming uploads the whole list again before drawing; otherwise the data stored once by LoadRaw
// is reused.
void RawDraw(bool streamed)
{
    Peer& gl = S().gl;
    GLint program = 0;
    gl.getIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.useProgram(gl.program);
    gl.bindVertexArray(streamed ? gl.streamVao : gl.staticVao);
    if (streamed) {
        // Binding a vertex array does not restore GL_ARRAY_BUFFER, so the upload target is named
        // explicitly.
        gl.bindBuffer(GL_ARRAY_BUFFER, gl.streamBuffer);
        gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(S().vertices.size() * sizeof(Vertex)),
                      S().vertices.data(), GL_STREAM_DRAW);
    }
    gl.drawArrays(GL_TRIANGLES, 0, Vertices);
    gl.finish();
    // The device keeps its own program and vertex arrays bound for its draws.
    gl.bindVertexArray(0);
    gl.useProgram(static_cast<GLuint>(program));
}

void RawFrame() { RawDraw(true); }
void StaticFrame() { RawDraw(false); }

void BM_VertexBuffer_WriteAndSubmit10000Quads(benchmark::State& state)
{
    // Builds the shared state before the loop, keeping set-up out of the first timed iteration.
    S();
    for (auto _ : state) EngineFrame();
    // Measured outside the timed loop; a value of 1.5 means the engine's best frame took half as
    // long again as GL's.
    state.counters["vs_raw_gl"] = BestSeconds(10, EngineFrame) / BestSeconds(10, RawFrame);
}

void BM_VertexBuffer_SubmitFrozen10000Quads(benchmark::State& state)
{
    S();
    for (auto _ : state) FrozenFrame();
    state.counters["frozen_vs_static_vbo"] = BestSeconds(10, FrozenFrame) / BestSeconds(10, StaticFrame);
}

void BM_RawGl_BufferDataAndDraw10000Quads(benchmark::State& state)
{
    S();
    for (auto _ : state) RawFrame();
}

BENCHMARK(BM_VertexBuffer_WriteAndSubmit10000Quads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VertexBuffer_SubmitFrozen10000Quads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawGl_BufferDataAndDraw10000Quads)->Unit(benchmark::kMillisecond);

} // namespace
