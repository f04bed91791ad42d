// The overlay's drawing backend on a real device (the offscreen surface):
// the same draw data drawn by the backend and by the library's own OpenGL 3
// backend into a second framebuffer, the scale, a zero-sized display and the
// screen-drawing bracket leaving the render state as they found it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_Gui.h"
#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/IO/InputState.h"
#include "tests/engine/Files/Graphics_API/graphics_test_support.h"

namespace {

using namespace gfx_test;

// The few OpenGL entry points the peer's framebuffer needs.
struct PeerGl {
    using GenFn = void (*)(int, unsigned*);
    using BindFn = void (*)(unsigned, unsigned);
    using TexImageFn = void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
    using AttachFn = void (*)(unsigned, unsigned, unsigned, unsigned, int);
    using ViewportFn = void (*)(int, int, int, int);
    using ClearColorFn = void (*)(float, float, float, float);
    using ClearFn = void (*)(unsigned);
    using ReadFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
    using GetIntFn = void (*)(unsigned, int*);
    using DeleteFn = void (*)(int, const unsigned*);
    using EnableFn = void (*)(unsigned);

    // These pointers have no value until Load has filled them, and each type must match the OpenGL
    // function it is cast from, as the casts hide any mismatch.
    GenFn genFramebuffers, genTextures;
    BindFn bindFramebuffer, bindTexture;
    TexImageFn texImage2D;
    AttachFn framebufferTexture2D;
    ViewportFn viewport;
    ClearColorFn clearColor;
    ClearFn clear;
    ReadFn readPixels;
    GetIntFn getIntegerv;
    DeleteFn deleteFramebuffers, deleteTextures;
    EnableFn disable;

    bool Load()
    {
        // The lookup needs a current OpenGL context, so Load may run only after the fixture has
        // started the device.
        auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        genFramebuffers = reinterpret_cast<GenFn>(get("glGenFramebuffers"));
        genTextures = reinterpret_cast<GenFn>(get("glGenTextures"));
        bindFramebuffer = reinterpret_cast<BindFn>(get("glBindFramebuffer"));
        bindTexture = reinterpret_cast<BindFn>(get("glBindTexture"));
        texImage2D = reinterpret_cast<TexImageFn>(get("glTexImage2D"));
        framebufferTexture2D = reinterpret_cast<AttachFn>(get("glFramebufferTexture2D"));
        viewport = reinterpret_cast<ViewportFn>(get("glViewport"));
        clearColor = reinterpret_cast<ClearColorFn>(get("glClearColor"));
        clear = reinterpret_cast<ClearFn>(get("glClear"));
        readPixels = reinterpret_cast<ReadFn>(get("glReadPixels"));
        getIntegerv = reinterpret_cast<GetIntFn>(get("glGetIntegerv"));
        deleteFramebuffers = reinterpret_cast<DeleteFn>(get("glDeleteFramebuffers"));
        deleteTextures = reinterpret_cast<DeleteFn>(get("glDeleteTextures"));
        disable = reinterpret_cast<EnableFn>(get("glDisable"));
        // Succeeds only when every pointer was found, so a test that asserts the result can call
        // them without checking each one.
        return genFramebuffers && genTextures && bindFramebuffer && bindTexture && texImage2D &&
               framebufferTexture2D && viewport && clearColor && clear && readPixels && getIntegerv &&
               deleteFramebuffers && deleteTextures && disable;
    }
};

// The trailing underscore keeps these names apart from the macros that OpenGL headers define under
// the same names.
constexpr unsigned GL_FRAMEBUFFER_ = 0x8D40, GL_FRAMEBUFFER_BINDING_ = 0x8CA6, GL_TEXTURE_2D_ = 0x0DE1,
                   GL_RGBA_ = 0x1908, GL_RGBA8_ = 0x8058, GL_UNSIGNED_BYTE_ = 0x1401, GL_COLOR_ATTACHMENT0_ = 0x8CE0,
                   GL_COLOR_BUFFER_BIT_ = 0x4000, GL_TEXTURE_BINDING_2D_ = 0x8069, GL_SCISSOR_TEST_ = 0x0C11;

// The engine's frame and the peer's framebuffer both use this size, so their pixels can be
// compared one for one.
constexpr int32_t Width = 320;
constexpr int32_t Height = 240;
// The peer clears its framebuffer to the same three values, divided by 255. The two have to be
// changed together, or every untouched pixel would count as a difference.
constexpr uint32_t Background = Rgba(30, 60, 90);

class OverlayBackend : public GraphicsTest {
protected:
    // The device has to exist before the overlay is reset, and TearDown goes the other way round:
    // the overlay's state is dropped while the device is still there.
    void SetUp() override
    {
        Start(Width, Height, 0);
        DebugOverlay_SetSettingsFile(nullptr);
        DebugOverlay_ResetState();
    }
    void TearDown() override
    {
        DebugOverlay_ResetState();
        GraphicsTest::TearDown();
    }

