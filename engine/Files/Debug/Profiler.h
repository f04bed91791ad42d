#pragma once
// The engine's one profiler: timed sections in a call tree, counted per
// profiled frame, written to the dump file of -profiledump and handed to the
// debugger's update reply. Main thread only; no lock.
//
// A code path opens a section only while g_ProfilerActive is set, so a frame
// that is not profiled pays one flag test per site:
//
//     ProfilerSection section(ProfileStage::DrawRoom);

#include <cstdint>

#include "engine/Files/Code/VM/CodeProfiler.h"

class IBuffer;

// The profiler's own cost in the previous profiled frame (microseconds); the
// main loop leaves it out of the frame time it measures.
extern int64_t g_ProfilerLastOverhead;

// Section kinds besides the core's (Code/VM/CodeProfiler.h); the dump names
// each kind's indices its own way.
constexpr uint32_t ProfilerKind_Stage = 6;   // ProfileStage

// Engine stages. Some are only named: nothing in the engine opens them, but
// the dump and the debugger know their names.
enum class ProfileStage : int32_t {
    HandleCollision = 0,
    Collision_Instance = 1,
    Compute_BoundingBox = 2,
    PreciseCollision = 3,
    HandleStep = 4,
    HandleInstanceMovement = 5,
    PhysicsWorldUpdate = 6,
    UpdateActiveLists = 7,
    HandleAlarm = 8,
    HandleMouse = 9,
    HandleOther = 10,
    ParticleSystem_UpdateAll = 11,
    DrawRoom = 12,
    DrawTheRoom = 13,
    GraphicsFlush = 14,
    SpriteDraw = 15,
    SpriteDrawSimple = 16,
    SoundTick = 17,
    ProcessMessages = 18,
    Mainloop_Process = 19,
    RoomSpeedSync = 20,
    DoAStep = 21,
    RoundTrip = 22,
    ProfileCode = 23,
    TickDebugger = 24,
    Start_Frame = 25,
    End_Frame = 26,
};
constexpr int32_t ProfileStage_Count = 27;

// The stage's name ("HandleCollision"), or null outside 0 .. 26.
const char* ProfileStage_Name(int32_t index);

struct Profiler {
    // Sets the profiler up (again): dumpPath null for no dump file; a bare
    // file name is placed in the save area. A dump file switches profiling on
    // from the next frame.
    static void Init(const char* dumpPath, int32_t intervalSeconds);

    // First and last thing of every main-loop iteration, early returns included.
    static void BeginFrame();
    static void EndFrame();
    // Around the frame's update and draw, while g_ProfilerActive is set.
    static void BeginStep();
    static void EndStep();

    // Opens and closes a section; callers test g_ProfilerActive first.
    static void Push(uint32_t kind, uint32_t index);
    static void Pop();
    // The node of (kind, index) under the current node, appended when missing.
    static int32_t FindOrAddChild(uint32_t kind, uint32_t index);

    // The debugger's switches; both take effect from the next frame, and
    // switching off or pausing stops the current frame's profiling at once.
    static void SetEnabled(bool on);
    static void SetPaused(bool on);

    // Appends the profile block to the reply and starts the counts afresh.
    static void SendToDebugger(IBuffer* reply);
    // Writes the table of totals to the dump file (statistics are kept).
    static void Dump();
    static void DumpAtExit();
    static void Shutdown();
};

// The profiler's clock in microseconds; tests put their own in to drive
// exact times. Null puts Timing_GetMicroseconds back.
using ProfilerClock = int64_t (*)();
void Profiler_SetClock(ProfilerClock clock);

// A section for the scope, opened only while the profiler is active. It pops
// only what it pushed, so a profiler switched on inside the scope cannot
// close a section of someone else.
class ProfilerSection {
public:
    ProfilerSection(uint32_t kind, uint32_t index) : open_(g_ProfilerActive)
    {
        if (open_) Profiler::Push(kind, index);
    }
    explicit ProfilerSection(ProfileStage stage)
        : ProfilerSection(ProfilerKind_Stage, static_cast<uint32_t>(stage))
    {
    }
    ~ProfilerSection()
    {
        if (open_ && g_ProfilerActive) Profiler::Pop();
    }
    ProfilerSection(const ProfilerSection&) = delete;
    ProfilerSection& operator=(const ProfilerSection&) = delete;

private:
    bool open_;
};
