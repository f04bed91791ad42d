#pragma once
// What the interpreter's debugger paths share with the link: the poll
// counter and the text writer of the reply records. Main thread only.

#include <cstdint>

class IBuffer;

// Instructions the interpreter's debugger loop has counted since it last
// looked at the link.
extern int32_t g_DebugPollCount;

// A text as the link's records hold it: u32 length including the NUL, then
// the bytes and the NUL ("<null>" for null).
void Debug_WriteString(IBuffer* buffer, const char* text);