    // Opens the renderer's frame (and with it a library frame) over the
    // background.
    void OpenFrame()
    {
        GR_StartFrame();
        GR_SetViewport(0, 0, Width, Height);
        GR_SetViewArea(0.0f, 0.0f, static_cast<float>(Width), static_cast<float>(Height), 0.0f);
        GR_ClearTarget(Background, 1.0f, 0, 7);
        ASSERT_TRUE(DebugOverlay_GuiFrameOpen());
        // The library's context outlives a test: its scale is set as the
        // overlay's own drawing sets it, from the settings SetUp reset.
        ImGui::GetIO().DisplayFramebufferScale = ImVec2(DebugOverlay_Settings.scale, DebugOverlay_Settings.scale);
    }

    std::vector<uint32_t> ReadEngineFrame()
    {
        // Quads may still wait in the batch. Without the flush the texture would be read before
        // they are drawn.
        GR_Batch_Flush();
        NativeTexture* frame = GR_FrameBufferTexture();
        std::vector<uint32_t> pixels(static_cast<size_t>(frame->width) * frame->height, 0);
        EXPECT_TRUE(GR_D3D_Device->ReadTexture(NativeTexture_DeviceTexture(frame), 0, 0, frame->width, frame->height,
                                               pixels.data()));
        return pixels;
    }

    // A frame with text, a button, a clipped scrolling child, lines, a
    // rounded frame and one list of more than 65,536 vertices (so its
    // commands carry vertex offsets and exceed one batch).
    static void BuildFixedFrame()
    {
        // Position and size are set outright, so the picture does not depend on a layout left by
        // an earlier test in the same library context.
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(200, 150));
        ImGui::Begin("Fixed");
        ImGui::Text("Lanternhop %d", 42);
        ImGui::Button("Press");
        ImGui::BeginChild("scroll", ImVec2(0, 60), true);
        for (int i = 0; i < 20; ++i) ImGui::Text("line %02d of the clipped child", i);
        ImGui::EndChild();
        ImGui::End();
        ImDrawList* background = ImGui::GetBackgroundDrawList();
        // Each unrounded rectangle takes 4 vertices and 6 indices, so 18,000 of them give 72,000
        // vertices and 108,000 indices in one list. They fill 80 columns by 200 rows; the count
        // makes 225 rows, and the last 25 fall on the first ones again.
        for (int i = 0; i < 18000; ++i) {
            const float x = 220.0f + static_cast<float>(i % 80);
            const float y = 20.0f + static_cast<float>((i / 80) % 200);
            background->AddRectFilled(ImVec2(x, y), ImVec2(x + 1, y + 1), IM_COL32(i % 255, 200, 100, 255));
        }
        background->AddLine(ImVec2(0, 230), ImVec2(310, 180), IM_COL32(255, 255, 0, 255), 2.0f);
        // The alpha of 200 and the rounded corners bring blending and smoothed edges into the
        // comparison.
        background->AddRect(ImVec2(5, 170), ImVec2(150, 220), IM_COL32(255, 0, 255, 200), 8.0f, 0, 3.0f);
    }
};

