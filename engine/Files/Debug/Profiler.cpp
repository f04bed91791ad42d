#include "engine/Files/Debug/Profiler.h"

bool g_ProfilerActive = false;
int64_t g_ProfilerLastOverhead = 0;

void Profiler::BeginFrame() {}
void Profiler::EndFrame() {}
void Profiler::BeginStep() {}
void Profiler::EndStep() {}
void Profiler::BeginStage(const char*) {}
void Profiler::EndStage() {}
void Profiler::Push(int32_t, int32_t) {}
void Profiler::Pop() {}
void Profiler::Shutdown() {}
void Profiler::SetPaused(bool paused)
{
    if (paused) g_ProfilerActive = false;
}
