// The profiler's call tree and frame counters: sections pushed and popped on
// the main thread, each timed on a clock the profiler's own cost is taken out of.

#include "engine/Files/Debug/Profiler.h"

#include <climits>
#include <vector>

#include "engine/Files/Debug/Profiler_State.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

int64_t g_ProfilerLastOverhead = 0;
ProfilerState g_Profiler;

namespace {

constexpr int32_t StackStartCapacity = 10;
constexpr int32_t StackGrowth = 10;
constexpr int32_t NodeStartCapacity = 128;
// Sections of DoAStep, the step's own stage.
constexpr uint32_t StepStage = static_cast<uint32_t>(ProfileStage::DoAStep);
// Room for a save-area path; a name that does not fit is refused rather than cut.
constexpr size_t SavePathBytes = 4096;

// Indexed by the ProfileStage value, so the order here must match the enum: entry 21 has to be
// "DoAStep".
const char* const StageNames[ProfileStage_Count] = {
    "HandleCollision",        "Collision_Instance", "Compute_BoundingBox", "PreciseCollision", "HandleStep",
    "HandleInstanceMovement", "PhysicsWorldUpdate", "UpdateActiveLists",   "HandleAlarm",      "HandleMouse",
    "HandleOther",            "ParticleSystem_UpdateAll", "DrawRoom",      "DrawTheRoom",      "GraphicsFlush",
    "SpriteDraw",             "SpriteDrawSimple",   "SoundTick",           "ProcessMessages",  "Mainloop_Process",
    "RoomSpeedSync",          "DoAStep",            "RoundTrip",           "ProfileCode",      "TickDebugger",
    "Start_Frame",            "End_Frame",
};

ProfilerClock Clock = &Timing_GetMicroseconds;

// Moves the open sections into a larger block, 10 to 20 to 30 entries. References into the old
// block die here, so Push takes its reference after the growth.
void GrowStack(ProfileSectionStack& stack)
{
    const int32_t capacity = stack.capacity + StackGrowth;
    auto* entries = static_cast<ProfileSection*>(
        MemoryManager_Alloc(sizeof(ProfileSection) * static_cast<uint64_t>(capacity), __FILE__, __LINE__, true));
    for (int32_t i = 0; i < stack.count; ++i) entries[i] = stack.entries[i];
    MemoryManager_Free(stack.entries);
    stack.entries = entries;
    stack.capacity = capacity;
}

// Doubles the table, 128 to 256 nodes. The block may move, which leaves node indices valid but not
// node pointers.
void GrowNodes(ProfileNodeTable& table)
{
    const int32_t capacity = table.capacity * 2;
    table.nodes = static_cast<ProfileNode*>(MemoryManager_Realloc(
        table.nodes, sizeof(ProfileNode) * static_cast<uint64_t>(capacity), __FILE__, __LINE__, true));
    table.capacity = capacity;
}

// Putting empty structs back nulls both pointers; Push tests the node pointer to refuse sections
// after a shutdown.
void FreeAll(ProfilerState& p)
{
    MemoryManager_Free(p.stack.entries);
    p.stack = ProfileSectionStack{};
    MemoryManager_Free(p.nodes.nodes);
    p.nodes = ProfileNodeTable{};
    p.codeNames.clear();
    p.codeNamesBuilt = false;
    p.dumpPath.clear();
    p.dumpName.clear();
}

// True when the name has no folder part. The folder text is the caller's to free, on both
// outcomes.
bool IsBareName(const char* name)
{
    char* folder = Path_GetDirectory(name, true);
    const bool bare = folder == nullptr || folder[0] == '\0';
    MemoryManager_Free(folder);
    return bare;
}

// The save-area path of a bare file name, or "" when it is refused or does
// not fit.
std::string SaveAreaPath(const char* name)
{
    std::vector<char> resolved(SavePathBytes);
    if (LoadSave_ResolveSavePath(resolved.data(), resolved.size(), name) != 0) return std::string();
    return std::string(resolved.data());
}

} // namespace

const char* ProfileStage_Name(int32_t index)
{
    return index >= 0 && index < ProfileStage_Count ? StageNames[index] : nullptr;
}

void Profiler_SetClock(ProfilerClock clock) { Clock = clock != nullptr ? clock : &Timing_GetMicroseconds; }

