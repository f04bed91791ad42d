#pragma once
// One line of the profiler's dump: the merged statistics of every call-tree
// node with the same section kind and index.

#include <cstdint>

struct ProfileDumpLine {
    uint32_t kind;
    uint32_t index;
    uint64_t calls;
    uint64_t total; // microseconds, profiler overhead excluded
};

// qsort order of profiler dump lines: larger totals first.
int Profile_CompareByTime(const void* a, const void* b);
