#pragma once
// The overlay's "Memory" window (bit 0x200): allocated and free memory and
// the collector's work, sampled on the frames the window is drawn.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Debug/DebugOverlay_Window.h"

// Samples kept of each figure.
constexpr size_t MemoryView_Samples = 999;

class QVMemoryView final : public QVDebugWindowBase {
public:
    QVMemoryView();
    void Draw() override;
    // One frame's figures into the samples.
    void Sample();

    std::vector<double> allocatedSamples; // megabytes
    std::vector<double> freeSamples;
    std::vector<int32_t> touchedSamples;
    std::vector<int32_t> collectedSamples;
    int32_t frameCounter = 0;
    // The last sample's byte counts and collector figures.
    int64_t allocatedBytes = 0;
    int64_t freeBytes = 0;
    int32_t touched = 0;
    int32_t collected = 0;
};
