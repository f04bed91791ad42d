// The overlay's "Audio" window: the mixer's output channels as lines and the
// audio library's sources as a table.

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Files/Debug/DebugOverlay_Plot.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

// Channels past the fourth start again at the first colour, so channel 5 is drawn like channel 1.
constexpr uint32_t ChannelColours[] = {IM_COL32(80, 160, 255, 255), IM_COL32(255, 160, 80, 255),
                                       IM_COL32(80, 255, 120, 255), IM_COL32(255, 80, 200, 255)};

// What the window keeps between frames.
struct AudioWindowState {
    // Set only once the library has accepted debug mode; a refused request is tried again at the
    // next draw.
    bool captureOn = false;
    // Starts at the largest double, so the first sample seen replaces it. From then on the two
    // extremes only widen.
    double lowest = 1.7976931348623157e308;
    double highest = 2.2250738585072014e-308;
    int32_t frames = 0;
};
// Kept at file scope, not in the class, so that DebugOverlay_ForgetAudioCapture can reach it
// without a window object.
AudioWindowState State;

// Returns 0 for a state that gets no row; DrawSources tests for it. The other values carry alpha
// in the top byte and red in the lowest, so state 5 is opaque red.
uint32_t SourceColour(int32_t state)
{
    switch (state) {
    case 1: return 0xFFFF00FF;
    case 2: return 0xFFFFFFFF;
    case 3: return 0xFF00FFFF;
    case 4: return 0xFFFFFF00;
    case 5: return 0xFF0000FF;
    default: return 0;
    }
}

class QVAudioWindow final : public QVDebugWindowBase {
public:
    QVAudioWindow() : QVDebugWindowBase("Audio", DebugOverlay_AudioBit) {}
    void Draw() override;

private:
    static void DrawMainMix();
    static void DrawSources();
};

void QVAudioWindow::DrawMainMix()
{
    OverlayPlotAxes axes;
    axes.xMin = 0.0;
    axes.xMax = State.frames;
    // Extremes of -0.2 and 0.6 give a spread of 0.8, a margin of 0.4 and an axis from -0.6 to 1.0.
    // A flat signal gets 0.5 on both sides, so the axis keeps a height. These are the values of
    // earlier draws: the block read below moves the axes only at the next one.
    const double spread = State.highest - State.lowest;
    const double margin = spread > 1e-6 ? spread * 0.5 : 0.5;
    axes.yMin = State.lowest - margin;
    axes.yMax = State.highest + margin;
    axes.weight = 0.5f;
    // Capture goes on at the first draw while audio runs: before it starts
    // and with audio switched off there is no library to ask.
    if (!State.captureOn && Audio_GetState() == 1) {
        State.captureOn = Audio_CheckResult(ZQAL_EngineSetDebugMode(1)) == ZQAL_RESULT_OK;
    }
    std::vector<OverlayPlotLine> lines;
    ZQAL_DebugSignalInfo signal{};
    // The short circuit keeps the library from being asked for a block before debug mode is on. A
    // true result has to be paired with the release further down.
    const bool held = State.captureOn && Audio_EngineAcquireDebugSignal(&signal);
    if (held && signal.samples != nullptr && signal.channels > 0) {
        State.frames = signal.frames;
        static char labels[8][16];
        // There are eight label slots, so channels from the ninth on are not drawn.
        for (int32_t c = 0; c < signal.channels && c < 8; ++c) {
            std::snprintf(labels[c], sizeof labels[c], "ch%d", c);
            OverlayPlotLine line{labels[c], ChannelColours[c % 4], {}};
            for (int32_t i = 0; i < signal.frames; ++i) {
                // Samples are interleaved by channel: in a stereo block, frame 3 of channel 1 is
                // at 3 * 2 + 1 = 7.
                const float sample = signal.samples[static_cast<size_t>(i) * static_cast<size_t>(signal.channels) +
                                                    static_cast<size_t>(c)];
                State.lowest = std::min(State.lowest, static_cast<double>(sample));
                State.highest = std::max(State.highest, static_cast<double>(sample));
                line.points.push_back({static_cast<float>(i), sample});
            }
            lines.push_back(std::move(line));
        }
    }
    // An empty block (nothing mixed yet) goes back too: a block the reader
    // holds keeps the mixer from handing it the next one.
    if (held) Audio_EngineReleaseDebugSignal();
    OverlayPlot_Draw("##MainMix", 0.0f, 200.0f, axes, lines);
}

void QVAudioWindow::DrawSources()
{
    // ImGui wants EndTable only after a BeginTable that returned true, hence the return without
    // it.
    if (!ImGui::BeginTable("Sources", 8, ImGuiTableFlags_Borders)) return;
    const struct {
        const char* label;
        float width;
    } columns[] = {{"source", 45}, {"buffer", 45}, {"syncSource", 70}, {"numQueued", 65},
                   {"gain", 40},   {"name", 100},  {"pos", 80}};
    for (const auto& c : columns) ImGui::TableSetupColumn(c.label, ImGuiTableColumnFlags_WidthFixed, c.width);
    ImGui::TableHeadersRow();
    for (const ZQAL_SourceDebugInfo& s : Audio_EngineGetDebugInfo()) {
        const uint32_t colour = SourceColour(s.state);
        if (colour == 0) continue;
        ImGui::TableNextRow();
        const ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
        ImGui::TableNextColumn();
        ImGui::TextColored(c, "%d", s.sourceId);
        ImGui::TableNextColumn();
        ImGui::TextColored(c, "%d", s.bufferId);
        ImGui::TableNextColumn();
        ImGui::TextColored(c, "%d", s.syncSourceId);
        ImGui::TableNextColumn();
        ImGui::TextColored(c, "%d", s.queuedBuffers);
        ImGui::TableNextColumn();
        ImGui::TextColored(c, "%d", s.gain);
        ImGui::TableNextColumn();
        // A source whose buffer has no name still fills its cell, with blanks, so the position
        // stays in its own column.
        ImGui::TextColored(c, "%-10s", s.bufferName != nullptr ? s.bufferName : "");
        ImGui::TableNextColumn();
        ImGui::TextColored(c, "%08x", s.positionFrames);
    }
    ImGui::EndTable();
}

void QVAudioWindow::Draw()
{
    ImGui::SetNextWindowPos(ImVec2(20.0f, 40.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(520.0f, 400.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Audio", &open);
    // A collapsed window skips its contents, and with them the reading of the mixer's block, but
    // End must still follow Begin.
    if (!ImGui::IsWindowCollapsed()) {
        ImGui::BeginChild("##Audio");
        if (ImGui::CollapsingHeader("Main Mix", ImGuiTreeNodeFlags_DefaultOpen)) DrawMainMix();
        DrawSources();
        ImGui::EndChild();
    }
    SaveCollapsedState();
    ImGui::End();
}

} // namespace

QVDebugWindowBase* DebugOverlay_CreateAudioWindow() { return new QVAudioWindow(); }

// The next DrawMainMix asks for debug mode again once the audio state is 1. The extremes and the
// block length are kept.
void DebugOverlay_ForgetAudioCapture() { State.captureOn = false; }
