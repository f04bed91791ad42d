// The overlay's backend for Dear ImGui: set-up, fonts, the font texture, the
// frame's input through the 1.86 input fields, and the draw data drawn
// through the engine's 2D batch.

#include "engine/Files/Debug/DebugOverlay_Backend.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"
#include "engine/Files/Debug/DebugOverlay_Input.h"
#include "engine/Files/Debug/DebugOverlay_Keys.h"
#include "engine/Files/Debug/DebugOverlay_Log.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Sprite/ImageDecode.h"

namespace {

// Used when the frame's delta time is not yet known: the library refuses a
// frame of no time.
constexpr float FallbackDeltaTime = 1.0f / 60.0f;
// The embedded image that stands behind screen drawing.
constexpr int32_t ScreenTextureImage = 15;
// Side of the fallback texture in pixels: 4 by 4 pixels of four bytes make 64 bytes.
constexpr int32_t WhiteSide = 4;

// Render states the bracket and the overlay's drawing remember and restore.
constexpr int32_t RememberedStates[] = {RS_ZEnable, RS_CullMode, RS_Lighting, RS_FogEnable};

// A font waiting for MergeQueuedFonts. It owns its bytes until the merge moves them to
// Backend::fontBytes; a request that is skipped frees them when the queue is cleared.
struct FontGlyphRequest {
    std::unique_ptr<uint8_t[]> bytes;
    int32_t byteCount;
    int32_t pixelSize;
    int32_t rangeKind;
};

// ImGui's IO holds the address of this record as the renderer's user data, so it lives inside the
// file-wide backend object and must not move.
struct RendererData {
    NativeTexture* fontTexture = nullptr;
};

// What a bracket saves and puts back.
struct SavedDrawState {
    // The three matrices are saved and restored together, since the engine takes them in one call.
    float world[16];
    float view[16];
    float projection[16];
    int32_t viewport[4];
    int32_t scissor[4];
    // Entry i belongs to RememberedStates[i]; saving and restoring walk the list in the same
    // order.
    uint32_t states[std::size(RememberedStates)];
};

// All state of the backend. Overlay drawing and screen drawing have a save slot each, so drawing
// the overlay while a screen bracket is open leaves the bracket's saved state intact.
struct Backend {
    bool initialised = false;
    // Only the address matters: it gives ImGui a platform user data pointer that is not null.
    uint8_t platformUserData = 0;
    RendererData renderer;
    NativeTexture* screenTexture = nullptr;
    std::vector<FontGlyphRequest> queue; // oldest first
    // Merged fonts' bytes: the atlas reads them again at every rebuild.
    std::vector<std::unique_ptr<uint8_t[]>> fontBytes;
    // Copies of ImGui's requests, taken by DebugOverlay_NoteCaptureRequests, so the answers stay
    // the same until it is called again.
    bool wantsKeyboard = false;
    bool wantsMouse = false;
    const char* settingsFile = "imgui.ini";
    // Tells a name set to null, which turns the settings file off, from a name that was never set,
    // which leaves ImGui's default in place.
    bool settingsFileSet = false;
    SavedDrawState drawSaved;
    SavedDrawState screenSaved;
    bool screenOpen = false;
};

Backend B;

// Pairs of first and last character, both included, ended by a zero. ImGui keeps the pointer and
// reads the ranges again at each atlas build, so these arrays must live as long as the fonts.
const ImWchar GreekRanges[] = {0x0020, 0x00FF, 0x0370, 0x03FF, 0};
const ImWchar VietnameseRanges[] = {0x0020, 0x00FF, 0x0102, 0x0103, 0x0110, 0x0111, 0x0128, 0x0129, 0x0168,
                                    0x0169, 0x01A0, 0x01A1, 0x01AF, 0x01B0, 0x1EA0, 0x1EF9, 0};

// The built-in ranges come from the atlas and, like the arrays above, stay valid after the call.
// An unknown kind falls back to the default range and is no error.
const ImWchar* GlyphRanges(ImFontAtlas* atlas, int32_t kind)
{
    switch (kind) {
    case 0: return GreekRanges;
    case 1: return atlas->GetGlyphRangesKorean();
    case 2: return atlas->GetGlyphRangesJapanese();
    case 3: return atlas->GetGlyphRangesChineseFull();
    case 4: return atlas->GetGlyphRangesChineseSimplifiedCommon();
    case 5: return atlas->GetGlyphRangesCyrillic();
    case 6: return atlas->GetGlyphRangesThai();
    case 7: return VietnameseRanges;
    default: return atlas->GetGlyphRangesDefault();
    }
}

// ---- the 1.86 input fields --------------------------------------------------------

// The library's own key list, each looked up in KeysDown[] at our key's index.
void MapLibraryKeys(ImGuiIO& io)
{
    // The letters rely on the engine's key values running on from A without gaps: V is A + 21.
    const struct {
        ImGuiKey library;
        OverlayKey ours;
    } keys[] = {
        {ImGuiKey_Tab, OverlayKey_Tab},
        {ImGuiKey_LeftArrow, OverlayKey_LeftArrow},
        {ImGuiKey_RightArrow, OverlayKey_RightArrow},
        {ImGuiKey_UpArrow, OverlayKey_UpArrow},
        {ImGuiKey_DownArrow, OverlayKey_DownArrow},
        {ImGuiKey_PageUp, OverlayKey_PageUp},
        {ImGuiKey_PageDown, OverlayKey_PageDown},
        {ImGuiKey_Home, OverlayKey_Home},
        {ImGuiKey_End, OverlayKey_End},
        {ImGuiKey_Insert, OverlayKey_Insert},
        {ImGuiKey_Delete, OverlayKey_Delete},
        {ImGuiKey_Backspace, OverlayKey_Backspace},
        {ImGuiKey_Space, OverlayKey_Space},
        {ImGuiKey_Enter, OverlayKey_Enter},
        {ImGuiKey_Escape, OverlayKey_Escape},
        {ImGuiKey_A, static_cast<OverlayKey>(OverlayKey_A + 0)},
        {ImGuiKey_C, static_cast<OverlayKey>(OverlayKey_A + 2)},
        {ImGuiKey_V, static_cast<OverlayKey>(OverlayKey_A + 21)},
        {ImGuiKey_X, static_cast<OverlayKey>(OverlayKey_A + 23)},
        {ImGuiKey_Y, static_cast<OverlayKey>(OverlayKey_A + 24)},
        {ImGuiKey_Z, static_cast<OverlayKey>(OverlayKey_A + 25)},
    };
    for (int32_t& k : io.KeyMap) k = -1; // keypad Enter has no engine key
    // ImGui looks up KeysDown at the index stored here, and ApplyInput fills KeysDown by the same
    // engine key values; the two must agree.
    for (const auto& k : keys) io.KeyMap[k.library] = k.ours;
}

// Gamepad keys to the navigation inputs of 1.86 (Start, Back, the stick
// presses and the right stick have none there).
void SendNavInputs(ImGuiIO& io, const OverlayInputFrame& f)
{
    const struct {
        ImGuiNavInput input;
        OverlayKey key;
    } nav[] = {
        {ImGuiNavInput_Activate, OverlayKey_GamepadFaceDown},   {ImGuiNavInput_Cancel, OverlayKey_GamepadFaceRight},
        {ImGuiNavInput_Input, OverlayKey_GamepadFaceUp},        {ImGuiNavInput_Menu, OverlayKey_GamepadFaceLeft},
        {ImGuiNavInput_DpadLeft, OverlayKey_GamepadDpadLeft},   {ImGuiNavInput_DpadRight, OverlayKey_GamepadDpadRight},
        {ImGuiNavInput_DpadUp, OverlayKey_GamepadDpadUp},       {ImGuiNavInput_DpadDown, OverlayKey_GamepadDpadDown},
        {ImGuiNavInput_LStickLeft, OverlayKey_GamepadLStickLeft}, {ImGuiNavInput_LStickRight, OverlayKey_GamepadLStickRight},
        {ImGuiNavInput_LStickUp, OverlayKey_GamepadLStickUp},   {ImGuiNavInput_LStickDown, OverlayKey_GamepadLStickDown},
        {ImGuiNavInput_FocusPrev, OverlayKey_GamepadL1},        {ImGuiNavInput_FocusNext, OverlayKey_GamepadR1},
        {ImGuiNavInput_TweakSlow, OverlayKey_GamepadL2},        {ImGuiNavInput_TweakFast, OverlayKey_GamepadR2},
    };
    // Each input is written every time, so a released button goes back to 0. The values are only 0
    // or 1, even for the stick directions.
    for (const auto& n : nav) io.NavInputs[n.input] = f.keys[n.key] ? 1.0f : 0.0f;
}

// Copies one input frame into ImGui's IO. It has to run before ImGui starts its frame, which is
// when these fields are evaluated.
void ApplyInput(ImGuiIO& io, const OverlayInputFrame& f)
{
    io.DisplaySize = ImVec2(f.displayWidth, f.displayHeight);
    io.DeltaTime = f.deltaTime > 0.0f ? f.deltaTime : FallbackDeltaTime;
    io.MousePos = ImVec2(f.mouseX, f.mouseY);
    for (int32_t b = 0; b < 3; ++b) io.MouseDown[b] = f.mouseDown[b];
    io.MouseWheelH = f.wheelX;
    io.MouseWheel = f.wheelY;
    // When the reader sent no modifiers, the values of the last frame that did stay in force.
    if (f.modifiersSent) {
        io.KeyCtrl = f.ctrl;
        io.KeyShift = f.shift;
        io.KeyAlt = f.alt;
        io.KeySuper = f.super;
    }
    // Key 0 is left out. KeysDown has 512 entries in 1.86, so OverlayKey_Count must not go beyond
    // that.
    for (int32_t k = 1; k < OverlayKey_Count; ++k) io.KeysDown[k] = f.keys[k];
    // ImGui navigates by gamepad only while this flag and the NavEnableGamepad setting from
    // DebugOverlay_Init are both on, so clearing the flag is enough to stop it.
    if (f.hasGamepad) {
        io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
        SendNavInputs(io, f);
    } else {
        io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
    }
}

// ---- drawing -----------------------------------------------------------------------

void SaveDrawState(SavedDrawState* s)
{
    // Reads the current state without changing it. What is stored here is exactly what
    // RestoreDrawState puts back; a state added to the list is covered by both.
    GR_Matrix_Get(MATRIX_WORLD, s->world);
    GR_Matrix_Get(MATRIX_VIEW, s->view);
    GR_Matrix_Get(MATRIX_PROJECTION, s->projection);
    GR_GetViewport(s->viewport);
    GR_GetScissor(s->scissor);
    for (size_t i = 0; i < std::size(RememberedStates); ++i) {
        s->states[i] = RenderStateManager::GetState(RememberedStates[i]);
    }
}

void RestoreDrawState(const SavedDrawState& s)
{
    for (size_t i = 0; i < std::size(RememberedStates); ++i) {
        RenderStateManager::SetState(RememberedStates[i], s.states[i]);
    }
    // Blending is not among the remembered states and is switched on here; both callers pop the
    // state manager's own saved state right after.
    RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
    GR_Matrix_SetViewProjWorld(s.world, s.view, s.projection);
    // Setting the viewport resets the scissor, so the scissor goes second.
    GR_SetViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    GR_SetScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
}

void WindowSize(int32_t* w, int32_t* h)
{
    // Read from the device at each call, so a new window size takes effect at the next set-up.
    const GR_DeviceRecord& device = GR_Device();
    *w = device.displayWidth;
    *h = device.displayHeight;
}

// Writes one command's triangles; a command larger than one batch goes in
// pieces of whole triangles.
void DrawCommand(const ImDrawList* list, const ImDrawCmd& cmd, float scaleX, float scaleY)
{
    // The id is the pointer that DebugOverlay_CreateFontTexture gave to the atlas, or one passed
    // to ImGui by a caller; either way it must be a NativeTexture.
    auto* texture = static_cast<NativeTexture*>(cmd.TextureId);
    // Rounds the batch limit down to whole triangles: a limit of 1000 gives 999. It is never below
    // 3, so the loop always moves on.
    const int32_t piece = std::max(3, GR_Batch_MaxVertices() / 3 * 3);
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    const int64_t vertexCount = list->VtxBuffer.Size;
    const ImDrawIdx* indices = list->IdxBuffer.Data + cmd.IdxOffset;
    // Keeps the read inside the index buffer: with 1100 indices, an offset of 900 and a count of
    // 300, only 200 are drawn. A negative result skips the loop.
    const int64_t total = std::min<int64_t>(cmd.ElemCount, static_cast<int64_t>(list->IdxBuffer.Size) - cmd.IdxOffset);
    for (int64_t done = 0; done < total;) {
        const auto n = static_cast<int32_t>(std::min<int64_t>(piece, total - done));
        auto* out = static_cast<uint8_t*>(GR_Batch_AllocVertices(Primitive_TriangleList, texture, VertexFormat_Textured, n));
        // When the batch has no room to give, the rest of this command is dropped; the pieces
        // already written stay.
        if (out == nullptr) return;
        for (int32_t i = 0; i < n; ++i) {
            // Indices count from the command's own vertex offset, which is how ImGui addresses
            // large lists with small indices. One that points past the end takes vertex 0 instead.
            const int64_t at = static_cast<int64_t>(cmd.VtxOffset) + indices[done + i];
            const ImDrawVert& v = at < vertexCount ? vertices[at] : vertices[0];
            // A vertex is 24 bytes: two texture coordinates, the colour, then x, y and z. The
            // third float only holds the place of the colour, which is copied over it at byte 8 as
            // raw bits, without conversion.
            const float record[6] = {v.uv.x, v.uv.y, 0.0f, v.pos.x * scaleX, v.pos.y * scaleY, 0.0f};
            std::memcpy(out, record, sizeof record);
            std::memcpy(out + 8, &v.col, 4);
            out += 24;
        }
        done += n;
    }
}

} // namespace

