#include "engine/Files/Debug/DebugOverlay.h"

namespace {
int64_t Begun = 0;
int64_t Ended = 0;
} // namespace

void DebugOverlay_BeginFrame() { ++Begun; }
void DebugOverlay_EndFrame() { ++Ended; }

void DebugOverlay_ResetFrameTiming()
{
    Begun = 0;
    Ended = 0;
}

int64_t DebugOverlay_FramesBegun() { return Begun; }
int64_t DebugOverlay_FramesEnded() { return Ended; }