// Needs the node block to be allocated already. The root takes index 0 with no child or sibling
// (-1) and stands for no section, so the dump starts at node 1.
void Profiler_ResetTree()
{
    ProfilerState& p = g_Profiler;
    p.nodes.count = 0;
    p.nodes.nodes[p.nodes.count++] = ProfileNode{0, 0, 0, -1, -1};
    p.currentNode = 0;
}

void Profiler::Init(const char* dumpPath, int32_t intervalSeconds)
{
    ProfilerState& p = g_Profiler;
    // The assignment below overwrites the raw pointers, so a running profiler has to free its
    // blocks first. It also clears the counters, the pause and the last dump time.
    if (p.initialised) Shutdown();
    p = ProfilerState{};
    p.initialised = true;
    p.dumpToFile = dumpPath != nullptr;
    p.dumpInterval = intervalSeconds;

    p.stack.capacity = StackStartCapacity;
    p.stack.entries = static_cast<ProfileSection*>(
        MemoryManager_Alloc(sizeof(ProfileSection) * StackStartCapacity, __FILE__, __LINE__, true));
    p.nodes.capacity = NodeStartCapacity;
    p.nodes.nodes = static_cast<ProfileNode*>(
        MemoryManager_Alloc(sizeof(ProfileNode) * NodeStartCapacity, __FILE__, __LINE__, true));
    g_ProfilerActive = false;
    Profiler_ResetTree();

    if (p.dumpToFile) {
        p.enabled = true;
        p.dumpName = dumpPath;
        p.dumpInSaveArea = IsBareName(dumpPath);
        p.dumpPath = p.dumpInSaveArea ? SaveAreaPath(dumpPath) : std::string(dumpPath);
    }
}

void Profiler::BeginFrame()
{
    ProfilerState& p = g_Profiler;
    if (!p.enabled || p.paused) {
        g_ProfilerActive = false;
        // A zero start marks the gap: the next profiled frame then adds no wall time for the
        // period that was not profiled.
        p.frameStart = 0;
        return;
    }
    g_ProfilerActive = true;
    // Must be read before the reset below, while it still holds the previous frame's cost.
    g_ProfilerLastOverhead = p.overhead;
    p.inFrame = true;
    p.overhead = 0;
    // Sections left open by the last frame are dropped uncounted, and the new frame starts at the
    // root.
    p.stack.count = 0;
    p.currentNode = 0;
    const int64_t now = Clock();
    // Wall time runs from frame start to frame start, so it includes whatever passes between
    // EndFrame and the next BeginFrame.
    if (p.frameStart != 0) p.wallTimeTotal += static_cast<uint64_t>(now - p.frameStart);
    p.frameStart = now;
}

void Profiler::EndFrame()
{
    ProfilerState& p = g_Profiler;
    // Cleared before the test, so that a frame paused halfway still ends and the debugger can get
    // its block.
    p.inFrame = false;
    if (!g_ProfilerActive) return;
    ++p.frameCount;
    const int64_t now = Clock();
    // Started at 1000, ended at 17000 with 500 of overhead: 15500 microseconds are added.
    p.frameTimeTotal += static_cast<uint64_t>(now - p.overhead - p.frameStart);
    if (!p.dumpToFile || p.dumpInterval <= 0) return;
    // The first profiled frame just starts the interval; the first timed dump comes after a full
    // one has passed.
    if (p.lastDumpTime == 0) p.lastDumpTime = now;
    // Widened before multiplying: 3000 seconds are 3000000000 microseconds, more than 32 bits hold
    // signed.
    if (now - p.lastDumpTime > static_cast<int64_t>(p.dumpInterval) * 1000000) {
        Dump();
        p.lastDumpTime = now;
    }
}

void Profiler::BeginStep()
{
    ProfilerState& p = g_Profiler;
    // Taken on the overhead-free clock before the push, whose own cost goes into overhead and so
    // cancels out in EndStep.
    p.stepStart = Clock() - p.overhead;
    Push(ProfilerKind_Stage, StepStage);
}

void Profiler::EndStep()
{
    ProfilerState& p = g_Profiler;
    // A stack emptied under the step (a frame start inside it) has no step to close.
    const bool open = p.stack.count > 0;
    Pop();
    if (!open) return;
    p.stepTimeTotal += static_cast<uint64_t>(Clock() - p.overhead - p.stepStart);
}