// Pixels on an edge of the reference picture may differ by a rasteriser's
// rounding; everywhere else the two backends agree within 1/255.
TEST_F(OverlayBackend, DrawsWhatTheLibrarysOwnOpenGL3BackendDraws)
{
    OpenFrame();
    BuildFixedFrame();
    ImDrawData* data = DebugOverlay_GuiRender();
    ASSERT_NE(data, nullptr);
    // Measures the draw data before comparing pictures. If a change to the fixture no longer
    // produced vertex offsets or an oversized command, the comparison would pass without touching
    // those paths, so the two assertions stop the test.
    int64_t maxVtxOffset = 0;
    int64_t largestCommand = 0;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        for (const ImDrawCmd& cmd : data->CmdLists[l]->CmdBuffer) {
            maxVtxOffset = std::max<int64_t>(maxVtxOffset, cmd.VtxOffset);
            largestCommand = std::max<int64_t>(largestCommand, cmd.ElemCount);
        }
    }
    ASSERT_GT(maxVtxOffset, 0) << "the fixture should need vertex offsets";
    ASSERT_GT(largestCommand, GR_Batch_MaxVertices()) << "the fixture should exceed one batch";
    // The engine draws first because the commands are changed below to carry the peer's font
    // texture, which means nothing to the engine's renderer.
    DebugOverlay_RenderDrawData(data);
    const std::vector<uint32_t> ours = ReadEngineFrame();

    // The peer: the library's OpenGL 3 backend with its own font texture.
    PeerGl gl;
    ASSERT_TRUE(gl.Load());
    ImGuiIO& io = ImGui::GetIO();
    // The library context has room for one renderer backend. The engine's entries are kept here
    // and put back after the peer has shut down; the user pointer must be null, as the peer's Init
    // asserts that no backend is installed.
    void* const rendererData = io.BackendRendererUserData;
    const char* const rendererName = io.BackendRendererName;
    const ImTextureID ourFont = io.Fonts->TexID;
    io.BackendRendererUserData = nullptr;
    ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
    ASSERT_TRUE(ImGui_ImplOpenGL3_CreateDeviceObjects());
    // Creating the device objects builds the peer's own font texture and stores it in the atlas,
    // so the engine's id had to be read before and the peer's can be read only now.
    const ImTextureID peerFont = io.Fonts->TexID;
    // The commands recorded the engine's font id when the frame was built. Changing the atlas does
    // not reach them, so each one that uses that id is switched by hand.
    for (int l = 0; l < data->CmdListsCount; ++l) {
        for (ImDrawCmd& cmd : data->CmdLists[l]->CmdBuffer) {
            if (cmd.TextureId == ourFont) cmd.TextureId = peerFont;
        }
    }
    // The engine's renderer does not know of these direct OpenGL calls. The bindings are noted
    // here and restored after the read, so that what it believes to be bound still is.
    int previousFramebuffer = 0;
    int previousTexture = 0;
    gl.getIntegerv(GL_FRAMEBUFFER_BINDING_, &previousFramebuffer);
    gl.getIntegerv(GL_TEXTURE_BINDING_2D_, &previousTexture);
    unsigned texture = 0;
    unsigned framebuffer = 0;
    gl.genTextures(1, &texture);
    gl.bindTexture(GL_TEXTURE_2D_, texture);
    gl.texImage2D(GL_TEXTURE_2D_, 0, GL_RGBA8_, Width, Height, 0, GL_RGBA_, GL_UNSIGNED_BYTE_, nullptr);
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER_, framebuffer);
    gl.framebufferTexture2D(GL_FRAMEBUFFER_, GL_COLOR_ATTACHMENT0_, GL_TEXTURE_2D_, texture, 0);
    gl.viewport(0, 0, Width, Height);
    // A scissor rectangle left on by the engine's drawing would limit the clear to a part of the
    // framebuffer.
    gl.disable(GL_SCISSOR_TEST_);
    gl.clearColor(30 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1.0f);
    gl.clear(GL_COLOR_BUFFER_BIT_);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    std::vector<uint32_t> peer(static_cast<size_t>(Width) * Height, 0);
    gl.readPixels(0, 0, Width, Height, GL_RGBA_, GL_UNSIGNED_BYTE_, peer.data());
    gl.bindFramebuffer(GL_FRAMEBUFFER_, static_cast<unsigned>(previousFramebuffer));
    gl.bindTexture(GL_TEXTURE_2D_, static_cast<unsigned>(previousTexture));
    gl.deleteFramebuffers(1, &framebuffer);
    gl.deleteTextures(1, &texture);
    // Shutdown deletes the peer's font texture and clears the backend entries, so the engine's
    // values can only be put back after it.
    ImGui_ImplOpenGL3_Shutdown();
    io.BackendRendererUserData = rendererData;
    io.BackendRendererName = rendererName;
    io.Fonts->SetTexID(ourFont);

    // The peer's rows come bottom-up.
    auto peerAt = [&](int32_t x, int32_t y) { return peer[static_cast<size_t>(Height - 1 - y) * Width + x]; };
    auto ourAt = [&](int32_t x, int32_t y) { return ours[static_cast<size_t>(y) * Width + x]; };
    // Compares the three colour channels one by one and leaves alpha out. With a tolerance of 1,
    // channel values of 30 and 31 count as equal and 30 and 32 do not.
    auto differs = [](uint32_t a, uint32_t b, uint32_t tolerance) {
        for (int shift = 0; shift < 24; shift += 8) {
            const int32_t d = static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF);
            if (static_cast<uint32_t>(std::abs(d)) > tolerance) return true;
        }
        return false;
    };
    // A pixel lies on an edge when one of its up to eight neighbours in the peer's picture has
    // another colour. Only the peer is asked, so a wrong shape drawn by the engine cannot excuse
    // itself; neighbours outside the picture are skipped.
    auto onEdge = [&](int32_t x, int32_t y) {
        const uint32_t c = peerAt(x, y);
        for (int32_t dy = -1; dy <= 1; ++dy) {
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t nx = x + dx;
                const int32_t ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= Width || ny >= Height) continue;
                if (differs(peerAt(nx, ny), c, 1)) return true;
            }
        }
        return false;
    };
    int32_t drawn = 0;
    int32_t inside = 0;
    int32_t edges = 0;
    for (int32_t y = 0; y < Height; ++y) {
        for (int32_t x = 0; x < Width; ++x) {
            if (differs(peerAt(x, y), Background, 1)) ++drawn;
            if (!differs(ourAt(x, y), peerAt(x, y), 1)) continue;
            if (onEdge(x, y)) ++edges;
            else ++inside;
        }
    }
    // Of 76,800 pixels the peer must have changed more than 7,680, so two blank pictures cannot
    // pass as equal. Away from edges no difference is allowed, and on edges there must be fewer
    // than 1,536.
    EXPECT_GT(drawn, Width * Height / 10) << "the peer drew too little to compare";
    EXPECT_EQ(inside, 0);
    EXPECT_LT(edges, Width * Height / 50);
}

