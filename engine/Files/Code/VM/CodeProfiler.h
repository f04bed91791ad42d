#pragma once
// The profiler's sections as the core opens them: around every code unit and
// built-in it runs. The profiler (Debug/Profiler.h) sits above the core; it
// puts its own functions into this table as the program starts, and until
// then the entries do nothing. A frame that is not profiled pays one flag
// test per site. Main thread only.

#include <cstdint>

// Set from Profiler::BeginFrame of a profiled frame to the next BeginFrame;
// pausing or disabling clears it at once. Only the profiler sets it.
extern bool g_ProfilerActive;

// Section kinds the core opens; the dump names each kind's indices its own way.
constexpr uint32_t ProfilerKind_Builtin = 0; // built-in function index
constexpr uint32_t ProfilerKind_Code = 1;    // code unit index

struct CodeProfilerTable {
    void (*push)(uint32_t kind, uint32_t index); // Profiler::Push; callers test g_ProfilerActive first
    void (*pop)();                               // Profiler::Pop
    void (*setPaused)(bool on);                  // Profiler::SetPaused (a breakpoint stops the frame's profile)
};

extern CodeProfilerTable g_CodeProfiler;

// Closes the innermost section at scope exit, including while an exception
// unwinds, when the profiler is still active then. A profiler paused inside
// the scope leaves its open sections to the next frame start, which drops them.
class Profiler_PopIfEnabled {
public:
    Profiler_PopIfEnabled() = default;
    ~Profiler_PopIfEnabled()
    {
        if (g_ProfilerActive) g_CodeProfiler.pop();
    }
    Profiler_PopIfEnabled(const Profiler_PopIfEnabled&) = delete;
    Profiler_PopIfEnabled& operator=(const Profiler_PopIfEnabled&) = delete;
};
