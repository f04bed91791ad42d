#pragma once
// Evaluating a breakpoint's condition, and the reply helper of the debugger
// link's records. The link itself is not built yet; the interpreter's
// breakpoint path uses these. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class IBuffer;

// Set when a runtime error was raised while a condition ran; the caller
// tests and clears it.
extern bool Debug_RuntimeErrorFlag;

// Instructions the interpreter's debugger loop has counted since it last
// looked at the link.
extern int32_t g_DebugPollCount;

// Runs the condition bytes (from the buffer's position to its end) as the
// instruction words of a unit of their own, with the running context's self
// and other, errors suppressed, and returns the value it leaves (undefined
// when it leaves none or fails; the flag tells a failure).
RValue Debug_EvaluateCondition(IBuffer* condition);

// A text as the link's records hold it: u32 length including the NUL, then
// the bytes and the NUL ("<null>" for null).
void Debug_WriteString(IBuffer* buffer, const char* text);