TEST_F(OverlayBackend, ScaleTwoHalvesTheDisplayAndTheMouse)
{
    OpenFrame(); // the library's context exists from here
    // The scale is changed after the frame was opened, so only the input fed below sees it at
    // first. The mouse position is posted, taken over by IO_StartStep and then read by the
    // overlay, in that order; (200, 100) becomes (100, 50).
    DebugOverlay_Settings.scale = 2.0f;
    IO_SetMessageMousePosition(200, 100);
    IO_StartStep();
    DebugOverlay_FeedInput();
    const ImGuiIO& io = ImGui::GetIO();
    EXPECT_FLOAT_EQ(io.DisplaySize.x, Width / 2.0f);
    EXPECT_FLOAT_EQ(io.DisplaySize.y, Height / 2.0f);
    EXPECT_FLOAT_EQ(io.MousePos.x, 100.0f);
    EXPECT_FLOAT_EQ(io.MousePos.y, 50.0f);
    // Drawn at scale 2, a window at (10, 10) of the display lands at (20, 20).
    ImGui::SetNextWindowPos(ImVec2(10, 10));
    ImGui::SetNextWindowSize(ImVec2(40, 30));
    ImGui::Begin("Scaled", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoDecoration);
    ImGui::End();
    // OpenFrame stored the framebuffer scale from the settings as they were before this test
    // changed them, so it has to be set again before drawing.
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(2.0f, 2.0f);
    DebugOverlay_RenderDrawData(DebugOverlay_GuiRender());
    const std::vector<uint32_t> pixels = ReadEngineFrame();
    auto at = [&](int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * Width + x]; };
    // The 40 by 30 window covers x from 20 to 100 and y from 20 to 80 once doubled. Columns 18 and
    // 102 lie just outside and 40 and 95 inside; a window drawn without the scale would end at x =
    // 50, and one with only its position scaled at 60.
    EXPECT_EQ(at(18, 40), Background);
    EXPECT_NE(at(40, 40), Background);
    EXPECT_NE(at(95, 75), Background);
    EXPECT_EQ(at(102, 75), Background);
}

