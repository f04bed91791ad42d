// The overlay's "Memory" window.

#include "engine/Files/Debug/DebugOverlay_MemoryWindow.h"

#include <imgui.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Debug/DebugOverlay_Plot.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Takes one set of memory and collector figures per drawn frame and shows them as tables and as
// graphs over a sliding range of 1000 frames. Draw samples first, so the tables and the newest
// graph points show the same values, and advances the frame counter last. The sample vectors are
// bounded and run oldest to newest; their x positions are not stored but worked out from the frame
// counter when the lines are built.
constexpr double Megabyte = 1048576.0;
constexpr int32_t GraphFrames = 1000;
constexpr int32_t Generations = 5;

template <typename T>
void Push(std::vector<T>& samples, T value)
{
    // Dropping the oldest sample first keeps the size at 999 at most. The erase shifts the
    // remaining samples down, so index 0 is the oldest.
    if (samples.size() >= MemoryView_Samples) samples.erase(samples.begin());
    samples.push_back(value);
}

// Gives sample k the x position first + k: with first at 500, 999 samples lie at 500 to 1498. The
// caller must derive first as Graph does, or the line shifts against the axis.
template <typename T>
OverlayPlotLine Line(const char* label, uint32_t colour, const std::vector<T>& samples, int32_t first)
{
    OverlayPlotLine line{label, colour, {}};
    for (size_t k = 0; k < samples.size(); ++k) {
        line.points.push_back({static_cast<float>(first + static_cast<int32_t>(k)), static_cast<float>(samples[k])});
    }
    return line;
}

void Graph(const char* id, const char* yLabel, int32_t frameCounter, std::vector<OverlayPlotLine> lines)
{
    // The range stays at 0 to 1000 for the first 1000 frames and then slides: frame 1500 shows 500
    // to 1500.
    const int32_t first = std::max(frameCounter - GraphFrames, 0);
    OverlayPlotAxes axes;
    axes.xMin = first;
    axes.xMax = first + GraphFrames;
    // Only y follows the data; x keeps its fixed width, so a short history fills the graph from
    // the left.
    axes.fitY = true;
    axes.xLabel = "frames";
    axes.yLabel = yLabel;
    axes.weight = 0.5f;
    OverlayPlot_Draw(id, 0.0f, 200.0f, axes, lines);
}

// Lets the compiler check the arguments against the format, the second parameter. It needs a
// declaration of its own because GCC does not accept the attribute on a definition.
void Row(const char* label, const char* format, ...) IM_FMTARGS(2);
// Fills one table row and ends in the first column again, so the caller must have set two columns.
void Row(const char* label, const char* format, ...)
{
    ImGui::TextUnformatted(label);
    ImGui::NextColumn();
    va_list args;
    va_start(args, format);
    ImGui::TextV(format, args);
    va_end(args);
    ImGui::NextColumn();
}

} // namespace

QVMemoryView::QVMemoryView() : QVDebugWindowBase("Memory", DebugOverlay_MemoryBit)
{
    // One more than the samples kept, so Push never reallocates.
    allocatedSamples.reserve(1000);
    freeSamples.reserve(1000);
    touchedSamples.reserve(1000);
    collectedSamples.reserve(1000);
}

void QVMemoryView::Sample()
{
    allocatedBytes = static_cast<int64_t>(MemoryManager_HeapBytesInUse());
    freeBytes = static_cast<int64_t>(MemoryManager_BucketUsage());
    Push(allocatedSamples, static_cast<double>(allocatedBytes) / Megabyte);
    Push(freeSamples, static_cast<double>(freeBytes) / Megabyte);
    GCStats stats{};
    GC_GetStats(&stats);
    // A generation outside 0 to 4 counts as no collection. The figures then become 0, so the graph
    // falls back between collections instead of repeating the last one.
    const bool collectedOne = stats.generationCollected >= 0 && stats.generationCollected < Generations;
    touched = collectedOne ? stats.objectsTouched : 0;
    collected = collectedOne ? stats.objectsCollected : 0;
    Push(touchedSamples, touched);
    Push(collectedSamples, collected);
}

void QVMemoryView::Draw()
{
    // Runs for a collapsed window too, which keeps the history without gaps while Draw is called.
    Sample();
    ImGui::SetNextWindowSize(ImVec2(500.0f, 400.0f), ImGuiCond_FirstUseEver);
    ImGui::Begin("Memory", &open);
    if (!ImGui::IsWindowCollapsed()) {
        ImGui::Columns(1);
        if (ImGui::CollapsingHeader("Memory##header", ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::Columns(2);
            // The casts match the format on platforms where int64_t is not long long. 3145728
            // bytes read as "3145728 (0x00300000) bytes 3.00MB".
            Row("Allocated memory", "%lld (0x%08llx) bytes %.2fMB", static_cast<long long>(allocatedBytes),
                static_cast<unsigned long long>(allocatedBytes), static_cast<double>(allocatedBytes) / Megabyte);
            Row("Free memory", "%lld (0x%08llx) bytes %.2fMB", static_cast<long long>(freeBytes),
                static_cast<unsigned long long>(freeBytes), static_cast<double>(freeBytes) / Megabyte);
            // Back to one column, so that the graph gets the full width.
            ImGui::Columns(1);
            const int32_t first = std::max(frameCounter - GraphFrames, 0);
            Graph("Memory Graph", "MB", frameCounter,
                  {Line("alloc", IM_COL32(80, 160, 255, 255), allocatedSamples, first),
                   Line("free", IM_COL32(255, 160, 80, 255), freeSamples, first)});
        }
        // The part after ## belongs to the id and is not shown.
        if (ImGui::CollapsingHeader("Garbage Collector##header", ImGuiTreeNodeFlags_DefaultOpen)) {
            if (ImGui::Button("Force Collection")) GC_RequestFullCollection();
            ImGui::SameLine();
            if (ImGui::Button("Toggle GC")) GC_SetEnabled(!GC_IsEnabled());
            GCStats stats{};
            // Read again after the buttons for the rows that Sample does not store; the touched
            // and collected counts still come from Sample.
            GC_GetStats(&stats);
            const bool collectedOne = stats.generationCollected >= 0 && stats.generationCollected < Generations;
            ImGui::Columns(2);
            Row("GC Enabled", "%s", GC_IsEnabled() ? "true" : "false");
            Row("Objects Touched", "%d", touched);
            Row("Objects Collected", "%d", collected);
            Row("Traversal Time", "%lld", static_cast<long long>(collectedOne ? stats.traversalTime : 0));
            Row("Collection Time", "%d", static_cast<int>(stats.collectionTime));
            Row("GC Frame", "%d", stats.gcFrame);
            Row("Generation Collected", "%d", stats.generationCollected);
            // The stats must hold at least Generations entries in objectsInGeneration.
            for (int32_t g = 0; g < Generations; ++g) {
                char label[32];
                std::snprintf(label, sizeof label, "Generation %d", g);
                Row(label, "%d", stats.objectsInGeneration[g]);
            }
            ImGui::Columns(1);
            const int32_t first = std::max(frameCounter - GraphFrames, 0);
            Graph("GC graph", "num objects", frameCounter,
                  {Line("touched", IM_COL32(80, 255, 120, 255), touchedSamples, first),
                   Line("collected", IM_COL32(255, 80, 80, 255), collectedSamples, first)});
        }
    }
    SaveCollapsedState();
    ImGui::End();
    // Advances on collapsed frames as well, in step with Sample.
    ++frameCounter;
}

QVDebugWindowBase* DebugOverlay_CreateMemoryWindow() { return new QVMemoryView(); }
