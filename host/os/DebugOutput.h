#pragma once
// The debugger output channel. Linux has no system-wide debug string channel;
// a debugger or log collector reads the process's standard error, so the
// mirror writes there, unbuffered, one call per text.

void Host_OutputDebugString(const char* text);