// Everything a bracket may touch: render states, matrices, viewport, scissor.
struct StateSnapshot {
    uint32_t states[RenderState_Count];
    float matrices[3][16];
    int32_t viewport[4];
    int32_t scissor[4];

    static StateSnapshot Take()
    {
        // The snapshot is cleared first and then filled from the engine's own getters, so it shows
        // the state as the renderer tracks it.
        StateSnapshot s{};
        for (int32_t i = 0; i < RenderState_Count; ++i) s.states[i] = RenderStateManager::GetState(i);
        for (int32_t m = 0; m < 3; ++m) GR_Matrix_Get(m, s.matrices[m]);
        GR_GetViewport(s.viewport);
        GR_GetScissor(s.scissor);
        return s;
    }
    // Compares raw bytes, which works because every member is an array of 4-byte values and leaves
    // no padding. Matrices must therefore match bit for bit; a value that is merely close counts
    // as changed.
    bool operator==(const StateSnapshot& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

TEST_F(OverlayBackend, AZeroSizedDisplayDrawsNothingAndScreenDrawingRestoresWhatItTouched)
{
    OpenFrame();
    // A state unlike the bracket's own.
    RenderStateManager::SetState(RS_ZEnable, 1);
    // Depth test, culling and blending get the opposite of what the bracket sets, so a bracket
    // that fails to restore one of them cannot go unnoticed.
    RenderStateManager::SetState(RS_CullMode, 2);
    RenderStateManager::SetState(RS_Lighting, 1);
    RenderStateManager::SetState(RS_FogEnable, 1);
    RenderStateManager::SetState(RS_AlphaBlendEnable, 0);
    GR_SetViewport(4, 2, 20, 10);
    GR_SetScissor(5, 3, 6, 4);
    const StateSnapshot before = StateSnapshot::Take();
    // Equal states do not prove that every push had its pop, so the depth of the state stack is
    // compared separately at the end.
    const int32_t depth = RenderStateManager::StackCount();

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::Begin("Minimised");
    ImGui::End();
    ImDrawData* data = DebugOverlay_GuiRender();
    // Zeroing the size in finished draw data stands for a minimised window: the commands are still
    // there, yet no batch may be counted and no state changed.
    data->DisplaySize = ImVec2(0, 0);
    const uint32_t batches = DebugOverlay_FrameStats.vertexBatches;
    DebugOverlay_RenderDrawData(data);
    EXPECT_EQ(DebugOverlay_FrameStats.vertexBatches, batches);
    EXPECT_TRUE(StateSnapshot::Take() == before);

    ScreenDraw_Begin();
    EXPECT_EQ(RenderStateManager::GetState(RS_ZEnable), 0u);
    EXPECT_EQ(RenderStateManager::GetState(RS_CullMode), 0u);
    EXPECT_EQ(RenderStateManager::GetState(RS_AlphaBlendEnable), 1u);
    // Draws inside the bracket, so the restore is checked after real drawing and not just after an
    // empty begin and end.
    Quad24(0, 0, 4, 4, Rgba(255, 255, 255));
    ScreenDraw_End();
    EXPECT_TRUE(StateSnapshot::Take() == before);
    EXPECT_EQ(RenderStateManager::StackCount(), depth);
}

} // namespace