// ---- set-up ------------------------------------------------------------------------------

bool DebugOverlay_IsInitialised() { return B.initialised; }

// Stores the pointer, not the text, and ImGui does the same, so the string must outlive the
// context. DebugOverlay_Init reads it once; a later call has no effect.
void DebugOverlay_SetSettingsFile(const char* name)
{
    B.settingsFile = name;
    B.settingsFileSet = true;
}

void DebugOverlay_Init()
{
    // Further calls do nothing, so the context and the log capture are set up once.
    if (B.initialised) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::StyleColorsDark();
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "imgui_impl_QV";
    io.BackendPlatformUserData = &B.platformUserData;
    io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors;
    io.BackendRendererName = "imgui_impl_qv_gfx";
    io.BackendRendererUserData = &B.renderer;
    // Lets ImGui put more than 65535 vertices in one list and give each command a vertex offset,
    // which DrawCommand adds.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    if (B.settingsFileSet) io.IniFilename = B.settingsFile;
    MapLibraryKeys(io);
    DebugOverlay_InstallLogCapture();
    // Set last: character input and the capture answers test this flag before they touch ImGui or
    // its results.
    B.initialised = true;
}

// ---- fonts -------------------------------------------------------------------------------

void DebugOverlay_AddFontGlyphs(uint8_t* bytes, int32_t byteCount, int32_t pixelSize, int32_t rangeKind)
{
    // Takes ownership at once, even of bytes that the merge will later reject. Only the queue is
    // touched, so a font can be added before the context exists.
    FontGlyphRequest request;
    request.bytes.reset(bytes);
    request.byteCount = byteCount;
    request.pixelSize = pixelSize;
    request.rangeKind = rangeKind;
    B.queue.push_back(std::move(request));
}

