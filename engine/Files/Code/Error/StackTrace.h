#pragma once
// The chain of compiled-function frames: every compiled function links one of
// these into the list on entry and unlinks it on every exit, so error texts
// can name the running function, its line and its callers. Script code runs
// on the main thread only, so the list head is a plain process-wide pointer.

#include <cstdint>

struct StackTraceFrame {
    StackTraceFrame* previous;
    const char* name;
    // Current source line; -1 in frames pushed around a built-in call, which
    // stack traces print without a line.
    int32_t line;
};

// Innermost frame, null when no compiled function runs.
extern StackTraceFrame* StackTraceHead;

// Links frame in as the innermost one and returns it. Inline, as the pop:
// every call of a compiled function does both.
inline StackTraceFrame* StackTrace_PushFrame(StackTraceFrame* frame, const char* name, int32_t line)
{
    frame->previous = StackTraceHead;
    frame->name = name;
    frame->line = line;
    StackTraceHead = frame;
    return frame;
}
// Unlinks frame (which must be the innermost) and returns the frame before it.
inline StackTraceFrame* StackTrace_PopFrame(StackTraceFrame* frame)
{
    StackTraceHead = frame->previous;
    return StackTraceHead;
}
