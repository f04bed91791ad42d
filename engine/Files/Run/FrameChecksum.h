#pragma once
// Test support for replays: a checksum of what a frame leaves in the running
// room (each active instance's id, object, position and variables, in the
// room's list order; variables in slot order, numbers by their bits, texts by
// their characters, arrays and structs by their elements and members, never
// by an address), written after every frame to the file the environment
// variable LH_FRAME_CHECKSUMS names. Two runs that log the same lines left
// the same state frame by frame. Without the variable the main loop pays one
// test of a flag per frame. Main thread only.

#include <cstdint>

// The environment variable naming the log.
constexpr const char* FrameChecksum_EnvironmentVariable = "LH_FRAME_CHECKSUMS";

// The checksum of the current room now (0 without a room).
uint32_t FrameChecksum_Compute();

// Opens (empties) the log the environment names; nothing when it names none
// or the file cannot be made (a line in the debug output says so).
void FrameChecksum_Open();
void FrameChecksum_Close();
bool FrameChecksum_IsOpen();

// After a frame: appends "<frame> <checksum in 8 hex digits>" when the log is open.
void FrameChecksum_AfterFrame(int64_t frame);