// Opens a section under the current node and makes its node current. The time spent here is added
// to overhead, so neither this section nor those around it are charged for it.
void Profiler::Push(uint32_t kind, uint32_t index)
{
    ProfilerState& p = g_Profiler;
    if (p.nodes.nodes == nullptr) return;
    const int64_t t0 = Clock();
    const int32_t node = FindOrAddChild(kind, index);
    p.currentNode = node;
    if (p.stack.count == p.stack.capacity) GrowStack(p.stack);
    ProfileSection& section = p.stack.entries[p.stack.count++];
    section = ProfileSection{kind, index, node, 0};
    const int64_t t1 = Clock();
    p.overhead += t1 - t0;
    // With t0 1000, t1 1004 and overhead going from 20 to 24, start is 980. A pop at 1100 with
    // overhead 30 then gives 1100 - 30 - 980 = 90: the 96 since t1 less 6 spent on inner pushes.
    section.start = t1 - p.overhead;
}

// Walks the sibling list of the current node. The same section under two parents gets two nodes,
// which the dump merges again by key.
int32_t Profiler::FindOrAddChild(uint32_t kind, uint32_t index)
{
    ProfilerState& p = g_Profiler;
    ProfileNodeTable& table = p.nodes;
    const uint32_t key = ProfileKey(kind, index);
    const int32_t parent = p.currentNode;
    int32_t last = -1;
    for (int32_t i = table.nodes[parent].firstChild; i != -1; i = table.nodes[i].nextSibling) {
        if (table.nodes[i].key == key) return i;
        last = i;
    }
    // Growth comes before the new slot is written and while no node reference is held. A table of
    // 128 grows once 127 nodes are in use.
    if (table.count >= table.capacity - 1) GrowNodes(table);
    const int32_t added = table.count++;
    table.nodes[added] = ProfileNode{key, 0, 0, -1, -1};
    // No child was seen, so the parent links to the new node; otherwise the last sibling does,
    // which keeps children in order of first appearance.
    if (last == -1) {
        table.nodes[parent].firstChild = added;
    } else {
        table.nodes[last].nextSibling = added;
    }
    return added;
}

void Profiler::Pop()
{
    ProfilerState& p = g_Profiler;
    const int64_t now = Clock();
    ProfileSectionStack& stack = p.stack;
    if (stack.count <= 0) {
        // Nothing is open (a section left open across a pause, or a pop
        // without its push): the tree stays as it is.
        p.currentNode = 0;
        return;
    }
    // The slot stays readable after the count drops, as popping does not shrink the block.
    const ProfileSection& section = stack.entries[--stack.count];
    // Wraps as an unsigned 32-bit count, as the debugger reads it.
    const uint32_t elapsed = static_cast<uint32_t>(now - p.overhead - section.start);
    ProfileNode& node = p.nodes.nodes[section.node];
    ++node.calls;
    // Time of inner sections is included: a parent's total covers its children's.
    node.total += elapsed;
    p.currentNode = stack.count > 0 ? stack.entries[stack.count - 1].node : 0;
}

void Profiler::SetEnabled(bool on)
{
    ProfilerState& p = g_Profiler;
    // A profiler the game data kept from being set up has no tree to fill.
    p.enabled = on && p.initialised;
    // Switching off takes effect here; switching on waits for BeginFrame to raise the flag.
    if (!p.enabled) g_ProfilerActive = false;
}

void Profiler::SetPaused(bool on)
{
    g_Profiler.paused = on;
    if (on) g_ProfilerActive = false;
}

void Profiler::Shutdown()
{
    ProfilerState& p = g_Profiler;
    // Makes a second call harmless. The frame counters stay until the next Init.
    if (!p.initialised) return;
    p.initialised = false;
    p.enabled = false;
    g_ProfilerActive = false;
    FreeAll(p);
}

namespace {

// The core opens its sections through its own table; the program's start
// fills it with the profiler's functions.
const bool ProfilerCoreTableFilled = (g_CodeProfiler = {Profiler::Push, Profiler::Pop, Profiler::SetPaused}, true);

} // namespace
