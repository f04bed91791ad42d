// draw_text of 2,000 glyphs (40 lines of 50) with a FreeType font whose
// glyphs are already in its cache, against the same quads written straight
// into the batch, measured in the same run on the offscreen device, each
// frame waiting for the device. The text benchmark reports "vs_direct": its
// best time divided by the direct writes' (target: at most 2).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "engine/Files/Font/Font_Class.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Text.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/RunnerState.h"

namespace {

// A single Setup, built on the first call to S(), opens the device, loads the font, draws the text
// once and then works out each glyph's rectangle on screen and in the texture. TextDraws sends the
// string through the engine's text call, while DirectQuads copies the stored rectangles into the
// batch. Both finish with the same EndFrame, so the ratio compares the cost of producing the
// vertices with equal submission and waiting on each side.
constexpr int32_t Side = 1024;
constexpr int32_t Lines = 40;
constexpr int32_t PerLine = 50;

// Batch memory is written through this struct, so field order and size must match
// VertexFormat_Textured: 24 bytes, with texture coordinates first, then colour, then position.
struct Vertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

struct Quad {
    float x, y, w, h, u0, v0, u1, v1;
};

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    std::string text;
    CFontQV* font = nullptr;
    NativeTexture* page = nullptr;
    std::vector<Quad> quads; // what draw_text writes, for the direct side

    Setup()
    {
        RunnerState_MarkMainThread();
        system = OpenBenchDeviceInFrame(Side, Side);
        Font_Init();
        const int32_t index = Font_Add("DejaVuSans", 12, false, false, 32, 127);
        font = Font_Get(index);
        GR_Text_SetFont(index);
        const std::string line = "The quick brown fox jumps over the lazy dog 0123456";
        // The literal has 51 characters and is cut to 50. Newlines go between lines only, so the
        // text does not end with an empty one.
        for (int32_t i = 0; i < Lines; ++i) text += line.substr(0, PerLine) + (i + 1 < Lines ? "\n" : "");
        GR_Text_Draw(0, 0, text.c_str(), -1, -1); // warms the cache
        EndFrame();
        page = GR_Texture_GetNative(font->GetTextureId());
        // The quads of each glyph, as the font lays them out.
        const TextureSlot* slot = GR_Texture_Get(font->GetTextureId());
        const int32_t lineHeight = font->GetLineHeight();
        for (int32_t l = 0; l < Lines; ++l) {
            // The pen returns to the left edge for each line, and -1 tells KerningAfter that no
            // character comes before.
            float x = 0;
            int32_t previous = -1;
            for (int32_t i = 0; i < PerLine; ++i) {
                const auto c = static_cast<uint32_t>(static_cast<unsigned char>(line[static_cast<size_t>(i)]));
                const FontGlyph* g = font->GetGlyph(c, false);
                // Kerning moves the pen before the quad is placed, so it shifts this glyph and all
                // later ones on the line.
                x += static_cast<float>(g->KerningAfter(previous));
                previous = static_cast<int32_t>(c);
                // A glyph without area gets no quad but still advances the pen. If the 9 spaces in
                // a line are such glyphs, 41 quads a line remain, 1640 in all.
                if (g->w * g->h > 0) {
                    // The rectangle grows by one texel on every side: a glyph at (20, 30) of 8 by
                    // 10 is taken from (19, 29) as 10 by 12. The screen position below also moves
                    // by -1, which keeps the glyph itself in place.
                    const float tx = g->x - 1.0f, ty = g->y - 1.0f, tw = g->w + 2.0f, th = g->h + 2.0f;
                    quads.push_back({x + g->offset - 1.0f, static_cast<float>(l * lineHeight) + g->yoffset - 1.0f, tw, th,
                                     tx * slot->invWidth, ty * slot->invHeight, (tx + tw) * slot->invWidth,
                                     (ty + th) * slot->invHeight});
                }
                x += static_cast<float>(g->shift);
            }
        }
    }

    static void EndFrame()
    {
        // The flush comes before Finish so that the wait covers this frame's draws; without the
        // wait, a pass could end with work still queued on the device.
        GR_Batch_Flush();
        GR_D3D_Device->Finish();
        GR_Batch_EndFrame();
    }
};

Setup& S()
{
    static Setup setup;
    return setup;
}

void TextDraws()
{
    GR_Text_Draw(0, 0, S().text.c_str(), -1, -1);
    Setup::EndFrame();
}

void DirectQuads()
{
    Setup& s = S();
    for (const Quad& q : s.quads) {
        // Each quad asks for its own six vertices, so the direct side pays one batch call per
        // visible glyph.
        auto* v = static_cast<Vertex*>(GR_Batch_AllocVertices(Primitive_TriangleList, s.page, VertexFormat_Textured, 6));
        v[0] = {q.u0, q.v0, 0xFFFFFFFFu, q.x, q.y, 0};
        v[1] = {q.u1, q.v0, 0xFFFFFFFFu, q.x + q.w, q.y, 0};
        v[2] = {q.u1, q.v1, 0xFFFFFFFFu, q.x + q.w, q.y + q.h, 0};
        // The two triangles share the diagonal from corner 0 to corner 2, so those corners are
        // repeated in place of using an index buffer.
        v[3] = v[2];
        v[4] = {q.u0, q.v1, 0xFFFFFFFFu, q.x, q.y + q.h, 0};
        v[5] = v[0];
    }
    Setup::EndFrame();
}

void BM_DrawText_2000_Glyphs(benchmark::State& state)
{
    for (auto _ : state) TextDraws();
    // Read after the loop, so the count takes in its draws; a value that grows with the iterations
    // would mean glyphs are being rendered again.
    state.counters["glyph_renders"] = static_cast<double>(S().font->Cache().renders);
    // By now the loop has built the Setup, so neither side's timing includes it.
    state.counters["vs_direct"] = BestSeconds(10, TextDraws) / BestSeconds(10, DirectQuads);
}

void BM_Direct_Glyph_Quads(benchmark::State& state)
{
    for (auto _ : state) DirectQuads();
}

BENCHMARK(BM_DrawText_2000_Glyphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct_Glyph_Quads)->Unit(benchmark::kMillisecond);

} // namespace
