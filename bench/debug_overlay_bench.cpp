// The debug overlay's drawing backend against Dear ImGui's own OpenGL 3
// backend, both drawing the same draw data (the menu bar with the FPS and log
// windows open over a full log) on the offscreen device, GPU work finished
// in each pass. "vs_imgui_gl3" is the overlay's time divided by the peer's,
// measured in the same run (target: at most 2).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <memory>
#include <vector>

#include "bench/BestOf.h"
#include "bench/OffscreenDevice.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Debug/DebugOverlay.h"
#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_Log.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/Graphics_API/Graphics_Present.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"

namespace {

constexpr int32_t Width = 1280;
constexpr int32_t Height = 720;

struct Setup {
    std::unique_ptr<HostGfxSystem> system;
    ImDrawData* ours = nullptr;
    ImDrawData peer;
    std::vector<ImDrawList*> peerLists;
    void (*finish)() = nullptr;

    Setup()
    {
        system = OpenBenchDevice(Width, Height);
        DebugOverlay_SetSettingsFile(nullptr);
        DebugOverlay_WindowMask = DebugOverlay_ShownBit | DebugOverlay_FPSBit | DebugOverlay_LogBit;
        for (int i = 0; i < 400; ++i) DebugOverlay_CaptureLogText("a line of the log that the console window shows\n");
        // The FPS window appears from its sixth frame on.
        for (int frame = 0; frame < 10; ++frame) {
            GR_StartFrame();
            GR_D3D_EndFrame();
        }
        // The last frame's draw data stays valid until the next frame starts.
        ours = ImGui::GetDrawData();

        ImGuiIO& io = ImGui::GetIO();
        void* const rendererData = io.BackendRendererUserData;
        const char* const rendererName = io.BackendRendererName;
        const ImTextureID ourFont = io.Fonts->TexID;
        io.BackendRendererUserData = nullptr;
        ImGui_ImplOpenGL3_Init("#version 330 core");
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        const ImTextureID peerFont = io.Fonts->TexID;
        io.Fonts->SetTexID(ourFont);
        peer = *ours;
        for (int l = 0; l < ours->CmdListsCount; ++l) {
            ImDrawList* copy = ours->CmdLists[l]->CloneOutput();
            for (ImDrawCmd& cmd : copy->CmdBuffer) {
                if (cmd.TextureId == ourFont) cmd.TextureId = peerFont;
            }
            peerLists.push_back(copy);
        }
        peer.CmdLists = peerLists.data();
        // The peer keeps its renderer data; ours is put back for our passes.
        peerData = io.BackendRendererUserData;
        ourData = rendererData;
        ourName = rendererName;
        finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }

    void* peerData = nullptr;
    void* ourData = nullptr;
    const char* ourName = nullptr;
};

Setup& S()
{
    static Setup setup;
    return setup;
}

void OverlayPass()
{
    Setup& s = S();
    ImGui::GetIO().BackendRendererUserData = s.ourData;
    DebugOverlay_RenderDrawData(s.ours);
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

void PeerPass()
{
    Setup& s = S();
    ImGui::GetIO().BackendRendererUserData = s.peerData;
    ImGui_ImplOpenGL3_RenderDrawData(&s.peer);
    s.finish();
}

void BM_DebugOverlay_RenderDrawData(benchmark::State& state)
{
    S();
    for (auto _ : state) OverlayPass();
    state.counters["vertices"] = S().ours->TotalVtxCount;
    state.counters["vs_imgui_gl3"] = BestSeconds(20, OverlayPass) / BestSeconds(20, PeerPass);
}

void BM_ImGuiOpenGL3_RenderDrawData(benchmark::State& state)
{
    S();
    for (auto _ : state) PeerPass();
}

BENCHMARK(BM_DebugOverlay_RenderDrawData)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImGuiOpenGL3_RenderDrawData)->Unit(benchmark::kMicrosecond);

} // namespace
