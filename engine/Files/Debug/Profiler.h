#pragma once
// The profiler's hooks in the main loop. The profiler itself (call trees,
// dumps, the debugger's profile view) is not built yet: the hooks do nothing
// and the profiler never becomes active. Main thread only.

#include <cstdint>

// True while the profiler records; the main loop then opens the stage
// "RoomSpeedSync" around its wait and the step brackets around the frame.
extern bool g_ProfilerActive;
// What the profiler's own bookkeeping cost in the last frame (microseconds);
// the main loop leaves it out of the measured frame time.
extern int64_t g_ProfilerLastOverhead;

struct Profiler {
    // First and last thing of every main-loop iteration, early returns included.
    static void BeginFrame();
    static void EndFrame();
    // Around the frame's work.
    static void BeginStep();
    static void EndStep();
    // A named stage of the frame ("RoomSpeedSync", "HandleInstanceMovement",
    // "UpdateActiveLists"); stages nest.
    static void BeginStage(const char* name);
    static void EndStage();
    // A timed section named by a (kind, index) pair, closed by Pop: kind 0 a
    // built-in (by function number), kind 1 bytecode (by code index); nothing
    // while the profiler is not recording.
    static void Push(int32_t kind, int32_t index);
    static void Pop();
    // Once at shutdown.
    static void Shutdown();
    // Pausing stops a running profile; the debugger pauses it at a breakpoint.
    static void SetPaused(bool paused);
};

// Sections the interpreter and the built-in calls open.
constexpr int32_t ProfilerKind_Builtin = 0;
constexpr int32_t ProfilerKind_Code = 1;

// Profiler::Pop while the profiler runs.
inline void Profiler_PopIfEnabled()
{
    if (g_ProfilerActive) Profiler::Pop();
}

// A timed (kind, index) section for the scope, opened only while the
// profiler records.
class ProfilerSection {
public:
    ProfilerSection(int32_t kind, int32_t index) : m_Open(g_ProfilerActive)
    {
        if (m_Open) Profiler::Push(kind, index);
    }
    ~ProfilerSection()
    {
        if (m_Open) Profiler::Pop();
    }
    ProfilerSection(const ProfilerSection&) = delete;
    ProfilerSection& operator=(const ProfilerSection&) = delete;

private:
    bool m_Open;
};