// Null until the texture has been made, and again after a failed creation;
// DebugOverlay_PrepareFrame then tries anew.
NativeTexture* DebugOverlay_FontTexture() { return B.renderer.fontTexture; }

// Asking for the pixels builds the atlas if that has not been done, with the default font when
// none was added. The old pointer is simply overwritten, which is why MergeQueuedFonts destroys
// the old texture first.
void DebugOverlay_CreateFontTexture()
{
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    NativeTexture* texture = nullptr;
    if (pixels != nullptr && width > 0 && height > 0) {
        // Computed in 64 bits, four bytes per pixel: an atlas of 512 by 256 takes 524288 bytes.
        const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
        texture = NativeTexture_CreateFromPixels(pixels, static_cast<uint32_t>(bytes), width, height, nullptr,
                                                 SurfaceFormat_RGBA8, NativeCreate_RawCopy);
    }
    B.renderer.fontTexture = texture;
    // Text and shapes recorded from now on carry this pointer as their texture id, so it has to
    // match fontTexture.
    io.Fonts->SetTexID(texture);
}

namespace {

// Empties the queue into ImGui's atlas and renews the texture after each font. It must run outside
// an ImGui frame, because the atlas is locked during one.
void MergeQueuedFonts()
{
    if (B.queue.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    // Newest first.
    for (auto it = B.queue.rbegin(); it != B.queue.rend(); ++it) {
        FontGlyphRequest& r = *it;
        // A request without data or with a size of zero or less is passed over; clearing the queue
        // frees it.
        if (r.bytes == nullptr || r.byteCount <= 0 || r.pixelSize <= 0) continue;
        ImFontConfig config;
        // Merging adds glyphs to the last font of the atlas and leaves those already there alone.
        // So the default font wins over a merged one, and a newer request wins over an older one
        // for the same character.
        config.MergeMode = true;
        // The bytes came from new[] and stay with the backend; otherwise the atlas would release
        // them with its own allocator.
        config.FontDataOwnedByAtlas = false;
        // A merge needs a font to merge into.
        if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
        // Moving the pointer leaves the bytes where they are, and growth of the vector moves only
        // pointers, so addresses handed to the atlas earlier stay good.
        B.fontBytes.push_back(std::move(r.bytes));
        io.Fonts->AddFontFromMemoryTTF(B.fontBytes.back().get(), r.byteCount, static_cast<float>(r.pixelSize),
                                       &config, GlyphRanges(io.Fonts, r.rangeKind));
        io.Fonts->Build();
        // The texture still shows the atlas from before the build, whose layout may have changed.
        // Pointer and id are cleared before the new one is made, so neither refers to the
        // destroyed texture.
        if (B.renderer.fontTexture != nullptr) GR_Texture_DestroyNative(B.renderer.fontTexture);
        B.renderer.fontTexture = nullptr;
        io.Fonts->SetTexID(nullptr);
        DebugOverlay_CreateFontTexture();
    }
    B.queue.clear();
}

} // namespace

// ---- the frame's input -------------------------------------------------------------------

void DebugOverlay_FeedInput()
{
    // Static, so the reader gets back what it filled in at the last call.
    static OverlayInputFrame frame;
    const DebugOverlaySettings& s = DebugOverlay_Settings;
    DebugOverlay_ReadInput(&frame, s.scale, s.gamepadNavigation, s.gamepadIndex);
    ApplyInput(ImGui::GetIO(), frame);
}

void DebugOverlay_PrepareFrame()
{
    // Fonts go first, as they may rebuild the atlas. The check at the end covers a first frame
    // with no queued fonts and an atlas that is no longer built.
    MergeQueuedFonts();
    DebugOverlay_FeedInput();
    if (B.renderer.fontTexture == nullptr || !ImGui::GetIO().Fonts->IsBuilt()) DebugOverlay_CreateFontTexture();
}

void DebugOverlay_OnChar(uint32_t unit)
{
    if (!B.initialised) return;
    // Takes UTF-16 units one at a time: ImGui holds a high surrogate until the low one arrives in
    // the next call, so the order of the units matters.
    ImGui::GetIO().AddInputCharacterUTF16(static_cast<ImWchar16>(unit));
}

void DebugOverlay_NoteCaptureRequests()
{
    const ImGuiIO& io = ImGui::GetIO();
    B.wantsKeyboard = io.WantCaptureKeyboard;
    B.wantsMouse = io.WantCaptureMouse;
}

// The noted request can still be true after the overlay closes; the test for an open overlay keeps
// it from holding the keyboard then.
bool DebugOverlay_WantsKeyboard() { return B.initialised && DebugOverlay_IsOpen() && B.wantsKeyboard; }
bool DebugOverlay_WantsMouse() { return B.initialised && DebugOverlay_IsOpen() && B.wantsMouse; }

// ---- drawing -----------------------------------------------------------------------------

void DebugOverlay_SetupRenderState()
{
    int32_t w = 0;
    int32_t h = 0;
    WindowSize(&w, &h);
    float world[16];
    Matrix_Identity(world);
    float view[16];
    Matrix_Identity(view);
    const auto fw = static_cast<float>(w);
    const auto fh = static_cast<float>(h);
    // Moves the origin from the centre to the top left corner: at a width of 1280, x shifts by 640
    // and a further 1/1280. The half is an integer division, so an odd width of 1281 also shifts
    // by 640.
    view[12] = -static_cast<float>(w / 2) - 1.0f / fw;
    view[13] = -static_cast<float>(h / 2) + 1.0f / fh;
    // Puts the overlay's z of 0 at a depth of 16000, well between the near plane at 1 and the far
    // plane at 32000.
    view[14] = 16000.0f;
    float projection[16];
    // The negative height turns the y axis over, so y grows downwards as in ImGui's coordinates.
    Matrix_BuildOrtho(projection, fw, -fh, 1.0f, 32000.0f);
    GR_SetViewport(0, 0, w, h);
    GR_Matrix_SetViewProjWorld(world, view, projection);
    RenderStateManager::SetState(RS_CullMode, 0);
    RenderStateManager::SetState(RS_ZEnable, 0);
    RenderStateManager::SetState(RS_Lighting, 0);
    RenderStateManager::SetState(RS_FogEnable, 0);
    RenderStateManager::SetState(RS_AlphaBlendEnable, 1);
}

void DebugOverlay_RenderDrawData(ImDrawData* data)
{
    // ImGui has no draw data until a frame has been rendered.
    if (data == nullptr) return;
    const auto fbWidth = static_cast<int32_t>(data->DisplaySize.x * data->FramebufferScale.x);
    const auto fbHeight = static_cast<int32_t>(data->DisplaySize.y * data->FramebufferScale.y);
    // A window without area, as when minimised, has nothing to draw; leaving here comes before the
    // push, so no pop is owed.
    if (fbWidth <= 0 || fbHeight <= 0) return;

    RenderStateManager::PushState();
    SaveDrawState(&B.drawSaved);
    DebugOverlay_SetupRenderState();
    const ImVec2 offset = data->DisplayPos;
    const ImVec2 scale = data->FramebufferScale;
    for (int32_t l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                // This callback is a marker value and not a function, so it must be recognised and
                // never called.
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) DebugOverlay_SetupRenderState();
                else cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - offset.x) * scale.x;
            const float y0 = (cmd.ClipRect.y - offset.y) * scale.y;
            const float x1 = (cmd.ClipRect.z - offset.x) * scale.x;
            const float y1 = (cmd.ClipRect.w - offset.y) * scale.y;
            // Written with negations so that a clip edge that is not a number is skipped too,
            // along with empty rectangles.
            if (!(x0 < x1) || !(y0 < y1)) continue;
            // Triangles still in the batch belong to the previous scissor and must be drawn before
            // it changes.
            GR_Batch_Flush();
            // The scissor takes a position and a size: at scale 1 and offset 0, a clip from (10,
            // 20) to (110, 70) becomes 10, 20, 100, 50.
            GR_SetScissor(static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
                          static_cast<int32_t>(y1 - y0));
            DrawCommand(list, cmd, scale.x, scale.y);
        }
    }
    // Sends the last command's triangles out while the overlay's matrices and scissor still hold.
    GR_Batch_Flush();
    // The scissor goes back to what it was (the whole window while the
    // renderer ends its frame), as do the viewport and the world matrix.
    RestoreDrawState(B.drawSaved);
    RenderStateManager::PopState(false);
    GR_Batch_Flush();
}

