// The overlay's frame with the UI library: the window list, the menu bar
// ("Debug", "Views", "System") and the version line, and the order in which
// the windows are read, drawn and written back.

#include "engine/Files/Debug/DebugOverlay_Gui.h"

#include <imgui.h>

#include <cstdio>

#include "engine/Files/Debug/DebugOverlay_Backend.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Views.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"
#include "engine/Files/Run/Chunk_OPTN.h"
#include "engine/Files/Run/GameHeader.h"

namespace {

// Runs one library frame from its start to its draw data and shows the overlay's windows in it.
// DebugOverlay_GuiBeginFrame comes first and, on its first call, also sets up the library and the
// linked window list. DebugOverlay_GuiDraw then reads the windows' open states, draws the menu bar
// and the open windows, renders, and writes the states back. GuiFrameOpen ties the two together:
// it keeps a second library frame from starting before the first is rendered, and makes drawing
// without a started frame do nothing.
constexpr int32_t EngineVersion[4] = {2026, 0, 0, 23};
constexpr float VersionFromRight = 400.0f;
// ChoiceMenu pairs these with the labels by index, and its template takes only arrays of equal
// length.
constexpr float Scales[] = {0.5f, 1.0f, 2.0f, 3.0f, 4.0f};
constexpr const char* ScaleLabels[] = {"x0.5", "x1", "x2", "x3", "x4"};
constexpr float Alphas[] = {0.5f, 0.8f, 1.0f};
constexpr const char* AlphaLabels[] = {"0.5", "0.8", "1.0"};

QVDebugWindowBase* WindowList = nullptr;
bool GuiFrameOpen = false;

void MakeWindows()
{
    // The order here is the order of the "Debug" menu and of every pass over the list.
    QVDebugWindowBase* windows[] = {
        DebugOverlay_CreateFPSWindow(),          DebugOverlay_CreateLogWindow(),
        DebugOverlay_CreateAudioWindow(),        DebugOverlay_CreateMemoryWindow(),
        DebugOverlay_CreateTextureGroupWindow(), DebugOverlay_CreateTextureWindow(),
        DebugOverlay_CreateFlexPanelWindow(),    DebugOverlay_CreateDebugViewWindow(),
    };
    // Links each window to the one after it. The last one's next pointer is not set here, and the
    // loops over the list rely on it being null.
    for (size_t i = 0; i + 1 < std::size(windows); ++i) windows[i]->next = windows[i + 1];
    WindowList = windows[0];
}

int32_t OptionNumber(const char* name)
{
    // A missing option counts as 0, and so does text that does not start with a number; strtol
    // stops at the first character that does not fit, so "12a" gives 12.
    const char* text = OPTN_FindValue(name);
    return text != nullptr ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0;
}

// A check mark for the first entry at or below its value, the others at
// their value; a choice made this frame leaves later items unchecked.
template <size_t N>
void ChoiceMenu(const char* title, const float (&values)[N], const char* const (&labels)[N], float* setting)
{
    if (!ImGui::BeginMenu(title)) return;
    bool chosen = false;
    for (size_t i = 0; i < N; ++i) {
        // A setting of 0.25 checks "x0.5" and 1 checks "x1", while 1.5 checks nothing because it
        // equals no entry.
        const bool checked = !chosen && (i == 0 ? *setting <= values[0] : *setting == values[i]);
        if (ImGui::MenuItem(labels[i], nullptr, checked)) {
            *setting = values[i];
            chosen = true;
        }
    }
    ImGui::EndMenu();
}

void DrawMenuBar()
{
    if (!ImGui::BeginMainMenuBar()) return;
    if (ImGui::BeginMenu("Debug")) {
        // The item flips the window's open flag directly. The menu bar is drawn before the
        // windows, so a window switched on here appears in the same frame.
        for (QVDebugWindowBase* w = WindowList; w != nullptr; w = w->next) ImGui::MenuItem(w->name.c_str(), nullptr, &w->open);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Views")) {
        DebugView_DrawViewsMenu();
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("System")) {
        ChoiceMenu("Scale", Scales, ScaleLabels, &DebugOverlay_Settings.scale);
        ChoiceMenu("Alpha", Alphas, AlphaLabels, &DebugOverlay_Settings.alpha);
        ImGui::EndMenu();
    }
    ImGui::SetCursorPosX(ImGui::GetWindowWidth() - VersionFromRight);
    ImGui::Text("Corvane v%d.%d.%d.%d", EngineVersion[0], EngineVersion[1], EngineVersion[2], EngineVersion[3]);
    const char* game = GameHeader_GetGameName();
    if (game != nullptr && game[0] != '\0') {
        ImGui::SameLine();
        ImGui::Text(" - v%d.%d.%d.%d %s", OptionNumber("@@VersionMajor"), OptionNumber("@@VersionMinor"),
                    OptionNumber("@@VersionRevision"), OptionNumber("@@VersionBuild"), game);
    }
    ImGui::EndMainMenuBar();
}

} // namespace

QVDebugWindowBase* DebugOverlay_Windows() { return WindowList; }
bool DebugOverlay_GuiFrameOpen() { return GuiFrameOpen; }

void DebugOverlay_GuiBeginFrame()
{
    if (!DebugOverlay_IsInitialised()) {
        DebugOverlay_Init();
        MakeWindows();
    }
    // A frame that was started but never rendered is carried on, since the library expects each
    // NewFrame to be ended before the next.
    if (GuiFrameOpen) return;
    // NewFrame takes in the library's input and display settings, so they have to be prepared
    // before it.
    DebugOverlay_PrepareFrame();
    ImGui::NewFrame();
    GuiFrameOpen = true;
}

ImDrawData* DebugOverlay_GuiRender()
{
    if (!GuiFrameOpen) return nullptr;
    ImGui::Render();
    GuiFrameOpen = false;
    DebugOverlay_NoteCaptureRequests();
    return ImGui::GetDrawData();
}

void DebugOverlay_GuiDraw()
{
    if (!GuiFrameOpen) return;
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(DebugOverlay_Settings.scale, DebugOverlay_Settings.scale);
    // All states are read before the menu bar, whose check marks show them, and written back only
    // after drawing, when menu choices and close buttons have taken effect.
    for (QVDebugWindowBase* w = WindowList; w != nullptr; w = w->next) w->ReadOpenState();
    DrawMenuBar();
    for (QVDebugWindowBase* w = WindowList; w != nullptr; w = w->next) {
        if (!w->open) continue;
        w->PrepareWindow();
        w->Draw();
        w->AfterDraw();
    }
    DebugOverlay_RenderDrawData(DebugOverlay_GuiRender());
    for (QVDebugWindowBase* w = WindowList; w != nullptr; w = w->next) w->WriteOpenState();
}
