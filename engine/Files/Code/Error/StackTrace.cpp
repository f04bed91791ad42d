#include "engine/Files/Code/Error/StackTrace.h"

StackTraceFrame* StackTraceHead = nullptr;

StackTraceFrame* StackTrace_PushFrame(StackTraceFrame* frame, const char* name, int32_t line)
{
    frame->previous = StackTraceHead;
    frame->name = name;
    frame->line = line;
    StackTraceHead = frame;
    return frame;
}

StackTraceFrame* StackTrace_PopFrame(StackTraceFrame* frame)
{
    StackTraceHead = frame->previous;
    return StackTraceHead;
}
