#pragma once
// The instance-name table of the debug-information file: its "INST" chunk
// holds c, then c u32 offsets (from the start of the file, 0 = none) of the
// NUL-terminated names of the instances that have creation code, in the
// order the game-info reply lists them (the rooms' instances room by room,
// then the UI layers'). tools/datafile/DebugFileWriter.h writes it.

#include <cstdint>

// The n-th name, or null when no debug-information file is loaded, it has no
// table, the table is shorter, the entry names none or its name does not
// end inside the file.
const char* Debug_InstanceName(int32_t n);
