#pragma once
// What the interpreter's debugger paths share with the link: the poll
// counter and the text writer of the reply records. Main thread only.

#include <cstdint>

#include "engine/Files/Code/VM/DebuggerLink.h"

class IBuffer;

// The poll counter (g_DebugPollCount) is the interpreter's: Code/VM/DebuggerLink.h.

// A text as the link's records hold it: u32 length including the NUL, then
// the bytes and the NUL ("<null>" for null).
void Debug_WriteString(IBuffer* buffer, const char* text);