// ---- screen drawing ------------------------------------------------------------------------

void DebugOverlay_CreateScreenTexture()
{
    // Later calls keep the texture that exists.
    if (B.screenTexture != nullptr) return;
    const int32_t id = EmbeddedTextures_CreateTexture(ScreenTextureImage);
    if (id >= 0) B.screenTexture = GR_Texture_GetNative(id);
    if (B.screenTexture != nullptr) return;
    // No such image in the program: plain white does for the virtual keys.
    uint32_t white[WhiteSide * WhiteSide];
    // All bits set is opaque white, so the vertex colours come through unchanged.
    std::fill(std::begin(white), std::end(white), 0xFFFFFFFFu);
    B.screenTexture = NativeTexture_CreateFromPixels(white, sizeof white, WhiteSide, WhiteSide, nullptr,
                                                     SurfaceFormat_RGBA8, NativeCreate_RawCopy);
}

void ScreenDraw_Begin()
{
    // A second Begin inside an open bracket is ignored; it would otherwise save the overlay's own
    // state over the one to be restored.
    if (B.screenOpen) return;
    B.screenOpen = true;
    RenderStateManager::PushState();
    SaveDrawState(&B.screenSaved);
    DebugOverlay_SetupRenderState();
    // A negative stage means that the shader names none; stage 0 is used then, here and in
    // ScreenDraw_End.
    const int32_t stage = GR_Shader_BaseTextureStage();
    GR_SetTextureStage(stage >= 0 ? stage : 0, B.screenTexture);
}

void ScreenDraw_End()
{
    // Without an open bracket there is no saved state to put back.
    if (!B.screenOpen) return;
    B.screenOpen = false;
    // Must come before the texture is unbound and the matrices change, as pending vertices still
    // need both.
    GR_Batch_Flush();
    const int32_t stage = GR_Shader_BaseTextureStage();
    GR_SetTextureStage(stage >= 0 ? stage : 0, nullptr);
    RestoreDrawState(B.screenSaved);
    RenderStateManager::PopState(false);
}
