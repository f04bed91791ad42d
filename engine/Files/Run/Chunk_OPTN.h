#pragma once
// The options chunk "OPTN". Layout (little-endian; string fields are u32
// image offsets of NUL-terminated texts, 0 = the empty text):
//
//   offset  size       field
//   0       u64        game-options word (bits below)
//   8       u32        n, the number of named values
//   12      n x 8      {u32 name (string), u32 value (string)}
//
// Bits of the game-options word:
//   21  every runtime error is fatal
//   29  arrays are copied on write
//   31  clear = strict number parsing
//   32  clear = a bound method's other is the caller's self
//   33  the audio library's throw-on-error is off
//   35  clear = pixel offsets are 0
//   36  the cursor position is read from the operating system each step
//   40  the file-system sandbox is off (ignored in live-wallpaper mode)
//   41  strict JSON parsing is off
//   42  collisions use the whole-pixel family
// Bits 40-42 are this project's choice; the others are the engine's.
//
// Named values are texts the engine looks up by name: "@@DrawColour" (the
// default draw colour as a decimal number; white when absent),
// "@@VersionMajor", "@@VersionMinor", "@@VersionBuild", "@@VersionRevision".
//
// The reader stores the word with GameOptions_Set (RunnerState.h) and keeps
// the named values (pointing into the image) for OPTN_FindValue. The option
// defaults that other subsystems apply before this chunk are theirs. The
// data-file builder writes exactly this layout
// (tools/datafile/OptionsChunkWriter.h).

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

constexpr uint32_t Optn_HeaderBytes = 12;
constexpr uint32_t Optn_ValueBytes = 8;

constexpr int Optn_BitAllErrorsFatal = 21;
constexpr int Optn_BitArrayCopyOnWrite = 29;
constexpr int Optn_BitLooseNumberParsing = 31;
constexpr int Optn_BitMethodOtherIsSelf = 32;
constexpr int Optn_BitAudioNoThrow = 33;
constexpr int Optn_BitPixelOffsets = 35;
constexpr int Optn_BitCursorFromOS = 36;
constexpr int Optn_BitSandboxOff = 40;
constexpr int Optn_BitLooseJson = 41;
constexpr int Optn_BitWholePixelCollision = 42;

bool OPTN_Load(const FormChunk& chunk, std::string* error);

// The named values of the last OPTN_Load (none before).
int32_t OPTN_ValueCount();
// Null outside 0 .. count - 1.
const char* OPTN_ValueName(int32_t index);
const char* OPTN_ValueText(int32_t index);
// The text of the first value with this name, or null.
const char* OPTN_FindValue(const char* name);
// Tests, restart: no named values, game-options word 0.
void OPTN_Reset();
