#pragma once
// Writer of the debug-information file (<game>.zqdebug) in exactly the
// layout its readers expect: a "FORM" container of three chunks, every
// offset counted from the start of the file.
//
//   DBGI  the source lines of the code units (engine/Files/Code/VM/Code_Entries.h):
//         m, m debug indices (code index i takes record i), n, n record
//         offsets (0 none); record: word count w, then the w words of the
//         pairs {i32 bytecode offset, i32 character position}.
//   SCPT  the source texts: k, k record offsets (0 none); record: u32
//         offset of the NUL-terminated text.
//   INST  the names of the instances that have creation code, in the order
//         the debugger lists them (the rooms' instances room by room, then
//         the UI layers'): c, c offsets of NUL-terminated names (0 none)
//         (engine/Files/Debug/Debug_InstanceNames.h).

#include <cstdint>
#include <string>
#include <vector>

struct DebugFileUnit {
    // Pairs {bytecode offset, character position}, flattened; empty: no
    // line record.
    std::vector<int32_t> lines;
    // The unit's source text; empty: none.
    std::string source;
};

struct DebugFileProject {
    std::vector<DebugFileUnit> units; // by code index
    std::vector<std::string> instanceNames; // empty names are written as none
};

// The whole file. Throws ChunkWriteError when a line list has an odd count.
std::vector<uint8_t> DebugFile_Build(const DebugFileProject& project);
