#pragma once
// The general header, chunk "GEN8" (always the first chunk). Layout
// (little-endian; string fields are u32 image offsets of NUL-terminated
// texts, 0 = none):
//
//   offset  size  field
//   0       u8    flags: bit 0 = built without debugging (debug aids, the
//                 debugger link and its messages stay off)
//   1       u8    format version v, which is also the bytecode version
//                 (15 and above: the current code and variable layouts)
//   2       u16   0
//   4       u32   game name (string; names the save folder)
//   8       u32   display name (string; "Made with Corvane" when 0)
//   12      u32   project name (string)
//   16      i32   game id
//   20      u32   information flags: 0x2000 = saves in the roaming folder,
//                 0x10000 = the flag of runner-interface entry 97
//   24      f64   the game's frames per second (0 = not set)
//   32      i32   last instance id
//   36      i32   last tile id
//   40      u32   0
//   112     u64   usage mask (v >= 12; all bits set for older data):
//                 bit 2 = XInput pads, bit 57 = full collision pairs
//   room order: u32 count at Gen8_RoomOrderAt(v), then count u32 room
//                 indices; bytes between the fields are 0
//
// The fields up to offset 44 sit below every version's room order, so one
// layout serves every version; the payload must reach past the room order
// (and past the usage mask from version 12). The data-file builder writes
// exactly this layout (tools/datafile/GeneralChunkWriter.h).
//
// The reader hands the names, flags and id to GameHeader_Set
// (GameHeader.h), sets the format version (GameData_SetFormatVersion) and the
// variable-table format (Code_Variable_SetNewFormat, v >= 15), gives the room
// order and the last instance and tile ids to the room table (Room_Main.h),
// and keeps the rest for GEN8_Get. It registers no built-ins: start-up does that around it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Gen8_FixedBytes = 44;
constexpr uint32_t Gen8_UsageMaskAt = 112;
constexpr int Gen8_UsageMaskVersion = 12;
constexpr int Gen8_NewFormatVersion = 15;
constexpr uint8_t Gen8_FlagBuiltWithoutDebugging = 0x1;
constexpr uint32_t Gen8_InfoRoamingSaves = 0x2000;
constexpr uint32_t Gen8_InfoRunnerInterfaceFlag = 0x10000;

// Offset of the room order's count for a format version.
constexpr uint32_t Gen8_RoomOrderAt(int version)
{
    return version < 8 ? 44 : version < 10 ? 100 : version == 10 ? 104 : version == 11 ? 112 : version == 12 ? 120
                                                                                          : version == 13 ? 124
                                                                                                          : 128;
}

struct Gen8Header {
    bool loaded = false;
    uint8_t flags = Gen8_FlagBuiltWithoutDebugging;
    int32_t version = 0;
    std::string gameName;
    std::string displayName = "Made with Corvane";
    std::string projectName;
    int32_t gameId = 0;
    uint32_t infoFlags = 0;
    double fps = 0;
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;
    uint64_t usageMask = ~uint64_t{0};
    std::vector<int32_t> roomOrder;
};

// The chunk reader.
bool GEN8_Load(const FormChunk& chunk, std::string* error);

// What the last GEN8_Load read (defaults until then).
const Gen8Header& GEN8_Get();
// The 0/1 value of information flag 0x10000 (runner-interface entry 97).
int32_t GEN8_RunnerInterfaceFlag();
// Back to the defaults (tests, restart).
void GEN8_Reset();
