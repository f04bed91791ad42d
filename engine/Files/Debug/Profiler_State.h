#pragma once
// The profiler's records, shared by its two halves: the call tree and the
// frame counters (Profiler.cpp) and the two reports on them, the dump file
// and the debugger's block (ProfileDump.cpp). Nothing else includes this.

#include <cstdint>
#include <string>
#include <vector>

// An open section. start is the push time on the clock the frame's earlier
// profiler overhead has been taken out of.
struct ProfileSection {
    uint32_t kind;
    uint32_t index;
    int32_t node;
    int64_t start;
};

struct ProfileSectionStack {
    ProfileSection* entries = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};

// One place in the call tree. Children are linked by node index, never by
// pointer, because the table moves when it grows.
struct ProfileNode {
    uint32_t key; // kind in bits 28-31, index in bits 0-27
    uint64_t calls;
    uint64_t total; // microseconds, profiler overhead excluded
    int32_t firstChild;
    int32_t nextSibling;
};

struct ProfileNodeTable {
    int32_t capacity = 0;
    int32_t count = 0;
    ProfileNode* nodes = nullptr;
};

constexpr uint32_t ProfileKey_KindShift = 28;
constexpr uint32_t ProfileKey_IndexMask = 0x0FFFFFFFu;

inline uint32_t ProfileKey(uint32_t kind, uint32_t index)
{
    return (kind << ProfileKey_KindShift) | (index & ProfileKey_IndexMask);
}
inline uint32_t ProfileKey_Kind(uint32_t key) { return key >> ProfileKey_KindShift; }
inline uint32_t ProfileKey_Index(uint32_t key) { return key & ProfileKey_IndexMask; }

struct ProfilerState {
    int64_t overhead = 0;
    ProfileSectionStack stack;
    ProfileNodeTable nodes;
    bool initialised = false;
    bool enabled = false;
    bool paused = false;
    bool inFrame = false;
    bool dumpToFile = false;
    // Empty when a bare name could not be placed in the save area.
    std::string dumpPath;
    // The name as given, for the log line when dumpPath is empty.
    std::string dumpName;
    // A bare name placed in the save area, whose folder may not exist yet.
    bool dumpInSaveArea = false;
    int64_t lastDumpTime = 0;
    // Copies, not borrowed texts: a restart frees the code units the names
    // came from while the profiler lives on.
    std::vector<std::string> codeNames;
    bool codeNamesBuilt = false;
    int32_t dumpInterval = 0;
    int32_t frameCount = 0;
    int64_t frameStart = 0;
    uint64_t frameTimeTotal = 0;
    uint64_t wallTimeTotal = 0;
    int64_t stepStart = 0;
    uint64_t stepTimeTotal = 0;
    int32_t currentNode = 0;
};

extern ProfilerState g_Profiler;

// Empties the tree to the root alone and makes the root current.
void Profiler_ResetTree();
